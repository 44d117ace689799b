#include "host/CModuleSet.h"

CModuleSet::CModuleSet()
    : m_pRenderer(nullptr), m_pSceneMarshal(nullptr), m_pKeyRelay(nullptr), m_pSoundHub(nullptr),
      m_pPackages(nullptr), m_failedModule(nullptr)
{
}

CModuleSet::~CModuleSet() = default;

bool CModuleSet::LoadModules()
{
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
    m_failedModule = name;
    return false;
}

bool CModuleSet::CreateRenderer()
{
    return Create(m_pRenderer, L"Renderer");
}

bool CModuleSet::CreateKeyRelay()
{
    return Create(m_pKeyRelay, L"KeyRelay");
}

bool CModuleSet::CreateSceneMarshal()
{
    return Create(m_pSceneMarshal, L"SceneMarshal");
}

bool CModuleSet::CreateSoundHub()
{
    return Create(m_pSoundHub, L"SoundHub");
}

bool CModuleSet::CreatePackages()
{
    return Create(m_pPackages, L"Packages");
}

void CModuleSet::UnloadModules()
{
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
    Unload(m_pPackages);
}

void CModuleSet::UnloadSceneMarshal()
{
    Unload(m_pSceneMarshal);
}

void CModuleSet::UnloadKeyRelay()
{
    Unload(m_pKeyRelay);
}

void CModuleSet::UnloadSoundHub()
{
    Unload(m_pSoundHub);
}

void CModuleSet::UnloadRenderer()
{
    Unload(m_pRenderer);
}

IRenderer* CModuleSet::GetRenderer() const
{
    return m_pRenderer ? m_pRenderer->GetInterface() : nullptr;
}

ISceneMarshal* CModuleSet::GetSceneMarshal() const
{
    return m_pSceneMarshal ? m_pSceneMarshal->GetInterface() : nullptr;
}

IKeyRelay* CModuleSet::GetKeyRelay() const
{
    return m_pKeyRelay ? m_pKeyRelay->GetInterface() : nullptr;
}

ISoundHub* CModuleSet::GetSoundHub() const
{
    return m_pSoundHub ? m_pSoundHub->GetInterface() : nullptr;
}

IPackages* CModuleSet::GetPackages() const
{
    return m_pPackages ? m_pPackages->GetInterface() : nullptr;
}

const wchar_t* CModuleSet::GetFailedModule() const
{
    return m_failedModule;
}
