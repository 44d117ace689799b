/*
 * Builds a temporary run tree that mirrors the built one through symbolic links, except where the
 * test's files stand in for media files. Mirror goes down only into folders on the way to an
 * edited path and leaves out the edited files. The constructor then copies the program in and
 * writes the test's texts in their places, so a file given a null text is simply missing from the
 * tree.
 */
#include "tests/support/CEditedRunTree.h"

#include <filesystem>

CEditedRunTree::CEditedRunTree(const Files& files)
{
    namespace fs = std::filesystem;
    const std::string media = "Games/Wobbleton/Media/";
    std::vector<std::string> edited;
    for (const auto& file : files)
        edited.push_back(media + file.first);
    Mirror(TestSupport::RunDir(), m_dir.Path(), edited);
    // The program finds its folder through its own path: a copy, not a link.
    fs::copy_file(TestSupport::RunDir() + "/Wobbleton", m_dir.File("Wobbleton"));
    for (const auto& file : files)
        if (file.second)
            TestSupport::WriteFile(m_dir.File(media + file.first), file.second);
}

void CEditedRunTree::Mirror(const std::string& from, const std::string& to, const std::vector<std::string>& edited)
{
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
    {
        const std::string name = entry.path().filename().string();
        // The program is left out only at the top level, where the constructor puts a copy of it.
        if (name == "Wobbleton" && from == TestSupport::RunDir())
            continue;
        std::vector<std::string> below;
        bool isEdited = false;
        // For the entry "Media" and the edited path "Media/settings/settings.xml", below gets
        // "settings/settings.xml" and the folder is mirrored. An exact match instead drops the
        // entry from the tree.
        for (const std::string& path : edited)
            if (path == name)
                isEdited = true;
            else if (path.compare(0, name.size() + 1, name + "/") == 0)
                below.push_back(path.substr(name.size() + 1));
        if (isEdited)
            continue;
        if (below.empty())
            fs::create_symlink(entry.path(), to + "/" + name);
        else
            Mirror(entry.path().string(), to + "/" + name, below);
    }
}
