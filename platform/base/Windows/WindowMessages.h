/*
 * Declares the integer types, message record, window-procedure type and message constants that
 * window code passes around, plus macros that pack two 16-bit values into one message parameter
 * and unpack them again. A mouse message's lParam holds x in its low word and y in its high word,
 * and the GET_* macros read both back as signed values, so a point left of or above the window
 * comes back negative.
 */
#pragma once
// Types, message numbers and packing macros of the window API, with the
// values and meanings they have on Windows.

#include <cstdint>

using LONG = std::int32_t;
using WORD = std::uint16_t;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

// Declared without a body, so code that only holds a window handle needs no definition.
struct HWND__;

#ifndef CALLBACK
#define CALLBACK
#endif

using WNDPROC = LRESULT (*)(HWND__* window, unsigned int message, WPARAM wParam, LPARAM lParam);

struct POINT
{
    LONG x;
    LONG y;
};

// Right and bottom lie just outside the rectangle.
struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct MSG
{
    HWND__* hwnd;
    unsigned int message;
    WPARAM wParam;
    LPARAM lParam;
    std::uint32_t time;
    POINT pt;
};

#define WM_NULL 0x0000
#define WM_DESTROY 0x0002
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_KEYLAST 0x0109
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_XBUTTONDOWN 0x020B
#define WM_XBUTTONUP 0x020C
#define WM_XBUTTONDBLCLK 0x020D
#define WM_MOUSELAST 0x020D
#define WM_USER 0x0400

// Low word of WM_ACTIVATE's wParam.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// Button and key state carried by mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

#define WHEEL_DELTA 120

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9

#define GWLP_WNDPROC (-4)
#define GWLP_USERDATA (-21)

// Each half is masked to 16 bits before the shift, so MAKELONG(-1, 2) gives 0x0002FFFF and the
// sign of low never spills into the high word.
#define MAKELONG(low, high) \
    ((LONG)(((WORD)(((DWORD_PTR)(low)) & 0xffff)) | ((std::uint32_t)((WORD)(((DWORD_PTR)(high)) & 0xffff))) << 16))
// Going through uint32 zero-extends the packed value into the wider parameter instead of
// sign-extending it.
#define MAKEWPARAM(low, high) ((WPARAM)(std::uint32_t)MAKELONG(low, high))
#define MAKELPARAM(low, high) ((LPARAM)(std::uint32_t)MAKELONG(low, high))
#define LOWORD(value) ((WORD)(((DWORD_PTR)(value)) & 0xffff))
#define HIWORD(value) ((WORD)((((DWORD_PTR)(value)) >> 16) & 0xffff))
// The short cast restores the sign: a low word of 0xFFFF reads as -1.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
// Signed, so a high word of 0xFF88 gives -120, one WHEEL_DELTA the other way.
#define GET_WHEEL_DELTA_WPARAM(wp) ((short)HIWORD(wp))
#define GET_KEYSTATE_WPARAM(wp) (LOWORD(wp))
