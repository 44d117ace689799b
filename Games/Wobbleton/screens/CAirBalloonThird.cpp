/*
 * Sets up the third air-balloon game, which plays as CAirBalloonPieces does, under interval
 * "AirBalloonThird" with its own panel backgrounds and texts.
 */
#include "Games/Wobbleton/screens/CAirBalloonThird.h"

CAirBalloonThird::CAirBalloonThird(const wchar_t* stateName) : CAirBalloonPieces(stateName, L"AirBalloonThird")
{
    m_panel.SetNames({
        L"airballoonthird_entry_background",
        L"airballoonthird_exit_background",
        {L"airballoonthird_entry_heading_text", L"airballoonthird_entry_description1_text",
         L"airballoonthird_entry_description2_text", L"airballoonthird_entry_description3_text"},
        {L"airballoonthird_exit_heading_text", L"airballoonthird_exit_description1_text"},
    });
}
