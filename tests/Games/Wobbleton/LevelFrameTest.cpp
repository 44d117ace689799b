// The frames of a level in play, as the program runs them: the run tree's
// modules and object libraries, the game with its UI and media, the
// renderer's own loop (headless). A frame reaches every service through what
// its parts kept when they were made: none looks a module up by name, which
// takes the library table's lock and a walk of it.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>

#include "foundation/CKeyRelay.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "foundation/ICoreSink.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/gameplay/CStage.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "tests/support/CScopedVariable.h"
#include "tests/support/TestSupport.h"

namespace
{
// Frames of the loop counted in the level: long enough for collects to
// fall, land and expire.
const int COUNTED_FRAMES = 600;

// The modules and the game, started once as the program starts them. Never
// destroyed: the libraries may go first at exit.
class CLevelGame
{
public:
    static CLevelGame* Get()
    {
        static CLevelGame* game = new CLevelGame;
        return game->m_game ? game : nullptr;
    }

    void Phase(int phase, float frameTime)
    {
        m_keyRelay->Update(phase, frameTime);
        m_sceneMarshal->Update(phase, frameTime);
        m_soundHub->Update(phase, frameTime);
        m_game->Update(phase, frameTime);
    }

    // Starts the story's first level as the world map does, and plays it
    // through its load and intro; false when it never shows.
    bool StartFirstLevel()
    {
        CLevelManager* levels = m_game->GetGameContext()->GetLevelManager();
        levels->SetStartLevel(1);
        if (!levels->Advance())
            return false;
        // The load runs on the clock: the bound only ends a level that never
        // comes.
        const auto start = std::chrono::steady_clock::now();
        while (!(CStage::GetLiveStage() && CStage::GetLiveStage()->IsIntroShown()) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(120))
        {
            for (int phase = FRAME_PHASE_INPUT; phase <= FRAME_PHASE_SOUND; ++phase)
                Phase(phase, 0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return CStage::GetLiveStage() && CStage::GetLiveStage()->IsIntroShown();
    }

    IRenderer* GetRenderer() const { return m_renderer; }

private:
    CLevelGame()
    {
        if (::chdir(TestSupport::RunDir().c_str()) != 0)
            return;
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
        CRenderer renderer;
        CPackages packages;
        CKeyRelay keyRelay;
        CSoundHub soundHub;
        CSceneMarshal sceneMarshal;
        m_renderer = renderer.GetInterface();
        m_keyRelay = keyRelay.GetInterface();
        m_soundHub = soundHub.GetInterface();
        m_sceneMarshal = sceneMarshal.GetInterface();
        if (!m_renderer || !packages.GetInterface() || !m_keyRelay || !m_soundHub || !m_sceneMarshal ||
            !m_renderer->Initialise(L"Wobbleton", nullptr, nullptr, true, false, 0) ||
            !packages.GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", true, nullptr) ||
            !m_keyRelay->Initialise(renderer.GetWindowHandle(), 800, 600, true) ||
            !m_soundHub->Initialise(renderer.GetWindowHandle()) || !m_sceneMarshal->Initialise())
            return;
        m_renderer->SetKeyRelay(m_keyRelay);
        auto game = std::make_unique<CGame>();
        if (!game->Initialise())
            return;
        game->SetActive(true);
        m_game = std::move(game);
    }

    IRenderer* m_renderer = nullptr;
    IKeyRelay* m_keyRelay = nullptr;
    ISoundHub* m_soundHub = nullptr;
    ISceneMarshal* m_sceneMarshal = nullptr;
    std::unique_ptr<CGame> m_game;
};

// The renderer's loop hands each phase of its frames to the modules and the
// game, and counts the look-ups of the frames after the first; it closes
// the window after the frames asked for.
class CCountingSink : public ICoreSink
{
public:
    CCountingSink(CLevelGame& game, int frames) : m_game(game), m_frames(frames) {}

    void Update(int phase, float frameTime) override
    {
        if (phase == FRAME_PHASE_INPUT)
        {
            // The first frame's look-ups are the loop's start, not a frame's.
            if (m_frame == 1)
                m_lookedUpBefore = QuorrelGames::CLibraryLoader::GetLookUpCount();
            if (m_frame++ == m_frames)
            {
                m_lookUps = QuorrelGames::CLibraryLoader::GetLookUpCount() - m_lookedUpBefore;
                m_game.GetRenderer()->Close();
            }
        }
        if (m_frame <= m_frames)
            m_game.Phase(phase, frameTime);
    }

    int GetFrames() const { return m_frame - 1; }
    long GetLookUps() const { return m_lookUps; }

private:
    CLevelGame& m_game;
    int m_frames;
    int m_frame = 0;
    long m_lookedUpBefore = 0;
    long m_lookUps = -1;
};
}

TEST(LevelFrameTest, NoFrameOfALevelInPlayLooksAServiceUpByName)
{
    CScopedVariable frameTime("WOBBLETON_FRAME_TIME_MS", "20");
    CLevelGame* game = CLevelGame::Get();
    ASSERT_NE(game, nullptr) << "the run tree's modules and the game start";
    ASSERT_TRUE(game->StartFirstLevel()) << "the first level plays";

    CCountingSink sink(*game, COUNTED_FRAMES + 1);
    game->GetRenderer()->SetCoreSink(&sink);
    game->GetRenderer()->Run();
    game->GetRenderer()->SetCoreSink(nullptr);

    ASSERT_EQ(sink.GetFrames(), COUNTED_FRAMES + 1) << "the loop ran every frame";
    ASSERT_NE(CStage::GetLiveStage(), nullptr) << "the level was still in play";
    EXPECT_EQ(sink.GetLookUps(), 0) << "look-ups by name over " << COUNTED_FRAMES << " frames of the level";
}
