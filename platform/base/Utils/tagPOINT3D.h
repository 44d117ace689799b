#pragma once

namespace QuorrelGames
{
// A position, direction, rotation or extent in the 3-D scene. Read across
// library boundaries as three consecutive floats.
struct tagPOINT3D
{
    float x;
    float y;
    float z;

    tagPOINT3D() : x(0.0f), y(0.0f), z(0.0f) {}
    tagPOINT3D(float px, float py, float pz) : x(px), y(py), z(pz) {}
    tagPOINT3D(const tagPOINT3D& src) { *this = src; }
    tagPOINT3D& operator=(const tagPOINT3D& src)
    {
        x = src.x;
        y = src.y;
        z = src.z;
        return *this;
    }
};

static_assert(sizeof(tagPOINT3D) == 12, "three consecutive floats");
}
