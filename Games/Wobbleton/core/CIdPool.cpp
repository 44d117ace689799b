/*
 * Keeps one used flag per id and a cursor that Allocate moves round-robin through the array;
 * Release and IsUsed ignore ids outside it.
 */
#include "Games/Wobbleton/core/CIdPool.h"

CIdPool::CIdPool() : m_cursor(0) {}

void CIdPool::Reset(int count)
{
    m_used.SetSize(0);
    if (count > 0)
        m_used.SetSize(count);
    for (int i = 0; i < m_used.GetSize(); ++i)
        m_used[i] = false;
}

int CIdPool::Allocate()
{
    const int size = m_used.GetSize();
    for (int id = m_cursor; id < size; ++id)
    {
        if (m_used[id])
            continue;
        m_used[id] = true;
        // Wraps to 0 after the last id: with size 4, handing out id 3 leaves the cursor at 0.
        m_cursor = id + 1 < size ? id + 1 : 0;
        return id;
    }
    // Ids before the cursor wait for the next call, which starts from 0.
    m_cursor = 0;
    return -1;
}

void CIdPool::Release(int id)
{
    if (id >= 0 && id < m_used.GetSize())
        m_used[id] = false;
}

bool CIdPool::IsUsed(int id) const
{
    return id >= 0 && id < m_used.GetSize() && m_used[id];
}
