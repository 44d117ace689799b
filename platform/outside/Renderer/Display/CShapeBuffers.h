#pragma once

#include <vector>

class CDrawList;

// The solid shapes meshes are drawn as, each filling the cube from -0.5 to
// 0.5 on every axis, in one vertex buffer of positions and normals (location
// 0 and 1). Needs the window's OpenGL context to be current.
class CShapeBuffers
{
public:
    enum EShape
    {
        BOX,
        SPHERE,
        CYLINDER, // upright, along y
        DISC,     // lying along z
        CONE,     // its point up
        SHAPE_COUNT,
    };

    CShapeBuffers();
    ~CShapeBuffers();
    CShapeBuffers(const CShapeBuffers&) = delete;
    CShapeBuffers& operator=(const CShapeBuffers&) = delete;

    void Build();
    // Binds the shapes' vertex array (once for any number of draws).
    void Bind(CDrawList& list) const;
    void Draw(CDrawList& list, EShape shape) const;

private:
    struct stRange
    {
        int first;
        int count;
    };

    unsigned int m_array;
    unsigned int m_buffer;
    stRange m_ranges[SHAPE_COUNT];
};
