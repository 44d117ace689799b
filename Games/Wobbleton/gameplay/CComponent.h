#pragma once

// One part of an environment section: a mesh, a light or a particle system,
// loaded by its name from "component.<name>" and shown with its section.
class CComponent
{
public:
    virtual ~CComponent();
    virtual bool Load(const wchar_t* name);
    virtual void Unload();
    virtual void Show(bool show);
};

// The kinds of component, by the section's "type".
enum
{
    COMPONENT_MESH = 1,
    COMPONENT_LIGHT = 2,
    COMPONENT_PARTICLE = 3,
};
