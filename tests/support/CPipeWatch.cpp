#include "tests/support/CPipeWatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport
{
CPipeWatch::CPipeWatch(const std::string& pipe, std::chrono::seconds bound)
    : m_thread([this, pipe, bound] { Watch(pipe, bound); })
{
}

CPipeWatch::~CPipeWatch() { Stop(); }

bool CPipeWatch::Stop()
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stopped = true;
    }
    m_stopping.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    return m_opened;
}

void CPipeWatch::Watch(const std::string& pipe, std::chrono::seconds bound)
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_stopping.wait_for(lock, bound, [this] { return m_stopped; }))
        return;
    // Only a named pipe makes a reader wait (a link is followed to it).
    struct stat status = {};
    if (::stat(pipe.c_str(), &status) != 0 || !S_ISFIFO(status.st_mode))
        return;
    // Opening for writing without waiting succeeds only while a reader has
    // the pipe open, or waits to.
    while (!m_stopped)
    {
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
        {
            ::close(writer);
            m_opened = true;
            return;
        }
        m_stopping.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopped; });
    }
}
}
