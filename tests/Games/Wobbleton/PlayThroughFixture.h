#pragma once
// The real program from its run tree, headless, played by an input script
// with a fixed frame time and a data-store folder of its own: what a player
// would see, in order, and the store a player would find afterwards.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

// One step of the run: the input that leads to a screen, and a line of the
// trace that shows the screen is up (empty when the step shows nothing new).
struct stPlayStep
{
    std::string input;
    std::string shows;
};

// The head of every store file, as the store writes it.
extern const std::string PLAY_STORE_HEAD;
// A story in progress: the second sector open, one free-play page.
extern const std::string SECOND_SECTOR_PROFILE;
extern const std::string SECOND_SECTOR_GENERAL;

// The input line that moves the mouse to where a point of the first story
// level (or of the first free-play level, whose camera is the same) shows on
// the 800 by 600 window.
std::string MoveTo(float x, float y, float z);

// A point of the level, as MoveTo takes it.
struct stPlace
{
    float x;
    float y;
    float z;
};

// The parts joined, in order, into one run's steps.
std::vector<stPlayStep> Join(std::initializer_list<std::vector<stPlayStep>> parts);

// A block swung with the mouse: the block clicked (it is picked), a moment,
// then the cell it swings into clicked, which shows swung.
std::vector<stPlayStep> Swing(stPlace block, stPlace cell, const std::string& swung);

// The first story level's one move once its intro is over: the top block of
// its tower swings down beside the bottom one, which shows swung.
std::vector<stPlayStep> FirstLevelsMove(const std::string& swung);

// From the main menu on into the story in the first sector of the world map.
std::vector<stPlayStep> IntoTheFirstSector();

// The middle of each sector's area on the world map (settings/screens.xml:
// the areas lie around the middle of the 800 by 600 window).
extern const char* const SECTOR_1;
extern const char* const SECTOR_2;
extern const char* const SECTOR_3;
extern const char* const SECTOR_4;

// The store of one profile, as the store writes it: the profile's attributes
// from LastLevelComplete to CutScenesCompleted, and the free-play parts.
std::string StoryStore(const std::string& profile, int freeplayParts);

// From the logos to the world map, and on into the story in that sector; the
// map starts play there a second after the click.
std::vector<stPlayStep> ContinueIn(const char* sector, const std::string& sectorImage);

// The player clicks the newest item of that name in view, again and again,
// a while apart: times clicks over times * frames frames.
std::vector<stPlayStep> ClickItems(const std::string& name, int times, int frames);

// The counter of an air-balloon game, from the first item to the goal.
std::vector<stPlayStep> CountedUpTo(int goal);

class CPlayThroughFixture : public testing::Test
{
protected:
    // Runs the program with the steps' input as its script, at 20 ms a frame
    // and at most frameLimit frames; its trace (standard output) and errors
    // come back, and the exit status.
    int Play(const std::vector<stPlayStep>& steps, std::string& trace, std::string& errors, int frameLimit = 5000);
    // The shell command that Play runs: the steps written as the script, the
    // program started from the run tree (m_runDir), its trace and errors
    // into trace.txt and errors.txt of the test's folder.
    std::string Command(const std::vector<stPlayStep>& steps, int frameLimit);
    // Every step's line is in the trace, each after the one before.
    static void ExpectShownInOrder(const std::vector<stPlayStep>& steps, const std::string& trace);
    // Plays the steps and checks what every run must show: a clean exit,
    // no complaint of the renderer or the game, each step's line in order,
    // and the run ended by its own last step before the frame limit.
    void PlayCleanly(const std::vector<stPlayStep>& steps, std::string& trace, int frameLimit = 5000);

    std::string StoreFile() const { return m_dir.File("data/Wobbleton/store.xml"); }

    TestSupport::CTempDir m_dir;
    // The run tree the program starts from.
    std::string m_runDir = TestSupport::RunDir();
};
