/*
 * Builds one mesh object from the settings section "mesh.<name>". ReadDescription fills the fields
 * and creates a ground shadow. Build then creates the render mesh, its sub-meshes, an optional
 * physics body and the animation blender, and Release undoes all of this. A module-wide list of
 * descriptions being created refuses a shadow or sub-mesh that names an outer description, which
 * would otherwise recurse without end. Placement calls move the physics body when there is one to
 * move and the scene node otherwise, and the shadow follows. Update drives the blender at the
 * chosen speed and reports animation start, progress and finish to the animation sink.
 */
#include "Objects/ModelKit/CModelKitInstance.h"

#include <cmath>
#include <cwchar>

#include "foundation/CModelKit.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/IAnimatedMeshSink.h"
#include "foundation/IRenderMesh.h"
#include "Objects/ModelKit/stMeshSettings.h"
#include "platform/base/Utils/CStringTokenizer.h"
#include "platform/base/Windows/ClampedInt.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const KIND = L"mesh";
// Query masks 1 to 10 each select one bit; see QueryFlagsFor.
const int QUERY_MASK_BITS = 10;

// Numbers shadow meshes across the library; never reset.
int s_shadowCount = 0;

// The descriptions being created right now, outermost first. A shadow or
// sub-mesh that names one of them would create it again without end.
qeArray<qeString, const qeString&> s_creating;

// The match ignores case, so "Tree" and "tree" count as the same description.
bool IsBeingCreated(const wchar_t* name)
{
    for (int i = 0; i < s_creating.GetSize(); ++i)
        if (s_creating[i].CompareNoCase(name) == 0)
            return true;
    return false;
}

// Holds a description on the list of those being created for one scope.
class CCreating
{
public:
    explicit CCreating(const wchar_t* name) { s_creating.Add(name); }
    // Removes the last name, which is this scope's own because the guards nest with the scopes.
    ~CCreating() { s_creating.RemoveAt(s_creating.GetSize() - 1); }
    CCreating(const CCreating&) = delete;
    CCreating& operator=(const CCreating&) = delete;
};

// A part that is no number reads as 0.
float ReadNumber(const wchar_t* text)
{
    // An overflowing value such as "1e99" gives infinity, and that also reads as 0, as does NaN.
    const float value = text ? std::wcstof(text, nullptr) : 0.0f;
    return std::isfinite(value) ? value : 0.0f;
}

bool ReadPoint(CPackages& packages, const wchar_t* section, const wchar_t* key, tagPOINT3D& out)
{
    float values[3] = {0.0f, 0.0f, 0.0f};
    if (!packages.GetVector3(section, key, values))
        return false;
    out = tagPOINT3D(values[0], values[1], values[2]);
    return true;
}
}

// Each of these three accessors asks m_renderer on every call; the result may be null.
IRenderScene* CModelKitInstance::Scene()
{
    return m_renderer.GetScene();
}

IRenderMesh* CModelKitInstance::Mesh()
{
    return m_renderer.GetMesh();
}

IRenderPhysics* CModelKitInstance::Physics()
{
    return m_renderer.GetPhysics();
}

// m_animationIndex of -1 means no initial animation, and m_queryFlags of 1 is the same fallback
// that QueryFlagsFor gives.
CModelKitInstance::CModelKitInstance()
    : m_node(nullptr), m_entity(nullptr), m_body(nullptr), m_animationSink(nullptr), m_animationIndex(-1),
      m_speed(0.0f), m_groundLevel(0.0f), m_positionGiven(false), m_scaleGiven(false), m_rotationGiven(false),
      m_playing(false), m_fixUnitY(false), m_createPhysicsBody(false), m_castShadows(false),
      m_alwaysShowShadow(false), m_detachOnHide(false), m_queryFlags(1), m_physicsType(0), m_shadow(nullptr)
{
    m_type = OBJECT_MODELKIT;
    m_physics.primitiveSize = tagPOINT3D();
}

CModelKitInstance::~CModelKitInstance() = default;

// ---------------------------------------------------------------------------
// Description

unsigned int CModelKitInstance::QueryFlagsFor(int queryMask)
{
    // For example, querymask 3 gives 1 << 2 = 4, and 0, a negative value or 11 gives 1.
    if (queryMask >= 1 && queryMask <= QUERY_MASK_BITS)
        return 1u << (queryMask - 1);
    return 1u;
}

// Exactly four fields, name,speed,blend,loop, are accepted: three or five fields reject the whole
// value. Only the integer 1 loops, so "2" or "yes" does not.
bool CModelKitInstance::ParseAnimation(const wchar_t* text, stAnimation& out)
{
    QuorrelGames::CStringTokenizer parts;
    if (!text || parts.Tokenize(text, L',') != 4)
        return false;
    out.name = parts.GetTokenAt(0);
    out.speed = ReadNumber(parts.GetTokenAt(1));
    out.blendTime = ReadNumber(parts.GetTokenAt(2));
    out.loop = std::wcstol(parts.GetTokenAt(3), nullptr, 10) == 1;
    return true;
}

bool CModelKitInstance::Create(const wchar_t* name)
{
    // Without a name, the mesh is built from fields that are already set, for example by
    // CopySettings.
    if (!name || !*name)
        return Build();
    // A description that is already being created further out is refused:
    // its shadow or sub-mesh would make it again, and again.
    if (IsBeingCreated(name))
        return false;
    // The guard lasts to the end of Create, so both the shadow made while reading and the
    // sub-meshes made in Build see this name.
    CCreating creating(name);
    m_name = name;
    // For example, "tree" reads its settings from the section "mesh.tree".
    m_section.Format(L"%s.%s", KIND, name);
    ReadDescription();
    return Build();
}

void CModelKitInstance::ReadDescription()
{
    CPackages packages;
    const wchar_t* section = m_section;
    // Without a mesh key nothing else is read, and Build then fails on the empty mesh file.
    if (!packages.GetString(section, L"mesh", m_meshFile))
        return;

    m_renderSet = packages.GetInt(section, L"renderset", 0);
    m_positionGiven = ReadPoint(packages, section, L"pos", m_position);
    m_scaleGiven = ReadPoint(packages, section, L"scale", m_scale);
    m_rotationGiven = ReadPoint(packages, section, L"rotate", m_rotation);
    packages.GetString(section, L"texture", m_texture);
    // The key counts the animation list from 1; 0, none or a number past the
    // list plays nothing.
    m_animationIndex = ClampedDifference(packages.GetInt(section, L"initialAnimation", 0), 1);
    m_fixUnitY = packages.GetBool(section, L"fixUnitY", false);
    m_castShadows = packages.GetBool(section, L"castShadows", false);
    m_detachOnHide = packages.GetBool(section, L"detachOnHide", false);

    // The shadow is created here, before this mesh is built, and its ground height comes from the
    // Environment section rather than from this one.
    if (packages.GetString(section, L"meshshadow", m_shadowName))
    {
        m_alwaysShowShadow = packages.GetBool(section, L"alwaysShowMeshShadow", false);
        m_groundLevel = packages.GetFloat(L"Environment", L"groundLevel", 0.0f);
        CreateShadow();
    }

    packages.GetNumberedStringList(section, L"submesh", m_subMeshNames);
    m_queryFlags = QueryFlagsFor(packages.GetInt(section, L"querymask", 0));
    m_physicsType = packages.GetInt(section, L"physicsType", 0);
    // Defaults to true, so a physicsType alone is enough to get a body at Build.
    m_createPhysicsBody = packages.GetBool(section, L"createphysicsbody", true);
    // Without a physics type, m_physics keeps the values the constructor left.
    if (m_physicsType != 0)
        ReadPhysics();
    ReadAnimations();
}

void CModelKitInstance::ReadPhysics()
{
    CPackages packages;
    const wchar_t* section = m_section;
    m_physics.gravity = packages.GetFloat(section, L"gravity", -9.81f);
    m_physics.elasticity = packages.GetFloat(section, L"elasticity", 0.0f);
    m_physics.friction = packages.GetFloat(section, L"friction", 100.0f);
    m_physics.mass = packages.GetFloat(section, L"mass", 100.0f);
    m_physics.angularFactor = packages.GetFloat(section, L"angularfactor", 1.0f);
    ReadPoint(packages, section, L"primitivesize", m_physics.primitiveSize);
    m_physics.radius = packages.GetFloat(section, L"radius", 0.0f);
}

void CModelKitInstance::ReadAnimations()
{
    CPackages packages;
    qeArray<qeString, const qeString&> values;
    packages.GetNumberedStringList(m_section, L"animation", values);
    // Values that fail to parse are skipped, so later ones move down. With animation2 malformed,
    // animation3 becomes index 1, and initialAnimation counts in this compacted list.
    for (int i = 0; i < values.GetSize(); ++i)
    {
        stAnimation animation;
        if (ParseAnimation(values[i], animation))
            m_animations.Add(animation);
    }
}

// The object is made from the description named by meshshadow without registering it. It is then
// renamed "MeshShadow_N" (the first is MeshShadow_0) and registered with no flags. If either step
// fails, the shadow is deleted and m_shadow stays null.
void CModelKitInstance::CreateShadow()
{
    CModelKit* shadow = new CModelKit;
    CSceneMarshal sceneMarshal;
    if (!sceneMarshal.CreateNamedObject(m_shadowName, shadow->GetObject(), 0, false))
    {
        delete shadow;
        return;
    }
    qeString name;
    name.Format(L"MeshShadow_%d", s_shadowCount++);
    shadow->GetObject()->SetName(name);
    if (!sceneMarshal.RegisterObject(shadow->GetObject(), 0))
    {
        delete shadow;
        return;
    }
    m_shadow = shadow;
}

// ---------------------------------------------------------------------------
// Build and release

bool CModelKitInstance::Build()
{
    if (m_meshFile.IsEmpty())
        return false;
    IRenderMesh* mesh = Mesh();
    if (!mesh)
        return false;
    // On success, the node and the entity are both set; later calls test them to see whether the
    // mesh is built.
    m_node = mesh->CreateMesh(m_renderSet, m_name, m_meshFile, &m_entity, m_castShadows, true, m_fixUnitY);
    if (!m_node)
        return false;

    mesh->SetQueryFlags(m_entity, m_queryFlags);
    if (!m_texture.IsEmpty())
        mesh->SetTexture(m_entity, m_texture);
    if (m_scaleGiven)
        mesh->SetScale(m_node, &m_scale);
    if (m_positionGiven)
        mesh->SetPosition(m_node, &m_position);
    // The rotations are applied about the local X, then Y, then Z axis, and the result depends on
    // that order.
    if (m_rotationGiven)
    {
        IRenderScene* scene = Scene();
        scene->RotateNode(m_node, m_rotation.x, RENDER_AXIS_X, RENDER_SPACE_LOCAL);
        scene->RotateNode(m_node, m_rotation.y, RENDER_AXIS_Y, RENDER_SPACE_LOCAL);
        scene->RotateNode(m_node, m_rotation.z, RENDER_AXIS_Z, RENDER_SPACE_LOCAL);
    }

    {
        // A mesh built without a description (CopySettings) guards its
        // sub-meshes as well.
        CCreating creating(m_name);
        CreateSubMeshes();
    }

    // A body is made only when there is a physics type and createphysicsbody is not off.
    if (m_physicsType != 0 && m_createPhysicsBody)
    {
        if (IRenderPhysics* physics = Physics())
            m_body = physics->CreateBody(m_node, m_entity, m_physicsType, &m_physics);
    }

    // A failure here returns false with the node and entity still held; Release destroys them.
    if (!m_blender.Initialise(m_entity))
        return false;
    if (m_animationIndex != -1)
        PlayAnimationIndex(m_animationIndex);
    return true;
}

void CModelKitInstance::CreateSubMeshes()
{
    IRenderScene* scene = Scene();
    if (!m_node || !scene)
        return;
    CSceneMarshal sceneMarshal;
    for (int i = 0; i < m_subMeshNames.GetSize(); ++i)
    {
        // Each sub-mesh is created and registered under its own description name, attached below
        // this node in the same render set, and owned until Release.
        CModelKit* subMesh = new CModelKit;
        if (!sceneMarshal.CreateNamedObject(m_subMeshNames[i], subMesh->GetObject(), 0, true))
        {
            // The list stops at the first sub-mesh that cannot be made.
            delete subMesh;
            break;
        }
        scene->AttachNode(m_renderSet, subMesh->GetNode(), m_node);
        m_subMeshes.Add(subMesh);
    }
}

void CModelKitInstance::Release()
{
    for (int i = 0; i < m_subMeshes.GetSize(); ++i)
        delete m_subMeshes[i];
    m_subMeshes.RemoveAll();

    delete m_shadow;
    m_shadow = nullptr;

    // The body is destroyed before the mesh it was created from.
    if (m_body)
    {
        if (IRenderPhysics* physics = Physics())
            physics->DestroyBody(m_body);
        m_body = nullptr;
    }
    if (m_node && m_entity)
    {
        if (IRenderMesh* mesh = Mesh())
            mesh->DestroyMesh(m_renderSet, m_node, m_entity);
        m_node = nullptr;
        m_entity = nullptr;
    }
    // The animation states went with the mesh.
    m_blender.Clear();
    m_playing = false;
}

// ---------------------------------------------------------------------------
// Placement and visibility

void CModelKitInstance::SetPosition(const tagPOINT3D* position)
{
    if (!position)
        return;
    m_position = *position;
    // m_position is updated even when neither the body nor the node exists yet.
    if (HasBodyToMove())
    {
        if (IRenderPhysics* physics = Physics())
            physics->SetBodyPosition(m_body, position);
    }
    else if (m_node)
    {
        if (IRenderMesh* mesh = Mesh())
            mesh->SetPosition(m_node, position);
    }
    // The shadow follows to the new position only while the mesh counts as visible.
    UpdateShadow(m_visible);
}

void CModelKitInstance::GetPosition(tagPOINT3D* out)
{
    // Reads the node's actual position rather than m_position, and leaves out untouched before
    // Build.
    if (!m_node || !out)
        return;
    if (IRenderMesh* mesh = Mesh())
        mesh->GetPosition(m_node, out);
}

void CModelKitInstance::SetVisible(bool visible)
{
    if (m_node)
    {
        if (IRenderMesh* mesh = Mesh())
            mesh->SetVisible(m_renderSet, m_node, visible, m_detachOnHide, false);
    }
    UpdateShadow(visible);
    for (int i = 0; i < m_subMeshes.GetSize(); ++i)
        m_subMeshes[i]->SetVisible(visible);
    // UpdateShadow has already used the new value, so m_visible can be stored last.
    m_visible = visible;
}

// The shadow's visibility does not depend on what lies between it and the
// mesh, so the scene is not asked.
void CModelKitInstance::UpdateShadow(bool visible)
{
    if (!m_shadow || !m_entity || !m_node)
        return;
    if (!visible)
    {
        m_shadow->SetVisible(false);
        return;
    }
    IRenderMesh* mesh = Mesh();
    if (!mesh)
        return;
    tagPOINT3D position;
    mesh->GetPosition(m_node, &position);
    // For example, a mesh at (3, 5, -2) with groundLevel 0 puts its shadow at (3, 0, -2).
    position.y = m_groundLevel;
    m_shadow->SetPosition(&position);
    m_shadow->SetVisible(true);
}

// ---------------------------------------------------------------------------
// Animation

void CModelKitInstance::Update(float dt)
{
    if (!m_playing)
        return;
    // An end the blender finds in one step is reported on the next Update, and Update does nothing
    // more until another animation is played.
    if (m_blender.IsEnded())
    {
        m_playing = false;
        if (m_animationSink)
            m_animationSink->OnAnimationFinished(this);
        return;
    }
    // For example, dt 0.016 at speed 2 moves the blender by 0.032; a speed of 0 holds it still.
    m_blender.Step(dt * m_speed);
    if (m_animationSink)
        m_animationSink->OnAnimationProgress(this);
}

HRenderNode CModelKitInstance::GetNode()
{
    return m_node;
}

void CModelKitInstance::SetAnimationSink(IAnimatedMeshSink* sink)
{
    m_animationSink = sink;
}

bool CModelKitInstance::PlayAnimation(const wchar_t* name, float blendTime, bool loop, float speed)
{
    if (!name || !*name)
        return false;
    m_blender.Play(name, blendTime, loop);
    m_speed = speed;
    // A play by name is not taken from the list; PlayAnimationIndex sets the index again once the
    // play succeeds.
    m_animationIndex = -1;
    m_playing = true;
    if (m_animationSink)
        m_animationSink->OnAnimationStarted(this);
    return true;
}

bool CModelKitInstance::PlayAnimationIndex(int index)
{
    if (index < 0 || index >= m_animations.GetSize())
        return false;
    const stAnimation& entry = m_animations[index];
    const bool played = PlayAnimation(entry.name, entry.blendTime, entry.loop, entry.speed);
    if (played)
        m_animationIndex = index;
    return played;
}

void CModelKitInstance::StopAnimation()
{
    // m_playing stays true: Update keeps calling Step, which returns at once with no current
    // state, and it keeps reporting progress.
    m_blender.StopBoth();
}

void CModelKitInstance::EnableAnimation(int index)
{
    // Shows the listed animation frozen at its start; an index outside the list is ignored.
    if (index >= 0 && index < m_animations.GetSize())
        m_blender.ShowStill(m_animations[index].name);
}

int CModelKitInstance::GetAnimationCount()
{
    return m_animations.GetSize();
}

// ---------------------------------------------------------------------------
// Movement and physics

void CModelKitInstance::SetDirection(const tagPOINT3D* angles)
{
    if (!m_node || !angles)
        return;
    if (IRenderMesh* mesh = Mesh())
        mesh->SetRotation(m_node, angles);
}

void CModelKitInstance::SetTrackingNode(HRenderNode target)
{
    if (!m_node)
        return;
    if (IRenderMesh* mesh = Mesh())
        mesh->SetTrackingNode(m_node, target);
}

void CModelKitInstance::Translate(const tagPOINT3D* delta)
{
    if (!delta)
        return;
    // m_position takes the delta whether the body, the node or neither moved.
    if (HasBodyToMove())
    {
        if (IRenderPhysics* physics = Physics())
            physics->TranslateBody(m_body, m_node, delta, RENDER_SPACE_LOCAL);
    }
    else if (m_node)
    {
        if (IRenderScene* scene = Scene())
            scene->TranslateNode(m_node, delta, RENDER_SPACE_LOCAL);
    }
    m_position.x += delta->x;
    m_position.y += delta->y;
    m_position.z += delta->z;
}

void CModelKitInstance::Rotate(const tagPOINT3D* angles)
{
    if (!angles)
        return;
    // With a body, only the Y angle is used, about the vertical axis; X and Z are ignored.
    if (HasBodyToMove())
    {
        // A body turns about the vertical only.
        const tagPOINT3D axis(0.0f, 1.0f, 0.0f);
        if (IRenderPhysics* physics = Physics())
            physics->RotateBody(m_body, &axis, angles->y);
        return;
    }
    IRenderScene* scene = Scene();
    if (!m_node || !scene)
        return;
    // Each axis with a zero angle is skipped, and the others turn about the world axes in X, Y, Z
    // order.
    if (angles->x != 0.0f)
        scene->RotateNode(m_node, angles->x, RENDER_AXIS_X, RENDER_SPACE_WORLD_AXES);
    if (angles->y != 0.0f)
        scene->RotateNode(m_node, angles->y, RENDER_AXIS_Y, RENDER_SPACE_WORLD_AXES);
    if (angles->z != 0.0f)
        scene->RotateNode(m_node, angles->z, RENDER_AXIS_Z, RENDER_SPACE_WORLD_AXES);
}

void CModelKitInstance::CopyPose(HRenderNode source, bool a, bool b)
{
    // A mesh moved by its body takes no pose from elsewhere.
    if (!m_node || !source || HasBodyToMove())
        return;
    if (IRenderScene* scene = Scene())
        scene->CopyNodePose(m_node, source, a, b);
}

// At most one body: nothing happens before Build or when a body already exists.
void CModelKitInstance::CreatePhysicsBody(int physicsType)
{
    if (!m_node || !m_entity || m_body)
        return;
    if (IRenderPhysics* physics = Physics())
        m_body = physics->CreateBody(m_node, m_entity, physicsType, &m_physics);
}

bool CModelKitInstance::SetMeshProperty(bool byName, const wchar_t* name, void* p, void* q)
{
    if (!name || !*name || !p || !m_entity)
        return false;
    IRenderMesh* mesh = Mesh();
    if (!mesh)
        return false;
    // byName selects AttachByName; otherwise Detach runs, and it still needs a non-empty name.
    return byName ? mesh->AttachByName(name, m_entity, p, q) : mesh->Detach(m_entity, p, q);
}

void CModelKitInstance::ApplyImpulse(const tagPOINT3D* impulse, const tagPOINT3D* position)
{
    if (!HasBodyToMove())
        return;
    if (IRenderPhysics* physics = Physics())
        physics->ApplyImpulse(m_body, impulse, position);
}

// Returns 0 before Build or without a mesh interface.
float CModelKitInstance::GetMeshProperty()
{
    IRenderMesh* mesh = m_entity ? Mesh() : nullptr;
    return mesh ? mesh->GetBoundingRadius(m_entity) : 0.0f;
}

void CModelKitInstance::GetExtent(tagPOINT3D* out)
{
    if (!m_entity || !out)
        return;
    if (IRenderMesh* mesh = Mesh())
        mesh->GetSize(m_entity, out);
}

void CModelKitInstance::SetMaterial(const wchar_t* name)
{
    if (!m_entity)
        return;
    if (IRenderMesh* mesh = Mesh())
        mesh->SetMaterial(m_entity, name);
}

void CModelKitInstance::CopySettings(const stMeshSettings* settings)
{
    if (!settings)
        return;
    m_meshFile = settings->meshFile;
    m_texture = settings->texture;
    m_animations = settings->animations;
    m_animationIndex = settings->animationIndex;
    m_speed = settings->speed;
    m_position = settings->position;
    m_scale = settings->scale;
    m_rotation = settings->rotation;
    // All three flags are set, so Build applies the position, scale and rotation from the settings
    // even when they are zero.
    m_positionGiven = true;
    m_scaleGiven = true;
    m_rotationGiven = true;
    m_fixUnitY = settings->fixUnitY;
    m_createPhysicsBody = settings->createPhysicsBody;
    m_castShadows = settings->castShadows;
    m_queryFlags = settings->queryFlags;
    m_physicsType = settings->physicsType;
    m_physics = settings->physics;
    // The name, render set, shadow and detach-on-hide settings keep their current values, so
    // Create with an empty name then builds from these fields.
    m_subMeshNames = settings->subMeshNames;
}
