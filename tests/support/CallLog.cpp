/*
 * Hands out one function-local log, built on first use and shared by all callers.
 */
#include "tests/support/CallLog.h"

stCallLog& CallLog()
{
    static stCallLog log;
    return log;
}
