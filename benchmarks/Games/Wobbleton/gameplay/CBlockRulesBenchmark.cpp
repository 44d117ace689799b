#include <benchmark/benchmark.h>

#include <chrono>

#include "benchmarks/Games/Wobbleton/gameplay/BenchBoard.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "Games/Wobbleton/gameplay/CBlockRules.h"

using QuorrelGames::qeArray;

namespace
{
using Candidates = qeArray<stAvailableSlot, const stAvailableSlot&>;

// The moves of the block at slot, its candidates found once.
void MeasureValidMoves(benchmark::State& state, const CBlockRules& rules, int slot)
{
    Candidates candidates;
    rules.FindAvailableSlots(slot, candidates);
    qeArray<stValidSlot, const stValidSlot&> valid;
    qeArray<int, int> obscured;
    for (auto _ : state)
    {
        rules.FindValidMoves(slot, candidates, valid, obscured);
        benchmark::DoNotOptimize(valid.GetSize());
    }
    state.counters["candidates"] = candidates.GetSize();
    state.counters["valid"] = valid.GetSize();
    state.counters["obscured"] = obscured.GetSize();
}

// The moves of a block in the middle of the 60-block pile, its candidates
// found once.
void FindValidMoves(benchmark::State& state)
{
    CBenchBoard& board = CBenchBoard::Get(BENCH_BOARD_MEDIUM);
    board.Reset();
    const CBlockRules rules(board.GetBoard());
    MeasureValidMoves(state, rules, board.Slot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                               static_cast<int>(state.range(2))));
}
// The top of the second layer's edge, the middle of the third, the tower's top.
BENCHMARK(FindValidMoves)->Args({3, 1, 5})->Args({5, 2, 5})->Args({4, 3, 4})->Unit(benchmark::kMicrosecond);

// The slot of the block whose moves take longest to find: each block's
// fastest of a few rounds, the slowest of those.
int FindWorstSlot(const CBlockRules& rules, CBlockSet& blocks)
{
    const int ROUNDS = 5, CALLS = 50;
    int worst = -1;
    auto worstTime = std::chrono::steady_clock::duration::zero();
    Candidates candidates;
    qeArray<stValidSlot, const stValidSlot&> valid;
    qeArray<int, int> obscured;
    for (int b = 0; b < blocks.GetCount(); ++b)
    {
        const int slot = blocks.GetBlockSlot(b);
        rules.FindAvailableSlots(slot, candidates);
        auto best = std::chrono::steady_clock::duration::max();
        for (int round = 0; round < ROUNDS; ++round)
        {
            const auto start = std::chrono::steady_clock::now();
            for (int call = 0; call < CALLS; ++call)
                rules.FindValidMoves(slot, candidates, valid, obscured);
            best = std::min(best, std::chrono::steady_clock::now() - start);
        }
        if (best > worstTime)
        {
            worstTime = best;
            worst = slot;
        }
    }
    return worst;
}

// The moves of the board's slowest block, on each board.
void FindValidMovesWorst(benchmark::State& state)
{
    CBenchBoard& board = CBenchBoard::Get(static_cast<int>(state.range(0)));
    board.Reset();
    const CBlockRules rules(board.GetBoard());
    const int slot = FindWorstSlot(rules, board.GetBlockSet());
    MeasureValidMoves(state, rules, slot);
    state.counters["blocks"] = board.GetBlockCount();
    state.counters["slot"] = slot;
}
BENCHMARK(FindValidMovesWorst)->DenseRange(BENCH_BOARD_SMALL, BENCH_BOARD_HUGE)->Unit(benchmark::kMicrosecond);

// A whole click: the candidates, then the moves.
void FindAvailableSlotsAndValidMoves(benchmark::State& state)
{
    CBenchBoard& board = CBenchBoard::Get(BENCH_BOARD_MEDIUM);
    board.Reset();
    const CBlockRules rules(board.GetBoard());
    const int slot = board.Slot(5, 2, 5);
    Candidates candidates;
    qeArray<stValidSlot, const stValidSlot&> valid;
    qeArray<int, int> obscured;
    for (auto _ : state)
    {
        rules.FindAvailableSlots(slot, candidates);
        rules.FindValidMoves(slot, candidates, valid, obscured);
        benchmark::DoNotOptimize(valid.GetSize());
    }
}
BENCHMARK(FindAvailableSlotsAndValidMoves)->Unit(benchmark::kMicrosecond);
}
