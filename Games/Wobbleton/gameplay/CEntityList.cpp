/*
 * Keeps owning pointers to the game context's entities, in the order they were added.
 * DeleteEntity, DeleteAll and the destructor delete them, and FindEntity looks them up by name in
 * any letter case.
 */
#include "Games/Wobbleton/gameplay/CEntityList.h"

#include "Games/Wobbleton/gameplay/CEntity.h"
#include "platform/base/Utils/qeString.h"

CEntityList::CEntityList() = default;

CEntityList::~CEntityList() { DeleteAll(); }

bool CEntityList::Initialise() { return true; }

bool CEntityList::AddEntity(CEntity* entity)
{
    if (!entity)
        return false;
    m_entities.Add(entity);
    return true;
}

CEntity* CEntityList::FindEntity(const wchar_t* name)
{
    if (!name || !*name)
        return nullptr;
    for (int i = 0; i < m_entities.GetSize(); ++i)
    {
        const wchar_t* entityName = m_entities[i]->GetName();
        // An entity without a name never matches. When two share a name, only the first is found.
        if (entityName && QuorrelGames::qeString(entityName).CompareNoCase(name) == 0)
            return m_entities[i];
    }
    return nullptr;
}

bool CEntityList::DeleteEntity(IGameEntity* entity)
{
    if (!entity)
        return false;
    for (int i = 0; i < m_entities.GetSize(); ++i)
    {
        // The comparison is made through the IGameEntity base, so the pointer is adjusted to that
        // base before it is compared.
        if (static_cast<IGameEntity*>(m_entities[i]) != entity)
            continue;
        // The entity is deleted before its slot is removed, while the pointer is still at hand.
        delete m_entities[i];
        m_entities.RemoveAt(i);
        return true;
    }
    return false;
}

void CEntityList::Update(float dt)
{
    for (int i = 0; i < m_entities.GetSize(); ++i)
        m_entities[i]->Update(dt);
}

void CEntityList::DeleteAll()
{
    for (int i = 0; i < m_entities.GetSize(); ++i)
        delete m_entities[i];
    m_entities.RemoveAll();
}
