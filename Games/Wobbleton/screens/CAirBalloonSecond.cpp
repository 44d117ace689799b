/*
 * Sets up the second air-balloon game, which plays as CAirBalloonPieces does, under interval
 * "AirBalloonSecond" with its own panel backgrounds and texts.
 */
#include "Games/Wobbleton/screens/CAirBalloonSecond.h"

CAirBalloonSecond::CAirBalloonSecond(const wchar_t* stateName) : CAirBalloonPieces(stateName, L"AirBalloonSecond")
{
    m_panel.SetNames({
        L"airballoonsecond_entry_background",
        L"airballoonsecond_exit_background",
        {L"airballoonsecond_entry_heading_text", L"airballoonsecond_entry_description1_text",
         L"airballoonsecond_entry_description2_text", L"airballoonsecond_entry_description3_text"},
        {L"airballoonsecond_exit_heading_text", L"airballoonsecond_exit_description1_text"},
    });
}
