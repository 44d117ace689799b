/*
 * Compiles a vertex shader and a fragment shader, links them into m_program, and caches uniform
 * locations by name. Build needs the context current and must succeed before Use and Uniform refer
 * to a program. Use only records the switch into a draw list.
 */
#include "platform/outside/Renderer/Display/CGLProgram.h"

#include <epoxy/gl.h>

#include "platform/outside/Renderer/Display/CDrawList.h"

namespace
{
GLuint Compile(GLenum kind, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    // The driver's log, cut to 1023 characters, becomes the error. The shader is deleted and 0 is
    // returned, which Build treats as failure.
    error = log;
    glDeleteShader(shader);
    return 0;
}
}

CGLProgram::CGLProgram() : m_program(0) {}

CGLProgram::~CGLProgram()
{
    if (m_program)
        glDeleteProgram(m_program);
}

bool CGLProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex)
        return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment)
    {
        glDeleteShader(vertex);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    // Attached shaders are only flagged for deletion and go away with the program, so deleting
    // them here is fine.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok)
        return true;
    char log[1024] = {};
    glGetProgramInfoLog(m_program, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(m_program);
    m_program = 0;
    return false;
}

// This takes effect when the list is replayed, not now.
void CGLProgram::Use(CDrawList& list) const { list.UseProgram(m_program); }

int CGLProgram::Uniform(const char* name)
{
    auto found = m_uniforms.find(name);
    if (found == m_uniforms.end())
        found = m_uniforms.emplace(name, glGetUniformLocation(m_program, name)).first;
    return found->second;
}
