#include "platform/base/Utils/CLibraryLoader.h"

#include <algorithm>
#include <atomic>
#include <dlfcn.h>
#include <limits.h>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>

#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/LoadFailure.h"

namespace QuorrelGames
{
namespace
{
using LoadFunction = void* (*)();
using KillFunction = void (*)(void*);

std::wstring g_libraryRoot;
std::atomic<long> g_openCount{0};
std::atomic<long> g_lookUpCount{0};
}

// One entry of the table: the library opened once, its two entry points
// and the holds on it.
struct stLoadedLibrary
{
    void* handle = nullptr;
    LoadFunction load = nullptr;
    KillFunction kill = nullptr;
    long holds = 0;
    // The folder and name below the library root that a loader reached it
    // by; empty when none did, or the root has changed since.
    std::wstring folder;
    std::wstring name;
};

namespace
{
// Recursive: opening a library runs its constructors, which may bind
// libraries of their own.
std::recursive_mutex g_tableLock;

std::map<std::wstring, stLoadedLibrary>& Table()
{
    // Never destroyed: libraries are still given up while the program ends.
    static auto* table = new std::map<std::wstring, stLoadedLibrary>;
    return *table;
}

// The table holds few libraries: a walk compares less than a path would take
// to build. Under the table's lock.
stLoadedLibrary* FindByName(const wchar_t* folder, const wchar_t* name)
{
    for (auto& entry : Table())
        if (entry.second.name == name && entry.second.folder == folder)
            return &entry.second;
    return nullptr;
}
}

CLibraryLoader::CLibraryLoader() : m_library(nullptr), m_object(nullptr) {}

// The library stays loaded, and so do the objects it handed out.
CLibraryLoader::~CLibraryLoader()
{
    if (!m_library)
        return;
    const std::lock_guard<std::recursive_mutex> lock(g_tableLock);
    --m_library->holds;
}

bool CLibraryLoader::Initialise(const wchar_t* path)
{
    ++g_lookUpCount;
    if (!path || !*path)
        return false;
    std::wstring full = path;
    if (full[0] != L'/')
        full = std::wstring(static_cast<const wchar_t*>(GetLibraryRoot())) + L"/" + full;
    full += L".so";

    const std::lock_guard<std::recursive_mutex> lock(g_tableLock);
    const auto found = Table().find(full);
    if (found != Table().end())
    {
        ++found->second.holds;
        m_library = &found->second;
        return true;
    }
    ++g_openCount;
    // Lazy: the outside libraries a module brings in bind a function on its
    // first call; the system's own libraries are linked to bind at load.
    void* library = ::dlopen(Unicode::ToUtf8(full.c_str()).c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!library)
    {
        // The loader's own words name the file and what is wrong with it.
        const char* error = ::dlerror();
        ReportLoadFailure(L"%s", Unicode::FromUtf8(error ? error : "").c_str());
        return false;
    }
    auto load = reinterpret_cast<LoadFunction>(::dlsym(library, "LoadGameLibrary"));
    auto kill = reinterpret_cast<KillFunction>(::dlsym(library, "KillGameLibrary"));
    if (!load || !kill)
    {
        ReportLoadFailure(L"%s does not export LoadGameLibrary and KillGameLibrary", full.c_str());
        ::dlclose(library);
        return false;
    }
    stLoadedLibrary& entry = Table()[full];
    entry.handle = library;
    entry.load = load;
    entry.kill = kill;
    entry.holds = 1;
    m_library = &entry;
    return true;
}

bool CLibraryLoader::Initialise(const wchar_t* folder, const wchar_t* name)
{
    ++g_lookUpCount;
    if (!folder || !*folder || !name || !*name)
        return false;
    {
        const std::lock_guard<std::recursive_mutex> lock(g_tableLock);
        if (stLoadedLibrary* found = FindByName(folder, name))
        {
            ++found->holds;
            m_library = found;
            return true;
        }
    }
    qeString path;
    path.Format(L"%s/%s", folder, name);
    if (!Initialise(path))
        return false;
    const std::lock_guard<std::recursive_mutex> lock(g_tableLock);
    if (m_library->name.empty())
    {
        m_library->folder = folder;
        m_library->name = name;
    }
    return true;
}

void* CLibraryLoader::Load(void*)
{
    if (!m_library)
        return nullptr;
    void* object = m_library->load();
    if (object && !Holds(object))
    {
        if (!m_object)
            m_object = object;
        else
            m_moreObjects.push_back(object);
    }
    return object;
}

bool CLibraryLoader::Holds(const void* object) const
{
    return object == m_object || std::find(m_moreObjects.begin(), m_moreObjects.end(), object) != m_moreObjects.end();
}

void CLibraryLoader::Unload(void* object, void*)
{
    if (!m_library)
        return;
    const KillFunction kill = m_library->kill;
    if (object)
    {
        if (object == m_object)
            m_object = nullptr;
        m_moreObjects.erase(std::remove(m_moreObjects.begin(), m_moreObjects.end(), object), m_moreObjects.end());
        kill(object);
        return;
    }
    if (!m_object && m_moreObjects.empty())
        kill(nullptr);
    if (m_object)
        kill(m_object);
    for (void* remaining : m_moreObjects)
        kill(remaining);
    m_object = nullptr;
    m_moreObjects.clear();

    const std::lock_guard<std::recursive_mutex> lock(g_tableLock);
    if (--m_library->holds == 0)
    {
        ::dlclose(m_library->handle);
        for (auto entry = Table().begin(); entry != Table().end(); ++entry)
            if (&entry->second == m_library)
            {
                Table().erase(entry);
                break;
            }
    }
    m_library = nullptr;
}

bool CLibraryLoader::IsInitialised() const
{
    return m_library != nullptr;
}

long CLibraryLoader::GetHoldCount() const
{
    if (!m_library)
        return 0;
    const std::lock_guard<std::recursive_mutex> lock(g_tableLock);
    return m_library->holds;
}

long CLibraryLoader::GetOpenCount()
{
    return g_openCount;
}

long CLibraryLoader::GetLookUpCount()
{
    return g_lookUpCount;
}

void CLibraryLoader::SetLibraryRoot(const wchar_t* folder)
{
    const std::lock_guard<std::recursive_mutex> lock(g_tableLock);
    g_libraryRoot = folder ? folder : L"";
    // The names now name other files; each library is found by its path.
    for (auto& entry : Table())
    {
        entry.second.folder.clear();
        entry.second.name.clear();
    }
}

qeString CLibraryLoader::GetLibraryRoot()
{
    if (!g_libraryRoot.empty())
        return qeString(g_libraryRoot.c_str());
    return GetProgramFolder();
}

qeString CLibraryLoader::GetProgramFolder()
{
    // Read once: every object the system makes binds its library through here.
    static const std::wstring folder = [] {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
        if (length <= 0)
            return std::wstring(L".");
        std::string path(buffer, static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        path = slash == 0 ? "/" : path.substr(0, slash);
        return Unicode::FromUtf8(path.c_str());
    }();
    return qeString(folder.c_str());
}
}
