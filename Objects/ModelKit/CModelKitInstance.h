#pragma once

#include "foundation/CRenderer.h"
#include "foundation/IModelKit.h"
#include "foundation/IRenderPhysics.h"
#include "foundation/stPhysicsData.h"
#include "Objects/ModelKit/CAnimationBlender.h"
#include "Objects/ModelKit/stAnimation.h"
#include "platform/base/Utils/qeArray.h"

class CModelKit;
struct IRenderMesh;
struct IRenderScene;

// A mesh object: one 3-D mesh in the rendering module, described by the
// settings section "mesh.<name>", with its optional physics body, sub-meshes
// and shadow, and its named animations played with cross-fades.
class CModelKitInstance : public IModelKit
{
public:
    CModelKitInstance();
    // Frees only what the object itself holds: Release has freed its
    // rendering resources, sub-meshes and shadow before.
    ~CModelKitInstance() override;

    bool Create(const wchar_t* name) override;
    bool Build() override;
    void Release() override;
    void Update(float dt) override;
    void SetPosition(const QuorrelGames::tagPOINT3D* position) override;
    void GetPosition(QuorrelGames::tagPOINT3D* out) override;
    void SetVisible(bool visible) override;

    HRenderNode GetNode() override;
    void SetAnimationSink(IAnimatedMeshSink* sink) override;
    bool PlayAnimation(const wchar_t* name, float blendTime, bool loop, float speed) override;
    bool PlayAnimationIndex(int index) override;
    void StopAnimation() override;
    void EnableAnimation(int index) override;
    void SetDirection(const QuorrelGames::tagPOINT3D* angles) override;
    void SetTrackingNode(HRenderNode target) override;
    void Translate(const QuorrelGames::tagPOINT3D* delta) override;
    void Rotate(const QuorrelGames::tagPOINT3D* angles) override;
    void CopyPose(HRenderNode source, bool a, bool b) override;
    void CreatePhysicsBody(int physicsType) override;
    bool SetMeshProperty(bool byName, const wchar_t* name, void* p, void* q) override;
    void ApplyImpulse(const QuorrelGames::tagPOINT3D* impulse, const QuorrelGames::tagPOINT3D* position) override;
    float GetMeshProperty() override;
    void GetExtent(QuorrelGames::tagPOINT3D* out) override;
    void SetMaterial(const wchar_t* name) override;
    void CopySettings(const stMeshSettings* settings) override;
    int GetAnimationCount() override;

    // The picking flag of a "querymask" value: n from 1 to 10 gives bit n - 1,
    // anything else gives 1.
    static unsigned int QueryFlagsFor(int queryMask);
    // One "animation<n>" value, "name,speed,blendSeconds,loop"; false for a
    // value of any other number of parts.
    static bool ParseAnimation(const wchar_t* text, stAnimation& out);

private:
    // The rendering module's parts, through the object's own wrapper: a mesh
    // is moved, posed and shown frame after frame.
    IRenderScene* Scene();
    IRenderMesh* Mesh();
    IRenderPhysics* Physics();

    void ReadDescription();
    void ReadPhysics();
    void ReadAnimations();
    void CreateShadow();
    void CreateSubMeshes();
    // Puts the shadow under the mesh at the ground level, or hides it.
    void UpdateShadow(bool visible);
    bool HasBodyToMove() const { return m_physicsType != 0 && m_body; }

    QuorrelGames::qeString m_meshFile;
    QuorrelGames::qeString m_texture;
    QuorrelGames::qeString m_shadowName;
    CRenderer m_renderer;
    HRenderNode m_node;
    HRenderEntity m_entity;
    HRenderBody m_body;
    IAnimatedMeshSink* m_animationSink; // not owned
    QuorrelGames::qeArray<stAnimation, const stAnimation&> m_animations;
    int m_animationIndex;
    float m_speed;
    float m_groundLevel;
    CAnimationBlender m_blender;
    bool m_positionGiven;
    bool m_scaleGiven;
    bool m_rotationGiven;
    bool m_playing;
    bool m_fixUnitY;
    bool m_createPhysicsBody;
    bool m_castShadows;
    bool m_alwaysShowShadow;
    bool m_detachOnHide;
    unsigned int m_queryFlags;
    int m_physicsType; // 0: no physics
    stPhysicsData m_physics;
    QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&> m_subMeshNames;
    QuorrelGames::qeArray<CModelKit*, CModelKit*> m_subMeshes; // owned
    CModelKit* m_shadow;                                       // owned
};
