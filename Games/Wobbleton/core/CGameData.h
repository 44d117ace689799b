#pragma once

#include "Games/Wobbleton/core/CGameStore.h"

// The general game settings and the player store.
class CGameData
{
public:
    CGameData();
    CGameData(const CGameData&) = delete;
    CGameData& operator=(const CGameData&) = delete;

    // The general settings, then the player store; true when both load.
    bool Load();
    // Reads "AllowFreeplay" and hands "RealTimeWidgetControl" to the GUI.
    // Always true.
    bool LoadGeneralSettings();
    bool IsFreeplayAllowed() const { return m_allowFreeplay; }
    CGameStore* GetStore() { return &m_store; }

private:
    bool m_allowFreeplay;
    CGameStore m_store;
};
