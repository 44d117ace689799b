#pragma once
// Helpers shared by the tests: printing of the system's types, temporary
// folders and files.

#include <ostream>
#include <string>

#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"
#include "platform/base/Utils/tagPOINT3D.h"

namespace QuorrelGames
{
void PrintTo(const qeString& text, std::ostream* out);
void PrintTo(const tagPOINT2D& point, std::ostream* out);
void PrintTo(const tagPOINT3D& point, std::ostream* out);
}

namespace TestSupport
{
// The run tree of this build: the program, Modules/, Objects/, Games/.
std::string RunDir();
std::wstring Wide(const std::string& text);
std::string Narrow(const wchar_t* text);

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class CTempDir
{
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // The path of a file in the folder.
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    std::wstring WideFile(const std::string& name) const { return Wide(File(name)); }

private:
    std::string m_path;
};

void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
}
