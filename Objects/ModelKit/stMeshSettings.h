/*
 * Holds a whole mesh description as plain fields with their defaults, so that a mesh can be set up
 * from one record instead of from its settings section.
 */
#pragma once

#include "foundation/stPhysicsData.h"
#include "Objects/ModelKit/stAnimation.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT3D.h"

// A whole mesh description as a record, for meshes made without a settings
// section (IModelKit::CopySettings).
struct stMeshSettings
{
    QuorrelGames::qeString meshFile;
    QuorrelGames::qeString texture;
    QuorrelGames::qeArray<stAnimation, const stAnimation&> animations;
    int animationIndex = -1;
    float speed = 0.0f;
    QuorrelGames::tagPOINT3D position;
    QuorrelGames::tagPOINT3D scale = QuorrelGames::tagPOINT3D(1.0f, 1.0f, 1.0f);
    QuorrelGames::tagPOINT3D rotation;
    bool fixUnitY = false;
    bool createPhysicsBody = true;
    bool castShadows = false;
    // Same as what QueryFlagsFor gives for a querymask outside 1 to 10.
    unsigned int queryFlags = 1;
    // 0 means no physics, as for the instance's m_physicsType.
    int physicsType = 0;
    stPhysicsData physics;
    QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&> subMeshNames;
};
