#pragma once

#include <atomic>

namespace SoundKit
{
// The base of every object the kit hands out. An object starts with one
// reference; Grab adds one, Drop gives one back and deletes the object with
// the last. Counting is safe across threads: the mixer holds references too.
class CReferenceCounted
{
public:
    CReferenceCounted(const CReferenceCounted&) = delete;
    CReferenceCounted& operator=(const CReferenceCounted&) = delete;

    void Grab() { m_references.fetch_add(1, std::memory_order_relaxed); }

    // True when that was the last reference and the object is gone.
    bool Drop()
    {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return false;
        delete this;
        return true;
    }

protected:
    CReferenceCounted() : m_references(1) {}
    virtual ~CReferenceCounted() = default;

private:
    std::atomic<int> m_references;
};
}
