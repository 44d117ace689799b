#include "fuzz/support/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <sanitizer/common_interface_defs.h>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CLibraryLoader.h"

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

void EnterRunFolder(int* argc, char*** argv, size_t maxLength)
{
    namespace fs = std::filesystem;
    if (!Folder().empty())
        return;
    // Corpus folders and inputs named relative to the folder the run starts
    // in are read after the move, and findings are written there.
    if (argc && argv)
    {
        // Kept for the whole run, as the run's own arguments are.
        static auto* texts = new std::vector<std::string>;
        static auto* arguments = new std::vector<char*>;
        bool prefix = false;
        bool length = false;
        for (int i = 0; i < *argc; ++i)
        {
            const std::string argument = (*argv)[i];
            prefix = prefix || argument.rfind("-artifact_prefix=", 0) == 0;
            length = length || argument.rfind("-max_len=", 0) == 0;
            texts->push_back(i > 0 && argument[0] != '-' ? fs::absolute(argument).string() : argument);
        }
        if (!prefix)
            texts->push_back("-artifact_prefix=" + fs::current_path().string() + "/");
        if (!length && maxLength > 0)
            texts->push_back("-max_len=" + std::to_string(maxLength));
        for (std::string& text : *texts)
            arguments->push_back(text.data());
        arguments->push_back(nullptr);
        *argc = static_cast<int>(texts->size());
        *argv = arguments->data();
    }
    // In memory where the machine has it: saves sync their files, which on
    // a disk would take most of the run's time.
    const fs::path memory = "/dev/shm";
    std::error_code error;
    const fs::path base = fs::is_directory(memory, error) ? memory : fs::temp_directory_path();
    std::string pattern = (base / "wobbleton-fuzz-XXXXXX").string();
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
    RemoveFolder();
    std::abort();
}
void StartGameSettingsAndRenderer()
{
    CPackages packages;
    CRenderer renderer;
    if (!packages.GetInterface() || !renderer.GetInterface())
        Fail("the run tree lacks a module", WOBBLETON_RUN_DIR);
    packages.GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", true, nullptr);
    // The window's title names the game, whose mesh files the renderer reads.
    if (!renderer.GetInterface()->Initialise(L"Wobbleton", nullptr, nullptr, true, false, 0))
        Fail("the window does not open", "");
}
}
