#pragma once

#include "platform/base/Utils/qeString.h"

// How the renderer runs without a display, read from the environment:
//
//   WOBBLETON_FRAME_LIMIT    the run closes the window after this many frames
//   WOBBLETON_FRAME_TIME_MS  every frame lasts exactly this many milliseconds,
//                            and the system clock moves on by as much per
//                            frame, and the random draws start from a
//                            fixed seed, so that runs repeat exactly; frames
//                            then follow each other without waiting
//   WOBBLETON_INPUT_SCRIPT   a file of input commands to play (CInputScript);
//                            a relative path is found from the folder the
//                            program was started in
//   WOBBLETON_TRACE          1: a plain-text account of what a player would
//                            see and hear goes to standard output
//   WOBBLETON_DISPLAY        "window" draws into a window on the display,
//                            "headless" draws nothing; unset (or "auto"), a
//                            window is opened when a display is there
//
// Without them the run lasts until the window is closed, at about 60 frames
// a second timed by the clock.
class CRenderOptions
{
public:
    CRenderOptions();

    static CRenderOptions FromEnvironment();

    // 0 for none.
    int frameLimit;
    // 0 for frames timed by the clock.
    int frameTimeMs;
    QuorrelGames::qeString inputScript;
    bool trace;
    // Whether the run draws into a window on the display.
    bool window;
    // Whether the window was asked for by name (a failure to open it then
    // ends the start-up rather than falling back to no display).
    bool windowForced;
};
