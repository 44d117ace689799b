/*
 * Reads the story's layout from the package settings: level counts per sector, the level folders,
 * and lists of intervals and cut scenes keyed by the story level after which they are due. Advance
 * drives the story. Each call first looks for an uncompleted interval or cut scene at the current
 * level, searching each list from its own cursor, and only when none is due moves on to the next
 * level. It queues the needed states with the state factory and switches to one. m_lastStep and
 * m_lastPlayMode record what was started, so Restart can step one cursor or the level back and
 * call Advance again. The game store supplies the completion marks; with no store, every entry
 * counts as not completed.
 */
#include "Games/Wobbleton/core/CLevelManager.h"

#include <climits>

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameData.h"
#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/TextNumbers.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "platform/base/Utils/CStringTokenizer.h"
#include "platform/base/Utils/LoadFailure.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;

namespace
{
const wchar_t* const LEVELS_SECTION = L"Levels";
const wchar_t* const SECTOR_COUNTS_KEY = L"MaxLevelsPerSectors";
const wchar_t* const LEVELS_PATH_KEY = L"levelsPath";
const wchar_t* const FREEPLAY_PATH_KEY = L"freeplaylevelsPath";
// Story levels are counted in 16 bits.
const int MAX_TOTAL_LEVELS = 65535;

// The overlays of a stage.
const int STAGE_OVERLAYS[] = {GAME_STATE_IN_GAME_MENU, GAME_STATE_LEVEL_SOLVED, GAME_STATE_LEVEL_COMPLETE,
                              GAME_STATE_GAME_COMPLETE, GAME_STATE_GAME_OVER};

// An interval names the state that plays it.
bool IsStateId(int id)
{
    return FindGameStateClass(id) != nullptr;
}

// A cut scene's id is its own number.
bool AnyId(int)
{
    return true;
}
}

// A current level of 0 means no story level has been played, so the first Advance checks level 0's
// entries and then plays level 1.
CLevelManager::CLevelManager()
    : m_total(0), m_startLevel(0), m_currentLevel(0), m_freeplayLevel(0), m_intervalCursor(0),
      m_cutSceneCursor(0), m_pendingCutScene(-1), m_lastStep(LAST_STEP_NONE), m_lastPlayMode(0),
      m_levelStartPending(false)
{
}

bool CLevelManager::LoadSettings()
{
    // On failure the paths, intervals and cut scenes of an earlier load stay as they were.
    if (!LoadSectorCounts())
        return false;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    // Emptied first, so that without a settings interface the paths are empty rather than left
    // over from an earlier load.
    m_levelsPath.Empty();
    m_freeplayLevelsPath.Empty();
    if (settings)
    {
        settings->GetString(LEVELS_SECTION, LEVELS_PATH_KEY, m_levelsPath);
        settings->GetString(LEVELS_SECTION, FREEPLAY_PATH_KEY, m_freeplayLevelsPath);
    }
    // Interval ids must be found by FindGameStateClass; cut scene ids may be any number.
    LoadSteps(L"Intervals", L"interval", m_intervals, IsStateId);
    LoadSteps(L"CutScenes", L"cutscene", m_cutScenes, AnyId);
    return true;
}

bool CLevelManager::LoadSectorCounts()
{
    m_sectorCounts.RemoveAll();
    m_total = 0;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    qeString counts;
    qeString file;
    if (!settings || !settings->GetString(LEVELS_SECTION, SECTOR_COUNTS_KEY, counts))
    {
        // The report names the settings file when the section gives one.
        if (settings && settings->GetString(LEVELS_SECTION, L"filename", file))
            QuorrelGames::ReportLoadFailure(L"%s: section \"%s\" has no \"%s\"", static_cast<const wchar_t*>(file),
                                            LEVELS_SECTION, SECTOR_COUNTS_KEY);
        else
            QuorrelGames::ReportMissingSetting(L"the settings have no \"%s\" in section \"%s\"", SECTOR_COUNTS_KEY,
                                               LEVELS_SECTION);
        return false;
    }
    AppendTextNumbers(counts, m_sectorCounts);
    // Every sector holds a level, and the story's levels are counted in 16
    // bits: other counts would wrap every sum over the sectors.
    long long total = 0;
    // An empty list is rejected outright.
    bool valid = m_sectorCounts.GetSize() > 0;
    for (int i = 0; valid && i < m_sectorCounts.GetSize(); ++i)
    {
        total += m_sectorCounts[i];
        // The sum is kept in long long so it cannot wrap while being checked. Counts "10,20,30"
        // give 10, 30, 60, which is valid, with a total of 60. Counts "40000,30000" reach 70000 at
        // the second sector and are rejected.
        valid = m_sectorCounts[i] > 0 && total <= MAX_TOTAL_LEVELS;
    }
    if (!valid)
    {
        // settings is non-null here, because the early return covered a missing interface; file
        // stays empty if there is no "filename" key.
        settings->GetString(LEVELS_SECTION, L"filename", file);
        QuorrelGames::ReportLoadFailure(L"%s: \"%s\" of section \"%s\" is \"%s\": each sector needs a level count "
                                        L"above 0, and the counts may add up to %d at most",
                                        static_cast<const wchar_t*>(file), SECTOR_COUNTS_KEY, LEVELS_SECTION,
                                        static_cast<const wchar_t*>(counts), MAX_TOTAL_LEVELS);
        // A rejected list leaves no sectors and a total of 0.
        m_sectorCounts.RemoveAll();
        return false;
    }
    // This fits, since the loop allowed at most 65535.
    m_total = static_cast<unsigned short>(total);
    return true;
}

template <class ENTRY>
void CLevelManager::LoadSteps(const wchar_t* section, const wchar_t* prefix, qeArray<ENTRY, const ENTRY&>& out,
                              bool (*isValidId)(int id))
{
    // Cleared first, so a missing interface or list leaves the steps empty.
    out.RemoveAll();
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    qeArray<qeString, const qeString&> entries;
    if (!settings || !settings->GetNumberedStringList(section, prefix, entries))
        return;
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        const QuorrelGames::CStringTokenizer pieces(entries[i], L',');
        // flag stays false unless a third token is read.
        ENTRY entry = {0, 0, false};
        // An entry that names no level and step would match level 0, the
        // start of the story: it is left out.
        if (pieces.GetCount() < 2 || !ReadTextNumber(pieces.GetTokenAt(0), entry.level) ||
            !ReadTextNumber(pieces.GetTokenAt(1), entry.id) || !isValidId(entry.id))
            continue;
        // Only exactly three tokens set the flag. "5,12,1" gives level 5, id 12 and flag true.
        // "5,12" and "5,12,1,x" both leave the flag false.
        if (pieces.GetCount() == 3)
            entry.flag = TextToInt(pieces.GetTokenAt(2)) == 1;
        out.Add(entry);
    }
}

bool CLevelManager::GetLevelPath(qeString& out, int mode) const
{
    out.Empty();
    const qeString* folder = nullptr;
    const wchar_t* nameFormat = nullptr;
    int number = 0;
    // Any mode other than story or free play leaves folder null and returns false.
    if (mode == PLAY_MODE_STORY)
    {
        folder = &m_levelsPath;
        nameFormat = L"level%d";
        number = m_currentLevel;
    }
    else if (mode == PLAY_MODE_FREEPLAY)
    {
        folder = &m_freeplayLevelsPath;
        nameFormat = L"freeplay%d";
        number = m_freeplayLevel;
    }
    // This also covers a story that has not started, where m_currentLevel is 0.
    if (!folder || folder->IsEmpty() || number <= 0)
        return false;
    qeString name;
    // With folder "Levels" and level 7, out becomes "Levels/level7/level7".
    name.Format(nameFormat, number);
    out.Format(L"%s/%s/%s", static_cast<const wchar_t*>(*folder), static_cast<const wchar_t*>(name),
               static_cast<const wchar_t*>(name));
    return !out.IsEmpty();
}

void CLevelManager::ReportNoLevelPath(int mode) const
{
    const bool freeplay = mode == PLAY_MODE_FREEPLAY;
    // Any mode other than free play is reported as story.
    if ((freeplay ? m_freeplayLevelsPath : m_levelsPath).IsEmpty())
        ReportLevelError(LEVELS_SECTION, freeplay ? FREEPLAY_PATH_KEY : LEVELS_PATH_KEY,
                         L"missing: it names the folder of the level files");
    else
        QuorrelGames::ReportLoadFailure(L"no %s level is chosen to play", freeplay ? L"free-play" : L"story");
}

int CLevelManager::GetLevelsInSector(int sector) const
{
    return sector >= 0 && sector < m_sectorCounts.GetSize() ? m_sectorCounts[sector] : 0;
}

int CLevelManager::GetCurrentSector() const
{
    // For counts 10,20, level 10 gives sector 0 and level 11 gives sector 1. Level 0 lands in
    // sector 0, and a level past the total falls out of the loop and also gives 0. The 16-bit sum
    // cannot wrap after a successful load.
    unsigned short last = 0;
    for (int sector = 0; sector < m_sectorCounts.GetSize(); ++sector)
    {
        last = static_cast<unsigned short>(last + m_sectorCounts[sector]);
        if (m_currentLevel <= last)
            return sector;
    }
    return 0;
}

unsigned short CLevelManager::GetLevelInSector() const
{
    const int sector = GetCurrentSector();
    int before = 0;
    for (int i = 0; i < sector; ++i)
        before += m_sectorCounts[i];
    // For counts 10,20, level 15 lies in sector 1 with 10 levels before it, giving 5.
    return static_cast<unsigned short>(m_currentLevel - before);
}

int CLevelManager::GetGlobalLevel(int sector, int level) const
{
    if (sector < 0 || sector >= m_sectorCounts.GetSize())
        return -1;
    // For counts 10,20, sector 1 and level 3 give 13. The sum is kept in long long so a huge level
    // cannot overflow before the clamp.
    long long global = level;
    for (int i = 0; i < sector; ++i)
        global += m_sectorCounts[i];
    // A level read from a hand-edited store may be far out of range.
    return global > INT_MAX ? INT_MAX : static_cast<int>(global);
}

bool CLevelManager::IsLastLevelOfSector(int level) const
{
    if (level == -1)
        level = m_currentLevel;
    unsigned short last = 0;
    for (int sector = 0; sector < m_sectorCounts.GetSize(); ++sector)
    {
        last = static_cast<unsigned short>(last + m_sectorCounts[sector]);
        // For counts 10,20, only levels 10 and 30 match.
        if (level == last)
            return true;
    }
    return false;
}

bool CLevelManager::IsSectorComplete(int sector, bool force) const
{
    if (sector < 0 || sector >= m_sectorCounts.GetSize())
        return false;
    CGameStore* store = GameServices::GetStore();
    if (!store)
        return false;
    // The sector's own last level: sectors may differ in size.
    const int last = GetGlobalLevel(sector, m_sectorCounts[sector]);
    // force skips the store's mark that the last level was won; the saved level must still match.
    const bool lastLevelWon = force || store->IsLastLevelComplete();
    if (store->GetSavedLevelForSector(sector) != last || !lastLevelWon)
        return false;
    // Only the first interval listed at that level decides, and it is checked by level, not by id.
    for (int i = 0; i < m_intervals.GetSize(); ++i)
        if (m_intervals[i].level == last)
            return store->IsIntervalCompleted(last);
    return true;
}

template <class ENTRY>
int CLevelManager::FindNext(const qeArray<ENTRY, const ENTRY&>& list, int cursor,
                            bool (CGameStore::*isCompleted)(int) const) const
{
    CGameStore* store = GameServices::GetStore();
    // A negative cursor searches from 0. Entries before the cursor are skipped even if they match,
    // so each list is walked forward as the story goes on.
    for (int i = cursor < 0 ? 0 : cursor; i < list.GetSize(); ++i)
        if (list[i].level == m_currentLevel && !(store && (store->*isCompleted)(list[i].level)))
            return i;
    return -1;
}

bool CLevelManager::FindNextInterval(int& id, bool& flag)
{
    const int found = FindNext(m_intervals, m_intervalCursor, &CGameStore::IsIntervalCompleted);
    if (found < 0)
        return false;
    id = m_intervals[found].id;
    flag = m_intervals[found].flag;
    // The cursor names the found entry and is not yet past it. Advance steps past it only when it
    // starts the entry, so an entry that was found but not chosen is found again on the next call.
    m_intervalCursor = found;
    return true;
}

bool CLevelManager::FindNextCutScene(int& id, bool& flag)
{
    const int found = FindNext(m_cutScenes, m_cutSceneCursor, &CGameStore::IsCutSceneCompleted);
    if (found < 0)
        return false;
    id = m_cutScenes[found].id;
    flag = m_cutScenes[found].flag;
    m_cutSceneCursor = found;
    // This is set as soon as a cut scene is found, even when Advance then starts the interval
    // first.
    m_pendingCutScene = id;
    return true;
}

void CLevelManager::Reset()
{
    // The start level, the free-play level and the last play mode are kept.
    LoadSectorCounts();
    m_currentLevel = 0;
    m_intervalCursor = 0;
    m_cutSceneCursor = 0;
    SetLastStep(LAST_STEP_NONE);
}

void CLevelManager::SetStartLevel(int level)
{
    // A level above the story's total leaves everything unchanged.
    if (level > m_total)
        return;
    CGameStore* store = GameServices::GetStore();
    const bool sectorWon = IsLastLevelOfSector(level) && store && store->IsLastLevelComplete();
    // For counts 10,20: at level 10 with the won mark set, the current level stays 10, so Advance
    // goes on to 11 after level 10's due entries. Otherwise it becomes 9, and Advance replays 10
    // after any uncompleted entries found at 9.
    m_currentLevel = sectorWon ? level : level - 1;
    m_startLevel = static_cast<unsigned short>(level);
    m_intervalCursor = 0;
    m_cutSceneCursor = 0;
    SetLastStep(LAST_STEP_NONE);
}

bool CLevelManager::Advance()
{
    CGameStateFactory* factory = GameServices::GetStateFactory();
    if (!factory)
        return false;

    int intervalId = 0;
    bool intervalFlag = false;
    int cutSceneId = 0;
    bool cutSceneFlag = false;
    // Both lists are searched before choosing, so both cursors may move to their found entries.
    bool intervalDue = FindNextInterval(intervalId, intervalFlag);
    bool cutSceneDue = FindNextCutScene(cutSceneId, cutSceneFlag);
    // Both due: the interval goes first unless only the cut scene is flagged.
    // The other stays due for the next Advance.
    if (intervalDue && cutSceneDue)
    {
        // If the interval is flagged, or neither is flagged, the interval runs; only a lone
        // flagged cut scene runs first.
        if (intervalFlag || !cutSceneFlag)
            cutSceneDue = false;
        else
            intervalDue = false;
    }

    bool result = false;
    if (intervalDue)
    {
        // An interval also gets the stage overlays queued.
        QueueStageStates();
        factory->QueueState(intervalId, PLAY_MODE_STORY);
        result = factory->SwitchTo(intervalId);
        ++m_intervalCursor;
        SetLastStep(LAST_STEP_INTERVAL);
    }
    else if (cutSceneDue)
    {
        factory->QueueState(GAME_STATE_CUT_SCENE, PLAY_MODE_STORY);
        result = factory->SwitchTo(GAME_STATE_CUT_SCENE);
        ++m_cutSceneCursor;
        SetLastStep(LAST_STEP_CUTSCENE);
    }
    else if (m_currentLevel < m_total)
    {
        ++m_currentLevel;
        QueueStageStates();
        factory->QueueState(GAME_STATE_STAGE, PLAY_MODE_STORY);
        result = factory->SwitchTo(GAME_STATE_STAGE);
        if (result)
        {
            SetLastStep(LAST_STEP_LEVEL);
            // The won mark goes once the level has loaded and starts: a level
            // that cannot be played leaves the store as it was.
            m_levelStartPending = true;
        }
    }

    // Set only on success, so Restart after a failed Advance repeats the earlier mode.
    if (result)
        m_lastPlayMode = PLAY_MODE_STORY;
    return result;
}

void CLevelManager::OnLevelStarted()
{
    // Only a story level started by Advance sets the pending mark, and it is used once.
    if (!m_levelStartPending)
        return;
    m_levelStartPending = false;
    if (CGameStore* store = GameServices::GetStore())
        store->ClearLastLevelComplete();
}

bool CLevelManager::Restart()
{
    if (m_lastPlayMode == PLAY_MODE_FREEPLAY)
        return StartFreeplayLevel(m_freeplayLevel);
    // Before anything was started, the mode is 0 and there is nothing to replay.
    if (m_lastPlayMode != PLAY_MODE_STORY)
        return false;
    switch (m_lastStep)
    {
    case LAST_STEP_LEVEL:
        // Stepping back one means Advance's increment lands on the same level again.
        --m_currentLevel;
        break;
    case LAST_STEP_INTERVAL:
        // This returns the cursor to the started entry's index, which FindNext finds again if the
        // store has not marked it completed.
        --m_intervalCursor;
        break;
    case LAST_STEP_CUTSCENE:
        --m_cutSceneCursor;
        break;
    case LAST_STEP_NONE:
        break;
    }
    return Advance();
}

bool CLevelManager::StartFreeplayLevel(int number)
{
    CGameStateFactory* factory = GameServices::GetStateFactory();
    if (!factory)
        return false;
    QueueStageStates();
    if (!factory->QueueState(GAME_STATE_STAGE, PLAY_MODE_FREEPLAY))
        return false;
    if (!factory->SwitchTo(GAME_STATE_STAGE))
        return false;
    // The number and mode are stored only after the switch succeeded, so a failed start keeps the
    // previous free-play level for Restart and GetLevelPath.
    m_freeplayLevel = number;
    m_lastPlayMode = PLAY_MODE_FREEPLAY;
    return true;
}

void CLevelManager::QueueStageStates()
{
    CGameStateFactory* factory = GameServices::GetStateFactory();
    if (!factory)
        return;
    // Every overlay is queued in story mode, and the results of QueueState are not checked.
    for (int id : STAGE_OVERLAYS)
        factory->QueueState(id, PLAY_MODE_STORY);
}
