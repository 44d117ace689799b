#pragma once

#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"

// The moves made in the current level.
class CMovesCounter
{
public:
    CMovesCounter();
    CMovesCounter(const CMovesCounter&) = delete;
    CMovesCounter& operator=(const CMovesCounter&) = delete;

    // Binds "MovesImage" and "MovesText"; the text shows 0.
    bool Initialise();
    void Show(bool show);
    // One more move, shown.
    void Increment();
    // Back to 0, shown.
    void Reset();
    int GetCount() const { return m_count; }

private:
    CImageWidget m_image;
    CTextWidget m_text;
    int m_count;
};
