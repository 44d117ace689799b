#include "platform/base/Utils/CHoldableClock.h"

#include "platform/base/Windows/TickCount.h"

namespace
{
// The values the tick count never takes.
const std::uint32_t RESERVED_TICKS = 2;
}

namespace QuorrelGames
{
CHoldableClock::CHoldableClock() : m_held(false), m_heldSince(0), m_heldFor(0) {}

std::uint32_t CHoldableClock::Now() const
{
    // Unsigned, so that it stays right when the count wraps; it waits at the
    // first value after the reserved ones, so that it never goes back.
    const std::uint32_t now = (m_held ? m_heldSince : GetTickCount()) - m_heldFor;
    return now < RESERVED_TICKS ? RESERVED_TICKS : now;
}

void CHoldableClock::Hold(bool hold)
{
    if (hold == m_held)
        return;
    if (hold)
        m_heldSince = GetTickCount();
    else
        m_heldFor += GetTickCount() - m_heldSince;
    m_held = hold;
}
}
