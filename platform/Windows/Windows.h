#pragma once
// The small part of the Windows API that the game's code calls, served on Linux.

#include <cstdint>

using BOOL = int;
using DWORD = std::uint32_t;
using UINT = unsigned int;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

#include "platform/Windows/Fibers.h"
#include "platform/Windows/HeadlessKeyboard.h"
#include "platform/Windows/HeadlessMouse.h"
#include "platform/Windows/HeadlessTrace.h"
#include "platform/Windows/MessageBox.h"
#include "platform/Windows/TickCount.h"
#include "platform/Windows/Window.h"
#include "platform/Windows/WindowMessages.h"
