#include "Games/Wobbleton/core/CGameStateImpl.h"

#include "foundation/CPackages.h"
#include "foundation/CSceneMarshal.h"

namespace
{
const wchar_t* const WIDGET_LAYOUT_FOLDER = L"Games/Wobbleton/Media/settings/gui/";

const struct
{
    int stateId;
    const wchar_t* file;
} g_widgetLayouts[] = {
    {1002, L"mainmenu_widgets.xml"},
    {1003, L"freeplay_widgets.xml"},
    {1005, L"hud_widgets.xml"},
    {1006, L"ingamemenu_widgets.xml"},
    {1008, L"levelcomplete_widgets.xml"},
    {1009, L"gamecomplete_widgets.xml"},
    {1010, L"gameover_widgets.xml"},
    {1011, L"freeplaylevelcomplete_widgets.xml"},
    {2001, L"sinkingship_widgets.xml"},
    {2002, L"floodingship_widgets.xml"},
    {2003, L"airballoonfirst_widgets.xml"},
    {2004, L"airballoonsecond_widgets.xml"},
    {2005, L"airballoonthird_widgets.xml"},
    {3000, L"worldmap_widgets.xml"},
};
}

CGameStateImpl::CGameStateImpl(const wchar_t* stateName) : CGameState(stateName), m_realTimeWidgetControl(false) {}

bool CGameStateImpl::Load()
{
    CPackages packages;
    if (IPackages* settings = packages.GetInterface())
        m_realTimeWidgetControl = settings->GetBool(L"General", L"RealTimeWidgetControl", false);
    return CGameState::Load();
}

void CGameStateImpl::Exit()
{
    // Saved on every Exit while the mode is on, whether or not the state was active.
    if (m_realTimeWidgetControl)
    {
        if (const wchar_t* file = GetWidgetLayoutFile(GetID()))
        {
            QuorrelGames::qeString path;
            path.Format(L"%s%s", WIDGET_LAYOUT_FOLDER, file);
            CSceneMarshal sceneMarshal;
            if (ISceneMarshal* objects = sceneMarshal.GetInterface())
                objects->SaveWidgets(path);
        }
    }
    CGameState::Exit();
}

const wchar_t* CGameStateImpl::GetWidgetLayoutFile(int stateId)
{
    for (const auto& layout : g_widgetLayouts)
        if (layout.stateId == stateId)
            return layout.file;
    return nullptr;
}
