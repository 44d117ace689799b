#pragma once

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// The program's exit status: 0 unless the run was stopped for a fault: the
// game could not start, or a screen it cannot go without did not load; or
// what drove it failed, such as an input script that cannot be played to its
// end.
const int RUN_STATUS_START_FAILED = 1;
const int RUN_STATUS_INPUT_FAILED = 2;

void SetRunStatus(int status);
int GetRunStatus();
}

#pragma GCC visibility pop
