#pragma once

#include <memory>

#include "foundation/IRenderer.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Windows/CSignalWatch.h"
#include "platform/outside/Renderer/CHeadlessDriver.h"
#include "platform/outside/Renderer/CMeshLibrary.h"
#include "platform/outside/Renderer/CRenderAnimation.h"
#include "platform/outside/Renderer/CRenderCamera.h"
#include "platform/outside/Renderer/CRenderDebug.h"
#include "platform/outside/Renderer/CRenderGUI.h"
#include "platform/outside/Renderer/CRenderMaths.h"
#include "platform/outside/Renderer/CRenderMesh.h"
#include "platform/outside/Renderer/CRenderOptions.h"
#include "platform/outside/Renderer/CRenderParticles.h"
#include "platform/outside/Renderer/CRenderPhysics.h"
#include "platform/outside/Renderer/CRenderScene.h"
#include "platform/outside/Renderer/IDisplay.h"

// The rendering module's single instance: the window and its loop, and the
// sub-interfaces. Everything is kept and worked out in the window model, so
// that the game runs, and is tested, without a display; with one (see
// CRenderOptions), a window on it shows each frame drawn (CDisplay).
//
// Each frame: the input script's commands due (if any), every queued message
// of the window (the GUI sees each mouse message and WM_CHAR first, then it
// goes to the window's current procedure), ICoreSink::Update for phases 1, 2
// and 3 with the frame time in seconds, the physics step and the tracking
// turns, then the frame drawn (and the script's screenshots saved). The loop
// ends on Close, RequestQuit, the window's own procedure receiving WM_CLOSE or
// WM_QUIT, or the frame limit (which closes the window through its message
// queue first). SIGINT, SIGTERM and SIGHUP post WM_CLOSE.
//
// While it exists it shows the message boxes as dialogs (see Show).
class CRendererInstance : public IRenderer, private IMessageBoxDialog
{
public:
    CRendererInstance();
    ~CRendererInstance() override;
    CRendererInstance(const CRendererInstance&) = delete;
    CRendererInstance& operator=(const CRendererInstance&) = delete;

    void Shutdown() override;

    // position and size may be null (0, 0 and 800 by 600); the window opens
    // visible and focused. False for a size that is not positive, or when the
    // window is already open. The last argument is unused.
    bool Initialise(const wchar_t* title, int position[2], int size[2], bool clientArea, bool fullscreen,
                    int options) override;
    void SetCoreSink(ICoreSink* sink) override;
    void SetKeyRelay(IKeyRelay* keyRelay) override;
    void Run() override;
    void Reserved() override;
    void Close() override;
    void* GetSubInterface(unsigned char id) override;
    HWND GetWindowHandle() override;

    // The options the module read from the environment, replaced (for tests).
    void SetOptions(const CRenderOptions& options) { m_options = options; }
    const CRenderOptions& GetOptions() const { return m_options; }
    // Where mesh files are found (set by Initialise from the title).
    void SetMeshFolder(const wchar_t* folder) { m_meshes.SetFolder(folder); }
    // Frames run by the last Run.
    int GetFrameCount() const { return m_frame; }
    // Frames drawn into the window since it opened: one that would look as
    // the window already shows it is not drawn again.
    int GetFramesDrawn() const { return m_framesDrawn; }
    // What stopped the input script, if anything.
    const QuorrelGames::qeString& GetScriptError() const { return m_scriptError; }
    IKeyRelay* GetKeyRelay() const { return m_keyRelay; }

private:
    // A message box in a dialog over the window, when the run draws into one
    // and no input script plays it (a scripted run never waits on a
    // dialog). Before the window opens, as when start-up stops short of it,
    // the dialog stands on its own; a run that went on without its window
    // shows none.
    bool Show(const wchar_t* text, const wchar_t* caption, unsigned int type) override;
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void PumpMessages();
    // Reads the input script, if one is named; a script that cannot be used
    // stops the run.
    void StartScript();
    void StopScript(const QuorrelGames::qeString& error);
    // Opens the window on the display; false when it must open and cannot.
    bool OpenDisplay(const wchar_t* title, int x, int y, int width, int height);
    // Loads the window side and opens the window; false, with the reason,
    // when it cannot be had.
    bool LoadDisplay(const wchar_t* title, int x, int y, int width, int height, std::string& error);
    // Gives the window side back; the library stays loaded for the next one.
    void CloseDisplay();
    // Draws the frame, saves the screenshots the script asked for in it, and
    // shows it.
    void DrawFrame();

    CRenderOptions m_options;
    HWND m_window;
    ICoreSink* m_coreSink;
    IKeyRelay* m_keyRelay;
    bool m_closing;
    int m_frame;
    int m_framesDrawn;
    QuorrelGames::qeString m_scriptError;
    CMeshLibrary m_meshes;
    CRenderScene m_scene;
    CRenderMaths m_maths;
    CRenderCamera m_camera;
    CRenderMesh m_mesh;
    CRenderAnimation m_animation;
    CRenderPhysics m_physics;
    CRenderGUI m_gui;
    CRenderDebug m_debug;
    CRenderParticles m_particles;
    CSignalWatch m_signals;
    std::unique_ptr<CHeadlessDriver> m_driver;
    QuorrelGames::CLibraryLoader m_displayLibrary;
    IDisplay* m_display;
};
