#pragma once

// The bounds of the times and places that the media give the game: far past
// every value the game ships with, so that a value past them is a slip or a
// damaged file, and the screen that reads it is refused rather than shown
// empty for days or through a camera lost far out in the scene. A refusal is
// a level error (LevelErrors.h) that names the file, section, key and value.
class CMediaBounds
{
public:
    // A duration, pause or delay, in ms: an hour. The longest one shipped is
    // a level's time limit of four minutes and a quarter.
    static constexpr int MAX_DURATION_MS = 60 * 60 * 1000;
    // A coordinate of a position or offset, in scene units or screen pixels,
    // either way: the scenes reach 500 units out, the screen is 800 pixels wide.
    static constexpr float MAX_COORDINATE = 10000.0f;

    // True when the value at section/key is missing, or each of its numbers
    // (one, or a list separated by commas) is a duration from 0 to
    // MAX_DURATION_MS, read both as the whole number the game takes and as a
    // real number ("1e40" is no 1 ms); otherwise reports it.
    static bool CheckDuration(const wchar_t* section, const wchar_t* key);
    // The same for the coordinates of a position or offset: each from
    // -MAX_COORDINATE to MAX_COORDINATE.
    static bool CheckPosition(const wchar_t* section, const wchar_t* key);
    // CheckPosition for each of the numbered keys prefix1, prefix2... up to
    // the first missing one.
    static bool CheckPositions(const wchar_t* section, const wchar_t* prefix);
    // The duration and points of the route described as name.
    static bool CheckRoute(const wchar_t* name);
};
