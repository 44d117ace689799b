// The recording rendering module: see IRecordingRenderer.h.

#include <cwchar>
#include <map>

#include "foundation/CModuleExports.h"
#include "foundation/IRenderMesh.h"
#include "foundation/IRenderPhysics.h"
#include "foundation/IRenderScene.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "tests/Objects/ModelKit/RecordingRenderer/IRecordingRenderer.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;
using QuorrelGames::tagPOINT3D;

namespace
{
// Names of what the module made, and the log they are written into.
class CCallLog
{
public:
    void Add(const std::wstring& line) { calls.push_back(line); }

    // A null handle gives "-". A handle never named by CreateMesh or CreateBody, such as a node
    // from CreateNode, gives "?".
    std::wstring Name(const void* handle) const
    {
        if (!handle)
            return L"-";
        auto found = names.find(handle);
        return found != names.end() ? found->second : L"?";
    }

    // Formatted with %g: 1.0 becomes "1", 0.5 becomes "0.5" and -9.81 becomes "-9.81".
    static std::wstring Number(float value)
    {
        wchar_t text[32];
        std::swprintf(text, 32, L"%g", static_cast<double>(value));
        return text;
    }

    // A point becomes "x,y,z" without spaces, such as "1,2,-3", or "null" for a null pointer.
    static std::wstring Point(const tagPOINT3D* p)
    {
        return p ? Number(p->x) + L"," + Number(p->y) + L"," + Number(p->z) : L"null";
    }

    static std::wstring Flag(bool value) { return value ? L"1" : L"0"; }

    // Four bytes in the order given.
    static std::wstring Colour(const unsigned char colour[4])
    {
        if (!colour)
            return L"null";
        return std::to_wstring(colour[0]) + L"," + std::to_wstring(colour[1]) + L"," + std::to_wstring(colour[2]) +
               L"," + std::to_wstring(colour[3]);
    }

    // The three recorders share one log and one name map. The map is keyed by the node, entity or
    // body handle and holds the name the mesh was made with.
    RenderCallLog calls;
    std::map<const void*, std::wstring> names;
};

// Every call is forwarded to the real scene once Bind has set it. Only the calls that change a
// node, its attachment or the look of a scene are written down, each before it is forwarded.
class CRecordingScene : public IRenderScene
{
public:
    explicit CRecordingScene(CCallLog& log) : m_real(nullptr), m_log(log) {}
    void Bind(IRenderScene* real) { m_real = real; }

    // Nodes made here get no name, so the log shows them as "?".
    HRenderNode CreateNode(int scene, bool inScene, HRenderNode parent) override
    {
        return m_real->CreateNode(scene, inScene, parent);
    }
    void DestroyNode(HRenderNode node, bool toSceneRoot) override { m_real->DestroyNode(node, toSceneRoot); }
    void AttachNode(int scene, HRenderNode child, HRenderNode parent) override
    {
        m_log.Add(L"AttachNode " + m_log.Name(child) + L" under " + m_log.Name(parent) + L" set " +
                  std::to_wstring(scene));
        m_real->AttachNode(scene, child, parent);
    }
    void DetachNode(int scene, HRenderNode node, bool toSceneRoot, bool keepWorldTransform) override
    {
        m_log.Add(L"DetachNode " + m_log.Name(node) + L" set " + std::to_wstring(scene) + L" root " +
                  m_log.Flag(toSceneRoot) + L" keep " + m_log.Flag(keepWorldTransform));
        m_real->DetachNode(scene, node, toSceneRoot, keepWorldTransform);
    }
    // Setting a node's position through the scene is not written down; the mesh's SetPosition is.
    void SetNodePosition(HRenderNode node, const tagPOINT3D* position) override
    {
        m_real->SetNodePosition(node, position);
    }
    void GetNodePosition(HRenderNode node, tagPOINT3D* out, int space) override
    {
        m_real->GetNodePosition(node, out, space);
    }
    void TranslateNode(HRenderNode node, const tagPOINT3D* delta, int space) override
    {
        m_log.Add(L"TranslateNode " + m_log.Name(node) + L" " + m_log.Point(delta) + L" space " +
                  std::to_wstring(space));
        m_real->TranslateNode(node, delta, space);
    }
    void RotateNode(HRenderNode node, float angle, int axis, int space) override
    {
        m_log.Add(L"RotateNode " + m_log.Name(node) + L" " + m_log.Number(angle) + L" axis " + std::to_wstring(axis) +
                  L" space " + std::to_wstring(space));
        m_real->RotateNode(node, angle, axis, space);
    }
    void CopyNodePose(HRenderNode node, HRenderNode source, bool position, bool orientation) override
    {
        // The two flags are written as "position,orientation", such as "1,0".
        m_log.Add(L"CopyNodePose " + m_log.Name(node) + L" from " + m_log.Name(source) + L" " +
                  m_log.Flag(position) + L"," + m_log.Flag(orientation));
        m_real->CopyNodePose(node, source, position, orientation);
    }
    void SetNodeFlag(HRenderNode node, unsigned int flags) override { m_real->SetNodeFlag(node, flags); }
    bool CreateViewport(const tagPOINT2D* position, const tagPOINT2D* size, int scene, int zOrder,
                        float aspectRatio) override
    {
        return m_real->CreateViewport(position, size, scene, zOrder, aspectRatio);
    }
    void HideViewport(int scene) override { m_real->HideViewport(scene); }
    void DestroyViewport(int scene) override { m_real->DestroyViewport(scene); }
    void GetViewportSize(int scene, int* width, int* height) override
    {
        m_real->GetViewportSize(scene, width, height);
    }
    void SetSkyBox(int scene, const wchar_t* image, bool enabled, float distance) override
    {
        m_log.Add(L"SetSkyBox set " + std::to_wstring(scene) + L" " + (image ? image : L"null") + L" " +
                  m_log.Flag(enabled) + L" distance " + m_log.Number(distance));
        m_real->SetSkyBox(scene, image, enabled, distance);
    }
    void SetFog(int scene, int mode, const unsigned char colour[4], float density, float nearDistance,
                float farDistance) override
    {
        m_log.Add(L"SetFog set " + std::to_wstring(scene) + L" mode " + std::to_wstring(mode) + L" colour " +
                  m_log.Colour(colour) + L" density " + m_log.Number(density) + L" near " +
                  m_log.Number(nearDistance) + L" far " + m_log.Number(farDistance));
        m_real->SetFog(scene, mode, colour, density, nearDistance, farDistance);
    }
    void SetAmbientLight(int scene, const unsigned char colour[4]) override
    {
        m_log.Add(L"SetAmbientLight set " + std::to_wstring(scene) + L" " + m_log.Colour(colour));
        m_real->SetAmbientLight(scene, colour);
    }
    void SetShadowColour(int scene, const unsigned char colour[4]) override
    {
        m_log.Add(L"SetShadowColour set " + std::to_wstring(scene) + L" " + m_log.Colour(colour));
        m_real->SetShadowColour(scene, colour);
    }
    void SetViewportColour(int scene, const unsigned char colour[4]) override
    {
        m_log.Add(L"SetViewportColour set " + std::to_wstring(scene) + L" " + m_log.Colour(colour));
        m_real->SetViewportColour(scene, colour);
    }
    unsigned int PickUnderCursor(int scene, HRenderNode* node, qeString* name, unsigned int mask) override
    {
        return m_real->PickUnderCursor(scene, node, name, mask);
    }
    unsigned int RayQuery(int scene, const tagPOINT3D* origin, const tagPOINT3D* direction, HRenderEntity ignore,
                          unsigned int mask, HRenderNode* node, float* distance) override
    {
        // Only the name of the ignored entity is written, not the ray.
        m_log.Add(L"RayQuery " + m_log.Name(ignore));
        return m_real->RayQuery(scene, origin, direction, ignore, mask, node, distance);
    }
    void RequestQuit() override { m_real->RequestQuit(); }
    void GetNodeOrientation(HRenderNode node, float out[4], int space) override
    {
        m_real->GetNodeOrientation(node, out, space);
    }
    HRenderNode GetNodeParent(HRenderNode node) override { return m_real->GetNodeParent(node); }
    bool IsNodeInScene(HRenderNode node) override { return m_real->IsNodeInScene(node); }
    unsigned int GetNodeFlags(HRenderNode node) override { return m_real->GetNodeFlags(node); }
    bool IsViewportVisible(int scene) override { return m_real->IsViewportVisible(scene); }

private:
    IRenderScene* m_real;
    CCallLog& m_log;
};

// This follows the same rule as the scene: reads pass straight through, and changes are written
// down and then forwarded.
class CRecordingMesh : public IRenderMesh
{
public:
    explicit CRecordingMesh(CCallLog& log) : m_real(nullptr), m_log(log) {}
    void Bind(IRenderMesh* real) { m_real = real; }

    HRenderNode CreateMesh(int renderSet, const wchar_t* name, const wchar_t* meshFile, HRenderEntity* entity,
                           bool castShadows, bool inScene, bool fixUnitY) override
    {
        // The real call comes first, so that the handles it returns can be named after the mesh.
        // The line is still written when creation gives no node; that node is then left unnamed.
        HRenderNode node = m_real->CreateMesh(renderSet, name, meshFile, entity, castShadows, inScene, fixUnitY);
        // Every mesh made with a null or empty name shares the label "(unnamed)".
        const std::wstring label = name && *name ? name : L"(unnamed)";
        m_log.Add(L"CreateMesh " + label + L" set " + std::to_wstring(renderSet) + L" file " +
                  (meshFile ? meshFile : L"null") + L" shadows " + m_log.Flag(castShadows) + L" inScene " +
                  m_log.Flag(inScene) + L" fixUnitY " + m_log.Flag(fixUnitY));
        if (node)
            m_log.names[node] = label;
        if (entity && *entity)
            m_log.names[*entity] = label;
        return node;
    }
    void DestroyMesh(int renderSet, HRenderNode node, HRenderEntity entity) override
    {
        // The names are looked up before they are erased, so the line still shows the mesh's name.
        m_log.Add(L"DestroyMesh " + m_log.Name(node) + L" set " + std::to_wstring(renderSet) + L" entity " +
                  m_log.Name(entity));
        m_real->DestroyMesh(renderSet, node, entity);
        // Handles may come back for new meshes.
        m_log.names.erase(node);
        m_log.names.erase(entity);
    }
    void SetQueryFlags(HRenderEntity entity, unsigned int flags) override
    {
        m_log.Add(L"SetQueryFlags " + m_log.Name(entity) + L" " + std::to_wstring(flags));
        m_real->SetQueryFlags(entity, flags);
    }
    void SetTexture(HRenderEntity entity, const wchar_t* texture) override
    {
        m_log.Add(L"SetTexture " + m_log.Name(entity) + L" " + (texture ? texture : L"null"));
        m_real->SetTexture(entity, texture);
    }
    void SetScale(HRenderNode node, const tagPOINT3D* scale) override
    {
        m_log.Add(L"SetScale " + m_log.Name(node) + L" " + m_log.Point(scale));
        m_real->SetScale(node, scale);
    }
    void SetPosition(HRenderNode node, const tagPOINT3D* position) override
    {
        m_log.Add(L"SetPosition " + m_log.Name(node) + L" " + m_log.Point(position));
        m_real->SetPosition(node, position);
    }
    void GetPosition(HRenderNode node, tagPOINT3D* out) override { m_real->GetPosition(node, out); }
    void SetVisible(int renderSet, HRenderNode node, bool visible, bool detachOnHide, bool cascade) override
    {
        m_log.Add(L"SetVisible " + m_log.Name(node) + L" set " + std::to_wstring(renderSet) + L" " +
                  m_log.Flag(visible) + L" detach " + m_log.Flag(detachOnHide) + L" cascade " + m_log.Flag(cascade));
        m_real->SetVisible(renderSet, node, visible, detachOnHide, cascade);
    }
    void SetTrackingNode(HRenderNode node, HRenderNode target) override
    {
        m_log.Add(L"SetTrackingNode " + m_log.Name(node) + L" to " + m_log.Name(target));
        m_real->SetTrackingNode(node, target);
    }
    void GetSize(HRenderEntity entity, tagPOINT3D* out) override { m_real->GetSize(entity, out); }
    void SetMaterial(HRenderEntity entity, const wchar_t* material) override
    {
        m_log.Add(L"SetMaterial " + m_log.Name(entity) + L" " + (material ? material : L"null"));
        m_real->SetMaterial(entity, material);
    }
    void SetRotation(HRenderNode node, const tagPOINT3D* angles) override
    {
        m_log.Add(L"SetRotation " + m_log.Name(node) + L" " + m_log.Point(angles));
        m_real->SetRotation(node, angles);
    }
    float GetBoundingRadius(HRenderEntity entity) override { return m_real->GetBoundingRadius(entity); }
    bool AttachByName(const wchar_t* point, HRenderEntity entity, void* p, void* q) override
    {
        // Only the entity and the point are written; p and q are passed on unread.
        m_log.Add(L"AttachByName " + m_log.Name(entity) + L" " + (point ? point : L"null"));
        return m_real->AttachByName(point, entity, p, q);
    }
    bool Detach(HRenderEntity entity, void* p, void* q) override
    {
        m_log.Add(L"Detach " + m_log.Name(entity));
        return m_real->Detach(entity, p, q);
    }
    // Lookups and reads are not written down.
    HRenderEntity GetEntity(HRenderNode node) override { return m_real->GetEntity(node); }
    bool IsVisible(HRenderEntity entity) override { return m_real->IsVisible(entity); }
    unsigned int GetQueryFlags(HRenderEntity entity) override { return m_real->GetQueryFlags(entity); }
    void GetTexture(HRenderEntity entity, qeString& out) override { m_real->GetTexture(entity, out); }
    void GetMaterial(HRenderEntity entity, qeString& out) override { m_real->GetMaterial(entity, out); }

private:
    IRenderMesh* m_real;
    CCallLog& m_log;
};

// Bodies are logged by the name of their node's mesh. This is why a line reads "TranslateBody Ball
// frame Ball".
class CRecordingPhysics : public IRenderPhysics
{
public:
    explicit CRecordingPhysics(CCallLog& log) : m_real(nullptr), m_log(log) {}
    void Bind(IRenderPhysics* real) { m_real = real; }

    HRenderBody CreateBody(HRenderNode node, HRenderEntity entity, int type, const stPhysicsData* data) override
    {
        // Unlike CreateMesh, the line is written before the real call, because a body's name comes
        // from the node that is already known. The physics data is appended only when a pointer is
        // given.
        std::wstring line = L"CreateBody " + m_log.Name(node) + L" type " + std::to_wstring(type);
        if (data)
            line += L" elasticity " + m_log.Number(data->elasticity) + L" mass " + m_log.Number(data->mass) +
                    L" friction " + m_log.Number(data->friction) + L" angular " + m_log.Number(data->angularFactor) +
                    L" gravity " + m_log.Number(data->gravity) + L" size " + m_log.Point(&data->primitiveSize) +
                    L" radius " + m_log.Number(data->radius);
        m_log.Add(line);
        HRenderBody body = m_real->CreateBody(node, entity, type, data);
        // Only a body that is actually made is named; a failed creation still leaves its line in
        // the log.
        if (body)
            m_log.names[body] = m_log.Name(node);
        return body;
    }
    void DestroyBody(HRenderBody body) override
    {
        m_log.Add(L"DestroyBody " + m_log.Name(body));
        m_real->DestroyBody(body);
        m_log.names.erase(body);
    }
    void SetBodyPosition(HRenderBody body, const tagPOINT3D* position) override
    {
        m_log.Add(L"SetBodyPosition " + m_log.Name(body) + L" " + m_log.Point(position));
        m_real->SetBodyPosition(body, position);
    }
    void TranslateBody(HRenderBody body, HRenderNode node, const tagPOINT3D* delta, int space) override
    {
        m_log.Add(L"TranslateBody " + m_log.Name(body) + L" frame " + m_log.Name(node) + L" " + m_log.Point(delta) +
                  L" space " + std::to_wstring(space));
        m_real->TranslateBody(body, node, delta, space);
    }
    void RotateBody(HRenderBody body, const tagPOINT3D* axis, float angle) override
    {
        // The axis is written before the angle, as in "RotateBody Ball axis 0,1,0 20".
        m_log.Add(L"RotateBody " + m_log.Name(body) + L" axis " + m_log.Point(axis) + L" " + m_log.Number(angle));
        m_real->RotateBody(body, axis, angle);
    }
    void ApplyImpulse(HRenderBody body, const tagPOINT3D* impulse, const tagPOINT3D* position) override
    {
        m_log.Add(L"ApplyImpulse " + m_log.Name(body) + L" " + m_log.Point(impulse) + L" at " + m_log.Point(position));
        m_real->ApplyImpulse(body, impulse, position);
    }
    void GetBodyVelocity(HRenderBody body, tagPOINT3D* out) override { m_real->GetBodyVelocity(body, out); }

private:
    IRenderPhysics* m_real;
    CCallLog& m_log;
};

class CRecordingRenderer : public IRecordingRenderer
{
public:
    // Members are constructed in their declared order, so m_log exists before the three recorders
    // bind references to it.
    CRecordingRenderer()
        : m_real(nullptr), m_scene(m_log), m_mesh(m_log), m_physics(m_log)
    {
        // The real module, by its full path: the test's run tree serves this
        // one under the real one's name.
        if (m_loader.Initialise(REAL_RENDERER))
            m_real = static_cast<IRenderer*>(m_loader.Load(nullptr));
        // If the real module cannot be loaded, the recorders stay unbound.
        if (!m_real)
            return;
        m_scene.Bind(GetTypedSubInterface<IRenderScene>(m_real));
        m_mesh.Bind(GetTypedSubInterface<IRenderMesh>(m_real));
        m_physics.Bind(GetTypedSubInterface<IRenderPhysics>(m_real));
    }

    // The real module is unloaded when the renderer object is destroyed.
    ~CRecordingRenderer() override { m_loader.Unload(nullptr, nullptr); }

    RenderCallLog& GetCalls() override { return m_log.calls; }

    // Only the names are dropped; the call log survives, so handles reused by a later start are
    // not given old names.
    void Shutdown() override
    {
        m_real->Shutdown();
        m_log.names.clear();
    }
    void Update(int phase, float frameTime) override { m_real->Update(phase, frameTime); }
    bool Initialise(const wchar_t* title, int position[2], int size[2], bool clientArea, bool fullscreen,
                    int options) override
    {
        return m_real->Initialise(title, position, size, clientArea, fullscreen, options);
    }
    void SetCoreSink(ICoreSink* sink) override { m_real->SetCoreSink(sink); }
    void SetKeyRelay(IKeyRelay* keyRelay) override { m_real->SetKeyRelay(keyRelay); }
    void Run() override { m_real->Run(); }
    void Reserved() override { m_real->Reserved(); }
    void Close() override { m_real->Close(); }
    // Scene, mesh and physics ids get the recording wrappers. Every other id, animation included,
    // goes to the real renderer unrecorded.
    void* GetSubInterface(unsigned char id) override
    {
        switch (id)
        {
        case RENDER_SCENE:
            return static_cast<IRenderScene*>(&m_scene);
        case RENDER_MESH:
            return static_cast<IRenderMesh*>(&m_mesh);
        case RENDER_PHYSICS:
            return static_cast<IRenderPhysics*>(&m_physics);
        default:
            return m_real->GetSubInterface(id);
        }
    }
    HWND GetWindowHandle() override { return m_real->GetWindowHandle(); }

private:
    QuorrelGames::CLibraryLoader m_loader;
    IRenderer* m_real;
    CCallLog m_log;
    CRecordingScene m_scene;
    CRecordingMesh m_mesh;
    CRecordingPhysics m_physics;
};
}

// This makes CRecordingRenderer the IRenderer that this library hands out when it is loaded as a
// module.
MODULE_LIBRARY_EXPORTS(IRenderer, CRecordingRenderer)
