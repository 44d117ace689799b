#include "Games/Wobbleton/scripts/CScriptFibers.h"

#include "platform/base/Windows/Fibers.h"

CScriptFibers::CScriptFibers() : m_main(nullptr) {}

CScriptFibers::~CScriptFibers() { DeleteAll(); }

void CScriptFibers::Unblock(void* fiber) { Remove(m_blocked, fiber); }

void CScriptFibers::DeleteFinished()
{
    for (int i = 0; i < m_finished.GetSize(); ++i)
    {
        Remove(m_live, m_finished[i]);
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
    m_blocked.RemoveAll();
    m_handlers.RemoveAll();
}

bool CScriptFibers::Contains(const FiberArray& list, void* fiber)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == fiber)
            return true;
    return false;
}

void CScriptFibers::Remove(FiberArray& list, void* fiber)
{
    for (int i = list.GetSize() - 1; i >= 0; --i)
        if (list[i] == fiber)
            list.RemoveAt(i);
}
