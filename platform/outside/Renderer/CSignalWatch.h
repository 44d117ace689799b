#pragma once

#include <csignal>

// Notes SIGINT and SIGTERM while it watches, so that the main loop can turn
// them into a close request for the window; the previous handlers come back
// when it stops. A second signal while the first is still untaken ends the
// process as if nobody watched: a frame that never ends cannot hold it.
class CSignalWatch
{
public:
    CSignalWatch();
    ~CSignalWatch();
    CSignalWatch(const CSignalWatch&) = delete;
    CSignalWatch& operator=(const CSignalWatch&) = delete;

    void Start();
    void Stop();
    // Whether a signal came since the last call; the next one is noted again.
    bool Take();

private:
    void Arm();

    bool m_watching;
    struct sigaction m_previousInterrupt;
    struct sigaction m_previousTerminate;
};
