/*
 * Implements the shared test helpers. PrintTo overloads show texts as quoted UTF-8 and points as
 * bracketed tuples. There are also conversions between UTF-8 and wide text, the build's run
 * directory, temporary folders, and whole-file reading and writing.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/base/Unicode/Utf8.h"

namespace QuorrelGames
{
void PrintTo(const qeString& text, std::ostream* out)
{
    *out << '"' << Unicode::ToUtf8(text) << '"';
}

void PrintTo(const tagPOINT2D& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

void PrintTo(const tagPOINT3D& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ", " << point.z << ')';
}
}

namespace TestSupport
{
std::string RunDir()
{
    return WOBBLETON_RUN_DIR;
}

std::wstring Wide(const std::string& text)
{
    return Unicode::FromUtf8(text.c_str());
}

std::string Narrow(const wchar_t* text)
{
    return Unicode::ToUtf8(text);
}

CTempDir::CTempDir()
{
    // mkdtemp replaces the trailing XXXXXX in place, so pattern becomes the new folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "wobbleton-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

CTempDir::~CTempDir()
{
    std::error_code ignored;
    // Errors are swallowed so that the destructor never throws.
    std::filesystem::remove_all(m_path, ignored);
}

void WriteFile(const std::string& path, const std::string& text)
{
    // Parent folders are made first, and an existing file is overwritten.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    file << text;
}

std::string ReadFile(const std::string& path)
{
    // A missing file yields an empty string rather than an error.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool FileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}
}
