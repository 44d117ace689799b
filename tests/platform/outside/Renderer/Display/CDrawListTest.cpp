/*
 * Tests that CDrawList's Fingerprint tells apart frames that differ in one recorded value, in the
 * order of their commands, or in which command took a value, and that Reset starts the list
 * afresh. ValueCases builds one recording per argument or array element of each command.
 * FingerprintOf places each recording in a small fixed frame. The first test fingerprints each
 * case with two values. The second test records lists directly to check order, Reset and the
 * command's own identity.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/outside/Renderer/Display/CDrawList.h"

// The fingerprint decides whether a frame is drawn: every value a command
// hands to OpenGL must count in it, so that a frame differing in any one of
// them is drawn. Recording needs no OpenGL context.
namespace
{
// One value of one command, recorded with the value given.
struct stValueCase
{
    // Passed to SCOPED_TRACE, so a failure names the value that did not count.
    std::string what;
    // The value comes as a float so one signature serves every command; integer parameters get it
    // through static_cast, so the test values must be whole numbers to survive the cast unchanged.
    std::function<void(CDrawList&, float)> record;
};

// Each case varies one argument and holds the rest fixed, so a change in the fingerprint can only
// come from that argument.
std::vector<stValueCase> ValueCases()
{
    // The fixed arguments are arbitrary, but each lambda passes the same ones on every call, which
    // the equality check in the test relies on.
    std::vector<stValueCase> cases = {
        {"the capability enabled", [](CDrawList& l, float v) { l.Enable(static_cast<unsigned>(v)); }},
        {"the capability disabled", [](CDrawList& l, float v) { l.Disable(static_cast<unsigned>(v)); }},
        {"the viewport's x", [](CDrawList& l, float v) { l.Viewport(static_cast<int>(v), 0, 8, 8); }},
        {"the viewport's y", [](CDrawList& l, float v) { l.Viewport(0, static_cast<int>(v), 8, 8); }},
        {"the viewport's width", [](CDrawList& l, float v) { l.Viewport(0, 0, static_cast<int>(v), 8); }},
        {"the viewport's height", [](CDrawList& l, float v) { l.Viewport(0, 0, 8, static_cast<int>(v)); }},
        {"the scissor's x", [](CDrawList& l, float v) { l.Scissor(static_cast<int>(v), 0, 8, 8); }},
        {"the scissor's y", [](CDrawList& l, float v) { l.Scissor(0, static_cast<int>(v), 8, 8); }},
        {"the scissor's width", [](CDrawList& l, float v) { l.Scissor(0, 0, static_cast<int>(v), 8); }},
        {"the scissor's height", [](CDrawList& l, float v) { l.Scissor(0, 0, 8, static_cast<int>(v)); }},
        {"the clear colour's red", [](CDrawList& l, float v) { l.ClearColor(v, 0, 0, 1); }},
        {"the clear colour's green", [](CDrawList& l, float v) { l.ClearColor(0, v, 0, 1); }},
        {"the clear colour's blue", [](CDrawList& l, float v) { l.ClearColor(0, 0, v, 1); }},
        {"the clear colour's alpha", [](CDrawList& l, float v) { l.ClearColor(0, 0, 0, v); }},
        {"the clear depth", [](CDrawList& l, float v) { l.ClearDepth(v); }},
        {"the buffers cleared", [](CDrawList& l, float v) { l.Clear(static_cast<unsigned>(v)); }},
        {"the depth function", [](CDrawList& l, float v) { l.DepthFunc(static_cast<unsigned>(v)); }},
        {"the blend's source", [](CDrawList& l, float v) { l.BlendFunc(static_cast<unsigned>(v), 0); }},
        {"the blend's destination", [](CDrawList& l, float v) { l.BlendFunc(0, static_cast<unsigned>(v)); }},
        {"the separate blend's colour source",
         [](CDrawList& l, float v) { l.BlendFuncSeparate(static_cast<unsigned>(v), 0, 0, 0); }},
        {"the separate blend's colour destination",
         [](CDrawList& l, float v) { l.BlendFuncSeparate(0, static_cast<unsigned>(v), 0, 0); }},
        {"the separate blend's alpha source",
         [](CDrawList& l, float v) { l.BlendFuncSeparate(0, 0, static_cast<unsigned>(v), 0); }},
        {"the separate blend's alpha destination",
         [](CDrawList& l, float v) { l.BlendFuncSeparate(0, 0, 0, static_cast<unsigned>(v)); }},
        {"the polygon offset's factor", [](CDrawList& l, float v) { l.PolygonOffset(v, 0); }},
        {"the polygon offset's units", [](CDrawList& l, float v) { l.PolygonOffset(0, v); }},
        {"the stencil function", [](CDrawList& l, float v) { l.StencilFunc(static_cast<unsigned>(v), 0, 0xFF); }},
        {"the stencil reference", [](CDrawList& l, float v) { l.StencilFunc(0, static_cast<int>(v), 0xFF); }},
        {"the stencil mask", [](CDrawList& l, float v) { l.StencilFunc(0, 0, static_cast<unsigned>(v)); }},
        {"the stencil's fail", [](CDrawList& l, float v) { l.StencilOp(static_cast<unsigned>(v), 0, 0); }},
        {"the stencil's depth fail", [](CDrawList& l, float v) { l.StencilOp(0, static_cast<unsigned>(v), 0); }},
        {"the stencil's pass", [](CDrawList& l, float v) { l.StencilOp(0, 0, static_cast<unsigned>(v)); }},
        {"the program", [](CDrawList& l, float v) { l.UseProgram(static_cast<unsigned>(v)); }},
        {"an int uniform's place", [](CDrawList& l, float v) { l.Uniform1i(static_cast<int>(v), 0); }},
        {"an int uniform's value (the fog's mode)", [](CDrawList& l, float v) { l.Uniform1i(0, static_cast<int>(v)); }},
        {"a float uniform's place", [](CDrawList& l, float v) { l.Uniform1f(static_cast<int>(v), 0); }},
        {"a float uniform's value", [](CDrawList& l, float v) { l.Uniform1f(0, v); }},
        {"a pair uniform's place", [](CDrawList& l, float v) { l.Uniform2f(static_cast<int>(v), 0, 0); }},
        {"a pair uniform's x", [](CDrawList& l, float v) { l.Uniform2f(0, v, 0); }},
        {"a pair uniform's y", [](CDrawList& l, float v) { l.Uniform2f(0, 0, v); }},
        {"a vector uniform's place", [](CDrawList& l, float v) { l.Uniform3f(static_cast<int>(v), 0, 0, 0); }},
        {"a vector uniform's x", [](CDrawList& l, float v) { l.Uniform3f(0, v, 0, 0); }},
        {"a vector uniform's y", [](CDrawList& l, float v) { l.Uniform3f(0, 0, v, 0); }},
        {"a vector uniform's z", [](CDrawList& l, float v) { l.Uniform3f(0, 0, 0, v); }},
        {"the vertex array", [](CDrawList& l, float v) { l.BindVertexArray(static_cast<unsigned>(v)); }},
        {"the buffer's target", [](CDrawList& l, float v) { l.BindBuffer(static_cast<unsigned>(v), 1); }},
        {"the buffer", [](CDrawList& l, float v) { l.BindBuffer(GL_ARRAY_BUFFER, static_cast<unsigned>(v)); }},
        {"the texture unit", [](CDrawList& l, float v) { l.ActiveTexture(static_cast<unsigned>(v)); }},
        {"the texture's target", [](CDrawList& l, float v) { l.BindTexture(static_cast<unsigned>(v), 1); }},
        {"the texture", [](CDrawList& l, float v) { l.BindTexture(GL_TEXTURE_2D, static_cast<unsigned>(v)); }},
        {"the buffer data's target",
         [](CDrawList& l, float v)
         {
             // The data and its length stay fixed here, so only the target differs between the two
             // recordings.
             const float data[2] = {0, 0};
             l.BufferSubData(static_cast<unsigned>(v), data, 2);
         }},
        {"the buffer data's length",
         [](CDrawList& l, float v)
         {
             // With the test values 3 and 5, the length stays within these eight zeros.
             const float data[8] = {};
             l.BufferSubData(GL_ARRAY_BUFFER, data, static_cast<int>(v));
         }},
        {"the draw's mode", [](CDrawList& l, float v) { l.DrawArrays(static_cast<unsigned>(v), 0, 6); }},
        {"the draw's first vertex", [](CDrawList& l, float v) { l.DrawArrays(GL_TRIANGLES, static_cast<int>(v), 6); }},
        {"the draw's count", [](CDrawList& l, float v) { l.DrawArrays(GL_TRIANGLES, 0, static_cast<int>(v)); }},
        {"a colour uniform's place",
         [](CDrawList& l, float v)
         {
             // An all-zero colour keeps the value fixed, so only the uniform's place varies.
             const float colour[4] = {};
             l.Uniform4fv(static_cast<int>(v), colour);
         }},
        {"a matrix uniform's place",
         [](CDrawList& l, float v)
         {
             // An all-zero matrix keeps the value fixed, so only the uniform's place varies.
             const float matrix[16] = {};
             l.UniformMatrix4fv(static_cast<int>(v), matrix);
         }},
    };
    // Each value of the commands that take an array.
    for (int i = 0; i < 4; ++i)
        cases.push_back({"a colour uniform's value " + std::to_string(i), [i](CDrawList& l, float v)
                         {
                             float colour[4] = {};
                             // Only element i takes the value: for i = 2 the arrays are {0, 0, 3,
                             // 0} and {0, 0, 5, 0}, so each element must count on its own, not
                             // only the first.
                             colour[i] = v;
                             l.Uniform4fv(0, colour);
                         }});
    // All sixteen matrix elements are checked one by one, the same way as the colour.
    for (int i = 0; i < 16; ++i)
        cases.push_back({"a matrix uniform's value " + std::to_string(i), [i](CDrawList& l, float v)
                         {
                             float matrix[16] = {};
                             matrix[i] = v;
                             l.UniformMatrix4fv(0, matrix);
                         }});
    // The data is recorded with its full length of 8, so every element i lies inside the range
    // handed to BufferSubData.
    for (int i = 0; i < 8; ++i)
        cases.push_back({"the buffer data's value " + std::to_string(i), [i](CDrawList& l, float v)
                         {
                             float data[8] = {};
                             data[i] = v;
                             l.BufferSubData(GL_ARRAY_BUFFER, data, 8);
                         }});
    return cases;
}

// A frame's list: a command amid others, as the drawers record it.
std::uint64_t FingerprintOf(const std::function<void(CDrawList&, float)>& record, float value)
{
    // A fresh list per call, so nothing from an earlier case feeds this fingerprint.
    CDrawList list;
    // The viewport before and the draw after are the same in every call. The varied command sits
    // amid others and must still change the result.
    list.Viewport(0, 0, 800, 600);
    record(list, value);
    list.DrawArrays(GL_TRIANGLES, 0, 36);
    return list.Fingerprint();
}
}

TEST(DrawListTest, AChangeOfAnyOneValueChangesTheFingerprint)
{
    // ValueCases builds a new vector for this loop, and each case is recorded four times.
    for (const stValueCase& c : ValueCases())
    {
        SCOPED_TRACE(c.what);
        // Two separate lists with the same value must agree, so the fingerprint may depend only on
        // what was recorded.
        EXPECT_EQ(FingerprintOf(c.record, 3.0f), FingerprintOf(c.record, 3.0f)) << "the same value";
        // 3 and 5 stay distinct after the integer casts, so every case really differs.
        EXPECT_NE(FingerprintOf(c.record, 3.0f), FingerprintOf(c.record, 5.0f)) << "another value";
    }
}

TEST(DrawListTest, TheOrderOfTheCommandsAndWhatWentBeforeCount)
{
    CDrawList list;
    list.Enable(GL_BLEND);
    list.Disable(GL_DEPTH_TEST);
    // Taken after Enable then Disable, and compared twice below.
    const std::uint64_t first = list.Fingerprint();
    list.Reset();
    // The same two commands are recorded in reverse order, so only their order can make this
    // fingerprint differ from first.
    list.Disable(GL_DEPTH_TEST);
    list.Enable(GL_BLEND);
    EXPECT_NE(list.Fingerprint(), first) << "the same commands in the other order";

    // A frame recorded after Reset is the frame alone, not added to the last.
    list.Reset();
    // Reset leaves no commands recorded.
    EXPECT_EQ(list.Size(), 0u);
    list.Enable(GL_BLEND);
    list.Disable(GL_DEPTH_TEST);
    // Matching first shows Reset clears whatever the fingerprint was built from, not just the
    // command count.
    EXPECT_EQ(list.Fingerprint(), first);

    // The same value given to another command is another frame.
    CDrawList enabled;
    enabled.Enable(GL_BLEND);
    CDrawList disabled;
    disabled.Disable(GL_BLEND);
    // Both lists pass GL_BLEND alone, so only the command itself separates them.
    EXPECT_NE(enabled.Fingerprint(), disabled.Fingerprint());
}
