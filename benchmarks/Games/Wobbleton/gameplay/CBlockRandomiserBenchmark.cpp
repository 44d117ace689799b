#include <benchmark/benchmark.h>

#include "benchmarks/Games/Wobbleton/gameplay/BenchBoard.h"
#include "Games/Wobbleton/gameplay/CBlockRandomiser.h"

namespace
{
// One shuffle of the 60 blocks, each from the layout the last one left.
void Shuffle(benchmark::State& state)
{
    CBenchBoard& board = CBenchBoard::Get();
    board.Reset();
    int attempts = 0;
    for (auto _ : state)
    {
        CBlockRandomiser randomiser(board.GetBoard());
        randomiser.Run(-1);
        attempts += randomiser.GetAttempts();
    }
    state.counters["attempts"] = benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(Shuffle)->Unit(benchmark::kMicrosecond);
}
