#include "tests/Games/Wobbleton/screens/IntervalFixture.h"

#include <filesystem>

#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "foundation/ICoreSink.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameState.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "tests/support/TestSupport.h"

namespace
{
// The sounds the mini-games and the scenes play, beside the GUI's own.
const char* const INTERVAL_SOUNDS[] = {"General_PreInterval",
                                       "General_PostInterval",
                                       "General_LevelFailed",
                                       "Slapdash_Music",
                                       "FloodSinkShip_Music",
                                       "FloodSinkShip_DrippingWater",
                                       "FloodSinkShip_ParrotSquark",
                                       "FloodSinkShip_Mystery",
                                       "FloodSinkShip_ShipFlooded",
                                       "FloodSinkShip_ParrotDrown",
                                       "CutScene_Music",
                                       "CutScene_Narration1"};

// The HUD's widgets and its warning pulse.
std::string HudWidgets()
{
    std::string widgets = "<Pulser pulseinduration='200' pulseoutduration='100' pulseidleduration='50'/>\n";
    for (const char* image :
         {"hud_background", "TargetViewFrame", "LevelImage", "MovesImage", "CollectImage", "TimeImage", "timewarning"})
        widgets += Widget("image", image, 0, 0, 40, 40);
    for (const char* text : {"LevelText", "MovesText", "CollectText", "TimeText"})
        widgets += Widget("text", text, 0, 0, 60, 20);
    for (const char* button : {"menubutton", "BuyTimeButton"})
        widgets += Widget("button", button, 0, 0, 80, 30);
    return widgets;
}

bool IsLoop(const std::string& sound)
{
    return sound.find("Music") != std::string::npos || sound.find("Dripping") != std::string::npos ||
           sound.find("Squark") != std::string::npos || sound.find("Mystery") != std::string::npos;
}

// Every timer update measures the time since the one before, as in the game,
// where the HUD's refresh timer runs all the time.
struct : IGameTimerSink
{
    void OnTimerProgress(int, int, int) override {}
    void OnTimerComplete(int) override {}
} g_idle;
}

std::string Widget(const std::string& kind, const std::string& name, int x, int y, int width, int height,
                   const std::string& more)
{
    return "<" + kind + "." + name + " relative='0' fadeOnDisplay='0' position='" + std::to_string(x) + "," +
           std::to_string(y) + "' size='" + std::to_string(width) + "," + std::to_string(height) + "' " + more + "/>\n";
}

void CIntervalFixture::SetUp()
{
    CGuiFixture::SetUp();
    namespace fs = std::filesystem;
    for (const char* sound : INTERVAL_SOUNDS)
    {
        const std::string link = MediaPath() + "/sounds/" + sound + ".ogg";
        if (!fs::exists(link))
            fs::create_symlink(TestSupport::RunDir() + "/Games/Wobbleton/Media/sounds/" + sound + ".ogg", link);
    }
    Settings("");
    StartSound();
    StartSceneMarshal();
    if (m_classes.empty())
        m_classes.assign(GetGameStateClasses(), GetGameStateClasses() + GetGameStateClassCount());
    m_game = std::make_unique<CGame>(m_classes.data(), static_cast<int>(m_classes.size()));
    CGameAccessor::GetInstance(m_game.get());
    // No store file yet: an empty store that knows where to save.
    ASSERT_TRUE(m_game->GetGameData()->Load());
    ASSERT_TRUE(m_game->GetGameContext()->Initialise());
    ASSERT_TRUE(Levels().LoadSettings());
    ASSERT_TRUE(m_game->GetGameUI()->GetHUD()->Initialise());
    CGameTimerManager::GetInstance()->StartTimer(nullptr, &g_idle, 0, 500, true);
    CGameTimerManager::GetInstance()->Update(0.0f);
    TakeSounds();
}

void CIntervalFixture::TearDown()
{
    m_game->GetStateFactory()->Shutdown();
    m_game->GetGameUI()->GetHUD()->Shutdown();
    m_game->GetGameContext()->Shutdown();
    CGameAccessor::DestroyInstance();
    m_game.reset();
    CGameTimerManager::DestroyInstance();
    CGuiFixture::TearDown();
}

void CIntervalFixture::Settings(const std::string& sections, const std::string& levels)
{
    std::string sounds = "<Sounds";
    int number = 5;
    for (const char* sound : INTERVAL_SOUNDS)
        sounds += " sound" + std::to_string(number++) + "='" + sound + "," + (IsLoop(sound) ? "loop" : "sfx") + "'";
    CGuiFixture::Settings("", sounds + "/>\n" + levels + "\n" + HudWidgets() + sections);
    if (m_game)
        ASSERT_TRUE(Levels().LoadSettings());
}

void CIntervalFixture::MediaFile(const std::string& path, const std::string& text)
{
    const std::string file = MediaPath() + "/" + path;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    TestSupport::WriteFile(file, text);
}

void CIntervalFixture::FreshStore()
{
    TestSupport::WriteFile(m_dataHome.StoreFile(),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n<profile name='player' Active='1' "
                           "LastLevelComplete='0' GoldCount='0' UnlockedSectors='1' DiscoveredSectors='' "
                           "LastSavedLevelForSector='' IntervalsCompleted='' CutScenesCompleted='' "
                           "TutorialsCompleted='' />\n<general NumFreeplayUnlockedParts='0' SoundMuted='0' "
                           "/>\n</store>");
    ASSERT_TRUE(Store().Load());
}

std::string CIntervalFixture::WrittenStore() const { return TestSupport::ReadFile(m_dataHome.StoreFile()); }

void CIntervalFixture::Wait(int ms)
{
    m_clock.Advance(static_cast<std::uint32_t>(ms));
    CGameTimerManager::GetInstance()->Update(0.0f);
}

void CIntervalFixture::Frames(int count, int ms)
{
    const float dt = static_cast<float>(ms) / 1000.0f;
    for (int i = 0; i < count; ++i)
    {
        m_clock.Advance(static_cast<std::uint32_t>(ms));
        CSceneMarshal().GetInterface()->Update(FRAME_PHASE_UPDATE, dt);
        m_game->GetGameContext()->Update(dt);
        Factory().Update(dt);
    }
}

bool CIntervalFixture::Visible(const wchar_t* name)
{
    HGUIWidget widget = Find(name);
    return widget && Gui()->IsWidgetVisible(widget);
}

bool CIntervalFixture::Enabled(const wchar_t* name)
{
    HGUIWidget widget = Find(name);
    return widget && Gui()->IsWidgetEnabled(widget);
}

std::string CIntervalFixture::Text(const wchar_t* name)
{
    QuorrelGames::qeString text;
    Gui()->GetText(Find(name), text);
    return TestSupport::Narrow(text);
}

QuorrelGames::tagPOINT2D CIntervalFixture::Position(const wchar_t* name)
{
    QuorrelGames::tagPOINT2D topLeft = {0.0f, 0.0f};
    QuorrelGames::tagPOINT2D size = {0.0f, 0.0f};
    Gui()->GetWidgetRect(Find(name), &topLeft, &size);
    return topLeft;
}

void CIntervalFixture::ClickWidget(const wchar_t* name)
{
    QuorrelGames::tagPOINT2D topLeft = {0.0f, 0.0f};
    QuorrelGames::tagPOINT2D size = {0.0f, 0.0f};
    Gui()->GetWidgetRect(Find(name), &topLeft, &size);
    ClickAt(static_cast<int>(topLeft.x + size.x / 2), static_cast<int>(topLeft.y + size.y / 2));
}

bool CIntervalFixture::Playing(const wchar_t* sound)
{
    CSoundHub soundHub;
    return soundHub.IsPlaying(sound);
}

CGameState* CIntervalFixture::LiveState(int id)
{
    for (int i = 0; i < Factory().GetLiveStateCount(); ++i)
        if (Factory().GetLiveState(i)->GetID() == id)
            return Factory().GetLiveState(i);
    return nullptr;
}

CGameStore& CIntervalFixture::Store() { return *m_game->GetGameData()->GetStore(); }

CLevelManager& CIntervalFixture::Levels() { return *m_game->GetGameContext()->GetLevelManager(); }
