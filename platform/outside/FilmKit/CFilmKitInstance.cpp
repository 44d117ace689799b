/*
 * Fills a video object from its description section, then hands over to the base class's Build;
 * Release is empty, as nothing here takes anything that needs freeing.
 */
#include "platform/outside/FilmKit/CFilmKitInstance.h"

#include "foundation/CPackages.h"

CFilmKitInstance::CFilmKitInstance() : m_loop(false)
{
    m_type = OBJECT_FILMKIT;
}

CFilmKitInstance::~CFilmKitInstance() = default;

bool CFilmKitInstance::Create(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    m_name = name;
    m_section.Format(L"video.%s", name);

    CPackages packages;
    // A missing key leaves the file empty, not whatever GetString left behind.
    if (!packages.GetString(m_section, L"file", m_file))
        m_file.Empty();
    m_loop = packages.GetBool(m_section, L"loop", false);
    return Build();
}

void CFilmKitInstance::Release() {}
