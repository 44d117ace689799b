#pragma once

#include "platform/base/Windows/Windows.h"

class CCore;

// The core of the running program, while it exists.
extern CCore* g_core;

// The program's entry: checks the data-store folder and holds it (one game
// per folder), starts the system, runs it and shuts it down. Returns 0 after a run, 1 when start-up failed (the
// reason goes to standard error and, where there is a display, to a dialog).
int wWinMain(HINSTANCE instance, HINSTANCE previous, wchar_t* commandLine, int show);
