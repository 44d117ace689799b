/*
 * Checks CKeyRelayInstance's hold on the game window. Initialise installs
 * CKeyRelayInstance::WindowProcedure and confines the cursor to the window's 800x600 rectangle at
 * LEFT, TOP. Player mouse messages go to the sinks only while system-mouse mode is on and the
 * window has the focus; otherwise they pass to the window's own procedure, which records them in
 * s_passedOn and answers WM_USER with 42. Close requests go to the window sinks. Shutdown, Quit, a
 * failed keyboard device and focus changes each either give back or take again the procedure and
 * the cursor. The focus tests also load the built SoundHub module to see activation reach it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/CSoundHub.h"
#include "Modules/SoundHub/CSoundHubInstance.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Windows/NativeWindow.h"
#include "tests/Modules/KeyRelay/KeyRelayFixture.h"
#include "tests/support/TestSupport.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
// The game window's messages, posted into the window model and dispatched as
// the renderer's loop dispatches them.
class CKeyRelayWindowTest : public CKeyRelayFixture
{
public:
    WNDPROC CurrentProcedure() const
    {
        // The procedure currently installed on the window, so a test can tell whether the relay or
        // the window's own code answers.
        return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_window, GWLP_WNDPROC));
    }

    static RECT ClipRect()
    {
        // GetClipCursor returns the screen rectangle the cursor is held in.
        RECT rect;
        GetClipCursor(&rect);
        return rect;
    }

    static void ExpectRect(const RECT& rect, LONG left, LONG top, LONG right, LONG bottom)
    {
        EXPECT_EQ(rect.left, left);
        EXPECT_EQ(rect.top, top);
        EXPECT_EQ(rect.right, right);
        EXPECT_EQ(rect.bottom, bottom);
    }
};

TEST_F(CKeyRelayWindowTest, InitialiseTakesOverTheWindowAndConfinesTheCursor)
{
    // A null window fails and does not confine the cursor.
    EXPECT_FALSE(m_relay.Initialise(nullptr, 800, 600, true));
    EXPECT_FALSE(IsCursorClipped());

    ASSERT_TRUE(m_relay.Initialise(m_window, 800, 600, true));
    EXPECT_EQ(CurrentProcedure(), &CKeyRelayInstance::WindowProcedure);
    EXPECT_FALSE(m_relay.HasKeyboardDevice()) << "a window without a display has no keyboard device";
    ASSERT_TRUE(IsCursorClipped());
    // 800x600 from the window's top-left screen corner.
    ExpectRect(ClipRect(), LEFT, TOP, LEFT + 800, TOP + 600);
}

TEST_F(CKeyRelayWindowTest, PlayerMouseReachesTheSinks)
{
    Start();
    SimulateMouseMove(m_window, 200, 150);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, true);
    SimulateMouseMove(m_window, 210, 140);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, false);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_RIGHT, true);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_RIGHT, false);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_MIDDLE, true);
    SimulateMouseWheel(m_window, -2 * WHEEL_DELTA);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_MIDDLE, false);
    // Set before Pump, so first handles every delivery below.
    m_first.handles = true;
    Pump();

    // Moves reach both sinks; the first sink handles everything else.
    EXPECT_THAT(m_log,
                ElementsAre("first MouseMove 200 150 200 150 0", "second MouseMove 200 150 200 150 0",
                            "first LeftDown 200 150 1", "first MouseMove 210 140 10 -10 1",
                            "second MouseMove 210 140 10 -10 1", "first LeftUp 210 140 0", "first RightDown 210 140 2",
                            "first RightUp 210 140 0", "first MiddleDown 210 140 16", "first Wheel -240 16",
                            "first MiddleUp 210 140 0"));
    EXPECT_THAT(s_passedOn, IsEmpty());
}

TEST_F(CKeyRelayWindowTest, PositionsLeftOfOrAboveTheWindowStayNegative)
{
    Start();
    // The cursor is free to leave the window, as it is after a focus change.
    ClipCursor(nullptr);
    SimulateMouseMove(m_window, 10, 10);
    SimulateMouseMove(m_window, -20, -5);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, true);
    // MAKELPARAM stores -1 as the word 0xFFFF; the relay must read it as -1, not 65535.
    PostMessageW(m_window, WM_RBUTTONUP, 0, MAKELPARAM(-1, 30));
    Pump();

    EXPECT_THAT(m_log, ElementsAre("first MouseMove 10 10 10 10 0", "second MouseMove 10 10 10 10 0",
                                   "first MouseMove -20 -5 -30 -15 0", "second MouseMove -20 -5 -30 -15 0",
                                   "first LeftDown -20 -5 1", "second LeftDown -20 -5 1", "first RightUp -1 30 0",
                                   "second RightUp -1 30 0"));
}

TEST_F(CKeyRelayWindowTest, MouseMessagesWithoutTheFocusAreTheWindowsOwn)
{
    Start();
    HWND other = CreateHeadlessWindow(L"Other", 0, 0, 10, 10, &DefWindowProcW);
    // Creating the other window takes the focus from the game window.
    ASSERT_EQ(GetFocus(), other);

    SimulateMouseMove(m_window, 10, 20);
    PostMessageW(m_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    PostMessageW(m_window, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    Pump();

    EXPECT_THAT(m_log, IsEmpty());
    // Every mouse message, the wheel too, goes to the window's own procedure.
    EXPECT_THAT(s_passedOn, ElementsAre(WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEWHEEL));
    DestroyWindow(other);
}

TEST_F(CKeyRelayWindowTest, WithoutSystemMouseTheMouseMessagesAreTheWindowsOwn)
{
    Start(false);
    SimulateMouseMove(m_window, 10, 20);
    SimulateMouseButton(m_window, HEADLESS_BUTTON_RIGHT, true);
    Pump();

    EXPECT_THAT(m_log, IsEmpty());
    EXPECT_THAT(s_passedOn, ElementsAre(WM_MOUSEMOVE, WM_RBUTTONDOWN));
}

TEST_F(CKeyRelayWindowTest, MovesWhileInputIsOffAreConsumedAndStillTracked)
{
    Start();
    m_relay.SetInputEnabled(false, false, 0);
    SimulateMouseMove(m_window, 50, 60);
    // Input off consumes the move: neither the sinks nor the window get it.
    Pump();
    EXPECT_THAT(m_log, IsEmpty());
    EXPECT_THAT(s_passedOn, IsEmpty());

    // The next move's distance starts from the consumed one.
    m_relay.SetInputEnabled(true, false, 0);
    SimulateMouseMove(m_window, 55, 58);
    Pump();
    // 55-50=5 and 58-60=-2: the consumed move at 50, 60 still set the position.
    EXPECT_THAT(m_log, ElementsAre("first MouseMove 55 58 5 -2 0", "second MouseMove 55 58 5 -2 0"));
}

TEST_F(CKeyRelayWindowTest, TheCloseRequestReachesEveryWindowSinkAndNotTheWindow)
{
    Start();
    m_relay.SetInputEnabled(false, false, 0);
    ShowWindow(m_window, SW_HIDE);
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    // A quit message also becomes a close request for each window sink.
    PostMessageW(m_window, WM_QUIT, 0, 0);
    Pump();

    // Even with the window hidden and input off, each request reaches both window sinks.
    EXPECT_THAT(m_log, ElementsAre("firstWindow Close", "secondWindow Close", "firstWindow Close",
                                   "secondWindow Close"));
    EXPECT_THAT(s_passedOn, IsEmpty());
}

TEST_F(CKeyRelayWindowTest, OtherMessagesReachTheWindowWithTheirAnswer)
{
    Start();
    // The answer comes from the window's own procedure, passed back through the relay.
    EXPECT_EQ(SendMessageW(m_window, WM_USER, 1, 2), 42);
    // A key message sent to the window goes to the window's procedure, not to the sinks.
    EXPECT_EQ(SendMessageW(m_window, WM_KEYDOWN, 65, 0), 0);
    PostMessageW(m_window, WM_CHAR, 'a', 0);
    Pump();
    EXPECT_THAT(s_passedOn, ElementsAre(WM_USER, WM_KEYDOWN, WM_CHAR));
    EXPECT_THAT(m_log, IsEmpty());
}

TEST_F(CKeyRelayWindowTest, QuitHidesTheWindowFreesTheCursorAndAsksToClose)
{
    Start();
    m_relay.Quit();

    EXPECT_FALSE(IsWindowVisible(m_window));
    EXPECT_FALSE(IsCursorClipped());
    // Quit posts WM_QUIT but does not deliver anything yet.
    EXPECT_THAT(QueuedMessages(), ElementsAre(WM_QUIT));
    Pump();
    // Pumping the quit delivers it as a close to each window sink.
    EXPECT_THAT(m_log, ElementsAre("firstWindow Close", "secondWindow Close"));
}

TEST_F(CKeyRelayWindowTest, ShutdownGivesBackTheWindowAndTheCursor)
{
    Start();
    m_relay.Shutdown();

    // The procedure saved at Initialise is put back.
    EXPECT_EQ(CurrentProcedure(), &WindowOwnProcedure);
    EXPECT_FALSE(IsCursorClipped());
    // The sinks stay registered, but the window's messages are its own again.
    SimulateMouseMove(m_window, 10, 20);
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_THAT(m_log, IsEmpty());
    EXPECT_THAT(s_passedOn, ElementsAre(WM_MOUSEMOVE, WM_CLOSE));
}

TEST_F(CKeyRelayWindowTest, ASecondInitialiseKeepsTheWindowsOwnProcedure)
{
    Start();
    // A second Initialise on the same window keeps the procedure first saved.
    ASSERT_TRUE(m_relay.Initialise(m_window, 800, 600, true));
    // Still answered by the window's own procedure, so the relay did not save its own procedure as
    // the one to pass messages on to.
    EXPECT_EQ(SendMessageW(m_window, WM_USER, 0, 0), 42);

    m_relay.Shutdown();
    // Shutdown then restores the window's own procedure, not the relay's.
    EXPECT_EQ(CurrentProcedure(), &WindowOwnProcedure);
}

TEST_F(CKeyRelayWindowTest, AKeyboardDeviceThatFailsToOpenLeavesTheWindowAsItWas)
{
    // A display window whose display cannot be reached: the input library
    // cannot open its keyboard and reports it by throwing.
    SetNativeWindowId(m_window, 12345);
    m_relay.AddEventSink(&m_firstWindow, EVENT_SINK_WINDOW);
    m_relay.SetInputEnabled(true, false, 0);

    // Both system-mouse settings fail the same way.
    EXPECT_FALSE(m_relay.Initialise(m_window, 800, 600, true));
    EXPECT_FALSE(m_relay.Initialise(m_window, 800, 600, false));
    // Back to a window without a display for the checks below.
    SetNativeWindowId(m_window, 0);

    EXPECT_EQ(CurrentProcedure(), &WindowOwnProcedure);
    EXPECT_FALSE(m_relay.HasKeyboardDevice());
    EXPECT_FALSE(IsCursorClipped());
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    Pump();
    // The window sink registered before the failures gets nothing: the relay's procedure was never
    // installed.
    EXPECT_THAT(m_log, IsEmpty());
    EXPECT_THAT(s_passedOn, ElementsAre(WM_CLOSE));

    // A later start on a window without a display works as usual.
    ASSERT_TRUE(m_relay.Initialise(m_window, 800, 600, true));
    EXPECT_EQ(CurrentProcedure(), &CKeyRelayInstance::WindowProcedure);
}

// Focus changes reach the built sound module, as the host's game has it.
class CKeyRelayFocusTest : public CKeyRelayWindowTest
{
public:
    CKeyRelayFocusTest()
    {
        // Set before the CSoundHub is made, so the sound module is looked for in the run tree.
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
        m_soundHub = std::make_unique<CSoundHub>();
    }

    ~CKeyRelayFocusTest() override
    {
        // If the module loaded, it is shut down before being unloaded; the library root is reset
        // last.
        if (m_soundHub->GetInterface())
            m_soundHub->GetInterface()->Shutdown();
        m_soundHub->Unload();
        QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
    }

    // Reads the module's own active flag through its instance class.
    bool SoundIsActive() const { return static_cast<CSoundHubInstance*>(m_soundHub->GetInterface())->IsActive(); }

    // Made once the library root points at the run tree.
    std::unique_ptr<CSoundHub> m_soundHub;
};

TEST_F(CKeyRelayFocusTest, DeactivationSilencesTheSoundAndFreesTheCursor)
{
    ASSERT_NE(m_soundHub->GetInterface(), nullptr) << "Modules/SoundHub must be built";
    Start();
    ASSERT_TRUE(SoundIsActive());

    // Losing the focus silences the sound and releases the cursor.
    PostMessageW(m_window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    Pump();
    EXPECT_FALSE(SoundIsActive());
    EXPECT_FALSE(IsCursorClipped());

    // A click activation makes the sound active again and confines the cursor to the same
    // rectangle as at Initialise.
    PostMessageW(m_window, WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0), 0);
    Pump();
    EXPECT_TRUE(SoundIsActive());
    ASSERT_TRUE(IsCursorClipped());
    ExpectRect(ClipRect(), LEFT, TOP, LEFT + 800, TOP + 600);

    // Activation messages are the module's alone.
    EXPECT_THAT(s_passedOn, IsEmpty());
    EXPECT_THAT(m_log, IsEmpty());
}

TEST_F(CKeyRelayFocusTest, AMinimisedWindowCountsAsInactive)
{
    ASSERT_NE(m_soundHub->GetInterface(), nullptr) << "Modules/SoundHub must be built";
    Start();
    ShowWindow(m_window, SW_MINIMIZE);

    // A nonzero high word in WM_ACTIVATE's wParam marks the window as minimised, so this
    // activation counts as inactive.
    PostMessageW(m_window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0);
    Pump();
    EXPECT_FALSE(SoundIsActive());
    EXPECT_FALSE(IsCursorClipped());

    ShowWindow(m_window, SW_RESTORE);
    // After a restore, an activation whose high word is 0 makes the sound active again.
    PostMessageW(m_window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    Pump();
    EXPECT_TRUE(SoundIsActive());
    EXPECT_TRUE(IsCursorClipped());
}
}
