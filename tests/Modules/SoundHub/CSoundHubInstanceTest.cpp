/*
 * Exercises the sound hub instance against a real settings package and a silent engine. The
 * fixture writes sound files and a numbered "Sounds" list, Initialise loads them, and the tests
 * check what the list holds and how loading failures are reported. They also check how Play, Stop,
 * Pause, Resume and IsPlaying track one handle per started instance, and which volumes mute,
 * window focus and master mute leave behind. A test clock and frame phases drive the purge of
 * finished handles, Shutdown must give back every reference, and a last fixture loads the game's
 * own settings to check that each listed sound has a file.
 */
#include <gtest/gtest.h>

#include "Modules/SoundHub/CSoundHubInstance.h"
#include "platform/base/Utils/LoadFailure.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Modules/SoundHub/SoundSettingsFixture.h"

namespace
{
// Adds the hub under test to the settings fixture, so each test gets a fresh hub and a fresh
// settings module.
class CSoundHubInstanceTest : public CSoundSettingsFixture
{
protected:
    // This body runs before the members and the base fixture are destroyed, so the engine and
    // every instance are released while the settings module is still loaded.
    ~CSoundHubInstanceTest() override { m_hub.Shutdown(); }

    // The sounds the tests play: a one-shot, a loop at half volume and a
    // sound whose file holds nothing to play.
    void InitialiseStandardList()
    {
        AddFile("Tick", eFile::Tick);
        // Theme reuses the tick file; only its settings make it a loop at 0.3.
        AddFile("Theme", eFile::Tick);
        AddFile("Silence", eFile::Empty);
        LoadSettings({"Tick,sfx", "Theme,music,50", "Silence,sfx"});
        ASSERT_TRUE(m_hub.Initialise(nullptr));
    }

    // Returns the listed entry for name, or nullptr when Find fails, which also covers a sound
    // whose file could not be used.
    stSoundEntry* Entry(const wchar_t* name)
    {
        stSoundEntry* entry = nullptr;
        SoundKit::ISoundSource* source = nullptr;
        return m_hub.GetSoundList().Find(name, entry, source) ? entry : nullptr;
    }

    int HandleCount(const wchar_t* name)
    {
        stSoundEntry* entry = Entry(name);
        // -1 tells a missing entry apart from one with no live handles.
        return entry ? entry->handles.GetSize() : -1;
    }

    CSoundHubInstance m_hub;
};

TEST_F(CSoundHubInstanceTest, InitialiseLoadsEveryListedSound)
{
    InitialiseStandardList();
    EXPECT_EQ(m_hub.GetSoundList().GetCount(), 3);
    ASSERT_NE(m_hub.GetEngine(), nullptr);
    stSoundEntry* tick = Entry(L"Tick");
    // Looked up in lower case: names match without regard to case.
    stSoundEntry* theme = Entry(L"theme");
    ASSERT_NE(tick, nullptr);
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(tick->loop);
    // No third field gives the default 0.6; Theme's 50 gives 0.3, set on both the entry and its
    // source.
    EXPECT_FLOAT_EQ(tick->volume, 0.6f);
    EXPECT_TRUE(theme->loop);
    EXPECT_FLOAT_EQ(theme->volume, 0.3f);
    EXPECT_FLOAT_EQ(theme->source->GetDefaultVolume(), 0.3f);
    // The path is the base path's sounds folder plus the name and ".ogg".
    EXPECT_EQ(TestSupport::Narrow(theme->path), SoundPath("Theme"));
    EXPECT_FALSE(m_hub.IsMuted());
    EXPECT_FALSE(m_hub.IsMasterMuted());
    EXPECT_TRUE(m_hub.IsActive());
}

TEST_F(CSoundHubInstanceTest, InitialiseFailsWithoutASoundList)
{
    // With no values the fixture writes no Sounds element at all, so sound1 is absent.
    LoadSettings({});
    // Cleared first so that the message checked is the one this Initialise leaves.
    QuorrelGames::ClearLoadFailure();
    EXPECT_FALSE(m_hub.Initialise(nullptr));
    EXPECT_EQ(m_hub.GetSoundList().GetCount(), 0);
    EXPECT_EQ(TestSupport::Narrow(QuorrelGames::GetLoadFailure()),
              "the settings have no \"sound1\" in section \"Sounds\"");
}

// The list starts at sound1: an empty first value leaves it empty, and the
// file and key are named.
TEST_F(CSoundHubInstanceTest, AnEmptyFirstEntryIsReportedWithItsFileAndKey)
{
    AddFile("Tick", eFile::Tick);
    // sound2 is valid, but the empty sound1 ends the list before it is reached.
    LoadSettings({"", "Tick,sfx"});
    QuorrelGames::ClearLoadFailure();
    EXPECT_FALSE(m_hub.Initialise(nullptr));
    EXPECT_EQ(TestSupport::Narrow(QuorrelGames::GetLoadFailure()),
              m_media.File("settings.xml") +
                  ": \"sound1\" of section \"Sounds\" is missing or empty: the list of sounds starts there");
}

TEST_F(CSoundHubInstanceTest, MalformedEntryEndsTheLoadingAndFails)
{
    AddFile("Tick", eFile::Tick);
    AddFile("Theme", eFile::Tick);
    // The second value has only one field; loading stops there, so the third is never reached
    // although it is valid.
    LoadSettings({"Tick,sfx", "NoKind", "Theme,music"});
    EXPECT_FALSE(m_hub.Initialise(nullptr));
    // The sounds before it stay.
    EXPECT_EQ(m_hub.GetSoundList().GetCount(), 1);
    EXPECT_NE(Entry(L"Tick"), nullptr);
    EXPECT_EQ(Entry(L"Theme"), nullptr);
}

TEST_F(CSoundHubInstanceTest, AnEntryWithoutAKindIsReportedWithItsFileKeyAndValue)
{
    AddFile("Tick", eFile::Tick);
    LoadSettings({"Tick,sfx", "NoKind"});
    QuorrelGames::ClearLoadFailure();
    EXPECT_FALSE(m_hub.Initialise(nullptr));
    EXPECT_EQ(TestSupport::Narrow(QuorrelGames::GetLoadFailure()),
              m_media.File("settings.xml") +
                  ": \"sound2\" of section \"Sounds\" is \"NoKind\": a sound is written as name,kind or "
                  "name,kind,volume");
}

// ",sfx" parses as an entry with an empty name, but loading rejects it with the same message as a
// missing kind.
TEST_F(CSoundHubInstanceTest, AnEntryWithoutANameIsReportedWithItsFileKeyAndValue)
{
    LoadSettings({",sfx"});
    QuorrelGames::ClearLoadFailure();
    EXPECT_FALSE(m_hub.Initialise(nullptr));
    EXPECT_EQ(TestSupport::Narrow(QuorrelGames::GetLoadFailure()),
              m_media.File("settings.xml") +
                  ": \"sound1\" of section \"Sounds\" is \",sfx\": a sound is written as name,kind or "
                  "name,kind,volume");
}

TEST_F(CSoundHubInstanceTest, AWellFormedListReportsNothing)
{
    QuorrelGames::ClearLoadFailure();
    InitialiseStandardList();
    EXPECT_STREQ(QuorrelGames::GetLoadFailure(), L"");
}

// The garbage file and the missing file still count as listed, so Initialise succeeds with 3
// entries, yet every request on them fails, as it does for an unknown, empty or null name.
TEST_F(CSoundHubInstanceTest, UnusableFilesLeaveTheirSoundsSilent)
{
    AddFile("Tick", eFile::Tick);
    AddFile("Broken", eFile::Garbage);
    LoadSettings({"Broken,sfx", "Missing,music", "Tick,sfx"});
    ASSERT_TRUE(m_hub.Initialise(nullptr));
    EXPECT_EQ(m_hub.GetSoundList().GetCount(), 3);
    for (const wchar_t* name : {L"Broken", L"Missing", L"Unknown", L"", static_cast<const wchar_t*>(nullptr)})
    {
        EXPECT_FALSE(m_hub.Play(name));
        EXPECT_FALSE(m_hub.Stop(name));
        EXPECT_FALSE(m_hub.Pause(name));
        EXPECT_FALSE(m_hub.Resume(name));
        EXPECT_FALSE(m_hub.IsPlaying(name));
    }
    // The valid sound still plays alongside them.
    EXPECT_TRUE(m_hub.Play(L"Tick"));
}

TEST_F(CSoundHubInstanceTest, PlayFailsWhenTheKitGivesNoInstance)
{
    InitialiseStandardList();
    // The file is valid but holds nothing to play, which the kit knows once
    // its decode is done.
    ASSERT_NE(Entry(L"Silence"), nullptr);
    // A play length of 0 is what makes Play fail and leave no handle.
    ASSERT_EQ(Entry(L"Silence")->source->GetPlayLength(), 0u);
    EXPECT_FALSE(m_hub.Play(L"Silence"));
    EXPECT_EQ(HandleCount(L"Silence"), 0);
}

// Nothing is loaded and no engine exists: requests fail, the master-mute flag is still recorded,
// and Update must simply return.
TEST_F(CSoundHubInstanceTest, RequestsBeforeInitialiseFail)
{
    EXPECT_FALSE(m_hub.Play(L"Tick"));
    EXPECT_FALSE(m_hub.Stop(L"Tick"));
    EXPECT_FALSE(m_hub.Pause(L"Tick"));
    EXPECT_FALSE(m_hub.Resume(L"Tick"));
    EXPECT_FALSE(m_hub.IsPlaying(L"Tick"));
    m_hub.SetMasterMute(true);
    EXPECT_TRUE(m_hub.IsMasterMuted());
    m_hub.Update(FRAME_PHASE_SOUND, 0.016f);
}

// Each Play adds one handle to the entry, even when the name is in another case, and a single Stop
// finishes and forgets them all.
TEST_F(CSoundHubInstanceTest, EveryPlayStartsAnotherInstanceAndOneStopEndsThemAll)
{
    InitialiseStandardList();
    ASSERT_TRUE(m_hub.Play(L"Theme"));
    ASSERT_TRUE(m_hub.Play(L"THEME"));
    stSoundEntry* theme = Entry(L"Theme");
    ASSERT_EQ(theme->handles.GetSize(), 2);
    SoundKit::ISound* first = theme->handles[0];
    SoundKit::ISound* second = theme->handles[1];
    EXPECT_NE(first, second);
    EXPECT_TRUE(theme->loop);
    EXPECT_FALSE(first->GetIsPaused());
    EXPECT_FLOAT_EQ(first->GetVolume(), 0.3f);
    EXPECT_TRUE(m_hub.IsPlaying(L"Theme"));

    // Held here to see that the module gives its references back.
    first->Grab();
    second->Grab();
    EXPECT_TRUE(m_hub.Stop(L"Theme"));
    EXPECT_EQ(theme->handles.GetSize(), 0);
    EXPECT_FALSE(m_hub.IsPlaying(L"Theme"));
    EXPECT_TRUE(first->IsFinished());
    EXPECT_TRUE(second->IsFinished());
    EXPECT_TRUE(first->Drop());
    EXPECT_TRUE(second->Drop());

    // Stop on an entry with no handles still reports success.
    EXPECT_TRUE(m_hub.Stop(L"Theme")); // nothing left to stop
}

TEST_F(CSoundHubInstanceTest, PauseAndResumeReachEveryInstance)
{
    InitialiseStandardList();
    ASSERT_TRUE(m_hub.Play(L"Theme"));
    ASSERT_TRUE(m_hub.Play(L"Theme"));
    stSoundEntry* theme = Entry(L"Theme");
    // Pause and Resume apply to each handle of the entry.
    EXPECT_TRUE(m_hub.Pause(L"Theme"));
    for (int i = 0; i < theme->handles.GetSize(); ++i)
        EXPECT_TRUE(theme->handles[i]->GetIsPaused());
    // A paused instance still counts as playing.
    EXPECT_TRUE(m_hub.IsPlaying(L"Theme"));
    EXPECT_TRUE(m_hub.Resume(L"Theme"));
    for (int i = 0; i < theme->handles.GetSize(); ++i)
        EXPECT_FALSE(theme->handles[i]->GetIsPaused());
}

// The actions of a volume case; each one is followed by a check of every handle of Theme.
enum class eStep
{
    Play,
    Mute,
    Unmute,
    Deactivate,
    Activate,
};

struct stVolumeStep
{
    eStep step;
    float expected; // the volume of every tracked instance afterwards
};

struct stVolumeCase
{
    const char* name;
    std::vector<stVolumeStep> steps;
};

// Muting and losing focus each set every tracked instance to 0, and an instance played meanwhile
// starts at 0. Reactivating while still muted stays at 0 until unmuting. In the last case,
// unmuting alone brings the volume back to 0.3 while the window is still inactive. The hub is
// shared across cases, so each case ends by stopping Theme and restoring both flags.
TEST_F(CSoundHubInstanceTest, MuteAndFocusSetTheVolumesOfTrackedInstances)
{
    InitialiseStandardList();
    const stVolumeCase cases[] = {
        {"mute and unmute",
         {{eStep::Play, 0.3f}, {eStep::Mute, 0.0f}, {eStep::Play, 0.0f}, {eStep::Unmute, 0.3f}}},
        {"inactive window",
         {{eStep::Play, 0.3f}, {eStep::Deactivate, 0.0f}, {eStep::Play, 0.0f}, {eStep::Activate, 0.3f}}},
        {"reactivated while muted",
         {{eStep::Play, 0.3f},
          {eStep::Mute, 0.0f},
          {eStep::Deactivate, 0.0f},
          {eStep::Activate, 0.0f},
          {eStep::Unmute, 0.3f}}},
        {"unmuted while inactive",
         {{eStep::Play, 0.3f}, {eStep::Deactivate, 0.0f}, {eStep::Play, 0.0f}, {eStep::Unmute, 0.3f}}},
    };
    for (const stVolumeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        int step = 0;
        for (const stVolumeStep& s : c.steps)
        {
            switch (s.step)
            {
            case eStep::Play:
                ASSERT_TRUE(m_hub.Play(L"Theme"));
                break;
            case eStep::Mute:
                m_hub.SetMute(true);
                break;
            case eStep::Unmute:
                m_hub.SetMute(false);
                break;
            case eStep::Deactivate:
                m_hub.SetApplicationActive(false);
                break;
            case eStep::Activate:
                m_hub.SetApplicationActive(true);
                break;
            }
            stSoundEntry* theme = Entry(L"Theme");
            // At least one handle must exist, or the loop below would check nothing.
            ASSERT_GT(theme->handles.GetSize(), 0) << "step " << step;
            for (int i = 0; i < theme->handles.GetSize(); ++i)
                EXPECT_FLOAT_EQ(theme->handles[i]->GetVolume(), s.expected) << "step " << step << ", instance " << i;
            ++step;
        }
        // The played instances go before the next case.
        EXPECT_TRUE(m_hub.Stop(L"Theme"));
        m_hub.SetMute(false);
        m_hub.SetApplicationActive(true);
    }
}

// The flags are kept with no instance playing, and the next Play starts at 0.
TEST_F(CSoundHubInstanceTest, FlagsChangeWithoutInstances)
{
    InitialiseStandardList();
    m_hub.SetApplicationActive(false);
    m_hub.SetMute(true);
    EXPECT_FALSE(m_hub.IsActive());
    EXPECT_TRUE(m_hub.IsMuted());
    ASSERT_TRUE(m_hub.Play(L"Tick"));
    EXPECT_FLOAT_EQ(Entry(L"Tick")->handles[0]->GetVolume(), 0.0f);
}

TEST_F(CSoundHubInstanceTest, MasterMuteSetsTheKitsMasterVolume)
{
    InitialiseStandardList();
    SoundKit::ISoundEngine* engine = m_hub.GetEngine();
    // Right after Initialise the engine's master volume is still 1.0.
    EXPECT_FLOAT_EQ(engine->GetSoundVolume(), 1.0f);
    // Unmuting sets the default volume even without an earlier mute.
    m_hub.SetMasterMute(false);
    EXPECT_FLOAT_EQ(engine->GetSoundVolume(), 0.6f);
    EXPECT_FALSE(m_hub.IsMasterMuted());

    ASSERT_TRUE(m_hub.Play(L"Theme"));
    m_hub.SetMasterMute(true);
    EXPECT_FLOAT_EQ(engine->GetSoundVolume(), 0.0f);
    EXPECT_TRUE(m_hub.IsMasterMuted());
    // The instances keep their own volumes.
    EXPECT_FLOAT_EQ(Entry(L"Theme")->handles[0]->GetVolume(), 0.3f);
    m_hub.SetMasterMute(false);
    EXPECT_FLOAT_EQ(engine->GetSoundVolume(), 0.6f);
}

// The purge runs only on FRAME_PHASE_SOUND and only once 5000 ticks have passed since the last
// one; the first is counted from Initialise at tick 100000. At 104999 it is too early, and at
// 105000 it is due but the other phases skip it. The next purge is then due at 110000.
TEST_F(CSoundHubInstanceTest, FinishedInstancesArePurgedEveryFiveSecondsOnPhaseThree)
{
    // The test clock replaces the tick count from here on, and the silent output plays by it too.
    CTestClock clock(100000);
    InitialiseStandardList();
    ASSERT_TRUE(m_hub.Play(L"Theme"));
    ASSERT_TRUE(m_hub.Play(L"Tick"));
    ASSERT_TRUE(WaitUntilFinished(Entry(L"Tick")->handles[0], clock));
    // The kit knows the sound has ended; the handle stays until the purge.
    EXPECT_FALSE(m_hub.IsPlaying(L"Tick"));
    EXPECT_EQ(HandleCount(L"Tick"), 1);

    clock.Set(104999);
    m_hub.Update(FRAME_PHASE_SOUND, 0.016f);
    EXPECT_EQ(HandleCount(L"Tick"), 1);
    clock.Set(105000);
    for (int phase : {0, 1, 2, 4})
        m_hub.Update(phase, 0.016f);
    EXPECT_EQ(HandleCount(L"Tick"), 1);
    m_hub.Update(FRAME_PHASE_SOUND, 0.016f);
    EXPECT_EQ(HandleCount(L"Tick"), 0);
    EXPECT_EQ(HandleCount(L"Theme"), 1); // a loop never finishes

    // The next purge counts from the last one.
    ASSERT_TRUE(m_hub.Play(L"Tick"));
    ASSERT_TRUE(WaitUntilFinished(Entry(L"Tick")->handles[0], clock));
    clock.Set(109999);
    m_hub.Update(FRAME_PHASE_SOUND, 0.016f);
    EXPECT_EQ(HandleCount(L"Tick"), 1);
    clock.Set(110000);
    m_hub.Update(FRAME_PHASE_SOUND, 0.016f);
    EXPECT_EQ(HandleCount(L"Tick"), 0);
}

// Shutdown empties the list, drops the engine and leaves the hub refusing requests; the grabbed
// Theme instance shows that it was finished and that its last reference was the test's.
TEST_F(CSoundHubInstanceTest, ShutdownReleasesEveryInstanceAndTheEngine)
{
    InitialiseStandardList();
    ASSERT_TRUE(m_hub.Play(L"Theme"));
    ASSERT_TRUE(m_hub.Play(L"Tick"));
    SoundKit::ISound* theme = Entry(L"Theme")->handles[0];
    theme->Grab();

    m_hub.Shutdown();
    EXPECT_EQ(m_hub.GetSoundList().GetCount(), 0);
    EXPECT_EQ(m_hub.GetEngine(), nullptr);
    EXPECT_FALSE(m_hub.Play(L"Theme"));
    EXPECT_TRUE(theme->IsFinished());
    EXPECT_TRUE(theme->Drop()); // the module kept no reference
}

// The game's own settings and sounds, as the build puts them in the run tree.
class CGameSoundsTest : public testing::Test
{
protected:
    // Points the library loader at the run folder, where the built modules are, and loads the
    // settings module; nothing is read until a test calls Load.
    CGameSoundsTest()
    {
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
        m_packages = std::make_unique<CPackages>();
    }
    ~CGameSoundsTest() override
    {
        // The hub goes first, then the settings module, and then the loader root is reset for the
        // next test.
        m_hub.Shutdown();
        if (m_packages->GetInterface())
            m_packages->GetInterface()->Shutdown();
        m_packages->Unload();
        QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
    }

    std::unique_ptr<CPackages> m_packages;
    CSoundHubInstance m_hub;
};

TEST_F(CGameSoundsTest, EveryListedSoundHasAFileToPlay)
{
    ASSERT_NE(m_packages->GetInterface(), nullptr);
    ASSERT_TRUE(m_packages->GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", false, L""));
    ASSERT_TRUE(m_hub.Initialise(nullptr));
    QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&> values;
    // Reads the same sound1, sound2, ... values the hub loaded, so their count must match the
    // list's.
    ASSERT_TRUE(m_packages->GetNumberedStringList(L"Sounds", L"sound", values));
    EXPECT_EQ(m_hub.GetSoundList().GetCount(), values.GetSize());
    for (int i = 0; i < values.GetSize(); ++i)
    {
        // Each value is parsed again only to get its name; the entry is owned and freed here.
        std::unique_ptr<stSoundEntry> parsed(CSoundList::ParseEntry(values[i]));
        ASSERT_NE(parsed, nullptr) << TestSupport::Narrow(values[i]);
        stSoundEntry* entry = nullptr;
        SoundKit::ISoundSource* source = nullptr;
        ASSERT_TRUE(m_hub.GetSoundList().Find(parsed->name, entry, source)) << TestSupport::Narrow(parsed->name);
        // Every listed sound must be found, which needs a usable file, and it must have something
        // to play.
        EXPECT_GT(source->GetPlayLength(), 0u) << TestSupport::Narrow(parsed->name);
    }
    // The widgets' own sounds.
    for (const wchar_t* name :
         {L"General_ButtonClick", L"General_ButtonHover", L"General_CheckboxClick", L"General_CheckboxHover"})
    {
        // Each one is stopped right after playing so that no instance is left for Shutdown.
        EXPECT_TRUE(m_hub.Play(name)) << TestSupport::Narrow(name);
        EXPECT_TRUE(m_hub.Stop(name));
    }
}
}
