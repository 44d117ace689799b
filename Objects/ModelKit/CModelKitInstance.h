#pragma once

#include "foundation/IRenderPhysics.h"
#include "foundation/qeArray.h"
#include "foundation/stPhysicsData.h"
#include "Objects/ModelKit/CAnimationBlender.h"
#include "Objects/ModelKit/IModelKit.h"
#include "Objects/ModelKit/stAnimation.h"

class CModelKit;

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
    void ReadDescription();
    void ReadPhysics();
    void ReadAnimations();
    void CreateShadow();
    void CreateSubMeshes();
    // Puts the shadow under the mesh at the ground level, or hides it.
    void UpdateShadow(bool visible);
    bool HasBodyToMove() const { return m_nPhysicsType != 0 && m_body; }

    QuorrelGames::qeString m_strMeshFile;
    QuorrelGames::qeString m_strTexture;
    QuorrelGames::qeString m_strShadowName;
    HRenderNode m_node;
    HRenderEntity m_entity;
    HRenderBody m_body;
    IAnimatedMeshSink* m_pAnimationSink; // not owned
    QuorrelGames::qeArray<stAnimation, const stAnimation&> m_animations;
    int m_nAnimationIndex;
    float m_fSpeed;
    float m_fGroundLevel;
    CAnimationBlender m_blender;
    bool m_bPositionGiven;
    bool m_bScaleGiven;
    bool m_bRotationGiven;
    bool m_bPlaying;
    bool m_bFixUnitY;
    bool m_bCreatePhysicsBody;
    bool m_bCastShadows;
    bool m_bAlwaysShowShadow;
    bool m_bDetachOnHide;
    unsigned int m_nQueryFlags;
    int m_nPhysicsType; // 0: no physics
    stPhysicsData m_physics;
    QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&> m_subMeshNames;
    QuorrelGames::qeArray<CModelKit*, CModelKit*> m_subMeshes; // owned
    CModelKit* m_pShadow;                                       // owned
};
