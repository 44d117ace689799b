#pragma once
// Points the game's data-store folder at a fresh temporary folder while it
// lives, so that each test has a store file of its own.

#include <string>

#include "tests/support/CScopedVariable.h"
#include "tests/support/TestSupport.h"

class CTempDataHome
{
public:
    CTempDataHome() : m_variable("XDG_DATA_HOME", m_dir.Path()) {}

    const std::string& Path() const { return m_dir.Path(); }
    // Where the game keeps its store.
    std::string StoreFile() const { return m_dir.File("Wobbleton/store.xml"); }

private:
    TestSupport::CTempDir m_dir;
    CScopedVariable m_variable;
};
