/*
 * Draws each visible scene's viewport with one lit shader over a set of shared primitive shapes,
 * recorded into the frame's draw list. Draw sorts the shown scenes by z-order. For each scene,
 * DrawScene runs a fixed sequence: clear the scissored rectangle and draw an optional sky, set the
 * camera, light and fog uniforms, draw the entities (collecting the shadow casters), their
 * flattened shadows, the markers, and finally the particles as window-space quads. Build must run
 * first: it compiles the program with the fog-mode constants prepended and caches the uniform
 * locations in EUniform order. SetUpView leaves m_view and m_projection behind for DrawParticles,
 * so the order of these steps matters.
 */
#include "platform/outside/Renderer/Display/CSceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "foundation/IRenderDebug.h"
#include "platform/outside/Renderer/CRenderEntity.h"
#include "platform/outside/Renderer/CRenderParticles.h"
#include "platform/outside/Renderer/CRenderScene.h"
#include "platform/outside/Renderer/Display/CDrawList.h"
#include "platform/outside/Renderer/Display/CQuadDrawer.h"
#include "platform/outside/Renderer/GlmPoints.h"

using GlmPoints::ToGlm;
using QuorrelGames::tagPOINT3D;

namespace
{
// The object-space position and normal go on to the fragment shader for the edge and tile tests.
// extent is the length of each of the model's axis columns, which is the shape's scale on that
// axis, so widths can be measured in world units. depth is the distance in front of the eye, used
// for fog. Normals go through the inverse transpose so that uneven scaling does not tilt them.
const char* const VERTEX = R"(#version 330 core
layout(location = 0) in vec3 place;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
out vec3 worldNormal;
out vec3 eyeNormal;
out vec3 local;
out vec3 localNormal;
out vec3 extent;
out float depth;
void main()
{
    vec4 eye = view * model * vec4(place, 1.0);
    gl_Position = projection * eye;
    worldNormal = mat3(transpose(inverse(model))) * normal;
    eyeNormal = mat3(view) * worldNormal;
    local = place;
    localNormal = normal;
    extent = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
    depth = -eye.z;
}
)";

// The ambient light reaches every face alike (at full, a mesh shows its own
// colour on every face); the rest of the light comes from the sun and, a
// little, from the viewer, so that the faces of a box differ in shade from
// wherever the camera looks. Outlined boxes draw their edges, and tiled ones
// their tiles, in the box's own coordinates (from -0.5 to 0.5), the widths
// in world units; without an outline colour, tile lines darken the tiles'.
// A frame keeps only the bars along its edges: the rest of its faces lets
// through what stands inside and behind it.
// The fog modes are defined before it (FragmentSource).
const char* const FRAGMENT = R"(
in vec3 worldNormal;
in vec3 eyeNormal;
in vec3 local;
in vec3 localNormal;
in vec3 extent;
in float depth;
uniform vec4 colour;
uniform bool lit;
uniform vec3 ambient;
uniform vec3 towardsLight;
uniform bool outlined;
uniform bool framed;
uniform vec3 outline;
uniform vec2 cells;
uniform int fogMode;
uniform vec3 fogColour;
uniform float fogDensity;
uniform float fogNear;
uniform float fogFar;
out vec4 result;
const float SUN_SHARE = 0.8;
const float VIEW_SHARE = 0.2;
const float EDGE_WIDTH = 0.045;
const float FRAME_WIDTH = 0.07;
const float TILE_LINE_WIDTH = 0.03;
const float DARK_TILE = 0.88;
const float LINE_SHADE = 0.6;
void main()
{
    vec3 surface = colour.rgb;
    if (outlined || framed || cells.x > 0.0)
    {
        vec3 across = abs(localNormal);
        bool lying = across.y >= across.x && across.y >= across.z;
        vec2 at;
        vec2 span;
        if (lying)
        {
            at = local.xz + 0.5;
            span = extent.xz;
        }
        else if (across.x >= across.z)
        {
            at = local.zy + 0.5;
            span = extent.zy;
        }
        else
        {
            at = local.xy + 0.5;
            span = extent.xy;
        }
        vec2 toEdge = min(at, 1.0 - at) * span;
        if (framed && min(toEdge.x, toEdge.y) >= FRAME_WIDTH)
            discard;
        bool line = outlined && min(toEdge.x, toEdge.y) < EDGE_WIDTH;
        if (lying && cells.x > 0.0)
        {
            vec2 tile = at * cells;
            vec2 toLine = abs(tile - round(tile)) * span / cells;
            if (min(toLine.x, toLine.y) < TILE_LINE_WIDTH)
                line = true;
            else if (mod(floor(tile.x) + floor(tile.y), 2.0) > 0.5)
                surface *= DARK_TILE;
        }
        if (line)
            surface = outlined ? outline : colour.rgb * LINE_SHADE;
    }
    vec3 shade = surface;
    if (lit)
    {
        vec3 normal = normalize(worldNormal);
        float facing = max(dot(normal, towardsLight), 0.0);
        float viewing = max(normalize(eyeNormal).z, 0.0);
        float direct = min(SUN_SHARE * facing + VIEW_SHARE * viewing, 1.0);
        shade = surface * (ambient + (vec3(1.0) - ambient) * direct);
    }
    float clear = 1.0;
    if (fogMode == FOG_EXPONENTIAL)
        clear = exp(-fogDensity * depth);
    else if (fogMode == FOG_SQUARED_EXPONENTIAL)
        clear = exp(-(fogDensity * depth) * (fogDensity * depth));
    else if (fogMode == FOG_LINEAR && fogFar > fogNear)
        clear = (fogFar - depth) / (fogFar - fogNear);
    result = vec4(mix(fogColour, shade, clamp(clear, 0.0, 1.0)), colour.a);
}
)";

// NEAR_PLANE also serves DrawParticles to skip particles at or behind the eye.
const float NEAR_PLANE = 0.1f;
const float FAR_PLANE = 5000.0f;
// The light shines down and a little from the front left.
const glm::vec3 LIGHT_DIRECTION(0.35f, -1.0f, -0.45f);

struct stNamedColour
{
    const wchar_t* word;
    unsigned char r, g, b;
};

// Searched in order by substring in ColourOfName, so the first listed word that a name contains
// wins: "redgold" gives red.
const stNamedColour COLOUR_WORDS[] = {
    {L"red", 210, 50, 40},     {L"green", 60, 170, 70},    {L"blue", 50, 100, 210},  {L"yellow", 235, 210, 50},
    {L"orange", 235, 140, 40}, {L"purple", 140, 70, 180},  {L"pink", 235, 130, 170}, {L"white", 240, 240, 240},
    {L"black", 30, 30, 30},    {L"grey", 128, 128, 128},   {L"gray", 128, 128, 128}, {L"gold", 230, 180, 40},
    {L"brown", 130, 85, 45},   {L"silver", 190, 190, 200}, {L"cyan", 60, 200, 210},
};

// glm takes w first: this is the identity rotation.
const glm::quat NO_TURN(1.0f, 0.0f, 0.0f, 0.0f);

// Degrees about x, then y, then z.
glm::quat Turn(const glm::vec3& degrees)
{
    // The rightmost factor applies first, so the x turn comes first and the z turn last.
    return glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1)) *
           glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
}

glm::vec3 Lerp(const tagPOINT3D& a, const tagPOINT3D& b, float t) { return ToGlm(a) + (ToGlm(b) - ToGlm(a)) * t; }

// Scale first, then the turn, then the move.
glm::mat4 Placed(const glm::vec3& position, const glm::quat& orientation, const glm::vec3& scale)
{
    // The rightmost matrix applies first, which is what gives this order.
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(orientation) * glm::scale(glm::mat4(1.0f), scale);
}

// Squashes every point onto the plane y = height along direction (the
// shadow of a light shining along it): p' = p - d * (p.y - height) / d.y.
glm::mat4 FlattenOnto(float height, const glm::vec3& direction)
{
    // glm indexes m[column][row]. Zeroing m[1][1] drops the point's own y, and m[3][1] sets every
    // y to height. With direction (0.35, -1, -0.45) and height 0, the point (0, 2, 0) goes to
    // (0.7, 0, -0.9).
    glm::mat4 m(1.0f);
    // A nearly level light would divide by almost zero, so dy is clamped to -0.001, whatever its
    // sign.
    const float dy = std::fabs(direction.y) < 1e-3f ? -1e-3f : direction.y;
    // Column by column: what y gives to x and z, and the move back up.
    m[1][0] = -direction.x / dy;
    m[1][1] = 0.0f;
    m[1][2] = -direction.z / dy;
    m[3][0] = direction.x / dy * height;
    m[3][1] = height;
    m[3][2] = direction.z / dy * height;
    return m;
}

// The point moved through the matrix, divided by w.
glm::vec3 Project(const glm::mat4& matrix, const glm::vec3& point)
{
    const glm::vec4 moved = matrix * glm::vec4(point, 1.0f);
    // With w near zero the point is returned undivided rather than blown up to infinity.
    if (std::fabs(moved.w) < 1e-12f)
        return glm::vec3(moved);
    return glm::vec3(moved) / moved.w;
}

// Only the first three bytes are read, so a caller's fourth component, such as the shadow's alpha,
// stays as it was.
void Unpack(const unsigned char source[4], float out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = source[i] / 255.0f;
}

// The fog modes the fragment shader tells apart, by their names in it.
const std::pair<const char*, int> FOG_MODES[] = {
    {"FOG_EXPONENTIAL", RENDER_FOG_EXPONENTIAL},
    {"FOG_SQUARED_EXPONENTIAL", RENDER_FOG_SQUARED_EXPONENTIAL},
    {"FOG_LINEAR", RENDER_FOG_LINEAR},
};

// The fragment shader: the version line, the fog modes, then its body.
std::string FragmentSource()
{
    // GLSL needs the version line first, so the constants go between it and the body; each one
    // takes the renderer's enum value, so look.fogMode can be compared with it directly.
    std::string source = "#version 330 core\n";
    for (const auto& [name, mode] : FOG_MODES)
        source += std::string("const int ") + name + " = " + std::to_string(mode) + ";\n";
    return source + FRAGMENT;
}

CQuadDrawer::stColour Quad(const float rgb[3], float alpha = 1.0f) { return {rgb[0], rgb[1], rgb[2], alpha}; }
}

// The uniform locations are zeroed until Build looks them up.
CSceneDrawer::CSceneDrawer(CDrawList& list) : m_list(list), m_uniforms{} {}

bool CSceneDrawer::Build(std::string& error)
{
    if (!m_program.Build(VERTEX, FragmentSource().c_str(), error))
        return false;
    // In the order of EUniform.
    static const char* const NAMES[UNIFORM_COUNT] = {"model",   "view",         "projection", "colour",  "lit",
                                                     "ambient", "towardsLight", "outlined",   "framed",  "outline",
                                                     "cells",   "fogMode",      "fogColour",  "fogDensity",
                                                     "fogNear", "fogFar"};
    for (int i = 0; i < UNIFORM_COUNT; ++i)
        m_uniforms[i] = m_program.Uniform(NAMES[i]);
    // Reached only when the program compiled, so a failed Build leaves no shape buffers.
    m_shapes.Build();
    return true;
}

void CSceneDrawer::ColourOfName(const wchar_t* name, float colour[3])
{
    // A null name becomes empty: no colour word matches, and the hash falls through to its
    // starting value.
    std::wstring lower = name ? name : L"";
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(c));
    for (const stNamedColour& word : COLOUR_WORDS)
        if (lower.find(word.word) != std::wstring::npos)
        {
            colour[0] = word.r / 255.0f;
            colour[1] = word.g / 255.0f;
            colour[2] = word.b / 255.0f;
            return;
        }
    // A hue picked by the name, always the same for one name.
    unsigned int hash = 2166136261u;
    // An xor-and-multiply hash over the lowercased name, so case does not change the hue.
    for (wchar_t c : lower)
        hash = (hash ^ static_cast<unsigned int>(c)) * 16777619u;
    // hash % 360 gives degrees, and dividing by 60 gives a sextant from 0 up to 6.
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    const float saturation = 0.55f;
    const float value = 0.85f;
    const float chroma = value * saturation;
    // chroma is 0.85 × 0.55 = 0.4675. For hue 2.5: fmod gives 0.5, so x = 0.4675 × 0.5 = 0.23375.
    // Case 2 gives (0, 0.4675, 0.23375), and adding 0.3825 to each yields (0.3825, 0.85, 0.61625).
    const float x = chroma * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
    float rgb[3] = {0, 0, 0};
    switch (static_cast<int>(hue))
    {
    case 0:
        rgb[0] = chroma;
        rgb[1] = x;
        break;
    case 1:
        rgb[0] = x;
        rgb[1] = chroma;
        break;
    case 2:
        rgb[1] = chroma;
        rgb[2] = x;
        break;
    case 3:
        rgb[1] = x;
        rgb[2] = chroma;
        break;
    case 4:
        rgb[0] = x;
        rgb[2] = chroma;
        break;
    // Only sextant 5 reaches the default.
    default:
        rgb[0] = chroma;
        rgb[2] = x;
        break;
    }
    for (int i = 0; i < 3; ++i)
        colour[i] = rgb[i] + (value - chroma);
}

void CSceneDrawer::ColourOf(const CRenderEntity& entity, float colour[3])
{
    // Precedence: the material's name, then the texture's name, then the description's colour,
    // then a grey of 0.7. Only three components are written, so the caller's alpha survives.
    if (!entity.GetMaterial().IsEmpty())
        return ColourOfName(entity.GetMaterial(), colour);
    if (!entity.GetTexture().IsEmpty())
        return ColourOfName(entity.GetTexture(), colour);
    const CMeshLibrary::stDescription& description = entity.GetDescription();
    if (description.hasColour)
    {
        for (int i = 0; i < 3; ++i)
            colour[i] = description.colour[i] / 255.0f;
        return;
    }
    colour[0] = colour[1] = colour[2] = 0.7f;
}

glm::mat4 CSceneDrawer::PoseOf(const CRenderEntity& entity)
{
    const auto& animations = entity.GetDescription().animations;
    const auto& states = entity.GetAnimations();
    glm::vec3 offset(0.0f);
    glm::vec3 turn(0.0f);
    glm::vec3 scale(1.0f);
    bool posed = false;
    // Animation states and described animations pair up by index, up to the shorter of the two
    // lists.
    for (size_t i = 0; i < states.size() && i < animations.size(); ++i)
    {
        const CAnimationState& state = *states[i];
        const auto& keys = animations[i].keys;
        if (!state.IsEnabled() || state.GetWeight() <= 0.0f || keys.empty())
            continue;
        // The keys either side of the state's time, blended.
        const float time = state.GetTimePosition();
        size_t after = 0;
        // after becomes the first key at or past time. With keys at 0 and 2 and time 0.5: after =
        // 1 and t = 0.25. Before the first key both ends are key 0; past the last, both are the
        // last key.
        while (after < keys.size() && keys[after].time < time)
            ++after;
        const CMeshLibrary::stKey& next = keys[std::min(after, keys.size() - 1)];
        const CMeshLibrary::stKey& previous = keys[after == 0 ? 0 : after - 1];
        const float span = next.time - previous.time;
        // Keys with the same time give t = 0 instead of dividing by zero.
        const float t = span > 1e-6f ? std::clamp((time - previous.time) / span, 0.0f, 1.0f) : 0.0f;
        const float weight = state.GetWeight();
        // These are weighted sums. Scale adds only its departure from 1, so two states each
        // scaling by 2 at weight 0.5 give 1 + 0.5 + 0.5 = 2.
        offset += Lerp(previous.offset, next.offset, t) * weight;
        turn += Lerp(previous.turn, next.turn, t) * weight;
        scale += (Lerp(previous.scale, next.scale, t) - glm::vec3(1.0f)) * weight;
        posed = true;
    }
    // With no enabled and weighted state, the pose leaves the model unchanged.
    if (!posed)
        return glm::mat4(1.0f);
    return Placed(offset, Turn(turn), scale);
}

void CSceneDrawer::DrawShape(int shape, const glm::mat4& model, const float colour[4], bool lit,
                             const CMeshLibrary::stDescription* look)
{
    // look is null for markers and shadows, which turns off outlines and tiles. FRAMED depends
    // only on the shape, so a frame's shadow also discards the frame's interior.
    m_list.UniformMatrix4fv(m_uniforms[MODEL], glm::value_ptr(model));
    m_list.Uniform4fv(m_uniforms[COLOUR], colour);
    m_list.Uniform1i(m_uniforms[LIT], lit ? 1 : 0);
    // Edges and tiles belong to boxes alone; a frame is a box's edges, also
    // in its shadow.
    const bool box = look && shape == CMeshLibrary::SHAPE_BOX;
    m_list.Uniform1i(m_uniforms[OUTLINED], box && look->hasOutline ? 1 : 0);
    m_list.Uniform1i(m_uniforms[FRAMED], shape == CMeshLibrary::SHAPE_FRAME ? 1 : 0);
    // OUTLINE is set only when OUTLINED is 1; otherwise the shader ignores the stale value.
    if (box && look->hasOutline)
        m_list.Uniform3f(m_uniforms[OUTLINE], look->outline[0] / 255.0f, look->outline[1] / 255.0f,
                         look->outline[2] / 255.0f);
    // Zero cells turn tiling off, because the shader tests cells.x > 0.
    m_list.Uniform2f(m_uniforms[CELLS], box ? static_cast<float>(look->cells[0]) : 0.0f,
                     box ? static_cast<float>(look->cells[1]) : 0.0f);
    if (shape == CMeshLibrary::SHAPE_FIGURE)
    {
        // A body filling the lower two thirds and a head on it.
        const glm::mat4 body =
            model * Placed(glm::vec3(0, -1.0f / 6.0f, 0), NO_TURN, glm::vec3(0.8f, 2.0f / 3.0f, 0.8f));
        const glm::mat4 head =
            model * Placed(glm::vec3(0, 1.0f / 3.0f, 0), NO_TURN, glm::vec3(0.6f, 1.0f / 3.0f, 0.6f));
        m_list.UniformMatrix4fv(m_uniforms[MODEL], glm::value_ptr(body));
        m_shapes.Draw(m_list, CShapeBuffers::CONE);
        m_list.UniformMatrix4fv(m_uniforms[MODEL], glm::value_ptr(head));
        m_shapes.Draw(m_list, CShapeBuffers::SPHERE);
        return;
    }
    static const CShapeBuffers::EShape SHAPES[] = {CShapeBuffers::BOX, CShapeBuffers::SPHERE, CShapeBuffers::CYLINDER,
                                                   CShapeBuffers::DISC, CShapeBuffers::CONE};
    // A frame is drawn on a box's faces.
    m_shapes.Draw(m_list, shape >= 0 && shape < 5 ? SHAPES[shape] : CShapeBuffers::BOX);
}

void CSceneDrawer::Draw(CRenderScene& scenes, CRenderParticles& particles, CQuadDrawer& quads, int width, int height)
{
    // Only scenes that exist and are visible are drawn. Lower zOrder draws first, so a higher one
    // ends up on top; stable_sort keeps the map's order among equal zOrders.
    std::vector<CScene*> shown;
    for (const auto& entry : scenes.GetScenes())
        if (entry.second->Viewport().exists && entry.second->Viewport().visible)
            shown.push_back(entry.second.get());
    std::stable_sort(shown.begin(), shown.end(),
                     [](CScene* a, CScene* b) { return a->Viewport().zOrder < b->Viewport().zOrder; });
    // The scissor confines each scene's clears to its own rectangle. Afterwards the full-window
    // viewport is restored for whatever draws next.
    m_list.Enable(GL_SCISSOR_TEST);
    for (CScene* scene : shown)
        DrawScene(scenes, particles, *scene, quads, width, height);
    m_list.Disable(GL_SCISSOR_TEST);
    m_list.Viewport(0, 0, width, height);
}

void CSceneDrawer::DrawScene(CRenderScene& scenes, CRenderParticles& particles, CScene& scene, CQuadDrawer& quads,
                             int width, int height)
{
    const CScene::stPixelRect rect = scene.Viewport().InPixels(width, height);
    // A scene whose rectangle has no area draws nothing at all, not even its background.
    if (rect.IsEmpty())
        return;
    const CScene::stLook& look = LookOf(scenes, scene);
    DrawBackground(look, rect, quads, width, height);
    SetUpView(scene, look, rect, height);
    std::vector<stShadow> shadows;
    DrawMeshes(scenes, scene, shadows);
    DrawShadows(shadows, look);
    DrawMarkers(scene);
    // The scene's vertex array is unbound and depth testing turned off, so particle quads lie over
    // the meshes.
    m_list.BindVertexArray(0);
    m_list.Disable(GL_DEPTH_TEST);
    DrawParticles(scenes, particles, scene, rect, quads, width, height);
}

const CScene::stLook& CSceneDrawer::LookOf(CRenderScene& scenes, CScene& scene)
{
    // A scene without its own look borrows the main scene's look, and keeps its own if there is no
    // main scene.
    if (!scene.Look().own)
    {
        const auto main = scenes.GetScenes().find(RENDER_SCENE_MAIN);
        if (main != scenes.GetScenes().end())
            return main->second->Look();
    }
    return scene.Look();
}

void CSceneDrawer::DrawBackground(const CScene::stLook& look, const CScene::stPixelRect& rect, CQuadDrawer& quads,
                                  int width, int height)
{
    m_list.Viewport(0, 0, width, height);
    // GL counts y from the bottom: with a height of 600, a rectangle at top 100 and 200 high gives
    // y = 300.
    m_list.Scissor(rect.left, height - rect.top - rect.height, rect.width, rect.height);
    float background[3];
    Unpack(look.viewportColour, background);
    m_list.ClearColor(background[0], background[1], background[2], 1.0f);
    m_list.ClearDepth(1.0f);
    // Because of the scissor, only the scene's rectangle is cleared.
    m_list.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!look.skyBoxEnabled)
        return;
    // A vertical sky blend from the zenith at the top to the horizon at the bottom; with fog on,
    // the horizon takes the fog's colour.
    float zenith[3] = {0.33f, 0.55f, 0.85f};
    float horizon[3] = {0.75f, 0.86f, 0.95f};
    if (look.fogMode != RENDER_FOG_NONE)
        Unpack(look.fogColour, horizon);
    // Begin turns blending on and depth testing off; SetUpView reverses both for the meshes.
    quads.Begin(width, height);
    quads.Blend(static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.width),
                static_cast<float>(rect.height), Quad(zenith), Quad(horizon));
}

void CSceneDrawer::SetUpView(CScene& scene, const CScene::stLook& look, const CScene::stPixelRect& rect, int height)
{
    // The same bottom-up flip as the scissor, and the projection uses the rectangle's own aspect
    // ratio.
    m_list.Viewport(rect.left, height - rect.top - rect.height, rect.width, rect.height);
    m_projection = glm::perspective(glm::radians(CRenderScene::FIELD_OF_VIEW), rect.aspect, NEAR_PLANE, FAR_PLANE);
    // The view undoes the camera's transform: its move, then its turn.
    const CRenderNode* camera = scene.GetCamera();
    // The translation applies first, then the inverse rotation. The camera is dereferenced
    // directly, so every drawn scene needs one.
    m_view = glm::mat4_cast(glm::inverse(camera->GetWorldOrientation())) *
             glm::translate(glm::mat4(1.0f), -camera->GetWorldPosition());
    float ambient[3];
    Unpack(look.ambientLight, ambient);
    float fog[3];
    Unpack(look.fogColour, fog);
    const glm::vec3 towards = glm::normalize(-LIGHT_DIRECTION);

    m_program.Use(m_list);
    m_list.UniformMatrix4fv(m_uniforms[VIEW], glm::value_ptr(m_view));
    m_list.UniformMatrix4fv(m_uniforms[PROJECTION], glm::value_ptr(m_projection));
    m_list.Uniform3fv(m_uniforms[AMBIENT], ambient);
    m_list.Uniform3f(m_uniforms[TOWARDS_LIGHT], towards.x, towards.y, towards.z);
    m_list.Uniform1i(m_uniforms[FOG_MODE], look.fogMode);
    m_list.Uniform3fv(m_uniforms[FOG_COLOUR], fog);
    m_list.Uniform1f(m_uniforms[FOG_DENSITY], look.fogDensity);
    m_list.Uniform1f(m_uniforms[FOG_NEAR], look.fogNear);
    m_list.Uniform1f(m_uniforms[FOG_FAR], look.fogFar);
    m_list.Enable(GL_DEPTH_TEST);
    // LEQUAL lets a fragment at an equal depth still pass.
    m_list.DepthFunc(GL_LEQUAL);
    m_list.Disable(GL_BLEND);
    // Culling is off, so faces seen from inside, and the far side through a frame's openings,
    // still draw.
    m_list.Disable(GL_CULL_FACE);
    m_shapes.Bind(m_list);
}

void CSceneDrawer::DrawMeshes(CRenderScene& scenes, CScene& scene, std::vector<stShadow>& shadows)
{
    CRenderNode* root = scene.GetRoot();
    // ForEachNode visits nodes of every scene; only entities whose node belongs to this scene's
    // index and hangs under its root are drawn.
    scenes.ForEachNode(
        [&](CRenderNode* node)
        {
            const CRenderEntity* entity = node->GetEntity();
            if (!entity || !entity->IsVisible() || node->GetScene() != scene.GetIndex() || node->GetTop() != root)
                return;
            // Applied from the right: the unit shape is scaled to the entity's size and moved to
            // its centre, then posed, then placed by the node's world transform.
            const glm::mat4 model =
                Placed(node->GetWorldPosition(), node->GetWorldOrientation(), node->GetWorldScale()) * PoseOf(*entity) *
                Placed(entity->GetCentre(), NO_TURN, entity->GetSize());
            float colour[4] = {0, 0, 0, 1};
            ColourOf(*entity, colour);
            const int shape = entity->GetDescription().shape;
            DrawShape(shape, model, colour, true, &entity->GetDescription());
            if (entity->CastsShadows())
                shadows.push_back({shape, model});
        });
}

void CSceneDrawer::DrawShadows(const std::vector<stShadow>& shadows, const CScene::stLook& look)
{
    if (shadows.empty())
        return;
    // Unpack overwrites only the colour, so the alpha of 0.6 stays.
    float shadow[4] = {0, 0, 0, 0.6f};
    Unpack(look.shadowColour, shadow);
    m_list.Enable(GL_BLEND);
    m_list.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_list.Enable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls shadows towards the eye, so they win over ground drawn at the same
    // depth.
    m_list.PolygonOffset(-1.0f, -1.0f);
    // Each shadow darkens the ground once, however its shape overlaps itself.
    m_list.Enable(GL_STENCIL_TEST);
    m_list.Clear(GL_STENCIL_BUFFER_BIT);
    // A fragment passes only where the stencil is 0 and then increments it, so any later overlap
    // of shadow on the same pixel fails; the stencil is cleared for each scene.
    m_list.StencilFunc(GL_EQUAL, 0, 0xFF);
    m_list.StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    // Flattened onto y = 0.001, just above the ground plane.
    const glm::mat4 flatten = FlattenOnto(0.001f, LIGHT_DIRECTION);
    for (const stShadow& cast : shadows)
        DrawShape(cast.shape, flatten * cast.model, shadow, false);
    m_list.Disable(GL_STENCIL_TEST);
    m_list.Disable(GL_POLYGON_OFFSET_FILL);
    m_list.Disable(GL_BLEND);
}

void CSceneDrawer::DrawMarkers(CScene& scene)
{
    for (const CScene::stMarker& marker : scene.Markers())
    {
        // The lowest byte is red, the next green, then blue; alpha is always 1.
        const float colour[4] = {(marker.colour & 0xFF) / 255.0f, ((marker.colour >> 8) & 0xFF) / 255.0f,
                                 ((marker.colour >> 16) & 0xFF) / 255.0f, 1.0f};
        // Sizes below 0.01 are raised to 0.01.
        const float size = std::max(marker.size, 0.01f);
        if (marker.shape == RENDER_MARKER_CROSS)
        {
            // The cross is three boxes, each long along one axis and 8% of the size thick.
            const float thin = size * 0.08f;
            for (const glm::vec3& arm :
                 {glm::vec3(size, thin, thin), glm::vec3(thin, size, thin), glm::vec3(thin, thin, size)})
                DrawShape(CMeshLibrary::SHAPE_BOX, Placed(ToGlm(marker.position), NO_TURN, arm), colour, false);
        }
        else
            DrawShape(marker.shape == RENDER_MARKER_SPHERE ? CMeshLibrary::SHAPE_SPHERE : CMeshLibrary::SHAPE_BOX,
                      Placed(ToGlm(marker.position), NO_TURN, glm::vec3(size)), colour, false);
    }
}

void CSceneDrawer::DrawParticles(CRenderScene& scenes, CRenderParticles& particles, CScene& scene,
                                 const CScene::stPixelRect& rect, CQuadDrawer& quads, int width, int height)
{
    // Uses the view and projection that SetUpView left for this scene.
    const glm::mat4 toScreen = m_projection * m_view;
    // Particles age on their clock, whether or not their system reported.
    const std::uint32_t now = particles.GetTime();
    bool begun = false;
    for (const auto& entry : particles.GetEmitters())
    {
        CRenderNode* node = scenes.FindNodeById(entry.first);
        if (!node || node->GetScene() != scene.GetIndex() || node->GetTop() != scene.GetRoot())
            continue;
        // Quad setup waits for the first emitter in this scene, so a scene without one leaves the
        // GL state untouched. The viewport is the whole window because the quads are placed in
        // window pixels, offset by rect.
        if (!begun)
        {
            m_list.Viewport(0, 0, width, height);
            quads.Begin(width, height);
            begun = true;
        }
        const glm::vec3 origin = node->GetWorldPosition();
        const CRenderParticles::stEmitter& emitter = entry.second;
        for (size_t i = 0; i < emitter.births.size(); ++i)
        {
            // Each particle keeps its own way out: up and to a side picked by
            // its place in the list.
            const float turn = static_cast<float>(i) * 2.39996f;
            // Milliseconds become seconds; the unsigned difference stays correct across a wrap of
            // the clock.
            const float age = static_cast<float>(now - emitter.births[i]) / 1000.0f;
            if (age >= emitter.lifetime)
                continue;
            const glm::vec3 way(0.5f * std::cos(turn), 1.0f, 0.5f * std::sin(turn));
            // A particle rises 1.2 units per second, and drifts 0.6 units per second sideways.
            const glm::vec3 place = origin + way * (1.2f * age);
            const glm::vec3 eye = Project(m_view, place);
            // In eye space the view looks along -z, so anything nearer than the near plane, or
            // behind the eye, is skipped.
            if (eye.z > -NEAR_PLANE)
                continue;
            const glm::vec3 clip = Project(toScreen, place);
            // Clip coordinates from -1 to 1 are mapped into the rectangle, with y flipped: clip
            // (0, 0) is the rectangle's centre.
            const float x = rect.left + (clip.x + 1.0f) * 0.5f * rect.width;
            const float y = rect.top + (1.0f - clip.y) * 0.5f * rect.height;
            // At 10 units away a particle is 6 pixels wide; the size stays between 2 and 16
            // pixels.
            const float size = std::clamp(60.0f / -eye.z, 2.0f, 16.0f);
            // Alpha fades linearly, so at half its lifetime a particle is at 0.5.
            const float life = std::clamp(1.0f - age / emitter.lifetime, 0.0f, 1.0f);
            quads.Fill(x - size / 2, y - size / 2, size, size, {1.0f, 0.85f, 0.35f, life});
        }
    }
    // Begin left blending on; it is turned off only if Begin ran.
    if (begun)
        m_list.Disable(GL_BLEND);
}
