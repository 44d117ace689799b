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
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 1;
    // A file system that cannot rename without replacing still refuses a
    // second link to a taken name.
    if (errno != EINVAL && errno != ENOSYS)
        return 0;
    if (::link(from.c_str(), to.c_str()) != 0)
        return 0;
    ::unlink(from.c_str());
    return 1;
}
