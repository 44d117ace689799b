/*
 * Drives the world-map screen through a layout built as text: five sectors in a row, each with an
 * image, a name text and a click polygon, plus a loading screen, a background and a main-menu
 * button. Each test writes a store of progress, then loads and enters the map. It then checks
 * frames, visibility, sounds, saved discovery and the pending state switch through the screen
 * fixture's helpers. Mouse calls take screen pixels, which must fall inside the sector points,
 * given from the centre of the 800 by 600 screen. A click starts a level only after one second on
 * the fixture's clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGameStateFactory.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/screens/CWorldMap.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/Games/Wobbleton/screens/ScreenFixture.h"

namespace
{
// Five pieces in a row, 100 pixels wide each, from x = 50; the last one is
// the final piece. Their points are given from the screen's centre.
std::string MapLayout(int pieces = 5, const std::string& leaveOut = "")
{
    // The layout is plain text: the three frame widgets, then a WorldMap element that names
    // sectors S1 to Sn in order as Sector1 to Sectorn, then one section and its widgets for each
    // sector.
    std::string layout = Widget("image", "loadingscreen", 0, 0, 800, 600) +
                         Widget("image", "worldmap_background", 0, 0, 800, 600) +
                         Widget("button", "mainmenubutton", 350, 550, 100, 40) + "<WorldMap";
    for (int i = 1; i <= pieces; ++i)
        layout += " Sector" + std::to_string(i) + "='S" + std::to_string(i) + "'";
    layout += "/>\n";
    for (int i = 1; i <= pieces; ++i)
    {
        const std::string n = std::to_string(i);
        // Points are relative to the screen's centre at x = 400, so the on-screen left edge 50 +
        // (i - 1) * 100 is shifted by 400. For piece 1 that gives -350, and its polygon spans -350
        // to -260 across and -100 to 100 down, matching the image widget at 50..140 by 200..400.
        const int left = 50 + (i - 1) * 100 - 400;
        // Only the last sector gets a TextExtra. Every sector has the same sound and a name that
        // moves 6 pixels up when hovered, which the hover tests measure.
        layout += "<Sector.S" + n + " Image='piece" + n + "' Text='piece" + n + "_text' TextGrowOffset='0,-6'" +
                  (i == pieces ? " TextExtra='piece" + n + "_extra'" : std::string()) +
                  " Sound='WorldMap_PebbleShore'" + " Point1='" + std::to_string(left) + ",-100' Point2='" +
                  std::to_string(left + 90) + ",-100' Point3='" + std::to_string(left + 90) + ",100' Point4='" +
                  std::to_string(left) + ",100'/>\n";
        // Leaving out one image widget while its section still names it makes the map fail to
        // load; the load-failure test relies on this.
        if ("piece" + n != leaveOut)
            layout += Widget("image", "piece" + n, 50 + (i - 1) * 100, 200, 90, 200);
        // Name texts sit below the images at y = 420, and the last piece's extra text sits below
        // that at 450.
        layout += Widget("text", "piece" + n + "_text", 50 + (i - 1) * 100, 420, 90, 20);
        if (i == pieces)
            layout += Widget("text", "piece" + n + "_extra", 50 + (i - 1) * 100, 450, 90, 20);
    }
    return layout;
}

const wchar_t* Piece(int index)
{
    // The index runs from 0 to 4, one less than the number in the widget names.
    static const wchar_t* const NAMES[] = {L"piece1", L"piece2", L"piece3", L"piece4", L"piece5"};
    return NAMES[index];
}

// The middle of piece i on the screen.
int PieceX(int index) { return 95 + index * 100; }

class CWorldMapTest : public CScreenFixture
{
protected:
    // Every test starts from the full five-sector layout; a test that needs another layout
    // replaces it with Screens.
    void SetUp() override
    {
        CScreenFixture::SetUp();
        Screens(MapLayout());
    }
};

// One row of the unlock table: how many sectors the store opens, and the expected frame and
// clickability of each of the five pieces.
struct stUnlockCase
{
    int unlocked;
    std::vector<int> frames; // of the five pieces
    std::vector<bool> clickable;
};

TEST_F(CWorldMapTest, FramesAndClickabilityFollowTheUnlockedSectors)
{
    // Four level sectors and a final piece; a store may count more sectors
    // than the map has.
    const stUnlockCase cases[] = {
        {1, {1, 0, 0, 0, 0}, {true, false, false, false, false}},
        {3, {3, 3, 1, 0, 0}, {false, false, true, false, false}},
        {5, {3, 3, 3, 3, 4}, {false, false, false, false, false}},
        {9, {3, 3, 3, 3, 4}, {false, false, false, false, false}},
    };
    // Each case writes its own store and builds a new map, so nothing carries over between cases.
    for (const stUnlockCase& unlock : cases)
    {
        StoreWithProgress(unlock.unlocked, 0);
        CWorldMap map(L"state_worldmap");
        ASSERT_TRUE(map.Load());
        map.Enter();
        for (int i = 0; i < 5; ++i)
        {
            // With three unlocked, sectors 0 and 1 show frame 3, sector 2 alone shows frame 1 and
            // is clickable, and sectors 3 and 4 stay at 0. From five up, the four level sectors
            // show 3, the final piece shows 4, and none is clickable.
            EXPECT_EQ(Frame(Piece(i)), unlock.frames[i]) << "U=" << unlock.unlocked << " piece " << i;
            EXPECT_EQ(map.GetSector(i).clickable, unlock.clickable[i]) << "U=" << unlock.unlocked << " piece " << i;
            // Locked pieces still show, only in another frame.
            EXPECT_TRUE(Visible(Piece(i)));
        }
        // The name shows on the open sector, the extra text on the final piece.
        EXPECT_EQ(Visible(L"piece3_text"), unlock.unlocked == 3);
        // The final piece's extra text appears once the count reaches five, and also when the
        // store counts more.
        EXPECT_EQ(Visible(L"piece5_extra"), unlock.unlocked >= 5);
        EXPECT_TRUE(Visible(L"mainmenubutton"));
        // The loading screen is hidden on entry; only a click brings it up.
        EXPECT_FALSE(Visible(L"loadingscreen"));
    }
}

TEST_F(CWorldMapTest, TheFirstEntryDiscoversTheOpenSectorOnce)
{
    StoreWithProgress(1, 0);
    CWorldMap map(L"state_worldmap");
    ASSERT_TRUE(map.Load());
    // Clears the sounds played while loading, so the next take holds only what entering plays.
    TakeSounds();
    map.Enter();
    EXPECT_TRUE(Store().IsSectorDiscovered(0));
    EXPECT_FALSE(Store().IsSectorDiscovered(1));
    // The discovery is written to the store file, not only kept in memory.
    EXPECT_NE(WrittenStore().find("DiscoveredSectors='0'"), std::string::npos);
    // The first entry plays the music and the new-area sound. The entry after Exit finds sector 0
    // already discovered and plays only the music.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"WorldMap_Music", "WorldMap_NewAreaAvailable"}));
    map.Exit();
    EXPECT_FALSE(Playing(L"WorldMap_Music"));
    map.Enter();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"WorldMap_Music"}));
}

TEST_F(CWorldMapTest, EnteringKeepsTheProgressInMemoryWhenTheStoreCannotBeWritten)
{
    StoreWithProgress(2, 0);
    CWorldMap map(L"state_worldmap");
    ASSERT_TRUE(map.Load());
    // The store file is blocked after loading, so the saves made while entering fail and are
    // reported through message boxes.
    BlockStoreFile();
    CMessageBoxRecorder messages;
    // Muting is set just before entering, to check that failed saves also leave the settings in
    // memory alone.
    Store().SetSoundMuted(true);
    map.Enter();
    EXPECT_FALSE(messages.Messages().empty()) << "the failed saves were told";
    EXPECT_TRUE(Store().IsSoundMuted());
    // With two sectors unlocked, sector 1 is the open one, and it is discovered in memory though
    // never written.
    EXPECT_TRUE(Store().IsSectorDiscovered(1));
    EXPECT_EQ(Store().GetUnlockedSectors(), 2);
    EXPECT_EQ(Frame(Piece(1)), 1);
}

TEST_F(CWorldMapTest, HoveringTheOpenSectorLiftsItsNameOnce)
{
    StoreWithProgress(2, 0);
    CWorldMap map(L"state_worldmap");
    ASSERT_TRUE(map.Load());
    map.Enter();
    // Drops the entry sounds so that only hover sounds are counted.
    TakeSounds();
    const QuorrelGames::tagPOINT2D resting = Position(L"piece2_text");

    // PieceX(1) is 195, the middle of piece 2, and y = 300 is the middle of its image, so the
    // point is inside sector 1's polygon. The frame goes to 2 and the name moves up by the 6
    // pixels of TextGrowOffset.
    map.OnMouseMove(PieceX(1), 300, 0, 0, 0);
    EXPECT_EQ(Frame(Piece(1)), 2);
    EXPECT_TRUE(Near(Position(L"piece2_text"), {resting.x, resting.y - 6}));
    // A second move inside the same sector neither lifts the name again, to -12, nor plays the
    // hover sound a second time.
    map.OnMouseMove(PieceX(1) + 10, 310, 0, 0, 0);
    EXPECT_TRUE(Near(Position(L"piece2_text"), {resting.x, resting.y - 6}));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"WorldMap_AreaHover"}));

    // Moving onto a done sector ends the hover: frame 1 and the resting position return, and no
    // sound plays.
    map.OnMouseMove(PieceX(0), 300, 0, 0, 0);
    EXPECT_EQ(Frame(Piece(1)), 1);
    EXPECT_EQ(Frame(Piece(0)), 3) << "a done sector does not react";
    EXPECT_TRUE(Near(Position(L"piece2_text"), resting));
    EXPECT_TRUE(TakeSounds().empty());
}

// The sector clicked was under the mouse; after its level the map shows its
// name in its place again, and the mouse over it lifts the name once more.
TEST_F(CWorldMapTest, TheChosenSectorsNameIsBackInPlaceWhenTheMapReturns)
{
    StoreWithProgress(2, 0);
    CWorldMap map(L"state_worldmap");
    ASSERT_TRUE(map.Load());
    map.Enter();
    const QuorrelGames::tagPOINT2D resting = Position(L"piece2_text");
    map.OnMouseMove(PieceX(1), 300, 0, 0, 0);
    ASSERT_TRUE(map.GetSector(1).hovered);
    // The click hides the map, which clears the hover and drops the name back to rest.
    map.OnLeftButtonUp(PieceX(1), 300, 0);
    // The hidden map has nothing under the mouse.
    EXPECT_FALSE(map.GetSector(1).hovered);
    EXPECT_TRUE(Near(Position(L"piece2_text"), resting));
    // The wait covers the one-second delay after a click; then the map is left and entered again,
    // as after a level.
    Wait(1000);
    map.Exit();
    map.Enter();
    EXPECT_TRUE(Near(Position(L"piece2_text"), resting));
    TakeSounds();
    // The hover state is fresh again, so the same move lifts the name and plays the sound once
    // more.
    map.OnMouseMove(PieceX(1), 300, 0, 0, 0);
    EXPECT_TRUE(Near(Position(L"piece2_text"), {resting.x, resting.y - 6}));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"WorldMap_AreaHover"}));
}

TEST_F(CWorldMapTest, AClickInTheOpenSectorStartsItsSavedLevelASecondLater)
{
    StoreWithProgress(2, 0);
    CWorldMap map(L"state_worldmap");
    ASSERT_TRUE(map.Load());
    map.Enter();
    TakeSounds();

    // Sector 0 is done and not clickable.
    map.OnLeftButtonUp(PieceX(0), 300, 0);
    // y = 50 is 250 pixels above the centre, outside the -100 to 100 band of every polygon.
    map.OnLeftButtonUp(PieceX(1), 50, 0);
    EXPECT_EQ(map.GetSelected(), -1) << "a done sector and a point outside every sector do nothing";
    EXPECT_TRUE(Visible(Piece(1)));

    EXPECT_TRUE(Visible(L"worldmap_background"));
    EXPECT_TRUE(Visible(L"mainmenubutton"));
    // The open sector is selected at once, but the click only shows the loading screen and hides
    // the cursor; the switch waits.
    map.OnLeftButtonUp(PieceX(1), 300, 0);
    EXPECT_EQ(map.GetSelected(), 1);
    EXPECT_TRUE(Visible(L"loadingscreen"));
    EXPECT_FALSE(Gui()->IsMouseCursorVisible());
    // Nothing of the map stays under the loading screen.
    for (const wchar_t* name :
         {Piece(0), Piece(1), Piece(2), L"piece2_text", L"worldmap_background", L"mainmenubutton"})
        EXPECT_FALSE(Visible(name)) << TestSupport::Narrow(name);
    EXPECT_FALSE(Playing(L"WorldMap_Music"));
    // The selection is already made, so this click adds no sound. The one sound taken is the
    // sector's own, from the first click.
    map.OnLeftButtonUp(PieceX(1), 300, 0);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>({"WorldMap_PebbleShore"})) << "a second click does nothing";

    // At 900 ms nothing is pending; at 1000 ms the stage switch is queued.
    Wait(900);
    EXPECT_EQ(Factory().GetPendingSwitch(), -1);
    Wait(100);
    // Sector 1 starts at its first level, level 3 of the story.
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_STAGE);
    EXPECT_EQ(Levels().GetCurrentLevel(), 3);
    // Once the switch is queued, the selection resets and the piece returns to its open frame.
    EXPECT_EQ(map.GetSelected(), -1);
    EXPECT_EQ(Frame(Piece(1)), 1);

    map.Exit();
    // Exit, not the queued switch, brings the cursor back and hides the loading screen.
    EXPECT_TRUE(Gui()->IsMouseCursorVisible());
    EXPECT_FALSE(Visible(L"loadingscreen"));
}

// The last level of the story won and its sector chosen again: nothing is
// left to start there, and the map comes back as it was, without the
// loading screen over it.
TEST_F(CWorldMapTest, WithNothingLeftToStartTheMapComesBackWithoutTheLoadingScreen)
{
    // In this store all four level sectors are open and discovered, and each sector's saved level
    // is 2. The click below is on sector 3, the open one.
    StoreFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n<profile name='player' Active='1' "
              "LastLevelComplete='1' GoldCount='0' UnlockedSectors='4' DiscoveredSectors='0,1,2,3' "
              "LastSavedLevelForSector='2,2,2,2' IntervalsCompleted='' CutScenesCompleted='' TutorialsCompleted='' "
              "/>\n<general NumFreeplayUnlockedParts='0' SoundMuted='0' />\n</store>");
    CWorldMap map(L"state_worldmap");
    ASSERT_TRUE(map.Load());
    map.Enter();
    map.OnLeftButtonUp(PieceX(3), 300, 0);
    ASSERT_TRUE(Visible(L"loadingscreen"));
    Wait(1000);
    // After the full second no switch is pending and the selection is cleared, so the map undoes
    // everything the click hid.
    EXPECT_EQ(Factory().GetPendingSwitch(), -1);
    EXPECT_EQ(map.GetSelected(), -1);
    EXPECT_FALSE(Visible(L"loadingscreen"));
    for (const wchar_t* name : {Piece(0), Piece(3), L"worldmap_background", L"mainmenubutton"})
        EXPECT_TRUE(Visible(name)) << TestSupport::Narrow(name);
    EXPECT_TRUE(Gui()->IsMouseCursorVisible());
}

TEST_F(CWorldMapTest, TheMenuButtonLeadsToTheMainMenu)
{
    CWorldMap map(L"state_worldmap");
    ASSERT_TRUE(map.Load());
    map.Enter();
    // The click only queues the switch, so GetPendingSwitch reads it without running a frame.
    ClickWidget(L"mainmenubutton");
    EXPECT_EQ(Factory().GetPendingSwitch(), GAME_STATE_MAIN_MENU);
}

// The map does not load without its sectors, their images and widgets, or
// with a point past its bounds; the reason names the file, section and key.
TEST_F(CWorldMapTest, LoadFailsWithoutSectorsImagesOrWidgetsNamingWhy)
{
    // Widgets of zero size, enough for the names to exist, with no WorldMap section at all.
    const std::string frame = Widget("image", "loadingscreen", 0, 0) + Widget("image", "worldmap_background", 0, 0) +
                              Widget("button", "mainmenubutton", 0, 0);
    std::string noBackground = MapLayout();
    const std::string background = Widget("image", "worldmap_background", 0, 0, 800, 600);
    // Removes exactly the background widget's text from the full layout, so everything else stays
    // valid.
    noBackground.erase(noBackground.find(background), background.size());
    std::string farPoint = MapLayout();
    // Replaces the first "Point3='", which is sector S1's. Point3 then reads 1e40,0, and the old
    // value moves to an unused Point9 key, so the text stays well formed.
    farPoint.replace(farPoint.find("Point3='"), 8, "Point3='1e40,0' Point9='");
    std::string farOffset = MapLayout();
    // 21 is the length of "TextGrowOffset='0,-6'"; only S1's offset changes, to a y of -60000.
    farOffset.replace(farOffset.find("TextGrowOffset='0,-6'"), 21, "TextGrowOffset='0,-60000'");
    std::string textOfNoWidget = MapLayout();
    // 18 is the length of "Text='piece2_text'", so S2's text now names a widget "-1" that no
    // layout has.
    textOfNoWidget.replace(textOfNoWidget.find("Text='piece2_text'"), 18, "Text='-1'");
    const struct
    {
        const char* what;
        std::string layout;
        const char* reason;
    } cases[] = {
        {"no sector list", frame, "the settings have no \"Sector1\" in section \"WorldMap\""},
        {"an empty first sector", frame + "<WorldMap Sector1=''/>",
         ".xml, section \"WorldMap\", key \"Sector1\": missing: the map names its sectors in order"},
        {"no background", noBackground, "the widget layouts have no widget \"worldmap_background\""},
        {"a sector's image is not described", MapLayout(5, "piece3"),
         ".xml, section \"Sector.S3\", key \"Image\": the widget layouts have no widget \"piece3\""},
        {"a sector's text names no widget", textOfNoWidget,
         ".xml, section \"Sector.S2\", key \"Text\": the widget layouts have no widget \"-1\""},
        {"no sector has an image", frame + "<WorldMap Sector1='Bare'/><Sector.Bare TextGrowOffset='1,1'/>",
         ".xml, section \"WorldMap\": no sector it names has an \"Image\" to choose it by"},
        {"a point past the bounds", farPoint,
         ".xml, section \"Sector.S1\", key \"Point3\": \"1e40,0\" is past the bounds of a position"},
        {"an offset past the bounds", farOffset,
         ".xml, section \"Sector.S1\", key \"TextGrowOffset\": \"0,-60000\" is past the bounds of a position"},
    };
    for (const auto& c : cases)
    {
        Screens(c.layout);
        // Clears the previous case's reason, so each check sees only the failure of this load.
        QuorrelGames::ClearLoadFailure();
        // Whatever Load prints to stderr is captured and dropped, to keep the test output quiet.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CWorldMap(L"state_worldmap").Load()) << c.what;
        testing::internal::GetCapturedStderr();
        const std::string reason = TestSupport::Narrow(QuorrelGames::GetLoadFailure());
        // A substring match: the expected reasons that start with ".xml" leave out the file's path
        // and match only its ending.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
}
}
