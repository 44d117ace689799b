/*
 * Finds a message box's window by its title through xdotool and reads over Xlib where it stands,
 * which window owns it, whether it holds the focus, and whether the pointer can be grabbed. It can
 * then save the screen as a PNG through SDL_image and closes the dialog with xdotool in the chosen
 * way. Start runs Play on a thread of its own and Finish joins it; only after that are m_closed,
 * m_error and the read values settled. m_closing is the only atomic member, so it alone may be
 * read while the player runs.
 */
#include "tests/support/CDialogPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace TestSupport
{
namespace
{
// The face of the dialog's button.
const unsigned long OK_FACE = 0x696663;
// How long a shown dialog may take to draw its button.
const std::chrono::seconds DRAWN_BOUND(10);

// The first line a command prints; empty when it fails.
std::string FirstLine(const std::string& command)
{
    // Only up to 255 characters of the first line are kept; a command that prints nothing or exits
    // with a non-zero status gives an empty string.
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::string();
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    const int status = ::pclose(pipe);
    std::string text = read && status == 0 ? line : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}
}

CDialogPlayer::~CDialogPlayer()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CDialogPlayer::Start(const std::string& title, int seconds, const std::string& shot, std::function<void()> look)
{
    // The arguments are copied into the lambda, so the caller's strings may go before the thread
    // runs. The lambda holds this, so the destructor joins the thread before the members go.
    m_thread = std::thread([this, title, seconds, shot, look] { Play(title, seconds, shot, look); });
}

bool CDialogPlayer::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_closed;
}

void CDialogPlayer::Play(const std::string& title, int seconds, const std::string& shot,
                         const std::function<void()>& look)
{
    // xdotool prints the window id as decimal text: strtoul makes the X id of it, and the text
    // itself is kept for the xdotool commands below.
    const std::string found = FindShownWindow(title, seconds);
    if (found.empty())
    {
        m_error = "no shown window is titled \"" + title + "\"";
        return;
    }
    m_dialog.id = std::strtoul(found.c_str(), nullptr, 10);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        m_error = "the display cannot be opened";
        return;
    }
    Window over = 0;
    // When the window names no owner, m_dialog.over stays 0.
    if (XGetTransientForHint(display, m_dialog.id, &over))
        m_dialog.over = over;
    XWindowAttributes attributes;
    Window child = 0;
    if (XGetWindowAttributes(display, m_dialog.id, &attributes))
    {
        m_dialog.width = attributes.width;
        m_dialog.height = attributes.height;
        // Moves the dialog's origin into root coordinates, so that FindOk's button middle comes
        // out as a screen position that xdotool can move the pointer to.
        XTranslateCoordinates(display, m_dialog.id, DefaultRootWindow(display), 0, 0, &m_dialog.x, &m_dialog.y,
                              &child);
    }
    // A player reads it, once drawn, before closing it; so does the picture.
    int okX = 0;
    int okY = 0;
    bool okFound = false;
    const auto drawnBy = std::chrono::steady_clock::now() + DRAWN_BOUND;
    // Looks again every 50 ms for up to DRAWN_BOUND, since the button may not be drawn yet when
    // the window first shows. If it never appears, okFound stays false, and only CLOSE_WITH_CLICK
    // treats that as a failure.
    while (!(okFound = FindOk(display, okX, okY)) && std::chrono::steady_clock::now() < drawnBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    m_hadFocus = focus == m_dialog.id;
    // A grab can succeed only when no other client holds the pointer. It is released at once, so
    // the player does not keep clicks from the dialog.
    m_pointerFree = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask, GrabModeAsync,
                                 GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    if (m_pointerFree)
        XUngrabPointer(display, CurrentTime);
    // Makes sure the server has handled the ungrab before the connection closes and xdotool sends
    // its input.
    XSync(display, False);
    XCloseDisplay(display);
    if (!shot.empty() && !SaveScreen(shot))
        m_error = "the screen cannot be saved";
    if (look)
        look();
    // Set before any closing command runs, so it reads true even when that command then fails.
    m_closing = true;
    std::string command = "xdotool windowfocus --sync " + found + " key Return";
    if (m_closingBy == CLOSE_WITH_RETURN)
        command = "xdotool key Return";
    else if (m_closingBy == CLOSE_WITH_CLICK)
    {
        if (!okFound)
        {
            m_error = "the dialog's OK button is not to be seen";
            return;
        }
        command = "xdotool mousemove --sync " + std::to_string(okX) + " " + std::to_string(okY) + " click 1";
    }
    // std::system gives 0 only when the shell ran xdotool and xdotool exited with status 0.
    m_closed = std::system(command.c_str()) == 0;
    if (!m_closed)
        m_error = "xdotool could not close the dialog";
    else if (m_closingBy != CLOSE_FOCUSED && !WaitUntilGone(found))
    {
        // Reached only when CLOSE_WITH_RETURN or CLOSE_WITH_CLICK left the window shown through
        // WaitUntilGone's tries. The focused Return below clears the dialog away so that the code
        // under test goes on, but Finish still answers false.
        m_error = "the dialog stayed";
        m_closed = false;
        std::system(("xdotool windowfocus --sync " + found + " key Return").c_str());
    }
}

bool CDialogPlayer::FindOk(Display* display, int& x, int& y) const
{
    // The button's face, in the toolkit's colours, is the only one of its
    // colour on the dialog.
    XImage* image = XGetImage(display, m_dialog.id, 0, 0, m_dialog.width, m_dialog.height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    // The bounds start past the far edges, with right and bottom at -1, so a dialog with no pixel
    // of the face's colour leaves right at -1. Face pixels in columns 40..119 and rows 200..223
    // give a middle at 79, 211, which is then moved by the dialog's screen origin.
    int left = m_dialog.width;
    int right = -1;
    int top = m_dialog.height;
    int bottom = -1;
    // Only the low 24 bits of each pixel are compared, so any byte above the colour does not
    // matter.
    for (int row = 0; row < m_dialog.height; ++row)
        for (int column = 0; column < m_dialog.width; ++column)
            if ((XGetPixel(image, column, row) & 0xffffff) == OK_FACE)
            {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    XDestroyImage(image);
    if (right < 0)
        return false;
    x = m_dialog.x + (left + right) / 2;
    y = m_dialog.y + (top + bottom) / 2;
    return true;
}

bool CDialogPlayer::WaitUntilGone(const std::string& id) const
{
    // 100 tries 100 ms apart give about ten seconds.
    for (int tries = 0; tries < 100; ++tries)
    {
        // grep -x matches whole lines only, so window 123 is not taken for window 1234; an empty
        // result means the window no longer shows.
        if (FirstLine("xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -x " + id).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::string FindShownWindow(const std::string& title, int seconds)
{
    // Each search reads every window's attributes; one that goes meanwhile
    // (a program's passing window) ends that search with an X error, so the
    // searches are repeated until the time is up.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;)
    {
        // The title is anchored at both ends, so it must match the whole window name. When several
        // windows match, only the first id printed is used.
        const std::string found = FirstLine("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null");
        // Even with seconds at 0, one search is made.
        if (!found.empty() || std::chrono::steady_clock::now() >= end)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool SaveScreen(const std::string& path)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    // Captures the whole root window, so the PNG has the size of the screen.
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    bool saved = false;
    if (image)
    {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, attributes.width, attributes.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface)
        {
            for (int y = 0; y < attributes.height; ++y)
                for (int x = 0; x < attributes.width; ++x)
                {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    // RGBA32 takes four bytes a pixel, with rows pitch bytes apart. Each colour is
                    // masked and shifted down to one byte, and alpha is always opaque.
                    unsigned char* out = static_cast<unsigned char*>(surface->pixels) + y * surface->pitch + x * 4;
                    out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
                    out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
                    out[2] = static_cast<unsigned char>(pixel & image->blue_mask);
                    out[3] = 255;
                }
            // IMG_SavePNG returns 0 when the file is written.
            saved = IMG_SavePNG(surface, path.c_str()) == 0;
            SDL_FreeSurface(surface);
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return saved;
}
}
