// Any bytes as the sound list: the "Sounds" section's numbered entries are
// loaded as the sound module loads them, against the game's own sounds.

#include "foundation/CPackages.h"
#include "fuzz/support/FuzzSupport.h"
#include "Modules/Packages/CPackagesInstance.h"
#include "Modules/SoundHub/CSoundList.h"
#include "platform/base/SoundKit/SoundKit.h"
#include "platform/base/Utils/CStringTokenizer.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;

namespace
{
// Made once when the run starts and kept for every input, so each list loads its sounds into the
// same engine.
SoundKit::ISoundEngine* g_engine = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv, FuzzSupport::XML_MAX_LENGTH);
    // The settings module's base path leads the list to the game's sounds.
    CPackages packages;
    // Without a settings module, Load is never called and the run fails at once.
    if (!packages.GetInterface() ||
        !packages.GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", true, nullptr))
        FuzzSupport::Fail("the game's settings do not load", "Games/Wobbleton/Media/settings/settings.xml");
    g_engine = SoundKit::CreateSoundEngine(SoundKit::eSoundOutput::Silent);
    if (!g_engine)
        FuzzSupport::Fail("no sound engine", "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::RunFolder() + "/sounds.xml";
    FuzzSupport::WriteFile(path, FuzzSupport::Text(data, size));
    CPackagesInstance settings;
    settings.Load(FuzzSupport::Wide(path).c_str(), true, nullptr);
    qeArray<qeString, const qeString&> values;
    // An input without numbered "sound" entries in "Sounds" ends here, before any list is made.
    if (!settings.GetNumberedStringList(L"Sounds", L"sound", values))
        return 0;
    CSoundList list;
    // At most 64 entries are loaded, however long the list is.
    for (int i = 0; i < values.GetSize() && i < 64; ++i)
    {
        // The first entry the list refuses stops the loop; no entry after it is loaded or looked
        // up.
        if (!list.LoadSound(values[i], g_engine))
            break;
        // The name looked up is the entry's text before its first comma: an entry "click,0.5" is
        // looked up as "click".
        QuorrelGames::CStringTokenizer name(values[i], L',');
        stSoundEntry* entry = nullptr;
        SoundKit::ISoundSource* source = nullptr;
        // What Find leaves in entry and source is not checked; the lookup only has to run on each
        // loaded name.
        list.Find(name.GetTokenAt(0), entry, source);
    }
    list.SetVolumeAll(true);
    list.PurgeFinished();
    return 0;
}
