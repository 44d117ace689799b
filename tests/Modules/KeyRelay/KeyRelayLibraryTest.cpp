/*
 * Loads the key relay module library from the test run folder through CKeyRelay wrappers. It
 * checks that every wrapper reaches the same module instance, and that unloading and loading again
 * drops the earlier instance's window, sinks and enabled input. The fixture points the library
 * loader at the run folder before each test and clears it afterwards.
 */
#include <gtest/gtest.h>

#include "foundation/CKeyRelay.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Windows/Windows.h"
#include "tests/Modules/KeyRelay/KeyRelayFixture.h"
#include "tests/support/TestSupport.h"

using testing::ElementsAre;

namespace
{
// The built module library, reached as every client reaches it.
class KeyRelayLibraryTest : public testing::Test
{
protected:
    KeyRelayLibraryTest()
    {
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
    }
    // The root is set in the constructor and cleared here, so it does not outlive the test.
    ~KeyRelayLibraryTest() override { QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr); }
};

TEST_F(KeyRelayLibraryTest, EveryWrapperReachesTheOneInstance)
{
    CKeyRelay first;
    CKeyRelay second;
    ASSERT_NE(first.GetInterface(), nullptr) << "Modules/KeyRelay must be built";
    // Both wrappers must hand out the same pointer, because the library holds a single instance.
    EXPECT_EQ(first.GetInterface(), second.GetInterface());

    // The module's own input handlers handle nothing.
    IKeyRelay* relay = first.GetInterface();
    EXPECT_FALSE(relay->OnKeyDown(1));
    EXPECT_FALSE(relay->OnMouseMove(1, 2, 3, 4, 0));
    EXPECT_FALSE(relay->OnLeftButtonDown(1, 2, 0));
    EXPECT_FALSE(relay->OnMouseWheel(120, 0));

    // Shutdown runs while the interface is still reachable, before Unload releases the library.
    relay->Shutdown();
    first.Unload();
}

TEST_F(KeyRelayLibraryTest, AReloadedLibraryStartsWithInputOff)
{
    HWND window = CreateHeadlessWindow(L"Game", 0, 0, 200, 100, &DefWindowProcW);
    std::vector<std::string> log;
    CRecordingInputSink sink(log, "sink");

    {
        CKeyRelay keyRelay;
        ASSERT_NE(keyRelay.GetInterface(), nullptr);
        ASSERT_TRUE(keyRelay.GetInterface()->Initialise(window, 200, 100, true));
        keyRelay.AddEventSink(&sink, EVENT_SINK_INPUT);
        keyRelay.SetInputEnabled(true, false, 0);
        keyRelay.ResendMousePosition();
        // With a window, one sink and input enabled, the resend reaches the sink as one move with
        // all five values zero.
        EXPECT_THAT(log, ElementsAre("sink MouseMove 0 0 0 0 0"));
        keyRelay.GetInterface()->Shutdown();
        keyRelay.Unload();
    }

    // A fresh instance: no window, no sinks, input off.
    CKeyRelay keyRelay;
    ASSERT_NE(keyRelay.GetInterface(), nullptr);
    keyRelay.ResendMousePosition();
    keyRelay.SetInputEnabled(true, false, 0);
    keyRelay.ResendMousePosition();
    // Only the line from the first instance is left, because the reloaded one has no sink to
    // resend to even with input switched on.
    EXPECT_EQ(log.size(), 1u);
    keyRelay.Unload();
    DestroyWindow(window);
    ClipCursor(nullptr);
}
}
