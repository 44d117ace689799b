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

// What asks the game to end: Ctrl-C, a termination, and the hang-up of the
// terminal that started it.
const int WATCHED[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int WATCHED_COUNT = sizeof WATCHED / sizeof WATCHED[0];

// The watches started and not stopped, and the handlers the first replaced.
int g_watches = 0;
struct sigaction g_previous[WATCHED_COUNT];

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
    for (int i = 0; i < WATCHED_COUNT; ++i)
        sigaction(WATCHED[i], nullptr, &g_previous[i]);
    g_pendingSince = 0;
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // None of them comes in while another's handler runs on that thread.
    for (int signal : WATCHED)
        sigaddset(&action.sa_mask, signal);
    for (int signal : WATCHED)
        sigaction(signal, &action, nullptr);
}

void CSignalWatch::Stop()
{
    if (!m_watching)
        return;
    m_watching = false;
    if (--g_watches > 0)
        return;
    for (int i = 0; i < WATCHED_COUNT; ++i)
        sigaction(WATCHED[i], &g_previous[i], nullptr);
}

bool CSignalWatch::Take() { return g_pendingSince.exchange(0) != 0; }

bool CSignalWatch::IsPending() { return g_pendingSince.load() != 0; }
