#pragma once

#include "platform/outside/Renderer/Display/CGLProgram.h"

class CDrawList;

// Flat rectangles on the window in pixels (0, 0 at the top left): filled with
// a colour, a vertical blend of two colours, or a part of a texture tinted by
// a colour, recorded into the frame's draw list. Building needs the window's
// OpenGL context to be current.
class CQuadDrawer
{
public:
    struct stColour
    {
        float r, g, b, a;
    };

    explicit CQuadDrawer(CDrawList& list);
    ~CQuadDrawer();
    CQuadDrawer(const CQuadDrawer&) = delete;
    CQuadDrawer& operator=(const CQuadDrawer&) = delete;

    bool Build(std::string& error);
    // Sets up blending and the screen's size for the draws that follow.
    void Begin(int screenWidth, int screenHeight);
    void Fill(float x, float y, float width, float height, const stColour& colour);
    void Blend(float x, float y, float width, float height, const stColour& top, const stColour& bottom);
    // u and v in 0..1 of the texture.
    void Texture(unsigned int texture, float x, float y, float width, float height, float u0, float v0, float u1,
                 float v1, const stColour& tint);

private:
    void Draw(const float* vertices, unsigned int texture);

    CDrawList& m_list;
    CGLProgram m_program;
    // The program's uniforms, looked up once when it is built.
    int m_screen;
    int m_picture;
    int m_textured;
    unsigned int m_array;
    unsigned int m_buffer;
};
