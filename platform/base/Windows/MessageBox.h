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

// Shows a message to the player. There is no dialog: the caption and the text
// go to standard error, and the call never waits.
int MessageBoxW(HWND__* owner, const wchar_t* text, const wchar_t* caption, unsigned int type);

// Collects the message boxes shown while it exists, so tests can check them.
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
