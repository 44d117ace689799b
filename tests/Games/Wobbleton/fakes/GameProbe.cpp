/*
 * One probe for the process, made on first use and shared by the fakes and the tests.
 */
#include "tests/Games/Wobbleton/fakes/GameProbe.h"

stGameProbe& GameProbe()
{
    static stGameProbe probe;
    return probe;
}
