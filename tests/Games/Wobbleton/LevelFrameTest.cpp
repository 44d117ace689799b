// The frames of a level in play, as the program runs them: the run tree's
// modules and object libraries, the game with its UI and media, the
// renderer's own loop (headless). A frame reaches every service through what
// its parts kept when they were made: none looks a module up by name, which
// takes the library table's lock and a walk of it.

#include <gtest/gtest.h>

#include <chrono>

#include "foundation/ICoreSink.h"
#include "foundation/IRenderer.h"
#include "Games/Wobbleton/gameplay/CStage.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "tests/support/CLevelGame.h"
#include "tests/support/CScopedVariable.h"

namespace
{
// Frames of the loop counted in the level: long enough for collects to
// fall, land and expire.
const int COUNTED_FRAMES = 600;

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
    CLevelGame& game = CLevelGame::Get();
    ASSERT_EQ(game.GetFailure(), "") << "the run tree's modules and the game start";
    // The story's first level, as the world map starts it.
    ASSERT_EQ(game.EnterLevel(true, 1, 0.02f, std::chrono::seconds(120)), "") << "the first level plays";

    CCountingSink sink(game, COUNTED_FRAMES + 1);
    game.GetRenderer()->SetCoreSink(&sink);
    game.GetRenderer()->Run();
    game.GetRenderer()->SetCoreSink(nullptr);

    ASSERT_EQ(sink.GetFrames(), COUNTED_FRAMES + 1) << "the loop ran every frame";
    ASSERT_NE(CStage::GetLiveStage(), nullptr) << "the level was still in play";
    EXPECT_EQ(sink.GetLookUps(), 0) << "look-ups by name over " << COUNTED_FRAMES << " frames of the level";
}
