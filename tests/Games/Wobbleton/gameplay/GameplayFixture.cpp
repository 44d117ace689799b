/*
 * Implements the gameplay fixture's helpers: a test level whose board grid is centred in x, an
 * event sink that records collect events as strings, and a flat platform that answers collision
 * tests. SetUp points the library loader at the gameplay tree, clears state shared between tests,
 * seeds the random numbers, loads base settings, initialises the renderer and builds a game with
 * two level classes, handing it to the accessor. TearDown shuts the level states down before
 * clearing the accessor and game, then destroys the timer manager and shuts down the renderer.
 * Tests call StartLevel or LoadStage, and Frame advances the clock, scene objects, timers and then
 * the live level's collects, in that order.
 */
#include "tests/Games/Wobbleton/gameplay/GameplayFixture.h"

#include <cmath>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/ICoreSink.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CCollect.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/support/CallLog.h"

using QuorrelGames::tagPOINT3D;

namespace
{
// Edge of one grid cell, also used as the grid origin's height.
const float BLOCK_SIZE = 2.0f;

// Both the stage and the mini-game build a CTestLevel, which StartLevel's cast relies on.
const stGameStateClass LEVEL_CLASSES[] = {
    {GAME_STATE_STAGE, L"state_stage", STATE_CREATE_STAGE, CreateGameState<CTestLevel>, GetGameLevelPart<CTestLevel>,
     nullptr},
    {GAME_STATE_CRAZY_COLLECTS, L"state_crazycollects", STATE_CREATE_MINIGAME, CreateGameState<CTestLevel>,
     GetGameLevelPart<CTestLevel>, nullptr},
};

// Joins values as "(a,b,c)": Args({1,5,0}) gives "(1,5,0)" and an empty list gives "()".
std::string Args(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return "(" + text + ")";
}
}

void CTestLevel::SetBoardSize(const tagPOINT3D& size)
{
    gridSize = size;
    // Odd and even widths both centre the cells in x: 6 cells give origin -6, 5 cells give -(4 * 2
    // / 2) = -4. The default 6 x 3 x 5 board gets origin (-6, 2, 4).
    const float originX =
        static_cast<int>(size.x) % 2 == 0 ? -(size.x * BLOCK_SIZE / 2) : -((size.x - 1) * BLOCK_SIZE / 2);
    const float originZ = static_cast<int>(size.z) % 2 == 0 ? size.z * BLOCK_SIZE / 2 : (size.z - 1) * BLOCK_SIZE / 2;
    GetArrangement()->GetGrid().Load(size, tagPOINT3D(originX, BLOCK_SIZE, originZ), BLOCK_SIZE);
}

bool CTestLevel::GetSlotPosition(int slot, tagPOINT3D* out)
{
    return GetArrangement()->GetGrid().GetSlotPosition(slot, out);
}

void CCollectEvents::OnCollectDropped(int type, int lifespan) { events.push_back("Dropped" + Args({type, lifespan})); }

void CCollectEvents::OnCollectCollected(int type, int value, int pot)
{
    events.push_back("Collected" + Args({type, value, pot}));
}

void CCollectEvents::OnCollectReserved(int value) { events.push_back("Reserved" + Args({value})); }

void CCollectEvents::OnCollectExpired(int type) { events.push_back("Expired" + Args({type})); }

void CCollectEvents::OnCollectCollided(int type) { events.push_back("Collided" + Args({type})); }

std::vector<std::string> CCollectEvents::Take()
{
    std::vector<std::string> taken;
    // Swapping returns the events and leaves the list empty in one step.
    taken.swap(events);
    return taken;
}

int CCollectEvents::Count(const std::string& prefix) const
{
    int count = 0;
    for (const std::string& event : events)
        if (event.rfind(prefix, 0) == 0)
            ++count;
    return count;
}

bool CTestPlatform::Collide(const tagPOINT3D* extent, const tagPOINT3D* position, float* top, CCollect* collect)
{
    ++calls;
    lastCollect = collect;
    lastExtent = *extent;
    lastPosition = *position;
    // A hit needs the centre within halfWidth plus half the extent: with halfWidth 1 and extent x
    // 0.5, |x| may be up to 1.25.
    const bool inside = std::fabs(position->x) <= halfWidth + extent->x * 0.5f &&
                        std::fabs(position->z) <= halfWidth + extent->z * 0.5f;
    // With always set, every call is a hit at height, whatever the position.
    if (!always && !(inside && position->y - height <= 0.0f))
        return false;
    *top = height;
    return true;
}

const char* const CGameplayFixture::MESHES = "<mesh.Coin mesh='GoldCoin.mesh' querymask='4'/>"
                                             "<mesh.PotA mesh='GoldPot.mesh' pos='-5,1,0'/>"
                                             "<mesh.PotB mesh='GoldPot.mesh' pos='5,1,0'/>";

void CGameplayFixture::SetUp()
{
    QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(GAMEPLAY_TREE).c_str());
    ResetCallLog();
    // What an earlier test had refused is no cause of this one's failures.
    QuorrelGames::ClearLoadFailure();
    m_clock = std::make_unique<CTestClock>();
    // A fixed seed makes the random draws repeat from run to run.
    QuorrelGames::CRandomNumber::Seed(7);
    // Every test starts from settings holding just the common meshes.
    Settings("");

    CRenderer renderer;
    ASSERT_NE(renderer.GetInterface(), nullptr) << "the gameplay tree's renderer";
    ASSERT_TRUE(renderer.GetInterface()->Initialise(L"Wobbleton", nullptr, nullptr, true, false, 0));
    m_game = std::make_unique<CGame>(LEVEL_CLASSES, static_cast<int>(std::size(LEVEL_CLASSES)));
    CGameAccessor::GetInstance(m_game.get());
    CCollectSystem::SetCollectCounter(&m_counter);
    // Collect events reach m_events, where tests count them.
    Events().Register(GAME_EVENTS_COLLECTS, &m_events);
}

void CGameplayFixture::TearDown()
{
    // Releases the live level with its collects and pots.
    if (m_game)
        m_game->GetStateFactory()->Shutdown();
    // Clearing the level stops Frame from updating a collect system that has been released.
    m_level = nullptr;
    // The counter is unset before the fixture and its m_counter go.
    CCollectSystem::SetCollectCounter(nullptr);
    CGameAccessor::DestroyInstance();
    m_game.reset();
    CGameTimerManager::DestroyInstance();
    CRenderer renderer;
    if (renderer.GetInterface())
        renderer.GetInterface()->Shutdown();
    m_clock.reset();
    ResetCallLog();
    QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
}

void CGameplayFixture::Settings(const std::string& sections)
{
    TestSupport::WriteFile(m_dir.File("strings.xml"), "<Strings><Text id_1='Gold'/></Strings>");
    // The settings name the strings file written just above, so it must be written first.
    TestSupport::WriteFile(m_dir.File("settings.xml"), "<Settings><General StringsFile='" + m_dir.File("strings.xml") +
                                                           "'/>" + MESHES + sections + "</Settings>");
    CPackages packages;
    ASSERT_NE(packages.GetInterface(), nullptr) << "the gameplay tree's settings store";
    ASSERT_TRUE(packages.GetInterface()->Load(m_dir.WideFile("settings.xml").c_str(), true, nullptr));
}

CTestLevel* CGameplayFixture::StartLevel(int id)
{
    CGameStateFactory* factory = m_game->GetStateFactory();
    factory->QueueState(id, PLAY_MODE_STORY);
    factory->CreateQueuedStates();
    // The current level state is cast to CTestLevel because both entries of LEVEL_CLASSES create
    // one.
    m_level = static_cast<CTestLevel*>(factory->GetCurrentLevelState());
    return m_level;
}

CTestLevel* CGameplayFixture::LoadStage(ICollisionObjectSet* ground)
{
    CTestLevel* level = StartLevel(GAME_STATE_STAGE);
    EXPECT_NE(level, nullptr);
    // A missing level has already failed the expectation above; returning here avoids
    // dereferencing it.
    if (!level)
        return nullptr;
    EXPECT_TRUE(level->GetCollectSystem()->Load(ground));
    EXPECT_TRUE(level->GetGoldPots()->Load());
    return level;
}

void CGameplayFixture::Frame()
{
    m_clock->Advance(FRAME_MS);
    // 20 ms becomes 0.02 s for the updates.
    const float dt = FRAME_MS / 1000.0f;
    CSceneMarshal().GetInterface()->Update(FRAME_PHASE_UPDATE, dt);
    CGameTimerManager::GetInstance()->Update(dt);
    // Collects are only updated once a level is live.
    if (m_level)
        System().Update(dt);
}

void CGameplayFixture::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

// Rounds up to whole frames: Run(30) runs 2 frames of 20 ms and Run(3000) runs 150.
void CGameplayFixture::Run(int ms) { Frames((ms + FRAME_MS - 1) / FRAME_MS); }

std::vector<std::string> CGameplayFixture::TakeSounds()
{
    const std::string prefix = "SoundHub.Play(";
    std::vector<std::string> sounds;
    // Take empties the call log, so calls that are not sounds are lost as well.
    for (const std::string& call : CallLog().Take())
        if (call.rfind(prefix, 0) == 0)
            sounds.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
    return sounds;
}

CCollect* CGameplayFixture::Collect(int index) { return System().GetCollect(index); }

tagPOINT3D CGameplayFixture::PositionOf(CCollect* collect)
{
    tagPOINT3D position;
    collect->GetPosition(&position);
    return position;
}

// Fires the selection event with the collect's scene node.
void CGameplayFixture::Click(CCollect* collect) { Events().FireCollectSelected(collect->GetNode()); }
