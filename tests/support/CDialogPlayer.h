#pragma once
// A player at a message box's dialog on the display: finds it by its title,
// as xdotool finds windows, looks at it (where it stands, which window it
// stands over, the screen with it, whether it has the keyboard and the
// pointer is free), and closes it through the X server (XTEST, as xdotool
// sends keys and clicks): by default with Return once the player gave it the
// focus, or as a player who only presses Return or only clicks OK does. The
// program or code under test waits in the dialog meanwhile, so the player
// works on a thread of its own.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

struct _XDisplay;

namespace TestSupport
{
class CDialogPlayer
{
public:
    struct stDialog
    {
        unsigned long id = 0;
        // The window it was made the dialog of; 0 for none.
        unsigned long over = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    enum eClosing
    {
        // Gives it the focus, then presses Return.
        CLOSE_FOCUSED,
        // Presses Return where the focus is.
        CLOSE_WITH_RETURN,
        // Clicks its OK button.
        CLOSE_WITH_CLICK,
    };

    ~CDialogPlayer();

    // How the next Start closes the dialog; a dialog that stays is then
    // closed as by CLOSE_FOCUSED, and Finish answers false.
    void SetClosing(eClosing closing) { m_closingBy = closing; }

    // Looks for a shown window of that title for up to seconds; once found,
    // saves the screen as a PNG file to shot (when not empty), runs look (when
    // given) and closes it.
    void Start(const std::string& title, int seconds, const std::string& shot = std::string(),
               std::function<void()> look = nullptr);
    // Waits for the player; whether a dialog was found and closed.
    bool Finish();
    // Set just before the key that closes the dialog is pressed.
    bool IsClosing() const { return m_closing; }
    // As found before it was closed: whether it had the keyboard, and
    // whether the pointer was free (no window held it).
    bool HadFocus() const { return m_hadFocus; }
    bool PointerWasFree() const { return m_pointerFree; }
    const stDialog& Dialog() const { return m_dialog; }
    // What went wrong, if anything (xdotool or the display failing).
    const std::string& Error() const { return m_error; }

private:
    void Play(const std::string& title, int seconds, const std::string& shot, const std::function<void()>& look);
    // Where the OK button's middle stands on the screen.
    bool FindOk(::_XDisplay* display, int& x, int& y) const;
    // Whether the window is gone from the screen within ten seconds.
    bool WaitUntilGone(const std::string& id) const;

    std::thread m_thread;
    eClosing m_closingBy = CLOSE_FOCUSED;
    bool m_hadFocus = false;
    bool m_pointerFree = false;
    std::atomic<bool> m_closing{false};
    bool m_closed = false;
    stDialog m_dialog;
    std::string m_error;
};

// The id of a shown window of that title, looked for up to seconds; empty
// when none shows by then.
std::string FindShownWindow(const std::string& title, int seconds);

// The whole screen of the display as a PNG file; false when it cannot be had.
bool SaveScreen(const std::string& path);
}
