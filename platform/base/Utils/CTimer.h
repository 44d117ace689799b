#pragma once

#include <cstdint>

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// A countdown on the system tick count, running from construction or Start.
class CTimer
{
public:
    explicit CTimer(int milliseconds = 0);
    void Start(int milliseconds);
    bool IsComplete() const;

private:
    std::uint32_t m_start;
    std::uint32_t m_duration;
};
}
#pragma GCC visibility pop
