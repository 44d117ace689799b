/*
 * Times CBlockRandomiser::Run(-1) on each of the four boards. The board is reset once before
 * timing, so each iteration shuffles the layout the last one left. The average attempts per
 * iteration and the block count are reported.
 */
#include <benchmark/benchmark.h>

#include "benchmarks/Games/Wobbleton/gameplay/BenchBoard.h"
#include "Games/Wobbleton/gameplay/CBlockRandomiser.h"

namespace
{
// One shuffle of a board's blocks, each from the layout the last one left.
void Shuffle(benchmark::State& state)
{
    CBenchBoard& board = CBenchBoard::Get(static_cast<int>(state.range(0)));
    board.Reset();
    int attempts = 0;
    for (auto _ : state)
    {
        CBlockRandomiser randomiser(board.GetBoard());
        randomiser.Run(-1);
        attempts += randomiser.GetAttempts();
    }
    state.counters["blocks"] = board.GetBlockCount();
    state.counters["attempts"] = benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(Shuffle)->DenseRange(BENCH_BOARD_SMALL, BENCH_BOARD_HUGE)->Unit(benchmark::kMicrosecond);
}
