#pragma once

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// The program's exit status: 0 unless the run was stopped for a fault of what
// drove it, such as an input script that cannot be played to its end.
const int RUN_STATUS_INPUT_FAILED = 2;

void SetRunStatus(int status);
int GetRunStatus();
}

#pragma GCC visibility pop
