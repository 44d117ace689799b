#include "Games/Wobbleton/screens/CHUDButtons.h"

#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Utils/qeString.h"

using ScreenParts::BindWidget;

namespace
{
const wchar_t* const MENU_BUTTON = L"menubutton";
}

bool CHUDButtons::Initialise()
{
    if (!BindWidget(MENU_BUTTON, m_menuButton))
        return false;
    m_menuButton.SetEventSink(this);
    return true;
}

void CHUDButtons::Show(bool show) { m_menuButton.SetVisible(show); }

void CHUDButtons::OnClick(const wchar_t* name)
{
    if (!name || QuorrelGames::qeString(name).Compare(MENU_BUTTON) != 0)
        return;
    // The in-game menu opens over the running level, which it pauses.
    ScreenParts::PushState(GAME_STATE_IN_GAME_MENU);
}
