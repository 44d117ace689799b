/*
 * Counts the moves in a level and keeps a text widget in step with the count: Initialise binds the
 * image and the text, and each Increment or Reset rewrites the number shown.
 */
#include "Games/Wobbleton/screens/CMovesCounter.h"

#include "Games/Wobbleton/screens/ScreenParts.h"

using ScreenParts::BindWidget;

CMovesCounter::CMovesCounter() : m_count(0) {}

bool CMovesCounter::Initialise()
{
    if (!BindWidget(L"MovesImage", m_image) || !BindWidget(L"MovesText", m_text))
        return false;
    m_text.SetTextInt(0);
    return true;
}

void CMovesCounter::Show(bool show)
{
    m_image.SetVisible(show);
    m_text.SetVisible(show);
}

void CMovesCounter::Increment()
{
    ++m_count;
    m_text.SetTextInt(m_count);
}

void CMovesCounter::Reset()
{
    m_count = 0;
    m_text.SetTextInt(m_count);
}
