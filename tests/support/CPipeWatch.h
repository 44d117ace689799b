#pragma once
// A named pipe that a reader must not wait on (any other path is left
// alone). Should a reader still wait
// on it when the bound has passed, the watch opens the pipe for writing and
// closes it again, which ends the wait: a fault that makes the reader wait
// fails its test at once instead of holding it for ever.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport
{
class CPipeWatch
{
public:
    CPipeWatch(const std::string& pipe, std::chrono::seconds bound);
    ~CPipeWatch();
    CPipeWatch(const CPipeWatch&) = delete;
    CPipeWatch& operator=(const CPipeWatch&) = delete;

    // Whether a reader waited on the pipe past the bound; the watch then let
    // it go. Final once the watch is stopped.
    bool Stop();

private:
    void Watch(const std::string& pipe, std::chrono::seconds bound);

    std::mutex m_lock;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    bool m_opened = false;
    std::thread m_thread;
};
}
