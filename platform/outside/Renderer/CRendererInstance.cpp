#include "platform/outside/Renderer/CRendererInstance.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "foundation/ICoreSink.h"
#include "foundation/IKeyRelay.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Utils/Geometry.h"
#include "platform/base/Utils/LoadFailure.h"
#include "platform/base/Utils/RunStatus.h"
#include "platform/base/Utils/StartFolder.h"
#include "platform/outside/Renderer/CMessageDialog.h"

using QuorrelGames::qeString;

namespace
{
// The pace of a run timed by the clock.
const int FRAMES_PER_SECOND = 60;
const float FRAME_PERIOD = 1.0f / FRAMES_PER_SECOND;
// One normal frame of the game's time, in whole ms: all that a stalled frame
// gives the game.
const std::uint32_t NORMAL_FRAME_MS = 1000 / FRAMES_PER_SECOND + 1;
// A frame that lasts longer stalled (a dialog's wait, a load, a stopped
// process resumed): its time could not be played.
const std::uint32_t LONGEST_FRAME_MS = 250;
// Where the random draws of a run of fixed frames start.
const unsigned int FIXED_RUN_SEED = 1;
// How a run without a window and without a frame limit ends: nothing shows
// that it runs.
const char* const UNTIL_STOPPED = " until Ctrl-C ends it";
// The window side, below the library root like the modules.
const wchar_t* const DISPLAY_LIBRARY = L"Modules/RendererDisplay";

bool IsGuiMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_CHAR;
}
}

CRendererInstance::CRendererInstance()
    : m_options(CRenderOptions::FromEnvironment()), m_window(nullptr), m_coreSink(nullptr), m_keyRelay(nullptr),
      m_closing(false), m_frame(0), m_framesDrawn(0), m_maths(m_scene), m_camera(m_scene), m_mesh(m_scene, m_meshes),
      m_animation(m_mesh), m_physics(m_scene, m_mesh), m_debug(m_scene), m_particles(m_scene),
      m_display(nullptr)
{
    m_scene.SetRenderer(this);
    SetMessageBoxDialog(this);
    // A run of fixed frames repeats exactly, random draws included: the
    // game draws through the one generator of the process.
    if (m_options.frameTimeMs > 0)
        QuorrelGames::CRandomNumber::Seed(FIXED_RUN_SEED);
}

CRendererInstance::~CRendererInstance()
{
    if (GetMessageBoxDialog() == this)
        SetMessageBoxDialog(nullptr);
    Shutdown();
}

void CRendererInstance::Shutdown()
{
    m_signals.Stop();
    m_driver.reset();
    CloseDisplay();
    m_physics.Clear();
    m_particles.Clear();
    m_mesh.Clear();
    m_scene.Clear();
    m_gui.Clear();
    if (m_window)
    {
        DestroyWindow(m_window);
        m_window = nullptr;
        m_scene.SetWindow(nullptr);
    }
    m_coreSink = nullptr;
    m_keyRelay = nullptr;
}

bool CRendererInstance::Initialise(const wchar_t* title, int position[2], int size[2], bool, bool, int)
{
    if (m_window)
        return false;
    const int x = position ? position[0] : 0;
    const int y = position ? position[1] : 0;
    const int width = size ? size[0] : 800;
    const int height = size ? size[1] : 600;
    m_window = CreateHeadlessWindow(title, x, y, width, height, WindowProcedure);
    if (!m_window)
        return false;
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_scene.SetWindow(m_window);
    m_gui.SetScreenSize(width, height);
    QuorrelGames::SetScreenResolution(width, height);
    if (m_meshes.GetFolder().IsEmpty())
    {
        qeString folder;
        folder.Format(L"Games/%s/Media/meshes", title ? title : L"");
        m_meshes.SetFolder(folder);
    }
    EnableHeadlessTrace(m_options.trace);
    if (m_options.window && !OpenDisplay(title, x, y, width, height))
    {
        DestroyWindow(m_window);
        m_window = nullptr;
        m_scene.SetWindow(nullptr);
        return false;
    }
    if (!m_options.window && m_options.frameLimit == 0)
        std::fprintf(stderr, "Renderer: the game runs without a window%s\n", UNTIL_STOPPED);
    m_signals.Start();
    return true;
}

bool CRendererInstance::OpenDisplay(const wchar_t* title, int x, int y, int width, int height)
{
    std::string error;
    if (LoadDisplay(title, x, y, width, height, error))
        return true;
    CloseDisplay();
    if (m_options.windowForced)
    {
        std::fprintf(stderr, "Renderer: the window cannot be drawn into (%s)\n", error.c_str());
        return false;
    }
    std::fprintf(stderr, "Renderer: no window (%s); the game runs without a display%s\n", error.c_str(),
                 m_options.frameLimit > 0 ? "" : UNTIL_STOPPED);
    return true;
}

bool CRendererInstance::LoadDisplay(const wchar_t* title, int x, int y, int width, int height, std::string& error)
{
    if (!m_displayLibrary.IsInitialised() && !m_displayLibrary.Initialise(DISPLAY_LIBRARY))
    {
        // The loader's report names the file and what is wrong with it.
        error = "the display library cannot be loaded: " + Unicode::ToUtf8(QuorrelGames::GetLoadFailure());
        return false;
    }
    m_display = static_cast<IDisplay*>(m_displayLibrary.Load());
    if (!m_display)
    {
        error = "the display library gave no display";
        return false;
    }
    qeString images = m_meshes.GetFolder();
    const int slash = images.ReverseFind(L'/');
    images.Delete(slash + 1, images.GetLength() - slash - 1);
    images += L"imagesets";
    // A run of fixed frames goes as fast as it can.
    return m_display->Open(title, x, y, width, height, m_window, images, m_options.frameTimeMs == 0, error);
}

void CRendererInstance::CloseDisplay()
{
    if (m_display)
        m_displayLibrary.Unload(m_display, nullptr);
    m_display = nullptr;
}

bool CRendererInstance::Show(const wchar_t* text, const wchar_t* caption, unsigned int type)
{
    if (!m_options.window || !m_options.inputScript.IsEmpty())
        return false;
    // Over the window on the display; on its own before the window opens. A
    // window that runs without the display has no dialog.
    if (m_window && !m_display)
        return false;
    if (m_display)
        m_display->OnDialog(true);
    const bool shown = CMessageDialog::Show(m_display ? m_display->GetNativeId() : 0, text, caption, type);
    if (m_display)
        m_display->OnDialog(false);
    // The input module reads the keyboard on a connection of its own: what
    // the player did to the window meanwhile waits there, and was not meant
    // for the game.
    if (m_keyRelay)
        m_keyRelay->FlushMessages(0);
    return shown;
}

void CRendererInstance::DrawFrame()
{
    // A screenshot reads the frame drawn, whatever the window shows.
    if (m_display && m_display->Draw(m_scene, m_particles, m_gui, m_driver && m_driver->HasScreenshots()))
    {
        ++m_framesDrawn;
        // The window shows something new: a screen that stands still shows
        // no such line.
        HeadlessTrace(L"frame drawn");
    }
    CInputScript::stCommand shot;
    while (m_driver && m_driver->TakeScreenshot(shot))
    {
        std::string error = "there is no window to take it of (WOBBLETON_DISPLAY=window opens one)";
        // A relative file is where the person who started the program meant.
        const qeString file = QuorrelGames::FromStartFolder(shot.text);
        if (m_display && m_display->SaveScreenshot(Unicode::ToUtf8(file).c_str(), error))
            continue;
        qeString reason;
        reason.Format(L"input script line %d: the screenshot cannot be saved: %s: %s", shot.line,
                      Unicode::FromUtf8(error.c_str()).c_str(), static_cast<const wchar_t*>(shot.source));
        StopScript(reason);
        m_driver.reset();
    }
    if (m_display)
        m_display->Present();
}

void CRendererInstance::SetCoreSink(ICoreSink* sink)
{
    m_coreSink = sink;
}

void CRendererInstance::SetKeyRelay(IKeyRelay* keyRelay)
{
    m_keyRelay = keyRelay;
}

void CRendererInstance::Reserved() {}

void CRendererInstance::Close()
{
    m_closing = true;
}

void* CRendererInstance::GetSubInterface(unsigned char id)
{
    switch (id)
    {
    case RENDER_SCENE:
        return static_cast<IRenderScene*>(&m_scene);
    case RENDER_MATHS:
        return static_cast<IRenderMaths*>(&m_maths);
    case RENDER_CAMERA:
        return static_cast<IRenderCamera*>(&m_camera);
    case RENDER_ANIMATION:
        return static_cast<IRenderAnimation*>(&m_animation);
    case RENDER_MESH:
        return static_cast<IRenderMesh*>(&m_mesh);
    case RENDER_PHYSICS:
        return static_cast<IRenderPhysics*>(&m_physics);
    case RENDER_GUI:
        return static_cast<IRenderGUI*>(&m_gui);
    case RENDER_DEBUG:
        return static_cast<IRenderDebug*>(&m_debug);
    case RENDER_PARTICLES:
        return static_cast<IRenderParticles*>(&m_particles);
    default:
        return nullptr;
    }
}

HWND CRendererInstance::GetWindowHandle()
{
    return m_window;
}

LRESULT CALLBACK CRendererInstance::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CRendererInstance* self = reinterpret_cast<CRendererInstance*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && (message == WM_CLOSE || message == WM_QUIT))
    {
        self->Close();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void CRendererInstance::PumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        if (message.hwnd == m_window && IsGuiMessage(message.message))
            m_gui.OnWindowMessage(message);
        DispatchMessageW(&message);
    }
}

void CRendererInstance::StartScript()
{
    m_driver.reset();
    m_scriptError.Empty();
    if (m_options.inputScript.IsEmpty())
        return;
    CInputScript script;
    if (script.Load(m_options.inputScript))
    {
        m_driver = std::make_unique<CHeadlessDriver>(m_window, m_gui, m_scene, script);
        // With a window, keys reach it as the keyboard's would.
        if (m_display && m_display->GetNativeId())
            m_driver->SetKeySender([this](int key, bool down) { m_display->SendKey(key, down); });
    }
    else
        StopScript(script.GetError());
}

void CRendererInstance::StopScript(const qeString& error)
{
    // The run ends the way a player's close would, and the program's status
    // tells that it did not run to its end.
    m_scriptError = error;
    QuorrelGames::SetRunStatus(QuorrelGames::RUN_STATUS_INPUT_FAILED);
    std::fprintf(stderr, "Renderer: %s; the run stops\n", Unicode::ToUtf8(error).c_str());
    PostMessageW(m_window, WM_CLOSE, 0, 0);
}

void CRendererInstance::Run()
{
    if (!m_window)
        return;
    m_frame = 0;
    const bool fixedTime = m_options.frameTimeMs > 0;
    std::unique_ptr<CTestClock> clock;
    if (fixedTime)
        clock = std::make_unique<CTestClock>(GetTickCount());
    StartScript();

    while (!m_closing)
    {
        const auto start = std::chrono::steady_clock::now();
        float frameTime = FRAME_PERIOD;
        if (fixedTime)
            frameTime = m_options.frameTimeMs / 1000.0f;
        else
        {
            // The game's time, the tick count's as much as the frame's.
            const std::uint32_t given = BeginTickFrame(NORMAL_FRAME_MS, LONGEST_FRAME_MS);
            if (m_frame > 0)
                frameTime = given / 1000.0f;
        }
        ++m_frame;
        SetHeadlessTraceFrame(m_frame);

        if (m_signals.Take())
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        if (m_display)
            m_display->PumpEvents();
        if (m_driver && !m_driver->Step(frameTime))
        {
            StopScript(m_driver->GetError());
            m_driver.reset();
        }
        PumpMessages();
        if (m_closing || !IsWindow(m_window))
        {
            // A screenshot asked for in the last frame still shows it.
            if (m_driver && m_driver->HasScreenshots() && IsWindow(m_window))
                DrawFrame();
            break;
        }

        if (m_coreSink)
            for (int phase = FRAME_PHASE_INPUT; phase <= FRAME_PHASE_SOUND; ++phase)
                m_coreSink->Update(phase, frameTime);
        m_physics.Step(frameTime);
        m_scene.ApplyTracking();
        DrawFrame();

        if (m_options.frameLimit > 0 && m_frame >= m_options.frameLimit && !m_closing)
        {
            PostMessageW(m_window, WM_CLOSE, 0, 0);
            PumpMessages();
            break;
        }
        if (fixedTime)
            clock->Advance(static_cast<std::uint32_t>(m_options.frameTimeMs));
        else
            std::this_thread::sleep_until(start + std::chrono::duration<float>(FRAME_PERIOD));
    }
    if (!fixedTime)
        EndTickFrames();
    m_closing = false;
}
