#include "fakes/GameProbe.h"

stGameProbe& GameProbe()
{
    static stGameProbe probe;
    return probe;
}
