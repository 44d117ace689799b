#pragma once

#include "foundation/CKeyRelay.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"

// The host's five module wrappers, kept for the whole run. Wrappers are
// released only by the unload operations, never by the destructor.
class CModuleSet
{
public:
    CModuleSet();
    ~CModuleSet();
    CModuleSet(const CModuleSet&) = delete;
    CModuleSet& operator=(const CModuleSet&) = delete;

    // Loads the modules in the order Renderer, KeyRelay, SceneMarshal,
    // SoundHub, Packages; stops at the first that fails.
    bool LoadModules();
    bool CreateRenderer();
    bool CreateKeyRelay();
    bool CreateSceneMarshal();
    bool CreateSoundHub();
    bool CreatePackages();

    // Shuts down and unloads in the order Packages, SceneMarshal, KeyRelay,
    // SoundHub, Renderer.
    void UnloadModules();
    void UnloadPackages();
    void UnloadSceneMarshal();
    void UnloadKeyRelay();
    void UnloadSoundHub();
    void UnloadRenderer();

    IRenderer* GetRenderer() const;
    ISceneMarshal* GetSceneMarshal() const;
    IKeyRelay* GetKeyRelay() const;
    ISoundHub* GetSoundHub() const;
    IPackages* GetPackages() const;

    // The name of the module that failed to load, or null.
    const wchar_t* GetFailedModule() const;

private:
    template <class WRAPPER>
    bool Create(WRAPPER*& wrapper, const wchar_t* name);
    template <class WRAPPER>
    static void Unload(WRAPPER*& wrapper);

    CRenderer* m_renderer;
    CSceneMarshal* m_sceneMarshal;
    CKeyRelay* m_keyRelay;
    CSoundHub* m_soundHub;
    CPackages* m_packages;
    const wchar_t* m_failedModule;
};
