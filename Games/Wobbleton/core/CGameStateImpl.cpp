/*
 * Adds the widget-editing save to the base state. Load reads the general RealTimeWidgetControl
 * setting before the base Load reads the cursor. While that setting is on, Exit writes the current
 * widgets to the state's layout file, found by id in the class table, and only then runs the base
 * Exit.
 */
#include "Games/Wobbleton/core/CGameStateImpl.h"

#include "foundation/CPackages.h"
#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/GameStateClasses.h"

namespace
{
const wchar_t* const WIDGET_LAYOUT_FOLDER = L"Games/Wobbleton/Media/settings/gui/";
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
            // For example, a layout file "menu.xml" gives
            // "Games/Wobbleton/Media/settings/gui/menu.xml".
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
    const stGameStateClass* stateClass = FindGameStateClass(stateId);
    // A state whose class has no layout file gets null, and Exit then saves nothing.
    return stateClass ? stateClass->layoutFile : nullptr;
}
