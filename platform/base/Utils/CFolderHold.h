#pragma once

#include "platform/base/Utils/qeString.h"

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// One game per data folder: a hold on the folder itself, which the kernel
// keeps for this process and lets go of when the process ends, however it
// ends, so a killed game leaves nothing behind that stops the next. Taking it
// writes nothing.
class CFolderHold
{
public:
    enum Result
    {
        HELD,
        HELD_ELSEWHERE, // another process holds the folder
        FAILED
    };

    CFolderHold();
    // Lets go of the hold.
    ~CFolderHold();
    CFolderHold(const CFolderHold&) = delete;
    CFolderHold& operator=(const CFolderHold&) = delete;

    // On FAILED reason holds the system's words for why.
    Result Take(const wchar_t* folder, qeString& reason);

private:
    void Release();

    int m_fd;
};
}
#pragma GCC visibility pop
