#include "platform/outside/Renderer/CRenderOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/StartFolder.h"

namespace
{
// A whole number from 0 up; anything else is reported and left out.
int ReadCount(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (*end || value < 0 || value > 1000000000L || errno != 0)
    {
        std::fprintf(stderr, "Renderer: %s=%s is not a whole number from 0 up; it is ignored\n", name, text);
        return 0;
    }
    return static_cast<int>(value);
}
}

CRenderOptions::CRenderOptions() : frameLimit(0), frameTimeMs(0), trace(false), window(false), windowForced(false) {}

CRenderOptions CRenderOptions::FromEnvironment()
{
    CRenderOptions options;
    options.frameLimit = ReadCount("WOBBLETON_FRAME_LIMIT");
    options.frameTimeMs = ReadCount("WOBBLETON_FRAME_TIME_MS");
    // A relative path is where the person who started the program gave it.
    if (const char* script = std::getenv("WOBBLETON_INPUT_SCRIPT"))
        options.inputScript = QuorrelGames::FromStartFolder(Unicode::FromUtf8(script).c_str());
    const char* trace = std::getenv("WOBBLETON_TRACE");
    options.trace = trace && *trace && std::string(trace) != "0";
    std::string display = std::getenv("WOBBLETON_DISPLAY") ? std::getenv("WOBBLETON_DISPLAY") : "";
    if (!display.empty() && display != "window" && display != "headless" && display != "auto")
    {
        std::fprintf(stderr, "Renderer: WOBBLETON_DISPLAY=%s is not window, headless or auto; it is ignored\n",
                     display.c_str());
        display.clear();
    }
    // Without a choice, a window opens when there is a display to open it on.
    const char* x11 = std::getenv("DISPLAY");
    options.windowForced = display == "window";
    options.window = options.windowForced || ((display.empty() || display == "auto") && x11 && *x11);
    return options;
}
