#include "host/WinMain.h"

#include "host/CApplication.h"
#include "host/CCore.h"
#include "platform/base/Utils/GamePaths.h"
#include "platform/base/Utils/RunStatus.h"

CCore* g_core = nullptr;

namespace
{
const wchar_t* const GAME_NAME = L"Wobbleton";
const wchar_t* const WINDOW_TITLE = L"Wobbleton";
}

int wWinMain(HINSTANCE, HINSTANCE, wchar_t* commandLine, int)
{
    CApplication application;
    application.ParseCommandLine(commandLine);

    g_core = new CCore;
    int result = 0;
    if (!QuorrelGames::CreateGamePath(GAME_NAME))
    {
        MessageBoxW(nullptr, L"Cannot create path to data store", L"Error", MB_ICONERROR);
        result = QuorrelGames::RUN_STATUS_START_FAILED;
    }
    else if (g_core->Initialise(GAME_NAME, WINDOW_TITLE, true))
        g_core->Run();
    else
    {
        // Told before the shutdown, while the window, if it opened, stands.
        const wchar_t* reason = g_core->GetFailureReason();
        QuorrelGames::qeString message;
        message.Format(L"Wobbleton could not start: %s failed%s%s.", g_core->GetFailedStep(),
                       reason && *reason ? L": " : L"", reason ? reason : L"");
        MessageBoxW(nullptr, message, L"Error", MB_ICONERROR);
        result = QuorrelGames::RUN_STATUS_START_FAILED;
    }
    g_core->Shutdown();
    delete g_core;
    g_core = nullptr;
    return result;
}
