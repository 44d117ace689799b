#pragma once

// A screen or play mode of the game: a numbered object with a small
// lifecycle and the input handlers of the events it is given.
struct IGameState
{
    virtual bool Load() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void SetID(int id) = 0;
    virtual void SetFinished(bool finished) = 0;
    virtual bool IsActive() = 0;
    virtual bool IsPaused() = 0;
    virtual bool IsFinished() = 0;
    virtual int GetID() = 0;
    // dt in seconds.
    virtual void Update(float dt) = 0;
    virtual bool OnKeyDown(int key) = 0;
    virtual bool OnKeyUp(int key) = 0;
    virtual bool OnMouseMove(int x, int y, int dx, int dy, int buttons) = 0;
    virtual bool OnLeftButtonDown(int x, int y, int buttons) = 0;
    virtual bool OnLeftButtonUp(int x, int y, int buttons) = 0;
    virtual bool OnRightButtonDown(int x, int y, int buttons) = 0;
    virtual bool OnRightButtonUp(int x, int y, int buttons) = 0;
};
