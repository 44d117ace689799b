#pragma once
// A rendering module of the tests' own: it hands every call to the run
// tree's real renderer, so the scene keeps its real state, and writes down
// the calls that change the scenes (their nodes and their look), meshes and
// bodies.

#include <string>
#include <vector>

#include "foundation/IRenderer.h"

// One line per call, "<operation> <mesh name> <arguments>": nodes, entities
// and bodies go by the name their mesh was made with ("-" for none, "?" for
// one the module did not make as a mesh); numbers are written as %g.
using RenderCallLog = std::vector<std::wstring>;

struct IRecordingRenderer : public IRenderer
{
    virtual RenderCallLog& GetCalls() = 0;
};
