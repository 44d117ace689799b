// The fake settings store of the host's tests: Load is written down and
// answers as the log says; the window settings, and the texts, come from the
// log's settings.

#include <cwchar>

#include "foundation/IPackages.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/support/fakes/FakeModule.h"

namespace
{
const char* const NAME = "Packages";

// The log's settings, keyed "Section.key".
const std::string* Setting(const wchar_t* section, const wchar_t* key)
{
    // Both parts are converted to UTF-8 and joined with a dot, so section L"Window" with key
    // L"size" looks up "Window.size".
    const auto found = CallLog().settings.find(Unicode::ToUtf8(section) + "." + Unicode::ToUtf8(key));
    // A returned pointer lasts until its entry is erased or the log is reset.
    return found == CallLog().settings.end() ? nullptr : &found->second;
}

// Parses "a,b" with sscanf, so "1024,768" fills out with 1024 and 768. A missing setting, or one
// without two leading integers, leaves out untouched and answers false. Text after the second
// number is ignored, so "1024,768,32" still succeeds.
bool ReadPair(const wchar_t* section, const wchar_t* key, int out[2])
{
    const std::string* value = Setting(section, key);
    int a, b;
    if (!value || std::sscanf(value->c_str(), "%d,%d", &a, &b) != 2)
        return false;
    // out is written only after both numbers are parsed, so it never ends up half filled.
    out[0] = a;
    out[1] = b;
    return true;
}

using namespace QuorrelGames;

// Only Load and the pair, size, bool and string getters respond to the log. Every other getter
// answers false or hands back its default, as if the setting were absent.
class Fake : public IPackages
{
public:
    FAKE_MODULE_LIFETIME(NAME)

    bool Load(const wchar_t* path, bool clear, const wchar_t* packageName) override
    {
        // For example, Load(L"settings.xml", true, nullptr) logs
        // "Packages.Load(settings.xml,1,default)".
        RecordCall(NAME, "Load(" + Unicode::ToUtf8(path) + "," + std::to_string(clear) + "," +
                               (packageName ? "named" : "default") + ")");
        // A damaged include is skipped; the load still succeeds.
        if (CallLog().Fails("Packages.ReportRefusedInclude"))
            QuorrelGames::ReportLoadFailure(L"settings/gui/menu.xml: line 1, column 1: damaged");
        // The refused-include report and the Load failure are chosen independently, so a test can
        // have both, either or neither.
        return !CallLog().Fails("Packages.Load");
    }
    bool GetIntPair(const wchar_t* section, const wchar_t* key, int out[2]) override
    {
        return ReadPair(section, key, out);
    }
    // Sizes are read exactly like pairs, from the same settings.
    bool GetIntSize(const wchar_t* section, const wchar_t* key, int out[2]) override
    {
        return ReadPair(section, key, out);
    }
    bool GetBool(const wchar_t* section, const wchar_t* key, bool defaultValue) override
    {
        const std::string* value = Setting(section, key);
        // Only the exact text "1" is true, and any other stored value, even "true", is false. The
        // default is used only when the key is absent.
        return value ? *value == "1" : defaultValue;
    }

    bool HasSection(const wchar_t*) override { return false; }
    bool ClearPackage(const wchar_t*) override { return false; }
    // The base path is always the empty string.
    const wchar_t* GetBasePath() override { return L""; }
    bool GetSection(const wchar_t*, qeArray<stPackageBlock, const stPackageBlock&>&) override { return false; }
    bool FindStringId(const wchar_t*, qeString&) override { return false; }
    // Int and float lookups ignore the settings and always answer the caller's default.
    int GetInt(const wchar_t*, const wchar_t*, int defaultValue) override { return defaultValue; }
    float GetFloat(const wchar_t*, const wchar_t*, float defaultValue) override { return defaultValue; }
    bool GetString(const wchar_t* section, const wchar_t* key, qeString& out) override
    {
        const std::string* value = Setting(section, key);
        // An empty stored value counts as absent and leaves out unchanged.
        if (!value || value->empty())
            return false;
        out = Unicode::FromUtf8(value->c_str()).c_str();
        return true;
    }
    bool GetInt4(const wchar_t*, const wchar_t*, int*) override { return false; }
    bool GetColour(const wchar_t*, const wchar_t*, unsigned int&) override { return false; }
    bool GetColourBytes(const wchar_t*, const wchar_t*, unsigned char*) override { return false; }
    bool GetVector3(const wchar_t*, const wchar_t*, float*) override { return false; }
    bool GetVector3Size(const wchar_t*, const wchar_t*, float*) override { return false; }
    bool GetVector2(const wchar_t*, const wchar_t*, float*) override { return false; }
    bool GetVector2Size(const wchar_t*, const wchar_t*, float*) override { return false; }
    bool GetNumberedIntList(const wchar_t*, const wchar_t*, qeArray<int, int>&) override { return false; }
    bool GetNumberedVector2List(const wchar_t*, const wchar_t*, qeArray<tagPOINT2D, const tagPOINT2D&>&) override
    {
        return false;
    }
    bool GetNumberedVector3List(const wchar_t*, const wchar_t*, qeArray<tagPOINT3D, const tagPOINT3D&>&) override
    {
        return false;
    }
    bool GetNumberedStringList(const wchar_t*, const wchar_t*, qeArray<qeString, const qeString&>&) override
    {
        return false;
    }
    bool GetIntList(const wchar_t*, const wchar_t*, qeArray<int, int>&) override { return false; }
    bool GetFloatList(const wchar_t*, const wchar_t*, qeArray<float, float>&) override { return false; }
};
}

FAKE_MODULE_EXPORTS(NAME, IPackages)
