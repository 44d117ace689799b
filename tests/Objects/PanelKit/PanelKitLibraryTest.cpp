/*
 * Tests of the built PanelKit library as the game uses it, through the object manager that SetUp
 * starts. MakeAll creates one panel-kit object per sample widget name, registers it under that
 * name and collects its description. Every created object is kept in m_objects and destroyed in
 * TearDown or DestroyAll. The tests check that objects are fresh, that descriptions appear word
 * for word in the sample file, that a saved layout loads back unchanged and that object-manager
 * updates finish the fades.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CPackages.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/IPanelKit.h"
#include "tests/Objects/PanelKit/GuiFixture.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;

namespace
{
// The built library, reached through the object manager as the game reaches
// it, with the game's sample layout of one widget of each kind.
class PanelKitLibraryTest : public CGuiFixture
{
protected:
    void SetUp() override
    {
        CGuiFixture::SetUp();
        // Starting the object manager through the fixture also makes the base TearDown shut it
        // down.
        StartSceneMarshal();
    }

    void TearDown() override
    {
        for (IGameObject* object : m_objects)
            CSceneMarshal().DestroyObject(object);
        CGuiFixture::TearDown();
    }

    static std::string SampleFile()
    {
        return TestSupport::RunDir() + "/Games/Wobbleton/Media/settings/gui/sample_widgets.xml";
    }

    // Loads a layout file over the fixture's settings.
    static void LoadLayout(const std::string& path)
    {
        ASSERT_TRUE(CPackages().GetInterface()->Load(TestSupport::Wide(path).c_str(), false, nullptr));
    }

    // Makes and registers the named widgets; their descriptions in order.
    std::vector<std::string> MakeAll()
    {
        std::vector<std::string> descriptions;
        for (const wchar_t* name : WIDGET_NAMES)
        {
            IGameObject* object = CSceneMarshal().CreateObject(OBJECT_PANELKIT);
            EXPECT_NE(object, nullptr);
            // A failed creation is reported by EXPECT_NE but does not stop the remaining names.
            if (!object)
                continue;
            // Kept before naming, so TearDown destroys it even if naming fails.
            m_objects.push_back(object);
            // Naming the object is what makes its widget from the layout; the sample test later
            // finds each name in the GUI.
            EXPECT_TRUE(CSceneMarshal().CreateNamedObject(name, object, OBJECT_UPDATE, true))
                << TestSupport::Narrow(name);
            qeString text;
            EXPECT_TRUE(object->Describe(text));
            descriptions.push_back(TestSupport::Narrow(text));
        }
        return descriptions;
    }

    void DestroyAll()
    {
        for (IGameObject* object : m_objects)
            CSceneMarshal().DestroyObject(object);
        m_objects.clear();
    }

    static const wchar_t* const WIDGET_NAMES[6];
    std::vector<IGameObject*> m_objects;
};

const wchar_t* const PanelKitLibraryTest::WIDGET_NAMES[6] = {L"sample_play",    L"mute_control",     L"sample_logo",
                                                        L"sample_spinner", L"sample_heading", L"sample_name"};

TEST_F(PanelKitLibraryTest, EveryLoadMakesAFreshWidgetObject)
{
    IGameObject* first = CSceneMarshal().CreateObject(OBJECT_PANELKIT);
    IGameObject* second = CSceneMarshal().CreateObject(OBJECT_PANELKIT);
    ASSERT_NE(first, nullptr) << "Objects/PanelKit must be built";
    m_objects = {first, second};
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetType(), OBJECT_PANELKIT);
    EXPECT_STREQ(first->GetName(), L"");
    // A new object has no name and no widget until it is named.
    EXPECT_EQ(static_cast<IPanelKit*>(first)->GetWidget(), nullptr);
}

TEST_F(PanelKitLibraryTest, TheSampleLayoutDescribesItselfAgain)
{
    LoadLayout(SampleFile());
    const std::vector<std::string> descriptions = MakeAll();
    ASSERT_EQ(descriptions.size(), 6u);
    const std::string file = TestSupport::ReadFile(SampleFile());
    for (const std::string& description : descriptions)
        EXPECT_NE(file.find(description), std::string::npos) << description;
    for (const wchar_t* name : WIDGET_NAMES)
        EXPECT_NE(Find(name), nullptr) << TestSupport::Narrow(name);
}

TEST_F(PanelKitLibraryTest, ASavedLayoutLoadsBackToTheSameDescriptions)
{
    TestSupport::CTempDir folder;
    const std::string path = folder.File("screen_widgets.xml");
    // The sample is copied into a temporary folder, so SaveWidgets never writes over it.
    TestSupport::WriteFile(path, TestSupport::ReadFile(SampleFile()));
    LoadLayout(path);
    const std::vector<std::string> before = MakeAll();

    ASSERT_TRUE(CSceneMarshal().SaveWidgets(TestSupport::Wide(path).c_str()));
    const std::string saved = TestSupport::ReadFile(path);
    for (const std::string& description : before)
        EXPECT_NE(saved.find(description), std::string::npos) << description;

    DestroyAll();
    // Settings clears the loaded layout, so the reload really comes from the saved file.
    Settings("", "");
    LoadLayout(path);
    // Same descriptions, in the same name order, as before saving.
    EXPECT_EQ(MakeAll(), before);
}

TEST_F(PanelKitLibraryTest, TheObjectManagerUpdatesWidgetsThroughTheirFades)
{
    CTestClock clock;
    LoadLayout(SampleFile());
    MakeAll();
    for (IGameObject* object : m_objects)
        object->SetVisible(true);
    clock.Advance(300);
    // The object manager's update phase, not each object's own Update, carries the 0.3 step to
    // every widget.
    CSceneMarshal().GetInterface()->Update(FRAME_PHASE_UPDATE, 0.3f);
    for (const wchar_t* name : WIDGET_NAMES)
    {
        EXPECT_TRUE(Gui()->IsWidgetVisible(Find(name))) << TestSupport::Narrow(name);
        EXPECT_EQ(Gui()->GetAlpha(Find(name)), 1.0f) << TestSupport::Narrow(name);
    }
}
}
