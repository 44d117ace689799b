#pragma once

#include "platform/base/Utils/qeArray.h"

class CComponent;

// A group of environment components shown and hidden together, listed by
// the "Component" entries of "section.<name>".
class CSection
{
public:
    CSection();
    ~CSection();
    CSection(const CSection&) = delete;
    CSection& operator=(const CSection&) = delete;

    // Loads the components in list order; the first of an unknown type or
    // that fails to load stops it with false, the ones before it kept.
    bool Load(const wchar_t* name);
    void Show(bool show);
    // Unloads and deletes every component.
    void Release();

    int GetComponentCount() const { return m_components.GetSize(); }
    CComponent* GetComponent(int index) const { return m_components[index]; }

private:
    QuorrelGames::qeArray<CComponent*, CComponent*> m_components;
};
