#include <string>
#include <unistd.h>

#include "host/WinMain.h"
#include "platform/Unicode/Utf8.h"
#include "platform/Utils/CLibraryLoader.h"

// The program starts in its own folder, so that the relative paths of the
// libraries, the settings and the media hold wherever it is started from.
int main(int argc, char** argv)
{
    const std::string folder = Unicode::ToUtf8(QuorrelGames::CLibraryLoader::GetProgramFolder());
    if (::chdir(folder.c_str()) != 0)
        return 1;

    std::wstring commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? L" " : L"") + Unicode::FromUtf8(argv[i]);
    return wWinMain(nullptr, nullptr, commandLine.data(), 1);
}
