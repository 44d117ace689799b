/*
 * Tests the renderer instance by running its frame loop against a core sink that records all three
 * per-frame phase calls. They check how the loop ends (Close, RequestQuit, window messages, a
 * frame limit or a signal), how a stalled frame is clamped, how mouse messages reach the GUI, and
 * how an input script drives frames. Before each fixture test an 800x600 window is initialised
 * with a 10 ms fixed frame time, and it is shut down after. Each test steers timing through the
 * core's after hook, which runs after every phase update. The last tests load the renderer through
 * its module wrapper and check which libraries get loaded and when message boxes exist.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <string>
#include <vector>

#include "foundation/CRenderer.h"
#include "foundation/ICoreSink.h"
#include "foundation/IRenderGUI.h"
#include "foundation/IRenderScene.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Utils/Geometry.h"
#include "platform/base/Utils/LoadFailure.h"
#include "platform/outside/Renderer/CRendererInstance.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;

namespace
{
// One phase call as the loop delivered it, with the system tick count read at that moment so tests
// can measure how far the clock moved between calls.
struct stUpdate
{
    int phase;
    float frameTime;
    std::uint32_t tick;
};

// Records every per-frame call and runs a hook after it.
class CRecordingCore : public ICoreSink
{
public:
    // Each frame calls this three times, with phases 1, 2 and 3 in order. The frame number given
    // to the hook comes from the count after the push: the fourth call gives (4+2)/3 = 2, so frame
    // 2, while the third gives 5/3 = 1.
    void Update(int phase, float frameTime) override
    {
        updates.push_back({phase, frameTime, GetTickCount()});
        if (after)
            after(static_cast<int>(updates.size() + 2) / 3, phase);
    }

    // Counts only frames whose three phases have all run: five recorded calls give 1, so a frame
    // cut short partway is not counted.
    int Frames() const { return static_cast<int>(updates.size()) / 3; }

    std::vector<stUpdate> updates;
    // (frame counted from 1, phase)
    std::function<void(int, int)> after;
};

// Records each click as the widget's name plus the number of frames the core had completed when
// the GUI raised it. A click handled in frame 3, before that frame's updates, records 2.
class CClickSink : public IGUIEventSink
{
public:
    explicit CClickSink(const CRecordingCore& core) : m_core(core) {}
    void OnClick(const wchar_t* name) override { clicks.push_back({TestSupport::Narrow(name), m_core.Frames()}); }
    void OnHover(const wchar_t*, bool) override {}
    void OnPress(const wchar_t*, bool, int) override {}
    void OnDrag(const wchar_t*, int, int) override {}

    std::vector<std::pair<std::string, int>> clicks;

private:
    // Held by reference, so the core must outlive this sink; each test here builds the sink after
    // the fixture's core.
    const CRecordingCore& m_core;
};

class RendererInstanceTest : public testing::Test
{
protected:
    // Resets the simulated input state before initialising, so buttons, keys or a cursor clip left
    // by an earlier test cannot leak into this one.
    void SetUp() override
    {
        ResetSimulatedButtons();
        ClearHeadlessKeys();
        ClipCursor(nullptr);
        CRenderOptions options;
        // A fixed 10 ms frame time makes every phase see a frame time of 0.01 and moves the tick
        // count by exactly 10 per frame.
        options.frameTimeMs = 10;
        m_renderer.SetOptions(options);
        int position[2] = {0, 0};
        int size[2] = {800, 600};
        ASSERT_TRUE(m_renderer.Initialise(L"Test", position, size, true, false, 0));
        // The sink is attached after Initialise; the tests then only start calls into it through
        // Run.
        m_renderer.SetCoreSink(&m_core);
    }

    void TearDown() override
    {
        // Shutting down first lets the input state be cleared without a live window still
        // receiving it.
        m_renderer.Shutdown();
        ClearHeadlessKeys();
        ResetSimulatedButtons();
    }

    // Replaces all options, so the 10 ms frame time is set again here. A frame limit of 0 leaves
    // the run to the script or to a close.
    void SetOptions(int frameLimit, const std::string& script = std::string())
    {
        CRenderOptions options;
        options.frameTimeMs = 10;
        options.frameLimit = frameLimit;
        options.inputScript = TestSupport::Wide(script).c_str();
        m_renderer.SetOptions(options);
    }

    IRenderGUI* Gui() { return GetTypedSubInterface<IRenderGUI>(&m_renderer); }

    // Uses the edit-box record for every kind of widget, since it carries the name, position and
    // size that all kinds need. It registers the sink for click events only and shows the widget
    // at once.
    HGUIWidget Widget(int kind, const wchar_t* name, float x, float y, float w, float h, IGUIEventSink* sink)
    {
        stEditBoxWidgetData record;
        record.name = name;
        record.position = tagPOINT2D(x, y);
        record.size = tagPOINT2D(w, h);
        HGUIWidget widget = Gui()->CreateWidget(kind, &record);
        Gui()->AddEventSink(widget, sink, GUI_EVENT_CLICK);
        Gui()->ShowWidget(true, widget);
        return widget;
    }

    CRecordingCore m_core;
    CRendererInstance m_renderer;
};

TEST_F(RendererInstanceTest, InitialiseOpensTheWindowOnce)
{
    // The window is already open because SetUp initialised it.
    HWND window = m_renderer.GetWindowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetFocus(), window);
    EXPECT_STREQ(GetHeadlessWindowTitle(window), L"Test");
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right, 800);
    EXPECT_EQ(rect.bottom, 600);
    int width = 0;
    int height = 0;
    QuorrelGames::GetScreenResolution(width, height);
    EXPECT_EQ(width, 800);
    int position[2] = {0, 0};
    int size[2] = {640, 480};
    // A second Initialise while a window exists fails and leaves the first window in place.
    EXPECT_FALSE(m_renderer.Initialise(L"Again", position, size, true, false, 0));
    EXPECT_EQ(m_renderer.GetWindowHandle(), window);

    m_renderer.Shutdown();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(m_renderer.GetWindowHandle(), nullptr);
    // A zero width is rejected.
    int bad[2] = {0, 600};
    EXPECT_FALSE(m_renderer.Initialise(L"Bad", position, bad, true, false, 0));
    // With no position and no size, Initialise opens the window at the origin at 800x600.
    EXPECT_TRUE(m_renderer.Initialise(L"Defaults", nullptr, nullptr, true, false, 0));
    GetWindowRect(m_renderer.GetWindowHandle(), &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 800);
    EXPECT_EQ(rect.bottom, 600);
}

TEST_F(RendererInstanceTest, EachIdGivesOneSubInterfaceForTheWholeRun)
{
    // Ids 5 and 10 and above are outside the set that yields a sub-interface. Each valid id must
    // return the same pointer on every call.
    for (unsigned char id : {0, 1, 2, 3, 4, 6, 7, 8, 9})
    {
        void* first = m_renderer.GetSubInterface(id);
        EXPECT_NE(first, nullptr) << int(id);
        EXPECT_EQ(m_renderer.GetSubInterface(id), first) << int(id);
    }
    for (unsigned char id : {5, 10, 255})
        EXPECT_EQ(m_renderer.GetSubInterface(id), nullptr) << int(id);
    // Distinct ids give distinct objects, not one shared interface.
    EXPECT_NE(m_renderer.GetSubInterface(RENDER_SCENE), m_renderer.GetSubInterface(RENDER_MESH));
}

TEST_F(RendererInstanceTest, RunCallsThePhasesEachFrameUntilClose)
{
    // Close takes effect only when the current frame ends: closing in phase 2 of frame 3 still
    // lets phase 3 run, so 3 frames x 3 phases = 9 calls.
    m_core.after = [this](int frame, int phase) {
        if (frame == 3 && phase == 2)
            m_renderer.Close();
    };
    m_renderer.Run();
    // ASSERT rather than EXPECT, because the loop below indexes all nine entries.
    ASSERT_EQ(m_core.updates.size(), 9u);
    for (size_t i = 0; i < m_core.updates.size(); ++i)
    {
        EXPECT_EQ(m_core.updates[i].phase, static_cast<int>(i % 3) + 1);
        EXPECT_FLOAT_EQ(m_core.updates[i].frameTime, 0.01f);
    }
    // A fixed frame time moves the system clock on by as much each frame.
    EXPECT_EQ(m_core.updates[3].tick - m_core.updates[0].tick, 10u);
    // Entries 0, 3 and 6 are the first phase of frames 1, 2 and 3, so each difference spans one
    // whole frame.
    EXPECT_EQ(m_core.updates[6].tick - m_core.updates[3].tick, 10u);
    EXPECT_TRUE(IsWindow(m_renderer.GetWindowHandle()));

    // The loop can run again after a close.
    m_core.updates.clear();
    m_core.after = [this](int frame, int phase) {
        if (frame == 1 && phase == 3)
            m_renderer.Close();
    };
    // Closing in phase 3 of the first frame gives exactly one frame's three calls.
    m_renderer.Run();
    EXPECT_EQ(m_core.updates.size(), 3u);
}

// Time in which the game cannot be played is not play time: a frame that
// stalls (a dialog's wait, a load, a stopped process resumed) gives the game
// one normal frame, on its tick count and in its frame time alike, and a
// frame that is only slow gives it all its time. The test's clock stands in
// for the system's: each frame takes 16 ms of it, and one frame more.
TEST_F(RendererInstanceTest, AStalledFrameGivesTheGameOneNormalFrame)
{
    // Each case fixes the phase of frame 3 after which the stall passes, and the time frame 4
    // should be given. Frames take 16 ms each, so a stall of s ms makes frame 3 last s+16. For 234
    // that is 250, which is given in full; for 235 it is 251, which is treated as a stall and
    // given 17.
    const struct
    {
        const char* name;
        int phase; // of the third frame, after which the time passes
        std::uint32_t ms;
        std::uint32_t given; // to the fourth frame
    } cases[] = {
        {"a dialog's wait of 90 s", 2, 90000, 17},
        {"a load of 2 s", 1, 2000, 17},
        {"a process stopped for an hour", 3, 3600000, 17},
        {"a frame just past the longest", 3, 235, 17},
        {"the longest slow frame", 3, 234, 250},
        {"a slow frame", 3, 34, 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Stands in for the system clock while it lives, so the tick count read by the loop and by
        // this test moves only through Advance.
        CTestClock clock;
        CRenderOptions options;
        // The options are set without a frame time, so the loop measures each frame from the clock
        // instead of using a fixed value.
        options.frameLimit = 5;
        m_renderer.SetOptions(options);
        m_core.updates.clear();
        m_core.after = [&](int frame, int phase) {
            if (frame == 3 && phase == c.phase)
                clock.Advance(c.ms);
            // Every frame's third phase moves the clock by 16, so without a stall consecutive
            // frame starts differ by 16.
            if (phase == 3)
                clock.Advance(16);
        };
        m_renderer.Run();
        ASSERT_EQ(m_core.Frames(), 5);
        std::vector<std::uint32_t> ticks;
        for (const stUpdate& update : m_core.updates)
        {
            if (!ticks.empty())
            {
                EXPECT_GE(update.tick, ticks.back()) << "the count never goes back";
            }
            ticks.push_back(update.tick);
        }
        // Frame n's first phase is entry (n-1)*3, because each frame records three calls.
        const auto frameStart = [&](int frame) { return m_core.updates[static_cast<size_t>(frame - 1) * 3]; };
        for (int frame = 2; frame <= 5; ++frame)
        {
            // Only frame 4 starts after the stalled or slow frame 3, so only its gap and frame
            // time differ from 16 ms.
            const std::uint32_t given = frame == 4 ? c.given : 16;
            EXPECT_EQ(frameStart(frame).tick - frameStart(frame - 1).tick, given) << "frame " << frame;
            EXPECT_FLOAT_EQ(frameStart(frame).frameTime, given / 1000.0f) << "frame " << frame;
        }
        // Within the stalled frame the count ran at most one normal frame.
        EXPECT_LE(m_core.updates[8].tick - frameStart(3).tick, 17u);
        // Once the loop has ended, the count runs free again.
        const std::uint32_t after = GetTickCount();
        // Checks that the loop did not leave the tick count clamped or offset after Run returned.
        clock.Advance(1000);
        EXPECT_EQ(GetTickCount() - after, 1000u);
    }
}

TEST_F(RendererInstanceTest, RequestQuitEndsTheLoopAsCloseDoes)
{
    // Ends the loop from the scene interface instead of the instance; frame 2 still completes its
    // third phase, giving 2 frames.
    IRenderScene* scene = GetTypedSubInterface<IRenderScene>(&m_renderer);
    m_core.after = [scene](int frame, int phase) {
        if (frame == 2 && phase == 3)
            scene->RequestQuit();
    };
    m_renderer.Run();
    EXPECT_EQ(m_core.Frames(), 2);
}

TEST_F(RendererInstanceTest, TheWindowsOwnProcedureEndsTheLoopOnCloseAndQuit)
{
    // WM_QUIT is posted to the window like WM_CLOSE, and both must end the loop at the next pump.
    for (UINT message : {static_cast<UINT>(WM_CLOSE), static_cast<UINT>(WM_QUIT)})
    {
        m_core.updates.clear();
        // The message is posted in frame 2's first phase, so frame 2 finishes before the queue is
        // read and the count is 2.
        m_core.after = [this, message](int frame, int phase) {
            if (frame == 2 && phase == 1)
                PostMessageW(m_renderer.GetWindowHandle(), message, 0, 0);
        };
        m_renderer.Run();
        EXPECT_EQ(m_core.Frames(), 2) << message;
    }
}

TEST_F(RendererInstanceTest, TheFrameLimitClosesTheWindowThroughItsQueue)
{
    SetOptions(4);
    m_renderer.Run();
    EXPECT_EQ(m_core.Frames(), 4);
    // The renderer's own count agrees with the core's when the loop ends by the limit and not by a
    // script close.
    EXPECT_EQ(m_renderer.GetFrameCount(), 4);

    // Even a procedure that ignores the close request does not keep it running.
    static int closes = 0;
    closes = 0;
    // This procedure swallows every message, including the WM_CLOSE that the frame limit sends
    // through the queue.
    SetWindowLongPtrW(m_renderer.GetWindowHandle(), GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
                          closes += message == WM_CLOSE;
                          return 0;
                      }));
    m_core.updates.clear();
    m_renderer.Run();
    EXPECT_EQ(m_core.Frames(), 4);
    // One WM_CLOSE reached the procedure, and the loop stopped at 4 frames even though the
    // procedure ignored it.
    EXPECT_EQ(closes, 1);
}

TEST_F(RendererInstanceTest, SigintPostsTheCloseRequest)
{
    // The process survives this raise only if the renderer handles SIGINT during Run; the frame in
    // which it arrives still completes, giving 2 frames.
    m_core.after = [](int frame, int phase) {
        if (frame == 2 && phase == 2)
            std::raise(SIGINT);
    };
    m_renderer.Run();
    EXPECT_EQ(m_core.Frames(), 2);
    m_core.updates.clear();
    // SIGTERM raised in frame 1's last phase ends the loop after that frame.
    m_core.after = [](int frame, int phase) {
        if (frame == 1 && phase == 3)
            std::raise(SIGTERM);
    };
    m_renderer.Run();
    EXPECT_EQ(m_core.Frames(), 1);
}

// An input module's procedure: it consumes every mouse message.
std::vector<UINT> g_consumed;
// The procedure that was replaced. Non-mouse messages go on to it, so it must be set before any
// message reaches ConsumingProcedure.
WNDPROC g_saved = nullptr;

// Records and swallows every mouse message, returning 0 without forwarding it. A click can then
// reach the GUI only if the renderer passes messages to it before this procedure runs.
LRESULT CALLBACK ConsumingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
    {
        g_consumed.push_back(message);
        return 0;
    }
    return CallWindowProcW(g_saved, window, message, wParam, lParam);
}

TEST_F(RendererInstanceTest, TheGuiSeesMouseMessagesBeforeTheWindowProcedureConsumesThem)
{
    CClickSink sink(m_core);
    Widget(GUI_WIDGET_BUTTON, L"play", 100, 100, 200, 50, &sink);
    HWND window = m_renderer.GetWindowHandle();
    g_consumed.clear();
    g_saved = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ConsumingProcedure)));
    // The point (150, 120) lies inside the button, which spans x 100 to 300 and y 100 to 150.
    SimulateMouseMove(window, 150, 120);
    SimulateMouseButton(window, HEADLESS_BUTTON_LEFT, true);
    SimulateMouseButton(window, HEADLESS_BUTTON_LEFT, false);
    // One frame is enough for the queued move, press and release to be pumped.
    SetOptions(1);
    m_renderer.Run();
    EXPECT_EQ(g_consumed, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    ASSERT_EQ(sink.clicks.size(), 1u);
    EXPECT_EQ(sink.clicks[0].first, "play");
    // The saved procedure is put back so TearDown's shutdown goes through the renderer's own
    // procedure.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_saved));
}

TEST_F(RendererInstanceTest, TheScriptDriverPlaysASmallScript)
{
    TestSupport::CTempDir folder;
    // The frames follow from the 10 ms frame time. The move runs in frame 1, and frames 2 and 3
    // are waited. The click runs in frame 3, and 20 ms is two more frames, 3 and 4. The typing and
    // keys run in frame 5, and the close runs in frame 6 after one frame's wait.
    TestSupport::WriteFile(folder.File("play.txt"), "# start in the corner\n"
                                                    "move 10 10\n"
                                                    "wait 2 frames\n"
                                                    "clickwidget play\n"
                                                    "wait 20 ms\n"
                                                    "type hi\n"
                                                    "key escape\n"
                                                    "keydown a\n"
                                                    "wait 1 frame\n"
                                                    "close\n");
    CClickSink sink(m_core);
    Widget(GUI_WIDGET_BUTTON, L"play", 100, 100, 200, 50, &sink);
    HGUIWidget edit = Widget(GUI_WIDGET_EDITBOX, L"name", 100, 300, 200, 50, &sink);
    // An active edit box takes the typed text, so "type hi" ends up in it rather than in the key
    // queue.
    Gui()->SetEditActive(edit, true);
    SetOptions(0, folder.File("play.txt"));

    // Collects the trace lines written while it lives, so it is created before Run.
    CHeadlessTraceRecorder trace;
    m_renderer.Run();

    // Frame 1 moves, frame 3 clicks, frame 5 types and presses, frame 6 closes.
    EXPECT_EQ(m_renderer.GetFrameCount(), 6);
    // The close in frame 6 ends the run before that frame's phases run, so the renderer counts 6
    // frames and the core only 5.
    EXPECT_EQ(m_core.Frames(), 5);
    ASSERT_EQ(sink.clicks.size(), 1u);
    // The click is handled in frame 3 before its updates, so two frames have completed.
    EXPECT_EQ(sink.clicks[0], (std::pair<std::string, int>("play", 2)));
    qeString text;
    Gui()->GetEditText(edit, text);
    EXPECT_EQ(text, L"hi");
    stHeadlessKey key;
    std::vector<std::string> keys;
    while (TakeHeadlessKey(key))
        keys.push_back(std::to_string(key.key) + (key.down ? " down " : " up ") + std::to_string(key.text));
    // Only three key events remain: the press and release from "key escape", and a lone press from
    // "keydown a" with no release, since the script never lifts it.
    EXPECT_EQ(keys, (std::vector<std::string>{"1 down 0", "1 up 0", "30 down 97"}));
    POINT cursor;
    GetCursorPos(&cursor);
    // clickwidget put the cursor at the button's centre: 100 + 200/2 = 200 and 100 + 50/2 = 125.
    EXPECT_EQ(cursor.x, 200);
    EXPECT_EQ(cursor.y, 125);
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty());
    const std::vector<std::wstring>& lines = trace.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"input: clickwidget play"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"clicked button \"play\""), lines.end());
}

// A wait for a widget goes on in the first frame in which it shows, however
// long that takes; one already showing does not wait.
TEST_F(RendererInstanceTest, AWaitForAWidgetGoesOnOnceItShows)
{
    TestSupport::CTempDir folder;
    TestSupport::WriteFile(folder.File("play.txt"), "wait for play\nclickwidget play\nwait for play\n"
                                                    "clickwidget play\nwait 1 frames\nclose\n");
    CClickSink sink(m_core);
    HGUIWidget play = Widget(GUI_WIDGET_BUTTON, L"play", 100, 100, 200, 50, &sink);
    // Hidden right after creation, so the script's first wait has something to wait for.
    Gui()->ShowWidget(false, play);
    // The game shows the button in its fourth frame.
    m_core.after = [&](int frame, int phase)
    {
        // Shown in frame 4's last phase, so frame 5 is the first frame in which the GUI sees it
        // visible.
        if (frame == 4 && phase == 3)
            Gui()->ShowWidget(true, play);
    };
    SetOptions(0, folder.File("play.txt"));
    m_renderer.Run();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());
    // Both clicks in frame 5, the first one the button shows in.
    const std::vector<std::pair<std::string, int>> expected = {{"play", 4}, {"play", 4}};
    EXPECT_EQ(sink.clicks, expected);
}

TEST_F(RendererInstanceTest, AMalformedScriptLineStopsTheRunAndNamesTheLine)
{
    TestSupport::CTempDir folder;
    TestSupport::WriteFile(folder.File("bad.txt"), "move 1 1\nwait 5 seconds\nclose\n");
    SetOptions(0, folder.File("bad.txt"));
    testing::internal::CaptureStderr();
    m_renderer.Run();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_core.Frames(), 0);
    // The error is kept on the renderer and written to stderr, and both name the line; stderr also
    // quotes its text.
    EXPECT_NE(TestSupport::Narrow(m_renderer.GetScriptError()).find("line 2"), std::string::npos);
    EXPECT_NE(errors.find("line 2"), std::string::npos) << errors;
    EXPECT_NE(errors.find("wait 5 seconds"), std::string::npos) << errors;
}

TEST_F(RendererInstanceTest, AScriptThatCannotGoOnStopsTheRun)
{
    TestSupport::CTempDir folder;
    // The two frames run; then the click finds no visible widget of that name, and the run stops
    // without waiting 100 frames.
    TestSupport::WriteFile(folder.File("lost.txt"), "wait 2 frames\nclickwidget nowhere\nwait 100 frames\n");
    SetOptions(0, folder.File("lost.txt"));
    testing::internal::CaptureStderr();
    m_renderer.Run();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_core.Frames(), 2);
    EXPECT_NE(errors.find("no visible widget is named \"nowhere\""), std::string::npos) << errors;

    // A script file that is missing stops the run before any frame.
    m_core.updates.clear();
    SetOptions(0, folder.File("missing.txt"));
    testing::internal::CaptureStderr();
    m_renderer.Run();
    // The captured output is read only to end the capture.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_core.Frames(), 0);
}

TEST_F(RendererInstanceTest, RunWithoutAWindowReturnsAtOnce)
{
    // After Shutdown there is no window, and Run must return without calling the core.
    m_renderer.Shutdown();
    m_renderer.Run();
    EXPECT_EQ(m_core.Frames(), 0);
}

// Through the module library, as every caller reaches the renderer.
class CClosingCore : public ICoreSink
{
public:
    // Closes in phase 3 through a new wrapper instead of a held pointer. This relies on every
    // wrapper reaching the same renderer, so one frame ends the run after 3 calls.
    void Update(int phase, float) override
    {
        ++calls;
        if (phase == 3)
            CRenderer().GetInterface()->Close();
    }
    int calls = 0;
};

// A run of fixed frames repeats exactly: the random draws start from the
// same seed whenever a renderer starts with a fixed frame time.
TEST(RendererFixedRunTest, AFixedFrameTimeStartsTheRandomDrawsFromOneSeed)
{
    // Setting the fixed frame time through the environment makes each new renderer seed the random
    // draws the same way; it is removed afterwards so later tests run unfixed.
    setenv("WOBBLETON_FRAME_TIME_MS", "20", 1);
    std::vector<int> runs[2];
    for (std::vector<int>& draws : runs)
    {
        // Constructing the renderer is enough to seed the draws; no window is opened.
        CRendererInstance renderer;
        for (int i = 0; i < 8; ++i)
            draws.push_back(QuorrelGames::CRandomNumber(0, 1000000));
    }
    unsetenv("WOBBLETON_FRAME_TIME_MS");
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(RendererModuleTest, TheLibraryLoadsThroughItsWrapperAndRuns)
{
    // The library is looked for under the run directory; the root is reset after the block, once
    // the renderer is unloaded.
    QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
    {
        CRenderer renderer;
        IRenderer* module = renderer.GetInterface();
        ASSERT_NE(module, nullptr);
        // A second wrapper returns the same interface, so the module holds one renderer across
        // wrappers.
        EXPECT_EQ(CRenderer().GetInterface(), module);
        int position[2] = {10, 20};
        int size[2] = {640, 480};
        ASSERT_TRUE(module->Initialise(L"Module", position, size, true, false, 0));
        EXPECT_EQ(renderer.GetSubInterface(RENDER_GUI), CRenderer().GetSubInterface(RENDER_GUI));

        // A record made here is read by the library: the edit box keeps its limit.
        IRenderGUI* gui = renderer.GetGUI();
        stEditBoxWidgetData record;
        record.name = L"code";
        // The limit is set on a record built on this side and read by the library, so the record's
        // layout must match on both sides. Of the five characters sent, only "123" is kept.
        record.maxChars = 3;
        HGUIWidget edit = gui->CreateWidget(GUI_WIDGET_EDITBOX, &record);
        gui->ShowWidget(true, edit);
        gui->SetEditActive(edit, true);
        for (wchar_t c : std::wstring(L"12345"))
            SimulateChar(renderer.GetWindowHandle(), c);

        CClosingCore core;
        module->SetCoreSink(&core);
        module->Run();
        // The close in phase 3 of the first frame gives exactly 3 calls.
        EXPECT_EQ(core.calls, 3);
        qeString text;
        gui->GetEditText(edit, text);
        EXPECT_EQ(text, L"123");

        // Shut down before Unload, so the library's code is still loaded when its window closes.
        module->Shutdown();
        renderer.Unload();
    }
    QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
}
// Whether the process has a library loaded, found by its file name.
bool IsLoaded(const std::string& file)
{
    // With RTLD_NOLOAD, dlopen returns a handle only if the library is already in the process.
    // That handle raises its reference count, so dlclose balances it without unloading anything.
    void* handle = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

// A run without a window brings none of what only a window needs: the
// window side, OpenGL, the image and font libraries.
TEST(RendererModuleTest, ARunWithoutAWindowLoadsNoneOfTheWindowsLibraries)
{
    const std::string run = TestSupport::RunDir();
    QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(run).c_str());
    // Asks for no display, so Initialise must succeed without loading the window side or the
    // OpenGL, image and font libraries it depends on.
    setenv("WOBBLETON_DISPLAY", "headless", 1);
    {
        CRenderer renderer;
        IRenderer* module = renderer.GetInterface();
        ASSERT_NE(module, nullptr);
        int size[2] = {800, 600};
        ASSERT_TRUE(module->Initialise(L"Module", nullptr, size, true, false, 0));
        // The window side is looked for under the run directory, while the other three are found
        // by their sonames.
        for (const std::string& file : {run + "/Modules/RendererDisplay.so", std::string("libepoxy.so.0"),
                                        std::string("libSDL2_image-2.0.so.0"), std::string("libSDL2_ttf-2.0.so.0")})
            EXPECT_FALSE(IsLoaded(file)) << file;
        module->Shutdown();
        renderer.Unload();
    }
    unsetenv("WOBBLETON_DISPLAY");
    QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
}

// Without the window side in the run tree, a window that must open fails
// start-up and one that may open leaves the game running without it; either
// way the message names the missing library.
TEST(RendererModuleTest, AMissingWindowSideIsNamedAndOnlyAForcedWindowFails)
{
    struct stCase
    {
        const char* name;
        bool forced;
        bool initialised;
        const char* message;
    };
    // Each expected message is only the start of the line the renderer writes, so the check
    // matches whatever follows the opening parenthesis.
    const stCase cases[] = {
        {"Forced", true, false, "Renderer: the window cannot be drawn into (the display library cannot be loaded"},
        {"Optional", false, true, "Renderer: no window (the display library cannot be loaded"},
    };
    TestSupport::CTempDir empty;
    // An empty folder as the library root makes the display library impossible to load.
    QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(empty.Path()).c_str());
    for (const stCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        CRendererInstance renderer;
        CRenderOptions options;
        options.window = true;
        options.windowForced = test.forced;
        options.frameLimit = 1;
        renderer.SetOptions(options);
        int size[2] = {800, 600};
        testing::internal::CaptureStderr();
        // Only a forced window makes Initialise fail. The optional case succeeds and still has a
        // window handle.
        const bool initialised = renderer.Initialise(L"Test", nullptr, size, true, false, 0);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(initialised, test.initialised);
        EXPECT_EQ(renderer.GetWindowHandle() != nullptr, test.initialised);
        EXPECT_NE(errors.find(test.message), std::string::npos) << errors;
        // Both messages include the display library's path relative to the root.
        EXPECT_NE(errors.find("Modules/RendererDisplay.so"), std::string::npos) << errors;
        renderer.Shutdown();
    }
    QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
}

// While the renderer lives it shows the message boxes, and only where a
// player can read them: a run without a window, or one an input script
// plays, has none to show (the dialogs themselves are the display tests').
TEST(RendererModuleTest, TheRendererShowsMessageBoxesOnlyWhereAPlayerReadsThem)
{
    struct stCase
    {
        const char* name;
        bool window;
        const char* script;
    };
    // Neither case can show a box: one has no window, the other is played by a script.
    const stCase cases[] = {{"without a window", false, ""}, {"played by a script", true, "play.txt"}};
    // A dialog looked for would be looked for in the window side, which is
    // not there: the loader would report it missing.
    TestSupport::CTempDir empty;
    QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(empty.Path()).c_str());
    for (const stCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The load failure is cleared first so that a failure recorded by the previous case cannot
        // be mistaken for one in this case.
        QuorrelGames::ClearLoadFailure();
        {
            CRendererInstance renderer;
            CRenderOptions options;
            options.window = test.window;
            options.inputScript = TestSupport::Wide(test.script).c_str();
            renderer.SetOptions(options);
            // The dialog exists only while a renderer lives.
            IMessageBoxDialog* dialog = GetMessageBoxDialog();
            ASSERT_NE(dialog, nullptr);
            // Show returns false without displaying anything, and the empty load failure shows
            // that no window-side library was even looked for.
            EXPECT_FALSE(dialog->Show(L"The game cannot be saved.", L"Error", MB_ICONERROR));
            EXPECT_STREQ(QuorrelGames::GetLoadFailure(), L"") << "no dialog was looked for";
        }
        // Once the renderer is destroyed, no dialog is returned.
        EXPECT_EQ(GetMessageBoxDialog(), nullptr) << "none once the renderer is gone";
    }
    QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
}
}
