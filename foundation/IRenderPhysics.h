#pragma once

#include "foundation/IRenderMesh.h"
#include "foundation/stPhysicsData.h"
#include "platform/base/Utils/tagPOINT3D.h"

struct RenderBody;
using HRenderBody = RenderBody*;

// Physics bodies (RENDER_PHYSICS). A body moves its node: the node follows
// every move of the body at once, and the body starts from where its node
// is. Moving bodies fall under their gravity (units per second squared along
// y) onto the ground plane y = 0, where they bounce by their elasticity and
// slow down by their friction (units per second squared); an impulse changes
// a body's speed by impulse / mass. Bodies do not spin by themselves.
enum
{
    // A box of the record's primitive size (the mesh's bounds when 0).
    RENDER_BODY_BOX = 1,
    // A sphere of the record's radius (half the mesh's height when 0).
    RENDER_BODY_SPHERE = 2,
    // A body that moves only when told to.
    RENDER_BODY_STATIC = 3,
};

struct IRenderPhysics
{
    // A body for the mesh of node and entity; type is the mesh's physics
    // type (any type not listed above is a box). The record is read during
    // the call. Null without a node or a record.
    virtual HRenderBody CreateBody(HRenderNode node, HRenderEntity entity, int type,
                                   const stPhysicsData* data) = 0;
    virtual void DestroyBody(HRenderBody body) = 0;
    // Puts the body (and its node) at the world position, and stops it.
    virtual void SetBodyPosition(HRenderBody body, const QuorrelGames::tagPOINT3D* position) = 0;
    // Moves the body by delta in the space of node (space codes of
    // IRenderScene; node null: the body's own node).
    virtual void TranslateBody(HRenderBody body, HRenderNode node, const QuorrelGames::tagPOINT3D* delta,
                               int space) = 0;
    // Turns the body about the world axis through its position, degrees.
    virtual void RotateBody(HRenderBody body, const QuorrelGames::tagPOINT3D* axis, float angle) = 0;
    // Pushes the body at a world position (the push acts through its centre).
    virtual void ApplyImpulse(HRenderBody body, const QuorrelGames::tagPOINT3D* impulse,
                              const QuorrelGames::tagPOINT3D* position) = 0;

    // Reading a body back (for tests and tools).
    virtual void GetBodyVelocity(HRenderBody body, QuorrelGames::tagPOINT3D* out) = 0;
};
