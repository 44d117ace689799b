/*
 * Sets up a level's surroundings from its packages. LoadLook sets the skybox, fog and the ambient,
 * shadow and viewport colours on the main render scene. Load then makes one CSection for each name
 * in "EnvironmentSections". Show passes its flag to every section. Release releases and deletes
 * the sections, and the destructor calls Release.
 */
#include "Games/Wobbleton/gameplay/CEnvironment.h"

#include <algorithm>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/IRenderScene.h"
#include "Games/Wobbleton/gameplay/CSection.h"
#include "platform/base/Utils/qeString.h"

using QuorrelGames::qeString;

namespace
{
const float DEFAULT_FOG_FAR = 1.0f;
const float DEFAULT_FOG_DENSITY = 0.0001f;
}

CEnvironment::CEnvironment() = default;

CEnvironment::~CEnvironment() { Release(); }

bool CEnvironment::Load()
{
    CPackages packages;
    // With no package interface, the load succeeds with nothing set.
    if (!packages.GetInterface())
        return true;
    // The look is applied even when the level lists no sections.
    LoadLook();
    QuorrelGames::qeArray<qeString, const qeString&> names;
    // A missing section list is not an error.
    if (!packages.GetNumberedStringList(L"EnvironmentSections", L"Section", names))
        return true;
    for (int i = 0; i < names.GetSize(); ++i)
    {
        CSection* section = new CSection;
        if (!section->Load(names[i]))
        {
            // What the section made before it failed goes with it, its
            // cycle timers stopped.
            section->Release();
            delete section;
            // Sections loaded before the failing one stay in the list; Release or the destructor
            // frees them.
            return false;
        }
        m_sections.Add(section);
    }
    return true;
}

void CEnvironment::Show(bool show)
{
    for (int i = 0; i < m_sections.GetSize(); ++i)
        m_sections[i]->Show(show);
}

void CEnvironment::Release()
{
    for (int i = 0; i < m_sections.GetSize(); ++i)
    {
        // Each section is released before it is deleted, which also stops its cycle timers.
        m_sections[i]->Release();
        delete m_sections[i];
    }
    m_sections.RemoveAll();
}

void CEnvironment::LoadLook()
{
    CRenderer renderer;
    IRenderScene* scene =
        renderer.GetScene();
    if (!scene)
        return;
    CPackages packages;

    qeString skyBox;
    if (packages.GetString(L"General", L"EnvironmentSkybox", skyBox) && !skyBox.IsEmpty())
    {
        qeString section;
        section.Format(L"skybox.%s", static_cast<const wchar_t*>(skyBox));
        qeString image;
        // Without an "image" key, the skybox's own name is used as the image.
        if (!packages.GetString(section, L"image", image))
            image = skyBox;
        scene->SetSkyBox(RENDER_SCENE_MAIN, image, true, packages.GetFloat(section, L"distance", 0.0f));
    }

    qeString fog;
    if (packages.GetString(L"General", L"EnvironmentFog", fog) && !fog.IsEmpty())
    {
        qeString section;
        section.Format(L"fog.%s", static_cast<const wchar_t*>(fog));
        // Black, blue, green, red, alpha, when the section gives no colour.
        unsigned char colour[4] = {0, 0, 0, 255};
        unsigned char given[4];
        // The given colour replaces the default only when it was read.
        if (packages.GetColourBytes(section, L"colour", given))
            std::copy(given, given + 4, colour);
        // Fog missing from its section falls back to density 0.0001, near 0 and far 1.
        scene->SetFog(RENDER_SCENE_MAIN, RENDER_FOG_SQUARED_EXPONENTIAL, colour,
                      packages.GetFloat(section, L"density", DEFAULT_FOG_DENSITY),
                      packages.GetFloat(section, L"nearDistance", 0.0f),
                      packages.GetFloat(section, L"farDistance", DEFAULT_FOG_FAR));
    }

    unsigned char colour[4];
    // Each of these colours is set only when given; otherwise the scene keeps the colour it
    // already has.
    if (packages.GetColourBytes(L"General", L"ambientLightColour", colour))
        scene->SetAmbientLight(RENDER_SCENE_MAIN, colour);
    if (packages.GetColourBytes(L"General", L"shadowColour", colour))
        scene->SetShadowColour(RENDER_SCENE_MAIN, colour);
    if (packages.GetColourBytes(L"General", L"viewportColour", colour))
        scene->SetViewportColour(RENDER_SCENE_MAIN, colour);
}
