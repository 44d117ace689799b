#pragma once

#include <csignal>

#pragma GCC visibility push(default)

// Notes SIGINT, SIGTERM and SIGHUP (the terminal that started the game hung
// up) while anyone watches, so that the main loop can turn them into a close
// request for the window. The program watches from its first line, so a
// signal while it starts is noted and taken by the first frame; the renderer
// watches while it runs. One watch is in place for the
// whole process: the handlers before the first come back when the last stops.
// Signals that come while the first is still untaken belong to the same
// request ("timeout" signals the program and then its process group, so one
// request may bring two) until the first has waited FORCE_AFTER_MS; one
// after that ends the process as if nobody watched: a start or a frame that
// never ends cannot hold it.
class CSignalWatch
{
public:
    // Measured on the monotonic clock, not the game's tick count, which
    // stands still in a stuck frame of a run with a fixed frame time.
    static constexpr long FORCE_AFTER_MS = 500;

    CSignalWatch();
    ~CSignalWatch();
    CSignalWatch(const CSignalWatch&) = delete;
    CSignalWatch& operator=(const CSignalWatch&) = delete;

    void Start();
    void Stop();
    // Whether a signal came since the last call; the next one is noted again.
    bool Take();
    // Whether a signal waits to be taken; it still waits afterwards.
    static bool IsPending();

private:
    bool m_watching;
};
#pragma GCC visibility pop
