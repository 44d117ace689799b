#pragma once

#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

class CGameStateFactory;
class CGameStore;

// A mini-game due after a story level; id is its state id. The flag decides
// the order when a cut scene is due at the same level.
struct stInterval
{
    int level;
    int id;
    bool flag;
};

// A cut scene due after a story level; id is the cut scene's own number.
struct stCutScene
{
    int level;
    int id;
    bool flag;
};

// How the story is laid out and where the player stands in it. Story levels
// are numbered from 1 across all sectors; after some levels a mini-game (an
// interval) or a cut scene is due. Each step of the story is started by
// queuing its states and asking for the switch through the state factory.
class CLevelManager
{
public:
    CLevelManager();
    CLevelManager(const CLevelManager&) = delete;
    CLevelManager& operator=(const CLevelManager&) = delete;

    // Reads the sectors, the level folders, the intervals and the cut scenes;
    // false, with the key at fault reported (LoadFailure.h), without sectors
    // or when a sector's count is not above 0 or the story would pass 65535
    // levels.
    bool LoadSettings();

    // The folder of the story level in play (mode 1) or of the free-play
    // level last started (mode 2); false, with out empty, when there is none.
    bool GetLevelPath(QuorrelGames::qeString& out, int mode) const;
    // Says why GetLevelPath found none: the settings name no folder for the
    // mode, or no level of it is chosen.
    void ReportNoLevelPath(int mode) const;
    unsigned short GetCurrentLevel() const { return static_cast<unsigned short>(m_currentLevel); }
    int GetFreeplayLevel() const { return m_freeplayLevel; }
    unsigned short GetTotalLevels() const { return m_total; }
    unsigned short GetStartLevel() const { return m_startLevel; }
    int GetSectorCount() const { return m_sectorCounts.GetSize(); }
    // 0 outside the story's sectors.
    int GetLevelsInSector(int sector) const;
    // The sector of the current level; 0 when it lies in none.
    int GetCurrentSector() const;
    // The current level's number within its sector, from 1.
    unsigned short GetLevelInSector() const;
    // The story level of a level within a sector; -1 outside the sectors.
    int GetGlobalLevel(int sector, int level) const;
    // Whether the level (-1: the current one) ends its sector.
    bool IsLastLevelOfSector(int level) const;
    // Whether the sector was played through: its last level saved and won
    // (or force), and the interval due after it completed.
    bool IsSectorComplete(int sector, bool force) const;
    int GetPendingCutScene() const { return m_pendingCutScene; }
    // The next interval (cut scene) due after the current level and not yet
    // completed, searched from its cursor, which then names it.
    bool FindNextInterval(int& id, bool& flag);
    bool FindNextCutScene(int& id, bool& flag);

    // A new story: sectors read again, nothing played.
    void Reset();
    // Positions the story so that the next Advance replays level, or goes on
    // after it when it ended a sector that was won.
    void SetStartLevel(int level);
    // Starts the next step: a due interval or cut scene, else the next level.
    // False at the end of the story.
    bool Advance();
    // The story level that Advance started has loaded and begins: the
    // active profile's mark that the last level was won is cleared and the
    // store saved. Nothing for any other step.
    void OnLevelStarted();
    // Replays the last step, story or free play.
    bool Restart();
    bool StartFreeplayLevel(int number);
    // The overlays a stage needs.
    void QueueStageStates();

    int GetIntervalCount() const { return m_intervals.GetSize(); }
    const stInterval& GetInterval(int index) const { return m_intervals[index]; }
    int GetCutSceneCount() const { return m_cutScenes.GetSize(); }
    const stCutScene& GetCutScene(int index) const { return m_cutScenes[index]; }

private:
    // What the last story step was; setting one clears the others.
    enum ELastStep
    {
        LAST_STEP_NONE,
        LAST_STEP_LEVEL,
        LAST_STEP_INTERVAL,
        LAST_STEP_CUTSCENE,
    };

    bool LoadSectorCounts();
    // Reads a numbered list of "level,id[,flag]" entries. Entries without two
    // numbers are skipped, and so are those whose id fails isValidId.
    template <class ENTRY>
    static void LoadSteps(const wchar_t* section, const wchar_t* prefix,
                          QuorrelGames::qeArray<ENTRY, const ENTRY&>& out, bool (*isValidId)(int id));
    template <class ENTRY>
    int FindNext(const QuorrelGames::qeArray<ENTRY, const ENTRY&>& list, int cursor,
                 bool (CGameStore::*isCompleted)(int) const) const;
    void SetLastStep(ELastStep step) { m_lastStep = step; }

    unsigned short m_total;
    unsigned short m_startLevel;
    int m_currentLevel;
    int m_freeplayLevel;
    int m_intervalCursor;
    int m_cutSceneCursor;
    QuorrelGames::qeArray<int, int> m_sectorCounts;
    QuorrelGames::qeString m_levelsPath;
    QuorrelGames::qeString m_freeplayLevelsPath;
    QuorrelGames::qeArray<stInterval, const stInterval&> m_intervals;
    QuorrelGames::qeArray<stCutScene, const stCutScene&> m_cutScenes;
    int m_pendingCutScene;
    // The three last-step marks, exclusive, as one value.
    ELastStep m_lastStep;
    int m_lastPlayMode;
    // A story level was started and has not begun yet.
    bool m_levelStartPending;
};
