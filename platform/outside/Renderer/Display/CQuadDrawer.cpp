/*
 * Records flat rectangles, given in window pixels, into the frame's draw list through one small
 * shader program and a vertex buffer that holds a single rectangle. Build compiles the program,
 * looks up its three uniforms and creates the vertex array and buffer once. Begin must then run
 * before a batch of Fill, Blend or Texture calls, because it selects the program, sets the screen
 * size and blend state, and binds that array and buffer. Each rectangle call lays out two
 * triangles of eight floats per corner and hands them to Draw, which overwrites the buffer and
 * records one draw.
 */
#include "platform/outside/Renderer/Display/CQuadDrawer.h"

#include <epoxy/gl.h>

#include "platform/outside/Renderer/Display/CDrawList.h"

namespace
{
// Maps pixels to clip space, with y flipped so that pixel row 0 is the top: on a 800 by 600
// screen, place (400, 0) becomes (0, 1) and (800, 600) becomes (1, -1).
const char* const VERTEX = R"(#version 330 core
layout(location = 0) in vec2 place;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 colour;
uniform vec2 screen;
out vec2 uv;
out vec4 tint;
void main()
{
    gl_Position = vec4(place.x / screen.x * 2.0 - 1.0, 1.0 - place.y / screen.y * 2.0, 0.0, 1.0);
    uv = texel;
    tint = colour;
}
)";

// With textured false the tint alone is the result, so Fill and Blend need no texture bound.
const char* const FRAGMENT = R"(#version 330 core
in vec2 uv;
in vec4 tint;
uniform sampler2D picture;
uniform bool textured;
out vec4 result;
void main()
{
    result = textured ? texture(picture, uv) * tint : tint;
}
)";

// x, y, u, v, r, g, b, a for each of six corners.
const int FLOATS = 8;
// Two triangles that share the diagonal from the top left to the bottom right corner.
const int CORNERS = 6;
}

// Locations stay -1 and names 0 until Build; the destructor deletes only non-zero names, so a
// drawer that was never built frees nothing.
CQuadDrawer::CQuadDrawer(CDrawList& list)
    : m_list(list), m_screen(-1), m_picture(-1), m_textured(-1), m_array(0), m_buffer(0)
{
}

CQuadDrawer::~CQuadDrawer()
{
    if (m_buffer)
        glDeleteBuffers(1, &m_buffer);
    if (m_array)
        glDeleteVertexArrays(1, &m_array);
}

bool CQuadDrawer::Build(std::string& error)
{
    if (!m_program.Build(VERTEX, FRAGMENT, error))
        return false;
    m_screen = m_program.Uniform("screen");
    m_picture = m_program.Uniform("picture");
    m_textured = m_program.Uniform("textured");
    glGenVertexArrays(1, &m_array);
    glBindVertexArray(m_array);
    glGenBuffers(1, &m_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    // Room for exactly one rectangle (8 × 6 floats) and no data yet; every Draw replaces the
    // contents.
    glBufferData(GL_ARRAY_BUFFER, FLOATS * CORNERS * sizeof(float), nullptr, GL_STREAM_DRAW);
    const GLsizei stride = FLOATS * sizeof(float);
    // Locations match the layout qualifiers in VERTEX: place at offset 0, texel after 2 floats,
    // colour after 4, with a stride of 8 floats.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    // Unbound so that later vertex array setup cannot change this one.
    glBindVertexArray(0);
    return true;
}

void CQuadDrawer::Begin(int screenWidth, int screenHeight)
{
    m_program.Use(m_list);
    m_list.Uniform2f(m_screen, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    // The sampler reads texture unit 0, the unit that Draw binds.
    m_list.Uniform1i(m_picture, 0);
    m_list.Disable(GL_DEPTH_TEST);
    m_list.Enable(GL_BLEND);
    // Colour is blended by source alpha; alpha becomes src.a + dst.a × (1 − src.a), so the
    // target's alpha builds up rather than being replaced.
    m_list.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_list.BindVertexArray(m_array);
    m_list.BindBuffer(GL_ARRAY_BUFFER, m_buffer);
}

void CQuadDrawer::Draw(const float* vertices, unsigned int texture)
{
    // Set on every draw, so a Fill after a Texture does not sample the texture left bound.
    m_list.Uniform1i(m_textured, texture ? 1 : 0);
    if (texture)
    {
        m_list.ActiveTexture(GL_TEXTURE0);
        m_list.BindTexture(GL_TEXTURE_2D, texture);
    }
    // Overwrites the whole buffer bound in Begin; vertices must hold FLOATS × CORNERS values.
    m_list.BufferSubData(GL_ARRAY_BUFFER, vertices, FLOATS * CORNERS);
    m_list.DrawArrays(GL_TRIANGLES, 0, CORNERS);
}

void CQuadDrawer::Texture(unsigned int texture, float x, float y, float w, float h, float u0, float v0, float u1,
                          float v1, const stColour& c)
{
    // The top edge takes v0 and the bottom edge v1; the left edge takes u0 and the right edge u1.
    const float vertices[FLOATS * CORNERS] = {
        x,     y,     u0, v0, c.r, c.g, c.b, c.a, x + w, y,     u1, v0, c.r, c.g, c.b, c.a,
        x + w, y + h, u1, v1, c.r, c.g, c.b, c.a, x,     y,     u0, v0, c.r, c.g, c.b, c.a,
        x + w, y + h, u1, v1, c.r, c.g, c.b, c.a, x,     y + h, u0, v1, c.r, c.g, c.b, c.a,
    };
    Draw(vertices, texture);
}

void CQuadDrawer::Blend(float x, float y, float w, float h, const stColour& t, const stColour& b)
{
    // The two top corners carry t and the two bottom corners b, so the colour interpolates
    // vertically; the texels are zero and unused.
    const float vertices[FLOATS * CORNERS] = {
        x, y, 0, 0, t.r, t.g, t.b, t.a, x + w, y,     0, 0, t.r, t.g, t.b, t.a, x + w, y + h, 0, 0, b.r, b.g, b.b, b.a,
        x, y, 0, 0, t.r, t.g, t.b, t.a, x + w, y + h, 0, 0, b.r, b.g, b.b, b.a, x,     y + h, 0, 0, b.r, b.g, b.b, b.a,
    };
    Draw(vertices, 0);
}

void CQuadDrawer::Fill(float x, float y, float w, float h, const stColour& colour)
{
    // A blend from a colour to itself.
    Blend(x, y, w, h, colour, colour);
}
