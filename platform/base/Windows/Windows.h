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

#include "platform/base/Windows/Fibers.h"
#include "platform/base/Windows/HeadlessKeyboard.h"
#include "platform/base/Windows/HeadlessMouse.h"
#include "platform/base/Windows/HeadlessTrace.h"
#include "platform/base/Windows/MessageBox.h"
#include "platform/base/Windows/MoveFile.h"
#include "platform/base/Windows/TickCount.h"
#include "platform/base/Windows/Window.h"
#include "platform/base/Windows/WindowMessages.h"
