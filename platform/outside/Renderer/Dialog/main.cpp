// The renderer's message box, shown by a process of its own. The toolkit
// shows its dialog from a forked child; forked from the game, with its
// drawing and sound threads, the child may inherit a lock held by a thread
// it does not have (the sanitizers' allocator is one) and hang before the
// dialog shows. This program is started afresh.
//
//   RendererDialog GAME WINDOW KIND CAPTION TEXT
//
// GAME is the process id of the game that waits for it: the dialog ends when
// the game ends, however it ends. WINDOW is the X window the dialog stands
// over (0: none), KIND "error" or "information"; CAPTION and TEXT are UTF-8.
// The status is 0 once the player has closed the dialog, 1 when none could
// be shown, 2 for other arguments.

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

#include <SDL2/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{
// The process the toolkit's child has to outlive no more than this one.
pid_t g_program = 0;
// Held by the placer while it works on the display; the toolkit forks only
// while the placer waits, so the child inherits no lock of the placer's.
std::mutex g_placing;

// Ends this process when its parent ends, and at once when that happened
// already: the signal is asked for too late then.
bool FollowParent(pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    return ::getppid() == parent;
}

void OnForkPrepare() { g_placing.lock(); }
void OnForkParent() { g_placing.unlock(); }
void OnForkChild()
{
    g_placing.unlock();
    // The toolkit's child shows the dialog; it ends with this program.
    if (!FollowParent(g_program))
        ::_exit(1);
}

// Whether the window's title (as UTF-8) is the caption.
bool HasTitle(Display* display, Window window, const char* caption)
{
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &value) !=
            Success ||
        !value)
        return false;
    const bool same = std::string(reinterpret_cast<char*>(value), count) == caption;
    XFree(value);
    return same;
}

// Places the toolkit's dialog, once it shows, in the middle of the game's
// window and gives it the keyboard, so that Return closes it with or without
// a window manager. The toolkit places it off the middle and leaves the focus
// to a window manager.
class CPlacer
{
public:
    CPlacer(Window over, const char* caption) : m_over(over), m_caption(caption)
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return;
        // A window of another program may go before it is looked at.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        // New windows are noted from now on, before the dialog is made.
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        // The game does not draw while it waits: what the dialog covers of
        // its window is kept, so that no trace of the dialog stays where the
        // toolkit first showed it.
        if (m_over != None)
        {
            XSetWindowAttributes kept = {};
            kept.backing_store = WhenMapped;
            XChangeWindowAttributes(m_display, m_over, CWBackingStore, &kept);
        }
        XSync(m_display, False);
        m_thread = std::thread([this] { Run(); });
    }

    ~CPlacer()
    {
        if (m_thread.joinable())
            m_thread.detach();
    }

private:
    void Run()
    {
        pollfd events = {ConnectionNumber(m_display), POLLIN, 0};
        for (;;)
        {
            std::unique_lock<std::mutex> placing(g_placing);
            while (XPending(m_display))
            {
                XEvent event;
                XNextEvent(m_display, &event);
                Window shown = None;
                if (event.type == CreateNotify)
                {
                    // Watched until it shows (its title is set by then), or
                    // seen shown already.
                    const Window created = event.xcreatewindow.window;
                    XSelectInput(m_display, created, StructureNotifyMask);
                    XWindowAttributes attributes;
                    if (XGetWindowAttributes(m_display, created, &attributes) &&
                        attributes.map_state == IsViewable)
                        shown = created;
                }
                else if (event.type == MapNotify && event.xmap.event == event.xmap.window)
                    shown = event.xmap.window;
                if (shown != None && HasTitle(m_display, shown, m_caption))
                {
                    Place(shown);
                    return;
                }
            }
            placing.unlock();
            ::poll(&events, 1, -1);
        }
    }

    void Place(Window dialog)
    {
        const Window root = DefaultRootWindow(m_display);
        XWindowAttributes game;
        XWindowAttributes own;
        Window child = None;
        int left = 0;
        int top = 0;
        if (XGetWindowAttributes(m_display, m_over, &game) && XGetWindowAttributes(m_display, dialog, &own) &&
            XTranslateCoordinates(m_display, m_over, root, 0, 0, &left, &top, &child))
            XMoveWindow(m_display, dialog, left + (game.width - own.width) / 2, top + (game.height - own.height) / 2);
        XRaiseWindow(m_display, dialog);
        XSetInputFocus(m_display, dialog, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    Display* m_display = nullptr;
    Window m_over;
    const char* m_caption;
    std::thread m_thread;
};
}

int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
    char* end = nullptr;
    const long game = std::strtol(argv[1], &end, 10);
    if (*argv[1] == '\0' || *end != '\0' || game <= 1)
        return 2;
    const unsigned long window = std::strtoul(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0')
        return 2;
    // A game that ended before the dialog could follow it has no player to
    // show it to.
    if (!FollowParent(static_cast<pid_t>(game)))
        return 1;
    g_program = ::getpid();
    ::pthread_atfork(OnForkPrepare, OnForkParent, OnForkChild);
    const Uint32 kind = std::strcmp(argv[3], "error") == 0 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    // SIGINT and SIGTERM end the dialog as they end any program: the game
    // ends it so on a Ctrl-C.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The game's window, taken as a window of this program's, to stand over.
    SDL_Window* over = nullptr;
    if (window != 0 && SDL_Init(SDL_INIT_VIDEO) == 0)
        over = SDL_CreateWindowFrom(reinterpret_cast<void*>(static_cast<uintptr_t>(window)));
    CPlacer placer(over ? static_cast<Window>(window) : None, argv[4]);
    const bool shown = SDL_ShowSimpleMessageBox(kind, argv[4], argv[5], over) == 0;
    // Ends at once: the game's window is the game's, not this program's to
    // take down as SDL_Quit would.
    ::_exit(shown ? 0 : 1);
}
