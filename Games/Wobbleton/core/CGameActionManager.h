#pragma once

#include "Games/Wobbleton/core/CIdPool.h"
#include "platform/base/Utils/qeArray.h"

// One running game action: the animations an entity queued under one id, or
// one path move.
struct stGameAction
{
    int id;
    bool finished;
};

// Gives every running entity animation and path move a numeric action id,
// marks it finished when it ends and forgets it at the next update. One
// instance, created on first use and destroyed at the game context's shutdown.
class CGameActionManager
{
public:
    static CGameActionManager* GetInstance();
    static void DestroyInstance();

    // Joins the action id when it is in use, else takes a new one; the id is
    // written back and returned.
    int Register(int& id);
    int FindAction(int id) const;
    void MarkFinished(int id);
    // Removes the first entry with the id; the id goes back to the pool once
    // no entry carries it.
    bool RemoveAction(int id);
    // Removes every entry with the id, giving it back once per entry.
    bool RemoveActions(int id);
    // Removes every entry of each finished id, and so frees the id.
    void Update(float dt);
    void Shutdown();

    int GetActionCount() const { return m_actions.GetSize(); }
    bool IsIdInUse(int id) const { return m_ids.IsUsed(id); }

private:
    CGameActionManager();
    ~CGameActionManager() = default;
    CGameActionManager(const CGameActionManager&) = delete;
    CGameActionManager& operator=(const CGameActionManager&) = delete;

    QuorrelGames::qeArray<stGameAction, const stGameAction&> m_actions;
    CIdPool m_ids;

    static CGameActionManager* s_instance;
};
