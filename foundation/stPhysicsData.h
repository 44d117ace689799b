#pragma once

#include "platform/base/Utils/tagPOINT3D.h"

// A mesh's physics settings, handed by pointer to IRenderPhysics::CreateBody
// and read during the call. The defaults are those of the mesh settings.
struct stPhysicsData
{
    float elasticity = 0.0f;
    float mass = 100.0f;
    float friction = 100.0f;
    float angularFactor = 1.0f;
    float gravity = -9.81f;
    QuorrelGames::tagPOINT3D primitiveSize;
    float radius = 0.0f;
};
