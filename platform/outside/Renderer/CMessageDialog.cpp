#include "platform/outside/Renderer/CMessageDialog.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Windows/CSignalWatch.h"
#include "platform/base/Windows/MessageBox.h"

namespace
{
// How often the wait looks for the dialog's end and for a signal.
const std::chrono::milliseconds WAIT_STEP(20);
}

std::wstring CMessageDialog::LayIntoLines(const std::wstring& text)
{
    std::wstring wrapped;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line;
        size_t word = start;
        while (word <= end)
        {
            size_t blank = text.find(L' ', word);
            if (blank == std::wstring::npos || blank > end)
                blank = end;
            const std::wstring next = text.substr(word, blank - word);
            if (word == start)
                line = next;
            else if (line.size() + 1 + next.size() <= LINE_LENGTH)
                line += L' ' + next;
            else
            {
                wrapped += line + L'\n';
                line = next;
            }
            word = blank + 1;
        }
        wrapped += line;
        if (end < text.size())
            wrapped += L'\n';
        start = end + 1;
    }
    return wrapped;
}

// The dialog's program is started afresh, never a fork of this process;
// its arguments are handed over as they are, and the call waits for it: the
// dialog is modal. A Ctrl-C or a termination meanwhile ends the dialog and
// stays noted, so the game then ends as it would at any other moment.
bool CMessageDialog::Show(unsigned long over, const wchar_t* text, const wchar_t* caption, unsigned int type)
{
    QuorrelGames::qeString path = QuorrelGames::CLibraryLoader::GetLibraryRoot();
    path += L"/";
    path += PROGRAM;
    const std::string program = Unicode::ToUtf8(path);
    const std::string game = std::to_string(::getpid());
    const std::string window = std::to_string(over);
    const std::string kind = (type & MB_ICONERROR) ? "error" : "information";
    const std::string title = Unicode::ToUtf8(caption ? caption : L"");
    const std::string lines = Unicode::ToUtf8(LayIntoLines(text ? text : L"").c_str());
    char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(game.c_str()),
                               const_cast<char*>(window.c_str()),  const_cast<char*>(kind.c_str()),
                               const_cast<char*>(title.c_str()),   const_cast<char*>(lines.c_str()),
                               nullptr};
    // The dialog takes SIGINT and SIGTERM as any program does, whatever this
    // thread blocks.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    ::posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    ::posix_spawnattr_setsigdefault(&attributes, &signals);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t dialog = 0;
    const int spawned = ::posix_spawn(&dialog, program.c_str(), nullptr, &attributes, arguments, environ);
    ::posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return false;
    // Looked at while waiting: the signal may come to any of the game's
    // threads, and leave this one's wait alone.
    bool ended = false;
    int status = 0;
    for (;;)
    {
        const pid_t done = ::waitpid(dialog, &status, WNOHANG);
        if (done == dialog)
            break;
        if (done < 0 && errno != EINTR)
            return false;
        if (!ended && CSignalWatch::IsPending())
        {
            ::kill(dialog, SIGTERM);
            ended = true;
        }
        std::this_thread::sleep_for(WAIT_STEP);
    }
    return ended || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
