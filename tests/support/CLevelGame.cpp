/*
 * Starts the run tree's modules and the game once for the process and drives them frame by frame.
 * Get builds the single instance. Frame runs each phase from input to sound through the key relay,
 * scene marshal, sound hub and game, in that order. EnterLevel starts a level and runs frames
 * until its intro shows. When the constructor fails, m_failure is set and m_game stays null, so
 * callers check GetFailure before Frame or EnterLevel.
 */
#include "tests/support/CLevelGame.h"

#include <unistd.h>

#include <thread>

#include "foundation/CKeyRelay.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "foundation/ICoreSink.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/gameplay/CStage.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CLibraryLoader.h"

CLevelGame& CLevelGame::Get()
{
    // Allocated once and never deleted, so its destructor never runs at exit.
    static CLevelGame* game = new CLevelGame;
    return *game;
}

CLevelGame::CLevelGame()
{
    // Relative paths below, such as the settings file, are read from the run tree from here on.
    if (::chdir(WOBBLETON_RUN_DIR) != 0)
    {
        m_failure = "the run tree is missing";
        return;
    }
    QuorrelGames::CLibraryLoader::SetLibraryRoot(Unicode::FromUtf8(WOBBLETON_RUN_DIR).c_str());
    CRenderer renderer;
    CPackages packages;
    CKeyRelay keyRelay;
    CSoundHub soundHub;
    CSceneMarshal sceneMarshal;
    // Only the interfaces are kept; the module objects themselves go when the constructor returns.
    m_renderer = renderer.GetInterface();
    m_keyRelay = keyRelay.GetInterface();
    m_soundHub = soundHub.GetInterface();
    m_sceneMarshal = sceneMarshal.GetInterface();
    if (!m_renderer || !packages.GetInterface() || !m_keyRelay || !m_soundHub || !m_sceneMarshal)
    {
        m_failure = "the run tree's modules are missing";
        return;
    }
    // Each step runs only when the ones before it succeeded, so the key relay and the sound hub
    // get the window of a renderer that has already started.
    if (!m_renderer->Initialise(L"Wobbleton", nullptr, nullptr, true, false, 0) ||
        !packages.GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", true, nullptr) ||
        !m_keyRelay->Initialise(renderer.GetWindowHandle(), 800, 600, true) ||
        !m_soundHub->Initialise(renderer.GetWindowHandle()) || !m_sceneMarshal->Initialise())
    {
        m_failure = "the modules do not start";
        return;
    }
    m_renderer->SetKeyRelay(m_keyRelay);
    auto game = std::make_unique<CGame>();
    if (!game->Initialise())
    {
        m_failure = "the game does not start";
        return;
    }
    game->SetActive(true);
    // m_game is set only after Initialise succeeded; a game that fails to start is destroyed at
    // the return above.
    m_game = std::move(game);
}

void CLevelGame::Phase(int phase, float frameTime)
{
    m_keyRelay->Update(phase, frameTime);
    m_sceneMarshal->Update(phase, frameTime);
    m_soundHub->Update(phase, frameTime);
    m_game->Update(phase, frameTime);
}

void CLevelGame::Frame(float frameTime)
{
    for (int phase = FRAME_PHASE_INPUT; phase <= FRAME_PHASE_SOUND; ++phase)
        Phase(phase, frameTime);
}

std::string CLevelGame::EnterLevel(bool story, int level, float frameTime, std::chrono::seconds bound)
{
    // The stage of a level still in play, or null; it is only ever compared by address.
    const CStage* before = CStage::GetLiveStage();
    CLevelManager* levels = m_game->GetGameContext()->GetLevelManager();
    if (story)
        levels->SetStartLevel(level);
    if (!(story ? levels->Advance() : levels->StartFreeplayLevel(level)))
        return "the level does not start";
    // Until the level before goes, the live stage is that one, intro shown.
    // Then the load and the intro, whose timer runs on the clock. The new
    // stage may take the old one's address.
    const auto start = std::chrono::steady_clock::now();
    const auto waiting = [&start, bound] { return std::chrono::steady_clock::now() - start < bound; };
    const auto stillBefore = [before] { return before && CStage::GetLiveStage() == before && before->IsIntroShown(); };
    // At least one frame always runs before the old stage is checked.
    Frame(frameTime);
    while (stillBefore() && waiting())
        Frame(frameTime);
    // The old stage can still be live here only when the bound ran out.
    if (stillBefore())
        return "the level before does not end";
    // Frames here are 5 ms apart in wall time, whatever frameTime says. With a 10 s bound and fast
    // frames, somewhat under 2,000 frames run before giving up.
    while (!(CStage::GetLiveStage() && CStage::GetLiveStage()->IsIntroShown()) && waiting())
    {
        Frame(frameTime);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const CStage* stage = CStage::GetLiveStage();
    // A level whose stage never came, or whose intro had not shown by the bound, counts as not in
    // play.
    return stage && stage->IsIntroShown() ? "" : "the level does not play";
}
