#pragma once
// Sets an environment variable while it lives, and puts back what it was
// (or unsets it) when it goes, so that one test's setting never leaks into
// the next.

#include <string>

class CScopedVariable
{
public:
    CScopedVariable(const char* name, const std::string& value);
    ~CScopedVariable();
    CScopedVariable(const CScopedVariable&) = delete;
    CScopedVariable& operator=(const CScopedVariable&) = delete;

    // Sets it again, to another value; the one put back stays the first's.
    void Set(const std::string& value);

private:
    std::string m_name;
    std::string m_previous;
    bool m_hadPrevious = false;
};
