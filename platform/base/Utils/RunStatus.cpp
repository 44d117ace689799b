/*
 * Holds the process exit status; 0 until SetRunStatus changes it.
 */
#include "platform/base/Utils/RunStatus.h"

namespace QuorrelGames
{
namespace
{
int g_runStatus = 0;
}

void SetRunStatus(int status) { g_runStatus = status; }

int GetRunStatus() { return g_runStatus; }
}
