/*
 * Holds the five module wrappers, creating each with new and loading them one by one until one
 * fails, whose name is then remembered. The getters return each wrapper's interface, or null when
 * the wrapper was never made. Unloading walks the modules in a set order, shutting down and
 * unloading only those whose interface exists, then deleting each wrapper and setting its pointer
 * to null, so a second unload does nothing.
 */
#include "host/CModuleSet.h"

CModuleSet::CModuleSet()
    : m_renderer(nullptr), m_sceneMarshal(nullptr), m_keyRelay(nullptr), m_soundHub(nullptr),
      m_packages(nullptr), m_failedModule(nullptr)
{
}

CModuleSet::~CModuleSet() = default;

bool CModuleSet::LoadModules()
{
    // The chain stops at the first failure; the later wrappers stay null, which the getters and
    // Unload treat as absent.
    return CreateRenderer() && CreateKeyRelay() && CreateSceneMarshal() && CreateSoundHub() && CreatePackages();
}

// The wrapper stays in the set even when its module is missing, so that
// shutdown releases exactly what start-up made.
template <class WRAPPER>
bool CModuleSet::Create(WRAPPER*& wrapper, const wchar_t* name)
{
    wrapper = new WRAPPER;
    if (wrapper->GetInterface())
        return true;
    // Only the first failure is recorded, since LoadModules goes no further.
    m_failedModule = name;
    return false;
}

bool CModuleSet::CreateRenderer()
{
    return Create(m_renderer, L"Renderer");
}

bool CModuleSet::CreateKeyRelay()
{
    return Create(m_keyRelay, L"KeyRelay");
}

bool CModuleSet::CreateSceneMarshal()
{
    return Create(m_sceneMarshal, L"SceneMarshal");
}

bool CModuleSet::CreateSoundHub()
{
    return Create(m_soundHub, L"SoundHub");
}

bool CModuleSet::CreatePackages()
{
    return Create(m_packages, L"Packages");
}

void CModuleSet::UnloadModules()
{
    // The renderer is released last, so KeyRelay and SoundHub, which CCore starts with its window
    // handle, are shut down before it.
    UnloadPackages();
    UnloadSceneMarshal();
    UnloadKeyRelay();
    UnloadSoundHub();
    UnloadRenderer();
}

// A wrapper without a module is only deleted: there is nothing to shut down.
template <class WRAPPER>
void CModuleSet::Unload(WRAPPER*& wrapper)
{
    if (!wrapper)
        return;
    if (auto* module = wrapper->GetInterface())
    {
        module->Shutdown();
        wrapper->Unload();
    }
    delete wrapper;
    wrapper = nullptr;
}

void CModuleSet::UnloadPackages()
{
    Unload(m_packages);
}

void CModuleSet::UnloadSceneMarshal()
{
    Unload(m_sceneMarshal);
}

void CModuleSet::UnloadKeyRelay()
{
    Unload(m_keyRelay);
}

void CModuleSet::UnloadSoundHub()
{
    Unload(m_soundHub);
}

void CModuleSet::UnloadRenderer()
{
    Unload(m_renderer);
}

IRenderer* CModuleSet::GetRenderer() const
{
    return m_renderer ? m_renderer->GetInterface() : nullptr;
}

ISceneMarshal* CModuleSet::GetSceneMarshal() const
{
    return m_sceneMarshal ? m_sceneMarshal->GetInterface() : nullptr;
}

IKeyRelay* CModuleSet::GetKeyRelay() const
{
    return m_keyRelay ? m_keyRelay->GetInterface() : nullptr;
}

ISoundHub* CModuleSet::GetSoundHub() const
{
    return m_soundHub ? m_soundHub->GetInterface() : nullptr;
}

IPackages* CModuleSet::GetPackages() const
{
    return m_packages ? m_packages->GetInterface() : nullptr;
}

const wchar_t* CModuleSet::GetFailedModule() const
{
    return m_failedModule;
}
