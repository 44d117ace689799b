#pragma once

#include "platform/base/Utils/qeArray.h"

class CSection;

// Everything around the puzzle that a level's settings describe: the main
// scene's look (sky box, fog, ambient light, shadow and background colours)
// and the sections of components shown and hidden with the level.
//
// "General": "EnvironmentSkybox" names "skybox.<name>" ("image", the name
// itself when missing; "distance"), "EnvironmentFog" names "fog.<name>"
// ("colour", black when missing; "nearDistance" 0, "farDistance" 1,
// "density" 0.0001); "ambientLightColour", "shadowColour" and
// "viewportColour" are colours. "EnvironmentSections" lists the sections
// as "Section1", "Section2" and so on.
class CEnvironment
{
public:
    CEnvironment();
    ~CEnvironment();
    CEnvironment(const CEnvironment&) = delete;
    CEnvironment& operator=(const CEnvironment&) = delete;

    // Sets the scene's look, then loads the sections in list order; the
    // first that fails is let go and ends the load with false.
    bool Load();
    void Show(bool show);
    // Releases and deletes every section.
    void Release();

    int GetSectionCount() const { return m_sections.GetSize(); }
    CSection* GetSection(int index) const { return m_sections[index]; }

private:
    void LoadLook();

    QuorrelGames::qeArray<CSection*, CSection*> m_sections;
};
