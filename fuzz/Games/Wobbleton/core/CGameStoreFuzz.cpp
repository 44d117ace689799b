// Any bytes as the player's store file: what is read, saved and read again is
// the same store, and saving it once more writes the same file. A file the
// reader refuses, or one it reads past something in, is kept beside the store
// as it was, once, and the player told.

#include <filesystem>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Windows/MessageBox.h"

using QuorrelGames::qeArray;

namespace
{
bool SameList(const qeArray<int, int>& a, const qeArray<int, int>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool SameProfile(const stProfileStore& a, const stProfileStore& b)
{
    return a.name.Compare(b.name) == 0 && a.UnlockedSectors == b.UnlockedSectors && a.GoldCount == b.GoldCount &&
           SameList(a.LastSavedLevelForSector, b.LastSavedLevelForSector) &&
           SameList(a.DiscoveredSectors, b.DiscoveredSectors) &&
           SameList(a.IntervalsCompleted, b.IntervalsCompleted) &&
           SameList(a.CutScenesCompleted, b.CutScenesCompleted) &&
           SameList(a.TutorialsCompleted, b.TutorialsCompleted) && a.Active == b.Active &&
           a.LastLevelComplete == b.LastLevelComplete;
}

// The difference between two stores, or empty text when they are the same.
std::string Difference(const CGameStore& a, const CGameStore& b)
{
    if (a.GetProfileCount() != b.GetProfileCount())
        return "profile count";
    for (int i = 0; i < a.GetProfileCount(); ++i)
        if (!SameProfile(a.GetProfile(i), b.GetProfile(i)))
            return "profile " + std::to_string(i);
    if (a.GetActiveProfileIndex() != b.GetActiveProfileIndex())
        return "active profile";
    if (a.GetFreeplayRecordCount() != b.GetFreeplayRecordCount())
        return "free-play record count";
    for (int index = -2; index < 64; ++index)
    {
        QuorrelGames::qeString nameA, nameB;
        int movesA = 0, movesB = 0;
        const bool foundA = a.GetFreeplayRecord(index, nameA, movesA);
        const bool foundB = b.GetFreeplayRecord(index, nameB, movesB);
        if (foundA != foundB || (foundA && (nameA.Compare(nameB) != 0 || movesA != movesB)))
            return "free-play record " + std::to_string(index);
    }
    if (a.GetNumFreeplayUnlockedParts() != b.GetNumFreeplayUnlockedParts() || a.IsSoundMuted() != b.IsSoundMuted() ||
        a.HasProfile() != b.HasProfile())
        return "general values";
    return "";
}

// The copies of the store kept beside it, each checked against the file it was
// made from and removed, so that every input finds a free name.
size_t TakeKeptCopies(const std::string& text)
{
    size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FuzzSupport::RunFolder() + "/data/Wobbleton"))
    {
        if (entry.path().filename().string().rfind("store.xml.damaged-", 0) != 0)
            continue;
        std::string copy;
        FuzzSupport::ReadFile(entry.path().string(), copy);
        if (copy != text)
            FuzzSupport::Fail("the store is not kept as it was", text);
        std::filesystem::remove(entry.path());
        ++kept;
    }
    return kept;
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv, FuzzSupport::XML_MAX_LENGTH);
    std::filesystem::create_directories(FuzzSupport::RunFolder() + "/data/Wobbleton");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = FuzzSupport::Text(data, size);
    const std::string path = FuzzSupport::RunFolder() + "/data/Wobbleton/store.xml";
    FuzzSupport::WriteFile(path, text);

    CMessageBoxRecorder messages;
    CGameStore first;
    first.Load();
    if (Unicode::ToUtf8(first.GetPath()) != path)
        FuzzSupport::Fail("the store is not where the data-store folder says", Unicode::ToUtf8(first.GetPath()));
    const size_t refused = TakeKeptCopies(text);
    if (refused != messages.Messages().size() || refused > 1)
        FuzzSupport::Fail("a refused store is kept and told once", text);
    if (refused == 1 && first.GetProfileCount() != 0)
        FuzzSupport::Fail("a refused store is read as a profile", text);
    if (!first.Save(false))
        FuzzSupport::Fail("a store that was read cannot be saved", text);
    // A store read past something is kept before the first save writes over it.
    const size_t passedBy = TakeKeptCopies(text);
    if (refused + passedBy != messages.Messages().size() || refused + passedBy > 1)
        FuzzSupport::Fail("a store the game cannot keep whole is kept and told once", text);
    std::string saved;
    FuzzSupport::ReadFile(path, saved);

    CGameStore second;
    second.Load();
    const std::string difference = Difference(first, second);
    if (!difference.empty())
        FuzzSupport::Fail(("read, saved and read again, the store differs in its " + difference).c_str(), text);
    if (!second.Save(false))
        FuzzSupport::Fail("a saved store cannot be saved again", saved);
    std::string again;
    FuzzSupport::ReadFile(path, again);
    if (again != saved)
        FuzzSupport::Fail("saving the store again writes another file", saved + "\n----\n" + again);
    // A store the game wrote is saved over without a copy.
    if (TakeKeptCopies(saved) != 0 || messages.Messages().size() != refused + passedBy)
        FuzzSupport::Fail("a store the game wrote is kept aside", saved);
    return 0;
}
