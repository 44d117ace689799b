#pragma once

#include "platform/base/Utils/CLibraryLoader.h"

// A handle on one engine module. Constructing it loads the module's library
// from "Modules/<name>" and takes the module's single instance; destroying it
// gives its hold on the library back but leaves the module loaded, so a
// wrapper built on the stack around a call reaches the same module the host
// loaded, and costs a look-up by name. Only the host unloads.
class CModuleWrapper
{
public:
    explicit CModuleWrapper(const wchar_t* moduleName) : m_interface(nullptr)
    {
        if (!moduleName || !*moduleName)
            return;
        if (m_loader.Initialise(L"Modules", moduleName))
            m_interface = m_loader.Load(nullptr);
    }

    virtual ~CModuleWrapper() { m_interface = nullptr; }

    CModuleWrapper(const CModuleWrapper&) = delete;
    CModuleWrapper& operator=(const CModuleWrapper&) = delete;

    // Gives the library up; the host calls it after the module's Shutdown.
    void Unload() { m_loader.Unload(nullptr, nullptr); }

protected:
    void* m_interface;
    QuorrelGames::CLibraryLoader m_loader;
};

// The typed form of a module wrapper. Forwarders call the interface without
// a check: callers use wrappers only once start-up has found every module.
template <class INTERFACE>
class CTypedModuleWrapper : public CModuleWrapper
{
public:
    explicit CTypedModuleWrapper(const wchar_t* moduleName)
        : CModuleWrapper(moduleName), m_typed(static_cast<INTERFACE*>(m_interface))
    {
    }

    ~CTypedModuleWrapper() override { m_typed = nullptr; }

    INTERFACE* GetInterface() const { return m_typed; }

protected:
    INTERFACE* m_typed;
};
