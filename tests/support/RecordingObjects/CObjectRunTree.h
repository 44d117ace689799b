#pragma once

#include <filesystem>
#include <string>

#include "platform/base/Utils/CLibraryLoader.h"
#include "tests/support/TestSupport.h"

// A run tree of a test's own: the build's program folder (engine modules and
// linked libraries) with an Objects folder of the test's choosing. Libraries
// are loaded from it while it exists.
class CObjectRunTree
{
public:
    CObjectRunTree()
    {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(TestSupport::RunDir()))
            if (entry.path().filename() != "Objects")
                fs::create_symlink(entry.path(), fs::path(m_dir.Path()) / entry.path().filename());
        fs::create_directory(fs::path(m_dir.Path()) / "Objects");
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(m_dir.Path()).c_str());
    }

    ~CObjectRunTree() { QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr); }

    CObjectRunTree(const CObjectRunTree&) = delete;
    CObjectRunTree& operator=(const CObjectRunTree&) = delete;

    // Serves Objects/<name>.so from file.
    void AddLibrary(const std::string& name, const std::string& file)
    {
        std::filesystem::create_symlink(file, m_dir.File("Objects/" + name + ".so"));
    }

    // Serves Objects/<name>.so from the build's own run tree.
    void AddRunLibrary(const std::string& name)
    {
        AddLibrary(name, TestSupport::RunDir() + "/Objects/" + name + ".so");
    }

private:
    TestSupport::CTempDir m_dir;
};
