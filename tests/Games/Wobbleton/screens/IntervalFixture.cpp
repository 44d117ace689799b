#include "tests/Games/Wobbleton/screens/IntervalFixture.h"

#include <filesystem>

#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "foundation/ICoreSink.h"
#include "foundation/IRenderScene.h"
#include "foundation/KeyCodes.h"
#include "Games/Wobbleton/core/CGameStateInput.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CHUD.h"
#include "platform/base/Windows/Window.h"
#include "tests/Games/Wobbleton/ScenePixel.h"

namespace
{
// The sounds the mini-games and the scenes play, listed after the screens'
// own (which end with sound13).
const char* const INTERVAL_SOUNDS[] = {
    "General_PreInterval",   "General_PostInterval",        "Slapdash_Music",
    "FloodSinkShip_Music",   "FloodSinkShip_DrippingWater", "FloodSinkShip_ParrotSquark",
    "FloodSinkShip_Mystery", "FloodSinkShip_ShipFlooded",   "FloodSinkShip_ParrotDrown",
    "CutScene_Music",        "CutScene_Narration1"};
const int FIRST_SOUND = 14;

// Names with Music, Dripping, Squark or Mystery get "loop", and every other name gets "sfx"; for
// example "FloodSinkShip_ShipFlooded" matches none and becomes sfx.
bool Loops(const std::string& sound)
{
    return sound.find("Music") != std::string::npos || sound.find("Dripping") != std::string::npos ||
           sound.find("Squark") != std::string::npos || sound.find("Mystery") != std::string::npos;
}
}

void CIntervalFixture::SetUp()
{
    CScreenFixture::SetUp();
    namespace fs = std::filesystem;
    for (const char* sound : INTERVAL_SOUNDS)
    {
        const std::string link = MediaPath() + "/sounds/" + sound + ".ogg";
        // A link is made only where no file exists yet, since create_symlink throws when the path
        // is already taken.
        if (!fs::exists(link))
            fs::create_symlink(TestSupport::RunDir() + "/Games/Wobbleton/Media/sounds/" + sound + ".ogg", link);
    }
    // The game's own crazy collects, in place of the screens' stand-in.
    for (stGameStateClass& stateClass : m_classes)
        if (stateClass.id == GAME_STATE_CRAZY_COLLECTS)
            stateClass = *FindGameStateClass(GAME_STATE_CRAZY_COLLECTS);
    // Empty sections and the default levels; tests call Settings again with their own.
    Settings("");
    // The sound module reads its list when it starts: again, with ours.
    CSoundHub().GetInterface()->Shutdown();
    StartSound();
    StartUI();
}

void CIntervalFixture::Settings(const std::string& sections, const std::string& levels)
{
    std::string sounds = "<Sounds";
    // Numbering starts at 14, so General_PreInterval becomes sound14 and CutScene_Narration1, the
    // eleventh, becomes sound24.
    int number = FIRST_SOUND;
    for (const char* sound : INTERVAL_SOUNDS)
        sounds += " sound" + std::to_string(number++) + "='" + sound + "," + (Loops(sound) ? "loop" : "sfx") + "'";
    Screens(sounds + "/>\n<Intervals IntervalsPath='" + m_intervals.Path() + "'/>\n" + UIWidgets() +
                InGameMenuWidgets() + sections,
            levels);
}

void CIntervalFixture::Package(const std::string& interval, const std::string& sections)
{
    // Each interval gets its own folder, holding one file named after it.
    const std::string folder = m_intervals.File(interval);
    std::filesystem::create_directories(folder);
    TestSupport::WriteFile(folder + "/" + interval + ".xml", "<Settings>\n" + sections + "\n</Settings>\n");
}

void CIntervalFixture::Key(int key)
{
    CGameStateInput& input = Factory().GetStateManager().GetInput();
    // A press is always followed by its release, so no key stays held between calls.
    input.OnKeyDown(key);
    input.OnKeyUp(key);
}

void CIntervalFixture::AskForTheMenu(EMenuWay way)
{
    // When the button is hidden nothing happens, so a test can check that the menu stays shut.
    if (way == MENU_BY_ESCAPE)
        Key(KEY_ESCAPE);
    else if (Visible(L"menubutton"))
        m_game->GetGameUI()->GetHUD()->GetMenuButton()->OnClick(L"menubutton");
}

bool CIntervalFixture::ClickScene(const QuorrelGames::tagPOINT3D& point)
{
    int x = 0;
    int y = 0;
    // Points out of view return before the cursor moves, so nothing is clicked.
    if (!ScenePixel(point, x, y))
        return false;
    SetCursorPos(x, y);
    CGameStateInput& input = Factory().GetStateManager().GetInput();
    input.OnLeftButtonDown(x, y, 1);
    input.OnLeftButtonUp(x, y, 0);
    return true;
}

std::vector<float> CIntervalFixture::PivotOrientation(CGameLevel& level)
{
    CRenderer renderer;
    auto* scene = renderer.GetScene();
    // The result stays all zero when there is no scene or the level has no pivot.
    float q[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (scene && level.GetPlayerInput()->GetPivot())
        scene->GetNodeOrientation(level.GetPlayerInput()->GetPivot(), q, RENDER_SPACE_WORLD);
    return {q[0], q[1], q[2], q[3]};
}

void CIntervalFixture::Frames(int count, int ms)
{
    // With the default 20 ms, each updater gets 0.02 seconds a frame.
    const float dt = static_cast<float>(ms) / 1000.0f;
    for (int i = 0; i < count; ++i)
    {
        // The clock moves first, so the timers updated by the game context see the new time in the
        // same frame.
        m_clock.Advance(static_cast<std::uint32_t>(ms));
        CSceneMarshal().GetInterface()->Update(FRAME_PHASE_UPDATE, dt);
        m_game->GetGameContext()->Update(dt);
        Factory().Update(dt);
    }
}
