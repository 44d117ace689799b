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
}

// One entry of the table: the library opened once, its two entry points
// and the holds on it.
struct stLoadedLibrary
{
    void* handle = nullptr;
    LoadFunction load = nullptr;
    KillFunction kill = nullptr;
    long holds = 0;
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
}

CLibraryLoader::CLibraryLoader() : m_library(nullptr) {}

CLibraryLoader::~CLibraryLoader() = default;

bool CLibraryLoader::Initialise(const wchar_t* path)
{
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

void* CLibraryLoader::Load(void*)
{
    if (!m_library)
        return nullptr;
    void* object = m_library->load();
    if (object && std::find(m_objects.begin(), m_objects.end(), object) == m_objects.end())
        m_objects.push_back(object);
    return object;
}

void CLibraryLoader::Unload(void* object, void*)
{
    if (!m_library)
        return;
    const KillFunction kill = m_library->kill;
    if (object)
    {
        m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
        kill(object);
        return;
    }
    if (m_objects.empty())
        kill(nullptr);
    for (void* remaining : m_objects)
        kill(remaining);
    m_objects.clear();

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

long CLibraryLoader::GetOpenCount()
{
    return g_openCount;
}

void CLibraryLoader::SetLibraryRoot(const wchar_t* folder)
{
    g_libraryRoot = folder ? folder : L"";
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
