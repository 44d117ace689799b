/*
 * Builds, for each screen test, a game that runs on the run tree's media. The game's screen sounds
 * and its overlay layouts are linked into the test's media folder, and the settings are written.
 * Sound and the scene marshal are started, and a CGame is made from the game's state classes, with
 * CFakeStage in place of the stage. One repeating timer keeps every update measured. Helpers then
 * write, read, remove or block the store file, move the test clock, and read or click widgets by
 * name through the GUI. TearDown shuts down the context, the factory and (after StartUI) the HUD
 * before it drops the accessor, the game and the timer manager.
 */
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"

#include <filesystem>

#include "foundation/CSoundHub.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/support/TestSupport.h"

namespace
{
// The sounds the screens play, beside the GUI's own.
const char* const SCREEN_SOUNDS[] = {"MainMenu_Music",
                                     "WorldMap_Music",
                                     "Freeplay_Music",
                                     "WorldMap_AreaHover",
                                     "WorldMap_NewAreaAvailable",
                                     "WorldMap_PebbleShore",
                                     "General_LevelSolved",
                                     "General_LevelFailed",
                                     "General_FreeplayLevelSolved"};

// The screens a level opens over itself, each by its layout file and the
// first widget it looks for.
struct stOverlayLayout
{
    const char* file;
    const char* widget;
};
// OverlayLayouts leaves out the include of any layout whose first widget the test's sections
// describe themselves.
const stOverlayLayout OVERLAY_LAYOUTS[] = {
    {"ingamemenu_widgets.xml", "ingamemenu_background"},
    {"levelsolved_widgets.xml", "levelsolved_fadebackground"},
    {"levelcomplete_widgets.xml", "level_complete_background"},
    {"gamecomplete_widgets.xml", "game_complete_fadebackground"},
    {"gameover_widgets.xml", "gameover_background"},
};
}

void CScreenFixture::SetUp()
{
    CGuiFixture::SetUp();
    // What an earlier test had refused is no cause of this one's failures.
    QuorrelGames::ClearLoadFailure();
    namespace fs = std::filesystem;
    // A link is made only where none exists, since std::filesystem::create_symlink fails on a path
    // that is already there.
    for (const char* sound : SCREEN_SOUNDS)
    {
        const std::string link = MediaPath() + "/sounds/" + sound + ".ogg";
        if (!fs::exists(link))
            fs::create_symlink(TestSupport::RunDir() + "/Games/Wobbleton/Media/sounds/" + sound + ".ogg", link);
    }
    // The gui folder must exist before links can be made inside it.
    fs::create_directories(MediaPath() + "/gui");
    for (const stOverlayLayout& overlay : OVERLAY_LAYOUTS)
    {
        const std::string link = MediaPath() + "/gui/" + overlay.file;
        if (!fs::exists(link))
            fs::create_symlink(TestSupport::RunDir() + "/Games/Wobbleton/Media/settings/gui/" + overlay.file, link);
    }
    // Runs while m_game is still null, so the level manager is not asked to reread the settings.
    Screens("");
    StartSound();
    StartSceneMarshal();
    // The game's widget wrappers make their objects through the object manager.
    m_classes.assign(GetGameStateClasses(), GetGameStateClasses() + GetGameStateClassCount());
    for (stGameStateClass& stateClass : m_classes)
        if (stateClass.id == GAME_STATE_STAGE)
        {
            // A captureless lambda converts to the plain function pointer that `create` holds.
            stateClass.create = [](const wchar_t* name, int playMode) -> CGameState*
            { return new CFakeStage(name, playMode); };
            stateClass.levelPart = GetGameLevelPart<CFakeStage>;
        }
        else if (stateClass.id == GAME_STATE_CRAZY_COLLECTS)
        {
            // A mini-game that could answer as a stage in free play, were it asked.
            stateClass.create = [](const wchar_t* name, int) -> CGameState*
            { return new CFakeStage(name, PLAY_MODE_FREEPLAY); };
            stateClass.levelPart = GetGameLevelPart<CFakeStage>;
        }
    // m_game is declared after m_classes, so it is destroyed before the table it was given.
    m_game = std::make_unique<CGame>(m_classes.data(), static_cast<int>(m_classes.size()));
    CGameAccessor::GetInstance(m_game.get());
    // No store file yet: an empty store that knows where to save.
    ASSERT_TRUE(m_game->GetGameData()->Load());
    ASSERT_TRUE(m_game->GetGameContext()->Initialise());
    // In the game the HUD's refresh timer runs all the time, so that every
    // update measures the time since the one before.
    static struct : IGameTimerSink
    {
        void OnTimerProgress(int, int, int) override {}
        void OnTimerComplete(int) override {}
    } s_idle;
    // s_idle is static and does nothing, so it outlives any timer manager that still holds it.
    CGameTimerManager::GetInstance()->StartTimer(nullptr, &s_idle, 0, 500, true);
    CGameTimerManager::GetInstance()->Update(0.0f);
}

void CScreenFixture::TearDown()
{
    // m_game is null when SetUp stopped before making the game.
    if (m_game)
    {
        m_game->GetGameContext()->Shutdown();
        m_game->GetStateFactory()->Shutdown();
        // The HUD is shut down only when StartUI initialised it.
        if (m_uiStarted)
            m_game->GetGameUI()->GetHUD()->Shutdown();
    }
    // The accessor is cleared before the game it points to is freed.
    CGameAccessor::DestroyInstance();
    m_game.reset();
    CGameTimerManager::DestroyInstance();
    CGuiFixture::TearDown();
}

void CScreenFixture::Screens(const std::string& sections, const std::string& levels)
{
    std::string sounds = "<Sounds";
    // Sounds are numbered from 5. "MainMenu_Music" becomes sound5='MainMenu_Music,music' and
    // "WorldMap_AreaHover" becomes sound8='WorldMap_AreaHover,sfx'. A name containing "Music" is
    // music; any other is sfx.
    int number = 5;
    for (const char* sound : SCREEN_SOUNDS)
        sounds += " sound" + std::to_string(number++) + "='" + sound + "," +
                  (std::string(sound).find("Music") != std::string::npos ? "music" : "sfx") + "'";
    Settings("AllowFreeplay='1'", sounds + "/>\n" + levels + "\n" + OverlayLayouts(sections) + sections);
    // The level manager exists only once the game is made, and must then read the new layout.
    if (m_game)
    {
        ASSERT_TRUE(Levels().LoadSettings());
    }
}

std::string CScreenFixture::OverlayLayouts(const std::string& sections)
{
    std::string includes;
    for (const stOverlayLayout& overlay : OVERLAY_LAYOUTS)
        if (sections.find(std::string(".") + overlay.widget + " ") == std::string::npos)
            includes += std::string("<include file='gui/") + overlay.file + "'/>\n";
    return includes;
}

void CScreenFixture::StoreFile(const std::string& text)
{
    TestSupport::WriteFile(m_dataHome.StoreFile(), text);
    ASSERT_TRUE(Store().Load());
}

void CScreenFixture::StoreWithProgress(int unlockedSectors, int freeplayParts)
{
    // One active profile with nothing completed; only the unlocked sectors and the free-play parts
    // vary.
    StoreFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n<profile name='player' Active='1' "
              "LastLevelComplete='0' GoldCount='0' UnlockedSectors='" +
              std::to_string(unlockedSectors) +
              "' DiscoveredSectors='' LastSavedLevelForSector='' IntervalsCompleted='' CutScenesCompleted='' "
              "TutorialsCompleted='' />\n<general NumFreeplayUnlockedParts='" +
              std::to_string(freeplayParts) + "' SoundMuted='0' />\n</store>");
}

std::string CScreenFixture::WrittenStore() const { return TestSupport::ReadFile(m_dataHome.StoreFile()); }

void CScreenFixture::RemoveStoreFile() { std::filesystem::remove(m_dataHome.StoreFile()); }

void CScreenFixture::BlockStoreFile()
{
    // A folder where the file should be: the store cannot be replaced.
    std::filesystem::remove(m_dataHome.StoreFile());
    // The store path becomes a folder that is not empty, so nothing can be written over it.
    std::filesystem::create_directories(m_dataHome.StoreFile() + "/taken");
}

void CScreenFixture::Wait(int ms)
{
    // The timers go by the test clock, so Update gets a delta of 0 and the clock alone decides
    // what is due.
    m_clock.Advance(static_cast<std::uint32_t>(ms));
    CGameTimerManager::GetInstance()->Update(0.0f);
}

std::string Widget(const std::string& kind, const std::string& name, int x, int y, int width, int height,
                   const std::string& more)
{
    // For example, Widget("button", "start", 100, 500, 100, 40) gives "<button.start relative='0'
    // fadeOnDisplay='0' position='100,500' size='100,40' />".
    return "<" + kind + "." + name + " relative='0' fadeOnDisplay='0' position='" + std::to_string(x) + "," +
           std::to_string(y) + "' size='" + std::to_string(width) + "," + std::to_string(height) + "' " + more + "/>\n";
}

bool CScreenFixture::Visible(const wchar_t* name)
{
    HGUIWidget widget = Find(name);
    // A widget that is not found is neither visible nor enabled, and the GUI is not asked about
    // it.
    return widget && Gui()->IsWidgetVisible(widget);
}

bool CScreenFixture::Enabled(const wchar_t* name)
{
    HGUIWidget widget = Find(name);
    return widget && Gui()->IsWidgetEnabled(widget);
}

int CScreenFixture::Frame(const wchar_t* name) { return Gui()->GetFrame(Find(name)); }

std::string CScreenFixture::Text(const wchar_t* name)
{
    QuorrelGames::qeString text;
    Gui()->GetText(Find(name), text);
    return TestSupport::Narrow(text);
}

QuorrelGames::tagPOINT2D CScreenFixture::Position(const wchar_t* name)
{
    QuorrelGames::tagPOINT2D topLeft = {0.0f, 0.0f};
    QuorrelGames::tagPOINT2D size = {0.0f, 0.0f};
    Gui()->GetWidgetRect(Find(name), &topLeft, &size);
    return topLeft;
}

void CScreenFixture::ClickWidget(const wchar_t* name)
{
    QuorrelGames::tagPOINT2D topLeft = {0.0f, 0.0f};
    QuorrelGames::tagPOINT2D size = {0.0f, 0.0f};
    Gui()->GetWidgetRect(Find(name), &topLeft, &size);
    // The click lands on topLeft plus half the size, truncated. A widget at 300,120 of size 200,50
    // is clicked at 400,145.
    ClickAt(static_cast<int>(topLeft.x + size.x / 2), static_cast<int>(topLeft.y + size.y / 2));
}

bool CScreenFixture::Playing(const wchar_t* sound)
{
    CSoundHub soundHub;
    return soundHub.IsPlaying(sound);
}

std::string CScreenFixture::UIWidgets()
{
    // The mute box is 32x32 at 750,550; images are 40x40, texts 60x20 and buttons 80x30, all at
    // 0,0.
    std::string widgets = Widget("checkbox", "mute_control", 750, 550, 32, 32);
    for (const char* image :
         {"hud_background", "TargetViewFrame", "LevelImage", "MovesImage", "CollectImage", "TimeImage", "timewarning"})
        widgets += Widget("image", image, 0, 0, 40, 40);
    for (const char* text : {"LevelText", "MovesText", "CollectText", "TimeText"})
        widgets += Widget("text", text, 0, 0, 60, 20);
    for (const char* button : {"menubutton", "BuyTimeButton"})
        widgets += Widget("button", button, 0, 0, 80, 30);
    return widgets;
}

std::string CScreenFixture::InGameMenuWidgets()
{
    std::string layout =
        Widget("image", "ingamemenu_background", 250, 100, 300, 400) + Widget("text", "ingamemenu_heading_text", 0, 0);
    // The buttons stack down from y 120 in steps of 60: 120, 180, 240, 300, 360. Each is 50 high,
    // which leaves a 10-pixel gap.
    int y = 120;
    for (const char* button : {"ingamemenu_resume_button", "ingamemenu_restart_button", "ingamemenu_options_button",
                               "ingamemenu_quit_button", "ingamemenu_chooselevel_button"})
    {
        layout += Widget("button", button, 300, y, 200, 50);
        y += 60;
    }
    return layout;
}

void CScreenFixture::StartUI()
{
    CGameUI* ui = m_game->GetGameUI();
    ASSERT_TRUE(ui->GetOverlay()->GetMuteControl()->Initialise());
    ASSERT_TRUE(ui->GetHUD()->Initialise());
    // This is set only after both calls succeed, so TearDown shuts down no HUD that was never
    // initialised.
    m_uiStarted = true;
}

CFakeStage& CScreenFixture::StartStage(int playMode)
{
    // The queued stage becomes the current level on this update; it is made by the class's create
    // function, which SetUp set to CFakeStage.
    Factory().QueueState(GAME_STATE_STAGE, playMode);
    Factory().Update(0.0f);
    return *dynamic_cast<CFakeStage*>(Factory().GetCurrentLevelState());
}

CGameState* CScreenFixture::LiveState(int id)
{
    // Returns the first live state with that id.
    for (int i = 0; i < Factory().GetLiveStateCount(); ++i)
        if (Factory().GetLiveState(i)->GetID() == id)
            return Factory().GetLiveState(i);
    return nullptr;
}

CGameStore& CScreenFixture::Store() { return *m_game->GetGameData()->GetStore(); }

CLevelManager& CScreenFixture::Levels() { return *m_game->GetGameContext()->GetLevelManager(); }
