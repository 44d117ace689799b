#pragma once

#include "platform/base/Utils/qeArray.h"

class CEntity;
struct IGameEntity;

// The game context's entities, found by name by the scripts. The list owns
// them: it deletes them.
class CEntityList
{
public:
    CEntityList();
    ~CEntityList();
    CEntityList(const CEntityList&) = delete;
    CEntityList& operator=(const CEntityList&) = delete;

    bool Initialise();
    // Takes the entity over, at the end of the list; null is refused.
    bool AddEntity(CEntity* entity);
    // The first entity of that name, any letter case; null for a null or
    // empty name.
    CEntity* FindEntity(const wchar_t* name);
    // Deletes the entity and drops it from the list; false when it is not in
    // the list.
    bool DeleteEntity(IGameEntity* entity);
    // Every entity's update, in list order.
    void Update(float dt);
    // Deletes every entity in list order and empties the list.
    void DeleteAll();

    int GetCount() const { return m_entities.GetSize(); }

private:
    QuorrelGames::qeArray<CEntity*, CEntity*> m_entities;
};
