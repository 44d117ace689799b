/*
 * Sets up the sinking ship's panel: KIND gives the base panel its buttons and counts, the names
 * give its backgrounds and texts, and Init hands the owner's start action to the base.
 */
#include "Games/Wobbleton/screens/CSinkingShipUI.h"

#include "Games/Wobbleton/screens/CSinkingShip.h"

namespace
{
const CMiniGamePanel::stKind KIND = {
    {L"shipstage_start_button", L"shipstage_mainmenu_button", nullptr, L"shipstage_nextlevel_button"},
    nullptr,
    nullptr,
    nullptr,
    2,
    2,
    true,
    true,
};

const CMiniGamePanel::stNames SINKING_SHIP_NAMES = {
    L"sinkingship_entry_background",
    L"sinkingship_exit_background",
    {L"sinkingship_entry_heading_text", L"sinkingship_entry_description_text"},
    {L"sinkingship_exit_heading_text", L"sinkingship_exit_description_text"},
};
}

CSinkingShipUI::CSinkingShipUI() : CMiniGamePanel(KIND) { SetNames(SINKING_SHIP_NAMES); }

bool CSinkingShipUI::Init(CSinkingShip* owner)
{
    // The lambda keeps only the owner pointer, so the owner must outlive the panel that calls it.
    return CMiniGamePanel::Init(owner, [owner] { owner->Start(); });
}
