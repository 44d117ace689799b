#pragma once

#include <csignal>

// Notes SIGINT and SIGTERM while it watches, so that the main loop can turn
// them into a close request for the window; the previous handlers come back
// when it stops.
class CSignalWatch
{
public:
    CSignalWatch();
    ~CSignalWatch();
    CSignalWatch(const CSignalWatch&) = delete;
    CSignalWatch& operator=(const CSignalWatch&) = delete;

    void Start();
    void Stop();
    // Whether a signal came since the last call.
    bool Take();

private:
    bool m_watching;
    struct sigaction m_previousInterrupt;
    struct sigaction m_previousTerminate;
};
