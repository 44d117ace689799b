#pragma once

#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"
#include "platform/base/Utils/tagPOINT3D.h"

// Opaque handles that only the rendering module makes and frees; null means
// none. Every operation accepts null (and a handle already freed) and then
// does nothing, or answers 0, false or null.
struct RenderNode;
using HRenderNode = RenderNode*;
struct RenderEntity;
using HRenderEntity = RenderEntity*;

// Scene indexes: 0 the main view, 1 the target view.
enum
{
    RENDER_SCENE_MAIN = 0,
    RENDER_SCENE_TARGET = 1,
};

// Axis codes of RotateNode.
enum
{
    RENDER_AXIS_X = 1,
    RENDER_AXIS_Y = 2,
    RENDER_AXIS_Z = 3,
    // Not an axis: the node's orientation is reset (angle and space unused).
    RENDER_AXIS_RESET = 4,
};

// Space codes of TranslateNode, RotateNode, TranslateBody and GetNodePosition.
// Rotations are right-handed, in degrees, about an axis through the node's
// own position.
enum
{
    // The world's axes (a position: the world position).
    RENDER_SPACE_WORLD = 0,
    // The node's own axes (a position: relative to the parent).
    RENDER_SPACE_LOCAL = 1,
    // The parent's axes (a position: relative to the parent).
    RENDER_SPACE_PARENT = 2,
    // The world's axes, as turns about a fixed vertical use them.
    RENDER_SPACE_WORLD_AXES = 3,
};

// Fog modes of SetFog.
enum
{
    RENDER_FOG_NONE = 0,
    RENDER_FOG_EXPONENTIAL = 1,
    RENDER_FOG_SQUARED_EXPONENTIAL = 2,
    RENDER_FOG_LINEAR = 3,
};

// Node flags.
enum
{
    // A helper node (a pivot) that carries nothing to draw itself.
    RENDER_NODE_PIVOT = 1,
};

// The rendering module's scenes (RENDER_SCENE): a scene graph per scene,
// whose nodes have a parent, a position, an orientation and a scale; the
// viewports that show the scenes; the look of a scene; picking; quitting.
//
// A node belongs to the scene it was made in. It is in the scene (drawn and
// pickable) while its chain of parents reaches the scene's root; otherwise it
// is a free node whose position is its world position. Each scene has one
// camera, held in a node of its own (IRenderCamera), looking along its
// node's -z with +y up.
struct IRenderScene
{
    // A new node at the origin: under parent when given, otherwise under the
    // scene's root when inScene is true, otherwise free. Null for an unknown
    // scene (0 to 15).
    virtual HRenderNode CreateNode(int scene, bool inScene, HRenderNode parent) = 0;
    // Frees the node. Its children are never freed: they go to the scene's
    // root (toSceneRoot) or become free, keeping where they are in the world.
    // A camera's node, or a mesh's node while the mesh lives, is not freed.
    virtual void DestroyNode(HRenderNode node, bool toSceneRoot) = 0;
    // Hangs child under parent (under the scene's root when parent is null),
    // keeping its position and orientation relative to its new parent. A node
    // is never hung under itself or one of its own children.
    virtual void AttachNode(int scene, HRenderNode child, HRenderNode parent) = 0;
    // Takes node from its parent. toSceneRoot hangs it under the scene's root,
    // otherwise it becomes free. keepWorldTransform keeps it where it is in
    // the world; otherwise its position and orientation relative to the old
    // parent become its new ones.
    virtual void DetachNode(int scene, HRenderNode node, bool toSceneRoot, bool keepWorldTransform) = 0;
    // The position relative to the parent.
    virtual void SetNodePosition(HRenderNode node, const QuorrelGames::tagPOINT3D* position) = 0;
    // The world position (space 0 or 3) or the position relative to the
    // parent (space 1 or 2). out is left alone for a null node.
    virtual void GetNodePosition(HRenderNode node, QuorrelGames::tagPOINT3D* out, int space) = 0;
    virtual void TranslateNode(HRenderNode node, const QuorrelGames::tagPOINT3D* delta, int space) = 0;
    // Turns the node by angle degrees about axis (1 x, 2 y, 3 z) in space;
    // axis 4 resets the orientation.
    virtual void RotateNode(HRenderNode node, float angle, int axis, int space) = 0;
    // Gives node the world position (position) and the world orientation
    // (orientation) of source.
    virtual void CopyNodePose(HRenderNode node, HRenderNode source, bool position, bool orientation) = 0;
    virtual void SetNodeFlag(HRenderNode node, unsigned int flags) = 0;

    // A viewport showing scene over the window: position and size are
    // fractions of the window; zOrder puts it over lower ones; aspectRatio
    // (width over height) shapes its camera's view, 0 for the viewport's own.
    // False for an unknown scene or an empty size. The main scene's viewport
    // covers the window from the start.
    virtual bool CreateViewport(const QuorrelGames::tagPOINT2D* position, const QuorrelGames::tagPOINT2D* size,
                                int scene, int zOrder, float aspectRatio) = 0;
    virtual void HideViewport(int scene) = 0;
    virtual void DestroyViewport(int scene) = 0;
    // The size in pixels of the scene's viewport; 0 by 0 without one.
    virtual void GetViewportSize(int scene, int* width, int* height) = 0;

    // The scene's look. Colours are four bytes: blue, green, red, alpha.
    virtual void SetSkyBox(int scene, const wchar_t* image, bool enabled, float distance) = 0;
    // mode is one of RENDER_FOG_*.
    virtual void SetFog(int scene, int mode, const unsigned char colour[4], float density, float nearDistance,
                        float farDistance) = 0;
    virtual void SetAmbientLight(int scene, const unsigned char colour[4]) = 0;
    virtual void SetShadowColour(int scene, const unsigned char colour[4]) = 0;
    virtual void SetViewportColour(int scene, const unsigned char colour[4]) = 0;

    // The mesh under the system cursor in scene's viewport: a ray from the
    // scene's camera through the cursor, tested against the bounds of the
    // visible meshes in the scene whose query flags share a bit with mask.
    // The nearest wins. Answers its flags within the mask, fills node and
    // name (each may be null) and answers 0 when nothing is hit.
    virtual unsigned int PickUnderCursor(int scene, HRenderNode* node, QuorrelGames::qeString* name,
                                         unsigned int mask) = 0;
    // The same test along a ray from origin in direction, leaving out the
    // mesh ignore; distance (may be null) gets the distance to the hit.
    virtual unsigned int RayQuery(int scene, const QuorrelGames::tagPOINT3D* origin,
                                  const QuorrelGames::tagPOINT3D* direction, HRenderEntity ignore, unsigned int mask,
                                  HRenderNode* node, float* distance) = 0;

    // Ends the main loop, as IRenderer::Close does.
    virtual void RequestQuit() = 0;

    // Reading the scene back (for tests and tools).
    // The orientation as a unit quaternion w, x, y, z (world or relative to
    // the parent, as for positions).
    virtual void GetNodeOrientation(HRenderNode node, float out[4], int space) = 0;
    virtual HRenderNode GetNodeParent(HRenderNode node) = 0;
    virtual bool IsNodeInScene(HRenderNode node) = 0;
    virtual unsigned int GetNodeFlags(HRenderNode node) = 0;
    virtual bool IsViewportVisible(int scene) = 0;
};
