/*
 * Tests the widget behaviour that every panel kind shares, using image widgets described in the
 * GUI settings and made through a panel object. It covers the layout text that Describe writes,
 * relative sizes as fractions of an 800 by 600 screen, fades that run on frame time and end on the
 * test clock, how a fade-out is cut when another widget fades in during a later frame, generic
 * name indices, and dragging. Readings are taken from the GUI by widget name, so they show what
 * the GUI itself holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/CWidget.h"
#include "Objects/PanelKit/CPanelKitInstance.h"
#include "tests/Objects/PanelKit/GuiFixture.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;
using QuorrelGames::tagPOINT3D;

namespace
{
// The shared part of every widget, seen through plain images (whose own
// layout attribute is only their image set).
class WidgetTest : public CGuiFixture
{
protected:
    void TearDown() override
    {
        m_object.Release();
        CGuiFixture::TearDown();
    }

    // Describes image.name with the attributes and makes it.
    CWidget* Make(const std::string& attributes, const std::string& general = "")
    {
        Settings(general, "<image.pic " + attributes + "/>");
        // Make gives nullptr if Create fails or if the widget is not a CWidget.
        if (!m_object.Create(L"pic"))
            return nullptr;
        return dynamic_cast<CWidget*>(m_object.GetWidget());
    }

    std::string Layout()
    {
        qeString out;
        // "(none)" stands for Describe returning false, so a test can compare every outcome as
        // text.
        if (!m_object.Describe(out))
            return "(none)";
        return TestSupport::Narrow(out);
    }

    // These read the GUI's state for pic, not the object's, so they show what the GUI was actually
    // given.
    float Alpha() { return Gui()->GetAlpha(Find(L"pic")); }
    bool Visible() { return Gui()->IsWidgetVisible(Find(L"pic")); }
    tagPOINT2D TopLeft()
    {
        tagPOINT2D topLeft;
        Gui()->GetWidgetRect(Find(L"pic"), &topLeft, nullptr);
        return topLeft;
    }

    CPanelKitInstance m_object;
};

struct stLayout
{
    const char* attributes;
    const char* layout;
};

TEST_F(WidgetTest, LayoutTextWritesTheSharedAttributesThatDifferFromTheDefaults)
{
    // Each layout starts with the name line, writes position and size, and ends with the image's
    // own imageset. layer='Debug' appears when no layer is given, scale is written with six
    // decimals, and fadeOnDisplay='0' brings fadeDuration='0'. The last case, with
    // allowSaving='0', writes nothing.
    const stLayout cases[] = {
        {"position='80,60' size='160,120'",
         "<image.pic\nposition='80,60' size='160,120' layer='Debug' \nimageset='' \n/>\n\n"},
        {"position='-100,50' positionFromCenter='1' size='100,40' scale='2' relative='0' font='Menu24' layer='Menu' "
         "align='3' fadeOnDisplay='0'",
         "<image.pic\nposition='-100,50' size='100,40' positionFromCenter='1' font='Menu24' layer='Menu' align='3' "
         "relative='0' scale='2.000000' fadeOnDisplay='0' fadeDuration='0' \nimageset='' \n/>\n\n"},
        {"position='-200,-150' positionFromCenter='1' size='160,120' scaleToRes='1' fadeDuration='300' "
         "imageset='Logo'",
         "<image.pic\nposition='-200,-150' size='160,120' positionFromCenter='1' layer='Debug' scaleToRes='1' "
         "fadeDuration='300' \nimageset='Logo' \n/>\n\n"},
        {"size='10,10' allowSaving='0'", "(none)"},
    };
    for (const stLayout& test : cases)
    {
        ASSERT_NE(Make(test.attributes), nullptr) << test.attributes;
        EXPECT_EQ(Layout(), test.layout) << test.attributes;
        // Released so that the next case's Make creates pic afresh.
        m_object.Release();
    }
}

TEST_F(WidgetTest, AWidgetThatDoesNotSaveLeavesTheTextAsItWas)
{
    ASSERT_NE(Make("size='10,10' allowSaving='0'"), nullptr);
    qeString out = L"kept";
    EXPECT_FALSE(m_object.Describe(out));
    EXPECT_EQ(out, L"kept");
}

TEST_F(WidgetTest, AScaleOfZeroCountsAsNoScale)
{
    CWidget* widget = Make("relative='0' size='100,40' scale='0'");
    ASSERT_NE(widget, nullptr);
    // A scale of 0 leaves the size at the 100 by 40 given, and no scale appears in the layout.
    EXPECT_EQ(widget->GetWidth(), 100.0f);
    EXPECT_EQ(widget->GetHeight(), 40.0f);
    EXPECT_EQ(Layout(), "<image.pic\nposition='0,0' size='100,40' layer='Debug' relative='0' \nimageset='' \n/>\n\n");
}

TEST_F(WidgetTest, RelativePositionsAndSizesAreFractionsOfTheScreen)
{
    CWidget* widget = Make("position='80,60' size='160,120'");
    ASSERT_NE(widget, nullptr);
    tagPOINT2D position;
    widget->GetPosition(&position);
    EXPECT_TRUE(Near(position, tagPOINT2D(0.1f, 0.1f)));
    // 80/800 and 60/600 both give 0.1, and 160/800 gives a width of 0.2; the GUI still gets the
    // rectangle in pixels.
    EXPECT_FLOAT_EQ(widget->GetWidth(), 0.2f);
    tagPOINT2D topLeft, size;
    Gui()->GetWidgetRect(Find(L"pic"), &topLeft, &size);
    EXPECT_TRUE(Near(topLeft, tagPOINT2D(80.0f, 60.0f), 1e-3f));
    EXPECT_TRUE(Near(size, tagPOINT2D(160.0f, 120.0f), 1e-3f));
}

TEST_F(WidgetTest, SetPositionConvertsPixelsButKeepsAPointAlreadyInFractions)
{
    CWidget* widget = Make("position='0,0' size='80,60'");
    ASSERT_NE(widget, nullptr);
    tagPOINT2D point(0.5f, 300.0f);
    widget->SetPosition(&point);
    tagPOINT2D stored;
    widget->GetPosition(&stored);
    // (0.5, 300) is stored exactly as given, y included, so no part of it was converted.
    EXPECT_TRUE(Near(stored, tagPOINT2D(0.5f, 300.0f)));

    point = tagPOINT2D(400.0f, 300.0f);
    widget->SetPosition(&point);
    widget->GetPosition(&stored);
    // (400, 300) becomes (0.5, 0.5), which is also written back into the caller's point, and the
    // GUI places it at pixels 400, 300.
    EXPECT_TRUE(Near(stored, tagPOINT2D(0.5f, 0.5f)));
    EXPECT_TRUE(Near(point, tagPOINT2D(0.5f, 0.5f))) << "converted in place";
    EXPECT_TRUE(Near(TopLeft(), tagPOINT2D(400.0f, 300.0f), 1e-3f));
}

TEST_F(WidgetTest, AFadeInFollowsTheFrameTimeAndEndsOnTheClock)
{
    CTestClock clock;
    ASSERT_NE(Make("size='10,10'"), nullptr);
    m_object.SetVisible(true);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Alpha(), 0.0f);
    // Frames of 20 ms: 20 / 150 more each, until the first update at or after 150 ms.
    for (int frame = 1; frame <= 7; ++frame)
    {
        clock.Advance(20);
        m_object.Update(0.02f);
        // Frame 7 is 140 ms in, giving an alpha of 140/150, about 0.933.
        EXPECT_NEAR(Alpha(), frame * 20.0f / 150.0f, 1e-5f) << "frame " << frame;
    }
    clock.Advance(20);
    m_object.Update(0.02f);
    // Frame 8 brings the clock to 160 ms, past 150, so alpha is exactly 1 rather than 160/150.
    EXPECT_EQ(Alpha(), 1.0f);
    clock.Advance(20);
    // Once the fade has ended, even a long frame leaves alpha at 1.
    m_object.Update(0.5f);
    EXPECT_EQ(Alpha(), 1.0f) << "the fade is over";
}

TEST_F(WidgetTest, AFadeOutKeepsTheWidgetShownUntilItEnds)
{
    CTestClock clock;
    ASSERT_NE(Make("size='10,10'"), nullptr);
    m_object.SetVisible(true);
    // The clock at 150 ms completes the fade in before hiding starts.
    clock.Advance(150);
    m_object.Update(0.15f);
    m_object.SetVisible(false);
    EXPECT_EQ(Alpha(), 1.0f);
    for (int frame = 1; frame <= 7; ++frame)
    {
        clock.Advance(20);
        m_object.Update(0.02f);
        EXPECT_TRUE(Visible()) << "frame " << frame;
        EXPECT_NEAR(Alpha(), 1.0f - frame * 20.0f / 150.0f, 1e-5f);
    }
    clock.Advance(20);
    m_object.Update(0.02f);
    EXPECT_EQ(Alpha(), 0.0f);
    // The eighth frame, 160 ms into the fade out, takes alpha to 0 and only then hides the widget.
    EXPECT_FALSE(Visible());
}

TEST_F(WidgetTest, ShowingAShownWidgetAgainDoesNotRestartItsFade)
{
    CTestClock clock;
    ASSERT_NE(Make("size='10,10'"), nullptr);
    m_object.SetVisible(true);
    clock.Advance(60);
    m_object.Update(0.06f);
    const float alpha = Alpha();
    // 60 of 150 ms gives 0.4.
    EXPECT_NEAR(alpha, 0.4f, 1e-5f);
    m_object.SetVisible(true);
    EXPECT_EQ(Alpha(), alpha);
    clock.Advance(90);
    m_object.Update(0.09f);
    // 60 plus 90 ms ends the fade 150 ms after the first show, so the second show did not restart
    // it.
    EXPECT_EQ(Alpha(), 1.0f) << "ended 150 ms after the first show";
}

TEST_F(WidgetTest, AFadeReversedWhileItRunsGoesOnFromTheStrengthItReached)
{
    CTestClock clock;
    ASSERT_NE(Make("size='10,10'"), nullptr);
    m_object.SetVisible(true);
    clock.Advance(60);
    m_object.Update(0.06f);
    m_object.SetVisible(false);
    EXPECT_NEAR(Alpha(), 0.4f, 1e-5f) << "no jump to full strength";
    clock.Advance(20);
    m_object.Update(0.02f);
    // One 20 ms frame takes 20/150 off the 0.4 reached, leaving about 0.267.
    EXPECT_NEAR(Alpha(), 0.4f - 20.0f / 150.0f, 1e-5f);
    clock.Advance(120);
    m_object.Update(0.12f);
    EXPECT_EQ(Alpha(), 0.0f);
    // A further 120 ms would take alpha below 0, and it reads exactly 0, yet the widget stays
    // shown until the fade out's 150 ms have passed, 10 ms later.
    EXPECT_TRUE(Visible()) << "140 ms into the fade out";
    clock.Advance(10);
    m_object.Update(0.01f);
    EXPECT_FALSE(Visible());
}

// A widget hidden in the frame it is shown (a screen that takes back what it
// has just shown) never shows: its fade out starts where its fade in was.
TEST_F(WidgetTest, AWidgetHiddenAsItIsShownNeverShows)
{
    CTestClock clock;
    ASSERT_NE(Make("size='10,10'"), nullptr);
    m_object.SetVisible(true);
    m_object.SetVisible(false);
    for (int frame = 1; frame <= 8; ++frame)
    {
        clock.Advance(20);
        m_object.Update(0.02f);
        EXPECT_EQ(Alpha(), 0.0f) << "frame " << frame;
    }
    // Through 160 ms alpha stays 0 on every frame, and the widget ends hidden.
    EXPECT_FALSE(Visible());
}

// A screen going out fades out while the next one fades in; a widget that
// fades in a later frame begins another change, which the widget going out is
// no part of: it goes at once, so it does not show through the new one.
TEST_F(WidgetTest, AFadeOutGoesAtOnceWhenAFadeInBeginsInALaterFrame)
{
    struct stCase
    {
        const char* what;
        int showAfterMs; // when the other widget begins to fade in, after the fade-out
        int shownFrames; // frames of 20 ms the fading widget stays visible after that
    };
    // When the other widget is shown in the same frame, the outgoing widget fades for seven more
    // frames; when it is shown in any later frame, the outgoing one goes on the first frame after.
    const stCase cases[] = {
        {"in the same frame: one change, both fade", 0, 7},
        {"one frame later: another change", 20, 0},
        {"four frames later", 80, 0},
    };
    // Both descriptions are set once; each case makes and releases its own pair of objects with a
    // fresh clock.
    Settings("", "<image.pic size='10,10'/><image.next size='10,10'/>");
    for (const stCase& c : cases)
    {
        CTestClock clock;
        CPanelKitInstance going, coming;
        ASSERT_TRUE(going.Create(L"pic"));
        ASSERT_TRUE(coming.Create(L"next"));
        going.SetVisible(true);
        clock.Advance(150);
        // With the clock at 150 ms, this update completes the fade in even though the frame time
        // is 20 ms, so the widget going out starts from full strength.
        going.Update(0.02f);
        going.SetVisible(false);
        for (int ms = 0; ms < c.showAfterMs; ms += 20)
        {
            clock.Advance(20);
            going.Update(0.02f);
            coming.Update(0.02f);
        }
        coming.SetVisible(true);
        for (int frame = 1; frame <= c.shownFrames; ++frame)
        {
            clock.Advance(20);
            going.Update(0.02f);
            coming.Update(0.02f);
            EXPECT_TRUE(Visible()) << c.what << ", frame " << frame;
        }
        clock.Advance(20);
        going.Update(0.02f);
        coming.Update(0.02f);
        EXPECT_FALSE(Visible()) << c.what;
        // In every case the incoming widget ends shown.
        EXPECT_TRUE(Gui()->IsWidgetVisible(Find(L"next"))) << c.what;
        going.Release();
        coming.Release();
    }
}

// What a later fade-in cuts is a fade-out only: a widget fading in goes on
// fading in, whatever fades in after it.
TEST_F(WidgetTest, AFadeInRunsItsCourseWhenAnotherBeginsInALaterFrame)
{
    // pic fades over 200 ms here, so it is still fading in when next is shown at 40 ms.
    Settings("", "<image.pic size='10,10' fadeDuration='200'/><image.next size='10,10'/>");
    CTestClock clock;
    CPanelKitInstance first, second;
    ASSERT_TRUE(first.Create(L"pic"));
    ASSERT_TRUE(second.Create(L"next"));
    first.SetVisible(true);
    clock.Advance(40);
    first.Update(0.02f);
    second.SetVisible(true);
    float last = Alpha();
    // On the frames at 60 to 180 ms, alpha must rise every time and stay under 1, so showing next
    // neither cut the fade nor finished it.
    for (int ms = 60; ms < 200; ms += 20)
    {
        clock.Advance(20);
        first.Update(0.02f);
        second.Update(0.02f);
        EXPECT_GT(Alpha(), last) << ms << " ms";
        EXPECT_LT(Alpha(), 1.0f) << ms << " ms";
        last = Alpha();
    }
    clock.Advance(20);
    first.Update(0.02f);
    // At 200 ms the fade of pic is complete.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    first.Release();
    second.Release();
}

TEST_F(WidgetTest, AFadeOfNoDurationEndsOnTheNextUpdate)
{
    CTestClock clock;
    ASSERT_NE(Make("size='10,10' fadeDuration='0'"), nullptr);
    m_object.SetVisible(true);
    EXPECT_EQ(Alpha(), 0.0f);
    // With no duration, the first update ends the fade even though the clock has not moved.
    m_object.Update(0.001f);
    EXPECT_EQ(Alpha(), 1.0f);
    m_object.SetVisible(false);
    // Hiding likewise waits for the next update.
    EXPECT_TRUE(Visible());
    m_object.Update(0.001f);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(WidgetTest, ANegativeFadeDurationTakesTheDefault)
{
    CTestClock clock;
    ASSERT_NE(Make("size='10,10' fadeDuration='-5'"), nullptr);
    m_object.SetVisible(true);
    clock.Advance(140);
    m_object.Update(0.02f);
    // A duration of -5 acts as 150: alpha is below 1 at 140 ms and 1 at 150 ms, and the layout
    // leaves the duration out.
    EXPECT_LT(Alpha(), 1.0f);
    clock.Advance(10);
    m_object.Update(0.02f);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Layout().find("fadeDuration"), std::string::npos);
}

TEST_F(WidgetTest, WithoutFadeTheWidgetShowsAndHidesAtOnce)
{
    ASSERT_NE(Make("size='10,10' fadeOnDisplay='0' fadeDuration='500'"), nullptr);
    m_object.SetVisible(true);
    EXPECT_TRUE(Visible());
    // The widget is fully shown at once, and the 500 ms duration goes unused.
    EXPECT_EQ(Alpha(), 1.0f);
    m_object.SetVisible(false);
    EXPECT_FALSE(Visible());
    EXPECT_NE(Layout().find("fadeOnDisplay='0' fadeDuration='0' "), std::string::npos)
        << "a widget without fade writes its duration 0";
}

TEST_F(WidgetTest, GenericIndicesCountAcrossEveryDescription)
{
    Settings("", "<image.star size='10,10' usegenericindex='1'/><image.dot size='10,10' usegenericindex='1'/>");
    CPanelKitInstance first, second, third;
    ASSERT_TRUE(first.Create(L"star"));
    ASSERT_TRUE(second.Create(L"dot"));
    ASSERT_TRUE(third.Create(L"star"));
    const std::string name = TestSupport::Narrow(dynamic_cast<CWidget*>(first.GetWidget())->GetName());
    // The test does not assume where the counter starts, so it reads the number N from the first
    // name, written as "star" plus N.
    ASSERT_EQ(name.rfind("star", 0), 0u) << name;
    // The 4 skips the letters of "star".
    const int index = std::stoi(name.substr(4));
    const auto nameOf = [](CPanelKitInstance& object) {
        return TestSupport::Narrow(dynamic_cast<CWidget*>(object.GetWidget())->GetName());
    };
    EXPECT_EQ(nameOf(second), "dot" + std::to_string(index + 1));
    // dot got N+1 and the second star got N+2, so one counter serves both descriptions.
    EXPECT_EQ(nameOf(third), "star" + std::to_string(index + 2));
    EXPECT_STREQ(first.GetName(), L"star") << "the object keeps the name it was given";
    // Find succeeds with the indexed name, so the GUI knows the widget by that name.
    EXPECT_NE(Find(TestSupport::Wide("star" + std::to_string(index)).c_str()), nullptr);
    qeString layout;
    ASSERT_TRUE(second.Describe(layout));
    EXPECT_EQ(TestSupport::Narrow(layout).rfind("<image.dot" + std::to_string(index + 1) + "\n", 0), 0u);
    // The layout is written under the indexed name and drops usegenericindex.
    EXPECT_EQ(TestSupport::Narrow(layout).find("usegenericindex"), std::string::npos);
    for (CPanelKitInstance* object : {&first, &second, &third})
        object->Release();
}

TEST_F(WidgetTest, ADragInWidgetEditingModeMovesTheWidgetAndItsLayout)
{
    // RealTimeWidgetControl='1' in the general settings turns on dragging; the one-second update
    // completes the fade, so the widget is shown.
    ASSERT_NE(Make("relative='0' position='50,50' size='200,100'", "RealTimeWidgetControl='1'"), nullptr);
    m_object.SetVisible(true);
    m_object.Update(1.0f);
    MoveMouse(100, 100);
    PressMouse();
    MoveMouse(110, 95);
    ReleaseMouse();
    // The drag from 100,100 to 110,95 is +10,-5, which moves 50,50 to 60,45 in the GUI, in the
    // object and in the layout.
    EXPECT_TRUE(Near(TopLeft(), tagPOINT2D(60.0f, 45.0f)));
    tagPOINT3D position;
    m_object.GetPosition(&position);
    EXPECT_TRUE(Near(position, tagPOINT3D(60.0f, 45.0f, 0.0f)));
    EXPECT_EQ(Layout().rfind("<image.pic\nposition='60,45' size='200,100' ", 0), 0u) << Layout();
}

TEST_F(WidgetTest, ADragOfARelativeWidgetAddsTheConvertedDelta)
{
    ASSERT_NE(Make("position='80,60' size='160,120'", "RealTimeWidgetControl='1'"), nullptr);
    m_object.SetVisible(true);
    m_object.Update(1.0f);
    MoveMouse(100, 100);
    PressMouse();
    MoveMouse(110, 95);
    MoveMouse(120, 90);
    ReleaseMouse();
    tagPOINT3D position;
    m_object.GetPosition(&position);
    // The two moves add up to +20,-10 pixels, stored as fractions added to 0.1: 0.1+20/800 = 0.125
    // and 0.1-10/600 ≈ 0.083, which is 100,50 on screen.
    EXPECT_TRUE(Near(position, tagPOINT3D(0.1f + 20.0f / 800.0f, 0.1f - 10.0f / 600.0f, 0.0f)));
    EXPECT_TRUE(Near(TopLeft(), tagPOINT2D(100.0f, 50.0f), 1e-3f));
    EXPECT_EQ(Layout().rfind("<image.pic\nposition='100,50' ", 0), 0u) << Layout();
}

TEST_F(WidgetTest, OutsideWidgetEditingModeAWidgetCannotBeDragged)
{
    ASSERT_NE(Make("relative='0' position='50,50' size='200,100'"), nullptr);
    m_object.SetVisible(true);
    m_object.Update(1.0f);
    MoveMouse(100, 100);
    PressMouse();
    MoveMouse(110, 95);
    ReleaseMouse();
    // Without RealTimeWidgetControl, the same mouse moves leave the widget at 50,50.
    EXPECT_TRUE(Near(TopLeft(), tagPOINT2D(50.0f, 50.0f)));
}

TEST_F(WidgetTest, ADragWithoutAPressMeasuresFromTheOrigin)
{
    CWidget* widget = Make("relative='0' position='50,50' size='200,100'");
    ASSERT_NE(widget, nullptr);
    // With no press recorded, 30,40 is taken as the distance from 0,0, so 50,50 becomes 80,90; the
    // widget was neither shown nor put in editing mode.
    widget->OnDrag(L"pic", 30, 40);
    tagPOINT2D position;
    widget->GetPosition(&position);
    EXPECT_TRUE(Near(position, tagPOINT2D(80.0f, 90.0f)));
    EXPECT_TRUE(Near(TopLeft(), tagPOINT2D(80.0f, 90.0f)));
}
}
