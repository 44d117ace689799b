/*
 * Gives each fake module its shared parts through two macros. FAKE_MODULE_BODY goes inside a class
 * named Fake and logs Shutdown, Update and destruction. FAKE_MODULE_EXPORTS defines the library's
 * load and kill entry points around one instance, made on the first load that does not fail. Every
 * record goes through RecordCall into the process-wide probe, prefixed by the module name.
 */
#pragma once
// What every fake module shares: its single instance, recorded creation and
// death, and recorded Shutdown and Update.

#include <string>

#include "foundation/LibraryExport.h"
#include "tests/host/fakes/HostProbe.h"

// Joins the module and the call with a dot: RecordCall("Renderer", "Run") logs "Renderer.Run", the
// form the probe's calls hold.
inline void RecordCall(const char* module, const std::string& call)
{
    HostProbe().Record(std::string(module) + "." + call);
}

// The class must be named Fake. Its destructor logs "Kill", so the delete in the exported kill
// function is what records a module's death; a kill with no instance deletes null and logs
// nothing.
#define FAKE_MODULE_BODY(NAME)                                                           \
    ~Fake() override { RecordCall(NAME, "Kill"); }                                       \
    void Shutdown() override { RecordCall(NAME, "Shutdown"); }                           \
    void Update(int phase, float) override { RecordCall(NAME, "Update(" + std::to_string(phase) + ")"); }

// A module "X" answers null instead of an instance when "X.Null" is listed.
#define FAKE_MODULE_EXPORTS(NAME, INTERFACE)                                             \
    namespace                                                                            \
    {                                                                                    \
    Fake* g_instance = nullptr;                                                          \
    }                                                                                    \
    LIBRARY_EXPORT void* LoadGameLibrary()                                               \
    {                                                                                    \
        if (HostProbe().Fails(std::string(NAME) + ".Null"))                              \
            return nullptr;                                                              \
        if (!g_instance)                                                                 \
        {                                                                                \
            g_instance = new Fake;                                                       \
            RecordCall(NAME, "Create");                                                  \
        }                                                                                \
        return static_cast<INTERFACE*>(g_instance);                                      \
    }                                                                                    \
    LIBRARY_EXPORT void KillGameLibrary(void*)                                           \
    {                                                                                    \
        delete g_instance;                                                               \
        g_instance = nullptr;                                                            \
    }
