/*
 * Builds the triangles of every solid shape on the CPU into one list of positions and normals,
 * noting each shape's first vertex and vertex count, then uploads the list once into a single
 * static buffer. A vertex array describes that buffer as location 0 (position) and location 1
 * (normal). Drawing then needs only Bind once and one Draw per shape, which draws that shape's
 * range through the draw list. Until Build runs, every range is zero, so Draw draws nothing.
 */
#include "platform/outside/Renderer/Display/CShapeBuffers.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>

#include "platform/outside/Renderer/Display/CDrawList.h"

namespace
{
// Around each round shape; with RINGS from pole to pole, the sphere takes 12 * 20 * 6 = 1440
// vertices.
const int SEGMENTS = 20;
const int RINGS = 12;

// Six packed floats, 24 bytes: the attribute pointers in Build rely on this stride and on the
// normal starting 12 bytes in.
struct stVertex
{
    float x, y, z;
    float nx, ny, nz;
};

void Add(std::vector<stVertex>& out, float x, float y, float z, float nx, float ny, float nz)
{
    out.push_back({x, y, z, nx, ny, nz});
}

// Six faces, each two triangles: 36 vertices.
void AddBox(std::vector<stVertex>& out)
{
    // Each face: its normal and two axes across it, wound anticlockwise.
    const float faces[6][9] = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {-1, 0, 0, 0, 0, 1, 0, 1, 0},
                               {0, 1, 0, 0, 0, 1, 1, 0, 0}, {0, -1, 0, 1, 0, 0, 0, 0, 1},
                               {0, 0, 1, 1, 0, 0, 0, 1, 0}, {0, 0, -1, 0, 1, 0, 1, 0, 0}};
    for (const auto& f : faces)
    {
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        stVertex quad[4];
        for (int i = 0; i < 4; ++i)
        {
            const float a = corners[i][0];
            const float b = corners[i][1];
            // The face centre lies at half its normal, and the corners spread along the two axes;
            // e.g. the +x face's corner (-0.5, -0.5) lands at (0.5, -0.5, -0.5). Each face's first
            // axis crossed with its second gives its normal.
            quad[i] = {f[0] * 0.5f + f[3] * a + f[6] * b,
                       f[1] * 0.5f + f[4] * a + f[7] * b,
                       f[2] * 0.5f + f[5] * a + f[8] * b,
                       f[0],
                       f[1],
                       f[2]};
        }
        // Splits the quad into triangles 0-1-2 and 0-2-3, keeping the quad's winding.
        for (int i : {0, 1, 2, 0, 2, 3})
            out.push_back(quad[i]);
    }
}

void AddSphere(std::vector<stVertex>& out)
{
    auto point = [](int ring, int segment, stVertex& v)
    {
        // theta runs from 0 at the top (y = 1) to pi at the bottom. Ring 0 and ring RINGS collapse
        // to a pole, so one triangle of each quad there has no area.
        const float theta = glm::pi<float>() * ring / RINGS;
        const float phi = 2.0f * glm::pi<float>() * segment / SEGMENTS;
        const float nx = std::sin(theta) * std::cos(phi);
        const float ny = std::cos(theta);
        const float nz = -std::sin(theta) * std::sin(phi);
        // The position is half the unit normal: radius 0.5.
        v = {nx * 0.5f, ny * 0.5f, nz * 0.5f, nx, ny, nz};
    };
    for (int ring = 0; ring < RINGS; ++ring)
        for (int segment = 0; segment < SEGMENTS; ++segment)
        {
            stVertex a, b, c, d;
            point(ring, segment, a);
            point(ring + 1, segment, b);
            // segment + 1 reaches SEGMENTS at the last quad, where phi is 2 pi, landing on segment
            // 0's points and closing the seam.
            point(ring + 1, segment + 1, c);
            point(ring, segment + 1, d);
            for (const stVertex* v : {&a, &b, &c, &a, &c, &d})
                out.push_back(*v);
        }
}

// Along y from -0.5 to 0.5, with radius bottom at the foot and top at the head.
void AddRound(std::vector<stVertex>& out, float bottom, float top)
{
    // The side normal leans by the radius change over the height. For a cone (0.5 to 0), slope is
    // 0.5 and length is about 1.118, giving ny about 0.447 and a radial part of about 0.894. A
    // cylinder has slope 0: flat, sideways normals.
    const float slope = (bottom - top); // over a height of 1
    const float length = std::sqrt(1.0f + slope * slope);
    for (int segment = 0; segment < SEGMENTS; ++segment)
    {
        const float a0 = 2.0f * glm::pi<float>() * segment / SEGMENTS;
        const float a1 = 2.0f * glm::pi<float>() * (segment + 1) / SEGMENTS;
        const float c0 = std::cos(a0), s0 = -std::sin(a0), c1 = std::cos(a1), s1 = -std::sin(a1);
        const float ny = slope / length;
        const float nr = 1.0f / length;
        const stVertex side[4] = {{c0 * bottom, -0.5f, s0 * bottom, c0 * nr, ny, s0 * nr},
                                  {c1 * bottom, -0.5f, s1 * bottom, c1 * nr, ny, s1 * nr},
                                  {c1 * top, 0.5f, s1 * top, c1 * nr, ny, s1 * nr},
                                  {c0 * top, 0.5f, s0 * top, c0 * nr, ny, s0 * nr}};
        for (int i : {0, 1, 2, 0, 2, 3})
            out.push_back(side[i]);
        // A cone's point has no top cap.
        if (top > 0.0f)
        {
            Add(out, 0, 0.5f, 0, 0, 1, 0);
            Add(out, c0 * top, 0.5f, s0 * top, 0, 1, 0);
            Add(out, c1 * top, 0.5f, s1 * top, 0, 1, 0);
        }
        // The bottom fan lists its rim points in the reverse order of the top fan, so both caps
        // face outward.
        Add(out, 0, -0.5f, 0, 0, -1, 0);
        Add(out, c1 * bottom, -0.5f, s1 * bottom, 0, -1, 0);
        Add(out, c0 * bottom, -0.5f, s0 * bottom, 0, -1, 0);
    }
}
}

CShapeBuffers::CShapeBuffers() : m_array(0), m_buffer(0), m_ranges{} {}

CShapeBuffers::~CShapeBuffers()
{
    if (m_buffer)
        glDeleteBuffers(1, &m_buffer);
    if (m_array)
        glDeleteVertexArrays(1, &m_array);
}

void CShapeBuffers::Build()
{
    std::vector<stVertex> vertices;
    auto mark = [&](EShape shape, auto build)
    {
        const int first = static_cast<int>(vertices.size());
        build();
        // The range covers whatever the build added.
        m_ranges[shape] = {first, static_cast<int>(vertices.size()) - first};
    };
    mark(BOX, [&] { AddBox(vertices); });
    mark(SPHERE, [&] { AddSphere(vertices); });
    mark(CYLINDER, [&] { AddRound(vertices, 0.5f, 0.5f); });
    mark(DISC,
         [&]
         {
             // The cylinder turned to lie along z: (x, y, z) -> (x, -z, y).
             const size_t start = vertices.size();
             AddRound(vertices, 0.5f, 0.5f);
             for (size_t i = start; i < vertices.size(); ++i)
             {
                 stVertex& v = vertices[i];
                 // The normal turns with the same map as the position. Being a rotation, it keeps
                 // the winding.
                 v = {v.x, -v.z, v.y, v.nx, -v.nz, v.ny};
             }
         });
    mark(CONE, [&] { AddRound(vertices, 0.5f, 0.0f); });

    glGenVertexArrays(1, &m_array);
    glBindVertexArray(m_array);
    glGenBuffers(1, &m_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(stVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // glVertexAttribPointer records the buffer bound at that moment into the bound vertex array,
    // so both must be bound first.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(stVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(stVertex), reinterpret_cast<void*>(3 * sizeof(float)));
    // Unbinding keeps later buffer or attribute calls from changing this vertex array.
    glBindVertexArray(0);
}

void CShapeBuffers::Bind(CDrawList& list) const { list.BindVertexArray(m_array); }

void CShapeBuffers::Draw(CDrawList& list, EShape shape) const
{
    list.DrawArrays(GL_TRIANGLES, m_ranges[shape].first, m_ranges[shape].count);
}
