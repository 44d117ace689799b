#include "Games/Wobbleton/screens/CHUDButtons.h"

#include "foundation/KeyCodes.h"
#include "Games/Wobbleton/core/CGameState.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/GameServices.h"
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
    m_enabled = -1;
    return true;
}

void CHUDButtons::Show(bool show)
{
    m_shown = show;
    m_enabled = -1;
    m_menuButton.SetVisible(show);
    Update();
}

namespace
{
// The button does what Escape does in the level being played: it opens the
// in-game menu, unless a panel of the level waits for the player or its play
// is over. Under an overlay (the intro, the menu itself, a game over) no
// level is being played.
CGameState* LevelWithMenu()
{
    CGameStateFactory* factory = GameServices::GetStateFactory();
    CGameState* level = factory ? factory->GetCurrentLevelState() : nullptr;
    return level && level->IsActive() && !level->IsPaused() && !level->IsFinished() && level->CanOpenMenu()
               ? level
               : nullptr;
}
}

void CHUDButtons::Update()
{
    if (!m_shown)
        return;
    // Told to the widget when it changes, not in every frame.
    const int enabled = LevelWithMenu() != nullptr ? 1 : 0;
    if (enabled != m_enabled)
        m_menuButton.SetEnabled(enabled != 0);
    m_enabled = enabled;
}

void CHUDButtons::OnClick(const wchar_t* name)
{
    if (!name || QuorrelGames::qeString(name).Compare(MENU_BUTTON) != 0)
        return;
    if (CGameState* level = LevelWithMenu())
        level->OnKeyDown(KEY_ESCAPE);
}
