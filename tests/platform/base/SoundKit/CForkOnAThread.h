#pragma once
// Forks on a thread of its own, as the window's dialog does while the sound
// kit's threads work; the child ends at once. Tells whether the fork has
// gone on.

#include <atomic>
#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class CForkOnAThread
{
public:
    CForkOnAThread() : m_forked(false)
    {
        m_thread = std::thread(
            [this]
            {
                const pid_t child = ::fork();
                if (child == 0)
                    ::_exit(0);
                m_forked = true;
                if (child > 0)
                    ::waitpid(child, nullptr, 0);
            });
    }
    ~CForkOnAThread() { m_thread.join(); }
    CForkOnAThread(const CForkOnAThread&) = delete;
    CForkOnAThread& operator=(const CForkOnAThread&) = delete;

    bool Forked() const { return m_forked; }
    // Waits up to the time for the fork to go on.
    bool WaitForFork(std::chrono::milliseconds bound) const
    {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!m_forked && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return m_forked;
    }

private:
    std::atomic<bool> m_forked;
    std::thread m_thread;
};
