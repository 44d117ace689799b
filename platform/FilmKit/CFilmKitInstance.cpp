/*
 * Builds a video object from the package section "video.<name>": its file and loop flag are read,
 * then Build decides whether creation succeeds.
 */
#include "platform/FilmKit/CFilmKitInstance.h"

#include "foundation/CPackages.h"

CFilmKitInstance::CFilmKitInstance() : m_bLoop(false)
{
    m_nType = OBJECT_FILMKIT;
}

CFilmKitInstance::~CFilmKitInstance() = default;

bool CFilmKitInstance::Create(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    m_strName = name;
    m_strSection.Format(L"video.%s", name);

    CPackages packages;
    // A missing file key leaves the file empty rather than stale.
    if (!packages.GetString(m_strSection, L"file", m_strFile))
        m_strFile.Empty();
    m_bLoop = packages.GetBool(m_strSection, L"loop", false);
    return Build();
}

void CFilmKitInstance::Release() {}
