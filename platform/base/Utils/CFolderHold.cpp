/*
 * Holds a folder with an exclusive, non-blocking flock on a read-only descriptor of it. The
 * descriptor stays open until Release or destruction closes it, and closing it drops the hold.
 */
#include "platform/base/Utils/CFolderHold.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/base/Unicode/Utf8.h"

namespace QuorrelGames
{
CFolderHold::CFolderHold() : m_fd(-1) {}

CFolderHold::~CFolderHold()
{
    Release();
}

CFolderHold::Result CFolderHold::Take(const wchar_t* folder, qeString& reason)
{
    // Taking again first gives up any earlier hold, so one object never holds two folders.
    Release();
    // Not passed on to the programs the game starts, which would keep the
    // hold after the game.
    const int fd = ::open(Unicode::ToUtf8(folder ? folder : L"").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
    {
        m_fd = fd;
        return HELD;
    }
    // errno is saved before close can overwrite it.
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    // EWOULDBLOCK means another descriptor already has the lock; any other error fails with the
    // system's reason.
    if (error == EWOULDBLOCK)
        return HELD_ELSEWHERE;
    reason = Unicode::FromUtf8(std::strerror(error)).c_str();
    return FAILED;
}

void CFolderHold::Release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
}
