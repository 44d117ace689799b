/*
 * Binds the mute check box from the widget layouts, starts it from the stored setting and keeps
 * the sound module's master mute equal to the box. Initialise has to run before any click is
 * handled. Each click on the box saves the new state to the store and then applies it.
 */
#include "Games/Wobbleton/screens/CMuteControl.h"

#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "Games/Wobbleton/core/CGameData.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "platform/base/Utils/LoadFailure.h"

namespace
{
const wchar_t* const WIDGET_NAME = L"mute_control";
}

bool CMuteControl::Initialise()
{
    CSceneMarshal sceneMarshal;
    // Creating the named object attaches m_checkbox to the layout's widget; a failure is reported
    // as a missing setting.
    if (!sceneMarshal.CreateNamedObject(WIDGET_NAME, m_checkbox.GetObject(), OBJECT_UPDATE, true))
    {
        QuorrelGames::ReportMissingSetting(L"the widget layouts have no widget \"%s\"", WIDGET_NAME);
        return false;
    }
    m_checkbox.SetEventSink(this);
    CGameStore* store = GameServices::GetStore();
    // Without a store the box starts unchecked, so sound starts on.
    m_checkbox.SetChecked(store && store->IsSoundMuted());
    ApplyMute();
    return true;
}

void CMuteControl::SetVisible(bool visible)
{
    m_checkbox.SetVisible(visible);
}

void CMuteControl::OnClick(const wchar_t* name)
{
    // Clicks on other widgets pass through untouched.
    if (!name || QuorrelGames::qeString(name).Compare(WIDGET_NAME) != 0)
        return;
    // The store saves itself; a failed write tells the player, and the sound
    // follows the box all the same.
    if (CGameStore* store = GameServices::GetStore())
        store->SetSoundMuted(m_checkbox.IsChecked());
    ApplyMute();
}

void CMuteControl::ApplyMute()
{
    CSoundHub soundHub;
    // Without a sound interface the mute is not applied, but the box and the store keep their
    // state.
    if (soundHub.GetInterface())
        soundHub.SetMasterMute(m_checkbox.IsChecked());
}
