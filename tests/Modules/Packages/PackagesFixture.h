#pragma once
// A settings store over files written into a temporary folder.

#include <gtest/gtest.h>

#include <string>

#include "Modules/Packages/CPackagesInstance.h"
#include "tests/support/TestSupport.h"

class PackagesFixture : public testing::Test
{
protected:
    // Writes a file below the temporary folder; "$DIR" in the text stands for the folder.
    void Write(const std::string& name, std::string text)
    {
        for (size_t at = text.find("$DIR"); at != std::string::npos; at = text.find("$DIR"))
            text.replace(at, 4, m_dir.Path());
        TestSupport::WriteFile(m_dir.File(name), text);
    }

    std::wstring Path(const std::string& name) const { return m_dir.WideFile(name); }

    bool Load(const std::string& name, bool clear = false, const wchar_t* package = nullptr)
    {
        return m_packages.Load(Path(name).c_str(), clear, package);
    }

    QuorrelGames::qeString String(const wchar_t* section, const wchar_t* key)
    {
        QuorrelGames::qeString out;
        m_packages.GetString(section, key, out);
        return out;
    }

    TestSupport::CTempDir m_dir;
    CPackagesInstance m_packages;
};
