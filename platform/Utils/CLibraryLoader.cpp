#include "platform/Utils/CLibraryLoader.h"

#include <algorithm>
#include <dlfcn.h>
#include <limits.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <unordered_map>

#include "platform/Unicode/Utf8.h"
#include "platform/Utils/LoadFailure.h"

namespace QuorrelGames
{
namespace
{
std::wstring g_libraryRoot;

// The entry points of every library a loader holds open, by its handle: a
// wrapper built around a call binds its module again, and each look-up is a
// search of the loader's symbol tables. A handle leaves the table when a
// loader gives its library up, as the library may go with it.
struct stEntryPoints
{
    void* load;
    void* kill;
};
std::mutex g_entryPointsLock;
std::unordered_map<void*, stEntryPoints> g_entryPoints;

stEntryPoints FindEntryPoints(void* library)
{
    std::lock_guard<std::mutex> lock(g_entryPointsLock);
    auto found = g_entryPoints.find(library);
    if (found != g_entryPoints.end())
        return found->second;
    const stEntryPoints entryPoints{::dlsym(library, "LoadGameLibrary"), ::dlsym(library, "KillGameLibrary")};
    if (entryPoints.load && entryPoints.kill)
        g_entryPoints[library] = entryPoints;
    return entryPoints;
}

void ForgetEntryPoints(void* library)
{
    std::lock_guard<std::mutex> lock(g_entryPointsLock);
    g_entryPoints.erase(library);
}
}

CLibraryLoader::CLibraryLoader() : m_library(nullptr), m_load(nullptr), m_kill(nullptr) {}

CLibraryLoader::~CLibraryLoader() = default;

bool CLibraryLoader::Initialise(const wchar_t* path)
{
    if (!path || !*path)
        return false;
    std::wstring full = path;
    if (full[0] != L'/')
        full = std::wstring(static_cast<const wchar_t*>(GetLibraryRoot())) + L"/" + full;
    full += L".so";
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
    const stEntryPoints entryPoints = FindEntryPoints(library);
    if (!entryPoints.load || !entryPoints.kill)
    {
        ReportLoadFailure(L"%s does not export LoadGameLibrary and KillGameLibrary", full.c_str());
        ::dlclose(library);
        return false;
    }
    m_library = library;
    m_load = reinterpret_cast<LoadFunction>(entryPoints.load);
    m_kill = reinterpret_cast<KillFunction>(entryPoints.kill);
    return true;
}

void* CLibraryLoader::Load(void*)
{
    if (!m_library)
        return nullptr;
    void* object = m_load();
    if (object && std::find(m_objects.begin(), m_objects.end(), object) == m_objects.end())
        m_objects.push_back(object);
    return object;
}

void CLibraryLoader::Unload(void* object, void*)
{
    if (!m_library)
        return;
    if (object)
    {
        m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
        m_kill(object);
        return;
    }
    if (m_objects.empty())
        m_kill(nullptr);
    for (void* remaining : m_objects)
        m_kill(remaining);
    m_objects.clear();
    ForgetEntryPoints(m_library);
    ::dlclose(m_library);
    m_library = nullptr;
    m_load = nullptr;
    m_kill = nullptr;
}

bool CLibraryLoader::IsInitialised() const
{
    return m_library != nullptr;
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
