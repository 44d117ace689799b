/*
 * Brings the host up in a fixed sequence and tears it down again. Initialise clears the shared
 * load report, loads the module set, reads and checks the window settings from the game's settings
 * package, opens the renderer, starts KeyRelay, SoundHub and SceneMarshal, then loads the game
 * library and registers the core as a window event sink. A failing step returns through Fail,
 * which records what was being done, or FailOnFile, which also keeps the load report as the reason
 * for the caller to show. Update passes each frame phase to the modules and then the game, and
 * Shutdown releases whatever exists, the game first and the modules last.
 */
#include "host/CCore.h"

#include "foundation/CKeyRelay.h"
#include "platform/base/Utils/LoadFailure.h"
#include "platform/base/Windows/Windows.h"

namespace
{
const wchar_t* const WINDOW_SECTION = L"Window";
const wchar_t* const POSITION_KEY = L"position";
const wchar_t* const SIZE_KEY = L"size";
// One bound in the message serves both numbers of a pair.
static_assert(DESKTOP_WIDTH == DESKTOP_HEIGHT, "the desktop is square");
}

// Null pointers mark the parts not yet made; Run, Update and Shutdown test them before use.
CCore::CCore() : m_modules(nullptr), m_gameLoader(nullptr), m_game(nullptr) {}

CCore::~CCore() = default;

bool CCore::Initialise(const wchar_t* gameName, const wchar_t* windowTitle, bool systemMouse)
{
    // Clearing the report first means any text found there after a failure was written during this
    // start-up, which FailOnFile relies on.
    QuorrelGames::ClearLoadFailure();
    m_failureReason.Empty();
    // Without a game there is nothing to run, and no renderer to run it.
    if (!gameName || !*gameName)
        return Fail(L"no game name given");
    if (!InitialiseModules(gameName, windowTitle, systemMouse))
        return false;
    if (!LoadGame(gameName))
        return false;
    // The sink is added only once the game has loaded; Shutdown removes it through the module
    // set's KeyRelay with the same sink kind.
    CKeyRelay keyRelay;
    keyRelay.AddEventSink(static_cast<IWindowEventSink*>(this), EVENT_SINK_WINDOW);
    return true;
}

bool CCore::InitialiseModules(const wchar_t* gameName, const wchar_t* windowTitle, bool systemMouse)
{
    // Made before anything is checked, so Shutdown finds and releases it even when loading fails.
    m_modules = new CModuleSet;
    if (!m_modules->LoadModules())
    {
        // A module that failed without writing a report gets one naming its expected library file,
        // so FailOnFile has a reason to keep.
        if (!*QuorrelGames::GetLoadFailure())
            QuorrelGames::ReportLoadFailure(L"Modules/%s.so gave no module", m_modules->GetFailedModule());
        return FailOnFile(L"loading the module %s", m_modules->GetFailedModule());
    }

    // Defaults that stand when the settings hold no window values: an 800 by 600 client-area
    // window at position 0,0, not fullscreen.
    int position[2] = {0, 0};
    int size[2] = {800, 600};
    bool clientArea = true;
    bool fullscreen = false;

    QuorrelGames::qeString settings;
    settings.Format(L"Games/%s/Media/settings/settings.xml", gameName);
    if (!m_modules->GetPackages()->Load(settings, false, nullptr))
        return FailOnFile(L"loading the settings package %s", settings);
    // The values are checked after reading so that a bad one is reported with its key instead of
    // reaching the window.
    ReadWindowSettings(position, size, clientArea, fullscreen);
    if (!CheckWindowSettings(settings, position, size))
        return FailOnFile(L"reading the window settings");

    IRenderer* renderer = m_modules->GetRenderer();
    if (!renderer->Initialise(windowTitle, position, size, clientArea, fullscreen, 0))
        return Fail(L"opening the window");
    renderer->SetCoreSink(this);
    // KeyRelay needs the window handle and the checked size, so it can start only after the
    // renderer has opened the window.
    if (!m_modules->GetKeyRelay()->Initialise(renderer->GetWindowHandle(), size[0], size[1], systemMouse))
        return Fail(L"starting the module %s", L"KeyRelay");
    renderer->SetKeyRelay(m_modules->GetKeyRelay());
    // Only the sound list is read here: an earlier report is not its reason.
    const QuorrelGames::qeString reportBefore = QuorrelGames::GetLoadFailure();
    if (!m_modules->GetSoundHub()->Initialise(renderer->GetWindowHandle()))
    {
        // An unchanged report means SoundHub wrote nothing of its own, so no file reason is given;
        // otherwise its new report becomes the reason.
        if (reportBefore.Compare(QuorrelGames::GetLoadFailure()) == 0)
            return Fail(L"starting the module %s", L"SoundHub");
        return FailOnFile(L"starting the module %s", L"SoundHub");
    }
    if (!m_modules->GetSceneMarshal()->Initialise())
        return Fail(L"starting the module %s", L"SceneMarshal");
    return true;
}

void CCore::ReadWindowSettings(int position[2], int size[2], bool& clientArea, bool& fullscreen)
{
    // Guarded so that it can run before the modules exist, in which case every value keeps its
    // default.
    IPackages* packages = m_modules ? m_modules->GetPackages() : nullptr;
    if (!packages)
        return;
    packages->GetIntPair(WINDOW_SECTION, POSITION_KEY, position);
    packages->GetIntSize(WINDOW_SECTION, SIZE_KEY, size);
    clientArea = packages->GetBool(L"Window", L"clientArea", true);
    fullscreen = packages->GetBool(L"Window", L"fullscreen", false);
    // The system cursor is hidden only when the setting is false; a missing setting leaves it
    // shown.
    if (!packages->GetBool(L"Window", L"showOScursor", true))
        ShowCursor(FALSE);
}

bool CCore::CheckWindowSettings(const wchar_t* settingsPath, const int position[2], const int size[2])
{
    // The window stands on the desktop with at least one pixel: a number past
    // the desktop would be refused by the window, or would wrap its edges.
    const bool positionFits = position[0] >= 0 && position[0] <= DESKTOP_WIDTH && position[1] >= 0 &&
                              position[1] <= DESKTOP_HEIGHT;
    // For example, a size of 0 by 600 fails because each number needs at least 1, while a position
    // of 0,0 passes.
    const bool sizeFits = size[0] >= 1 && size[0] <= DESKTOP_WIDTH && size[1] >= 1 && size[1] <= DESKTOP_HEIGHT;
    if (positionFits && sizeFits)
        return true;
    IPackages* packages = m_modules->GetPackages();
    // When both are out of range the position is reported, since the key falls to POSITION_KEY
    // whenever the position does not fit.
    const wchar_t* key = positionFits ? SIZE_KEY : POSITION_KEY;
    QuorrelGames::qeString file;
    QuorrelGames::qeString value;
    // The section's filename entry, when present, names the file the values came from; otherwise
    // the settings path is shown.
    if (!packages->GetString(WINDOW_SECTION, L"filename", file))
        file = settingsPath;
    packages->GetString(WINDOW_SECTION, key, value);
    // The lower bound follows the key: 1 when the size is reported, 0 when the position is.
    QuorrelGames::ReportLoadFailure(L"%s: \"%s\" of section \"%s\" is \"%s\": a window %s is two numbers from %d to %d",
                                    static_cast<const wchar_t*>(file), key, WINDOW_SECTION,
                                    static_cast<const wchar_t*>(value), key, positionFits ? 1 : 0,
                                    static_cast<int>(DESKTOP_WIDTH));
    return false;
}

bool CCore::LoadGame(const wchar_t* gameName)
{
    // Allocated before Initialise is tried, so Shutdown frees it even when the library does not
    // load.
    m_gameLoader = new QuorrelGames::CLibraryLoader;
    QuorrelGames::qeString path;
    // For the game Wobbleton the path is Games/Wobbleton/Wobbleton.
    path.Format(L"%s/%s/%s", L"Games", gameName, gameName);
    if (!m_gameLoader->Initialise(path))
        return FailOnFile(L"loading the game library %s", path);
    m_game = static_cast<IGame*>(m_gameLoader->Load(nullptr));
    if (!m_game)
    {
        QuorrelGames::ReportLoadFailure(L"%s.so gave no game", static_cast<const wchar_t*>(path));
        return FailOnFile(L"loading the game library %s", path);
    }
    // m_game stays set when its Initialise fails, so Shutdown still calls its Shutdown and unloads
    // the library.
    if (!m_game->Initialise())
        return FailOnFile(L"starting the game");
    return true;
}

void CCore::Run()
{
    // Without modules there is no renderer to run; the game is made active before the renderer's
    // Run is entered.
    if (!m_modules)
        return;
    if (m_game)
        m_game->SetActive(true);
    if (IRenderer* renderer = m_modules->GetRenderer())
        renderer->Run();
}

void CCore::Update(int phase, float frameTime)
{
    // Every module hears every phase and acts on its own.
    if (m_modules)
    {
        // In each phase the modules are updated before the game, KeyRelay first and SoundHub last.
        m_modules->GetKeyRelay()->Update(phase, frameTime);
        m_modules->GetSceneMarshal()->Update(phase, frameTime);
        m_modules->GetSoundHub()->Update(phase, frameTime);
    }
    if (m_game)
        m_game->Update(phase, frameTime);
}

void CCore::OnWindowClose()
{
    // Only asks the renderer to close; releasing the modules waits for Shutdown.
    if (IRenderer* renderer = m_modules ? m_modules->GetRenderer() : nullptr)
        renderer->Close();
}

void CCore::OnWindowActivate(bool active)
{
    if (m_game)
        m_game->SetActive(active);
}

void CCore::Shutdown()
{
    // The game shuts down while its library is still loaded, and m_game is cleared so that nothing
    // calls into it afterwards.
    if (m_gameLoader && m_game)
    {
        m_game->Shutdown();
        m_gameLoader->Unload(nullptr, nullptr);
        m_game = nullptr;
    }
    // A loader whose game never came is not unloaded, only freed.
    delete m_gameLoader;
    m_gameLoader = nullptr;

    // Only a KeyRelay that is loaded can hold the sink.
    if (IKeyRelay* keyRelay = m_modules ? m_modules->GetKeyRelay() : nullptr)
        keyRelay->RemoveEventSink(static_cast<IWindowEventSink*>(this), EVENT_SINK_WINDOW);

    // The modules go last, after the game and the window sink are gone.
    if (m_modules)
    {
        m_modules->UnloadModules();
        delete m_modules;
        m_modules = nullptr;
    }
}

const wchar_t* CCore::GetFailedStep() const
{
    return m_failedStep;
}

const wchar_t* CCore::GetFailureReason() const
{
    return m_failureReason;
}

// m_failureReason is left as Initialise emptied it, so a step failed through here shows no reason.
bool CCore::Fail(const wchar_t* format, const wchar_t* detail)
{
    m_failedStep.Format(format, detail);
    return false;
}

bool CCore::FailOnFile(const wchar_t* format, const wchar_t* detail)
{
    // Takes the shared load report as the reason, then records the step as Fail does.
    m_failureReason = QuorrelGames::GetLoadFailure();
    return Fail(format, detail);
}
