/*
 * Tests the mute checkbox against the sound hub and the player store. Set-up describes the
 * checkbox, starts sound and the scene marshal, and hands a fresh CGame to CGameAccessor, through
 * which the control reaches the store. A test writes and loads the store with StoreSaysMuted
 * before Initialise, which is expected to set the checkbox and the master mute from the stored
 * flag. After that, each click on the box is expected to flip the flag, save the store and set the
 * master mute to match.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/CSoundHub.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "tests/Games/Wobbleton/core/TempDataHome.h"
#include "Games/Wobbleton/screens/CMuteControl.h"
#include "Modules/SoundHub/CSoundHubInstance.h"
#include "tests/Objects/PanelKit/GuiFixture.h"
#include "tests/support/TestSupport.h"

namespace
{
// The mute control against the run tree's modules and PanelKit, with a game
// that holds the player store in a data-store folder of the test's own.
class MuteControlTest : public CGuiFixture
{
protected:
    void SetUp() override
    {
        CGuiFixture::SetUp();
        Settings("", "<checkbox.mute_control relative='0' position='700,500' size='40,40' fadeOnDisplay='0'/>");
        StartSound();
        StartSceneMarshal();
        m_game = std::make_unique<CGame>();
        CGameAccessor::GetInstance(m_game.get());
    }

    // Takes things down in reverse order of set-up: the control first, then the accessor's
    // instance, then the game that instance was given, and only then the GUI fixture.
    void TearDown() override
    {
        m_control.reset();
        CGameAccessor::DestroyInstance();
        m_game.reset();
        CGuiFixture::TearDown();
    }

    // The store as the game read it at start-up.
    void StoreSaysMuted(bool muted)
    {
        // Writes a store whose general section holds only a free-play count and the mute flag,
        // then loads it. It asserts that the flag read back matches, so each test starts from a
        // known stored mute.
        TestSupport::WriteFile(m_dataHome.StoreFile(),
                               std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n<general "
                                           "NumFreeplayUnlockedParts='0' SoundMuted='") +
                                   (muted ? "1" : "0") + "' />\n</store>");
        ASSERT_TRUE(Store().Load());
        ASSERT_EQ(Store().IsSoundMuted(), muted);
    }

    // Creates the control on first use, so a test can replace the settings before the control
    // exists, as the test without a widget does.
    CMuteControl& Control()
    {
        if (!m_control)
            m_control = std::make_unique<CMuteControl>();
        return *m_control;
    }

    CGameStore& Store() { return *m_game->GetGameData()->GetStore(); }
    static bool MasterMuted()
    {
        return static_cast<CSoundHubInstance*>(CSoundHub().GetInterface())->IsMasterMuted();
    }
    static bool BoxChecked() { return Gui()->IsChecked(Find(L"mute_control")); }
    // What the store file says now.
    std::string Written() const { return TestSupport::ReadFile(m_dataHome.StoreFile()); }
    static bool SaysMuted(const std::string& file) { return file.find("SoundMuted='1'") != std::string::npos; }

    // Clicks (720, 520), the centre of the 40 by 40 box placed at 700,500.
    void ClickBox() { ClickAt(720, 520); }

    CTempDataHome m_dataHome;
    std::unique_ptr<CGame> m_game;
    std::unique_ptr<CMuteControl> m_control;
};

TEST_F(MuteControlTest, AMutedStoreStartsTheGameSilentWithTheBoxChecked)
{
    StoreSaysMuted(true);
    ASSERT_TRUE(Control().Initialise());
    EXPECT_TRUE(BoxChecked());
    EXPECT_TRUE(MasterMuted());
}

// Sets the master mute first so the test shows that Initialise clears it to follow the store.
TEST_F(MuteControlTest, AStoreWithSoundStartsTheGameWithSound)
{
    StoreSaysMuted(false);
    CSoundHub().SetMasterMute(true);
    ASSERT_TRUE(Control().Initialise());
    EXPECT_FALSE(BoxChecked());
    EXPECT_FALSE(MasterMuted());
}

// The store file is removed between the clicks, so its return proves that the second click saved
// again. The expected sounds are one hover, from the first move over the box, and one click sound
// per click.
TEST_F(MuteControlTest, TwoClicksSaveTwiceAndLeaveTheSoundAsItWas)
{
    StoreSaysMuted(false);
    ASSERT_TRUE(Control().Initialise());
    Control().SetVisible(true);
    EXPECT_TRUE(Gui()->IsWidgetVisible(Find(L"mute_control")));

    ClickBox();
    EXPECT_TRUE(BoxChecked());
    EXPECT_TRUE(Store().IsSoundMuted());
    EXPECT_TRUE(SaysMuted(Written()));
    EXPECT_TRUE(MasterMuted());

    std::filesystem::remove(m_dataHome.StoreFile());
    ClickBox();
    EXPECT_FALSE(BoxChecked());
    EXPECT_FALSE(Store().IsSoundMuted());
    ASSERT_TRUE(TestSupport::FileExists(m_dataHome.StoreFile())) << "saved again";
    EXPECT_FALSE(SaysMuted(Written()));
    EXPECT_FALSE(MasterMuted());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"General_CheckboxHover", "General_CheckboxClick",
                                                      "General_CheckboxClick"}));
}

// Only the exact, case-sensitive name "mute_control" counts. Other names and null must not save,
// and must leave the store's flag and the master mute unchanged, even with the box checked by hand
// beforehand.
TEST_F(MuteControlTest, ClicksOfOtherWidgetsAreIgnored)
{
    StoreSaysMuted(false);
    ASSERT_TRUE(Control().Initialise());
    std::filesystem::remove(m_dataHome.StoreFile());
    Gui()->SetChecked(Find(L"mute_control"), true);
    Control().OnClick(L"mute_control_2");
    Control().OnClick(L"Mute_Control");
    Control().OnClick(nullptr);
    EXPECT_FALSE(TestSupport::FileExists(m_dataHome.StoreFile()));
    EXPECT_FALSE(Store().IsSoundMuted());
    EXPECT_FALSE(MasterMuted());
}

// A directory with a child stands at the store file's path, so the save cannot replace it. The
// test expects exactly one message box captioned "Error", while the master mute and the checkbox
// still change.
TEST_F(MuteControlTest, AStoreThatCannotBeWrittenTellsThePlayerAndTheMuteHoldsAllTheSame)
{
    StoreSaysMuted(false);
    ASSERT_TRUE(Control().Initialise());
    Control().SetVisible(true);
    // A folder where the file should be: the store cannot be replaced.
    std::filesystem::remove(m_dataHome.StoreFile());
    std::filesystem::create_directories(m_dataHome.StoreFile() + "/taken");
    CMessageBoxRecorder messages;
    ClickBox();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].caption, L"Error");
    EXPECT_TRUE(MasterMuted());
    EXPECT_TRUE(BoxChecked());
}

// Empty settings describe no checkbox, so Initialise must return false.
TEST_F(MuteControlTest, WithoutItsWidgetTheControlFails)
{
    Settings("", "");
    EXPECT_FALSE(Control().Initialise());
}
}
