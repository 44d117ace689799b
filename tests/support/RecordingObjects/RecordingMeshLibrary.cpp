// Recording meshes: every typed operation writes itself down.

#include "foundation/CObjectExports.h"
#include "tests/support/RecordingObjects/CRecordingObject.h"

using QuorrelGames::tagPOINT3D;

namespace
{
// Formats a point as whole numbers "x,y,z", truncating toward zero, or as "null" for a missing
// point; for example (1.7, -2.2, 3) gives "1,-2,3".
std::wstring Point(const tagPOINT3D* p)
{
    return p ? std::to_wstring(int(p->x)) + L"," + std::to_wstring(int(p->y)) + L"," + std::to_wstring(int(p->z))
             : L"null";
}

// Each override logs itself. The overrides that return values answer with fixed numbers, so tests
// can check how the caller uses them.
class CRecordingMesh : public CRecordingObject<IModelKit>
{
public:
    CRecordingMesh() : CRecordingObject(OBJECT_MODELKIT, L"mesh") {}

    // The object itself stands in for its scene node.
    HRenderNode GetNode() override
    {
        Log(L"GetNode");
        // Tests can compare a node they receive with the mesh's own address, as CopyPose does when
        // it logs "self".
        return reinterpret_cast<HRenderNode>(this);
    }
    void SetAnimationSink(IAnimatedMeshSink* sink) override { Log(sink ? L"SetAnimationSink" : L"SetAnimationSink null"); }
    bool PlayAnimation(const wchar_t* name, float, bool, float) override
    {
        Log(std::wstring(L"PlayAnimation ") + (name ? name : L"null"));
        // Succeeds for any non-empty name.
        return name && *name;
    }
    bool PlayAnimationIndex(int index) override
    {
        Log(L"PlayAnimationIndex " + std::to_wstring(index));
        // Valid indices are 0 to 2, since GetAnimationCount always reports 3; that call is not
        // logged itself.
        return index >= 0 && index < GetAnimationCount();
    }
    void StopAnimation() override { Log(L"StopAnimation"); }
    void EnableAnimation(int index) override { Log(L"EnableAnimation " + std::to_wstring(index)); }
    void SetDirection(const tagPOINT3D* angles) override { Log(L"SetDirection " + Point(angles)); }
    void SetTrackingNode(HRenderNode target) override { Log(target ? L"SetTrackingNode" : L"SetTrackingNode null"); }
    void Translate(const tagPOINT3D* delta) override { Log(L"Translate " + Point(delta)); }
    void Rotate(const tagPOINT3D* angles) override { Log(L"Rotate " + Point(angles)); }
    void CopyPose(HRenderNode node, bool a, bool b) override
    {
        // Logs whether the node is this mesh and the two flags as 1 or 0, for example "CopyPose
        // self,1,0".
        Log(std::wstring(L"CopyPose ") + (node == reinterpret_cast<HRenderNode>(this) ? L"self" : L"other") + (a ? L",1" : L",0") +
            (b ? L",1" : L",0"));
    }
    void CreatePhysicsBody(int physicsType) override { Log(L"CreatePhysicsBody " + std::to_wstring(physicsType)); }
    bool SetMeshProperty(bool byName, const wchar_t*, void*, void*) override
    {
        Log(byName ? L"SetMeshProperty attach" : L"SetMeshProperty detach");
        return true;
    }
    void ApplyImpulse(const tagPOINT3D* impulse, const tagPOINT3D* position) override
    {
        Log(L"ApplyImpulse " + Point(impulse) + L" at " + Point(position));
    }
    // Not logged, unlike most calls; it always answers 1.5.
    float GetMeshProperty() override { return 1.5f; }
    void GetExtent(tagPOINT3D* out) override
    {
        // out must not be null; it always receives (1, 2, 3).
        Log(L"GetExtent");
        *out = tagPOINT3D(1.0f, 2.0f, 3.0f);
    }
    // name must not be null; it is appended as it is.
    void SetMaterial(const wchar_t* name) override { Log(std::wstring(L"SetMaterial ") + name); }
    void CopySettings(const stMeshSettings*) override { Log(L"CopySettings"); }
    int GetAnimationCount() override { return 3; }
};
}

OBJECT_LIBRARY_EXPORTS(CRecordingMesh)
