#pragma once
// Points the game's data-store folder at a fresh temporary folder while it
// lives, so that each test has a store file of its own.

#include <cstdlib>
#include <string>

#include "tests/support/TestSupport.h"

class CTempDataHome
{
public:
    CTempDataHome()
    {
        const char* previous = std::getenv("XDG_DATA_HOME");
        m_hadPrevious = previous != nullptr;
        m_previous = previous ? previous : "";
        ::setenv("XDG_DATA_HOME", m_dir.Path().c_str(), 1);
    }

    ~CTempDataHome()
    {
        if (m_hadPrevious)
            ::setenv("XDG_DATA_HOME", m_previous.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    CTempDataHome(const CTempDataHome&) = delete;
    CTempDataHome& operator=(const CTempDataHome&) = delete;

    const std::string& Path() const { return m_dir.Path(); }
    // Where the game keeps its store.
    std::string StoreFile() const { return m_dir.File("Wobbleton/store.xml"); }

private:
    TestSupport::CTempDir m_dir;
    std::string m_previous;
    bool m_hadPrevious = false;
};
