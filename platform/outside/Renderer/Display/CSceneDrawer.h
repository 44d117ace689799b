#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/outside/Renderer/CMeshLibrary.h"
#include "platform/outside/Renderer/CScene.h"
#include "platform/outside/Renderer/Display/CGLProgram.h"
#include "platform/outside/Renderer/Display/CShapeBuffers.h"

class CRenderScene;
class CRenderParticles;
class CRenderNode;
class CRenderEntity;
class CQuadDrawer;
class CDrawList;

// Draws the scenes that have a visible viewport, lowest z-order first: the
// viewport's colour or its sky, then the meshes as the shapes their files
// give, in their colours (a box with an outline or tiles drawn with them),
// lit by a light from above, a little by their turn to the viewer and by the
// scene's ambient light, posed by their playing animations, with shadows on the ground (the
// plane y = 0) in the scene's shadow colour and the scene's fog; then the
// debug markers, and the particles as sprites flying up and out of their
// emitters, fading as they age. Draws into the frame's draw list; building
// needs the window's OpenGL context to be current.
class CSceneDrawer
{
public:
    explicit CSceneDrawer(CDrawList& list);
    CSceneDrawer(const CSceneDrawer&) = delete;
    CSceneDrawer& operator=(const CSceneDrawer&) = delete;

    bool Build(std::string& error);
    void Draw(CRenderScene& scenes, CRenderParticles& particles, CQuadDrawer& quads, int width, int height);

    // What a mesh is drawn in: its material's colour, else its texture's,
    // else its file's, else grey; red, green and blue from 0 to 1.
    static void ColourOf(const CRenderEntity& entity, float colour[3]);
    // The colour a material or texture name stands for: a colour word in the
    // name ("Block_Red"), else one picked by the name.
    static void ColourOfName(const wchar_t* name, float colour[3]);
    // The mesh's pose from its playing animations, in its node's space.
    static glm::mat4 PoseOf(const CRenderEntity& entity);

private:
    // A mesh that casts a shadow, as it was drawn.
    struct stShadow
    {
        int shape;
        glm::mat4 model;
    };

    // One scene in its viewport: its background, meshes, their shadows, its
    // markers and particles.
    void DrawScene(CRenderScene& scenes, CRenderParticles& particles, CScene& scene, CQuadDrawer& quads, int width,
                   int height);
    // The look a scene is drawn in: its own, or the main scene's when the
    // game never set it (the target view).
    static const CScene::stLook& LookOf(CRenderScene& scenes, CScene& scene);
    // The viewport's colour, or its sky.
    void DrawBackground(const CScene::stLook& look, const CScene::stPixelRect& rect, CQuadDrawer& quads, int width,
                        int height);
    // Draws into the viewport from now on, through the camera, in the look's
    // light and fog.
    void SetUpView(CScene& scene, const CScene::stLook& look, const CScene::stPixelRect& rect, int height);
    // The scene's visible meshes; those that cast a shadow are added to shadows.
    void DrawMeshes(CRenderScene& scenes, CScene& scene, std::vector<stShadow>& shadows);
    // The shadows on the ground (the plane y = 0) in the look's shadow colour.
    void DrawShadows(const std::vector<stShadow>& shadows, const CScene::stLook& look);
    // The scene's debug markers: a cross, a box or a ball, unlit.
    void DrawMarkers(CScene& scene);
    // The particles of the scene's emitters, as sprites over the scene.
    void DrawParticles(CRenderScene& scenes, CRenderParticles& particles, CScene& scene,
                       const CScene::stPixelRect& rect, CQuadDrawer& quads, int width, int height);
    // look: the mesh's description, for its outline and tiles; null for none.
    void DrawShape(int shape, const glm::mat4& model, const float colour[4], bool lit,
                   const CMeshLibrary::stDescription* look = nullptr);

    // The program's uniforms, looked up once when it is built.
    enum EUniform
    {
        MODEL,
        VIEW,
        PROJECTION,
        COLOUR,
        LIT,
        AMBIENT,
        TOWARDS_LIGHT,
        OUTLINED,
        FRAMED,
        OUTLINE,
        CELLS,
        FOG_MODE,
        FOG_COLOUR,
        FOG_DENSITY,
        FOG_NEAR,
        FOG_FAR,
        UNIFORM_COUNT,
    };

    CDrawList& m_list;
    CGLProgram m_program;
    int m_uniforms[UNIFORM_COUNT];
    CShapeBuffers m_shapes;
    glm::mat4 m_view;
    glm::mat4 m_projection;
};
