#include "fuzz/support/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <sanitizer/common_interface_defs.h>

#include "platform/Unicode/Utf8.h"
#include "platform/Utils/CLibraryLoader.h"

namespace FuzzSupport
{
namespace
{
std::string& Folder()
{
    static std::string folder;
    return folder;
}

void RemoveFolder()
{
    std::error_code ignored;
    if (!Folder().empty())
        std::filesystem::remove_all(Folder(), ignored);
}
}

void EnterRunFolder(int* argc, char*** argv)
{
    namespace fs = std::filesystem;
    if (!Folder().empty())
        return;
    // Corpus folders and inputs named relative to the folder the run starts
    // in are read after the move.
    for (int i = 1; argc && argv && i < *argc; ++i)
        if ((*argv)[i][0] != '-')
            (*argv)[i] = ::strdup(fs::absolute((*argv)[i]).c_str());
    // Inside the folder the run starts in: a run that stops on a finding
    // leaves it there to look at.
    std::string pattern = (fs::current_path() / "run-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        Fail("no temporary folder", pattern);
    Folder() = pattern;
    std::atexit(RemoveFolder);
    fs::create_symlink(WOBBLETON_RUN_DIR "/Games", fs::path(pattern) / "Games");
    fs::create_directories(fs::path(pattern) / "data");
    // The data-store folder of the store's reader.
    ::setenv("XDG_DATA_HOME", (fs::path(pattern) / "data").c_str(), 1);
    fs::current_path(pattern);
    QuorrelGames::CLibraryLoader::SetLibraryRoot(Wide(WOBBLETON_RUN_DIR).c_str());
}

const std::string& RunFolder() { return Folder(); }

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

std::vector<std::string> Pieces(const uint8_t* data, size_t size, size_t count)
{
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0 && pieces.size() < count)
            pieces.emplace_back();
        else
            pieces.back() += static_cast<char>(data[i]);
    }
    return pieces;
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file)
        Fail("cannot write", path);
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

std::wstring Wide(const std::string& path) { return Unicode::FromUtf8(path.c_str()); }

void Fail(const char* what, const std::string& detail)
{
    // The sanitizers' report still reaches the terminal when the run has
    // closed the target's standard error.
    const std::string message = std::string("fuzz target: ") + what + ": " + detail.substr(0, 2000);
    __sanitizer_report_error_summary(message.c_str());
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}
}
