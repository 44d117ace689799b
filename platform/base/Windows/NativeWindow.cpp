/*
 * Maps window handles to X11 window ids in a map created on first use. A missing entry reads as 0.
 */
#include "platform/base/Windows/NativeWindow.h"

#include <map>

namespace
{
std::map<HWND, unsigned long>& Ids()
{
    static std::map<HWND, unsigned long> ids;
    return ids;
}
}

void SetNativeWindowId(HWND window, unsigned long id)
{
    if (!window)
        return;
    if (id == 0)
        Ids().erase(window);
    else
        Ids()[window] = id;
}

unsigned long GetNativeWindowId(HWND window)
{
    const auto found = Ids().find(window);
    return found == Ids().end() ? 0 : found->second;
}
