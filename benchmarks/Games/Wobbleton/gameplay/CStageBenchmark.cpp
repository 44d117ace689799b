// One frame of the game in a loaded level, as the program runs it: every
// module and the game hear the three phases of the frame. A block is always
// swinging and collects are always falling. The renderer is the run tree's,
// which draws nothing.
// - StageFrame: a small free-play level with collects; the phases only.
// - StageWholeFrame: the largest story level, the renderer's own loop
//   running each frame (messages, phases, physics, tracking, drawing), as on
//   a player's machine without the GL calls.
// - StageBoardFrame/N: the same whole frame with the story level's board
//   rebuilt to hold N blocks, so that the cost per block shows: the level
//   starts afresh for each run, the board as big as the blocks need.
// "opens" counts the library files opened per frame, the swings and the
// collects' drops included: a level in play opens none.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/ICoreSink.h"
#include "foundation/IRenderer.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "Games/Wobbleton/gameplay/CStage.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "tests/support/CLevelGame.h"

namespace
{
const float FRAME_TIME = 1.0f / 60.0f;
// The renderer's loop runs frames of a fixed time, back to back: each one
// moves the clock on by as much. Whole milliseconds; the game's clock runs
// close to the player's.
const char* const WHOLE_FRAME_MS = "16";
// A whole-frame run stays well inside the level's time limit.
const int WHOLE_FRAMES = 6000;
// A free-play level of the last page: five blocks, three kinds of collect.
const int FREEPLAY_LEVEL = 25;
// The story level with the most blocks, on the last sector.
const int STORY_LEVEL = 31;
const int FALLING = 4;
// A board run stays well inside the level's time limit too.
const int BOARD_FRAMES = 4000;
// The big boards' layers: the blocks fill them from the bottom, a layer of
// BOARD_FLOOR_SHARE of the blocks at a time, up to about half the board.
const int BOARD_LAYERS = 8;
const int BOARD_FLOOR_SHARE = 4;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "StageBenchmark: %s\n", what);
    std::exit(1);
}

class CBenchGame
{
public:
    static CBenchGame& Get()
    {
        static CBenchGame* game = new CBenchGame; // never destroyed: the libraries may go first at exit
        return *game;
    }

    // The three phases of one frame, as the program fans them out.
    void Frame() { m_play.Frame(FRAME_TIME); }

    void Phase(int phase, float frameTime) { m_play.Phase(phase, frameTime); }

    // Starts the level, unless it is the one in play (or fresh asks for it
    // anew), and plays it through its load and intro.
    void Play(bool story, int level, bool fresh = false)
    {
        if (!fresh && m_story == story && m_level == level && CStage::GetLiveStage())
            return;
        const std::string failure = m_play.EnterLevel(story, level, FRAME_TIME, std::chrono::seconds(10));
        if (!failure.empty())
            Fail(failure.c_str());
        m_story = story;
        m_level = level;
    }

    // A block swings whenever none does, and collects keep falling. Out of
    // line, so that a profile of the frames (callgrind's --toggle-collect)
    // can leave it out.
    [[gnu::noinline]] void KeepBusy()
    {
        CStage* stage = CStage::GetLiveStage();
        if (!stage)
            Fail("the level ended");
        CArrangement& board = *stage->GetArrangement();
        CBlockSet& blocks = board.GetBlockSet();
        bool swinging = false;
        for (int i = 0; i < blocks.GetCount(); ++i)
            swinging = swinging || blocks.GetBlock(i)->GetMode() != BLOCK_IDLE;
        if (!swinging)
            StartSwing(board);
        CCollectSystem& collects = *stage->GetCollectSystem();
        for (int i = collects.GetCollectCount(); i < FALLING; ++i)
            collects.DropCollect(L"GoldCoin", 1);
    }

    // The live board made over into a square board of BOARD_LAYERS layers
    // whose blocks fill it from the bottom, slot by slot, in the level's looks.
    void FillBoard(int blocks)
    {
        CArrangement& board = *CStage::GetLiveStage()->GetArrangement();
        CBlockGrid& grid = board.GetGrid();
        CBlockSet& set = board.GetBlockSet();
        board.OnSelectionCancelled();
        set.Clear();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks) / BOARD_FLOOR_SHARE)));
        const float size = static_cast<float>(side);
        // Slot 0's centre, as a level's board stands: around the world's axis.
        const float corner = (side % 2 == 0 ? size : size - 1.0f) / 2.0f;
        grid.Load(QuorrelGames::tagPOINT3D(size, static_cast<float>(BOARD_LAYERS), size),
                  QuorrelGames::tagPOINT3D(-corner, 1.0f, corner), 1.0f);
        for (int slot = 0; slot < blocks; ++slot)
            if (!set.AddBlock(&grid, slot, BLOCK_TYPE_STANDARD, 1 + slot % 3, nullptr))
                Fail("a block cannot be made");
    }

    int GetSwings() const { return m_swings; }
    int GetCollects() const { return CStage::GetLiveStage()->GetCollectSystem()->GetCollectCount(); }
    int GetBlocks() const { return CStage::GetLiveStage()->GetArrangement()->GetBlockSet().GetCount(); }
    IRenderer* GetRenderer() const { return m_play.GetRenderer(); }

private:
    CBenchGame() : m_play(Start()) {}

    // The modules and the game, with the store in a folder of the
    // benchmark's own.
    static CLevelGame& Start()
    {
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "wobbleton-stage-benchmark";
        std::filesystem::create_directories(data / "Wobbleton");
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        ::setenv("WOBBLETON_FRAME_TIME_MS", WHOLE_FRAME_MS, 1);
        CLevelGame& play = CLevelGame::Get();
        if (!play.GetFailure().empty())
            Fail(play.GetFailure().c_str());
        return play;
    }

    // Clicks the first block that can move, then its first highlight. The
    // rules pass over the blocks that cannot: a click on one of them is a
    // script event, whose handler's stack the next frame would free.
    void StartSwing(CArrangement& board)
    {
        CBlockSet& blocks = board.GetBlockSet();
        CGameEvents* events = m_play.GetGame().GetGameContext()->GetEvents();
        QuorrelGames::qeArray<stAvailableSlot, const stAvailableSlot&> candidates;
        QuorrelGames::qeArray<stValidSlot, const stValidSlot&> moves;
        QuorrelGames::qeArray<int, int> obscured;
        for (int i = 0; i < blocks.GetCount(); ++i)
        {
            const int slot = blocks.GetBlockSlot(i);
            if (!board.GetRules().FindAvailableSlots(slot, candidates) ||
                !board.GetRules().FindValidMoves(slot, candidates, moves, obscured))
                continue;
            events->FireBlockSelected(blocks.GetBlock(i)->GetNode());
            if (!board.HasSelection())
                continue;
            events->FireBlockHighlightSelected(board.GetHighlights().GetHighlight(0).mesh.GetNode());
            ++m_swings;
            return;
        }
        Fail("no block can move");
    }

    CLevelGame& m_play;
    int m_swings = 0;
    bool m_story = false;
    int m_level = 0;
};

// The renderer's loop calls it in every phase of its frames: each frame's
// first phase is the next iteration, and the last ends the loop.
class CWholeFrameSink : public ICoreSink
{
public:
    CWholeFrameSink(CBenchGame& game, benchmark::State& state) : m_game(game), m_state(state) {}

    void Update(int phase, float frameTime) override
    {
        if (phase == FRAME_PHASE_INPUT && !m_stopped && !m_state.KeepRunning())
        {
            m_stopped = true;
            m_game.GetRenderer()->Close();
        }
        if (m_stopped)
            return;
        m_game.Phase(phase, frameTime);
        if (phase == FRAME_PHASE_SOUND)
        {
            m_state.PauseTiming();
            m_game.KeepBusy();
            m_state.ResumeTiming();
        }
    }

private:
    CBenchGame& m_game;
    benchmark::State& m_state;
    bool m_stopped = false;
};

void StageFrame(benchmark::State& state)
{
    CBenchGame& game = CBenchGame::Get();
    game.Play(false, FREEPLAY_LEVEL);
    game.KeepBusy();
    const int swings = game.GetSwings();
    const long opened = QuorrelGames::CLibraryLoader::GetOpenCount();
    for (auto _ : state)
    {
        game.Frame();
        state.PauseTiming();
        game.KeepBusy();
        state.ResumeTiming();
    }
    state.counters["opens"] = benchmark::Counter(
        static_cast<double>(QuorrelGames::CLibraryLoader::GetOpenCount() - opened), benchmark::Counter::kAvgIterations);
    state.counters["swings"] = game.GetSwings() - swings;
    state.counters["collects"] = game.GetCollects();
    state.counters["blocks"] = game.GetBlocks();
}
BENCHMARK(StageFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The renderer's loop over the level in play, with its counters.
void RunWholeFrames(CBenchGame& game, benchmark::State& state)
{
    game.KeepBusy();
    const int swings = game.GetSwings();
    const long opened = QuorrelGames::CLibraryLoader::GetOpenCount();
    CWholeFrameSink sink(game, state);
    game.GetRenderer()->SetCoreSink(&sink);
    game.GetRenderer()->Run();
    game.GetRenderer()->SetCoreSink(nullptr);
    state.counters["opens"] = benchmark::Counter(
        static_cast<double>(QuorrelGames::CLibraryLoader::GetOpenCount() - opened), benchmark::Counter::kAvgIterations);
    state.counters["swings"] = game.GetSwings() - swings;
    state.counters["collects"] = game.GetCollects();
    state.counters["blocks"] = game.GetBlocks();
}

void StageWholeFrame(benchmark::State& state)
{
    CBenchGame& game = CBenchGame::Get();
    game.Play(true, STORY_LEVEL);
    RunWholeFrames(game, state);
}
// One run of fixed length: the loop's clock runs ahead of the real one.
BENCHMARK(StageWholeFrame)->Unit(benchmark::kMicrosecond)->Iterations(WHOLE_FRAMES);

void StageBoardFrame(benchmark::State& state)
{
    CBenchGame& game = CBenchGame::Get();
    game.Play(true, STORY_LEVEL, true);
    game.FillBoard(static_cast<int>(state.range(0)));
    RunWholeFrames(game, state);
}
BENCHMARK(StageBoardFrame)->Unit(benchmark::kMicrosecond)->Iterations(BOARD_FRAMES)->Arg(500)->Arg(1000)->Arg(2000);
}
