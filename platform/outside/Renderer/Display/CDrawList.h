#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// What a frame hands to OpenGL, in order: the drawers record their state
// changes and draws here, and the window plays the list into OpenGL only when
// it differs from the frame the window shows. Each command is its code and
// then a fixed number of arguments, kept as 32-bit words (floats by their
// bits) and naming textures, buffers and programs by their OpenGL names, so
// two frames that would draw alike hold the same words, and every value that
// reaches OpenGL counts in the fingerprint. Recording needs no OpenGL
// context; Replay needs the window's to be current.
class CDrawList
{
public:
    // Empties the list for the next frame (keeping its memory).
    void Reset() { m_words.clear(); }
    // A hash of the words, two at a time: a change of any one word changes it.
    std::uint64_t Fingerprint() const;
    // Makes the recorded calls, in order.
    void Replay() const;
    std::size_t Size() const { return m_words.size(); }

    // The OpenGL calls of the same names; enums and masks as OpenGL's.
    void Enable(unsigned int capability);
    void Disable(unsigned int capability);
    void Viewport(int x, int y, int width, int height);
    void Scissor(int x, int y, int width, int height);
    void ClearColor(float r, float g, float b, float a);
    void ClearDepth(float depth);
    void Clear(unsigned int mask);
    void DepthFunc(unsigned int function);
    void BlendFunc(unsigned int source, unsigned int destination);
    void BlendFuncSeparate(unsigned int sourceColour, unsigned int destinationColour, unsigned int sourceAlpha,
                           unsigned int destinationAlpha);
    void PolygonOffset(float factor, float units);
    void StencilFunc(unsigned int function, int reference, unsigned int mask);
    void StencilOp(unsigned int fail, unsigned int depthFail, unsigned int pass);
    void UseProgram(unsigned int program);
    void Uniform1i(int location, int value);
    void Uniform1f(int location, float value);
    void Uniform2f(int location, float x, float y);
    void Uniform3f(int location, float x, float y, float z);
    void Uniform3fv(int location, const float* values);
    void Uniform4fv(int location, const float* values);
    // A column-major 4 by 4 matrix.
    void UniformMatrix4fv(int location, const float* values);
    void BindVertexArray(unsigned int array);
    void BindBuffer(unsigned int target, unsigned int buffer);
    void ActiveTexture(unsigned int unit);
    void BindTexture(unsigned int target, unsigned int texture);
    // count floats from the buffer's start.
    void BufferSubData(unsigned int target, const float* values, int count);
    void DrawArrays(unsigned int mode, int first, int count);

private:
    void Put(unsigned int code, std::initializer_list<std::uint32_t> arguments);
    void PutFloats(const float* values, int count);

    std::vector<std::uint32_t> m_words;
};
