#pragma once

#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "platform/base/Utils/qeString.h"

// Where the player is: in the story, the level within its sector ("LevelText"
// of "General", filled with the level's number and the sector's number of
// levels); in free play, the best move count of the level ("MovesText",
// filled with the moves).
class CLevelIndicator
{
public:
    CLevelIndicator() = default;
    CLevelIndicator(const CLevelIndicator&) = delete;
    CLevelIndicator& operator=(const CLevelIndicator&) = delete;

    // Binds "LevelImage" and "LevelText" and reads the two texts. A text
    // that is missing stays empty; one that holds anything but its numbers
    // ("%d", and "%%" for a percent sign) gives way to the plain numbers.
    bool Initialise();
    // Showing sets the text for the live stage's play mode.
    void Show(bool show);
    // The text for a play mode (PLAY_MODE_*); empty for any other.
    QuorrelGames::qeString BuildText(int playMode) const;

    const QuorrelGames::qeString& GetLevelFormat() const { return m_levelFormat; }
    const QuorrelGames::qeString& GetMovesFormat() const { return m_movesFormat; }

private:
    CImageWidget m_image;
    CTextWidget m_text;
    QuorrelGames::qeString m_levelFormat;
    QuorrelGames::qeString m_movesFormat;
};
