#pragma once
// Tests of the player store and the level manager: a game that is reachable
// through the accessor but not started, the story layout the test gives, and
// a data-store folder of the test's own.

#include <memory>
#include <string>
#include <vector>

#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameAccessor.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "tests/Games/Wobbleton/core/TempDataHome.h"
#include "tests/Games/Wobbleton/GameModulesFixture.h"

class CStoryFixture : public CGameModulesFixture
{
protected:
    // Three sectors of different sizes: levels 1-3, 4-8 and 9-10.
    static constexpr const char* LEVELS = "<Levels MaxLevelsPerSectors='3,5,2' levelsPath='levels' "
                                          "freeplaylevelsPath='free'/>";

    void SetUp() override
    {
        CGameModulesFixture::SetUp();
        // No state is made: the tests look at what the story asks of the
        // factory, which drops each id when its turn comes.
        m_game = std::make_unique<CGame>(nullptr, 0);
        CGameAccessor::GetInstance(m_game.get());
        Story("");
        Taken();
    }

    void TearDown() override
    {
        // The states the story made (with the level a stage loaded), with the timers they started, go with
        // the test: none may act on the next test's game.
        Factory().Shutdown();
        CGameTimerManager::DestroyInstance();
        CGameAccessor::DestroyInstance();
        m_game.reset();
        CGameModulesFixture::TearDown();
    }

    // The settings: the three sectors and the sections given, read by the
    // game data (free play allowed) and the level manager.
    void Story(const std::string& sections, const std::string& levels = LEVELS)
    {
        Settings("", levels + sections);
        ASSERT_TRUE(m_game->GetGameData()->LoadGeneralSettings());
        ASSERT_TRUE(Levels().LoadSettings());
    }

    // Writes the store file and has the store read it.
    void StoreFile(const std::string& text)
    {
        TestSupport::WriteFile(m_dataHome.StoreFile(), text);
        ASSERT_TRUE(Store().Load());
    }

    std::string WrittenStore() const { return TestSupport::ReadFile(m_dataHome.StoreFile()); }
    bool StoreWritten() const { return TestSupport::FileExists(m_dataHome.StoreFile()); }

    CLevelManager& Levels() { return *m_game->GetGameContext()->GetLevelManager(); }
    CGameStore& Store() { return *m_game->GetGameData()->GetStore(); }
    CGameStateFactory& Factory() { return *m_game->GetStateFactory(); }

    CTempDataHome m_dataHome;
    std::unique_ptr<CGame> m_game;
};
