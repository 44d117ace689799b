#pragma once

#include "foundation/qeStringMap.h"
#include "Modules/SoundHub/stSoundEntry.h"
#include "platform/base/SoundKit/ISoundEngine.h"

// The sounds named in the settings, by name (any letter case). The list owns
// its entries and the references of their tracked instances.
class CSoundList
{
public:
    // The volume of a sound without its own, and the master volume unmuted.
    static constexpr float DEFAULT_VOLUME = 0.6f;

    CSoundList();
    ~CSoundList();
    CSoundList(const CSoundList&) = delete;
    CSoundList& operator=(const CSoundList&) = delete;

    // Found when the name is not empty, the list holds it and the kit gave a
    // source for its file.
    bool Find(const wchar_t* name, stSoundEntry*& entry, SoundKit::ISoundSource*& source) const;
    // A new entry from "name,kind[,volume percent]"; null with fewer than two
    // fields.
    static stSoundEntry* ParseEntry(const wchar_t* value);
    // Parses the value and adds its sound, with the file's source when the
    // kit can use the file. False without an engine, for a malformed value or
    // an empty name.
    bool LoadSound(const wchar_t* value, SoundKit::ISoundEngine* engine);
    // Every tracked instance to 0 when silent, else to its entry's volume.
    void SetVolumeAll(bool silent);
    // Lets go of the tracked instances that have finished.
    void PurgeFinished();
    // Lets go of every tracked instance and deletes every entry.
    void ReleaseAll();
    int GetCount() const { return m_entries.GetCount(); }

private:
    static void ReleaseEntry(stSoundEntry* entry);

    QuorrelGames::qeStringMap<stSoundEntry*> m_entries;
};
