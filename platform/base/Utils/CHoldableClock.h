#pragma once

#include <cstdint>

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// The tick count without the stretches the clock was held: held, it stands
// still; let go, it goes on from where it stood. Like GetTickCount, it is
// never 0 or 1, and it never goes back.
class CHoldableClock
{
public:
    CHoldableClock();

    std::uint32_t Now() const;
    // Holding a held clock, or letting go of a running one, changes nothing.
    void Hold(bool hold);
    bool IsHeld() const { return m_held; }

private:
    bool m_held;
    std::uint32_t m_heldSince; // tick count, while held
    std::uint32_t m_heldFor;   // ms held before
};
}
#pragma GCC visibility pop
