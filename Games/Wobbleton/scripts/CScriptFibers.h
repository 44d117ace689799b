#pragma once

#include "platform/base/Utils/qeArray.h"

// The fibers of the script system: the thread's own fiber, which the game
// runs on; the coroutine fibers, which the per-frame pass resumes, in start
// order, each with how deep it nests; of those, the ones blocked until a
// coroutine they started has ended;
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

    // depth: 1 for a coroutine an event's handler started, one more than
    // its starter's for one a coroutine started.
    void AddLive(void* fiber, int depth);
    bool IsLive(void* fiber) const { return Find(m_live, fiber) >= 0; }
    int GetLiveCount() const { return m_live.GetSize(); }
    void* GetLive(int index) const { return m_live[index]; }
    void RemoveLiveAt(int index);
    // How deep the coroutine of a live fiber nests; 0 for any other fiber.
    int GetDepth(void* fiber) const;

    void Block(void* fiber) { m_blocked.Add(fiber); }
    void Unblock(void* fiber);
    bool IsBlocked(void* fiber) const { return Find(m_blocked, fiber) >= 0; }

    void AddHandler(void* fiber) { m_handlers.Add(fiber); }
    int GetHandlerCount() const { return m_handlers.GetSize(); }

    // The fiber leaves the live and handler lists at the next DeleteFinished.
    void AddFinished(void* fiber) { m_finished.Add(fiber); }
    bool IsFinished(void* fiber) const { return Find(m_finished, fiber) >= 0; }
    int GetFinishedCount() const { return m_finished.GetSize(); }

    // Deletes the fibers that have ended; none of them may be running.
    void DeleteFinished();
    // Deletes every fiber but the main one, whatever it is doing; called on
    // the main fiber.
    void DeleteAll();

private:
    using FiberArray = QuorrelGames::qeArray<void*, void*>;

    // The fiber's index in the list, or -1.
    static int Find(const FiberArray& list, void* fiber);
    static void Remove(FiberArray& list, void* fiber);

    void* m_main;
    FiberArray m_live;
    QuorrelGames::qeArray<int, int> m_liveDepths; // beside m_live
    FiberArray m_finished;
    FiberArray m_blocked;
    FiberArray m_handlers;
};
