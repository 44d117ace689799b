// How fast the renderer draws into its window: a scene of 48 meshes and a
// few widgets at 800 by 600, frame after frame, held still (argument 0: each
// frame is only worked out and found unchanged) or with the camera circling
// (1: each frame is drawn). Run on a display, with a Release build:
//
//   xvfb-run -s "-screen 0 1024x768x24" build/game/tests/RendererDisplayBenchmark
//
// from the run tree (build/game/run), where the game's media lies.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ICoreSink.h"
#include "foundation/IRenderCamera.h"
#include "foundation/IRenderGUI.h"
#include "foundation/IRenderMesh.h"
#include "foundation/IRenderScene.h"
#include "platform/outside/Renderer/CRendererInstance.h"

using QuorrelGames::tagPOINT2D;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const MATERIALS[] = {L"Block_Red", L"Block_Blue", L"Block_Green", L"Block_Yellow"};
const wchar_t* const MESHES[] = {L"Block.mesh", L"GoldCoin.mesh", L"WitchDoctor.mesh", L"Highlight.mesh"};

// Moves the main camera a little round the board every frame.
class CCirclingCamera : public ICoreSink
{
public:
    explicit CCirclingCamera(IRenderCamera& camera) : m_camera(camera), m_angle(0.0f) {}
    void Update(int phase, float) override
    {
        if (phase != FRAME_PHASE_INPUT)
            return;
        m_angle += 0.01f;
        const tagPOINT3D eye(14.0f * std::sin(m_angle), 8.0f, 14.0f * std::cos(m_angle));
        const tagPOINT3D middle(0, 0, 0);
        m_camera.SetCameraPosition(0, &eye);
        m_camera.LookAt(0, &middle);
    }

private:
    IRenderCamera& m_camera;
    float m_angle;
};

void DrawFrames(benchmark::State& state)
{
    // The window side is loaded from the run tree it runs in.
    QuorrelGames::CLibraryLoader::SetLibraryRoot(L".");
    CRendererInstance renderer;
    CRenderOptions options;
    options.window = true;
    options.windowForced = true;
    options.frameTimeMs = 16;
    options.frameLimit = 100;
    // A script may take a screenshot of the scene measured.
    if (const char* script = std::getenv("WOBBLETON_INPUT_SCRIPT"))
        options.inputScript = std::wstring(script, script + std::strlen(script)).c_str();
    renderer.SetOptions(options);
    int size[2] = {800, 600};
    if (!renderer.Initialise(L"Wobbleton", nullptr, size, true, false, 0))
    {
        state.SkipWithError("the window cannot open");
        return;
    }
    auto* scene = GetTypedSubInterface<IRenderScene>(&renderer);
    auto* mesh = GetTypedSubInterface<IRenderMesh>(&renderer);
    auto* camera = GetTypedSubInterface<IRenderCamera>(&renderer);
    auto* gui = GetTypedSubInterface<IRenderGUI>(&renderer);
    const unsigned char fog[4] = {150, 180, 210, 255};
    scene->SetFog(0, 3, fog, 0.0f, 10.0f, 40.0f);
    scene->SetSkyBox(0, L"Sky", true, 100.0f);
    const tagPOINT3D eye(0, 8, 14);
    const tagPOINT3D middle(0, 0, 0);
    camera->SetCameraPosition(0, &eye);
    camera->LookAt(0, &middle);
    // A board of 6 by 8 meshes, every fourth a character.
    for (int i = 0; i < 48; ++i)
    {
        HRenderEntity entity = nullptr;
        HRenderNode node = mesh->CreateMesh(0, L"piece", MESHES[i % 4], &entity, true, true, false);
        mesh->SetMaterial(entity, MATERIALS[i % 4]);
        const tagPOINT3D place(static_cast<float>(i % 8) * 1.2f - 4.2f, 0.5f, static_cast<float>(i / 8) * 1.2f - 3.0f);
        mesh->SetPosition(node, &place);
    }
    const tagPOINT2D corner(0.7f, 0.05f);
    const tagPOINT2D quarter(0.25f, 0.25f);
    scene->CreateViewport(&corner, &quarter, 1, 1, 0.0f);
    HRenderEntity target = nullptr;
    mesh->CreateMesh(1, L"target", L"Block.mesh", &target, false, true, false);
    const tagPOINT3D back(0, 0, 4);
    camera->SetCameraPosition(1, &back);
    const wchar_t* images[] = {L"PlayButton", L"PlayButtonHover", L"Panel"};
    for (int i = 0; i < 3; ++i)
    {
        stButtonWidgetData record;
        record.name = L"button";
        record.imageset = L"Menu";
        record.image = images[i];
        record.text = L"Play";
        record.font = L"Menu24";
        record.position = tagPOINT2D(300.0f, 200.0f + 70.0f * i);
        record.size = tagPOINT2D(200.0f, 50.0f);
        gui->ShowWidget(true, gui->CreateWidget(GUI_WIDGET_BUTTON, &record));
    }
    stTextWidgetData heading;
    heading.name = L"heading";
    heading.text = L"Wobbleton";
    heading.font = L"Heading32";
    heading.position = tagPOINT2D(300.0f, 100.0f);
    heading.size = tagPOINT2D(200.0f, 50.0f);
    gui->ShowWidget(true, gui->CreateWidget(GUI_WIDGET_TEXT, &heading));

    CCirclingCamera circling(*camera);
    if (state.range(0))
        renderer.SetCoreSink(&circling);
    int frames = 0;
    const int drawnBefore = renderer.GetFramesDrawn();
    for (auto _ : state)
    {
        renderer.Run();
        frames += renderer.GetFrameCount();
    }
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["drawn_share"] = frames ? static_cast<double>(renderer.GetFramesDrawn() - drawnBefore) / frames : 0.0;
    renderer.SetCoreSink(nullptr);
    renderer.Shutdown();
}
BENCHMARK(DrawFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
}

BENCHMARK_MAIN();
