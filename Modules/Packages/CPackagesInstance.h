#pragma once

#include "foundation/IPackages.h"
#include "foundation/qeMap.h"
#include "foundation/qeStringMap.h"
#include "platform/base/Utils/CStringTokenizer.h"

namespace QuorrelGames
{
class CXMLParser;
}

// The settings store: one default package, filled at start-up, and named
// packages filled and cleared by the game. Every read searches the default
// package first, then the named packages.
class CPackagesInstance : public IPackages
{
public:
    CPackagesInstance();
    ~CPackagesInstance() override;
    CPackagesInstance(const CPackagesInstance&) = delete;
    CPackagesInstance& operator=(const CPackagesInstance&) = delete;

    void Shutdown() override;
    bool Load(const wchar_t* path, bool clear, const wchar_t* packageName) override;
    bool HasSection(const wchar_t* section) override;
    bool ClearPackage(const wchar_t* packageName) override;
    const wchar_t* GetBasePath() override;
    bool GetSection(const wchar_t* section, QuorrelGames::qeArray<stPackageBlock, const stPackageBlock&>& out) override;
    bool FindStringId(const wchar_t* text, QuorrelGames::qeString& out) override;
    int GetInt(const wchar_t* section, const wchar_t* key, int defaultValue) override;
    float GetFloat(const wchar_t* section, const wchar_t* key, float defaultValue) override;
    bool GetString(const wchar_t* section, const wchar_t* key, QuorrelGames::qeString& out) override;
    bool GetIntPair(const wchar_t* section, const wchar_t* key, int out[2]) override;
    bool GetIntSize(const wchar_t* section, const wchar_t* key, int out[2]) override;
    bool GetInt4(const wchar_t* section, const wchar_t* key, int out[4]) override;
    bool GetColour(const wchar_t* section, const wchar_t* key, unsigned int& out) override;
    bool GetColourBytes(const wchar_t* section, const wchar_t* key, unsigned char out[4]) override;
    bool GetVector3(const wchar_t* section, const wchar_t* key, float out[3]) override;
    bool GetVector3Size(const wchar_t* section, const wchar_t* key, float out[3]) override;
    bool GetVector2(const wchar_t* section, const wchar_t* key, float out[2]) override;
    bool GetVector2Size(const wchar_t* section, const wchar_t* key, float out[2]) override;
    bool GetNumberedIntList(const wchar_t* section, const wchar_t* prefix, QuorrelGames::qeArray<int, int>& out) override;
    bool GetNumberedVector2List(
        const wchar_t* section, const wchar_t* prefix,
        QuorrelGames::qeArray<QuorrelGames::tagPOINT2D, const QuorrelGames::tagPOINT2D&>& out) override;
    bool GetNumberedVector3List(
        const wchar_t* section, const wchar_t* prefix,
        QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&>& out) override;
    bool GetNumberedStringList(
        const wchar_t* section, const wchar_t* prefix,
        QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&>& out) override;
    bool GetBool(const wchar_t* section, const wchar_t* key, bool defaultValue) override;
    bool GetIntList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<int, int>& out) override;
    bool GetFloatList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<float, float>& out) override;

private:
    // A section: its entries in the order they were read.
    using CSection = QuorrelGames::qeArray<stPackageBlock, const stPackageBlock&>;
    // A package: sections by name, case-insensitive.
    using CPackage = QuorrelGames::qeStringMap<CSection*>;
    // The same table read with a key that is already lower-cased.
    using CPackageTable = QuorrelGames::qeMap<QuorrelGames::qeString, const wchar_t*, CSection*, CSection* const&>;

    bool LoadPackageFile(const wchar_t* path, bool clear, const wchar_t* packageName);
    // Loads the file that an include of the file from names (its value as
    // given); one that is refused is left out, and said so at once, with why.
    void LoadInclude(const QuorrelGames::qeString& from, const QuorrelGames::qeString& value,
                     const wchar_t* packageName);
    bool LoadStringsFile();
    const wchar_t* FindValue(const wchar_t* section, const wchar_t* key);

    CPackage* NewPackage() const;
    static void EmptyPackage(CPackage& package);
    static void AddSection(CPackage& package, QuorrelGames::CXMLParser& parser, const QuorrelGames::qeString& name,
                           const QuorrelGames::qeString& filePath);
    void ReleasePackages();
    bool IsLoading(const QuorrelGames::qeString& path) const;

    // A folder or file below the base path; the value as given when there is no base path.
    QuorrelGames::qeString MakeMediaPath(const wchar_t* value) const;

    // Section lookups share one lower-cased copy of the section name.
    void SetSectionKey(const wchar_t* section);
    CSection* FindSection(const CPackage& package) const;
    static const wchar_t* FindKey(const CSection& section, const wchar_t* key);

    // The string-table text a '@' reference stands for, or the text itself.
    bool ResolveText(const wchar_t* text, QuorrelGames::qeString& out) const;
    // The entry split at ','; the token count, or -1 when the entry is missing or empty.
    int SplitValue(const wchar_t* section, const wchar_t* key, QuorrelGames::CStringTokenizer& tokens);
    bool ReadInts(const wchar_t* section, const wchar_t* key, int* out, int count);
    bool ReadFloats(const wchar_t* section, const wchar_t* key, float* out, int count);
    // The text of numbered key prefix<n>, or null when it is missing or empty.
    const wchar_t* FindNumberedValue(const wchar_t* section, const wchar_t* prefix, int number);
    template <class POINT>
    bool ReadNumberedPoints(const wchar_t* section, const wchar_t* prefix,
                            QuorrelGames::qeArray<POINT, const POINT&>& out);

    CPackage* m_defaultPackage;
    QuorrelGames::qeStringMap<CPackage*> m_namedPackages;
    QuorrelGames::qeMap<int, int, QuorrelGames::qeString, const QuorrelGames::qeString&> m_strings;
    QuorrelGames::qeString m_basePath;

    // Files whose includes are being read, outermost first: an include of one
    // of them would never end.
    QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&> m_loading;
    // Scratch texts of the reads, kept to spare an allocation on every lookup.
    QuorrelGames::qeString m_sectionKey;
    QuorrelGames::qeString m_packageName;
    QuorrelGames::qeString m_numberedKey;
};
