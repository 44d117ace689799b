#pragma once

#include <map>
#include <string>

class CDrawList;

// A linked pair of GLSL shaders and the places of their uniforms. Needs the
// window's OpenGL context to be current.
class CGLProgram
{
public:
    CGLProgram();
    ~CGLProgram();
    CGLProgram(const CGLProgram&) = delete;
    CGLProgram& operator=(const CGLProgram&) = delete;

    // Compiles and links; false, with the compiler's words, when that fails.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use(CDrawList& list) const;
    // -1 for a uniform the program does not have (or optimised away).
    int Uniform(const char* name);

private:
    unsigned int m_program;
    std::map<std::string, int> m_uniforms;
};
