#include "platform/base/Utils/CTimer.h"

#include "platform/base/Windows/TickCount.h"

namespace QuorrelGames
{
CTimer::CTimer(int milliseconds)
{
    Start(milliseconds);
}

void CTimer::Start(int milliseconds)
{
    m_start = GetTickCount();
    m_duration = milliseconds > 0 ? static_cast<std::uint32_t>(milliseconds) : 0;
}

bool CTimer::IsComplete() const
{
    // Unsigned difference: correct across a wrap of the tick count.
    return GetTickCount() - m_start >= m_duration;
}
}
