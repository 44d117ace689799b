/*
 * Shares the helpers of the game's fake modules. RecordCall logs a call under its module's name in
 * the process-wide probe. Text renders wide names for those logs. GAME_FAKE_MODULE_EXPORTS gives
 * each fake library its load and kill entry points around one lazily made instance. A fake's
 * source defines a class named Fake before expanding the macro, which refers to that name.
 */
#pragma once
// What every fake module of the game's tests shares: one instance per
// library, and the recording of calls under the module's name.

#include <string>

#include "tests/Games/Wobbleton/fakes/GameProbe.h"
#include "foundation/LibraryExport.h"
#include "platform/Unicode/Utf8.h"

// For example ("SoundHub", "Play(x)") is logged as "SoundHub.Play(x)".
inline void RecordCall(const char* module, const std::string& call)
{
    GameProbe().Record(std::string(module) + "." + call);
}

inline std::string Text(const wchar_t* text)
{
    // A null name is logged as the word null, so the log still shows that the call was made.
    return text ? Unicode::ToUtf8(text) : std::string("null");
}

// LoadGameLibrary makes the Fake on first call and returns that same instance until
// KillGameLibrary deletes it and clears the pointer, so the next load makes a fresh one; the kill
// argument is ignored. The cast to INTERFACE* comes before the conversion to void*, so the pointer
// handed out addresses the interface part that a caller converts back to.
#define GAME_FAKE_MODULE_EXPORTS(INTERFACE)                                              \
    namespace                                                                            \
    {                                                                                    \
    Fake* g_instance = nullptr;                                                          \
    }                                                                                    \
    LIBRARY_EXPORT void* LoadGameLibrary()                                               \
    {                                                                                    \
        if (!g_instance)                                                                 \
            g_instance = new Fake;                                                       \
        return static_cast<INTERFACE*>(g_instance);                                      \
    }                                                                                    \
    LIBRARY_EXPORT void KillGameLibrary(void*)                                           \
    {                                                                                    \
        delete g_instance;                                                               \
        g_instance = nullptr;                                                            \
    }
