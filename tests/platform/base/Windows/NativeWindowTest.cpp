/*
 * Checks the store that ties a headless window to a native id. A window starts at 0, a set id
 * reads back, a null window ignores sets and reads 0, and destroying a window erases its id.
 */
#include <gtest/gtest.h>

#include "platform/base/Windows/NativeWindow.h"
#include "platform/base/Windows/Window.h"

namespace
{
TEST(NativeWindowTest, AWindowWithoutADisplayHasNoId)
{
    HWND window = CreateHeadlessWindow(L"Game", 0, 0, 10, 10, &DefWindowProcW);
    EXPECT_EQ(GetNativeWindowId(window), 0u);
    EXPECT_EQ(GetNativeWindowId(nullptr), 0u);

    SetNativeWindowId(window, 0x3a00007ul);
    EXPECT_EQ(GetNativeWindowId(window), 0x3a00007ul);
    SetNativeWindowId(nullptr, 5);
    EXPECT_EQ(GetNativeWindowId(nullptr), 0u);

    // Setting 0 clears the id.
    SetNativeWindowId(window, 0);
    EXPECT_EQ(GetNativeWindowId(window), 0u);
    DestroyWindow(window);
}

TEST(NativeWindowTest, DestroyingTheWindowForgetsItsId)
{
    HWND window = CreateHeadlessWindow(L"Game", 0, 0, 10, 10, &DefWindowProcW);
    SetNativeWindowId(window, 77);
    DestroyWindow(window);
    // The id is gone even if the next window lands at the same address.
    EXPECT_EQ(GetNativeWindowId(window), 0u);
}
}
