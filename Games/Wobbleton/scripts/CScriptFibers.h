#pragma once

#include "platform/base/Utils/qeArray.h"

// The fibers of the script system: the thread's own fiber, which the game
// runs on; the coroutine fibers, which the per-frame pass resumes, in start
// order; of those, the ones blocked until a coroutine they started has ended;
// the event fibers still running their handler; and the fibers that have
// ended and wait to be deleted.
class CScriptFibers
{
public:
    CScriptFibers();
    ~CScriptFibers();
    CScriptFibers(const CScriptFibers&) = delete;
    CScriptFibers& operator=(const CScriptFibers&) = delete;

    void* GetMain() const { return m_main; }
    void SetMain(void* fiber) { m_main = fiber; }

    void AddLive(void* fiber) { m_live.Add(fiber); }
    bool IsLive(void* fiber) const { return Contains(m_live, fiber); }
    int GetLiveCount() const { return m_live.GetSize(); }
    void* GetLive(int index) const { return m_live[index]; }
    void RemoveLiveAt(int index) { m_live.RemoveAt(index); }

    void Block(void* fiber) { m_blocked.Add(fiber); }
    void Unblock(void* fiber);
    bool IsBlocked(void* fiber) const { return Contains(m_blocked, fiber); }

    void AddHandler(void* fiber) { m_handlers.Add(fiber); }
    int GetHandlerCount() const { return m_handlers.GetSize(); }

    // The fiber leaves the live and handler lists at the next DeleteFinished.
    void AddFinished(void* fiber) { m_finished.Add(fiber); }
    bool IsFinished(void* fiber) const { return Contains(m_finished, fiber); }
    int GetFinishedCount() const { return m_finished.GetSize(); }

    // Deletes the fibers that have ended; none of them may be running.
    void DeleteFinished();
    // Deletes every fiber but the main one, whatever it is doing; called on
    // the main fiber.
    void DeleteAll();

private:
    using FiberArray = QuorrelGames::qeArray<void*, void*>;

    static bool Contains(const FiberArray& list, void* fiber);
    static void Remove(FiberArray& list, void* fiber);

    void* m_main;
    FiberArray m_live;
    FiberArray m_finished;
    FiberArray m_blocked;
    FiberArray m_handlers;
};
