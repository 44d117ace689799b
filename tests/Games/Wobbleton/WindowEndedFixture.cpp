/*
 * Ends a running game the way a player or the system would and checks that it closes cleanly.
 * Start runs the game's command through a shell that execs it, so m_pid is the game itself;
 * WaitForTrace then waits for the traced marker move, End sends a window close or a signal, and
 * WaitForEnd reaps the process. m_pid drops to -1 once reaped, and the destructor kills whatever
 * is still running.
 */
#include "tests/Games/Wobbleton/WindowEndedFixture.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

// Last: its macros (None, Status...) would change the names of what follows.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{
// The frame limit of a run that the test ends: never met by one that ends.
const int FRAME_LIMIT = 30000;

// The window of the process on the display, found by the pid its toolkit
// gives it; None when there is none.
Window FindWindowOf(Display* display, Window window, pid_t pid)
{
    // The property is read as a single 32-bit item; Xlib hands format-32 data back as an array of
    // long, hence the cast below.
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
    // A depth-first search over the children that stops at the first window carrying the pid.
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
    // The search starts from the root, so every top-level window on the display is tried.
    const Window window = FindWindowOf(display, DefaultRootWindow(display), pid);
    if (window != None)
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        // A WM_PROTOCOLS message carries the protocol's atom in l[0] and a timestamp in l[1].
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        // Flushes the event to the server before the display is closed.
        XSync(display, False);
    }
    XCloseDisplay(display);
    return window != None;
}
}

// The move to 20, 580 is the marker PlayAndEnd waits for; the long wait after it keeps the game
// from ending on its own before the test ends it.
const std::vector<stPlayStep> CWindowEndedFixture::ENDED_HERE = {
    {"# the test ends the game once this move shows", ""},
    {"move 20 580", ""},
    {"wait 20000 frames", ""},
};

CWindowEndedFixture::~CWindowEndedFixture()
{
    if (m_pid > 0)
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

void CWindowEndedFixture::Start(const std::vector<stPlayStep>& steps, int frameLimit)
{
    std::string command = Command(steps, frameLimit);
    // The shell gives way to the program, which the test then ends itself.
    command.replace(command.find(" ./Wobbleton "), 13, " exec ./Wobbleton ");
    std::string shell = "/bin/sh";
    std::string option = "-c";
    char* argv[] = {shell.data(), option.data(), command.data(), nullptr};
    // A failed spawn leaves m_pid at -1, which the ASSERT_GT in PlayAndEnd reports.
    if (::posix_spawn(&m_pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0)
        m_pid = -1;
}

bool CWindowEndedFixture::WaitForTrace(const std::string& line)
{
    const auto until = std::chrono::steady_clock::now() + BOUND;
    while (std::chrono::steady_clock::now() < until)
    {
        if (TestSupport::ReadFile(m_dir.File("trace.txt")).find(line) != std::string::npos)
            return true;
        // The game ended before the line showed: its status is kept in m_status and the wait
        // fails.
        if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid)
        {
            m_pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool CWindowEndedFixture::End(EEnd end)
{
    switch (end)
    {
    case END_WINDOW_CLOSE:
        return CloseWindowOf(m_pid);
    case END_CTRL_C:
        return ::kill(m_pid, SIGINT) == 0;
    case END_TERMINATION:
        return ::kill(m_pid, SIGTERM) == 0;
    case END_HANG_UP:
        return ::kill(m_pid, SIGHUP) == 0;
    }
    // An EEnd value outside the four cases ends nothing.
    return false;
}

int CWindowEndedFixture::WaitForEnd()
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
    // -1 means still running after BOUND; otherwise this is the status an earlier reap, such as in
    // WaitForTrace, stored.
    return m_pid > 0 ? -1 : m_status;
}

void CWindowEndedFixture::PlayAndEnd(const std::vector<stPlayStep>& steps, EEnd end)
{
    Start(steps, FRAME_LIMIT);
    ASSERT_GT(m_pid, 0);
    ASSERT_TRUE(WaitForTrace("input: move 20 580"))
        << TestSupport::ReadFile(m_dir.File("errors.txt")) << TestSupport::ReadFile(m_dir.File("trace.txt"));
    ASSERT_TRUE(End(end)) << "the game's window is not on the display";
    const int status = WaitForEnd();
    const std::string trace = TestSupport::ReadFile(m_dir.File("trace.txt"));
    ASSERT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << status << "\n"
        << TestSupport::ReadFile(m_dir.File("errors.txt"));
    ExpectShownInOrder(steps, trace);
    // The game prints "[frame 30000]" only on reaching FRAME_LIMIT, so its absence shows the
    // test's end closed it.
    EXPECT_EQ(trace.find("[frame " + std::to_string(FRAME_LIMIT) + "]"), std::string::npos)
        << "the game ran to its frame limit";
}
