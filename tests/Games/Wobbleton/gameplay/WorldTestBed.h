#pragma once
// What the tests of the level's world stand on: the mesh test bed (the run
// tree's modules and object libraries, with the recording renderer in front
// of the real one), the test clock and a scripted random source, and frames
// run as the game runs them: the objects' update, then the game's timers,
// effects and actions, then the entities.

#include <initializer_list>

#include "foundation/CSceneMarshal.h"
#include "foundation/ICoreSink.h"
#include "Games/Wobbleton/core/CEffectRegistry.h"
#include "Games/Wobbleton/core/CGameActionManager.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/gameplay/CAnimatedEntity.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/Objects/ModelKit/ModelKitTestBed.h"

class CWorldTest : public ModelKitTest::CModelKitTest
{
protected:
    void SetUp() override
    {
        CModelKitTest::SetUp();
        // The timers count from now on: an update counts from the last one
        // that found a timer, so one is there for this one.
        int id = -1;
        Timers()->StartTimer(&id, &m_primer, 0, 0, false);
        Timers()->Update(0.0f);
    }

    void TearDown() override
    {
        CEffectRegistry::DestroyInstance();
        CGameActionManager::DestroyInstance();
        CGameTimerManager::DestroyInstance();
        CModelKitTest::TearDown();
    }

    static CGameTimerManager* Timers() { return CGameTimerManager::GetInstance(); }
    static CGameActionManager* Actions() { return CGameActionManager::GetInstance(); }

    // One frame of ms milliseconds, the entities updated last.
    void Frame(int ms, std::initializer_list<CAnimatedEntity*> entities = {})
    {
        m_clock.Advance(static_cast<std::uint32_t>(ms));
        const float dt = static_cast<float>(ms) / 1000.0f;
        CSceneMarshal().GetInterface()->Update(FRAME_PHASE_UPDATE, dt);
        Timers()->Update(dt);
        CEffectRegistry::GetInstance()->Update(dt);
        Actions()->Update(dt);
        for (CAnimatedEntity* entity : entities)
            entity->Update(dt);
    }

    // Frames of ms each until total ms have passed.
    void Frames(int total, int ms, std::initializer_list<CAnimatedEntity*> entities = {})
    {
        for (int passed = 0; passed < total; passed += ms)
            Frame(ms, entities);
    }

    CTestClock m_clock;
    QuorrelGames::CTestRandom m_random;

private:
    struct CPrimingSink : public IGameTimerSink
    {
        void OnTimerProgress(int, int, int) override {}
        void OnTimerComplete(int) override {}
    } m_primer;
};
