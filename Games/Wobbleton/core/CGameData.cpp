/*
 * Loads the general settings from the package settings, then the player store; a store failure
 * fails the whole load.
 */
#include "Games/Wobbleton/core/CGameData.h"

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderGUI.h"

CGameData::CGameData() : m_allowFreeplay(false) {}

bool CGameData::Load()
{
    if (!LoadGeneralSettings())
        return false;
    return m_store.Load();
}

bool CGameData::LoadGeneralSettings()
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    // Without a settings interface, free play is allowed and real-time widget control stays off.
    m_allowFreeplay = settings ? settings->GetBool(L"General", L"AllowFreeplay", true) : true;
    const bool realTimeWidgetControl =
        settings ? settings->GetBool(L"General", L"RealTimeWidgetControl", false) : false;
    CRenderer renderer;
    // Without a GUI the widget flag is dropped, and loading still succeeds.
    if (auto* gui = renderer.GetGUI())
        gui->SetRealTimeWidgetControl(realTimeWidgetControl);
    return true;
}
