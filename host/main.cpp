#include <string>
#include <unistd.h>

#include "host/WinMain.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Utils/RunStatus.h"
#include "platform/base/Utils/StartFolder.h"
#include "platform/base/Windows/CSignalWatch.h"

// The program starts in its own folder, so that the relative paths of the
// libraries, the settings and the media hold wherever it is started from.
// A run that its input stopped ends with a status other than 0.
int main(int argc, char** argv)
{
    // First of all: a Ctrl-C at any moment of the start is one close request,
    // which the first frame takes.
    CSignalWatch signals;
    signals.Start();
    QuorrelGames::RememberStartFolder();
    const std::string folder = Unicode::ToUtf8(QuorrelGames::CLibraryLoader::GetProgramFolder());
    if (::chdir(folder.c_str()) != 0)
        return 1;

    std::wstring commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? L" " : L"") + Unicode::FromUtf8(argv[i]);
    const int status = wWinMain(nullptr, nullptr, commandLine.data(), 1);
    return status != 0 ? status : QuorrelGames::GetRunStatus();
}
