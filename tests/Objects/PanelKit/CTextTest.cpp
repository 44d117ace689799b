/*
 * Tests for the text widget made from a text.caption section. With widget editing on, keys resize
 * the text under the mouse, and the layout text records the new size, string-table references and
 * escaped characters. The fixture class owns one panel-kit object: Make writes the settings,
 * creates the object, shows it and runs an update, and TearDown releases it before the base
 * fixture shuts the modules down.
 */
#include <gtest/gtest.h>

#include <string>

#include "Objects/PanelKit/CPanelKitInstance.h"
#include "Objects/PanelKit/CText.h"
#include "tests/Objects/PanelKit/GuiFixture.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;

namespace
{
class TextTest : public CGuiFixture
{
protected:
    void TearDown() override
    {
        // Released before the base TearDown, while the renderer's GUI still exists.
        m_object.Release();
        CGuiFixture::TearDown();
    }

    IWidget* Make(const std::string& attributes, const std::string& general = "")
    {
        Settings(general, "<text.caption " + attributes + "/>");
        // Returns null when no section of that name gives a widget, so callers can assert on the
        // result.
        if (!m_object.Create(L"caption"))
            return nullptr;
        m_object.SetVisible(true);
        m_object.Update(1.0f);
        return m_object.GetWidget();
    }

    std::string Layout()
    {
        qeString out;
        // A failed Describe yields "(none)" instead of whatever out held.
        return m_object.Describe(out) ? TestSupport::Narrow(out) : "(none)";
    }

    tagPOINT2D GuiSize()
    {
        tagPOINT2D size;
        Gui()->GetWidgetRect(Find(L"caption"), nullptr, &size);
        return size;
    }

    CPanelKitInstance m_object;
};

TEST_F(TextTest, InWidgetEditingModeKeysResizeTheTextUnderTheMouse)
{
    const struct
    {
        int key;
        tagPOINT2D size; // pixels after the key
    } cases[] = {
        {35, {204.0f, 40.0f}}, // H
        {33, {196.0f, 40.0f}}, // F
        {20, {200.0f, 44.0f}}, // T
        {34, {200.0f, 36.0f}}, // G
        {30, {200.0f, 40.0f}}, // A: no resizing key
    };
    for (const auto& test : cases)
    {
        // Each case makes the caption anew at 200 by 40, so sizes do not add up across keys.
        IWidget* text = Make("position='100,100' size='200,40' text='Hi'", "RealTimeWidgetControl='1'");
        ASSERT_NE(text, nullptr);
        MoveMouse(150, 120);
        m_object.OnKeyDown(test.key);
        // Widget sizes are fractions of the 800 by 600 window given to KeyRelay, so a width of
        // 0.25 is 200 pixels.
        EXPECT_NEAR(text->GetWidth() * 800.0f, test.size.x, 1e-3f) << "key " << test.key;
        EXPECT_NEAR(text->GetHeight() * 600.0f, test.size.y, 1e-3f) << "key " << test.key;
        EXPECT_TRUE(Near(GuiSize(), test.size, 1e-3f)) << "key " << test.key;
        // Releasing the object and moving the mouse away leave nothing under the pointer for the
        // next case.
        m_object.Release();
        MoveMouse(0, 0);
    }
}

TEST_F(TextTest, TheNextLayoutTextShowsTheNewSize)
{
    ASSERT_NE(Make("position='100,100' size='200,40' text='Hi'", "RealTimeWidgetControl='1'"), nullptr);
    MoveMouse(150, 120);
    m_object.OnKeyDown(35);
    m_object.OnKeyDown(35);
    // Each press of key 35 adds 4 pixels, so two presses turn 200 into 208.
    EXPECT_EQ(Layout().rfind("<text.caption\nposition='100,100' size='208,40' ", 0), 0u) << Layout();
}

TEST_F(TextTest, KeysResizeNothingAwayFromTheMouseOrOutsideWidgetEditingMode)
{
    IWidget* text = Make("position='100,100' size='200,40' text='Hi'", "RealTimeWidgetControl='1'");
    ASSERT_NE(text, nullptr);
    MoveMouse(500, 500);
    m_object.OnKeyDown(35);
    // 0.25 is the unchanged 200 pixels of an 800-wide window.
    EXPECT_FLOAT_EQ(text->GetWidth(), 0.25f);
    m_object.Release();

    text = Make("position='100,100' size='200,40' text='Hi'");
    ASSERT_NE(text, nullptr);
    // Hovering is faked directly here; without RealTimeWidgetControl the key still changes
    // nothing.
    dynamic_cast<CText*>(text)->OnHover(L"caption", true);
    m_object.OnKeyDown(35);
    EXPECT_FLOAT_EQ(text->GetWidth(), 0.25f);
}

TEST_F(TextTest, AStringTableTextIsWrittenAsItsReference)
{
    ASSERT_NE(Make("size='10,10' text='@12'"), nullptr);
    qeString shown;
    Gui()->GetText(Find(L"caption"), shown);
    // @12 resolves through the fixture's string table to Options, yet the layout keeps @12.
    EXPECT_EQ(shown, L"Options");
    EXPECT_EQ(Layout(), "<text.caption\nposition='0,0' size='10,10' layer='Debug' \ntext='@12' \n/>\n\n");
    m_object.Release();

    ASSERT_NE(Make("size='10,10' text='Score' colour='255,128,0'"), nullptr);
    EXPECT_EQ(Layout(),
              "<text.caption\nposition='0,0' size='10,10' layer='Debug' \ntext='Score' colour='255,128,0' \n/>\n\n");
}

TEST_F(TextTest, LayoutTextEscapesWhatWouldBreakTheFile)
{
    ASSERT_NE(Make("size='10,10' font='A&amp;B' layer='x&apos;y'"), nullptr);
    const wchar_t* const written = L"Tom's <b> & \"Jo\"\nnext";
    m_object.SetText(written);
    const std::string layout = Layout();
    EXPECT_EQ(layout, "<text.caption\nposition='0,0' size='10,10' font='A&amp;B' layer='x&apos;y' \n"
                      "text='Tom&apos;s &lt;b&gt; &amp; &quot;Jo&quot;&#10;next' \n/>\n\n");

    // Read back, the widget shows the same text.
    m_object.Release();
    // The written layout is loaded back as the settings and must give the same shown text and the
    // same layout again.
    Settings("", layout);
    ASSERT_TRUE(m_object.Create(L"caption"));
    qeString shown;
    Gui()->GetText(Find(L"caption"), shown);
    EXPECT_EQ(shown, written);
    EXPECT_EQ(Layout(), layout);
}
}
