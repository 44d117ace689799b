#pragma once
// A piece of a test run in a child process of its own, for what may end the
// process or never end: the test waits for it a bounded time and reads what
// it wrote on stderr. The child starts as a copy of the test at the fork;
// it ends with status 0 when the body returns.

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>

#include "tests/support/TestSupport.h"

class CChildProcess
{
public:
    CChildProcess() = default;
    // Kills the child if it still runs.
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Forks; the child runs body with its stderr into a file. False when no
    // child could be made.
    bool Start(const std::function<void()>& body);
    // In the child: tells the test that the child has got somewhere.
    void Signal();
    // Waits, up to the time, for the child's Signal; false when it ended or
    // the time passed first.
    bool WaitForSignal(std::chrono::milliseconds time);
    // Waits until the child has ended, up to the time after its start: its
    // exit status, or -1 when a signal ended it or it still ran (it is then
    // killed).
    int Wait(std::chrono::milliseconds bound);
    // How long the child ran, from its start to the end Wait saw.
    std::chrono::milliseconds GetRunTime() const { return m_runTime; }
    // What the child wrote on stderr.
    std::string Errors() const;

private:
    using Clock = std::chrono::steady_clock;

    TestSupport::CTempDir m_dir;
    pid_t m_pid = -1;
    int m_signal[2] = {-1, -1};
    Clock::time_point m_start;
    std::chrono::milliseconds m_runTime{0};
};
