/*
 * Builds the stage fixture and drives the game by hand. SetUp points the library loader at the
 * gameplay tree, seeds the random numbers and starts the renderer. It then builds the game from
 * m_classes, writes and loads the settings, reads the store and registers the event recorder.
 * Settings and the level writers put every file under the temporary folder m_dir; Settings points
 * levelsPath and freeplaylevelsPath at its levels and free subfolders, where WriteLevelFile puts
 * each level. Frame moves the test clock before updating the object manager and the game. The
 * input helpers project world points to pixels and pass them to the state manager's input.
 * TearDown undoes SetUp from the game down to the library root.
 */
#include "tests/Games/Wobbleton/gameplay/StageFixture.h"

#include <filesystem>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/ICoreSink.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Windows/Window.h"
#include "tests/Games/Wobbleton/ScenePixel.h"
#include "tests/support/CallLog.h"

using QuorrelGames::tagPOINT3D;

namespace
{
std::string Has(const std::string& sections, const char* section, const std::string& otherwise)
{
    // The match needs "<Name " with a trailing space, so a longer name such as "<CameraSystemX"
    // does not count. For example, Has("<PlayerInput RotateSpeed='1'/>", "PlayerInput", d) returns
    // "", and the default d is left out.
    return sections.find(std::string("<") + section + " ") == std::string::npos ? otherwise : "";
}
}

std::vector<std::string> CStageEvents::Take()
{
    std::vector<std::string> taken;
    // The swap leaves `events` empty, so each Take returns only what happened since the previous
    // one.
    taken.swap(events);
    return taken;
}

void CStageFixture::SetUp()
{
    QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(GAMEPLAY_TREE).c_str());
    ResetCallLog();
    m_clock = std::make_unique<CTestClock>();
    // A fixed seed gives every test the same random sequence, so shuffles and spawns repeat from
    // run to run.
    QuorrelGames::CRandomNumber::Seed(7);
    CRenderer renderer;
    ASSERT_NE(renderer.GetInterface(), nullptr) << "the gameplay tree's renderer";
    ASSERT_TRUE(renderer.GetInterface()->Initialise(L"Wobbleton", nullptr, nullptr, true, false, 0));
    // The data-store folder, which the program makes at its start.
    std::filesystem::create_directories(m_dataHome.Path() + "/Wobbleton");
    // The game is built from m_classes, so a test that changes that list before SetUp runs gets
    // its own state classes.
    m_game = std::make_unique<CGame>(m_classes.data(), static_cast<int>(m_classes.size()));
    CGameAccessor::GetInstance(m_game.get());
    // The game must exist before this call, because Settings loads the general settings through
    // m_game.
    Settings();
    ASSERT_TRUE(Store().Load());
    Events().Register(GAME_EVENTS_STAGE, &m_events);
}

void CStageFixture::TearDown()
{
    // m_game is null when SetUp stopped at an assertion before building the game, so the states
    // are shut down only when it exists. They are shut down before the accessor and the game are
    // destroyed.
    if (m_game)
        m_game->GetStateFactory()->Shutdown();
    CGameAccessor::DestroyInstance();
    m_game.reset();
    CGameTimerManager::DestroyInstance();
    CPackages packages;
    if (packages.GetInterface())
        packages.GetInterface()->ClearPackage(L"Stage");
    CRenderer renderer;
    if (renderer.GetInterface())
        renderer.GetInterface()->Shutdown();
    m_clock.reset();
    ResetCallLog();
    QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
}

void CStageFixture::Settings(const std::string& sections)
{
    // The defaults for the intro scene are chosen against the sections given, which are kept in
    // m_sections.
    m_sections = sections;
    // Unless the test writes its own state_introscene, it lasts 0 ms, so a started level reaches
    // play without waiting. MaxLevelsPerSectors='2,2' gives the story two sectors of two levels
    // each.
    const std::string text = "<Settings BasePath='Games/Wobbleton/Media'>"
                             "<General StringsFile='settings/strings.xml' BlockSwingSpeedHalf='225' "
                             "BlockSwingSpeedFull='360'/>"
                             "<include file='settings/meshes.xml'/><include file='settings/world.xml'/>"
                             "<include file='settings/gui/ingamemenu_widgets.xml'/>"
                             "<include file='settings/gui/levelsolved_widgets.xml'/>"
                             "<include file='settings/gui/levelcomplete_widgets.xml'/>"
                             "<include file='settings/gui/gameover_widgets.xml'/>"
                             "<include file='settings/gui/gamecomplete_widgets.xml'/>"
                             "<Levels MaxLevelsPerSectors='2,2' levelsPath='" +
                             m_dir.File("levels") + "' freeplaylevelsPath='" + m_dir.File("free") + "'/>" +
                             Has(sections, "state_introscene", "<state_introscene duration='0'/>") + sections +
                             "</Settings>";
    // Each call writes settings.xml again, then loads it, the general settings and the level
    // settings.
    TestSupport::WriteFile(m_dir.File("settings.xml"), text);
    CPackages packages;
    ASSERT_NE(packages.GetInterface(), nullptr) << "the gameplay tree's settings store";
    ASSERT_TRUE(packages.GetInterface()->Load(m_dir.WideFile("settings.xml").c_str(), true, nullptr));
    ASSERT_TRUE(m_game->GetGameData()->LoadGeneralSettings());
    ASSERT_TRUE(Levels().LoadSettings());
}

std::string CStageFixture::BoardSections(const char* section, const char* prefix, const stTestBoard& board)
{
    // Every block size is 1, and numblocks is the number of blocks given. Each entry needs at
    // least its slot, because block[0] is read unconditionally.
    std::string text = std::string("<") + section + " gridsize='" + board.gridSize + "' blocksize='1' numblocks='" +
                       std::to_string(board.blocks.size()) + "' blockname='" + prefix + "' " + board.extra + "/>";
    for (size_t i = 0; i < board.blocks.size(); ++i)
    {
        const std::vector<int>& block = board.blocks[i];
        // Blocks are numbered from 1, and the type defaults to 1. For example, with prefix
        // "block", {{5},{7,2,3}} gives block.1 index='5' type='1' and block.2 index='7' type='2'
        // typeindex='3'.
        text += std::string("<") + prefix + "." + std::to_string(i + 1) + " index='" + std::to_string(block[0]) +
                "' type='" + std::to_string(block.size() > 1 ? block[1] : 1) + "'";
        if (block.size() > 2)
            text += " typeindex='" + std::to_string(block[2]) + "'";
        text += "/>";
    }
    return text;
}

void CStageFixture::WriteLevel(int number, const stTestBoard& board, const stTestBoard& target,
                               const std::string& sections, bool freeplay)
{
    std::string text = "<Level>";
    // The camera, player input and target view defaults are added only when the test's sections
    // lack them. The board and the target are always written, and the test's sections go last.
    text += Has(sections, "CameraSystem",
                "<CameraSystem StartPosition='0,0,0' RoamFollowOffset='0,12,4' RoamTargetOffset='0,1,0' "
                "DefaultTightness='4' MinPosition='0,0,0' MaxPosition='0,3,0'/>");
    text += Has(sections, "PlayerInput",
                "<PlayerInput RotateSpeed='90' AutoRotateSpeed='30' MoveSpeed='2' RollSpeed='20' "
                "TargetRollSpeed='10' MaxRollAmount='20' MaxTargetRollAmount='10'/>");
    text += Has(sections, "TargetShapeView", "<TargetShapeView position='790,10' size='200,150'/>");
    text += Has(sections, "TargetShapeViewCamera",
                "<TargetShapeViewCamera StartPosition='0,0,0' RoamFollowOffset='0,12,4' RoamTargetOffset='0,1,0' "
                "DefaultTightness='4'/>");
    text += BoardSections("BlockArrangement", "block", board);
    text += BoardSections("TargetBlocks", "target", target);
    text += sections + "</Level>";
    WriteLevelFile(number, text, freeplay);
}

void CStageFixture::WriteLevelFile(int number, const std::string& text, bool freeplay)
{
    // For example, freeplay 3 goes to <dir>/free/freeplay3/freeplay3.xml and story level 3 to
    // <dir>/levels/level3/level3.xml, under the folders Settings names.
    const std::string name = (freeplay ? "freeplay" : "level") + std::to_string(number);
    const std::string folder = m_dir.File(std::string(freeplay ? "free" : "levels") + "/" + name);
    std::filesystem::create_directories(folder);
    TestSupport::WriteFile(folder + "/" + name + ".xml", text);
}

CStage* CStageFixture::StartLevel(int level, int frames)
{
    Levels().SetStartLevel(level);
    // This uses EXPECT rather than ASSERT, so a failed Advance still runs the frames and returns
    // whatever stage is current.
    EXPECT_TRUE(Levels().Advance());
    Frames(frames);
    return Stage();
}

CStage* CStageFixture::StartFreeplayLevel(int number, int frames)
{
    EXPECT_TRUE(Levels().StartFreeplayLevel(number));
    Frames(frames);
    return Stage();
}

// The result is null when the current level state is missing or is not a stage.
CStage* CStageFixture::Stage() { return dynamic_cast<CStage*>(Factory().GetCurrentLevelState()); }

void CStageFixture::Frame()
{
    // The clock moves first, so everything updated in this frame sees the new tick count. dt is
    // 0.02 s.
    m_clock->Advance(FRAME_MS);
    const float dt = FRAME_MS / 1000.0f;
    CSceneMarshal().GetInterface()->Update(FRAME_PHASE_UPDATE, dt);
    m_game->Update(FRAME_PHASE_UPDATE, dt);
}

void CStageFixture::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

// Rounds up to whole frames: 50 ms gives 3 frames, 60 ms of game time, and 0 ms gives none.
void CStageFixture::Run(int ms) { Frames((ms + FRAME_MS - 1) / FRAME_MS); }

IRenderScene* CStageFixture::Scene()
{
    CRenderer renderer;
    return renderer.GetScene();
}

bool CStageFixture::Project(const tagPOINT3D& point, int& x, int& y) { return ScenePixel(point, x, y); }

bool CStageFixture::MoveMouseTo(const tagPOINT3D& point)
{
    int x = 0, y = 0;
    // A point that does not project onto the main view returns false before anything moves.
    if (!Project(point, x, y))
        return false;
    // Both the system cursor and the state manager's input get the pixel, since picking goes
    // through the cursor.
    SetCursorPos(x, y);
    Factory().GetStateManager().GetInput().OnMouseMove(x, y, 0, 0, 0);
    return true;
}

bool CStageFixture::ClickAt(const tagPOINT3D& point)
{
    int x = 0, y = 0;
    if (!Project(point, x, y))
        return false;
    SetCursorPos(x, y);
    // Down and up arrive at the same pixel with no frame between them.
    Factory().GetStateManager().GetInput().OnLeftButtonDown(x, y, 1);
    Factory().GetStateManager().GetInput().OnLeftButtonUp(x, y, 0);
    return true;
}

bool CStageFixture::ClickBlock(int slot) { return ClickAt(SlotPosition(slot)); }

bool CStageFixture::ClickHighlight(int slot)
{
    tagPOINT3D tile = SlotPosition(slot);
    // With the test boards' block size of 1, lowering the point by 0.45 lands just above the
    // block's bottom face, on the highlight tile below its centre.
    tile.y -= 0.45f;
    return ClickAt(tile);
}

void CStageFixture::RightClick()
{
    // The click goes to a fixed pixel, (400,300), with no projection.
    Factory().GetStateManager().GetInput().OnRightButtonDown(400, 300, 2);
    Factory().GetStateManager().GetInput().OnRightButtonUp(400, 300, 0);
}

void CStageFixture::Key(int key)
{
    KeyDown(key);
    KeyUp(key);
}

void CStageFixture::KeyDown(int key) { Factory().GetStateManager().GetInput().OnKeyDown(key); }

void CStageFixture::KeyUp(int key) { Factory().GetStateManager().GetInput().OnKeyUp(key); }

tagPOINT3D CStageFixture::SlotPosition(int slot)
{
    tagPOINT3D position;
    // EXPECT rather than ASSERT lets the function still return a value when the slot has no
    // position.
    EXPECT_TRUE(Stage()->GetArrangement()->GetGrid().GetSlotPosition(slot, &position)) << slot;
    return position;
}

std::vector<int> CStageFixture::HighlightedSlots()
{
    std::vector<int> slots;
    CHighlights& highlights = Stage()->GetArrangement()->GetHighlights();
    for (int i = 0; i < highlights.GetHighlightCount(); ++i)
        if (highlights.GetHighlight(i).mesh.GetObject()->IsVisible())
            slots.push_back(highlights.GetHighlight(i).slot);
    return slots;
}

std::vector<int> CStageFixture::BlockSlots()
{
    std::vector<int> slots;
    CBlockSet& blocks = Stage()->GetArrangement()->GetBlockSet();
    for (int i = 0; i < blocks.GetCount(); ++i)
        slots.push_back(blocks.GetBlockSlot(i));
    return slots;
}

std::string CStageFixture::States()
{
    std::string text;
    for (int i = 0; i < Factory().GetLiveStateCount(); ++i)
    {
        CGameState* state = Factory().GetLiveState(i);
        if (!text.empty())
            text += " ";
        text += std::to_string(state->GetID());
        // Paused is checked first, so a paused state shows '-' whether or not it is active. For
        // example, "3* 7-".
        if (state->IsPaused())
            text += "-";
        else if (state->IsActive())
            text += "*";
    }
    return text;
}

std::vector<std::string> CStageFixture::TakeSounds()
{
    const std::string prefix = "SoundHub.Play(";
    std::vector<std::string> sounds;
    // The whole call log is taken, so calls other than sounds are dropped too.
    for (const std::string& call : CallLog().Take())
        if (call.rfind(prefix, 0) == 0)
            sounds.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
    return sounds;
}
