#include "platform/base/Windows/CSignalWatch.h"

#include <atomic>
#include <cstdint>
#include <ctime>

namespace
{
// When the untaken signal came, in milliseconds of the monotonic clock; 0
// while none waits. Handlers may run at once on two threads, so the first
// signal is told from the others by one atomic exchange.
std::atomic<std::int64_t> g_pendingSince{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "used in a signal handler");

// The watches started and not stopped, and the handlers the first replaced.
int g_watches = 0;
struct sigaction g_previousInterrupt;
struct sigaction g_previousTerminate;

std::int64_t MonotonicMs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::int64_t ms = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return ms > 0 ? ms : 1;
}

void OnSignal(int signal)
{
    const std::int64_t now = MonotonicMs();
    std::int64_t since = 0;
    if (g_pendingSince.compare_exchange_strong(since, now) || now - since < CSignalWatch::FORCE_AFTER_MS)
        return;
    // The default action, once this handler returns and unblocks the signal.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}
}

CSignalWatch::CSignalWatch() : m_watching(false) {}

CSignalWatch::~CSignalWatch() { Stop(); }

// A watch started while another is on leaves what it has noted alone.
void CSignalWatch::Start()
{
    if (m_watching)
        return;
    m_watching = true;
    if (g_watches++ > 0)
        return;
    sigaction(SIGINT, nullptr, &g_previousInterrupt);
    sigaction(SIGTERM, nullptr, &g_previousTerminate);
    g_pendingSince = 0;
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Neither signal comes in while the other's handler runs on that thread.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void CSignalWatch::Stop()
{
    if (!m_watching)
        return;
    m_watching = false;
    if (--g_watches > 0)
        return;
    sigaction(SIGINT, &g_previousInterrupt, nullptr);
    sigaction(SIGTERM, &g_previousTerminate, nullptr);
}

bool CSignalWatch::Take() { return g_pendingSince.exchange(0) != 0; }

bool CSignalWatch::IsPending() { return g_pendingSince.load() != 0; }
