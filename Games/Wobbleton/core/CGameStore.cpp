#include "Games/Wobbleton/core/CGameStore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <cwchar>

#include "foundation/CRenderer.h"
#include "Games/Wobbleton/core/CGameContext.h"
#include "Games/Wobbleton/core/CGameData.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/TextNumbers.h"
#include "Games/Wobbleton/screens/CGameUI.h"
#include "platform/base/Utils/CXMLParser.h"
#include "platform/base/Utils/GamePaths.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/LoadFailure.h"
#include "platform/base/Windows/Windows.h"

using QuorrelGames::CXMLParser;
using QuorrelGames::qeArray;
using QuorrelGames::qeString;

namespace
{
using IntList = qeArray<int, int>;

// The names tried for one day's damaged files before the store gives up.
const int MAX_DAMAGED_COPIES_A_DAY = 100;

// What the store writes on each of its elements; anything else in a file is
// passed by when it is read, and lost when the store is written again.
enum KeyKind
{
    TEXT_KEY,
    NUMBER_KEY,
    LIST_KEY, // numbers parted by commas, or nothing
};
struct stStoreKey
{
    const wchar_t* element;
    const wchar_t* name;
    KeyKind kind;
};
const stStoreKey STORE_KEYS[] = {
    {L"profile", L"name", TEXT_KEY},
    {L"profile", L"Active", NUMBER_KEY},
    {L"profile", L"LastLevelComplete", NUMBER_KEY},
    {L"profile", L"GoldCount", NUMBER_KEY},
    {L"profile", L"UnlockedSectors", NUMBER_KEY},
    {L"profile", L"DiscoveredSectors", LIST_KEY},
    {L"profile", L"LastSavedLevelForSector", LIST_KEY},
    {L"profile", L"IntervalsCompleted", LIST_KEY},
    {L"profile", L"CutScenesCompleted", LIST_KEY},
    {L"profile", L"TutorialsCompleted", LIST_KEY},
    {L"freeplay", L"index", NUMBER_KEY},
    {L"freeplay", L"name", TEXT_KEY},
    {L"freeplay", L"moves", NUMBER_KEY},
    {L"general", L"NumFreeplayUnlockedParts", NUMBER_KEY},
    {L"general", L"SoundMuted", NUMBER_KEY},
};

// Whether the whole text is one number that an int holds, as the store
// writes it.
bool IsWholeNumber(const wchar_t* text, const wchar_t* end)
{
    wchar_t* stop = nullptr;
    errno = 0;
    const long long value = std::wcstoll(text, &stop, 10);
    return stop != text && stop == end && errno == 0 && value >= INT_MIN && value <= INT_MAX;
}

bool IsKeyValue(KeyKind kind, const qeString& value)
{
    const wchar_t* text = value;
    const wchar_t* end = text + value.GetLength();
    if (kind == TEXT_KEY)
        return true;
    if (kind == NUMBER_KEY)
        return IsWholeNumber(text, end);
    if (text == end)
        return true;
    for (const wchar_t* piece = text;;)
    {
        const wchar_t* comma = std::wcschr(piece, L',');
        const wchar_t* pieceEnd = comma ? comma : end;
        if (!IsWholeNumber(piece, pieceEnd))
            return false;
        if (!comma)
            return true;
        piece = comma + 1;
    }
}

// The first attribute of the current element (named element) that the store
// does not read as it stands, in words; empty when there is none.
qeString FindPassedBy(CXMLParser& parser, const qeString& element)
{
    qeString name;
    qeString value;
    qeString found;
    while (found.IsEmpty() && parser.MoveToNextAttribute() && parser.GetCurrentAttributeNameValue(name, value))
    {
        const stStoreKey* key = nullptr;
        for (const stStoreKey& known : STORE_KEYS)
            if (element.Compare(known.element) == 0 && name.Compare(known.name) == 0)
                key = &known;
        if (!key)
            found.Format(L"element \"%s\" has an attribute \"%s\" the game does not know",
                         static_cast<const wchar_t*>(element), static_cast<const wchar_t*>(name));
        else if (!IsKeyValue(key->kind, value))
            found.Format(L"element \"%s\", key \"%s\": \"%s\" is not %s", static_cast<const wchar_t*>(element),
                         static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(value),
                         key->kind == NUMBER_KEY ? L"a number" : L"a list of numbers");
    }
    return found;
}

// A message box over the game's window, when it has one.
void ShowError(const wchar_t* text)
{
    CRenderer renderer;
    HWND owner = renderer.GetInterface() ? renderer.GetWindowHandle() : nullptr;
    MessageBoxW(owner, text, L"Error", MB_ICONERROR);
}

// "<store>.damaged-<year>-<month>-<day>": the first name of today's copies.
qeString DamagedCopyName(const qeString& store)
{
    const std::time_t now = std::time(nullptr);
    std::tm day = {};
    localtime_r(&now, &day);
    qeString name;
    name.Format(L"%s.damaged-%04d-%02d-%02d", static_cast<const wchar_t*>(store), day.tm_year + 1900, day.tm_mon + 1,
                day.tm_mday);
    return name;
}

bool IsFreeplayAllowed()
{
    CGameData* data = GameServices::GetGameData();
    return data && data->IsFreeplayAllowed();
}

bool Contains(const IntList& list, int value)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == value)
            return true;
    return false;
}

// Attributes are written as name='value' and a blank.
void AppendNumber(qeString& document, const wchar_t* name, int value)
{
    qeString attribute;
    attribute.Format(L"%s='%d' ", name, value);
    document += attribute;
}

// Texts the player typed may hold any character: those that would end the
// value or start markup are written as entities, which every reader turns back.
void AppendText(qeString& document, const wchar_t* name, const qeString& value)
{
    qeString attribute;
    attribute.Format(L"%s='%s' ", name, static_cast<const wchar_t*>(CXMLParser::EscapeAttribute(value)));
    document += attribute;
}

void AppendList(qeString& document, const wchar_t* name, const IntList& list)
{
    qeString values;
    qeString number;
    for (int i = 0; i < list.GetSize(); ++i)
    {
        number.Format(i == 0 ? L"%d" : L",%d", list[i]);
        values += number;
    }
    AppendText(document, name, values);
}

// A list attribute, when present and not empty.
void ReadList(CXMLParser& parser, const wchar_t* name, IntList& out)
{
    qeString value;
    if (parser.GetAttribute(nullptr, name, value) && !value.IsEmpty())
        AppendTextNumbers(value, out);
}

// An integer attribute: fallback when absent.
int ReadNumber(CXMLParser& parser, const wchar_t* name, int fallback)
{
    qeString value;
    return parser.GetAttribute(nullptr, name, value) ? TextToInt(value) : fallback;
}
}

CGameStore::CGameStore()
    : m_activeProfile(0), m_numFreeplayUnlockedParts(0), m_soundMuted(false), m_hasProfile(false),
      m_damagedInPlace(false), m_saveFailureShown(false)
{
}

bool CGameStore::Load()
{
    // Without a data-store folder the path stays empty and every save fails.
    m_path.Empty();
    m_damagedInPlace = false;
    m_passedBy.Empty();
    if (!QuorrelGames::CreatePathWithFile(L"Wobbleton", L"store.xml", m_path))
        return true;
    const qeString earlier = QuorrelGames::GetLoadFailure();
    if (ReadFile() || !QuorrelGames::DoesPathExist(m_path))
        return true;
    // The player is told of the refusal here: a later step of the start-up
    // that fails is not its doing.
    const qeString reason = QuorrelGames::GetLoadFailure();
    if (earlier.IsEmpty())
        QuorrelGames::ClearLoadFailure();
    else
        QuorrelGames::ReportLoadFailure(L"%s", static_cast<const wchar_t*>(earlier));
    KeepDamagedFile(reason.IsEmpty() ? m_path : reason);
    return true;
}

qeString CGameStore::KeepAside(bool copy)
{
    const qeString first = DamagedCopyName(m_path);
    qeString kept;
    for (int count = 1; count <= MAX_DAMAGED_COPIES_A_DAY; ++count)
    {
        // "-<count>" after the first.
        kept.Format(count > 1 ? L"%s-%d" : L"%s", static_cast<const wchar_t*>(first), count);
        if ((copy ? CopyFileW(m_path, kept, TRUE) : MoveFileW(m_path, kept)) != FALSE)
            return kept;
        // Only a name taken by an earlier copy is worth passing over.
        if (!QuorrelGames::DoesPathExist(kept))
            break;
    }
    return qeString();
}

void CGameStore::KeepDamagedFile(const qeString& reason)
{
    const qeString kept = KeepAside(false);
    qeString message;
    if (!kept.IsEmpty())
        message.Format(L"The saved progress could not be read: %s\nThe file was kept as %s, and the game starts as "
                       L"for a new player.",
                       static_cast<const wchar_t*>(reason), static_cast<const wchar_t*>(kept));
    else
    {
        m_damagedInPlace = true;
        message.Format(L"The saved progress could not be read: %s\nThe file could not be moved aside, so it stays as "
                       L"it is and nothing is saved in this run; the game starts as for a new player.",
                       static_cast<const wchar_t*>(reason));
    }
    ShowError(message);
}

bool CGameStore::KeepPassedByFile()
{
    const qeString kept = KeepAside(true);
    qeString message;
    if (!kept.IsEmpty())
        message.Format(L"The saved progress held something the game does not read: %s: %s\nThe file was kept as it "
                       L"was as %s before the game saved over it.",
                       static_cast<const wchar_t*>(m_path), static_cast<const wchar_t*>(m_passedBy),
                       static_cast<const wchar_t*>(kept));
    else
    {
        m_damagedInPlace = true;
        message.Format(L"The saved progress held something the game does not read: %s: %s\nThe file could not be "
                       L"kept aside, so it stays as it is and nothing is saved in this run.",
                       static_cast<const wchar_t*>(m_path), static_cast<const wchar_t*>(m_passedBy));
    }
    m_passedBy.Empty();
    ShowError(message);
    return !kept.IsEmpty();
}

bool CGameStore::ReadFile()
{
    m_profiles.RemoveAll();
    m_freeplay.RemoveAll();
    m_numFreeplayUnlockedParts = 0;
    m_soundMuted = false;

    CXMLParser parser;
    if (!parser.Parse(m_path))
        return false;
    // The store's entries are the root's children; unknown ones are passed by,
    // and the first thing passed by is noted.
    for (TiXmlElement* entry = parser.MoveToFirstNode(); entry; entry = parser.MoveToNextNode())
    {
        const qeString element = parser.GetCurrentNodeName();
        if (element.Compare(L"profile") == 0)
            ReadProfile(parser);
        else if (element.Compare(L"freeplay") == 0)
            ReadFreeplay(parser);
        else if (element.Compare(L"general") == 0)
            ReadGeneral(parser);
        else if (m_passedBy.IsEmpty())
            m_passedBy.Format(L"an element \"%s\" the game does not know", static_cast<const wchar_t*>(element));
        if (m_passedBy.IsEmpty())
            m_passedBy = FindPassedBy(parser, element);
    }
    return true;
}

void CGameStore::ReadProfile(CXMLParser& parser)
{
    stProfileStore profile;
    qeString value;
    parser.GetAttribute(nullptr, L"name", profile.name);
    if (parser.GetAttribute(nullptr, L"Active", value) && !value.IsEmpty())
    {
        profile.Active = TextToInt(value) != 0;
        // The last profile that says so is the active one.
        if (profile.Active)
            m_activeProfile = m_profiles.GetSize();
    }
    if (parser.GetAttribute(nullptr, L"LastLevelComplete", value))
        profile.LastLevelComplete = !value.IsEmpty() && TextToInt(value) != 0;
    if (parser.GetAttribute(nullptr, L"GoldCount", value) && !value.IsEmpty())
        profile.GoldCount = TextToInt(value);
    // At least the first sector is open, also when the value is missing.
    profile.UnlockedSectors = ReadNumber(parser, L"UnlockedSectors", 1);
    if (profile.UnlockedSectors < 1)
        profile.UnlockedSectors = 1;
    ReadList(parser, L"DiscoveredSectors", profile.DiscoveredSectors);
    ReadList(parser, L"LastSavedLevelForSector", profile.LastSavedLevelForSector);
    ReadList(parser, L"IntervalsCompleted", profile.IntervalsCompleted);
    ReadList(parser, L"CutScenesCompleted", profile.CutScenesCompleted);
    ReadList(parser, L"TutorialsCompleted", profile.TutorialsCompleted);
    m_profiles.Add(profile);
    m_hasProfile = true;
}

void CGameStore::ReadFreeplay(CXMLParser& parser)
{
    stFreeplayStore record;
    record.index = ReadNumber(parser, L"index", -1);
    parser.GetAttribute(nullptr, L"name", record.name);
    record.moves = ReadNumber(parser, L"moves", -1);
    m_freeplay.Add(record);
}

void CGameStore::ReadGeneral(CXMLParser& parser)
{
    m_numFreeplayUnlockedParts = ReadNumber(parser, L"NumFreeplayUnlockedParts", 0);
    m_soundMuted = ReadNumber(parser, L"SoundMuted", 0) == 1;
}

bool CGameStore::Save(bool recordProgress)
{
    if (recordProgress)
        RecordProgress();
    // The profile's gold is what the HUD's collect counter holds.
    CGameUI* ui = GameServices::GetGameUI();
    stProfileStore* profile = GetActiveProfile();
    if (ui && profile)
        profile->GoldCount = ui->GetHUD()->GetCollectCounter()->GetCount();
    // The player was told at the start that the damaged file stays.
    if (m_damagedInPlace)
        return false;
    const qeString document = BuildDocument();
    CXMLParser parser;
    if (!parser.ParseXMLBlock(document))
        return false;
    // What the reader passed by would be lost with the old file.
    if (!m_passedBy.IsEmpty() && !KeepPassedByFile())
        return false;
    // Written beside the old file and then put in its place: a failed save
    // leaves the last good one.
    qeString reason;
    if (parser.SaveToFile(m_path, &reason))
        return true;
    qeString message;
    message.Format(L"The game could not be saved to %s: %s.\nWhat you do from now on is not kept until a save "
                   L"succeeds.",
                   static_cast<const wchar_t*>(m_path), static_cast<const wchar_t*>(reason));
    // A dialog once: a full disk fails every save, down to the mute box's.
    if (!m_saveFailureShown)
        ShowError(message);
    else
        std::fprintf(stderr, "Error: %s\n", Unicode::ToUtf8(message).c_str());
    m_saveFailureShown = true;
    return false;
}

qeString CGameStore::BuildDocument() const
{
    qeString document(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n");
    for (int i = 0; i < m_profiles.GetSize(); ++i)
    {
        const stProfileStore& profile = m_profiles[i];
        document += L"<profile ";
        AppendText(document, L"name", profile.name);
        AppendNumber(document, L"Active", profile.Active ? 1 : 0);
        AppendNumber(document, L"LastLevelComplete", profile.LastLevelComplete ? 1 : 0);
        AppendNumber(document, L"GoldCount", profile.GoldCount);
        AppendNumber(document, L"UnlockedSectors", profile.UnlockedSectors);
        AppendList(document, L"DiscoveredSectors", profile.DiscoveredSectors);
        AppendList(document, L"LastSavedLevelForSector", profile.LastSavedLevelForSector);
        AppendList(document, L"IntervalsCompleted", profile.IntervalsCompleted);
        AppendList(document, L"CutScenesCompleted", profile.CutScenesCompleted);
        AppendList(document, L"TutorialsCompleted", profile.TutorialsCompleted);
        document += L"/>\n";
    }
    for (int i = 0; i < m_freeplay.GetSize(); ++i)
    {
        const stFreeplayStore& record = m_freeplay[i];
        document += L"<freeplay ";
        AppendNumber(document, L"index", record.index);
        AppendText(document, L"name", record.name);
        AppendNumber(document, L"moves", record.moves);
        document += L"/>\n";
    }
    document += L"<general ";
    AppendNumber(document, L"NumFreeplayUnlockedParts", m_numFreeplayUnlockedParts);
    AppendNumber(document, L"SoundMuted", m_soundMuted ? 1 : 0);
    document += L"/>\n</store>";
    return document;
}

void CGameStore::RecordProgress()
{
    stProfileStore* profile = GetActiveProfile();
    CLevelManager* levels = GameServices::GetLevelManager();
    if (!profile || !levels)
        return;

    int sector = levels->GetCurrentSector();
    int resume = 1;
    if (levels->IsLastLevelOfSector(-1))
    {
        profile->LastLevelComplete = true;
        // A sector opens the next one once: replaying its last level later
        // opens nothing more and keeps where the next sector resumes.
        const bool counted = profile->UnlockedSectors > sector + 1;
        if (!counted && levels->IsSectorComplete(sector, false))
        {
            ++profile->UnlockedSectors;
            if (IsFreeplayAllowed() && m_numFreeplayUnlockedParts < INT_MAX)
                ++m_numFreeplayUnlockedParts;
            ++sector;
        }
        else
            resume = levels->GetLevelInSector();
    }
    else
        resume = levels->GetLevelInSector() + 1;

    // A new game goes from the main menu straight into the story, past the
    // world map that gives a sector its entry: the sectors up to this one get
    // theirs here, at their first level, or the progress would be lost.
    IntList& saved = profile->LastSavedLevelForSector;
    if (sector >= 0 && sector < levels->GetSectorCount())
        while (saved.GetSize() <= sector)
            saved.Add(1);
    if (sector >= 0 && sector < saved.GetSize())
        saved[sector] = resume;
}

bool CGameStore::ResetProfile()
{
    if (m_profiles.GetSize() == 0)
        m_profiles.Add(stProfileStore());
    stProfileStore* profile = GetActiveProfile();
    if (!profile)
        return false;
    profile->LastSavedLevelForSector.RemoveAll();
    profile->IntervalsCompleted.RemoveAll();
    profile->CutScenesCompleted.RemoveAll();
    profile->TutorialsCompleted.RemoveAll();
    profile->DiscoveredSectors.RemoveAll();
    profile->UnlockedSectors = 1;
    profile->GoldCount = 0;
    profile->Active = true;
    profile->LastLevelComplete = false;
    profile->name = L"player";
    const bool saved = Save(false);
    m_hasProfile = true;
    return saved;
}

int CGameStore::GetUnlockedSectors() const
{
    const stProfileStore* profile = GetActiveProfile();
    return profile ? profile->UnlockedSectors : 1;
}

bool CGameStore::IsLastLevelComplete() const
{
    const stProfileStore* profile = GetActiveProfile();
    return profile && profile->LastLevelComplete;
}

bool CGameStore::IsSectorDiscovered(int sector) const
{
    const stProfileStore* profile = GetActiveProfile();
    return profile && Contains(profile->DiscoveredSectors, sector);
}

bool CGameStore::IsIntervalCompleted(int level) const
{
    const stProfileStore* profile = GetActiveProfile();
    return profile && Contains(profile->IntervalsCompleted, level);
}

bool CGameStore::IsCutSceneCompleted(int level) const
{
    const stProfileStore* profile = GetActiveProfile();
    return profile && Contains(profile->CutScenesCompleted, level);
}

bool CGameStore::IsTutorialComplete(int index) const
{
    const stProfileStore* profile = GetActiveProfile();
    return profile && Contains(profile->TutorialsCompleted, index);
}

int CGameStore::GetSavedLevelForSector(int sector)
{
    CLevelManager* levels = GameServices::GetLevelManager();
    if (!levels)
        return -1;
    stProfileStore* profile = GetActiveProfile();
    if (!profile)
        return levels->GetGlobalLevel(sector, 1);
    IntList& saved = profile->LastSavedLevelForSector;
    const bool story = sector >= 0 && sector < levels->GetSectorCount();
    if (story && sector < saved.GetSize() && (saved[sector] < 1 || saved[sector] > levels->GetLevelsInSector(sector)))
    {
        // A level outside its sector would start another sector's level, or
        // none: the sector starts at its first, which the next save writes.
        qeString message;
        message.Format(L"The saved progress names a level outside its sector: key \"LastSavedLevelForSector\", "
                       L"sector %d: \"%d\" was passed by, and the sector starts at its first level.",
                       sector + 1, saved[sector]);
        ShowError(message);
        saved[sector] = 1;
    }
    if (sector >= 0 && sector < saved.GetSize())
        return levels->GetGlobalLevel(sector, saved[sector]);
    // A sector of the story without an entry starts at its first level, as
    // do the sectors before it that have none either.
    if (story)
        while (saved.GetSize() <= sector)
            saved.Add(1);
    return levels->GetGlobalLevel(sector, 1);
}

bool CGameStore::GetFreeplayRecord(int index, qeString& name, int& moves) const
{
    for (int i = 0; i < m_freeplay.GetSize(); ++i)
    {
        if (m_freeplay[i].index != index)
            continue;
        name = m_freeplay[i].name;
        moves = m_freeplay[i].moves;
        return true;
    }
    return false;
}

void CGameStore::AddDiscoveredSector(int sector, bool save)
{
    stProfileStore* profile = GetActiveProfile();
    if (!profile)
        return;
    if (!Contains(profile->DiscoveredSectors, sector))
        profile->DiscoveredSectors.Add(sector);
    if (save)
        Save(false);
}

void CGameStore::AddIntervalCompleted(int level, bool save)
{
    if (stProfileStore* profile = GetActiveProfile())
        AddLevelCompleted(profile->IntervalsCompleted, level, save);
}

void CGameStore::AddCutSceneCompleted(int level, bool save)
{
    if (stProfileStore* profile = GetActiveProfile())
        AddLevelCompleted(profile->CutScenesCompleted, level, save);
}

void CGameStore::AddLevelCompleted(IntList& list, int level, bool save)
{
    if (!Contains(list, level))
        list.Add(level);
    if (!save)
        return;
    // Completing what ends a sector may complete the sector.
    CLevelManager* levels = GameServices::GetLevelManager();
    Save(levels && levels->IsLastLevelOfSector(-1));
}

void CGameStore::AddTutorialComplete(int index, bool save)
{
    stProfileStore* profile = GetActiveProfile();
    if (!profile || Contains(profile->TutorialsCompleted, index))
        return;
    profile->TutorialsCompleted.Add(index);
    if (save)
        Save(false);
}

void CGameStore::SetFreeplayRecord(int index, const wchar_t* name, int moves, bool save)
{
    if (!name || !*name)
        return;
    stFreeplayStore record;
    record.index = index;
    record.name = name;
    record.moves = moves;
    int found = 0;
    while (found < m_freeplay.GetSize() && m_freeplay[found].index != index)
        ++found;
    if (found < m_freeplay.GetSize())
        m_freeplay[found] = record;
    else
        m_freeplay.Add(record);
    if (save)
        Save(false);
}

void CGameStore::ClearLastLevelComplete()
{
    stProfileStore* profile = GetActiveProfile();
    if (!profile)
        return;
    profile->LastLevelComplete = false;
    Save(false);
}

void CGameStore::SetSoundMuted(bool muted)
{
    m_soundMuted = muted;
    Save(false);
}

stProfileStore* CGameStore::GetActiveProfile()
{
    return m_activeProfile >= 0 && m_activeProfile < m_profiles.GetSize() ? &m_profiles[m_activeProfile] : nullptr;
}

const stProfileStore* CGameStore::GetActiveProfile() const
{
    return m_activeProfile >= 0 && m_activeProfile < m_profiles.GetSize() ? &m_profiles[m_activeProfile] : nullptr;
}
