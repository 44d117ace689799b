/*
 * Turns SIGINT and SIGTERM into a flag that Take reads and clears, restoring the previous handlers
 * on Stop or destruction.
 */
#include "platform/Renderer/CSignalWatch.h"

namespace
{
volatile std::sig_atomic_t g_signalled = 0;

void OnSignal(int)
{
    // Only sets a sig_atomic_t flag, which is what a signal handler may do.
    g_signalled = 1;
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
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &m_previousInterrupt);
    sigaction(SIGTERM, &action, &m_previousTerminate);
    // Clears a signal left over from an earlier watch.
    g_signalled = 0;
    m_watching = true;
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
    return true;
}
