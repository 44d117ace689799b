#pragma once

#include "foundation/ICoreSink.h"
#include "foundation/IGame.h"
#include "foundation/IWindowEventSink.h"
#include "host/CModuleSet.h"
#include "host/ICore.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Utils/qeString.h"

// The host's core: starts the modules and the game, fans every frame out to
// them, answers the window's close request and shuts everything down in a
// fixed order.
class CCore final : public ICore, public ICoreSink, public IWindowEventSink
{
public:
    CCore();
    ~CCore();
    CCore(const CCore&) = delete;
    CCore& operator=(const CCore&) = delete;

    bool Initialise(const wchar_t* gameName, const wchar_t* windowTitle, bool systemMouse);
    bool InitialiseModules(const wchar_t* gameName, const wchar_t* windowTitle, bool systemMouse);
    // Overwrites only what the settings hold.
    void ReadWindowSettings(int position[2], int size[2], bool& clientArea, bool& fullscreen);
    bool LoadGame(const wchar_t* gameName);

    void Run();
    void Update(int phase, float frameTime) override;
    void OnWindowClose() override;
    void OnWindowActivate(bool active) override;
    // Releases whatever start-up made, however far it got.
    void Shutdown();

    // What start-up was doing when it failed, for the player's terminal.
    const wchar_t* GetFailedStep() const;
    // Why, when a file was at fault: the file and, where known, the key, as
    // its reader reported it; empty otherwise.
    const wchar_t* GetFailureReason() const;

private:
    // False, with the setting named in the load report, when the window's
    // position or size does not fit on the desktop.
    bool CheckWindowSettings(const wchar_t* settingsPath, const int position[2], const int size[2]);
    bool Fail(const wchar_t* format, const wchar_t* detail = L"");
    // A step that reads files failed: the reader's report is kept as the reason.
    bool FailOnFile(const wchar_t* format, const wchar_t* detail = L"");

    CModuleSet* m_modules;
    QuorrelGames::CLibraryLoader* m_gameLoader;
    IGame* m_game;
    QuorrelGames::qeString m_failedStep;
    QuorrelGames::qeString m_failureReason;
};
