#pragma once

#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

namespace QuorrelGames
{
class CXMLParser;
}

// One player profile with its story progress.
struct stProfileStore
{
    QuorrelGames::qeString name;
    int UnlockedSectors = 0;                         // world-map sectors open
    int GoldCount = 0;                               // the profile's collect total
    QuorrelGames::qeArray<int, int> LastSavedLevelForSector; // by sector: the level within it to resume at
    QuorrelGames::qeArray<int, int> DiscoveredSectors;       // sectors whose discovery the world map showed
    QuorrelGames::qeArray<int, int> IntervalsCompleted;      // story levels whose mini-game was completed
    QuorrelGames::qeArray<int, int> CutScenesCompleted;      // story levels whose cut scene was played
    QuorrelGames::qeArray<int, int> TutorialsCompleted;      // tutorial indexes
    bool Active = false;
    bool LastLevelComplete = false; // the last level of the current sector was won
};

// The best result of one free-play level and who set it.
struct stFreeplayStore
{
    int index = -1;
    int moves = -1;
    QuorrelGames::qeString name;
};

// Everything that survives between runs: the profiles, the free-play records
// and the general values, kept in "store.xml" in the game's data-store folder.
// The whole file is written again after every change that asks for a save.
class CGameStore
{
public:
    CGameStore();
    CGameStore(const CGameStore&) = delete;
    CGameStore& operator=(const CGameStore&) = delete;

    // Finds the store file and reads it; a missing file leaves the store
    // empty. A file the reader refuses is kept aside under a name of its own
    // (KeepDamagedFile) and the store starts empty. Always true.
    bool Load();
    // False when the file does not parse; the store is then empty.
    bool ReadFile();
    // Writes the whole store; recordProgress first records the story level
    // just ended. A failed write tells the player (in a dialog the first
    // time in a run, then on standard error) and returns false; so does,
    // without a word, a damaged file that could not be kept aside.
    bool Save(bool recordProgress);
    // Notes the ended story level on the active profile.
    void RecordProgress();
    // A new game on the active profile (made when there is none), then saved.
    bool ResetProfile();

    // The active profile's values.
    int GetUnlockedSectors() const;
    bool IsLastLevelComplete() const;
    bool IsSectorDiscovered(int sector) const;
    bool IsIntervalCompleted(int level) const;
    bool IsCutSceneCompleted(int level) const;
    bool IsTutorialComplete(int index) const;
    // The story level at which the sector resumes; a sector without an entry
    // gets one at its first level, and so does one whose entry is not a level
    // of the sector (the player is told which).
    int GetSavedLevelForSector(int sector);

    bool GetFreeplayRecord(int index, QuorrelGames::qeString& name, int& moves) const;
    int GetNumFreeplayUnlockedParts() const { return m_numFreeplayUnlockedParts; }
    bool IsSoundMuted() const { return m_soundMuted; }
    bool HasProfile() const { return m_hasProfile; }

    // Changes to the active profile (none without one) and the general
    // values; each saves when its save argument asks, the last two always.
    void AddDiscoveredSector(int sector, bool save);
    void AddIntervalCompleted(int level, bool save);
    void AddCutSceneCompleted(int level, bool save);
    void AddTutorialComplete(int index, bool save);
    void SetFreeplayRecord(int index, const wchar_t* name, int moves, bool save);
    void ClearLastLevelComplete();
    void SetSoundMuted(bool muted);

    int GetActiveProfileIndex() const { return m_activeProfile; }
    int GetProfileCount() const { return m_profiles.GetSize(); }
    const stProfileStore& GetProfile(int index) const { return m_profiles[index]; }
    int GetFreeplayRecordCount() const { return m_freeplay.GetSize(); }
    const QuorrelGames::qeString& GetPath() const { return m_path; }

private:
    stProfileStore* GetActiveProfile();
    const stProfileStore* GetActiveProfile() const;
    // Appends level to list unless it is there; then saves when asked, with
    // progress when the current story level ends its sector.
    void AddLevelCompleted(QuorrelGames::qeArray<int, int>& list, int level, bool save);
    // The whole document as it is written.
    QuorrelGames::qeString BuildDocument() const;
    void ReadProfile(QuorrelGames::CXMLParser& parser);
    void ReadFreeplay(QuorrelGames::CXMLParser& parser);
    void ReadGeneral(QuorrelGames::CXMLParser& parser);
    // Keeps the store's file beside it as "store.xml.damaged-<date>" (with
    // "-2", "-3"... when the day has one), never over another file: moved, or
    // copied when copy is set. The kept name; empty when none could be had.
    QuorrelGames::qeString KeepAside(bool copy);
    // Moves the refused file aside and tells the player why and where it
    // went. A file that cannot be moved stays where it is, and no save of
    // this run writes over it.
    void KeepDamagedFile(const QuorrelGames::qeString& reason);
    // Before the first save writes over a file that held something the reader
    // passed by, keeps a copy of it and tells the player; false (and no save
    // in this run) when no copy could be made.
    bool KeepPassedByFile();

    int m_activeProfile;
    QuorrelGames::qeArray<stProfileStore, const stProfileStore&> m_profiles;
    QuorrelGames::qeArray<stFreeplayStore, const stFreeplayStore&> m_freeplay;
    int m_numFreeplayUnlockedParts;
    bool m_soundMuted;
    bool m_hasProfile;
    QuorrelGames::qeString m_path;
    // The damaged file could not be moved and is still the store's file.
    bool m_damagedInPlace;
    // The first thing in the file that the reader passed by (an unknown
    // element or attribute, a value that is not a number); empty once kept.
    QuorrelGames::qeString m_passedBy;
    // A failed save was shown in a dialog; later ones go to standard error.
    bool m_saveFailureShown;
};
