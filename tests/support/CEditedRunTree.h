#pragma once
// A run tree whose media has files of the test's own: the program's own copy,
// its libraries and every other media file linked from the built run tree,
// so that the program finds the test's files where it looks for its own.

#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"

class CEditedRunTree
{
public:
    // Each file below the media folder with its text; a null text leaves the file out.
    using Files = std::vector<std::pair<std::string, const char*>>;

    CEditedRunTree(const std::string& file, const char* text) : CEditedRunTree(Files{{file, text}}) {}
    explicit CEditedRunTree(const Files& files);

    const std::string& Path() const { return m_dir.Path(); }

private:
    // Links every entry of from into to, but for the folders on the way to an
    // edited file, which are made and mirrored in turn, the edited files
    // themselves and the program.
    static void Mirror(const std::string& from, const std::string& to, const std::vector<std::string>& edited);

    TestSupport::CTempDir m_dir;
};
