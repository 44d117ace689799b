/*
 * Keeps the screen size in file-level state, 800 by 600 until set. Point, distance and coordinate
 * conversions are measured against it or against the fixed layout size.
 */
#include "platform/base/Utils/Geometry.h"

#include <cmath>

namespace QuorrelGames
{
namespace
{
const float LAYOUT_WIDTH = 800.0f;
const float LAYOUT_HEIGHT = 600.0f;
int g_screenWidth = 800;
int g_screenHeight = 600;

void Divisors(bool scaleToResolution, float& width, float& height)
{
    width = scaleToResolution ? LAYOUT_WIDTH : static_cast<float>(g_screenWidth);
    height = scaleToResolution ? LAYOUT_HEIGHT : static_cast<float>(g_screenHeight);
}
}

void SetScreenResolution(int width, int height)
{
    // Non-positive sizes are ignored, so the screen divisors used below never become zero.
    if (width > 0 && height > 0)
    {
        g_screenWidth = width;
        g_screenHeight = height;
    }
}

void GetScreenResolution(int& width, int& height)
{
    width = g_screenWidth;
    height = g_screenHeight;
}

bool PointInPolygon(const qeArray<tagPOINT2D, const tagPOINT2D&>& polygon, float x, float y)
{
    // Even-odd rule: count the edges a ray to the right crosses.
    bool inside = false;
    const int count = polygon.GetSize();
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const tagPOINT2D& a = polygon[i];
        const tagPOINT2D& b = polygon[j];
        // The first test requires the edge to span y, so b.y - a.y is never zero; the second asks
        // whether the crossing lies right of x. For the square (0,0),(10,0),(10,10),(0,10) and the
        // point (5,5), only the edge at x 10 counts: one flip, so the point is inside. An empty
        // polygon gives false.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

float Distance(const tagPOINT2D& a, const tagPOINT2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

float Distance(const tagPOINT3D& a, const tagPOINT3D& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void PositionFromCenter(float& x, float& y)
{
    x += g_screenWidth / 2.0f;
    y += g_screenHeight / 2.0f;
}

void PositionToCenter(float& x, float& y, float scale)
{
    // A zero scale is taken as 1 so the division stays finite.
    if (scale == 0.0f)
        scale = 1.0f;
    x = (x - g_screenWidth / 2.0f) / scale;
    y = (y - g_screenHeight / 2.0f) / scale;
}

void GetRelativeCoords(float& x, float& y, bool scaleToResolution)
{
    float width, height;
    Divisors(scaleToResolution, width, height);
    x /= width;
    y /= height;
}

void GetAbsoluteCoords(float& x, float& y, bool scaleToResolution)
{
    float width, height;
    Divisors(scaleToResolution, width, height);
    x *= width;
    y *= height;
}
}
