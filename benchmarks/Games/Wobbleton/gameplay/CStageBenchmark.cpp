// One frame of the game in a loaded level, as the program runs it: every
// module and the game hear the three phases of the frame. The level is a
// free-play level of the game's own with collects; a block is always swinging
// and collects are always falling. The renderer is the run tree's, which
// draws nothing; its own frame is not part of the measure.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "foundation/CKeyRelay.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "foundation/ICoreSink.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "Games/Wobbleton/gameplay/CStage.h"
#include "platform/Unicode/Utf8.h"
#include "platform/Utils/CLibraryLoader.h"

namespace
{
const float FRAME_TIME = 1.0f / 60.0f;
// A free-play level of the last page: five blocks, three kinds of collect.
const int LEVEL = 25;
const int FALLING = 4;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "StageBenchmark: %s\n", what);
    std::exit(1);
}

class CBenchGame
{
public:
    static CBenchGame& Get()
    {
        static CBenchGame* game = new CBenchGame; // never destroyed: the libraries may go first at exit
        return *game;
    }

    // The three phases of one frame, as the program fans them out.
    void Frame()
    {
        for (int phase = FRAME_PHASE_INPUT; phase <= FRAME_PHASE_SOUND; ++phase)
        {
            m_keyRelay->Update(phase, FRAME_TIME);
            m_sceneMarshal->Update(phase, FRAME_TIME);
            m_soundHub->Update(phase, FRAME_TIME);
            m_game->Update(phase, FRAME_TIME);
        }
    }

    // A block swings whenever none does, and collects keep falling.
    void KeepBusy()
    {
        CStage* stage = CStage::GetLiveStage();
        CArrangement& board = *stage->GetArrangement();
        CBlockSet& blocks = board.GetBlockSet();
        bool swinging = false;
        for (int i = 0; i < blocks.GetCount(); ++i)
            swinging = swinging || blocks.GetBlock(i)->GetMode() != BLOCK_IDLE;
        if (!swinging)
            StartSwing(board);
        CCollectSystem& collects = *stage->GetCollectSystem();
        for (int i = collects.GetCollectCount(); i < FALLING; ++i)
            collects.DropCollect(L"GoldCoin", 1);
    }

    int GetSwings() const { return m_swings; }
    int GetCollects() const { return CStage::GetLiveStage()->GetCollectSystem()->GetCollectCount(); }

private:
    CBenchGame()
    {
        std::filesystem::current_path(WOBBLETON_RUN_DIR);
        // The store goes to a folder of the benchmark's own.
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "wobbleton-stage-benchmark";
        std::filesystem::create_directories(data / "Wobbleton");
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        QuorrelGames::CLibraryLoader::SetLibraryRoot(Unicode::FromUtf8(WOBBLETON_RUN_DIR).c_str());

        CRenderer renderer;
        CPackages packages;
        CKeyRelay keyRelay;
        CSoundHub soundHub;
        CSceneMarshal sceneMarshal;
        m_keyRelay = keyRelay.GetInterface();
        m_soundHub = soundHub.GetInterface();
        m_sceneMarshal = sceneMarshal.GetInterface();
        if (!renderer.GetInterface() || !packages.GetInterface() || !m_keyRelay || !m_soundHub || !m_sceneMarshal)
            Fail("the run tree's modules are missing");
        if (!renderer.GetInterface()->Initialise(L"Wobbleton", nullptr, nullptr, true, false, 0) ||
            !packages.GetInterface()->Load(L"Games/Wobbleton/Media/settings/settings.xml", true, nullptr) ||
            !m_keyRelay->Initialise(renderer.GetWindowHandle(), 800, 600, true) ||
            !m_soundHub->Initialise(renderer.GetWindowHandle()) || !m_sceneMarshal->Initialise())
            Fail("the modules do not start");
        m_game = std::make_unique<CGame>();
        if (!m_game->Initialise())
            Fail("the game does not start");
        m_game->SetActive(true);
        if (!m_game->GetGameContext()->GetLevelManager()->StartFreeplayLevel(LEVEL))
            Fail("the level does not start");
        // Load and intro, whose timer runs on the clock.
        const auto start = std::chrono::steady_clock::now();
        while (!(CStage::GetLiveStage() && CStage::GetLiveStage()->IsIntroShown()) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        CStage* stage = CStage::GetLiveStage();
        if (!stage || !stage->IsIntroShown())
            Fail("the level does not play");
    }

    // Clicks the first block that can move, then its first highlight.
    void StartSwing(CArrangement& board)
    {
        CBlockSet& blocks = board.GetBlockSet();
        CGameEvents* events = m_game->GetGameContext()->GetEvents();
        for (int i = 0; i < blocks.GetCount(); ++i)
        {
            events->FireBlockSelected(blocks.GetBlock(i)->GetNode());
            if (!board.HasSelection())
                continue;
            events->FireBlockHighlightSelected(board.GetHighlights().GetHighlight(0).mesh.GetNode());
            ++m_swings;
            return;
        }
        Fail("no block can move");
    }

    IKeyRelay* m_keyRelay = nullptr;
    ISoundHub* m_soundHub = nullptr;
    ISceneMarshal* m_sceneMarshal = nullptr;
    std::unique_ptr<CGame> m_game;
    int m_swings = 0;
};

void StageFrame(benchmark::State& state)
{
    CBenchGame& game = CBenchGame::Get();
    game.KeepBusy();
    const int swings = game.GetSwings();
    for (auto _ : state)
    {
        game.Frame();
        state.PauseTiming();
        game.KeepBusy();
        state.ResumeTiming();
    }
    state.counters["swings"] = game.GetSwings() - swings;
    state.counters["collects"] = game.GetCollects();
}
BENCHMARK(StageFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
}
