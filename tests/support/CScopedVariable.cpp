/*
 * Saves the variable's earlier state before overwriting it, and restores or unsets it on
 * destruction.
 */
#include "tests/support/CScopedVariable.h"

#include <cstdlib>

CScopedVariable::CScopedVariable(const char* name, const std::string& value) : m_name(name)
{
    const char* previous = std::getenv(name);
    // An empty earlier value still counts as set, so it is restored rather than unset.
    m_hadPrevious = previous != nullptr;
    m_previous = previous ? previous : "";
    Set(value);
}

CScopedVariable::~CScopedVariable()
{
    if (m_hadPrevious)
        ::setenv(m_name.c_str(), m_previous.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

void CScopedVariable::Set(const std::string& value)
{
    ::setenv(m_name.c_str(), value.c_str(), 1);
}
