/*
 * Gives the air-balloon panels their shared buttons, item icon and counter, and ties the start
 * button to the owning game's Start.
 */
#include "Games/Wobbleton/screens/CAirBalloonPiecesUI.h"

#include "Games/Wobbleton/screens/CAirBalloonPieces.h"

namespace
{
const CMiniGamePanel::stKind KIND = {
    {L"airballoonpieces_start_button", L"airballoonpieces_mainmenu_button", nullptr,
     L"airballoonpieces_nextlevel_button"},
    nullptr,
    L"airballoonpieces_itemicon",
    L"airballoonpieces_itemcounter",
    4,
    2,
    true,
    true,
};
}

CAirBalloonPiecesUI::CAirBalloonPiecesUI() : CMiniGamePanel(KIND) {}

bool CAirBalloonPiecesUI::Init(CAirBalloonPieces* owner)
{
    // The game is captured by pointer, so the panel, a member of that game, must not call back
    // after the game is gone.
    return CMiniGamePanel::Init(owner, [owner] { owner->Start(); });
}
