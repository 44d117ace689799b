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

#include "Windows/HeadlessKeyboard.h"
#include "Windows/HeadlessMouse.h"
#include "Windows/HeadlessTrace.h"
#include "Windows/MessageBox.h"
#include "Windows/TickCount.h"
#include "Windows/Window.h"
#include "Windows/WindowMessages.h"
