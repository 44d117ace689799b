#include "platform/outside/Renderer/CSignalWatch.h"

namespace
{
volatile std::sig_atomic_t g_signalled = 0;

// Both signals get their default action back at once, so the next one of
// either kind is not merely noted.
void OnSignal(int)
{
    g_signalled = 1;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
}

CSignalWatch::CSignalWatch() : m_watching(false), m_previousInterrupt(), m_previousTerminate() {}

CSignalWatch::~CSignalWatch()
{
    Stop();
}

void CSignalWatch::Start()
{
    if (m_watching)
        return;
    sigaction(SIGINT, nullptr, &m_previousInterrupt);
    sigaction(SIGTERM, nullptr, &m_previousTerminate);
    g_signalled = 0;
    Arm();
    m_watching = true;
}

void CSignalWatch::Arm()
{
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Neither signal comes in while the other's handler runs.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void CSignalWatch::Stop()
{
    if (!m_watching)
        return;
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
    m_watching = false;
}

bool CSignalWatch::Take()
{
    if (!g_signalled)
        return false;
    g_signalled = 0;
    if (m_watching)
        Arm();
    return true;
}
