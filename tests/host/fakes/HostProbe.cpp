/*
 * Holds the process's single probe, built on first call and shared by every fake.
 */
#include "tests/host/fakes/HostProbe.h"

stHostProbe& HostProbe()
{
    static stHostProbe probe;
    return probe;
}
