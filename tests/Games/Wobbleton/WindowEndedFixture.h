#pragma once
// The real program played by an input script in its window on a virtual
// display, and then ended there by the test as a player ends a game: Ctrl-C,
// the window's close, a termination, the hang-up of its terminal.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/Games/Wobbleton/PlayThroughFixture.h"

// How the player ends the game.
enum EEnd
{
    END_CTRL_C,
    END_WINDOW_CLOSE,
    END_TERMINATION,
    END_HANG_UP,
};

class CWindowEndedFixture : public CPlayThroughFixture
{
protected:
    // Generous: the test build runs under the sanitizers, on a busy machine.
    static constexpr std::chrono::seconds BOUND{180};
    // The step after which the test ends the game: the game waits there.
    static const std::vector<stPlayStep> ENDED_HERE;

    ~CWindowEndedFixture() override;

    // Starts the program on the steps, without waiting for it.
    void Start(const std::vector<stPlayStep>& steps, int frameLimit);
    // Waits until the trace holds the line, while the program runs, up to the
    // bound.
    bool WaitForTrace(const std::string& line);
    // Ends the game as the player does; false when it could not be asked to.
    bool End(EEnd end);
    // Waits up to the bound for the program to end: its status, or -1.
    int WaitForEnd();
    // Starts the steps, which end with ENDED_HERE, ends the game there, once
    // they have all been played, as the player does, and checks that it ended
    // cleanly, before its frame limit, having shown what each step shows.
    void PlayAndEnd(const std::vector<stPlayStep>& steps, EEnd end);

    pid_t m_pid = -1;
    int m_status = 0;
};
