#include <benchmark/benchmark.h>

#include "benchmarks/Games/Wobbleton/gameplay/BenchBoard.h"
#include "Games/Wobbleton/gameplay/CBlockRules.h"

using QuorrelGames::qeArray;

namespace
{
// The moves of a block in the middle of the pile, its candidates found once.
void FindValidMoves(benchmark::State& state)
{
    CBenchBoard& board = CBenchBoard::Get();
    board.Reset();
    const CBlockRules rules(board.GetBoard());
    const int slot = board.Slot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                static_cast<int>(state.range(2)));
    qeArray<stAvailableSlot, const stAvailableSlot&> candidates;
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
// The top of the second layer's edge, the middle of the third, the tower's top.
BENCHMARK(FindValidMoves)->Args({3, 1, 5})->Args({5, 2, 5})->Args({4, 3, 4})->Unit(benchmark::kMicrosecond);

// A whole click: the candidates, then the moves.
void FindAvailableSlotsAndValidMoves(benchmark::State& state)
{
    CBenchBoard& board = CBenchBoard::Get();
    board.Reset();
    const CBlockRules rules(board.GetBoard());
    const int slot = board.Slot(5, 2, 5);
    qeArray<stAvailableSlot, const stAvailableSlot&> candidates;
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
