/*
 * Sets up the first air-balloon game, which plays as CAirBalloonPieces does, under interval
 * "AirBalloonFirst" with its own panel backgrounds and texts.
 */
#include "Games/Wobbleton/screens/CAirBalloonFirst.h"

CAirBalloonFirst::CAirBalloonFirst(const wchar_t* stateName) : CAirBalloonPieces(stateName, L"AirBalloonFirst")
{
    m_panel.SetNames({
        L"airballoonfirst_entry_background",
        L"airballoonfirst_exit_background",
        {L"airballoonfirst_entry_heading_text", L"airballoonfirst_entry_description1_text",
         L"airballoonfirst_entry_description2_text", L"airballoonfirst_entry_description3_text"},
        {L"airballoonfirst_exit_heading_text", L"airballoonfirst_exit_description1_text"},
    });
}
