/*
 * Holds effect pointers in an array searched linearly by id and forwards start and stop calls to
 * the matching effect. Stop and remove requests collect in two id lists that Update drains, stops
 * first. Effects are unloaded and then deleted here, either singly or all together.
 */
#include "Games/Wobbleton/core/CEffectRegistry.h"

#include "Games/Wobbleton/core/CEffect.h"

CEffectRegistry* CEffectRegistry::s_instance = nullptr;

CEffectRegistry* CEffectRegistry::GetInstance()
{
    // Created on first use; after DestroyInstance, the next call makes a fresh, empty registry.
    if (!s_instance)
        s_instance = new CEffectRegistry;
    return s_instance;
}

void CEffectRegistry::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CEffectRegistry::~CEffectRegistry()
{
    RemoveAll();
}

CEffect* CEffectRegistry::FindEffect(int id) const
{
    // Null slots are skipped, and the first effect with the id wins.
    for (int i = 0; i < m_effects.GetSize(); ++i)
        if (m_effects[i] && m_effects[i]->GetID() == id)
            return m_effects[i];
    return nullptr;
}

bool CEffectRegistry::StartEffect(int id, bool flag)
{
    CEffect* effect = FindEffect(id);
    if (!effect)
        return false;
    effect->Start(flag);
    return true;
}

bool CEffectRegistry::StopEffect(int id, bool flag)
{
    CEffect* effect = FindEffect(id);
    if (!effect)
        return false;
    effect->Stop(flag);
    return true;
}

void CEffectRegistry::QueueStop(int id)
{
    m_stopList.Add(id);
}

void CEffectRegistry::QueueRemove(int id)
{
    m_removeList.Add(id);
}

bool CEffectRegistry::RemoveEffect(int id)
{
    for (int i = 0; i < m_effects.GetSize(); ++i)
    {
        CEffect* effect = m_effects[i];
        if (!effect || effect->GetID() != id)
            continue;
        effect->Unload();
        delete effect;
        // Returns at the first match, so a second effect with the same id stays in the array.
        m_effects.RemoveAt(i);
        return true;
    }
    return false;
}

void CEffectRegistry::Update(float)
{
    // Stops run before removals, so an effect queued for both in one frame is stopped before it is
    // deleted; ids no longer present are skipped.
    for (int i = 0; i < m_stopList.GetSize(); ++i)
        if (CEffect* effect = FindEffect(m_stopList[i]))
            effect->Stop(false);
    // Both lists are emptied after each pass, so every request is handled once.
    m_stopList.RemoveAll();
    for (int i = 0; i < m_removeList.GetSize(); ++i)
        RemoveEffect(m_removeList[i]);
    m_removeList.RemoveAll();
}

void CEffectRegistry::RemoveAll()
{
    for (int i = 0; i < m_effects.GetSize(); ++i)
    {
        if (!m_effects[i])
            continue;
        m_effects[i]->Unload();
        delete m_effects[i];
    }
    m_effects.RemoveAll();
    m_ids.Reset(0);
}
