/*
 * Keeps the script system's fiber bookkeeping in arrays that are searched linearly. Live fibers
 * and their depths sit in two parallel arrays. DeleteFinished takes each finished fiber out of
 * every list before deleting it, and DeleteAll does that first, then deletes the remaining live
 * and handler fibers but never the main one.
 */
#include "Games/Wobbleton/scripts/CScriptFibers.h"

#include "platform/base/Windows/Fibers.h"

CScriptFibers::CScriptFibers() : m_main(nullptr) {}

CScriptFibers::~CScriptFibers() { DeleteAll(); }

void CScriptFibers::AddLive(void* fiber, int depth)
{
    m_live.Add(fiber);
    // m_liveDepths must stay index-aligned with m_live, so both arrays always change together.
    m_liveDepths.Add(depth);
}

void CScriptFibers::RemoveLiveAt(int index)
{
    m_live.RemoveAt(index);
    m_liveDepths.RemoveAt(index);
}

int CScriptFibers::GetDepth(void* fiber) const
{
    const int index = Find(m_live, fiber);
    return index >= 0 ? m_liveDepths[index] : 0;
}

void CScriptFibers::Unblock(void* fiber) { Remove(m_blocked, fiber); }

void CScriptFibers::DeleteFinished()
{
    for (int i = 0; i < m_finished.GetSize(); ++i)
    {
        // Find is repeated because RemoveLiveAt removes a single entry; every copy leaves before
        // the fiber is deleted.
        for (int live = Find(m_live, m_finished[i]); live >= 0; live = Find(m_live, m_finished[i]))
            RemoveLiveAt(live);
        Remove(m_blocked, m_finished[i]);
        Remove(m_handlers, m_finished[i]);
        DeleteFiber(m_finished[i]);
    }
    m_finished.RemoveAll();
}

void CScriptFibers::DeleteAll()
{
    DeleteFinished();
    for (int i = 0; i < m_live.GetSize(); ++i)
        DeleteFiber(m_live[i]);
    for (int i = 0; i < m_handlers.GetSize(); ++i)
        DeleteFiber(m_handlers[i]);
    m_live.RemoveAll();
    m_liveDepths.RemoveAll();
    m_blocked.RemoveAll();
    m_handlers.RemoveAll();
}

int CScriptFibers::Find(const FiberArray& list, void* fiber)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == fiber)
            return i;
    return -1;
}

void CScriptFibers::Remove(FiberArray& list, void* fiber)
{
    // Walking backwards keeps RemoveAt from shifting entries not yet checked, so every copy is
    // removed.
    for (int i = list.GetSize() - 1; i >= 0; --i)
        if (list[i] == fiber)
            list.RemoveAt(i);
}
