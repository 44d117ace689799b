#pragma once
#include <string>
#include <vector>

#pragma GCC visibility push(default)

struct HWND__;

#ifndef MB_OK
#define MB_OK 0x00000000u
#define MB_ICONERROR 0x00000010u
#define MB_ICONSTOP MB_ICONERROR
#define IDOK 1
#endif

// Shows a message to the player: the caption and the text go to standard
// error, then to the dialog set below, if any, which waits until the player
// closes it. The owner is passed over: the dialog knows the game's window.
int MessageBoxW(HWND__* owner, const wchar_t* text, const wchar_t* caption, unsigned int type);

// What shows a message box as a dialog that the player reads and closes. The
// layer that owns the display sets it, since this floor cannot reach one.
struct IMessageBoxDialog
{
    // False when no dialog was shown (no display, a run played by a script).
    virtual bool Show(const wchar_t* text, const wchar_t* caption, unsigned int type) = 0;

protected:
    ~IMessageBoxDialog() = default;
};

// Null: messages go to standard error only.
void SetMessageBoxDialog(IMessageBoxDialog* dialog);
IMessageBoxDialog* GetMessageBoxDialog();

// Collects the message boxes shown while it exists, so tests can check them;
// nothing is printed or shown meanwhile.
class CMessageBoxRecorder
{
public:
    struct stMessage
    {
        std::wstring text;
        std::wstring caption;
        unsigned int type;
    };

    CMessageBoxRecorder();
    ~CMessageBoxRecorder();
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    void Record(stMessage message);
    const std::vector<stMessage>& Messages() const;

private:
    CMessageBoxRecorder* m_previous;
    std::vector<stMessage> m_messages;
};
#pragma GCC visibility pop
