/*
 * Gives Windows-style move and copy on POSIX names converted to UTF-8. A move never replaces an
 * existing target. A copy either writes every byte, syncs and closes without error, or removes the
 * target it opened.
 */
#include "platform/base/Windows/MoveFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/base/Unicode/Utf8.h"

BOOL MoveFileW(const wchar_t* existingName, const wchar_t* newName)
{
    if (!existingName || !*existingName || !newName || !*newName)
        return 0;
    const std::string from = Unicode::ToUtf8(existingName);
    const std::string to = Unicode::ToUtf8(newName);
    // RENAME_NOREPLACE makes the rename fail with EEXIST on a taken name instead of overwriting
    // it.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 1;
    // A file system that cannot rename without replacing still refuses a
    // second link to a taken name.
    if (errno != EINVAL && errno != ENOSYS)
        return 0;
    // Only a file system lacking no-replace renames (EINVAL or ENOSYS) reaches here. link also
    // fails on a taken name, so the fallback keeps the rule. The old name is unlinked only after
    // the new one exists.
    if (::link(from.c_str(), to.c_str()) != 0)
        return 0;
    ::unlink(from.c_str());
    return 1;
}

BOOL CopyFileW(const wchar_t* existingName, const wchar_t* newName, BOOL failIfExists)
{
    if (!existingName || !*existingName || !newName || !*newName)
        return 0;
    const int from = ::open(Unicode::ToUtf8(existingName).c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return 0;
    const std::string to = Unicode::ToUtf8(newName);
    // With failIfExists, O_EXCL makes open fail on a taken name; without it, O_TRUNC empties the
    // old file before the copy.
    const int into = ::open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC), 0644);
    if (into < 0)
    {
        ::close(from);
        return 0;
    }
    char buffer[65536];
    bool copied = true;
    for (;;)
    {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        // A read interrupted by a signal is retried. A result of 0 ends the copy as a success, and
        // a negative result ends it as a failure.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            copied = got == 0;
            break;
        }
        // Writes may be partial, so this loop resumes at offset put until all got bytes are out.
        for (ssize_t put = 0; copied && put < got;)
        {
            const ssize_t wrote = ::write(into, buffer + put, static_cast<size_t>(got - put));
            if (wrote < 0 && errno == EINTR)
                continue;
            // A write of 0 bytes counts as failure, which ends the loop.
            copied = wrote > 0;
            put += wrote > 0 ? wrote : 0;
        }
        if (!copied)
            break;
    }
    copied = copied && ::fsync(into) == 0;
    // close is called even after a failure so the descriptor is released, and its result still
    // counts.
    copied = ::close(into) == 0 && copied;
    ::close(from);
    // The removed target may be an existing file already truncated by O_TRUNC.
    if (!copied)
        ::unlink(to.c_str());
    return copied ? 1 : 0;
}
