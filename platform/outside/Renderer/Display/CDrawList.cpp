/*
 * Records OpenGL calls as 32-bit words in m_words and plays them back. Each recording method
 * appends its ECode and arguments through Put, and through PutFloats for arrays. Fingerprint
 * hashes the words so a frame can be compared with the one shown. Replay walks the same words with
 * CReader and makes one OpenGL call per command. The words carry no lengths except
 * BUFFER_SUB_DATA's count, so every recording method and its Replay case must agree on argument
 * count and order; a mismatch shifts every later command.
 */
#include "platform/outside/Renderer/Display/CDrawList.h"

#include <bit>

#include <epoxy/gl.h>

namespace
{
// Codes are numbered from zero in this order. A new code needs both a recording method and a case
// in Replay, or Replay stops at its first use.
enum ECode : std::uint32_t
{
    ENABLE,
    DISABLE,
    VIEWPORT,
    SCISSOR,
    CLEAR_COLOR,
    CLEAR_DEPTH,
    CLEAR,
    DEPTH_FUNC,
    BLEND_FUNC,
    BLEND_FUNC_SEPARATE,
    POLYGON_OFFSET,
    STENCIL_FUNC,
    STENCIL_OP,
    USE_PROGRAM,
    UNIFORM_1I,
    UNIFORM_1F,
    UNIFORM_2F,
    UNIFORM_3F,
    UNIFORM_4F,
    UNIFORM_MATRIX_4,
    BIND_VERTEX_ARRAY,
    BIND_BUFFER,
    ACTIVE_TEXTURE,
    BIND_TEXTURE,
    BUFFER_SUB_DATA, // target, count, then count floats
    DRAW_ARRAYS,
};

// Lanes 1 to 3 start one, two and three above this. Each Step is one-to-one in the value so far,
// so two lanes fed the same words still end apart.
const std::uint64_t HASH_START = 14695981039346656037ull;
const std::uint64_t HASH_FACTOR = 0x9E3779B97F4A7C15ull;

// Takes in 64 bits: a multiply by an odd number and a fold of the high half
// into the low, each one-to-one, so a different input or a different value
// so far always gives a different value, and a change in a high bit reaches
// the low bits of the steps after it.
std::uint64_t Step(std::uint64_t value, std::uint64_t input)
{
    // Two inputs differing only in bit 40 give products that agree below bit 40, because the
    // factor is odd. The fold then carries that difference down to bit 8.
    value = (value ^ input) * HASH_FACTOR;
    return value ^ (value >> 32);
}

// The first word is the low half, so words {1, 2} give 0x0000000200000001.
std::uint64_t Pair(const std::uint32_t* words) { return words[0] | static_cast<std::uint64_t>(words[1]) << 32; }

// A float is kept by its bits, so 0.0f and -0.0f are different words, and F() gives back the very
// same float.
std::uint32_t Word(float value) { return std::bit_cast<std::uint32_t>(value); }
// A uniform location of -1 is stored as 0xFFFFFFFF, and I() turns it back into -1.
std::uint32_t Word(int value) { return static_cast<std::uint32_t>(value); }

// Reads a command's arguments in turn.
class CReader
{
public:
    explicit CReader(const std::uint32_t* at) : m_at(at) {}
    // Each read takes one word and moves on, so a case must read in the order its recording method
    // wrote.
    GLuint U() { return *m_at++; }
    GLint I() { return static_cast<GLint>(*m_at++); }
    GLfloat F() { return std::bit_cast<GLfloat>(*m_at++); }
    // count floats, stepped over.
    const GLfloat* Floats(size_t count)
    {
        // Points into the list rather than copying it; the pointer is used only within one OpenGL
        // call during Replay.
        const GLfloat* values = reinterpret_cast<const GLfloat*>(m_at);
        m_at += count;
        return values;
    }
    const std::uint32_t* At() const { return m_at; }

private:
    const std::uint32_t* m_at;
};
}

std::uint64_t CDrawList::Fingerprint() const
{
    // Four lanes, each taking every fourth pair of words, work side by side;
    // then each lane is taken into the first.
    const size_t count = m_words.size();
    const std::uint32_t* words = m_words.data();
    std::uint64_t lanes[4] = {HASH_START, HASH_START + 1, HASH_START + 2, HASH_START + 3};
    size_t i = 0;
    // With 10 words this loop runs once: lane k takes words 2k and 2k+1, which covers words 0 to
    // 7.
    for (; i + 8 <= count; i += 8)
        for (int lane = 0; lane < 4; ++lane)
            lanes[lane] = Step(lanes[lane], Pair(words + i + 2 * lane));
    // The leftover words (8 and 9 in that example) go one at a time into lane 0.
    for (; i < count; ++i)
        lanes[0] = Step(lanes[0], words[i]);
    // The word count goes in, then lanes 1 to 3 in order. Since each Step is one-to-one, a change
    // in any single lane's value changes the result.
    std::uint64_t value = Step(lanes[0], count);
    for (int lane = 1; lane < 4; ++lane)
        value = Step(value, lanes[lane]);
    return value;
}

void CDrawList::Put(unsigned int code, std::initializer_list<std::uint32_t> arguments)
{
    // Nothing marks where a command ends, so the arguments given here must be exactly what Replay
    // reads for this code.
    m_words.push_back(code);
    for (std::uint32_t argument : arguments)
        m_words.push_back(argument);
}

void CDrawList::PutFloats(const float* values, int count)
{
    // No count is written here; BufferSubData writes its own, and UniformMatrix4fv's 16 is fixed.
    for (int i = 0; i < count; ++i)
        m_words.push_back(Word(values[i]));
}

void CDrawList::Enable(unsigned int capability) { Put(ENABLE, {capability}); }
void CDrawList::Disable(unsigned int capability) { Put(DISABLE, {capability}); }
void CDrawList::Viewport(int x, int y, int width, int height)
{
    Put(VIEWPORT, {Word(x), Word(y), Word(width), Word(height)});
}
void CDrawList::Scissor(int x, int y, int width, int height)
{
    Put(SCISSOR, {Word(x), Word(y), Word(width), Word(height)});
}
void CDrawList::ClearColor(float r, float g, float b, float a)
{
    Put(CLEAR_COLOR, {Word(r), Word(g), Word(b), Word(a)});
}
void CDrawList::ClearDepth(float depth) { Put(CLEAR_DEPTH, {Word(depth)}); }
void CDrawList::Clear(unsigned int mask) { Put(CLEAR, {mask}); }
void CDrawList::DepthFunc(unsigned int function) { Put(DEPTH_FUNC, {function}); }
void CDrawList::BlendFunc(unsigned int source, unsigned int destination) { Put(BLEND_FUNC, {source, destination}); }
void CDrawList::BlendFuncSeparate(unsigned int sourceColour, unsigned int destinationColour, unsigned int sourceAlpha,
                                  unsigned int destinationAlpha)
{
    Put(BLEND_FUNC_SEPARATE, {sourceColour, destinationColour, sourceAlpha, destinationAlpha});
}
void CDrawList::PolygonOffset(float factor, float units) { Put(POLYGON_OFFSET, {Word(factor), Word(units)}); }
void CDrawList::StencilFunc(unsigned int function, int reference, unsigned int mask)
{
    Put(STENCIL_FUNC, {function, Word(reference), mask});
}
void CDrawList::StencilOp(unsigned int fail, unsigned int depthFail, unsigned int pass)
{
    Put(STENCIL_OP, {fail, depthFail, pass});
}
void CDrawList::UseProgram(unsigned int program) { Put(USE_PROGRAM, {program}); }
void CDrawList::Uniform1i(int location, int value) { Put(UNIFORM_1I, {Word(location), Word(value)}); }
void CDrawList::Uniform1f(int location, float value) { Put(UNIFORM_1F, {Word(location), Word(value)}); }
void CDrawList::Uniform2f(int location, float x, float y) { Put(UNIFORM_2F, {Word(location), Word(x), Word(y)}); }
void CDrawList::Uniform3f(int location, float x, float y, float z)
{
    Put(UNIFORM_3F, {Word(location), Word(x), Word(y), Word(z)});
}
// Recorded as a UNIFORM_3F, so this gives the same words, and the same fingerprint, as calling
// Uniform3f.
void CDrawList::Uniform3fv(int location, const float* values) { Uniform3f(location, values[0], values[1], values[2]); }
void CDrawList::Uniform4fv(int location, const float* values)
{
    Put(UNIFORM_4F, {Word(location), Word(values[0]), Word(values[1]), Word(values[2]), Word(values[3])});
}
void CDrawList::UniformMatrix4fv(int location, const float* values)
{
    // Replay reads exactly 16 floats after the location.
    Put(UNIFORM_MATRIX_4, {Word(location)});
    PutFloats(values, 16);
}
void CDrawList::BindVertexArray(unsigned int array) { Put(BIND_VERTEX_ARRAY, {array}); }
void CDrawList::BindBuffer(unsigned int target, unsigned int buffer) { Put(BIND_BUFFER, {target, buffer}); }
void CDrawList::ActiveTexture(unsigned int unit) { Put(ACTIVE_TEXTURE, {unit}); }
void CDrawList::BindTexture(unsigned int target, unsigned int texture) { Put(BIND_TEXTURE, {target, texture}); }
void CDrawList::BufferSubData(unsigned int target, const float* values, int count)
{
    // For count 6 this writes the code, the target, the 6 and six floats: nine words.
    Put(BUFFER_SUB_DATA, {target, Word(count)});
    PutFloats(values, count);
}
void CDrawList::DrawArrays(unsigned int mode, int first, int count)
{
    Put(DRAW_ARRAYS, {mode, Word(first), Word(count)});
}

void CDrawList::Replay() const
{
    const std::uint32_t* const end = m_words.data() + m_words.size();
    CReader read(m_words.data());
    while (read.At() < end)
    {
        switch (read.U())
        {
        case ENABLE:
            glEnable(read.U());
            break;
        case DISABLE:
            glDisable(read.U());
            break;
        case VIEWPORT:
        {
            // The arguments are read into locals before the call because C++ leaves the evaluation
            // order of a call's arguments unspecified. Two reads in one argument list could take
            // the words in either order; a call with a single read among its arguments, as further
            // down, has no such choice.
            const GLint x = read.I(), y = read.I(), width = read.I(), height = read.I();
            glViewport(x, y, width, height);
            break;
        }
        case SCISSOR:
        {
            const GLint x = read.I(), y = read.I(), width = read.I(), height = read.I();
            glScissor(x, y, width, height);
            break;
        }
        case CLEAR_COLOR:
        {
            const GLfloat r = read.F(), g = read.F(), b = read.F(), a = read.F();
            glClearColor(r, g, b, a);
            break;
        }
        case CLEAR_DEPTH:
            glClearDepth(read.F());
            break;
        case CLEAR:
            glClear(read.U());
            break;
        case DEPTH_FUNC:
            glDepthFunc(read.U());
            break;
        case BLEND_FUNC:
        {
            const GLenum source = read.U(), destination = read.U();
            glBlendFunc(source, destination);
            break;
        }
        case BLEND_FUNC_SEPARATE:
        {
            const GLenum a = read.U(), b = read.U(), c = read.U(), d = read.U();
            glBlendFuncSeparate(a, b, c, d);
            break;
        }
        case POLYGON_OFFSET:
        {
            const GLfloat factor = read.F(), units = read.F();
            glPolygonOffset(factor, units);
            break;
        }
        case STENCIL_FUNC:
        {
            const GLenum function = read.U();
            const GLint reference = read.I();
            const GLuint mask = read.U();
            glStencilFunc(function, reference, mask);
            break;
        }
        case STENCIL_OP:
        {
            const GLenum fail = read.U(), depthFail = read.U(), pass = read.U();
            glStencilOp(fail, depthFail, pass);
            break;
        }
        case USE_PROGRAM:
            glUseProgram(read.U());
            break;
        case UNIFORM_1I:
        {
            const GLint location = read.I(), value = read.I();
            glUniform1i(location, value);
            break;
        }
        case UNIFORM_1F:
        {
            const GLint location = read.I();
            glUniform1f(location, read.F());
            break;
        }
        case UNIFORM_2F:
        {
            const GLint location = read.I();
            const GLfloat x = read.F(), y = read.F();
            glUniform2f(location, x, y);
            break;
        }
        case UNIFORM_3F:
        {
            const GLint location = read.I();
            const GLfloat x = read.F(), y = read.F(), z = read.F();
            glUniform3f(location, x, y, z);
            break;
        }
        case UNIFORM_4F:
        {
            const GLint location = read.I();
            glUniform4fv(location, 1, read.Floats(4));
            break;
        }
        case UNIFORM_MATRIX_4:
        {
            const GLint location = read.I();
            glUniformMatrix4fv(location, 1, GL_FALSE, read.Floats(16));
            break;
        }
        case BIND_VERTEX_ARRAY:
            glBindVertexArray(read.U());
            break;
        case BIND_BUFFER:
        {
            const GLenum target = read.U();
            glBindBuffer(target, read.U());
            break;
        }
        case ACTIVE_TEXTURE:
            glActiveTexture(read.U());
            break;
        case BIND_TEXTURE:
        {
            const GLenum target = read.U();
            glBindTexture(target, read.U());
            break;
        }
        case BUFFER_SUB_DATA:
        {
            const GLenum target = read.U();
            const GLint count = read.I();
            // The floats go to offset 0 of whatever buffer is bound to target at this point in the
            // replay; count 6 writes 24 bytes.
            glBufferSubData(target, 0, static_cast<GLsizeiptr>(count * sizeof(GLfloat)), read.Floats(count));
            break;
        }
        case DRAW_ARRAYS:
        {
            const GLenum mode = read.U();
            const GLint first = read.I(), count = read.I();
            glDrawArrays(mode, first, count);
            break;
        }
        default:
            // Only this class writes the list: an unknown code cannot be read past.
            return;
        }
    }
}
