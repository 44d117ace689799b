/*
 * Gives every fake module library the same shape. Calls go to the shared call log as
 * "Library.call", and lifetime events are written only while the log's lifetimes flag is on. Two
 * macros supply the lifetime members of a class that must be named Fake, and the library's load
 * and kill entry points. The Null failure is checked on every load before the instance, so it also
 * hides an existing instance. Create is logged only when a new instance is made. Loading again
 * returns that same instance until a kill deletes it, which logs "Kill" through the destructor;
 * the next load then makes a fresh one.
 */
#pragma once
// What every fake library shares: one instance per module library, and the
// writing of calls into the call log under the library's name.

#include <string>

#include "foundation/LibraryExport.h"
#include "platform/base/Unicode/Utf8.h"
#include "tests/support/CallLog.h"

// For example, RecordCall("KeyRelay", "Quit") adds "KeyRelay.Quit".
inline void RecordCall(const char* library, const std::string& call)
{
    CallLog().Record(std::string(library) + "." + call);
}

// Creation, death, Shutdown and Update: written only when the log follows lives.
inline void RecordLifetime(const char* library, const std::string& call)
{
    // The flag is read at call time, so a test can turn lifetimes on or off between steps.
    if (CallLog().lifetimes)
        RecordCall(library, call);
}

// Converts a wide argument to UTF-8 for a log line.
inline std::string Text(const wchar_t* text)
{
    // Null texts log as "null", so a missing argument still shows in the log.
    return text ? Unicode::ToUtf8(text) : std::string("null");
}

// Must be expanded inside a class named Fake whose base declares a virtual destructor, Shutdown
// and Update(int, float), since each of them is marked override. The kill entry point ignores its
// argument and deletes whatever instance exists, and a kill with no instance does nothing.
#define FAKE_MODULE_LIFETIME(NAME)                                                                                    \
    ~Fake() override                                                                                                  \
    {                                                                                                                 \
        RecordLifetime(NAME, "Kill");                                                                                 \
    }                                                                                                                 \
    void Shutdown() override                                                                                          \
    {                                                                                                                 \
        RecordLifetime(NAME, "Shutdown");                                                                             \
    }                                                                                                                 \
    void Update(int phase, float) override                                                                            \
    {                                                                                                                 \
        RecordLifetime(NAME, "Update(" + std::to_string(phase) + ")");                                                \
    }

// The single instance of a fake module "X"; it answers null instead when
// "X.Null" is among the failures.
#define FAKE_MODULE_EXPORTS(NAME, INTERFACE)                                                                          \
    namespace                                                                                                         \
    {                                                                                                                 \
    Fake* g_instance = nullptr;                                                                                       \
    }                                                                                                                 \
    LIBRARY_EXPORT void* LoadGameLibrary()                                                                            \
    {                                                                                                                 \
        if (CallLog().Fails(std::string(NAME) + ".Null"))                                                             \
            return nullptr;                                                                                           \
        if (!g_instance)                                                                                              \
        {                                                                                                             \
            g_instance = new Fake;                                                                                    \
            RecordLifetime(NAME, "Create");                                                                           \
        }                                                                                                             \
        return static_cast<INTERFACE*>(g_instance);                                                                   \
    }                                                                                                                 \
    LIBRARY_EXPORT void KillGameLibrary(void*)                                                                        \
    {                                                                                                                 \
        delete g_instance;                                                                                            \
        g_instance = nullptr;                                                                                         \
    }
