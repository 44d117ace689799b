#pragma once

struct stGameStateClass;

// The game's states by id, named after their screens.
enum EGameStateId
{
    GAME_STATE_LOGOS = 1001,
    GAME_STATE_MAIN_MENU = 1002,
    GAME_STATE_FREE_PLAY = 1003,
    GAME_STATE_INTRO_SCENE = 1004,
    GAME_STATE_STAGE = 1005,
    GAME_STATE_IN_GAME_MENU = 1006,
    GAME_STATE_LEVEL_SOLVED = 1007,
    GAME_STATE_LEVEL_COMPLETE = 1008,
    GAME_STATE_GAME_COMPLETE = 1009,
    GAME_STATE_GAME_OVER = 1010,
    GAME_STATE_FREE_PLAY_LEVEL_COMPLETE = 1011,
    GAME_STATE_CRAZY_COLLECTS = 2000,
    GAME_STATE_SINKING_SHIP = 2001,
    GAME_STATE_FLOODING_SHIP = 2002,
    GAME_STATE_AIR_BALLOON_FIRST = 2003,
    GAME_STATE_AIR_BALLOON_SECOND = 2004,
    GAME_STATE_AIR_BALLOON_THIRD = 2005,
    GAME_STATE_WORLD_MAP = 3000,
    GAME_STATE_CUT_SCENE = 3001,
};

// The play mode of a stage, handed to it as its queued argument.
enum EPlayMode
{
    PLAY_MODE_STORY = 1,
    PLAY_MODE_FREEPLAY = 2,
};

// The mini-games are the states from crazy collects to the third air balloon.
inline bool IsMiniGameState(int id)
{
    return id >= GAME_STATE_CRAZY_COLLECTS && id <= GAME_STATE_AIR_BALLOON_THIRD;
}

// The game's state classes, one row a state id, as the state factory creates
// them.
const stGameStateClass* GetGameStateClasses();
int GetGameStateClassCount();
// The row of an id, or null.
const stGameStateClass* FindGameStateClass(int id);
