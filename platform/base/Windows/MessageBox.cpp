/*
 * Stands in for the Windows message box. A live recorder collects each call; otherwise the caption
 * and text are printed to standard error and then passed to the registered dialog, if one is set.
 * Recorders nest through m_previous, each restoring the one before it on destruction.
 */
#include "platform/base/Windows/MessageBox.h"

#include <cstdio>

#include "platform/base/Unicode/Utf8.h"

namespace
{
// The recorder that collects message boxes instead of printing them, if any.
CMessageBoxRecorder* g_recorder = nullptr;
// Set and cleared only through SetMessageBoxDialog; this file never deletes it.
IMessageBoxDialog* g_dialog = nullptr;
}

int MessageBoxW(HWND__*, const wchar_t* text, const wchar_t* caption, unsigned int type)
{
    if (g_recorder)
    {
        g_recorder->Record({text ? text : L"", caption ? caption : L"", type});
        // A recorded box is never printed or passed to the dialog.
        return IDOK;
    }
    // The terminal has it before the dialog waits for the player.
    std::fprintf(stderr, "%s: %s\n", Unicode::ToUtf8(caption).c_str(), Unicode::ToUtf8(text).c_str());
    if (g_dialog)
        g_dialog->Show(text ? text : L"", caption ? caption : L"", type);
    // The answer is IDOK whatever the type and whatever Show returned.
    return IDOK;
}

void SetMessageBoxDialog(IMessageBoxDialog* dialog) { g_dialog = dialog; }

IMessageBoxDialog* GetMessageBoxDialog() { return g_dialog; }

CMessageBoxRecorder::CMessageBoxRecorder()
    : m_previous(g_recorder)
{
    g_recorder = this;
}

CMessageBoxRecorder::~CMessageBoxRecorder()
{
    g_recorder = m_previous;
}

void CMessageBoxRecorder::Record(stMessage message)
{
    m_messages.push_back(std::move(message));
}

const std::vector<CMessageBoxRecorder::stMessage>& CMessageBoxRecorder::Messages() const
{
    return m_messages;
}
