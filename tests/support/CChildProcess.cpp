/*
 * Runs a piece of a test in a forked child whose stderr goes to a file in the object's temporary
 * folder. The test can wait for it in two ways: a one-byte pipe that the child writes through
 * Signal, and Wait, which polls waitpid until an end time counted from the fork. Start must come
 * first. Signal is called only in the child; WaitForSignal and Wait are called in the test. A
 * child still running when the object goes is killed and reaped.
 */
#include "tests/support/CChildProcess.h"

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

CChildProcess::~CChildProcess()
{
    if (m_pid > 0)
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    for (int end : m_signal)
        if (end >= 0)
            close(end);
}

bool CChildProcess::Start(const std::function<void()>& body)
{
    if (pipe(m_signal) != 0)
        return false;
    const std::string errors = m_dir.File("stderr");
    // Flushes every stdio stream before the fork, so that text still buffered in the test is not
    // written a second time by the child's copy of the buffers.
    std::fflush(nullptr);
    m_start = Clock::now();
    m_pid = fork();
    if (m_pid < 0)
        return false;
    if (m_pid == 0)
    {
        close(m_signal[0]);
        // Status 125 means the child could not send its stderr to the file, so body never ran.
        const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || dup2(file, STDERR_FILENO) < 0)
            _exit(125);
        body();
        std::fflush(nullptr);
        _exit(0);
    }
    // The test keeps only the read end. Once the child has ended, the pipe then reads as closed,
    // so WaitForSignal gets 0 bytes and answers false instead of waiting out its time.
    close(m_signal[1]);
    m_signal[1] = -1;
    return true;
}

void CChildProcess::Signal()
{
    const char done = 1;
    if (write(m_signal[1], &done, 1) != 1)
        _exit(126);
}

bool CChildProcess::WaitForSignal(std::chrono::milliseconds time)
{
    pollfd ready{m_signal[0], POLLIN, 0};
    char done = 0;
    return poll(&ready, 1, static_cast<int>(time.count())) == 1 && read(m_signal[0], &done, 1) == 1;
}

int CChildProcess::Wait(std::chrono::milliseconds bound)
{
    if (m_pid <= 0)
        return -1;
    // The bound counts from the fork, not from this call: Wait of 5000 ms called 3 s after Start
    // waits about 2 s more at most.
    const Clock::time_point end = m_start + bound;
    for (;;)
    {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            m_runTime = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start);
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (Clock::now() >= end)
        {
            m_runTime = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start);
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string CChildProcess::Errors() const
{
    return TestSupport::FileExists(m_dir.File("stderr")) ? TestSupport::ReadFile(m_dir.File("stderr")) : "";
}
