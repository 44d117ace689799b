#include "Modules/SoundHub/CSoundList.h"

#include <cwchar>

#include "foundation/CPackages.h"
#include "platform/base/Utils/CAsciiBuffer.h"
#include "platform/base/Utils/CStringTokenizer.h"

using QuorrelGames::qePosition;
using QuorrelGames::qeString;

namespace
{
// Applies fn to every entry of the list.
template <class MAP, class FUNCTION>
void ForEachEntry(const MAP& entries, FUNCTION fn)
{
    qePosition position = entries.GetStartPosition();
    // One name for the whole walk: each key is copied into the space the
    // longest before it took, not into a new string.
    qeString name;
    while (position)
    {
        stSoundEntry* entry = nullptr;
        entries.GetNextAssoc(position, name, entry);
        fn(entry);
    }
}
}

CSoundList::CSoundList()
{
    m_entries.InitHashTable(255);
}

CSoundList::~CSoundList()
{
    ReleaseAll();
}

bool CSoundList::Find(const wchar_t* name, stSoundEntry*& entry, SoundKit::ISoundSource*& source) const
{
    if (!name || !*name)
        return false;
    stSoundEntry* found = nullptr;
    if (!m_entries.Lookup(name, found) || !found || !found->source)
        return false;
    entry = found;
    source = found->source;
    return true;
}

stSoundEntry* CSoundList::ParseEntry(const wchar_t* value)
{
    if (!value)
        return nullptr;
    QuorrelGames::CStringTokenizer tokens;
    const int count = tokens.Tokenize(value, L',');
    if (count < 2)
        return nullptr;
    auto* entry = new stSoundEntry;
    entry->name = tokens.GetTokenAt(0);
    entry->loop = qeString(tokens.GetTokenAt(1)).CompareNoCase(L"sfx") != 0;
    // The percentage counts only in a value of exactly three fields.
    if (count == 3)
        entry->volume = static_cast<float>(std::wcstod(tokens.GetTokenAt(2), nullptr) / 100.0 * DEFAULT_VOLUME);
    else
        entry->volume = DEFAULT_VOLUME;
    return entry;
}

bool CSoundList::LoadSound(const wchar_t* value, SoundKit::ISoundEngine* engine)
{
    if (!engine)
        return false;
    stSoundEntry* entry = ParseEntry(value);
    if (!entry)
        return false;
    if (entry->name.IsEmpty())
    {
        delete entry;
        return false;
    }

    {
        // Without a base path the sounds folder is relative, as the settings'
        // own includes are, not a folder at the root of the file system.
        CPackages packages;
        const wchar_t* base = packages.GetBasePath();
        if (base && *base)
            entry->path.Format(L"%s/sounds/%s.ogg", base, static_cast<const wchar_t*>(entry->name));
        else
            entry->path.Format(L"sounds/%s.ogg", static_cast<const wchar_t*>(entry->name));
    }
    entry->source = engine->AddSoundSourceFromFile(QuorrelGames::CAsciiBuffer(entry->path), true);
    if (entry->source)
        entry->source->SetDefaultVolume(entry->volume);

    // A later entry of the same name replaces the earlier one, which goes.
    stSoundEntry* earlier = nullptr;
    if (m_entries.Lookup(entry->name, earlier))
        ReleaseEntry(earlier);
    m_entries.SetAt(entry->name, entry);
    return true;
}

void CSoundList::SetVolumeAll(bool silent)
{
    ForEachEntry(m_entries, [silent](stSoundEntry* entry) {
        for (int i = 0; i < entry->handles.GetSize(); ++i)
            entry->handles[i]->SetVolume(silent ? 0.0f : entry->volume);
    });
}

void CSoundList::PurgeFinished()
{
    ForEachEntry(m_entries, [](stSoundEntry* entry) {
        for (int i = 0; i < entry->handles.GetSize();)
        {
            if (!entry->handles[i]->IsFinished())
            {
                ++i;
                continue;
            }
            entry->handles[i]->Drop();
            entry->handles.RemoveAt(i);
        }
    });
}

void CSoundList::ReleaseAll()
{
    ForEachEntry(m_entries, &CSoundList::ReleaseEntry);
    m_entries.RemoveAll();
}

void CSoundList::ReleaseEntry(stSoundEntry* entry)
{
    for (int i = 0; i < entry->handles.GetSize(); ++i)
        entry->handles[i]->Drop();
    delete entry;
}
