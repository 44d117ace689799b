// A story level solved in the program's window on a virtual display, and the
// game then ended there as a player ends it: Ctrl-C, the window's close, a
// termination. The next start finds the level kept.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/Games/Wobbleton/PlayThroughFixture.h"
#include "tests/support/CEditedRunTree.h"

// Last: its macros (None, Status...) would change the names of what follows.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{
// The window of the process on the display, found by the pid its toolkit
// gives it; None when there is none.
Window FindWindowOf(Display* display, Window window, pid_t pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data)
    {
        const bool ours = format == 32 && count == 1 && static_cast<pid_t>(*reinterpret_cast<long*>(data)) == pid;
        XFree(data);
        if (ours)
            return window;
    }
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int childCount = 0;
    Window found = None;
    if (XQueryTree(display, window, &root, &parent, &children, &childCount))
    {
        for (unsigned int i = 0; i < childCount && found == None; ++i)
            found = FindWindowOf(display, children[i], pid);
        if (children)
            XFree(children);
    }
    return found;
}

// The close a window manager sends when the player clicks the window's close
// box or presses Alt+F4: WM_DELETE_WINDOW to the game's window.
bool CloseWindowOf(pid_t pid)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window window = FindWindowOf(display, DefaultRootWindow(display), pid);
    if (window != None)
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XSync(display, False);
    }
    XCloseDisplay(display);
    return window != None;
}

// How the player ends the game.
enum EEnd
{
    END_CTRL_C,
    END_WINDOW_CLOSE,
    END_TERMINATION,
};

class CWindowEndedGameTest : public CPlayThroughFixture
{
protected:
    // Generous: the test build runs under the sanitizers, on a busy machine.
    static constexpr std::chrono::seconds BOUND{180};

    ~CWindowEndedGameTest() override
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Starts the program on the steps, without waiting for it.
    void Start(const std::vector<stPlayStep>& steps, int frameLimit)
    {
        std::string command = Command(steps, frameLimit);
        // The shell gives way to the program, which the test then ends itself.
        command.replace(command.find(" ./Wobbleton "), 13, " exec ./Wobbleton ");
        std::string shell = "/bin/sh";
        std::string option = "-c";
        char* argv[] = {shell.data(), option.data(), command.data(), nullptr};
        if (::posix_spawn(&m_pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0)
            m_pid = -1;
    }

    // Waits until the trace holds the line, while the program runs, up to the
    // bound.
    bool WaitForTrace(const std::string& line)
    {
        const auto until = std::chrono::steady_clock::now() + BOUND;
        while (std::chrono::steady_clock::now() < until)
        {
            if (TestSupport::ReadFile(m_dir.File("trace.txt")).find(line) != std::string::npos)
                return true;
            if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            {
                m_pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Waits up to the bound for the program to end: its status, or -1.
    int WaitForEnd()
    {
        const auto until = std::chrono::steady_clock::now() + BOUND;
        while (m_pid > 0 && std::chrono::steady_clock::now() < until)
        {
            if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            {
                m_pid = -1;
                return m_status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_pid > 0 ? -1 : m_status;
    }

    pid_t m_pid = -1;
    int m_status = 0;
};

// A new game's first level, here with a rain to offer, is solved; the player
// ends the game on its level-solved panel or in the rain as a player ends a
// game: Ctrl-C, the window's close, a termination. The level is kept: the
// next start's Continue leads from the world map to the level after it.
TEST_F(CWindowEndedGameTest, ALevelSolvedAndThenEndedIsKept)
{
    std::string level =
        TestSupport::ReadFile(TestSupport::RunDir() + "/Games/Wobbleton/Media/levels/level1/level1.xml");
    const std::string noRain = "RainEnabled=\"0\"";
    ASSERT_NE(level.find(noRain), std::string::npos);
    level.replace(level.find(noRain), noRain.size(), "RainEnabled=\"1\"");
    const CEditedRunTree tree("levels/level1/level1.xml", level.c_str());
    m_runDir = tree.Path();

    const struct
    {
        const char* name;
        EEnd end;
        bool inTheRain;
    } rows[] = {
        {"Ctrl-C on the panel", END_CTRL_C, false},
        {"the window's close on the panel", END_WINDOW_CLOSE, false},
        {"a termination in the rain", END_TERMINATION, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(m_dir.File("data"));
        const std::string panel = m_dir.File("panel.png");
        std::vector<stPlayStep> steps = Join({
            {{"wait for mainmenu_newgame_button", "shown button \"mainmenu_newgame_button\""},
             {"clickwidget mainmenu_newgame_button", "shown text \"LevelText\": \"Level 1 of 6\""}},
            FirstLevelsMove("sound started \"General_ShapeSolved\""),
            {{"wait for levelsolved_go_button", "shown text \"levelsolved_heading_text\""},
             {"wait 30 frames", ""},
             {"screenshot " + panel, ""}},
        });
        if (row.inTheRain)
            steps.insert(steps.end(),
                         {
                             {"clickwidget levelsolved_go_button", "hidden image \"levelsolved_background\""},
                             // The countdown over, the rain falls.
                             {"wait 300 frames", "hidden image \"levelsolved_countdown\""},
                         });
        steps.insert(
            steps.end(),
            {{"# the test ends the game once this move shows", ""}, {"move 20 580", ""}, {"wait 20000 frames", ""}});
        Start(steps, 30000);
        ASSERT_GT(m_pid, 0);
        ASSERT_TRUE(WaitForTrace("input: move 20 580"))
            << TestSupport::ReadFile(m_dir.File("errors.txt")) << TestSupport::ReadFile(m_dir.File("trace.txt"));
        if (row.end == END_WINDOW_CLOSE)
        {
            ASSERT_TRUE(CloseWindowOf(m_pid)) << "the game's window is not on the display";
        }
        else
        {
            ASSERT_EQ(::kill(m_pid, row.end == END_CTRL_C ? SIGINT : SIGTERM), 0);
        }
        const int status = WaitForEnd();
        const std::string trace = TestSupport::ReadFile(m_dir.File("trace.txt"));
        const std::string errors = TestSupport::ReadFile(m_dir.File("errors.txt"));
        ASSERT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << errors;
        ExpectShownInOrder(steps, trace);
        EXPECT_EQ(trace.find("shown image \"level_complete_background\""), std::string::npos)
            << "ended before the level-complete screen";
        EXPECT_EQ(trace.find("[frame 30000]"), std::string::npos) << "the game ran to its frame limit";
        EXPECT_NE(TestSupport::ReadFile(StoreFile()).find("LastSavedLevelForSector='2'"), std::string::npos)
            << TestSupport::ReadFile(StoreFile());

        // Started again, Continue goes on with the second level.
        const std::string after = m_dir.File("continued.png");
        const std::vector<stPlayStep> again = Join({
            IntoTheFirstSector(),
            {{"", "shown text \"LevelText\": \"Level 2 of 6\""},
             {"wait 200 frames", ""},
             {"screenshot " + after, ""},
             {"close", ""}},
        });
        std::string continued;
        PlayCleanly(again, continued);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(continued.find("\"Level 1 of 6\""), std::string::npos) << "the solved level again";
        EXPECT_TRUE(std::filesystem::exists(panel));
        EXPECT_TRUE(std::filesystem::exists(after));
    }
}
}
