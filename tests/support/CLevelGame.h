#pragma once
// The run tree's modules and the game, started as the program starts them,
// and the way into one of the game's levels: for the tests and benchmarks
// that run the frames of a level in play. Built into each program that uses
// it, as the benchmarks do not link the tests' kit.

#include <chrono>
#include <memory>
#include <string>

#include "Games/Wobbleton/core/CGame.h"

struct IKeyRelay;
struct IRenderer;
struct ISceneMarshal;
struct ISoundHub;

class CLevelGame
{
public:
    // Made at the first call, from the run tree, which becomes the working
    // folder; never destroyed: the libraries may go first at exit. What the
    // frames read of the environment (the frame time, the data folder) is
    // set before.
    static CLevelGame& Get();

    // What did not start; empty when the modules and the game did.
    const std::string& GetFailure() const { return m_failure; }

    // One phase of a frame for every module and the game, as the program
    // fans it out, and the three phases of one frame.
    void Phase(int phase, float frameTime);
    void Frame(float frameTime);

    // Starts the story level as the world map does (the free-play level as
    // its page does) and plays it through its load and intro, a frame of
    // frameTime at a time; the level before, if any, ends first. The bound
    // only ends a level that never comes. Empty when the level is in play,
    // else what went wrong.
    std::string EnterLevel(bool story, int level, float frameTime, std::chrono::seconds bound);

    CGame& GetGame() { return *m_game; }
    IRenderer* GetRenderer() const { return m_renderer; }

private:
    CLevelGame();

    std::string m_failure;
    IRenderer* m_renderer = nullptr;
    IKeyRelay* m_keyRelay = nullptr;
    ISoundHub* m_soundHub = nullptr;
    ISceneMarshal* m_sceneMarshal = nullptr;
    std::unique_ptr<CGame> m_game;
};
