#pragma once

class CGame;
class CGameContext;
class CGameData;
class CGameUI;

// The process-wide holder of the game, through which every part of the game
// library reaches the game's members. It exists from the start of the game's
// Initialise to the end of its Shutdown.
class CGameAccessor
{
public:
    // Creates the holder with game when there is none; otherwise returns the
    // existing one and ignores the argument.
    static CGameAccessor* GetInstance(CGame* game);
    static void DestroyInstance();

    CGame* GetGame() const { return m_game; }
    // The game's members; null for a holder without a game.
    CGameContext* GetGameContext() const;
    CGameData* GetGameData() const;
    CGameUI* GetGameUI() const;

private:
    explicit CGameAccessor(CGame* game) : m_game(game) {}

    CGame* m_game;

    static CGameAccessor* s_instance;
};
