#pragma once
// A player at a message box's dialog on the display: finds it by its title,
// as xdotool finds windows, looks at it (where it stands, which window it
// stands over, the screen with it), and closes it with Return on the X
// server's keyboard (XTEST, as xdotool sends keys). The program or code under
// test waits in the dialog meanwhile, so the player works on a thread of its
// own.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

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

    ~CDialogPlayer();

    // Looks for a shown window of that title for up to seconds; once found,
    // saves the screen as a PNG file to shot (when not empty), runs look (when
    // given) and closes it.
    void Start(const std::string& title, int seconds, const std::string& shot = std::string(),
               std::function<void()> look = nullptr);
    // Waits for the player; whether a dialog was found and closed.
    bool Finish();
    // Set just before the key that closes the dialog is pressed.
    bool IsClosing() const { return m_closing; }
    const stDialog& Dialog() const { return m_dialog; }
    // What went wrong, if anything (xdotool or the display failing).
    const std::string& Error() const { return m_error; }

private:
    void Play(const std::string& title, int seconds, const std::string& shot, const std::function<void()>& look);

    std::thread m_thread;
    std::atomic<bool> m_closing{false};
    bool m_closed = false;
    stDialog m_dialog;
    std::string m_error;
};

// The whole screen of the display as a PNG file; false when it cannot be had.
bool SaveScreen(const std::string& path);
}
