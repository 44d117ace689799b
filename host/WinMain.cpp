#include "host/WinMain.h"

#include <cstdio>

#include "host/CApplication.h"
#include "host/CCore.h"
#include "host/CModuleSet.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CFolderHold.h"
#include "platform/base/Utils/GamePaths.h"
#include "platform/base/Utils/RunStatus.h"

CCore* g_core = nullptr;

namespace
{
const wchar_t* const GAME_NAME = L"Wobbleton";
const wchar_t* const WINDOW_TITLE = L"Wobbleton";

// Start-up refused before the modules load: the renderer, which shows the
// message boxes as dialogs, is loaded for this message alone, so that where
// there is a display the player reads it in a dialog of its own, as any
// other. Standard error has it too.
void Refuse(const QuorrelGames::qeString& message)
{
    CModuleSet modules;
    modules.CreateRenderer();
    MessageBoxW(nullptr, message, L"Error", MB_ICONERROR);
    modules.UnloadRenderer();
}

// One game per data store: a second one would write its older progress over
// the first's. False when another game holds the folder.
bool HoldDataStore(QuorrelGames::CFolderHold& hold, const QuorrelGames::qeString& folder)
{
    QuorrelGames::qeString reason;
    switch (hold.Take(folder, reason))
    {
    case QuorrelGames::CFolderHold::HELD:
        return true;
    case QuorrelGames::CFolderHold::HELD_ELSEWHERE:
    {
        QuorrelGames::qeString message;
        message.Format(L"Wobbleton is already running on the data store %s.", static_cast<const wchar_t*>(folder));
        Refuse(message);
        return false;
    }
    case QuorrelGames::CFolderHold::FAILED:
        break;
    }
    // A folder the system cannot hold still serves this game.
    std::fprintf(stderr, "Wobbleton: the data store %s cannot be held (%s); a second game started on it is not stopped\n",
                 Unicode::ToUtf8(folder).c_str(), Unicode::ToUtf8(reason).c_str());
    return true;
}
}

int wWinMain(HINSTANCE, HINSTANCE, wchar_t* commandLine, int)
{
    CApplication application;
    application.ParseCommandLine(commandLine);

    g_core = new CCore;
    int result = 0;
    QuorrelGames::qeString folder;
    QuorrelGames::qeString cause;
    // Held until the game has shut down, its last save included.
    QuorrelGames::CFolderHold hold;
    if (!QuorrelGames::CreateGamePath(GAME_NAME, &folder, &cause))
    {
        QuorrelGames::qeString message;
        message.Format(L"Cannot create path to data store %s: %s", static_cast<const wchar_t*>(folder),
                       static_cast<const wchar_t*>(cause));
        Refuse(message);
        result = QuorrelGames::RUN_STATUS_START_FAILED;
    }
    else if (!HoldDataStore(hold, folder))
        result = QuorrelGames::RUN_STATUS_START_FAILED;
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
