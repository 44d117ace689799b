/*
 * Tests the sound list in two parts. The first is ParseEntry, which turns a "name,kind[,volume]"
 * value into an entry without loading anything. The second is LoadSound, Find and PurgeFinished,
 * run against a silent-output engine and a real settings package whose base path locates the
 * sounds folder. Loading fills an entry's path, source and default volume, unusable files stay
 * counted but are never found, and purging keeps only the instances that have not finished.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Modules/SoundHub/CSoundList.h"
#include "platform/base/SoundKit/SoundKit.h"
#include "tests/Modules/SoundHub/SoundSettingsFixture.h"

namespace
{
struct stParseCase
{
    const wchar_t* value;
    const wchar_t* name;
    bool loop;
    float volume;
};

// Worked numbers from the table: the kind "sfx", in any case, gives a one-shot, and every other
// kind, even an empty one or "sfxx", loops. Without a third field the volume is 0.6; a third field
// scales it, so 50 gives 0.3 and 150 gives 0.9, with no cap above 100.
TEST(CSoundListParseTest, FieldsGiveNameLoopAndVolume)
{
    const stParseCase cases[] = {
        {L"Click,sfx", L"Click", false, 0.6f},
        {L"Click,SFX", L"Click", false, 0.6f},
        {L"Click,Sfx,50", L"Click", false, 0.3f},
        {L"Theme,music", L"Theme", true, 0.6f},
        {L"Theme,music,50", L"Theme", true, 0.3f},
        {L"Theme,music,150", L"Theme", true, 0.9f},
        // The volume is read only from exactly three fields.
        {L"Theme,music,50,more", L"Theme", true, 0.6f},
        {L"Click,sfx,50,", L"Click", false, 0.6f},
        // An empty third field reads as no volume at all.
        {L"Click,sfx,", L"Click", false, 0.0f},
        {L"Click,sfxx", L"Click", true, 0.6f},
        {L"Click,", L"Click", true, 0.6f},
        {L",sfx", L"", false, 0.6f},
    };
    for (const stParseCase& c : cases)
    {
        // ParseEntry hands back a new entry that the caller owns, held here so that each case
        // frees it.
        std::unique_ptr<stSoundEntry> entry(CSoundList::ParseEntry(c.value));
        ASSERT_NE(entry, nullptr) << TestSupport::Narrow(c.value);
        EXPECT_EQ(entry->name, QuorrelGames::qeString(c.name)) << TestSupport::Narrow(c.value);
        EXPECT_EQ(entry->loop, c.loop) << TestSupport::Narrow(c.value);
        EXPECT_FLOAT_EQ(entry->volume, c.volume) << TestSupport::Narrow(c.value);
        // Parsing alone fills no source, handles or path; LoadSound does that.
        EXPECT_EQ(entry->source, nullptr);
        EXPECT_EQ(entry->handles.GetSize(), 0);
        EXPECT_TRUE(entry->path.IsEmpty());
    }
}

// Fewer than two comma-separated fields, an empty string and a null pointer all give nullptr,
// whereas an empty name alone still parses.
TEST(CSoundListParseTest, FewerThanTwoFieldsFail)
{
    for (const wchar_t* value : {L"Click", L"", static_cast<const wchar_t*>(nullptr)})
        EXPECT_EQ(CSoundList::ParseEntry(value), nullptr);
}

// LoadSound with a real engine and the settings module for the base path.
class CSoundListLoadTest : public CSoundSettingsFixture
{
protected:
    // The engine uses the silent output, so sounds play by the test clock without a device. The
    // destructor releases the list's entries before dropping the engine they were loaded through.
    CSoundListLoadTest() : m_engine(SoundKit::CreateSoundEngine(SoundKit::eSoundOutput::Silent)) {}
    ~CSoundListLoadTest() override
    {
        m_list.ReleaseAll();
        m_engine->Drop();
    }

    CSoundList m_list;
    SoundKit::ISoundEngine* m_engine;
};

// The base path from the settings gives the sounds folder, and the entry's path is that folder
// plus "Click.ogg". Find matches "CLICK" without regard to case and returns the entry's own
// source, whose default volume is 0.6 scaled by 50.
TEST_F(CSoundListLoadTest, SoundIsLoadedFromTheMediaFolder)
{
    AddFile("Click", eFile::Tick);
    LoadSettings({});
    ASSERT_TRUE(m_list.LoadSound(L"Click,sfx,50", m_engine));

    stSoundEntry* entry = nullptr;
    SoundKit::ISoundSource* source = nullptr;
    ASSERT_TRUE(m_list.Find(L"CLICK", entry, source));
    EXPECT_EQ(TestSupport::Narrow(entry->path), SoundPath("Click"));
    EXPECT_EQ(entry->source, source);
    EXPECT_FLOAT_EQ(source->GetDefaultVolume(), 0.3f);
    EXPECT_EQ(std::string(source->GetFileName()), SoundPath("Click"));
}

TEST_F(CSoundListLoadTest, WithoutABasePathTheSoundsFolderIsRelative)
{
    AddFile("Click", eFile::Tick);
    TestSupport::WriteFile(m_media.File("bare.xml"), "<Settings><General StringsFile=\"none.xml\"/></Settings>\n");
    // No strings either, so the load reports false; the sections are read all the same.
    m_packages->GetInterface()->Load(m_media.WideFile("bare.xml").c_str(), false, L"");
    ASSERT_STREQ(m_packages->GetBasePath(), L"");

    // The relative folder is found from the working folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_media.Path());
    const bool loaded = m_list.LoadSound(L"Click,sfx", m_engine);
    // The working folder is restored before the ASSERT, so a failed load does not leave later
    // tests running in the media folder.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(loaded);

    stSoundEntry* entry = nullptr;
    SoundKit::ISoundSource* source = nullptr;
    ASSERT_TRUE(m_list.Find(L"Click", entry, source));
    EXPECT_EQ(TestSupport::Narrow(entry->path), "sounds/Click.ogg");
}

// Both LoadSound calls succeed and are counted, but Find reports false for them, as it does for an
// empty or null name, so callers see such sounds as absent.
TEST_F(CSoundListLoadTest, UnusableFileStaysListedButIsNeverFound)
{
    AddFile("Broken", eFile::Garbage);
    LoadSettings({});
    EXPECT_TRUE(m_list.LoadSound(L"Broken,sfx", m_engine));
    EXPECT_TRUE(m_list.LoadSound(L"Missing,music", m_engine));
    EXPECT_EQ(m_list.GetCount(), 2);
    stSoundEntry* entry = nullptr;
    SoundKit::ISoundSource* source = nullptr;
    EXPECT_FALSE(m_list.Find(L"Broken", entry, source));
    EXPECT_FALSE(m_list.Find(L"Missing", entry, source));
    EXPECT_FALSE(m_list.Find(L"", entry, source));
    EXPECT_FALSE(m_list.Find(nullptr, entry, source));
}

// None of these adds an entry: one field, an empty name, or no engine to load through.
TEST_F(CSoundListLoadTest, MalformedValueEmptyNameOrNoEngineFail)
{
    AddFile("Click", eFile::Tick);
    LoadSettings({});
    EXPECT_FALSE(m_list.LoadSound(L"Click", m_engine));
    EXPECT_FALSE(m_list.LoadSound(L",sfx", m_engine));
    EXPECT_FALSE(m_list.LoadSound(L"Click,sfx", nullptr));
    EXPECT_EQ(m_list.GetCount(), 0);
}

// Loading a name again leaves one entry with the later kind and volume: looping at 0.3, on both
// the entry and its source.
TEST_F(CSoundListLoadTest, LaterEntryOfTheSameNameReplacesTheEarlier)
{
    AddFile("Click", eFile::Tick);
    LoadSettings({});
    ASSERT_TRUE(m_list.LoadSound(L"Click,sfx", m_engine));
    // The earlier entry is released, not leaked (the leak check at exit sees it).
    ASSERT_TRUE(m_list.LoadSound(L"Click,music,50", m_engine));
    EXPECT_EQ(m_list.GetCount(), 1);
    stSoundEntry* entry = nullptr;
    SoundKit::ISoundSource* source = nullptr;
    ASSERT_TRUE(m_list.Find(L"Click", entry, source));
    EXPECT_TRUE(entry->loop);
    EXPECT_FLOAT_EQ(entry->volume, 0.3f);
    EXPECT_FLOAT_EQ(source->GetDefaultVolume(), 0.3f);
}

TEST_F(CSoundListLoadTest, PurgeLetsGoOfFinishedInstancesOnly)
{
    AddFile("Click", eFile::Tick);
    LoadSettings({});
    ASSERT_TRUE(m_list.LoadSound(L"Click,sfx", m_engine));
    stSoundEntry* entry = nullptr;
    SoundKit::ISoundSource* source = nullptr;
    ASSERT_TRUE(m_list.Find(L"Click", entry, source));
    // Two finished instances ahead of a playing one: the second moves into
    // the first one's place and must be examined too.
    SoundKit::ISound* first = m_engine->Play2D(source, false, false, true);
    SoundKit::ISound* second = m_engine->Play2D(source, false, false, true);
    SoundKit::ISound* playing = m_engine->Play2D(source, true, false, true);
    for (SoundKit::ISound* sound : {first, second, playing})
    {
        ASSERT_NE(sound, nullptr);
        entry->handles.Add(sound);
    }
    // Stopping finishes the first two; the grab keeps a reference to the playing one so it can be
    // checked after the purge and then dropped.
    first->Stop();
    second->Stop();
    playing->Grab();

    m_list.PurgeFinished();
    ASSERT_EQ(entry->handles.GetSize(), 1);
    EXPECT_EQ(entry->handles[0], playing);
    EXPECT_FALSE(playing->IsFinished());
    playing->Drop();
}
}
