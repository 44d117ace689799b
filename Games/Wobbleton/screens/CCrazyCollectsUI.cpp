/*
 * Sets up the generic mini-game panel for the crazy collects with the widget names of its buttons,
 * fading background and texts, and ties its start button to the owner's Start.
 */
#include "Games/Wobbleton/screens/CCrazyCollectsUI.h"

#include "Games/Wobbleton/screens/CCrazyCollects.h"

namespace
{
const CMiniGamePanel::stKind KIND = {
    {L"crazycollects_start_button", L"crazycollects_entry_mainmenu_button", L"crazycollects_exit_mainmenu_button",
     L"crazycollects_nextlevel_button"},
    L"crazycollects_fade_background",
    nullptr,
    nullptr,
    1,
    1,
    false,
    false,
};

const CMiniGamePanel::stNames NAMES = {
    L"crazycollects_entry_background",
    L"crazycollects_exit_background",
    {L"crazycollects_entry_text"},
    {L"crazycollects_exit_text"},
};
}

CCrazyCollectsUI::CCrazyCollectsUI() : CMiniGamePanel(KIND) { SetNames(NAMES); }

// The crazy collects is never won: its main-menu and next-level buttons
// record nothing.
bool CCrazyCollectsUI::Init(CCrazyCollects* owner)
{
    // The lambda holds the raw owner pointer, so the owner must still exist whenever the start
    // button fires.
    return CMiniGamePanel::Init(owner, [owner] { owner->Start(); });
}
