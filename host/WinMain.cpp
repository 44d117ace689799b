#include "host/WinMain.h"

#include <cstdio>

#include "host/CApplication.h"
#include "host/CCore.h"
#include "platform/Unicode/Utf8.h"
#include "platform/Utils/GamePaths.h"

CCore* g_pCore = nullptr;

namespace
{
const wchar_t* const g_gameName = L"Wobbleton";
const wchar_t* const g_windowTitle = L"Wobbleton";
}

int wWinMain(HINSTANCE, HINSTANCE, wchar_t* commandLine, int)
{
    CApplication application;
    application.ParseCommandLine(commandLine);

    g_pCore = new CCore;
    int result = 0;
    if (!QuorrelGames::CreateGamePath(g_gameName))
    {
        MessageBoxW(nullptr, L"Cannot create path to data store", L"Error", MB_ICONERROR);
        result = 1;
    }
    else if (g_pCore->Initialise(g_gameName, g_windowTitle, true))
        g_pCore->Run();
    else
    {
        std::fprintf(stderr, "Wobbleton could not start: %s failed.\n",
                     Unicode::ToUtf8(g_pCore->GetFailedStep()).c_str());
        result = 1;
    }
    g_pCore->Shutdown();
    delete g_pCore;
    g_pCore = nullptr;
    return result;
}
