/*
 * Loads XML settings files into packages of sections and answers typed lookups by section and key.
 * Each package maps a section name to a list of name/value blocks. One default package serves
 * loads without a name, and named packages are created on their first load. Loading follows
 * include elements recursively, using m_loading as the stack of open files to refuse cycles. It
 * then reads the strings file named by General/StringsFile into a number-to-text table, which '@'
 * values resolve through. Lookups search the default package first, then the named ones in hash
 * order, and each typed getter parses the first match it finds.
 */
#include "Modules/Packages/CPackagesInstance.h"

#include <climits>
#include <cstdio>
#include <cwchar>

#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CXMLParser.h"
#include "platform/base/Utils/GamePaths.h"
#include "platform/base/Utils/LineEndings.h"
#include "platform/base/Utils/LoadFailure.h"

using namespace QuorrelGames;

namespace
{
// Section and string tables are large: every object and screen has sections.
const unsigned int TABLE_SIZE = 1024;

// Numbers in settings read like the C run time's wide conversions: leading
// blanks, an optional sign, the digits up to the first other character, and 0
// when there is no number at all.
int ReadInt(const wchar_t* text)
{
    const long value = std::wcstol(text, nullptr, 10);
    // Where long is wider than int, out-of-range values clamp to int's limits instead of wrapping.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float ReadFloat(const wchar_t* text)
{
    // Follows the same reading rules as ReadInt, with no range check beyond wcstof's own.
    return std::wcstof(text, nullptr);
}

// The two point types of the numbered lists, by their number of coordinates.
int Coordinates(tagPOINT2D*)
{
    return 2;
}

int Coordinates(tagPOINT3D*)
{
    return 3;
}

// The null pointer argument only selects the overload; values must hold as many numbers as
// Coordinates gives for that type.
tagPOINT2D MakePoint(const float* values, tagPOINT2D*)
{
    return tagPOINT2D(values[0], values[1]);
}

tagPOINT3D MakePoint(const float* values, tagPOINT3D*)
{
    return tagPOINT3D(values[0], values[1], values[2]);
}
}

CPackagesInstance::CPackagesInstance() : m_defaultPackage(nullptr)
{
    // The default package exists from construction, so loads without a name always have a target.
    m_defaultPackage = NewPackage();
    m_namedPackages.InitHashTable(TABLE_SIZE);
    m_strings.InitHashTable(TABLE_SIZE);
}

CPackagesInstance::~CPackagesInstance()
{
    ReleasePackages();
}

void CPackagesInstance::Shutdown()
{
    ReleasePackages();
    m_strings.RemoveAll();
}

// ---------------------------------------------------------------------------
// Loading

bool CPackagesInstance::Load(const wchar_t* path, bool clear, const wchar_t* packageName)
{
    // The strings file is read only after a package file loads; a failed package file skips it.
    return LoadPackageFile(path, clear, packageName) && LoadStringsFile();
}

bool CPackagesInstance::LoadPackageFile(const wchar_t* path, bool clear, const wchar_t* packageName)
{
    qeString filePath(path);
    if (filePath.IsEmpty())
        return false;
    // The extension is added only when ".xml" appears nowhere in the path: "menus" becomes
    // "menus.xml".
    if (filePath.Find(L".xml") < 0)
        filePath += L".xml";
    // A file already open further up the include chain is refused, which stops include cycles.
    if (IsLoading(filePath))
        return false;

    CPackage* package = m_defaultPackage;
    if (packageName && *packageName)
    {
        // A named package exists from its first load on, even when the file fails.
        if (!m_namedPackages.Lookup(packageName, package))
        {
            package = NewPackage();
            m_namedPackages.SetAt(packageName, package);
        }
    }
    if (!package)
        return false;

    // Clearing happens before the parse, so a cleared package stays empty if the file then fails.
    if (clear)
        EmptyPackage(*package);

    CXMLParser parser;
    if (!parser.Parse(filePath))
    {
        // The reader says why it refused a file, but not that one is missing.
        if (!DoesFileExist(filePath))
            ReportLoadFailure(L"%s: the file is missing", static_cast<const wchar_t*>(filePath));
        return false;
    }
    // The first BasePath read from a root element is kept for every later file and include.
    if (m_basePath.IsEmpty())
        parser.GetAttribute(parser.GetRootNode(), L"BasePath", m_basePath);

    // The file stays on the loading stack only while its nodes are read; nested loads check it
    // through IsLoading.
    m_loading.Add(filePath);
    // Each node other than include becomes a section, and its attributes become the entries.
    while (parser.MoveToNextNode(nullptr))
    {
        const qeString name = parser.GetCurrentNodeName();
        if (name.CompareNoCase(L"include") != 0)
        {
            AddSection(*package, parser, name, filePath);
            continue;
        }
        qeString attribute, value;
        // An include's first attribute is taken as its file, whatever the attribute is called.
        // With no attribute, the value stays empty and LoadInclude reports it.
        if (!parser.MoveToNextAttribute() || !parser.GetCurrentAttributeNameValue(attribute, value))
            value.Empty();
        LoadInclude(filePath, value, packageName);
    }
    // Pops this file; nested calls have already popped their own.
    m_loading.RemoveAt(m_loading.GetSize() - 1);
    return true;
}

// Every failure, including a failed nested load, falls through to one stderr line; a successful
// load returns without output.
void CPackagesInstance::LoadInclude(const qeString& from, const qeString& value, const wchar_t* packageName)
{
    // Included files are always XML, whatever extension the value carries.
    qeString includePath = MakeMediaPath(value);
    // The last dot and everything after it are dropped, so "ui/menu.txt" becomes "ui/menu.xml".
    const int dot = includePath.ReverseFind(L'.');
    if (dot >= 0)
        includePath.Delete(dot, includePath.GetLength() - dot);
    includePath += L".xml";
    // The screens that need its settings fail later, far from the cause: the
    // refusal is named here, and kept as the load failure that start-up or a
    // failed screen names as the likely cause.
    if (value.IsEmpty())
        ReportLoadFailure(L"%s: an include names no file", static_cast<const wchar_t*>(from));
    else if (IsLoading(includePath))
        ReportLoadFailure(L"%s: it includes itself through %s", static_cast<const wchar_t*>(includePath),
                          static_cast<const wchar_t*>(from));
    else if (LoadPackageFile(includePath, false, packageName))
        return;
    // What the reader refused is its report.
    std::fprintf(stderr, "Packages: an include in %s is left out: %s\n", Unicode::ToUtf8(from).c_str(),
                 Unicode::ToUtf8(GetLoadFailure()).c_str());
}

bool CPackagesInstance::LoadStringsFile()
{
    qeString file;
    // The strings file's name is itself a setting, so it may come from any loaded package.
    if (!GetString(L"General", L"StringsFile", file))
    {
        ReportMissingSetting(L"the settings have no \"StringsFile\" in section \"General\"");
        return false;
    }
    const qeString path = MakeMediaPath(file);
    CXMLParser parser;
    // An empty path skips parsing, and parsed then records whether the file was read.
    const bool parsed = !path.IsEmpty() && parser.Parse(path);
    if (parsed && parser.MoveToFirstNode())
    {
        qeString name, text;
        // The strings are the first node's attributes: id_12="Start" stores "Start" under 12.
        while (parser.MoveToNextAttribute())
        {
            if (!parser.GetCurrentAttributeNameValue(name, text))
                break;
            // Every "id_" is removed and the rest is read as a number, so a name with no digits
            // lands under 0.
            name.Replace(L"id_", L"");
            m_strings.SetAt(ReadInt(name), text);
        }
    }
    // The table is never emptied here, so strings kept from an earlier load make this succeed even
    // when this file adds none.
    if (!m_strings.IsEmpty())
        return true;
    // A file that is there but does not parse the parser has reported.
    if (parsed || path.IsEmpty() || !DoesFileExist(path))
    {
        qeString settingsFile;
        // AddSection gives every section a "filename" entry, so this names a file that holds
        // General.
        GetString(L"General", L"filename", settingsFile);
        ReportLoadFailure(L"%s: \"StringsFile\" of section \"General\" names %s, which holds no strings",
                          static_cast<const wchar_t*>(settingsFile), static_cast<const wchar_t*>(path));
    }
    return false;
}

void CPackagesInstance::AddSection(CPackage& package, CXMLParser& parser, const qeString& name,
                                   const qeString& filePath)
{
    if (name.IsEmpty() || filePath.IsEmpty())
        return;
    // A repeated section is one list: the later occurrence's entries follow.
    CSection* section = nullptr;
    // A new section is created only for a new name; for an existing one, SetAt stores the same
    // pointer again.
    if (!package.Lookup(name, section))
        section = new CSection;
    stPackageBlock block;
    while (parser.MoveToNextAttribute())
    {
        if (!parser.GetCurrentAttributeNameValue(block.name, block.value))
            break;
        // Attributes with an empty name are skipped.
        if (!block.name.IsEmpty())
            section->Add(block);
    }
    // Each occurrence of a section ends with a "filename" entry. A section read from two files
    // therefore holds two such entries, and FindKey returns the first.
    block.name = L"filename";
    block.value = filePath;
    section->Add(block);
    package.SetAt(name, section);
}

bool CPackagesInstance::IsLoading(const qeString& path) const
{
    // The comparison is exact and case-sensitive on the full path.
    for (int i = 0; i < m_loading.GetSize(); ++i)
        if (m_loading[i].Compare(path) == 0)
            return true;
    return false;
}

qeString CPackagesInstance::MakeMediaPath(const wchar_t* value) const
{
    // With no base path, the value is used as given. Otherwise "media" and "a.xml" give
    // "media/a.xml".
    if (m_basePath.IsEmpty())
        return qeString(value);
    qeString path;
    path.Format(L"%s/%s", static_cast<const wchar_t*>(m_basePath), value);
    return path;
}

// ---------------------------------------------------------------------------
// Packages

CPackagesInstance::CPackage* CPackagesInstance::NewPackage() const
{
    CPackage* package = new CPackage;
    package->InitHashTable(TABLE_SIZE);
    return package;
}

void CPackagesInstance::EmptyPackage(CPackage& package)
{
    qePosition pos = package.GetStartPosition();
    qeString name;
    CSection* section = nullptr;
    while (pos)
    {
        package.GetNextAssoc(pos, name, section);
        // The package owns its sections and deletes them here; the map is emptied afterwards.
        delete section;
    }
    package.RemoveAll();
}

void CPackagesInstance::ReleasePackages()
{
    if (m_defaultPackage)
    {
        EmptyPackage(*m_defaultPackage);
        delete m_defaultPackage;
        m_defaultPackage = nullptr;
    }
    qePosition pos = m_namedPackages.GetStartPosition();
    qeString name;
    CPackage* package = nullptr;
    while (pos)
    {
        m_namedPackages.GetNextAssoc(pos, name, package);
        EmptyPackage(*package);
        delete package;
    }
    m_namedPackages.RemoveAll();
}

// Only named packages can be cleared here; the default package is cleared only by Load with clear
// set and no name.
bool CPackagesInstance::ClearPackage(const wchar_t* packageName)
{
    CPackage* package = nullptr;
    if (!packageName || !*packageName || !m_namedPackages.Lookup(packageName, package))
        return false;
    EmptyPackage(*package);
    return true;
}

const wchar_t* CPackagesInstance::GetBasePath()
{
    // Empty until a root element with BasePath has been loaded.
    return m_basePath;
}

// ---------------------------------------------------------------------------
// Sections and lookups

void CPackagesInstance::SetSectionKey(const wchar_t* section)
{
    m_sectionKey = section;
    m_sectionKey.MakeLower();
}

CPackagesInstance::CSection* CPackagesInstance::FindSection(const CPackage& package) const
{
    CSection* section = nullptr;
    // Needs SetSectionKey to have been called for the current lookup, because m_sectionKey is the
    // key.
    static_cast<const CPackageTable&>(package).Lookup(m_sectionKey, section);
    return section;
}

const wchar_t* CPackagesInstance::FindKey(const CSection& section, const wchar_t* key)
{
    // Keys match without regard to case, and the first matching entry wins.
    for (int i = 0; i < section.GetSize(); ++i)
        if (section[i].name.CompareNoCase(key) == 0)
            return section[i].value;
    return nullptr;
}

const wchar_t* CPackagesInstance::FindValue(const wchar_t* section, const wchar_t* key)
{
    if (!section || !*section || !key || !*key)
        return nullptr;
    SetSectionKey(section);
    // The default package wins over any named one; among named packages, the first found in hash
    // order wins.
    if (m_defaultPackage)
        if (const CSection* list = FindSection(*m_defaultPackage))
            if (const wchar_t* value = FindKey(*list, key))
                return value;
    qePosition pos = m_namedPackages.GetStartPosition();
    CPackage* package = nullptr;
    while (pos)
    {
        // m_packageName receives each visited name. It is left holding the package that answered,
        // or else the last one visited.
        m_namedPackages.GetNextAssoc(pos, m_packageName, package);
        if (const CSection* list = FindSection(*package))
            if (const wchar_t* value = FindKey(*list, key))
                return value;
    }
    return nullptr;
}

bool CPackagesInstance::HasSection(const wchar_t* section)
{
    if (!section || !*section)
        return false;
    SetSectionKey(section);
    if (m_defaultPackage && FindSection(*m_defaultPackage))
        return true;
    qePosition pos = m_namedPackages.GetStartPosition();
    CPackage* package = nullptr;
    while (pos)
    {
        m_namedPackages.GetNextAssoc(pos, m_packageName, package);
        if (FindSection(*package))
            return true;
    }
    return false;
}

bool CPackagesInstance::GetSection(const wchar_t* section, qeArray<stPackageBlock, const stPackageBlock&>& out)
{
    out.RemoveAll();
    // Reads only the default package, unlike FindValue and HasSection.
    if (!section || !*section || !m_defaultPackage)
        return false;
    SetSectionKey(section);
    if (const CSection* list = FindSection(*m_defaultPackage))
        out.Copy(*list);
    // A section that exists but is empty counts as missing.
    return out.GetSize() > 0;
}

// ---------------------------------------------------------------------------
// Strings

bool CPackagesInstance::ResolveText(const wchar_t* text, qeString& out) const
{
    // Text not starting with '@' is the value itself. Callers pass non-null text.
    if (text[0] != L'@')
    {
        out = text;
        return true;
    }
    qeString number(text);
    // Every '@' is removed and the rest is read as a number, so "@12" looks up 12. An unknown
    // number returns false with out empty.
    number.Remove(L'@');
    out.Empty();
    return m_strings.Lookup(ReadInt(number), out);
}

bool CPackagesInstance::GetString(const wchar_t* section, const wchar_t* key, qeString& out)
{
    const wchar_t* text = FindValue(section, key);
    // A missing or empty value gives false and leaves out untouched.
    if (!text || !*text)
        return false;
    return ResolveText(text, out);
}

bool CPackagesInstance::FindStringId(const wchar_t* text, qeString& out)
{
    out.Empty();
    if (!text || !*text)
        return false;
    qeString written(text);
    // ReplaceLineEndings rewrites the text's line endings before the exact comparison below.
    ReplaceLineEndings(written, true);
    int found = 0;
    qePosition pos = m_strings.GetStartPosition();
    int number = 0;
    qeString entry;
    while (pos)
    {
        m_strings.GetNextAssoc(pos, number, entry);
        // The first match in hash order is taken, so text stored under two numbers may give
        // either.
        if (entry.Compare(written) == 0)
        {
            found = number;
            break;
        }
    }
    // Id 0 counts as not found, so text stored under 0 is never returned.
    if (found == 0)
        return false;
    // Builds the form ResolveText reads back: 12 gives "@12".
    out.Format(L"%c%d", L'@', found);
    return true;
}

// ---------------------------------------------------------------------------
// Numbers and flags

int CPackagesInstance::GetInt(const wchar_t* section, const wchar_t* key, int defaultValue)
{
    const wchar_t* text = FindValue(section, key);
    // A value that is present but not a number reads as 0, not as the default.
    return text ? ReadInt(text) : defaultValue;
}

float CPackagesInstance::GetFloat(const wchar_t* section, const wchar_t* key, float defaultValue)
{
    const wchar_t* text = FindValue(section, key);
    return text ? ReadFloat(text) : defaultValue;
}

bool CPackagesInstance::GetBool(const wchar_t* section, const wchar_t* key, bool defaultValue)
{
    const wchar_t* text = FindValue(section, key);
    // Only exactly 1 is true: "1" and "01" are true, while "2" and "yes" are false.
    return text ? ReadInt(text) == 1 : defaultValue;
}

// ---------------------------------------------------------------------------
// Tuples

int CPackagesInstance::SplitValue(const wchar_t* section, const wchar_t* key, CStringTokenizer& tokens)
{
    const wchar_t* text = FindValue(section, key);
    // -1 marks a missing or empty value, and no requested count matches it.
    if (!text || !*text)
        return -1;
    return tokens.Tokenize(text, L',');
}

bool CPackagesInstance::ReadInts(const wchar_t* section, const wchar_t* key, int* out, int count)
{
    CStringTokenizer tokens;
    // The token count must match exactly. "1,2,3" read as two ints fails and leaves out untouched.
    if (SplitValue(section, key, tokens) != count)
        return false;
    for (int i = 0; i < count; ++i)
        out[i] = ReadInt(tokens.GetTokenAt(i));
    return true;
}

bool CPackagesInstance::ReadFloats(const wchar_t* section, const wchar_t* key, float* out, int count)
{
    CStringTokenizer tokens;
    if (SplitValue(section, key, tokens) != count)
        return false;
    for (int i = 0; i < count; ++i)
        out[i] = ReadFloat(tokens.GetTokenAt(i));
    return true;
}

bool CPackagesInstance::GetIntPair(const wchar_t* section, const wchar_t* key, int out[2])
{
    return ReadInts(section, key, out, 2);
}

bool CPackagesInstance::GetIntSize(const wchar_t* section, const wchar_t* key, int out[2])
{
    return ReadInts(section, key, out, 2);
}

bool CPackagesInstance::GetInt4(const wchar_t* section, const wchar_t* key, int out[4])
{
    return ReadInts(section, key, out, 4);
}

bool CPackagesInstance::GetColour(const wchar_t* section, const wchar_t* key, unsigned int& out)
{
    int rgb[3];
    if (!ReadInts(section, key, rgb, 3))
        return false;
    // Red goes in the low byte: 255,128,0 gives 0x000080FF.
    out = (static_cast<unsigned int>(rgb[0]) & 255u) | (static_cast<unsigned int>(rgb[1]) & 255u) << 8 |
          (static_cast<unsigned int>(rgb[2]) & 255u) << 16;
    return true;
}

bool CPackagesInstance::GetColourBytes(const wchar_t* section, const wchar_t* key, unsigned char out[4])
{
    int rgb[3];
    if (!ReadInts(section, key, rgb, 3))
        return false;
    // The bytes are in blue, green, red, alpha order, with alpha always 255: 255,128,0 gives
    // 0,128,255,255.
    out[0] = static_cast<unsigned char>(rgb[2] & 255);
    out[1] = static_cast<unsigned char>(rgb[1] & 255);
    out[2] = static_cast<unsigned char>(rgb[0] & 255);
    out[3] = 255;
    return true;
}

bool CPackagesInstance::GetVector3(const wchar_t* section, const wchar_t* key, float out[3])
{
    return ReadFloats(section, key, out, 3);
}

bool CPackagesInstance::GetVector3Size(const wchar_t* section, const wchar_t* key, float out[3])
{
    return ReadFloats(section, key, out, 3);
}

bool CPackagesInstance::GetVector2(const wchar_t* section, const wchar_t* key, float out[2])
{
    return ReadFloats(section, key, out, 2);
}

bool CPackagesInstance::GetVector2Size(const wchar_t* section, const wchar_t* key, float out[2])
{
    return ReadFloats(section, key, out, 2);
}

// ---------------------------------------------------------------------------
// Lists. A read without a section or key reads nothing and says so, whatever
// the array held before.

bool CPackagesInstance::GetIntList(const wchar_t* section, const wchar_t* key, qeArray<int, int>& out)
{
    // Without a section or key, out keeps its contents.
    if (!section || !*section || !key || !*key)
        return false;
    out.RemoveAll();
    CStringTokenizer tokens;
    const int count = SplitValue(section, key, tokens);
    // A missing value gives -1, so the loop does not run and out ends empty.
    for (int i = 0; i < count; ++i)
        out.Add(ReadInt(tokens.GetTokenAt(i)));
    return out.GetSize() > 0;
}

bool CPackagesInstance::GetFloatList(const wchar_t* section, const wchar_t* key, qeArray<float, float>& out)
{
    if (!section || !*section || !key || !*key)
        return false;
    out.RemoveAll();
    CStringTokenizer tokens;
    const int count = SplitValue(section, key, tokens);
    for (int i = 0; i < count; ++i)
        out.Add(ReadFloat(tokens.GetTokenAt(i)));
    return out.GetSize() > 0;
}

const wchar_t* CPackagesInstance::FindNumberedValue(const wchar_t* section, const wchar_t* prefix, int number)
{
    wchar_t digits[16];
    // The key is the prefix plus the decimal number: "Point" and 3 give "Point3".
    std::swprintf(digits, 16, L"%d", number);
    m_numberedKey = prefix;
    m_numberedKey += digits;
    const wchar_t* text = FindValue(section, m_numberedKey);
    // An empty value ends a numbered list just as a missing one does.
    return text && *text ? text : nullptr;
}

bool CPackagesInstance::GetNumberedIntList(const wchar_t* section, const wchar_t* prefix, qeArray<int, int>& out)
{
    if (!section || !*section || !prefix || !*prefix)
        return false;
    out.RemoveAll();
    // Numbers start at 1 and stop at the first gap: Item1, Item2 and Item4 give two entries.
    for (int n = 1;; ++n)
    {
        const wchar_t* text = FindNumberedValue(section, prefix, n);
        if (!text)
            break;
        out.Add(ReadInt(text));
    }
    return out.GetSize() > 0;
}

bool CPackagesInstance::GetNumberedStringList(const wchar_t* section, const wchar_t* prefix,
                                              qeArray<qeString, const qeString&>& out)
{
    if (!section || !*section || !prefix || !*prefix)
        return false;
    out.RemoveAll();
    qeString resolved;
    for (int n = 1;; ++n)
    {
        const wchar_t* text = FindNumberedValue(section, prefix, n);
        // An '@' reference with no string ends the list there.
        if (!text || !ResolveText(text, resolved))
            break;
        out.Add(resolved);
    }
    return out.GetSize() > 0;
}

bool CPackagesInstance::GetNumberedVector2List(const wchar_t* section, const wchar_t* prefix,
                                               qeArray<tagPOINT2D, const tagPOINT2D&>& out)
{
    return ReadNumberedPoints(section, prefix, out);
}

bool CPackagesInstance::GetNumberedVector3List(const wchar_t* section, const wchar_t* prefix,
                                               qeArray<tagPOINT3D, const tagPOINT3D&>& out)
{
    return ReadNumberedPoints(section, prefix, out);
}

// A malformed point is skipped once the list has begun; a malformed first
// point ends it.
template <class POINT>
bool CPackagesInstance::ReadNumberedPoints(const wchar_t* section, const wchar_t* prefix,
                                           qeArray<POINT, const POINT&>& out)
{
    // Gives 2 or 3 by the POINT type; values below holds three, enough for either.
    const int coordinates = Coordinates(static_cast<POINT*>(nullptr));
    if (!section || !*section || !prefix || !*prefix)
        return false;
    out.RemoveAll();
    CStringTokenizer tokens;
    bool goOn = false;
    for (int n = 1;; ++n)
    {
        const wchar_t* text = FindNumberedValue(section, prefix, n);
        if (!text)
            break;
        // Only values with exactly the right number of parts become points.
        if (tokens.Tokenize(text, L',') == coordinates)
        {
            float values[3] = {};
            for (int i = 0; i < coordinates; ++i)
                values[i] = ReadFloat(tokens.GetTokenAt(i));
            out.Add(MakePoint(values, static_cast<POINT*>(nullptr)));
            goOn = true;
        }
        // For 2D points, "1,2", "bad", "3,4" give two points, but "bad" in first place gives none.
        if (!goOn)
            break;
    }
    return out.GetSize() > 0;
}
