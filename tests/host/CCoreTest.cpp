/*
 * Runs the host's CCore against a temporary run tree of linked fake libraries and checks, through
 * the shared call log, every call it makes to the modules and the game. CFakeRunTree builds the
 * tree and points the library loader at it for its lifetime. The call log records calls and also
 * holds the scripted failures, frame counts, close requests and settings that the test libraries
 * read. Parameterised cases make start-up fail at each step in turn and expect exactly what was
 * made to be released. Other tests drive the entry function wWinMain and check its single error
 * message, the window setting limits, the data store folder and the one-game-per-store hold.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/CCore.h"
#include "host/WinMain.h"
#include "platform/base/Utils/CFolderHold.h"
#include "platform/base/Windows/Windows.h"
#include "tests/support/CScopedVariable.h"
#include "tests/support/CallLog.h"
#include "tests/support/TestSupport.h"

namespace
{
using Calls = std::vector<std::string>;

// The libraries the host loads, as paths under the run tree's root. Each one becomes a symlink to
// the built library at the same path under FAKE_TREE.
const char* const LIBRARIES[] = {"Modules/Renderer.so", "Modules/KeyRelay.so", "Modules/SceneMarshal.so",
                                   "Modules/SoundHub.so", "Modules/Packages.so", "Games/Wobbleton/Wobbleton.so"};

// A run tree of fakes, without the libraries a test leaves out.
class CFakeRunTree
{
public:
    // The default empty name leaves nothing out, because no library path is empty.
    explicit CFakeRunTree(const std::string& missing = "")
    {
        for (const char* library : LIBRARIES)
        {
            if (missing == library)
                continue;
            const std::filesystem::path link = m_dir.File(library);
            std::filesystem::create_directories(link.parent_path());
            std::filesystem::create_symlink(std::string(FAKE_TREE) + "/" + library, link);
        }
        // The library root is set for the whole process and the destructor sets it back to null,
        // so each test keeps one tree alive while the host runs.
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(m_dir.Path()).c_str());
    }
    ~CFakeRunTree() { QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr); }

private:
    TestSupport::CTempDir m_dir;
};

class CCoreTest : public testing::Test
{
protected:
    void SetUp() override { FollowHost(); }

    // A fresh log that also follows the lives of the fakes.
    static void FollowHost()
    {
        // Lifetime tracking puts the Create, Shutdown and Kill calls of the modules and the game
        // into the log. A test that runs the host more than once calls this again before each run,
        // so each log holds only that run.
        ResetCallLog();
        CallLog().lifetimes = true;
    }

    // Runs the host's life as the entry function does and returns the calls.
    Calls RunHost(bool& started)
    {
        CCore core;
        started = core.Initialise(L"Wobbleton", L"Wobbleton", true);
        // Run follows only a successful Initialise, but Shutdown always runs. A failed start
        // therefore still shows its releases in the log.
        if (started)
            core.Run();
        // Read before Shutdown, so the step and reason are the ones Initialise left.
        m_failedStep = TestSupport::Narrow(core.GetFailedStep());
        m_failureReason = TestSupport::Narrow(core.GetFailureReason());
        core.Shutdown();
        // The log is shared with the loaded libraries, so the returned calls cover start-up, any
        // frames and the whole shutdown.
        return CallLog().calls;
    }

    std::string m_failedStep;
    std::string m_failureReason;
};

// Concatenates call lists in order, to build an expected log from the named stages below.
Calls Join(std::initializer_list<Calls> parts)
{
    Calls all;
    for (const Calls& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The stages of a normal start-up, in the order the host reaches them: every module is created,
// the settings package is loaded, the window opens, and then the key relay starts.
const Calls CREATED = {"Renderer.Create", "KeyRelay.Create", "SceneMarshal.Create", "SoundHub.Create",
                         "Packages.Create"};
const Calls SETTINGS_LOADED = {"Packages.Load(Games/Wobbleton/Media/settings/settings.xml,0,default)"};
// Without window settings, the renderer gets position 0,0 and size 800x600; the settings tests
// below change exactly these fields.
const Calls WINDOW_OPENED = {"Renderer.Initialise(Wobbleton,0,0,800x600,1,0,0)", "Renderer.SetCoreSink"};
const Calls KEY_RELAY_STARTED = {"KeyRelay.Initialise(window,800x600,1)", "Renderer.SetKeyRelay"};
// The full release: the key relay's event sink is removed first, then each module is shut down and
// killed in this fixed order. This list ends every case that got past creating all five modules,
// whatever step failed later.
const Calls UNLOAD_ALL = {"KeyRelay.RemoveEventSink(2)", "Packages.Shutdown",     "Packages.Kill",
                           "SceneMarshal.Shutdown",       "SceneMarshal.Kill",     "KeyRelay.Shutdown",
                           "KeyRelay.Kill",               "SoundHub.Shutdown",     "SoundHub.Kill",
                           "Renderer.Shutdown",           "Renderer.Kill"};

struct StartupCase
{
    const char* name;
    const char* missing;  // a library left out of the run tree
    const char* failure;  // a step told to fail
    Calls calls;          // every call from start-up to the end of shutdown
    // Compared with what GetFailedStep reports.
    const char* failedStep;
    const char* reason = nullptr; // why, when the case checks it
};

// Lets gtest name a case by its name in the output instead of printing its raw bytes.
void PrintTo(const StartupCase& c, std::ostream* out)
{
    *out << c.name;
}

class CCoreStartupTest : public CCoreTest, public testing::WithParamInterface<StartupCase>
{
};

TEST_P(CCoreStartupTest, StopsAtTheFailureAndReleasesExactlyWhatWasMade)
{
    const StartupCase& c = GetParam();
    CFakeRunTree tree(c.missing);
    // An empty failure string scripts no failure.
    if (*c.failure)
        CallLog().failures.insert(c.failure);
    // Starts at true, so the check below shows that Initialise really returned false.
    bool started = true;
    const Calls calls = RunHost(started);
    EXPECT_FALSE(started);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(m_failedStep, c.failedStep);
    // A case with a null reason does not check it. An empty reason, as in WindowFails, checks that
    // no reason is given.
    if (c.reason)
    {
        EXPECT_EQ(m_failureReason, c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FailurePoints, CCoreStartupTest,
    testing::Values(
        StartupCase{"RendererMissing", "Modules/Renderer.so", "", {}, "loading the module Renderer"},
        StartupCase{"KeyRelayMissing", "Modules/KeyRelay.so", "",
                    {"Renderer.Create", "Renderer.Shutdown", "Renderer.Kill"}, "loading the module KeyRelay"},
        StartupCase{"KeyRelayWithoutInstance", "", "KeyRelay.Null",
                    {"Renderer.Create", "Renderer.Shutdown", "Renderer.Kill"}, "loading the module KeyRelay",
                    "Modules/KeyRelay.so gave no module"},
        StartupCase{"SceneMarshalMissing", "Modules/SceneMarshal.so", "",
                    {"Renderer.Create", "KeyRelay.Create", "KeyRelay.RemoveEventSink(2)", "KeyRelay.Shutdown",
                     "KeyRelay.Kill", "Renderer.Shutdown", "Renderer.Kill"},
                    "loading the module SceneMarshal"},
        StartupCase{"SoundHubMissing", "Modules/SoundHub.so", "",
                    {"Renderer.Create", "KeyRelay.Create", "SceneMarshal.Create", "KeyRelay.RemoveEventSink(2)",
                     "SceneMarshal.Shutdown", "SceneMarshal.Kill", "KeyRelay.Shutdown", "KeyRelay.Kill",
                     "Renderer.Shutdown", "Renderer.Kill"},
                    "loading the module SoundHub"},
        StartupCase{"PackagesMissing", "Modules/Packages.so", "",
                    {"Renderer.Create", "KeyRelay.Create", "SceneMarshal.Create", "SoundHub.Create",
                     "KeyRelay.RemoveEventSink(2)", "SceneMarshal.Shutdown", "SceneMarshal.Kill",
                     "KeyRelay.Shutdown", "KeyRelay.Kill", "SoundHub.Shutdown", "SoundHub.Kill",
                     "Renderer.Shutdown", "Renderer.Kill"},
                    "loading the module Packages"},
        StartupCase{"SettingsFail", "", "Packages.Load", Join({CREATED, SETTINGS_LOADED, UNLOAD_ALL}),
                    "loading the settings package Games/Wobbleton/Media/settings/settings.xml"},
        StartupCase{"WindowFails", "", "Renderer.Initialise",
                    Join({CREATED, SETTINGS_LOADED, {"Renderer.Initialise(Wobbleton,0,0,800x600,1,0,0)"},
                          UNLOAD_ALL}),
                    "opening the window", ""},
        StartupCase{"KeyRelayFails", "", "KeyRelay.Initialise",
                    Join({CREATED, SETTINGS_LOADED, WINDOW_OPENED, {"KeyRelay.Initialise(window,800x600,1)"},
                          UNLOAD_ALL}),
                    "starting the module KeyRelay"},
        StartupCase{"SoundHubFails", "", "SoundHub.Initialise",
                    Join({CREATED, SETTINGS_LOADED, WINDOW_OPENED, KEY_RELAY_STARTED, {"SoundHub.Initialise"},
                          UNLOAD_ALL}),
                    "starting the module SoundHub"},
        StartupCase{"SoundListMalformed", "", "SoundHub.MalformedSound",
                    Join({CREATED, SETTINGS_LOADED, WINDOW_OPENED, KEY_RELAY_STARTED, {"SoundHub.Initialise"},
                          UNLOAD_ALL}),
                    "starting the module SoundHub",
                    "settings/sounds.xml: \"sound2\" of section \"Sounds\" is \"Click\""},
        StartupCase{"SceneMarshalFails", "", "SceneMarshal.Initialise",
                    Join({CREATED, SETTINGS_LOADED, WINDOW_OPENED, KEY_RELAY_STARTED,
                          {"SoundHub.Initialise", "SceneMarshal.Initialise"}, UNLOAD_ALL}),
                    "starting the module SceneMarshal"},
        StartupCase{"GameMissing", "Games/Wobbleton/Wobbleton.so", "",
                    Join({CREATED, SETTINGS_LOADED, WINDOW_OPENED, KEY_RELAY_STARTED,
                          {"SoundHub.Initialise", "SceneMarshal.Initialise"}, UNLOAD_ALL}),
                    "loading the game library Games/Wobbleton/Wobbleton"},
        StartupCase{"GameWithoutObject", "", "Game.Null",
                    Join({CREATED, SETTINGS_LOADED, WINDOW_OPENED, KEY_RELAY_STARTED,
                          {"SoundHub.Initialise", "SceneMarshal.Initialise"}, UNLOAD_ALL}),
                    "loading the game library Games/Wobbleton/Wobbleton", "Games/Wobbleton/Wobbleton.so gave no game"},
        StartupCase{"GameFails", "", "Game.Initialise",
                    Join({CREATED, SETTINGS_LOADED, WINDOW_OPENED, KEY_RELAY_STARTED,
                          {"SoundHub.Initialise", "SceneMarshal.Initialise", "Game.Create", "Game.Initialise",
                           "Game.Shutdown", "Game.Kill"},
                          UNLOAD_ALL}),
                    "starting the game", "levels.xml: the game was told to fail"}),
    [](const testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

// A successful start-up ends by adding the host's sink to the key relay; this is the same sink
// that UNLOAD_ALL removes.
const Calls STARTED_UP = Join({CREATED, SETTINGS_LOADED, WINDOW_OPENED, KEY_RELAY_STARTED,
                                {"SoundHub.Initialise", "SceneMarshal.Initialise", "Game.Create",
                                 "Game.Initialise", "KeyRelay.AddEventSink(2)"}});

// One frame runs phases 1 to 3 in order. Within each phase the key relay, scene marshal and sound
// hub update before the game, which makes 12 calls per frame.
Calls Frame()
{
    Calls calls;
    for (int phase = 1; phase <= 3; ++phase)
        for (const char* part : {"KeyRelay", "SceneMarshal", "SoundHub", "Game"})
            calls.push_back(std::string(part) + ".Update(" + std::to_string(phase) + ")");
    return calls;
}

TEST_F(CCoreTest, EveryFrameReachesTheModulesThenTheGameInEveryPhase)
{
    CFakeRunTree tree;
    // The frame count set in the call log decides how many frames the run makes, so two frames
    // give two Frame() blocks in the expected log.
    CallLog().frames = 2;
    bool started = false;
    const Calls calls = RunHost(started);
    EXPECT_TRUE(started);
    EXPECT_EQ(calls, Join({STARTED_UP, {"Game.SetActive(1)", "Renderer.Run"}, Frame(), Frame(),
                           {"Game.Shutdown", "Game.Kill"}, UNLOAD_ALL}))
        << "the game shuts down while every module is still there";
}

TEST_F(CCoreTest, EachCloseRequestClosesTheRendererOnce)
{
    CFakeRunTree tree;
    CallLog().frames = 5;
    // Two close requests set at key 1 are expected to give exactly two Renderer.Close calls after
    // the first frame. The run is expected to end there, although five frames were allowed.
    CallLog().closeRequests[1] = 2;
    bool started = false;
    const Calls calls = RunHost(started);
    EXPECT_EQ(calls, Join({STARTED_UP, {"Game.SetActive(1)", "Renderer.Run"}, Frame(),
                           {"Renderer.Close", "Renderer.Close", "Game.Shutdown", "Game.Kill"}, UNLOAD_ALL}));
}

TEST_F(CCoreTest, WindowSettingsComeFromTheSettingsPackage)
{
    CFakeRunTree tree;
    CallLog().frames = 0;
    // Keys are written as section.name. Against the default call, clientArea 0 turns the first
    // field after the size from 1 to 0, and fullscreen 1 turns the second from 0 to 1.
    CallLog().settings = {{"Window.position", "10,20"},
                            {"Window.size", "1024,768"},
                            {"Window.clientArea", "0"},
                            {"Window.fullscreen", "1"}};
    bool started = false;
    const Calls calls = RunHost(started);
    ASSERT_TRUE(started);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Renderer.Initialise(Wobbleton,10,20,1024x768,0,1,0)"),
              calls.end());
    // The key relay is given the same size as the window.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "KeyRelay.Initialise(window,1024x768,1)"), calls.end());
}

// The cursor's display counter, read without changing it.
int CursorCounter()
{
    // ShowCursor returns the counter after its change, so one show followed by one hide gives back
    // the value as it was.
    ShowCursor(TRUE);
    return ShowCursor(FALSE);
}

TEST_F(CCoreTest, ShowOScursorOffHidesTheSystemCursorOnce)
{
    for (const char* value : {"0", "1"})
    {
        // The host runs twice in this test, so each value gets a fresh log and a fresh tree.
        FollowHost();
        CFakeRunTree tree;
        CallLog().frames = 0;
        CallLog().settings = {{"Window.showOScursor", value}};
        const int before = CursorCounter();
        bool started = false;
        RunHost(started);
        // hidden counts how far the run lowered the counter. The loop raises it back so later
        // tests start from the same counter.
        const int hidden = before - CursorCounter();
        for (int i = 0; i < hidden; ++i)
            ShowCursor(TRUE);
        // showOScursor 0 is expected to hide the cursor exactly once, and 1 not at all.
        EXPECT_EQ(hidden, std::string(value) == "0" ? 1 : 0) << "showOScursor=" << value;
    }
}

// The one message box the player is given when start-up stops: its text, or
// every message when there is not exactly one error.
std::string StartUpMessage(const CMessageBoxRecorder& messages)
{
    // Every message is gathered first, so a failing check shows all the boxes that appeared.
    std::string all;
    for (const CMessageBoxRecorder::stMessage& message : messages.Messages())
        all += "[" + TestSupport::Narrow(message.caption.c_str()) + "] " + TestSupport::Narrow(message.text.c_str());
    if (messages.Messages().size() != 1 || messages.Messages()[0].caption != L"Error" ||
        messages.Messages()[0].type != MB_ICONERROR)
        return "not one error: " + all;
    // Exactly one box, captioned Error with the error icon, passes through as its bare text.
    return TestSupport::Narrow(messages.Messages()[0].text.c_str());
}

TEST_F(CCoreTest, EmptyGameNameIsAFailedStart)
{
    CFakeRunTree tree;
    CCore core;
    // An empty game name is refused before any library is touched. Run and Shutdown on the refused
    // core then add no calls either.
    EXPECT_FALSE(core.Initialise(L"", L"Wobbleton", true));
    core.Run();
    core.Shutdown();
    EXPECT_TRUE(CallLog().calls.empty());
}

TEST_F(CCoreTest, EntryFunctionRunsTheGameAndReportsSuccess)
{
    CFakeRunTree tree;
    CallLog().frames = 1;
    // wWinMain takes a writable pointer, hence an array instead of a literal; the text is not
    // expected to change the result.
    wchar_t commandLine[] = L"-any words at all";
    EXPECT_EQ(wWinMain(nullptr, nullptr, commandLine, 1), 0);
    EXPECT_EQ(CallLog().calls, Join({STARTED_UP, {"Game.SetActive(1)", "Renderer.Run"}, Frame(),
                                       {"Game.Shutdown", "Game.Kill"}, UNLOAD_ALL}));
    // The global core pointer is null again once wWinMain returns.
    EXPECT_EQ(g_core, nullptr);
}

TEST_F(CCoreTest, EntryFunctionNamesTheFailedStepAndFails)
{
    CFakeRunTree tree("Modules/SoundHub.so");
    CMessageBoxRecorder messages;
    EXPECT_EQ(wWinMain(nullptr, nullptr, nullptr, 1), 1);
    // The reason ends with the loader's own message for the absent file, so only its shape is
    // matched.
    EXPECT_THAT(StartUpMessage(messages),
                testing::MatchesRegex("Wobbleton could not start: loading the module SoundHub failed: "
                                      "/.*/Modules/SoundHub\\.so: cannot open shared object file: .*\\."));
}

TEST_F(CCoreTest, EntryFunctionNamesTheFileAtFaultWhenTheGameDoesNotStart)
{
    CFakeRunTree tree;
    CallLog().failures.insert("Game.Initialise");
    CMessageBoxRecorder messages;
    EXPECT_EQ(wWinMain(nullptr, nullptr, nullptr, 1), 1);
    // The game's reason already names the file, so the message ends with that reason and a period.
    EXPECT_EQ(StartUpMessage(messages),
              "Wobbleton could not start: starting the game failed: levels.xml: the game was told to fail.");
}

TEST_F(CCoreTest, AStepThatReadsNoFileIsNotBlamedOnAnEarlierReport)
{
    CFakeRunTree tree;
    CallLog().failures.insert("Renderer.Initialise");
    // An include refused by the packages earlier must not be attached to a window failure that
    // reads no file, so the message stops at failed.
    CallLog().failures.insert("Packages.ReportRefusedInclude");
    CMessageBoxRecorder messages;
    EXPECT_EQ(wWinMain(nullptr, nullptr, nullptr, 1), 1);
    EXPECT_EQ(StartUpMessage(messages), "Wobbleton could not start: opening the window failed.");
}

TEST_F(CCoreTest, ASoundModuleThatReadsNoFileIsNotBlamedOnAnEarlierReport)
{
    CFakeRunTree tree;
    CallLog().failures.insert("SoundHub.Initialise");
    CallLog().failures.insert("Packages.ReportRefusedInclude");
    CMessageBoxRecorder messages;
    EXPECT_EQ(wWinMain(nullptr, nullptr, nullptr, 1), 1);
    EXPECT_EQ(StartUpMessage(messages), "Wobbleton could not start: starting the module SoundHub failed.");
}

TEST_F(CCoreTest, TheSoundListsReportFollowsAnEarlierOne)
{
    CFakeRunTree tree;
    // The sound list gives its own reason, and that reason is reported instead of the earlier
    // refused include.
    CallLog().failures.insert("SoundHub.MalformedSound");
    CallLog().failures.insert("Packages.ReportRefusedInclude");
    CMessageBoxRecorder messages;
    EXPECT_EQ(wWinMain(nullptr, nullptr, nullptr, 1), 1);
    EXPECT_EQ(StartUpMessage(messages),
              "Wobbleton could not start: starting the module SoundHub failed: settings/sounds.xml: \"sound2\" of "
              "section \"Sounds\" is \"Click\".");
}

struct WindowSettingCase
{
    const char* name;
    const char* position;
    const char* size;
    const char* message; // what the player reads
};

void PrintTo(const WindowSettingCase& c, std::ostream* out)
{
    *out << c.name;
}

class CCoreWindowSettingTest : public CCoreTest, public testing::WithParamInterface<WindowSettingCase>
{
};

TEST_P(CCoreWindowSettingTest, AWindowOffTheDesktopStopsStartUpBeforeAnyWindowAndNamesTheSetting)
{
    const WindowSettingCase& c = GetParam();
    CFakeRunTree tree;
    // Only position and size are set, so every other window setting keeps its default.
    CallLog().settings = {{"Window.position", c.position}, {"Window.size", c.size}};
    CMessageBoxRecorder messages;
    EXPECT_EQ(wWinMain(nullptr, nullptr, nullptr, 1), 1);
    EXPECT_EQ(StartUpMessage(messages), c.message);
    // Bad settings are caught after the settings load but before Renderer.Initialise, and every
    // module is still released.
    EXPECT_EQ(CallLog().calls, Join({CREATED, SETTINGS_LOADED, UNLOAD_ALL})) << "no window is opened";
}

// Builds the expected text from the setting's key and written value and the lowest number allowed,
// 0 for a position and 1 for a size; 32767 is the highest either may hold.
#define WINDOW_MESSAGE(key, value, from)                                                                               \
    "Wobbleton could not start: reading the window settings failed: Games/Wobbleton/Media/settings/settings.xml: "     \
    "\"" key "\" of section \"Window\" is \"" value "\": a window " key " is two numbers from " from " to 32767."

INSTANTIATE_TEST_SUITE_P(
    OffTheDesktop, CCoreWindowSettingTest,
    testing::Values(
        WindowSettingCase{"PositionNegative", "-5,0", "800,600", WINDOW_MESSAGE("position", "-5,0", "0")},
        WindowSettingCase{"PositionLowestInt", "0,-2147483648", "800,600",
                          WINDOW_MESSAGE("position", "0,-2147483648", "0")},
        WindowSettingCase{"PositionHighestInt", "2147483647,0", "800,600",
                          WINDOW_MESSAGE("position", "2147483647,0", "0")},
        WindowSettingCase{"PositionPastTheDesktop", "0,32768", "800,600", WINDOW_MESSAGE("position", "0,32768", "0")},
        WindowSettingCase{"SizeNegative", "0,0", "-800,600", WINDOW_MESSAGE("size", "-800,600", "1")},
        WindowSettingCase{"SizeZero", "0,0", "800,0", WINDOW_MESSAGE("size", "800,0", "1")},
        WindowSettingCase{"SizeLowestInt", "0,0", "-2147483648,600", WINDOW_MESSAGE("size", "-2147483648,600", "1")},
        WindowSettingCase{"SizeHighestInt", "0,0", "800,2147483647", WINDOW_MESSAGE("size", "800,2147483647", "1")},
        WindowSettingCase{"BothWrongNamesThePosition", "-1,-1", "0,0", WINDOW_MESSAGE("position", "-1,-1", "0")}),
    [](const testing::TestParamInfo<WindowSettingCase>& info) { return std::string(info.param.name); });

TEST_F(CCoreTest, AWindowAtTheDesktopsFarCornerStillOpens)
{
    CFakeRunTree tree;
    CallLog().frames = 0;
    // The top of each range is accepted: 32767 for both coordinates and the width. A height of 1
    // is the bottom of the size range.
    CallLog().settings = {{"Window.position", "32767,32767"}, {"Window.size", "32767,1"}};
    bool started = false;
    const Calls calls = RunHost(started);
    ASSERT_TRUE(started);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Renderer.Initialise(Wobbleton,32767,32767,32767x1,1,0,0)"),
              calls.end());
}

// A start-up refused before the modules load starts nothing: only the
// renderer, which shows the message as a dialog where there is a display, is
// loaded for the message and let go.
const Calls ONLY_THE_DIALOGS_RENDERER = {"Renderer.Create", "Renderer.Shutdown", "Renderer.Kill"};

// Where the data store cannot be made, the player reads its path and the
// system's reason, and nothing starts.
TEST_F(CCoreTest, NoDataStoreMeansAMessageAndNoStart)
{
    // Each case makes one path on the way to the store a plain file, so creating the store's
    // folder fails with the system's reason, which is Not a directory in every case.
    struct
    {
        const char* name;
        const char* file;     // made as a plain file in the test's folder
        const char* dataHome; // in the test's folder
        const char* store;    // the data store's folder the message names
        const char* reason;
    } cases[] = {
        {"the data home is a file", "home", "home", "home/Wobbleton", "Not a directory"},
        {"a folder above it is a file", "above", "above/share", "above/share/Wobbleton", "Not a directory"},
        {"the store's own folder is a file", "share/Wobbleton", "share", "share/Wobbleton", "Not a directory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FollowHost();
        CFakeRunTree tree;
        TestSupport::CTempDir dir;
        std::filesystem::create_directories(std::filesystem::path(dir.File(c.file)).parent_path());
        TestSupport::WriteFile(dir.File(c.file), "x");
        // The store is expected at the data home plus the game's name, which is the path each case
        // lists under store.
        CScopedVariable dataHome("XDG_DATA_HOME", dir.File(c.dataHome));
        CMessageBoxRecorder recorder;
        EXPECT_EQ(wWinMain(nullptr, nullptr, nullptr, 1), 1);

        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(TestSupport::Narrow(recorder.Messages()[0].text.c_str()),
                  "Cannot create path to data store " + dir.File(c.store) + ": " + c.reason);
        EXPECT_EQ(recorder.Messages()[0].caption, L"Error");
        // Only the renderer is made here, for the message, and it is let go again.
        EXPECT_EQ(CallLog().calls, ONLY_THE_DIALOGS_RENDERER) << "nothing is started";
        // The blocking file keeps its content: nothing was written over it.
        EXPECT_EQ(TestSupport::ReadFile(dir.File(c.file)), "x");
    }
}

// One game per data store: a second game started while one runs tells the
// player and ends, having written nothing; once the first has ended, the
// next starts.
TEST_F(CCoreTest, ASecondGameOnTheSameDataStoreEndsWithoutWritingAnything)
{
    CFakeRunTree tree;
    TestSupport::CTempDir dir;
    CScopedVariable dataHome("XDG_DATA_HOME", dir.Path());
    const std::string store = dir.File("Wobbleton");
    std::filesystem::create_directories(store);
    TestSupport::WriteFile(store + "/store.xml", "<store/>");
    // The modification time is kept to show afterwards that the refused game did not rewrite the
    // file.
    const auto written = std::filesystem::last_write_time(store + "/store.xml");
    {
        // The first game, as the kernel sees it.
        QuorrelGames::CFolderHold first;
        QuorrelGames::qeString reason;
        // Taking the hold here makes the store busy for the wWinMain call inside this scope.
        ASSERT_EQ(first.Take(TestSupport::Wide(store).c_str(), reason), QuorrelGames::CFolderHold::HELD);
        CMessageBoxRecorder recorder;
        EXPECT_EQ(wWinMain(nullptr, nullptr, nullptr, 1), 1);

        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(TestSupport::Narrow(recorder.Messages()[0].text.c_str()),
                  "Wobbleton is already running on the data store " + store + ".");
        EXPECT_EQ(CallLog().calls, ONLY_THE_DIALOGS_RENDERER) << "nothing is started";
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(store))
            names.push_back(entry.path().filename().string());
        // The refused start leaves no new entry in the folder.
        EXPECT_EQ(names, std::vector<std::string>{"store.xml"});
        EXPECT_EQ(TestSupport::ReadFile(store + "/store.xml"), "<store/>");
        EXPECT_EQ(std::filesystem::last_write_time(store + "/store.xml"), written);
    }
    // Once the hold's scope has ended the store is free again. A fresh log and one frame let the
    // next run start and end normally.
    FollowHost();
    CallLog().frames = 1;
    CMessageBoxRecorder recorder;
    EXPECT_EQ(wWinMain(nullptr, nullptr, nullptr, 1), 0);
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_FALSE(CallLog().calls.empty());
}
}
