#pragma once

// What the screens over a stage ask of it: the in-game menu its play mode,
// the level-solved screen the end of block input. The
// stage implements it; the screens reach it as the current level state when
// that state is the stage.
struct IStageControls
{
    // PLAY_MODE_STORY or PLAY_MODE_FREEPLAY.
    virtual int GetPlayMode() = 0;
    // Whether the arrangement takes block clicks.
    virtual void SetBlockInputEnabled(bool enabled) = 0;

protected:
    ~IStageControls() = default;
};
