#pragma once

namespace QuorrelGames
{
// A point or size on the GUI plane. Read across library boundaries as two
// consecutive floats.
struct tagPOINT2D
{
    float x;
    float y;

    tagPOINT2D() : x(0.0f), y(0.0f) {}
    tagPOINT2D(float px, float py) : x(px), y(py) {}
    tagPOINT2D(const tagPOINT2D& src) { *this = src; }
    tagPOINT2D& operator=(const tagPOINT2D& src)
    {
        x = src.x;
        y = src.y;
        return *this;
    }
};

static_assert(sizeof(tagPOINT2D) == 8, "two consecutive floats");
}
