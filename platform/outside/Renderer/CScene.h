#pragma once

#include <memory>
#include <vector>

#include "foundation/IRenderScene.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT3D.h"
#include "platform/outside/Renderer/CRenderNode.h"

// What a scene holds besides its nodes: its root, its camera, the viewport
// that shows it, its look and its debug markers.
class CScene
{
public:
    // A viewport on the window in whole pixels, from the window's top left:
    // where its scene is drawn, and picked.
    struct stPixelRect
    {
        int left;
        int top;
        int width;
        int height;
        // Width over height of the scene's picture.
        float aspect;
        bool IsEmpty() const { return width <= 0 || height <= 0; }
    };

    struct stViewport
    {
        bool exists = false;
        bool visible = false;
        // Fractions of the window.
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        int zOrder = 0;
        // Width over height; 0 for the viewport's own.
        float aspectRatio = 0.0f;

        stPixelRect InPixels(int windowWidth, int windowHeight) const;
    };

    struct stLook
    {
        // Whether the game set any of it; a scene whose look was never set
        // is drawn with the main scene's.
        bool own = false;
        QuorrelGames::qeString skyBox;
        bool skyBoxEnabled = false;
        float skyBoxDistance = 0.0f;
        int fogMode = RENDER_FOG_NONE;
        unsigned char fogColour[4] = {0, 0, 0, 255};
        float fogDensity = 0.0f;
        float fogNear = 0.0f;
        float fogFar = 0.0f;
        unsigned char ambientLight[4] = {128, 128, 128, 255};
        unsigned char shadowColour[4] = {64, 64, 64, 255};
        unsigned char viewportColour[4] = {0, 0, 0, 255};
    };

    struct stMarker
    {
        QuorrelGames::tagPOINT3D position;
        float size;
        int shape;
        unsigned int colour;
    };

    // The scene owns its root; its camera's node is one of the scene
    // interface's nodes.
    CScene(int index, std::unique_ptr<CRenderNode> root);

    int GetIndex() const { return m_index; }
    CRenderNode* GetRoot() const { return m_root.get(); }
    CRenderNode* GetCamera() const { return m_camera; }
    void SetCamera(CRenderNode* camera) { m_camera = camera; }

    stViewport& Viewport() { return m_viewport; }
    stLook& Look() { return m_look; }
    std::vector<stMarker>& Markers() { return m_markers; }

    // The node the camera keeps facing (by id; 0 for none).
    unsigned long long GetAutoTrackTarget() const { return m_autoTrackTarget; }
    void SetAutoTrackTarget(unsigned long long id) { m_autoTrackTarget = id; }

private:
    int m_index;
    std::unique_ptr<CRenderNode> m_root;
    CRenderNode* m_camera;
    stViewport m_viewport;
    stLook m_look;
    std::vector<stMarker> m_markers;
    unsigned long long m_autoTrackTarget;
};
