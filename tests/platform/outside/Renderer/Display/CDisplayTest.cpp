#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <thread>
#include <unistd.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>

#include "foundation/ICoreSink.h"
#include "foundation/IRenderCamera.h"
#include "foundation/IRenderDebug.h"
#include "foundation/IRenderGUI.h"
#include "foundation/IRenderMesh.h"
#include "foundation/IRenderParticles.h"
#include "foundation/IRenderScene.h"
#include "platform/base/Windows/NativeWindow.h"
#include "platform/outside/Renderer/CRendererInstance.h"
#include "platform/outside/Renderer/Display/CImageSetLibrary.h"
#include "tests/Modules/KeyRelay/KeyRelayFixture.h"
#include "tests/support/CDialogPlayer.h"
#include "tests/support/CScopedVariable.h"
#include "tests/support/CScreenshot.h"
#include "tests/support/TestSupport.h"

extern char** environ;

using QuorrelGames::tagPOINT2D;
using QuorrelGames::tagPOINT3D;
using TestSupport::CScreenshot;
using TestSupport::stColour;

// These tests run on a virtual display: the renderer opens a real window,
// draws into it with OpenGL, and an input script saves screenshots that are
// read back for the colours a player would see.
namespace
{
const stColour SWATCH_RED = {220, 40, 30};
const stColour SWATCH_BLUE = {30, 60, 220};
const stColour BACKGROUND = {60, 60, 60};
const stColour WHITE = {255, 255, 255};
const int WIDTH = 800;
const int HEIGHT = 600;
const unsigned char FOG_GREY[4] = {100, 100, 100, 255};

// A pixel a player would see, by what it shows.
struct stPixelCase
{
    const char* what;
    int x;
    int y;
    stColour colour;
};

template <size_t N>
void ExpectPixels(const CScreenshot& shot, const stPixelCase (&cases)[N], int tolerance)
{
    for (const stPixelCase& c : cases)
        EXPECT_TRUE(shot.IsNear(c.x, c.y, c.colour, tolerance))
            << c.what << " at " << c.x << "," << c.y << ": " << TestSupport::Describe(shot.At(c.x, c.y));
}

// Runs the modules' frame work the way the host does.
class CFrameSink : public ICoreSink
{
public:
    void Update(int phase, float frameTime) override
    {
        if (phase == FRAME_PHASE_INPUT)
            ++frame;
        if (relay)
            relay->Update(phase, frameTime);
        if (after && phase == FRAME_PHASE_SOUND)
            after(frame);
    }

    int frame = 0;
    CKeyRelayInstance* relay = nullptr;
    std::function<void(int)> after;
};

// A key of the X server's keyboard pressed or let go, as a player's keyboard
// does it (XTEST, as xdotool sends keys), while the window has the focus.
void PressKey(unsigned long window, KeySym symbol, bool down)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    ASSERT_TRUE(XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down ? True : False, CurrentTime));
    XSync(display, False);
    XCloseDisplay(display);
}

void TypeKey(unsigned long window, KeySym symbol)
{
    PressKey(window, symbol, true);
    PressKey(window, symbol, false);
}

// The key events of a sink's log (the mouse may move over the new window).
std::vector<std::string> KeysOf(const std::vector<std::string>& log)
{
    std::vector<std::string> keys;
    for (const std::string& line : log)
        if (line.find(" Key") != std::string::npos)
            keys.push_back(line);
    return keys;
}

// Gives the keyboard focus to window (0: to nobody), as a window manager would
// when the player clicks elsewhere.
void FocusWindow(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetInputFocus(display, window ? window : None, RevertToNone, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

// Closes the renderer when the window is closed, as the host does.
class CClosingSink : public IWindowEventSink
{
public:
    explicit CClosingSink(IRenderer& renderer) : m_renderer(renderer) {}
    void OnWindowClose() override { m_renderer.Close(); }
    void OnWindowActivate(bool) override {}

private:
    IRenderer& m_renderer;
};

// A sink that makes a widget take the mouse.
class CClickSink : public IGUIEventSink
{
public:
    void OnClick(const wchar_t*) override {}
    void OnHover(const wchar_t*, bool) override {}
    void OnPress(const wchar_t*, bool, int) override {}
    void OnDrag(const wchar_t*, int, int) override {}
};

// A message box's dialog stores its title on the X server as the program's
// locale says; xdotool matches only a title stored as plain text, as it is in
// the C locale. Set while it lives.
class CPlainTitles
{
public:
    CPlainTitles() : m_locale("LC_ALL", "C") {}

private:
    CScopedVariable m_locale;
};

// The programs this process's children run, by the paths of their files.
std::vector<std::string> ChildPrograms()
{
    std::vector<std::string> programs;
    const std::string self = std::to_string(::getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        const std::string stat = TestSupport::ReadFile(entry.path().string() + "/stat");
        // pid (name) state ppid ...: the name may hold blanks, the last ')' ends it.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        std::string parent;
        rest >> state >> parent;
        std::error_code error;
        if (parent == self)
            programs.push_back(std::filesystem::read_symlink(entry.path() / "exe", error).string());
    }
    return programs;
}

// The colour of a dialog's face.
const stColour DIALOG = {56, 54, 53};

class DisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The window side is loaded from the run tree, as the program does.
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
        ResetSimulatedButtons();
        ClearHeadlessKeys();
        ClipCursor(nullptr);
        // The tests' own media: a picture of two colour swatches and a mesh.
        std::filesystem::create_directories(m_dir.File("media/imagesets"));
        std::filesystem::create_directories(m_dir.File("media/meshes"));
        SDL_Surface* swatches = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(swatches, nullptr);
        SDL_Rect left = {0, 0, 32, 32};
        SDL_Rect right = {32, 0, 32, 32};
        SDL_FillRect(swatches, &left, SDL_MapRGBA(swatches->format, 220, 40, 30, 255));
        SDL_FillRect(swatches, &right, SDL_MapRGBA(swatches->format, 30, 60, 220, 255));
        ASSERT_EQ(IMG_SavePNG(swatches, m_dir.File("media/imagesets/Swatches.png").c_str()), 0);
        SDL_FreeSurface(swatches);
        TestSupport::WriteFile(m_dir.File("media/imagesets/Swatches.xml"), "<imageset name='Swatches' size='64,32'>\n"
                                                                           "  <image name='Red' size='32,32'/>\n"
                                                                           "  <image name='Blue' size='32,32'/>\n"
                                                                           "  <image name='BlueHover' size='32,32' "
                                                                           "position='0,0'/>\n"
                                                                           "</imageset>\n");
        TestSupport::WriteFile(m_dir.File("media/meshes/Crate.xml"), "<mesh size='1,1,1' colour='40,200,60'/>\n");
        TestSupport::WriteFile(m_dir.File("media/meshes/Hopper.xml"), "<mesh size='1,1,1' colour='200,200,40'>\n"
                                                                      "  <animation name='Hop' length='1' loop='0'>\n"
                                                                      "    <key time='0' offset='0,0,0'/>\n"
                                                                      "    <key time='1' offset='0,2,0'/>\n"
                                                                      "  </animation>\n"
                                                                      "</mesh>\n");
        m_renderer.SetMeshFolder(m_dir.WideFile("media/meshes").c_str());
    }

    void TearDown() override
    {
        m_renderer.Shutdown();
        ClearHeadlessKeys();
        ResetSimulatedButtons();
        QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
    }

    // Opens the window with the input script to play.
    void Open(const std::string& script)
    {
        TestSupport::WriteFile(m_dir.File("script.txt"), script);
        CRenderOptions options;
        options.frameTimeMs = 10;
        options.window = true;
        options.windowForced = true;
        options.inputScript = m_dir.WideFile("script.txt").c_str();
        m_renderer.SetOptions(options);
        int size[2] = {WIDTH, HEIGHT};
        ASSERT_TRUE(m_renderer.Initialise(L"DisplayTest", nullptr, size, true, false, 0));
        ASSERT_NE(GetNativeWindowId(m_renderer.GetWindowHandle()), 0u);
        m_renderer.SetCoreSink(&m_frames);
    }

    // Options of a run that a player plays, without a script, for the
    // frames given.
    void PlayedByAPlayer(int frames)
    {
        CRenderOptions options;
        options.frameTimeMs = 10;
        options.frameLimit = frames;
        options.window = true;
        options.windowForced = true;
        m_renderer.SetOptions(options);
    }

    // The input module on the open window, as the game sets it up: fed each
    // frame, it records the input events it passes on, and the window's
    // close ends the run.
    struct stListener
    {
        explicit stListener(CRendererInstance& renderer) : sink(log, "sink"), closing(renderer) {}
        CKeyRelayInstance relay;
        std::vector<std::string> log;
        CRecordingInputSink sink;
        CClosingSink closing;
    };
    void Listen(stListener& listener)
    {
        ASSERT_TRUE(listener.relay.Initialise(m_renderer.GetWindowHandle(), WIDTH, HEIGHT, true));
        listener.relay.AddEventSink(&listener.sink, EVENT_SINK_INPUT);
        listener.relay.AddEventSink(&listener.closing, EVENT_SINK_WINDOW);
        listener.relay.SetInputEnabled(true, false, 0);
        m_frames.relay = &listener.relay;
    }

    CScreenshot Shot(const std::string& name)
    {
        CScreenshot shot;
        std::string error;
        EXPECT_TRUE(shot.Load(m_dir.File(name), error)) << error;
        EXPECT_EQ(shot.Width(), WIDTH);
        EXPECT_EQ(shot.Height(), HEIGHT);
        return shot;
    }

    IRenderScene* Scene() { return GetTypedSubInterface<IRenderScene>(&m_renderer); }
    IRenderMesh* Mesh() { return GetTypedSubInterface<IRenderMesh>(&m_renderer); }
    IRenderGUI* Gui() { return GetTypedSubInterface<IRenderGUI>(&m_renderer); }

    HGUIWidget Image(const wchar_t* name, const wchar_t* image, float x, float y, float size, const wchar_t* layer)
    {
        stImageWidgetData record;
        record.name = name;
        record.imageset = L"Swatches";
        record.image = image;
        record.layer = layer;
        record.position = tagPOINT2D(x, y);
        record.size = tagPOINT2D(size, size);
        HGUIWidget widget = Gui()->CreateWidget(GUI_WIDGET_IMAGE, &record);
        Gui()->ShowWidget(true, widget);
        return widget;
    }

    // A shown edit box named "Name" that takes the typing; null when none
    // can be made.
    HGUIWidget TypingBox()
    {
        stEditBoxWidgetData record;
        record.name = L"Name";
        record.position = tagPOINT2D(100, 100);
        record.size = tagPOINT2D(200, 30);
        HGUIWidget box = Gui()->CreateWidget(GUI_WIDGET_EDITBOX, &record);
        if (!box)
            return nullptr;
        Gui()->ShowWidget(true, box);
        Gui()->SetEditActive(box, true);
        return box;
    }

    // Where the scene's camera, at (0, 0, 10) looking along -z, shows a point
    // of the main view.
    static int ScreenX(const tagPOINT3D& point)
    {
        const float tanHalf = std::tan(22.5f * 3.14159265f / 180.0f);
        const float aspect = static_cast<float>(WIDTH) / HEIGHT;
        return static_cast<int>(std::lround(WIDTH / 2.0f * (1.0f + point.x / ((10.0f - point.z) * tanHalf * aspect))));
    }
    static int ScreenY(const tagPOINT3D& point)
    {
        const float tanHalf = std::tan(22.5f * 3.14159265f / 180.0f);
        return static_cast<int>(std::lround(HEIGHT / 2.0f * (1.0f - point.y / ((10.0f - point.z) * tanHalf))));
    }

    TestSupport::CTempDir m_dir;
    CFrameSink m_frames;
    CRendererInstance m_renderer;
};

TEST_F(DisplayTest, WidgetsShowTheirImagesWhereTheLayoutPutsThem)
{
    Open("move 700 500\nwait 2 frames\nscreenshot " + m_dir.File("gui.png") + "\nmove 700 300\nwait 2 frames\n" +
         "screenshot " + m_dir.File("hover.png") + "\nclose\n");
    const unsigned char grey[4] = {60, 60, 60, 255};
    Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
    Image(L"red", L"Red", 100, 100, 64, L"Back");
    // A frame steps through the set's images: frame 1 of Red is Blue.
    Gui()->SetFrame(Image(L"stepped", L"Red", 200, 100, 64, L"Back"), 1);
    Gui()->SetAlpha(Image(L"faded", L"Blue", 300, 100, 64, L"Back"), 0.5f);
    // A later layer lies over an earlier one.
    Image(L"over", L"Blue", 120, 120, 20, L"Front");
    // The mouse (at 700, 500) over a button: the next image of its set is
    // not its hover frame.
    stButtonWidgetData button;
    button.name = L"button";
    button.imageset = L"Swatches";
    button.image = L"Red";
    button.position = tagPOINT2D(668, 468);
    button.size = tagPOINT2D(64, 64);
    CClickSink clicks;
    for (const float y : {468.0f, 268.0f})
    {
        button.position.y = y;
        // The second, hovered later, has a hover frame: the red swatch.
        if (y < 400.0f)
            button.image = L"Blue";
        HGUIWidget widget = Gui()->CreateWidget(GUI_WIDGET_BUTTON, &button);
        Gui()->AddEventSink(widget, &clicks, GUI_EVENT_HOVER);
        Gui()->ShowWidget(true, widget);
    }
    HGUIWidget hidden = Image(L"hidden", L"Red", 500, 100, 64, L"Back");
    Gui()->ShowWidget(false, hidden);
    stTextWidgetData text;
    text.name = L"heading";
    text.text = L"Hello";
    text.font = L"Heading32";
    text.colour = 0x50DCFF;
    text.position = tagPOINT2D(100, 250);
    text.size = tagPOINT2D(300, 50);
    Gui()->ShowWidget(true, Gui()->CreateWidget(GUI_WIDGET_TEXT, &text));
    // A text wider than its widget wraps between its words.
    stTextWidgetData narrow;
    narrow.name = L"narrow";
    narrow.text = L"wrap these words";
    narrow.font = L"Heading32";
    narrow.colour = 0x50FF50;
    narrow.position = tagPOINT2D(100, 350);
    narrow.size = tagPOINT2D(110, 130);
    Gui()->ShowWidget(true, Gui()->CreateWidget(GUI_WIDGET_TEXT, &narrow));
    m_renderer.Run();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());

    const CScreenshot shot = Shot("gui.png");
    const stPixelCase cases[] = {
        {"red image", 104, 104, SWATCH_RED},
        {"red image", 160, 160, SWATCH_RED},
        {"left of it", 96, 130, BACKGROUND},
        {"below it", 130, 168, BACKGROUND},
        {"image on the later layer", 130, 130, SWATCH_BLUE},
        {"frame 1", 232, 132, SWATCH_BLUE},
        {"half faded", 332, 132, {45, 60, 140}},
        {"hidden widget", 532, 132, BACKGROUND},
        {"hovered button", 680, 480, SWATCH_RED},
    };
    ExpectPixels(shot, cases, 4);
    // The text is drawn in its colour inside its rectangle, and nowhere else.
    const stColour yellow = {255, 220, 80};
    EXPECT_GT(shot.Count(100, 250, 300, 50, yellow, 40), 50);
    EXPECT_EQ(shot.Count(0, 300, WIDTH, 200, yellow, 40), 0);
    const stColour green = {80, 255, 80};
    EXPECT_GT(shot.Count(100, 350, 110, 35, green, 40), 20) << "the first word on the first of three lines";
    EXPECT_GT(shot.Count(100, 445, 110, 35, green, 40), 20) << "the last word on the last line";
    EXPECT_EQ(shot.Count(210, 340, 300, 150, green, 40), 0) << "nothing beyond the widget's width";
    // The second button hovered shows its hover frame; the first its own image again.
    const CScreenshot hover = Shot("hover.png");
    EXPECT_TRUE(hover.IsNear(680, 280, SWATCH_RED, 4)) << TestSupport::Describe(hover.At(680, 280));
    EXPECT_TRUE(hover.IsNear(680, 480, SWATCH_RED, 4)) << TestSupport::Describe(hover.At(680, 480));
    EXPECT_TRUE(shot.IsNear(680, 280, SWATCH_BLUE, 4)) << TestSupport::Describe(shot.At(680, 280));
}

// The swatches lie side by side in one picture: stretched ten times, each
// shows its own colour up to its edges, not a blend with its neighbour's.
TEST_F(DisplayTest, AStretchedImageShowsNoneOfItsNeighbourAtItsEdges)
{
    Open("wait 2 frames\nscreenshot " + m_dir.File("stretched.png") + "\nclose\n");
    const unsigned char grey[4] = {60, 60, 60, 255};
    Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
    Image(L"red", L"Red", 100, 100, 320, L"Back");
    Image(L"blue", L"Blue", 450, 100, 320, L"Back");
    m_renderer.Run();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());

    const CScreenshot shot = Shot("stretched.png");
    const stPixelCase cases[] = {
        {"red's left edge", 100, 260, SWATCH_RED},
        {"red's right edge, by blue in the picture", 419, 260, SWATCH_RED},
        {"blue's left edge, by red in the picture", 450, 260, SWATCH_BLUE},
        {"blue's right edge", 769, 260, SWATCH_BLUE},
        {"red's middle", 260, 260, SWATCH_RED},
    };
    ExpectPixels(shot, cases, 8);
}

TEST_F(DisplayTest, MeshesShowTheirColoursWhereTheCameraSeesThem)
{
    Open("move 700 500\nwait 2 frames\nscreenshot " + m_dir.File("first.png") + "\nwait 50 frames\nscreenshot " +
         m_dir.File("later.png") + "\nclose\n");
    const unsigned char white[4] = {255, 255, 255, 255};
    const unsigned char grey[4] = {60, 60, 60, 255};
    const unsigned char navy[4] = {20, 20, 160, 255};
    // Full ambient light shows the meshes' own colours on every face.
    Scene()->SetAmbientLight(RENDER_SCENE_MAIN, white);
    Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
    const tagPOINT3D eye(0, 0, 10);
    GetTypedSubInterface<IRenderCamera>(&m_renderer)->SetCameraPosition(0, &eye);

    HRenderEntity entity = nullptr;
    Mesh()->CreateMesh(0, L"crate", L"Crate.mesh", &entity, false, true, false);
    HRenderEntity redEntity = nullptr;
    HRenderNode red = Mesh()->CreateMesh(0, L"red", L"Plain.mesh", &redEntity, false, true, false);
    Mesh()->SetMaterial(redEntity, L"Block_Red");
    const tagPOINT3D right(2, 0, 0);
    Mesh()->SetPosition(red, &right);
    HRenderEntity hopper = nullptr;
    HRenderNode hopperNode = Mesh()->CreateMesh(0, L"hopper", L"Hopper.mesh", &hopper, false, true, false);
    const tagPOINT3D below(0, -2.5f, 0);
    Mesh()->SetPosition(hopperNode, &below);
    // Half a second into its hop the mesh stands one unit higher.
    IRenderAnimation* animation = GetTypedSubInterface<IRenderAnimation>(&m_renderer);
    HRenderAnimState hop = animation->GetAnimationState(hopper, L"Hop");
    ASSERT_NE(hop, nullptr);
    animation->SetAnimationEnabled(hop, true);
    animation->SetAnimationWeight(hop, 1.0f);
    animation->AddTime(hop, 0.5f);
    const tagPOINT3D left(-2, 0, 0);
    GetTypedSubInterface<IRenderDebug>(&m_renderer)->AddDebugMarker(0, &left, 0.5f, 1, 0x00FFFF);
    // A particle just thrown out of its emitter.
    HRenderNode emitter = Scene()->CreateNode(0, true, nullptr);
    const tagPOINT3D above(0, 2, 0);
    Scene()->SetNodePosition(emitter, &above);
    // Born now, it lives far longer than the test.
    const std::uint32_t births[1] = {GetTickCount()};
    GetTypedSubInterface<IRenderParticles>(&m_renderer)->SetParticles(emitter, births, 1, 1000.0f);
    // The target view in the top right corner, empty: its own colour.
    const tagPOINT2D corner(0.75f, 0.0f);
    const tagPOINT2D quarter(0.25f, 0.25f);
    ASSERT_TRUE(Scene()->CreateViewport(&corner, &quarter, RENDER_SCENE_TARGET, 1, 0.0f));
    Scene()->SetViewportColour(RENDER_SCENE_TARGET, navy);
    // Hidden later: the second screenshot shows the background there.
    m_frames.after = [&](int frame)
    {
        if (frame == 20)
            Mesh()->SetVisible(0, red, false, false, false);
    };
    m_renderer.Run();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());

    const CScreenshot first = Shot("first.png");
    const tagPOINT3D crateFront(0, 0, 0.5f);
    const tagPOINT3D redFront(2, 0, 0.5f);
    const tagPOINT3D markerFront(-2, 0, 0.25f);
    const tagPOINT3D hopperFront(0, -1.5f, 0.5f);
    const stPixelCase cases[] = {
        {"crate", ScreenX(crateFront), ScreenY(crateFront), {40, 200, 60}},
        {"red block", ScreenX(redFront), ScreenY(redFront), {210, 50, 40}},
        {"between them", (ScreenX(crateFront) + ScreenX(redFront)) / 2, ScreenY(redFront), {60, 60, 60}},
        {"box marker", ScreenX(markerFront), ScreenY(markerFront), {255, 255, 0}},
        {"hopping mesh", ScreenX(hopperFront), ScreenY(hopperFront), {200, 200, 40}},
        {"where it stood", ScreenX(tagPOINT3D(0, -2.5f, 0.5f)), ScreenY(tagPOINT3D(0, -2.5f, 0.5f)) + 30, {60, 60, 60}},
        {"particle", ScreenX(above), ScreenY(above), {255, 217, 89}},
        {"beside it", ScreenX(above) + 12, ScreenY(above), {60, 60, 60}},
        {"target view", 780, 20, {20, 20, 160}},
        {"corner outside it", 580, 20, {60, 60, 60}},
    };
    ExpectPixels(first, cases, 3);

    const CScreenshot later = Shot("later.png");
    EXPECT_TRUE(later.IsNear(ScreenX(redFront), ScreenY(redFront), BACKGROUND, 3))
        << TestSupport::Describe(later.At(ScreenX(redFront), ScreenY(redFront)));
    EXPECT_TRUE(later.IsNear(ScreenX(crateFront), ScreenY(crateFront), {40, 200, 60}, 3));
}

// A camera turned to look along -x sees the world's -z on its right: a point
// (x, y, z) shows where a camera at (0, 0, 10) looking along -z shows (-z, y, x).
// A mesh is scaled in its own space, then turned, then moved; its pose comes
// between its node and its bounds; turns are in degrees.
TEST_F(DisplayTest, ATurnedCameraSeesScaledTurnedAndPosedMeshes)
{
    Open("move 700 500\nwait 2 frames\nscreenshot " + m_dir.File("turned.png") + "\nclose\n");
    // Three units long along z, posed by a quarter turn about x: it stands three units tall.
    TestSupport::WriteFile(m_dir.File("media/meshes/Turner.xml"), "<mesh size='1,1,3' colour='200,200,40'>\n"
                                                                  "  <animation name='Tip' length='1' loop='0'>\n"
                                                                  "    <key time='0' turn='90,0,0'/>\n"
                                                                  "  </animation>\n"
                                                                  "</mesh>\n");
    const unsigned char white[4] = {255, 255, 255, 255};
    const unsigned char grey[4] = {60, 60, 60, 255};
    Scene()->SetAmbientLight(RENDER_SCENE_MAIN, white);
    Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
    IRenderCamera* camera = GetTypedSubInterface<IRenderCamera>(&m_renderer);
    const tagPOINT3D eye(10, 0, 0);
    const tagPOINT3D origin(0, 0, 0);
    camera->SetCameraPosition(0, &eye);
    camera->LookAt(0, &origin);

    // Stretched along z, then a quarter turn about y: it lies three units
    // long along x, away from the camera, to its right.
    HRenderNode crate = Mesh()->CreateMesh(0, L"crate", L"Crate.mesh", nullptr, false, true, false);
    const tagPOINT3D stretch(1, 1, 3);
    const tagPOINT3D quarter(0, 90, 0);
    const tagPOINT3D right(0, 0, -2);
    Mesh()->SetScale(crate, &stretch);
    Mesh()->SetRotation(crate, &quarter);
    Mesh()->SetPosition(crate, &right);
    HRenderEntity turner = nullptr;
    HRenderNode turnerNode = Mesh()->CreateMesh(0, L"turner", L"Turner.mesh", &turner, false, true, false);
    const tagPOINT3D left(0, 0, 2);
    Mesh()->SetPosition(turnerNode, &left);
    IRenderAnimation* animation = GetTypedSubInterface<IRenderAnimation>(&m_renderer);
    HRenderAnimState tip = animation->GetAnimationState(turner, L"Tip");
    ASSERT_NE(tip, nullptr);
    animation->SetAnimationEnabled(tip, true);
    animation->SetAnimationWeight(tip, 1.0f);
    m_renderer.Run();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());

    // Where the turned camera shows a point of the world.
    auto at = [](float x, float y, float z)
    {
        const tagPOINT3D seen(-z, y, x);
        return std::make_pair(ScreenX(seen), ScreenY(seen));
    };
    const stColour green = {40, 200, 60};
    const stColour yellow = {200, 200, 40};
    const struct
    {
        const char* what;
        std::pair<int, int> pixel;
        stColour colour;
    } cases[] = {
        {"the crate's near end", at(1.5f, 0, -2), green},
        {"beside its near end: it is one unit wide", at(1.5f, 0, -1), BACKGROUND},
        {"straight ahead, between the meshes", at(0, 0, 0), BACKGROUND},
        {"the posed mesh's middle", at(0.5f, 0, 2), yellow},
        {"near its top: it stands upright", at(0.5f, 1.4f, 2), yellow},
        {"beside it: it is one unit wide", at(0.5f, 0, 0.8f), BACKGROUND},
    };
    const CScreenshot shot = Shot("turned.png");
    for (const auto& c : cases)
        EXPECT_TRUE(shot.IsNear(c.pixel.first, c.pixel.second, c.colour, 3))
            << c.what << " at " << c.pixel.first << "," << c.pixel.second << ": "
            << TestSupport::Describe(shot.At(c.pixel.first, c.pixel.second));
}

TEST_F(DisplayTest, FogVeilsAMeshByItsModeAndItsDistance)
{
    // The crate's front is 9.5 from the camera: each mode leaves this much of
    // its colour (40, 200, 60) over the fog's grey.
    const struct
    {
        const char* what;
        int mode;
        stColour colour;
    } cases[] = {
        {"no fog", RENDER_FOG_NONE, {40, 200, 60}},
        {"exponential: e^-1.9 left", RENDER_FOG_EXPONENTIAL, {91, 115, 94}},
        {"squared exponential: e^-3.61 left", RENDER_FOG_SQUARED_EXPONENTIAL, {98, 103, 99}},
        {"linear from 0 to 19: half left", RENDER_FOG_LINEAR, {70, 150, 80}},
    };
    // Each mode holds for FRAMES_EACH frames; a screenshot is taken halfway,
    // with the cursor away from the crate.
    const int FRAMES_EACH = 10;
    std::string script = "move 700 500\nwait " + std::to_string(FRAMES_EACH / 2) + " frames\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        script += (i ? "wait " + std::to_string(FRAMES_EACH - 1) + " frames\n" : "") + std::string("screenshot ") +
                  m_dir.File("fog" + std::to_string(i) + ".png") + "\n";
    Open(script + "close\n");
    const unsigned char white[4] = {255, 255, 255, 255};
    const unsigned char grey[4] = {100, 100, 100, 255};
    Scene()->SetAmbientLight(RENDER_SCENE_MAIN, white);
    const tagPOINT3D eye(0, 0, 10);
    GetTypedSubInterface<IRenderCamera>(&m_renderer)->SetCameraPosition(0, &eye);
    HRenderEntity entity = nullptr;
    Mesh()->CreateMesh(0, L"crate", L"Crate.mesh", &entity, false, true, false);
    m_frames.after = [&](int frame)
    {
        const int mode = cases[std::min<size_t>(frame / FRAMES_EACH, std::size(cases) - 1)].mode;
        Scene()->SetFog(RENDER_SCENE_MAIN, mode, grey, 0.2f, 0.0f, 19.0f);
    };
    m_frames.after(0);
    m_renderer.Run();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());

    const tagPOINT3D crateFront(0, 0, 0.5f);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const CScreenshot shot = Shot("fog" + std::to_string(i) + ".png");
        EXPECT_TRUE(shot.IsNear(ScreenX(crateFront), ScreenY(crateFront), cases[i].colour, 3))
            << cases[i].what << ": " << TestSupport::Describe(shot.At(ScreenX(crateFront), ScreenY(crateFront)));
    }
}

// The light shines down, towards +x and -z: a box held above the ground casts
// its shadow on the ground beyond it that way, and nowhere else. Seen from a
// camera ten units above the ground looking down, with -z up on the screen.
TEST_F(DisplayTest, AShadowFallsOnTheGroundOnTheSideAwayFromTheLight)
{
    Open("move 700 500\nwait 2 frames\nscreenshot " + m_dir.File("shadow.png") + "\nclose\n");
    const unsigned char white[4] = {255, 255, 255, 255};
    const unsigned char black[4] = {0, 0, 0, 255};
    Scene()->SetAmbientLight(RENDER_SCENE_MAIN, white);
    Scene()->SetViewportColour(RENDER_SCENE_MAIN, white);
    Scene()->SetShadowColour(RENDER_SCENE_MAIN, black);
    IRenderCamera* camera = GetTypedSubInterface<IRenderCamera>(&m_renderer);
    const tagPOINT3D eye(0, 10, 0);
    camera->SetCameraPosition(0, &eye);
    Scene()->RotateNode(camera->GetCameraNode(0), -90.0f, RENDER_AXIS_X, RENDER_SPACE_LOCAL);
    // A unit box three units up: its shadow spans x 0.4 to 1.7, z -2.1 to -0.6.
    HRenderNode crate = Mesh()->CreateMesh(0, L"crate", L"Crate.mesh", nullptr, true, true, false);
    const tagPOINT3D raised(0, 3, 0);
    Mesh()->SetPosition(crate, &raised);
    m_renderer.Run();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());

    // Where the camera shows a point of the ground: where a camera at
    // (0, 0, 10) looking along -z shows (x, -z, 0).
    auto ground = [](float x, float z)
    {
        const tagPOINT3D seen(x, -z, 0);
        return std::make_pair(ScreenX(seen), ScreenY(seen));
    };
    // The black shadow darkens the white ground by its 60 % cover.
    const stColour shade = {102, 102, 102};
    const struct
    {
        const char* what;
        std::pair<int, int> pixel;
        stColour colour;
    } cases[] = {
        {"beyond the box, along the light", ground(1.05f, -1.35f), shade},
        {"mirrored across x: towards the light", ground(-1.05f, -1.35f), WHITE},
        {"mirrored across z: towards the light", ground(1.05f, 1.35f), WHITE},
        {"mirrored across both", ground(-1.05f, 1.35f), WHITE},
    };
    const CScreenshot shot = Shot("shadow.png");
    for (const auto& c : cases)
        EXPECT_TRUE(shot.IsNear(c.pixel.first, c.pixel.second, c.colour, 3))
            << c.what << " at " << c.pixel.first << "," << c.pixel.second << ": "
            << TestSupport::Describe(shot.At(c.pixel.first, c.pixel.second));
}

// A frame is a box's edges alone: round a smaller box, the box shows its own
// colour through the frame's faces, and so does the background beside it.
TEST_F(DisplayTest, AFrameShowsItsEdgesAndWhatStandsInsideIt)
{
    Open("move 700 500\nwait 2 frames\nscreenshot " + m_dir.File("frame.png") + "\nclose\n");
    TestSupport::WriteFile(m_dir.File("media/meshes/Frame.xml"),
                           "<mesh size='2,2,2' shape='frame' colour='250,200,40'/>\n");
    const unsigned char white[4] = {255, 255, 255, 255};
    const unsigned char grey[4] = {60, 60, 60, 255};
    Scene()->SetAmbientLight(RENDER_SCENE_MAIN, white);
    Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
    const tagPOINT3D eye(0, 0, 10);
    GetTypedSubInterface<IRenderCamera>(&m_renderer)->SetCameraPosition(0, &eye);
    Mesh()->CreateMesh(0, L"crate", L"Crate.mesh", nullptr, false, true, false);
    Mesh()->CreateMesh(0, L"frame", L"Frame.mesh", nullptr, false, true, false);
    m_renderer.Run();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());

    // The frame's front face lies at z = 1, its bars 0.07 wide.
    const tagPOINT3D crate(0, 0, 0.5f);
    const tagPOINT3D leftBar(-0.965f, 0, 1);
    const tagPOINT3D topBar(0, 0.965f, 1);
    const tagPOINT3D inside(-0.6f, 0, 1);
    const tagPOINT3D outside(-1.3f, 0, 1);
    const stPixelCase cases[] = {
        {"the crate inside the frame", ScreenX(crate), ScreenY(crate), {40, 200, 60}},
        {"the frame's left edge", ScreenX(leftBar), ScreenY(leftBar), {250, 200, 40}},
        {"the frame's top edge", ScreenX(topBar), ScreenY(topBar), {250, 200, 40}},
        {"inside the frame, beside the crate", ScreenX(inside), ScreenY(inside), BACKGROUND},
        {"outside the frame", ScreenX(outside), ScreenY(outside), BACKGROUND},
    };
    ExpectPixels(Shot("frame.png"), cases, 3);
}

TEST_F(DisplayTest, AViewWithoutALookOfItsOwnSharesTheMainViews)
{
    Open("wait 2 frames\nscreenshot " + m_dir.File("shared.png") + "\nclose\n");
    const unsigned char grey[4] = {60, 60, 60, 255};
    Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
    const tagPOINT2D corner(0.75f, 0.0f);
    const tagPOINT2D quarter(0.25f, 0.25f);
    ASSERT_TRUE(Scene()->CreateViewport(&corner, &quarter, RENDER_SCENE_TARGET, 1, 0.0f));
    m_renderer.Run();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());
    const CScreenshot shot = Shot("shared.png");
    EXPECT_TRUE(shot.IsNear(780, 20, BACKGROUND, 3)) << "not black: " << TestSupport::Describe(shot.At(780, 20));
}

TEST_F(DisplayTest, TheCursorFollowsTheMouse)
{
    // Shots in frames 2, 4 and 6: a screenshot ends its frame's lines.
    Open("move 200 150\nwait 1 frames\nscreenshot " + m_dir.File("a.png") + "\nmove 600 450\n" +
         "wait 1 frames\nscreenshot " + m_dir.File("b.png") + "\nwait 1 frames\nscreenshot " + m_dir.File("c.png") +
         "\nclose\n");
    const unsigned char grey[4] = {60, 60, 60, 255};
    Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
    // The game hides the cursor in the fifth frame.
    m_frames.after = [this](int frame)
    {
        if (frame == 5)
            Gui()->SetMouseCursor(nullptr, false, false);
    };
    m_renderer.Run();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());
    const CScreenshot a = Shot("a.png");
    const CScreenshot b = Shot("b.png");
    const CScreenshot c = Shot("c.png");
    // The arrow's body lies just below and right of its tip.
    EXPECT_TRUE(a.IsNear(202, 158, WHITE, 8)) << TestSupport::Describe(a.At(202, 158));
    EXPECT_TRUE(a.IsNear(602, 458, BACKGROUND, 3)) << TestSupport::Describe(a.At(602, 458));
    EXPECT_TRUE(b.IsNear(602, 458, WHITE, 8)) << TestSupport::Describe(b.At(602, 458));
    EXPECT_TRUE(b.IsNear(202, 158, BACKGROUND, 3)) << TestSupport::Describe(b.At(202, 158));
    EXPECT_EQ(c.Count(590, 440, 40, 40, WHITE, 8), 0);
}

// The player's pointer stands somewhere before the game starts: the cursor
// starts there, before the mouse has moved and before the display has told
// of the pointer entering the window, whether it stands over the window or
// beside it.
TEST_F(DisplayTest, TheCursorStartsWhereThePointerStands)
{
    // The connection stays open while the window opens: a virtual display
    // without clients would start afresh, with its pointer in the middle.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window root = DefaultRootWindow(display);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    // The window opens in the middle of the screen.
    const int left = (screenWidth - WIDTH) / 2;
    const int top = (screenHeight - HEIGHT) / 2;
    const struct
    {
        const char* where;
        int x; // client pixels
        int y;
    } cases[] = {
        {"over the window", 188, 166},
        {"below and right of the window", WIDTH + 50, HEIGHT + 40},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        ClipCursor(nullptr);
        SetCursorPos(0, 0);
        XWarpPointer(display, None, root, 0, 0, 0, 0, left + c.x, top + c.y);
        XSync(display, False);
        Open("wait 1 frames\nscreenshot " + m_dir.File("start.png") + "\nclose\n");
        HWND window = m_renderer.GetWindowHandle();
        Window child = 0;
        int windowX = 0;
        int windowY = 0;
        ASSERT_TRUE(XTranslateCoordinates(display, static_cast<Window>(GetNativeWindowId(window)), root, 0, 0,
                                          &windowX, &windowY, &child));
        ASSERT_EQ(windowX, left);
        ASSERT_EQ(windowY, top);
        POINT cursor = {-1, -1};
        ASSERT_TRUE(GetCursorPos(&cursor));
        ScreenToClient(window, &cursor);
        EXPECT_EQ(cursor.x, c.x);
        EXPECT_EQ(cursor.y, c.y);
        const unsigned char grey[4] = {60, 60, 60, 255};
        Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
        m_renderer.Run();
        EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());
        const CScreenshot shot = Shot("start.png");
        // The arrow's body lies just below and right of its tip, if it is in
        // the window at all; the corner shows nothing.
        if (c.x < WIDTH && c.y < HEIGHT)
        {
            EXPECT_TRUE(shot.IsNear(c.x + 2, c.y + 8, WHITE, 8)) << TestSupport::Describe(shot.At(c.x + 2, c.y + 8));
        }
        EXPECT_EQ(shot.Count(0, 0, 20, 20, WHITE, 8), 0);
        m_renderer.Shutdown();
    }
    XCloseDisplay(display);
}

TEST_F(DisplayTest, AScreenshotShowsWhatTheLinesBeforeItDid)
{
    // The move after the screenshot waits for the next frame.
    Open("move 200 150\nwait 1 frames\nscreenshot " + m_dir.File("a.png") + "\nmove 600 450\nscreenshot " +
         m_dir.File("b.png") + "\nclose\n");
    const unsigned char grey[4] = {60, 60, 60, 255};
    Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
    m_renderer.Run();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());
    const CScreenshot a = Shot("a.png");
    const CScreenshot b = Shot("b.png");
    EXPECT_TRUE(a.IsNear(202, 158, WHITE, 8)) << TestSupport::Describe(a.At(202, 158));
    EXPECT_TRUE(a.IsNear(602, 458, BACKGROUND, 3)) << TestSupport::Describe(a.At(602, 458));
    EXPECT_TRUE(b.IsNear(602, 458, WHITE, 8)) << TestSupport::Describe(b.At(602, 458));
    EXPECT_TRUE(b.IsNear(202, 158, BACKGROUND, 3)) << TestSupport::Describe(b.At(202, 158));
}

TEST_F(DisplayTest, RealKeysAndMouseReachTheInputModule)
{
    // The input script's keys are sent to the window as real key events too.
    Open("wait 12 frames\nkey s\nwait 4 frames\nclose\n");
    HWND window = m_renderer.GetWindowHandle();
    const std::string id = std::to_string(GetNativeWindowId(window));
    ASSERT_NE(GetNativeWindowId(window), 0u);
    stListener listener(m_renderer);
    ASSERT_NO_FATAL_FAILURE(Listen(listener));
    ASSERT_TRUE(listener.relay.HasKeyboardDevice());
    CKeyRelayInstance& relay = listener.relay;
    const std::vector<std::string>& log = listener.log;
    // The X server brings the key; xdotool moves and clicks the mouse as a
    // player would.
    m_frames.after = [&](int frame)
    {
        int status = 0;
        if (frame == 2)
            TypeKey(GetNativeWindowId(window), XK_a);
        else if (frame == 5)
            status = std::system(("xdotool mousemove --window " + id + " --sync 123 45").c_str());
        else if (frame == 8)
            status = std::system("xdotool click 1");
        EXPECT_EQ(status, 0) << "xdotool in frame " << frame;
    };
    m_renderer.Run();
    EXPECT_LT(m_frames.frame, 100);
    relay.Shutdown();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());

    auto has = [&log](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    std::string all;
    for (const std::string& line : log)
        all += line + "\n";
    EXPECT_TRUE(has("sink KeyDown 30")) << all;
    EXPECT_TRUE(has("sink KeyUp 30")) << all;
    EXPECT_NE(all.find("sink MouseMove 123 45"), std::string::npos) << all;
    EXPECT_TRUE(has("sink LeftDown 123 45 1")) << all;
    EXPECT_TRUE(has("sink LeftUp 123 45 0")) << all;
    EXPECT_TRUE(has("sink KeyDown 31")) << all;
    EXPECT_TRUE(has("sink KeyUp 31")) << all;
}

// A key held, as a player holds an arrow key to turn the camera: the X
// server repeats it while it is down, and the input module still sees one
// press and, when it is let go, one release.
TEST_F(DisplayTest, AKeyHeldPastTheKeyboardsRepeatIsOnePressAndOneRelease)
{
    Open("wait 12 frames\nclose\n");
    HWND window = m_renderer.GetWindowHandle();
    const unsigned long id = GetNativeWindowId(window);
    stListener listener(m_renderer);
    ASSERT_NO_FATAL_FAILURE(Listen(listener));
    CKeyRelayInstance& relay = listener.relay;
    const std::vector<std::string>& log = listener.log;
    std::vector<std::string> seen;
    m_frames.after = [&](int frame)
    {
        if (frame == 2)
            PressKey(id, XK_Left, true);
        else if (frame == 3)
            seen.push_back("frame 3: " + std::to_string(KeysOf(log).size()) + " key events");
        else if (frame == 4)
        {
            // Longer than the keyboard's delay before it repeats a key.
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
        }
        else if (frame == 8)
            PressKey(id, XK_Left, false);
    };
    m_renderer.Run();
    relay.Shutdown();
    // The press is there in the frame after it, not only with the release.
    EXPECT_EQ(seen, std::vector<std::string>{"frame 3: 1 key events"});
    EXPECT_EQ(KeysOf(log), (std::vector<std::string>{"sink KeyDown 203", "sink KeyUp 203"}));
}

// Keys typed while an edit box takes the typing: their characters (and
// backspace) reach the box, and the input module gets the same keys.
TEST_F(DisplayTest, TypedKeysReachTheEditBoxAndTheInputModuleAlike)
{
    Open("wait 2 frames\nkey j\nkey o\nkey o\nwait 1 frames\nkey backspace\n"
         "keydown lshift\nkey e\nkeyup lshift\nwait 2 frames\nclose\n");
    HGUIWidget box = TypingBox();
    ASSERT_NE(box, nullptr);
    stListener listener(m_renderer);
    ASSERT_NO_FATAL_FAILURE(Listen(listener));
    CKeyRelayInstance& relay = listener.relay;
    const std::vector<std::string>& log = listener.log;
    m_renderer.Run();
    relay.Shutdown();
    EXPECT_TRUE(m_renderer.GetScriptError().IsEmpty()) << TestSupport::Narrow(m_renderer.GetScriptError());
    QuorrelGames::qeString typed;
    Gui()->GetEditText(box, typed);
    EXPECT_EQ(TestSupport::Narrow(typed), "joE");
    // j, o twice (a release and the next press of one key are two presses),
    // backspace, shift and e.
    const std::vector<std::string> expected = {
        "sink KeyDown 36",  "sink KeyUp 36",  "sink KeyDown 24", "sink KeyUp 24",  "sink KeyDown 24",
        "sink KeyUp 24",    "sink KeyDown 14", "sink KeyUp 14",  "sink KeyDown 42", "sink KeyDown 18",
        "sink KeyUp 18",    "sink KeyUp 42"};
    EXPECT_EQ(KeysOf(log), expected);
}

// A frame is drawn only when it would look different from the one the window
// shows: each kind of change the game makes is drawn in the frame it is made,
// and a frame after it with nothing changed is not.
TEST_F(DisplayTest, AFrameIsDrawnWhenWhatItShowsChangesAndOnlyThen)
{
    struct stChange
    {
        const char* what;
        std::function<void(HGUIWidget, HRenderNode, HRenderAnimState)> make;
    };
    const stChange CHANGES[] = {
        {"a widget fading", [this](HGUIWidget w, HRenderNode, HRenderAnimState)
         { Gui()->SetAlpha(w, 0.5f); }},
        {"a text changing", [this](HGUIWidget, HRenderNode, HRenderAnimState)
         { Gui()->SetText(Gui()->FindWidget(L"Words"), L"Other words"); }},
        {"a widget moving", [this](HGUIWidget w, HRenderNode, HRenderAnimState)
         {
             const tagPOINT2D to(300, 300);
             Gui()->SetPosition(w, &to);
         }},
        {"a widget hidden", [this](HGUIWidget w, HRenderNode, HRenderAnimState)
         { Gui()->ShowWidget(false, w); }},
        {"the mouse over a button", [this](HGUIWidget, HRenderNode, HRenderAnimState)
         { SimulateMouseMove(m_renderer.GetWindowHandle(), 516, 116); }},
        {"the cursor moving", [this](HGUIWidget, HRenderNode, HRenderAnimState)
         { SimulateMouseMove(m_renderer.GetWindowHandle(), 700, 20); }},
        {"a mesh moving", [this](HGUIWidget, HRenderNode node, HRenderAnimState)
         {
             const tagPOINT3D to(1, 0, 0);
             Mesh()->SetPosition(node, &to);
         }},
        {"an animation going on", [this](HGUIWidget, HRenderNode, HRenderAnimState hop)
         { GetTypedSubInterface<IRenderAnimation>(&m_renderer)->AddTime(hop, 0.1f); }},
        {"the camera turning", [this](HGUIWidget, HRenderNode, HRenderAnimState)
         {
             const tagPOINT3D eye(1, 0, 10);
             GetTypedSubInterface<IRenderCamera>(&m_renderer)->SetCameraPosition(0, &eye);
         }},
        {"the view's colour", [this](HGUIWidget, HRenderNode, HRenderAnimState)
         {
             const unsigned char navy[4] = {20, 20, 160, 255};
             Scene()->SetViewportColour(RENDER_SCENE_MAIN, navy);
         }},
        // A value that reaches only the shaders, with everything else as it was.
        {"only the fog's mode", [this](HGUIWidget, HRenderNode, HRenderAnimState)
         { Scene()->SetFog(RENDER_SCENE_MAIN, RENDER_FOG_LINEAR, FOG_GREY, 0.2f, 0.0f, 19.0f); }},
    };
    for (const stChange& change : CHANGES)
    {
        SCOPED_TRACE(change.what);
        Open("move 100 500\nwait 12 frames\nclose\n");
        const unsigned char grey[4] = {60, 60, 60, 255};
        Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
        Scene()->SetFog(RENDER_SCENE_MAIN, RENDER_FOG_NONE, FOG_GREY, 0.2f, 0.0f, 19.0f);
        const tagPOINT3D eye(0, 0, 10);
        GetTypedSubInterface<IRenderCamera>(&m_renderer)->SetCameraPosition(0, &eye);
        HGUIWidget image = Image(L"Red", L"Red", 100, 100, 32, L"");
        stButtonWidgetData button;
        button.name = L"Button";
        button.imageset = L"Swatches";
        button.image = L"Blue";
        button.position = tagPOINT2D(500, 100);
        button.size = tagPOINT2D(32, 32);
        HGUIWidget blue = Gui()->CreateWidget(GUI_WIDGET_BUTTON, &button);
        Gui()->ShowWidget(true, blue);
        CClickSink clicks;
        Gui()->AddEventSink(blue, &clicks, GUI_EVENT_CLICK);
        stTextWidgetData words;
        words.name = L"Words";
        words.text = L"Some words";
        words.position = tagPOINT2D(100, 300);
        words.size = tagPOINT2D(300, 40);
        Gui()->ShowWidget(true, Gui()->CreateWidget(GUI_WIDGET_TEXT, &words));
        HRenderEntity hopper = nullptr;
        HRenderNode node = Mesh()->CreateMesh(0, L"hopper", L"Hopper.mesh", &hopper, false, true, false);
        IRenderAnimation* animation = GetTypedSubInterface<IRenderAnimation>(&m_renderer);
        HRenderAnimState hop = animation->GetAnimationState(hopper, L"Hop");
        ASSERT_NE(hop, nullptr);
        animation->SetAnimationEnabled(hop, true);
        animation->SetAnimationWeight(hop, 1.0f);
        // Frames drawn before each frame's drawing; the change comes in frame 6.
        std::vector<int> drawnBefore(20, -1);
        m_frames.frame = 0;
        m_frames.after = [&](int frame)
        {
            if (frame < static_cast<int>(drawnBefore.size()))
                drawnBefore[frame] = m_renderer.GetFramesDrawn();
            if (frame == 6)
                change.make(image, node, hop);
        };
        m_renderer.Run();
        auto drawn = [&](int frame) { return drawnBefore[frame + 1] - drawnBefore[frame] == 1; };
        EXPECT_TRUE(drawn(1)) << "the first frame";
        EXPECT_FALSE(drawn(4)) << "a frame with nothing new";
        EXPECT_FALSE(drawn(5)) << "a frame with nothing new";
        EXPECT_TRUE(drawn(6)) << "the frame of the change";
        EXPECT_FALSE(drawn(8)) << "a frame after it with nothing new";
        m_renderer.Shutdown();
    }
}

// Particles in flight move on their clock, so each frame is drawn; held,
// they stand where they are and no frame is drawn until the clock is let go.
TEST_F(DisplayTest, HeldParticlesStandStillAndDrawNoFrame)
{
    Open("move 100 500\nwait 16 frames\nclose\n");
    IRenderParticles* particles = GetTypedSubInterface<IRenderParticles>(&m_renderer);
    const tagPOINT3D eye(0, 0, 10);
    GetTypedSubInterface<IRenderCamera>(&m_renderer)->SetCameraPosition(0, &eye);
    HRenderNode emitter = Scene()->CreateNode(0, true, nullptr);
    // Born now, it flies far longer than the test.
    const std::uint32_t births[1] = {particles->GetTime()};
    particles->SetParticles(emitter, births, 1, 1000.0f);
    std::vector<int> drawnBefore(20, -1);
    m_frames.after = [&](int frame)
    {
        if (frame < static_cast<int>(drawnBefore.size()))
            drawnBefore[frame] = m_renderer.GetFramesDrawn();
        if (frame == 5)
            particles->Hold(true);
        if (frame == 10)
            particles->Hold(false);
    };
    m_renderer.Run();
    auto drawn = [&](int frame) { return drawnBefore[frame + 1] - drawnBefore[frame] == 1; };
    EXPECT_TRUE(drawn(3)) << "in flight";
    EXPECT_TRUE(drawn(4)) << "in flight";
    EXPECT_FALSE(drawn(7)) << "held";
    EXPECT_FALSE(drawn(8)) << "held";
    EXPECT_TRUE(drawn(12)) << "let go";
    EXPECT_TRUE(drawn(13)) << "let go";
}

// A window that lost what it showed is drawn again in the next frame, though
// nothing in what it shows changed.
TEST_F(DisplayTest, AWindowUncoveredOrShownAgainIsDrawnAgain)
{
    const struct
    {
        const char* what;
        std::function<void(Display*, Window)> make;
    } CASES[] = {
        {"uncovered: another window over it goes",
         [](Display* display, Window window)
         {
             const Window cover = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1024, 768, 0, 0, 0);
             XMapRaised(display, cover);
             XSync(display, False);
             XDestroyWindow(display, cover);
         }},
        {"shown again: taken off the screen and put back",
         [](Display* display, Window window)
         {
             XUnmapWindow(display, window);
             XSync(display, False);
             XMapWindow(display, window);
         }},
    };
    for (const auto& c : CASES)
    {
        SCOPED_TRACE(c.what);
        Open("move 100 500\nwait 12 frames\nclose\n");
        const unsigned char grey[4] = {60, 60, 60, 255};
        Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
        Image(L"Red", L"Red", 100, 100, 32, L"");
        // Windows coming and going move the pointer over it: no cursor shows where.
        Gui()->SetMouseCursor(nullptr, false, false);
        const unsigned long id = GetNativeWindowId(m_renderer.GetWindowHandle());
        std::vector<int> drawnBefore(20, -1);
        m_frames.frame = 0;
        m_frames.after = [&](int frame)
        {
            if (frame < static_cast<int>(drawnBefore.size()))
                drawnBefore[frame] = m_renderer.GetFramesDrawn();
            if (frame != 6)
                return;
            Display* display = XOpenDisplay(nullptr);
            ASSERT_NE(display, nullptr);
            c.make(display, id);
            XSync(display, False);
            XCloseDisplay(display);
            // The window's events reach its own connection before the next frame reads them.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        };
        m_renderer.Run();
        auto drawn = [&](int frame) { return drawnBefore[frame + 1] - drawnBefore[frame] == 1; };
        EXPECT_TRUE(drawn(1)) << "the first frame";
        EXPECT_FALSE(drawn(4)) << "a frame with nothing new";
        EXPECT_FALSE(drawn(5)) << "a frame with nothing new";
        EXPECT_TRUE(drawn(7)) << "the frame after the window lost what it showed";
        EXPECT_FALSE(drawn(9)) << "a frame after it with nothing new";
        m_renderer.Shutdown();
    }
}

TEST_F(DisplayTest, LosingTheFocusFreesTheCursorAndGettingItBackClipsItAgain)
{
    Open("wait 30 frames\nclose\n");
    HWND window = m_renderer.GetWindowHandle();
    const unsigned long id = GetNativeWindowId(window);
    CKeyRelayInstance relay;
    ASSERT_TRUE(relay.Initialise(window, WIDTH, HEIGHT, true));
    CClosingSink closing(m_renderer);
    relay.AddEventSink(&closing, EVENT_SINK_WINDOW);
    m_frames.relay = &relay;
    std::vector<std::string> seen;
    auto note = [&](int frame)
    {
        seen.push_back("frame " + std::to_string(frame) + (GetFocus() == window ? " focused" : " not focused") +
                       (IsCursorClipped() ? " clipped" : " free"));
    };
    m_frames.after = [&](int frame)
    {
        if (frame == 2)
            FocusWindow(id);
        else if (frame == 8)
        {
            note(frame);
            FocusWindow(0);
        }
        else if (frame == 16)
        {
            note(frame);
            FocusWindow(id);
        }
        else if (frame == 24)
            note(frame);
    };
    m_renderer.Run();
    relay.Shutdown();
    const std::vector<std::string> expected = {"frame 8 focused clipped", "frame 16 not focused free",
                                               "frame 24 focused clipped"};
    EXPECT_EQ(seen, expected);
}

// A picture wider or taller than the renderer takes is refused, with the
// image set's message, before its pixels are decoded.
TEST_F(DisplayTest, APictureLargerThanTheRendererTakesIsRefused)
{
    Open("close\n");
    const struct
    {
        int width, height;
        bool loads;
    } cases[] = {{4097, 1, false}, {1, 4097, false}, {8192, 2, false}, {4096, 1, true}, {1, 4096, true}};
    const std::string folder = m_dir.File("large");
    std::filesystem::create_directories(folder);
    CImageSetLibrary library;
    library.SetFolder(TestSupport::Wide(folder).c_str());
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        const std::string size = std::to_string(c.width) + "," + std::to_string(c.height);
        const std::string name = "Large" + std::to_string(i);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(IMG_SavePNG(picture, (folder + "/" + name + ".png").c_str()), 0);
        SDL_FreeSurface(picture);
        TestSupport::WriteFile(folder + "/" + name + ".xml", "<imageset name='" + name + "' size='" + size +
                                                                 "'>\n<image name='" + name +
                                                                 "_dot' size='1,1' position='0,0'/>\n</imageset>\n");
        testing::internal::CaptureStderr();
        const CImageSetLibrary::stImageSet* set = library.Find(TestSupport::Wide(name).c_str());
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(set != nullptr, c.loads) << size << ": " << warnings;
        if (!c.loads)
        {
            EXPECT_NE(warnings.find("image set " + folder + "/" + name + ".xml: its picture is larger than 4096"),
                      std::string::npos)
                << size << ": " << warnings;
        }
    }
    library.Clear();
}

// A PNG picture of that size, for the image sets of a test.
void WritePicture(const std::string& path, int width, int height)
{
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(IMG_SavePNG(picture, path.c_str()), 0);
    SDL_FreeSurface(picture);
}

// Images without a position follow each other in rows on the picture; one
// with a position goes there, and the row goes on from it.
TEST_F(DisplayTest, ImagesWithoutAPositionAreLaidInRows)
{
    Open("close\n");
    const std::string folder = m_dir.File("rows");
    std::filesystem::create_directories(folder);
    WritePicture(folder + "/Rows.png", 16, 8);
    const struct
    {
        const char* image;
        int x, y;
    } cases[] = {
        {"<image name='A' size='6,4'/>", 0, 0},
        {"<image name='B' size='6,4'/>", 6, 0},
        {"<image name='C' size='6,4'/>", 0, 4},                  // past the right edge: the next row
        {"<image name='D' size='4,2' position='10,4'/>", 10, 4}, // where it says
        {"<image name='E' size='2,2'/>", 14, 4},                 // after D, up to the edge
        {"<image name='F' size='4,2'/>", 0, 6},                  // below D's row, D's height down
    };
    std::string xml = "<imageset name='Rows' size='16,8'>\n";
    for (const auto& c : cases)
        xml += std::string(c.image) + "\n";
    TestSupport::WriteFile(folder + "/Rows.xml", xml + "</imageset>\n");
    CImageSetLibrary library;
    library.SetFolder(TestSupport::Wide(folder).c_str());
    const CImageSetLibrary::stImageSet* set = library.Find(L"Rows");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->width, 16);
    EXPECT_EQ(set->height, 8);
    ASSERT_EQ(set->images.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(set->images[i].x, cases[i].x) << cases[i].image;
        EXPECT_EQ(set->images[i].y, cases[i].y) << cases[i].image;
    }
    library.Clear();
}

// A set that cannot be read draws nothing, and says why, once; a name that
// is not a plain file name, or a set that is not there, says nothing.
TEST_F(DisplayTest, AnImageSetThatCannotBeReadSaysWhy)
{
    Open("close\n");
    const std::string folder = m_dir.File("faulty");
    std::filesystem::create_directories(folder);
    WritePicture(folder + "/Picture.png", 8, 8);
    TestSupport::WriteFile(folder + "/Text.png", "not a picture");
    const struct
    {
        const char* name;
        const char* xml;    // null: no file
        const char* reason; // null: nothing said
    } cases[] = {
        {"NotXml", "<imageset name='NotXml'", "not a readable XML document"},
        {"OutsideFolder", "<imageset file='../Picture.png'/>", "\"file\" must be a file name beside the image set"},
        {"NoPicture", "<imageset/>", "its picture cannot be read"},
        {"NotAPicture", "<imageset file='Text.png'/>", "its picture cannot be read"},
        {"NoSize", "<imageset file='Picture.png'><image name='A'/></imageset>", "an image needs a name and a size"},
        {"NoName", "<imageset file='Picture.png'><image size='1,1'/></imageset>", "an image needs a name and a size"},
        {"BadSize", "<imageset file='Picture.png'><image name='A' size='1'/></imageset>",
         "an image needs a name and a size"},
        {"BadPosition", "<imageset file='Picture.png'><image name='A' size='1,1' position='1,x'/></imageset>",
         "an image's position must be two whole numbers"},
        {"TooWide", "<imageset file='Picture.png'><image name='A' size='9,1'/></imageset>",
         "an image lies outside the picture"},
        {"PastTheBottom",
         "<imageset file='Picture.png'><image name='A' size='8,6'/><image name='B' size='8,4'/></imageset>",
         "an image lies outside the picture"},
        {"PlacedOutside", "<imageset file='Picture.png'><image name='A' size='2,2' position='7,0'/></imageset>",
         "an image lies outside the picture"},
        {"Missing", nullptr, nullptr},
        {"../faulty/Picture", nullptr, nullptr},
    };
    CImageSetLibrary library;
    library.SetFolder(TestSupport::Wide(folder).c_str());
    for (const auto& c : cases)
    {
        if (c.xml)
            TestSupport::WriteFile(folder + "/" + c.name + ".xml", c.xml);
        testing::internal::CaptureStderr();
        EXPECT_EQ(library.Find(TestSupport::Wide(c.name).c_str()), nullptr) << c.name;
        EXPECT_EQ(library.Find(TestSupport::Wide(c.name).c_str()), nullptr) << c.name;
        const std::string warnings = testing::internal::GetCapturedStderr();
        const std::string expected =
            c.reason ? "Renderer: image set " + folder + "/" + c.name + ".xml: " + c.reason + "; it is not drawn\n"
                     : "";
        EXPECT_EQ(warnings, expected) << c.name;
    }
    library.Clear();
}

TEST_F(DisplayTest, EveryImageSetOfTheGameHasItsPicture)
{
    Open("close\n");
    CImageSetLibrary library;
    const std::string folder = TestSupport::RunDir() + "/Games/Wobbleton/Media/imagesets";
    library.SetFolder(TestSupport::Wide(folder).c_str());
    int sets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".xml")
            continue;
        ++sets;
        const std::string name = entry.path().stem().string();
        testing::internal::CaptureStderr();
        const CImageSetLibrary::stImageSet* set = library.Find(TestSupport::Wide(name).c_str());
        const std::string warnings = testing::internal::GetCapturedStderr();
        ASSERT_NE(set, nullptr) << name << ": " << warnings;
        EXPECT_TRUE(warnings.empty()) << warnings;
        EXPECT_FALSE(set->images.empty()) << name;
    }
    EXPECT_GE(sets, 4);
    library.Clear();
}

// A message box is a dialog over the game's window that the player reads and
// closes: the call waits until then, and the window goes on afterwards,
// showing the game where the dialog stood, though the game stands still. A
// long message is laid into lines that fit the window.
TEST_F(DisplayTest, AMessageBoxIsADialogOverTheWindowUntilThePlayerClosesIt)
{
    CPlainTitles titles;
    PlayedByAPlayer(3);
    int size[2] = {WIDTH, HEIGHT};
    ASSERT_TRUE(m_renderer.Initialise(L"DisplayTest", nullptr, size, true, false, 0));
    const unsigned long window = GetNativeWindowId(m_renderer.GetWindowHandle());
    const unsigned char grey[4] = {60, 60, 60, 255};
    Scene()->SetViewportColour(RENDER_SCENE_MAIN, grey);
    m_renderer.SetCoreSink(&m_frames);
    m_renderer.Run();
    const int drawnBefore = m_renderer.GetFramesDrawn();
    ASSERT_GT(drawnBefore, 0);
    std::wstring text = L"The saved progress could not be read:";
    for (int i = 0; i < 12; ++i)
        text += L" /home/player/.local/share/Wobbleton/store.xml";
    TestSupport::CDialogPlayer player;
    // The dialog is a program started afresh, never a copy of this process
    // with locks its other threads held.
    std::vector<std::string> children;
    player.Start("Error", 60, m_dir.File("dialog.png"), [&] { children = ChildPrograms(); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(m_renderer.GetWindowHandle(), text.c_str(), L"Error", MB_ICONERROR), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: " + TestSupport::Narrow(text.c_str()) + "\n")
        << "standard error has it too";
    EXPECT_TRUE(player.IsClosing()) << "the call waits for the player";
    ASSERT_TRUE(player.Finish()) << player.Error();
    const TestSupport::CDialogPlayer::stDialog& dialog = player.Dialog();
    ASSERT_FALSE(children.empty());
    for (const std::string& child : children)
        EXPECT_EQ(std::filesystem::path(child).filename(), "RendererDialog") << child;
    EXPECT_EQ(dialog.over, window);
    EXPECT_LE(dialog.width, WIDTH) << "the text is laid into lines";
    EXPECT_GE(dialog.height, 150) << "in a dozen lines";
    CScreenshot screen;
    std::string error;
    ASSERT_TRUE(screen.Load(m_dir.File("dialog.png"), error)) << error;
    EXPECT_GT(screen.Count(dialog.x, dialog.y, dialog.width, dialog.height, DIALOG, 6),
              dialog.width * dialog.height / 2)
        << "the dialog is drawn on the screen";

    m_renderer.Run();
    EXPECT_EQ(m_frames.frame, 6);
    ASSERT_TRUE(TestSupport::SaveScreen(m_dir.File("after.png")));
    CScreenshot after;
    ASSERT_TRUE(after.Load(m_dir.File("after.png"), error)) << error;
    EXPECT_EQ(after.Count(dialog.x, dialog.y, dialog.width, dialog.height, DIALOG, 2), 0)
        << "nothing of the dialog is left on the window";
    EXPECT_GT(after.Count(dialog.x, dialog.y, dialog.width, dialog.height, BACKGROUND, 3),
              dialog.width * dialog.height / 2)
        << "the game shows where it stood";
}

// A window manager on the test's display while it lives (openbox, as a
// player's desktop has one); Running is false when it could not start.
class CWindowManager
{
public:
    CWindowManager()
    {
        const char* arguments[] = {"openbox", nullptr};
        if (::posix_spawnp(&m_pid, "openbox", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            m_pid = -1;
        // It marks the root window before it takes windows in hand: a window
        // mapped in between would stand unmapped for good. It shows it is
        // ready when it has framed a window of ours.
        for (int tries = 0; m_pid > 0 && tries < 1200 && !Manages(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (m_pid > 0 && Manages())
            m_framing = Frames();
    }
    ~CWindowManager()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool Running() const { return m_pid > 0 && m_framing && Manages(); }

private:
    // A small window of ours, mapped, is put in a frame (its parent is no
    // longer the root). One mapped while it still starts is passed by, so a
    // new one is tried each second, up to the bound.
    static bool Frames()
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        const Window root = DefaultRootWindow(display);
        bool framed = false;
        for (int probes = 0; probes < 60 && !framed; ++probes)
        {
            const Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
            XMapWindow(display, probe);
            XSync(display, False);
            for (int tries = 0; tries < 20 && !framed; ++tries)
            {
                Window rootOf = None;
                Window parent = None;
                Window* children = nullptr;
                unsigned int count = 0;
                if (XQueryTree(display, probe, &rootOf, &parent, &children, &count))
                    framed = parent != root;
                if (children)
                    XFree(children);
                if (!framed)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            XDestroyWindow(display, probe);
            XSync(display, False);
        }
        XCloseDisplay(display);
        return framed;
    }

    static bool Manages()
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        const bool marked = XGetWindowProperty(display, DefaultRootWindow(display),
                                               XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                                               AnyPropertyType, &type, &format, &count, &after, &value) == Success &&
                            count == 1;
        if (value)
            XFree(value);
        XCloseDisplay(display);
        return marked;
    }

    pid_t m_pid = -1;
    bool m_framing = false;
};

// Whether some window holds the pointer: a grab of our own is refused then.
bool PointerHeld()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool held = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask, GrabModeAsync,
                                   GrabModeAsync, None, None, CurrentTime) != GrabSuccess;
    XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return held;
}

// A message during play, while the window has the keyboard and holds the
// pointer (the cursor is kept inside it): the dialog stands in the middle of
// the window with the keyboard, the pointer free, and a click on its OK or
// Return closes it, with or without a window manager. The window then holds
// the pointer again, and nothing the player did to the dialog reaches the
// game.
TEST_F(DisplayTest, ADialogDuringPlayIsClosedByAClickOnOkOrByReturn)
{
    CPlainTitles titles;
    const struct
    {
        const char* name;
        bool manager;
        TestSupport::CDialogPlayer::eClosing closing;
    } rows[] = {
        {"a click on OK, no window manager", false, TestSupport::CDialogPlayer::CLOSE_WITH_CLICK},
        {"Return, no window manager", false, TestSupport::CDialogPlayer::CLOSE_WITH_RETURN},
        {"a click on OK, under a window manager", true, TestSupport::CDialogPlayer::CLOSE_WITH_CLICK},
        {"Return, under a window manager", true, TestSupport::CDialogPlayer::CLOSE_WITH_RETURN},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CWindowManager> manager;
        if (row.manager)
        {
            manager = std::make_unique<CWindowManager>();
            ASSERT_TRUE(manager->Running()) << "openbox is missing: tools/setup installs it";
        }
        PlayedByAPlayer(40);
        int size[2] = {WIDTH, HEIGHT};
        ASSERT_TRUE(m_renderer.Initialise(L"DisplayTest", nullptr, size, true, false, 0));
        m_renderer.SetCoreSink(&m_frames);
        HWND window = m_renderer.GetWindowHandle();
        const unsigned long id = GetNativeWindowId(window);
        stListener listener(m_renderer);
        Listen(listener);
        m_frames.frame = 0;
        TestSupport::CDialogPlayer player;
        player.SetClosing(row.closing);
        bool heldBefore = false;
        bool heldAfter = false;
        bool clippedAfter = false;
        size_t logged = 0;
        m_frames.after = [&](int frame)
        {
            if (frame == 2)
                FocusWindow(id);
            else if (frame == 10)
            {
                heldBefore = IsCursorClipped() && PointerHeld();
                logged = listener.log.size();
                player.Start("Error", 60);
                MessageBoxW(window, L"The mini-game could not be loaded.", L"Error", MB_ICONERROR);
            }
            else if (frame == 30)
            {
                clippedAfter = IsCursorClipped() && GetFocus() == window;
                heldAfter = PointerHeld();
            }
        };
        testing::internal::CaptureStderr();
        m_renderer.Run();
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(player.Finish()) << player.Error();
        EXPECT_TRUE(heldBefore) << "the game held the pointer";
        EXPECT_TRUE(player.PointerWasFree()) << "the dialog stood with the pointer free";
        EXPECT_TRUE(player.HadFocus()) << "the dialog had the keyboard";
        EXPECT_TRUE(clippedAfter) << "the game has the keyboard and the cursor again";
        EXPECT_TRUE(heldAfter) << "the window holds the pointer again";
        const std::vector<std::string> meantime(listener.log.begin() + std::min(logged, listener.log.size()),
                                                listener.log.end());
        for (const std::string& line : meantime)
            EXPECT_TRUE(line.find("Down") == std::string::npos && line.find("Up") == std::string::npos &&
                        line.find(" Key") == std::string::npos)
                << "reached the game: " << line;
        // In the middle of the window, as a window manager's frame lets it.
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        int left = 0;
        int top = 0;
        Window child = None;
        XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &left, &top, &child);
        XCloseDisplay(display);
        const TestSupport::CDialogPlayer::stDialog& dialog = player.Dialog();
        EXPECT_NEAR(dialog.x + dialog.width / 2, left + WIDTH / 2, row.manager ? 12 : 1);
        EXPECT_NEAR(dialog.y + dialog.height / 2, top + HEIGHT / 2, row.manager ? 24 : 1);
        listener.relay.Shutdown();
        m_frames.relay = nullptr;
        m_frames.after = nullptr;
        m_renderer.Shutdown();
    }
}

// While a dialog stands the game waits, and what the player does to its
// window meanwhile (keys, typed letters, clicks) was not meant for the game:
// none of it reaches the input module once the dialog is closed. What the
// player does after it does.
TEST_F(DisplayTest, WhatThePlayerDoesToTheWindowWhileADialogStandsIsDropped)
{
    CPlainTitles titles;
    PlayedByAPlayer(200);
    int size[2] = {WIDTH, HEIGHT};
    ASSERT_TRUE(m_renderer.Initialise(L"DisplayTest", nullptr, size, true, false, 0));
    m_renderer.SetCoreSink(&m_frames);
    HWND window = m_renderer.GetWindowHandle();
    const std::string id = std::to_string(GetNativeWindowId(window));
    // The letters go to an edit box that takes the typing, the keys to the
    // input module.
    HGUIWidget box = TypingBox();
    ASSERT_NE(box, nullptr);
    stListener listener(m_renderer);
    Listen(listener);
    // The renderer knows the input module, as the program sets them up.
    m_renderer.SetKeyRelay(&listener.relay);
    m_frames.frame = 0;
    TestSupport::CDialogPlayer player;
    QuorrelGames::qeString typedAfterDialog;
    size_t logged = 0;
    size_t afterDialog = 0;
    bool sentAfter = false;
    m_frames.after = [&](int frame)
    {
        if (frame == 2)
            FocusWindow(GetNativeWindowId(window));
        else if (frame == 10)
        {
            logged = listener.log.size();
            player.Start("Error", 60, std::string(),
                         [&]
                         {
                             // At the game's window: a key, letters, a click
                             // away from the dialog; then back to the dialog.
                             std::system(("xdotool windowfocus --sync " + id + " key Escape type abc").c_str());
                             std::system(("xdotool mousemove --window " + id + " --sync 20 20 click 1").c_str());
                         });
            MessageBoxW(window, L"The mini-game could not be loaded.", L"Error", MB_ICONERROR);
        }
        else if (frame == 40)
        {
            Gui()->GetEditText(box, typedAfterDialog);
            afterDialog = listener.log.size();
            sentAfter = std::system(("xdotool windowfocus --sync " + id + " key x").c_str()) == 0;
        }
    };
    testing::internal::CaptureStderr();
    m_renderer.Run();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(player.Finish()) << player.Error();
    ASSERT_TRUE(sentAfter);
    ASSERT_LE(logged, afterDialog);
    ASSERT_LE(afterDialog, listener.log.size());
    for (size_t line = logged; line < afterDialog; ++line)
        EXPECT_TRUE(listener.log[line].find("Down") == std::string::npos &&
                    listener.log[line].find("Up") == std::string::npos)
            << "reached the game: " << listener.log[line];
    EXPECT_EQ(TestSupport::Narrow(typedAfterDialog), "") << "typed into the game";
    bool keyAfter = false;
    for (size_t line = afterDialog; line < listener.log.size(); ++line)
        keyAfter = keyAfter || listener.log[line] == "sink KeyDown 45";
    EXPECT_TRUE(keyAfter) << "a key after the dialog reaches the game";
    QuorrelGames::qeString typed;
    Gui()->GetEditText(box, typed);
    EXPECT_EQ(TestSupport::Narrow(typed), "x") << "and types its letter";
    m_renderer.SetKeyRelay(nullptr);
    listener.relay.Shutdown();
    m_frames.relay = nullptr;
    m_frames.after = nullptr;
    m_renderer.Shutdown();
}

// Start-up that stops before the window opens still tells the player: the
// dialog stands on its own.
TEST_F(DisplayTest, BeforeTheWindowOpensAMessageBoxIsADialogOfItsOwn)
{
    CPlainTitles titles;
    PlayedByAPlayer(1);
    // A signal that the program handles (as it does Ctrl-C) while the dialog
    // stands interrupts the wait, which goes on.
    struct sigaction noted = {};
    noted.sa_handler = [](int) {};
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGUSR1, &noted, &before), 0);
    const pthread_t waiting = ::pthread_self();
    TestSupport::CDialogPlayer player;
    player.Start("Error", 60, std::string(), [waiting] { ::pthread_kill(waiting, SIGUSR1); });
    ASSERT_NE(GetMessageBoxDialog(), nullptr);
    EXPECT_TRUE(GetMessageBoxDialog()->Show(L"Wobbleton could not start.", L"Error", MB_ICONERROR))
        << "the message was shown";
    EXPECT_TRUE(player.IsClosing()) << "the call waits for the player";
    ASSERT_TRUE(player.Finish()) << player.Error();
    ::sigaction(SIGUSR1, &before, nullptr);
    EXPECT_EQ(player.Dialog().over, 0u);
}

// The running dialog programs that this process started.
std::vector<pid_t> OwnDialogs()
{
    std::vector<pid_t> found;
    const std::string program = TestSupport::RunDir() + "/Modules/RendererDialog";
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        std::error_code error;
        const std::filesystem::path exe = std::filesystem::read_symlink(entry.path() / "exe", error);
        if (error || !std::filesystem::equivalent(exe, program, error) || error)
            continue;
        // The parent is the fourth field of stat, after the name in brackets.
        const std::string stat = TestSupport::ReadFile((entry.path() / "stat").string());
        const size_t named = stat.rfind(')');
        int parent = 0;
        if (named != std::string::npos && std::sscanf(stat.c_str() + named + 1, " %*c %d", &parent) == 1 &&
            parent == ::getpid())
            found.push_back(static_cast<pid_t>(std::strtol(entry.path().filename().c_str(), nullptr, 10)));
    }
    return found;
}

// A Ctrl-C reaches the dialog as it reaches every program of the terminal:
// it ends the dialog however the thread that showed it blocks signals (a
// game's thread that leaves them to another), and the wait ends with it.
TEST_F(DisplayTest, ACtrlCEndsADialogShownFromAThreadThatBlocksIt)
{
    CPlainTitles titles;
    PlayedByAPlayer(1);
    ASSERT_NE(GetMessageBoxDialog(), nullptr);
    std::atomic<bool> ended{false};
    std::thread showing(
        [&ended]
        {
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, SIGINT);
            sigaddset(&blocked, SIGTERM);
            ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
            GetMessageBoxDialog()->Show(L"Wobbleton could not start.", L"Error", MB_ICONERROR);
            ended = true;
        });
    // Bounds that a load meets only when something is wrong.
    const std::string shown = "timeout 60 xdotool search --sync --onlyvisible --name '^Error$' >/dev/null 2>&1";
    const bool dialogShown = std::system(shown.c_str()) == 0;
    const std::vector<pid_t> dialogs = OwnDialogs();
    for (pid_t dialog : dialogs)
        ::kill(dialog, SIGINT);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool endedByCtrlC = ended;
    for (pid_t dialog : OwnDialogs())
        ::kill(dialog, SIGKILL);
    showing.join();
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(endedByCtrlC) << "the dialog stood through the Ctrl-C, and the wait with it";
}

// The dialog program stands for the game that started it, and ends with it:
// given the id of another program, or of a game that has ended already, it
// shows nothing and ends at once.
TEST_F(DisplayTest, TheDialogProgramShowsNothingForAGameThatIsNotItsParent)
{
    CPlainTitles titles;
    // Another program, still running, and one that has ended.
    pid_t other = 0;
    const char* sleeping[] = {"sleep", "120", nullptr};
    ASSERT_EQ(::posix_spawnp(&other, "sleep", nullptr, nullptr, const_cast<char**>(sleeping), environ), 0);
    pid_t gone = 0;
    const char* ending[] = {"true", nullptr};
    ASSERT_EQ(::posix_spawnp(&gone, "true", nullptr, nullptr, const_cast<char**>(ending), environ), 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const struct
    {
        const char* name;
        pid_t game;
    } rows[] = {
        {"another program", other},
        {"a game already gone", gone},
    };
    const std::string program = TestSupport::RunDir() + "/Modules/RendererDialog";
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string game = std::to_string(row.game);
        const char* arguments[] = {program.c_str(), game.c_str(), "0", "error", "Error", "Not for this game.", nullptr};
        pid_t dialog = 0;
        ASSERT_EQ(::posix_spawn(&dialog, program.c_str(), nullptr, nullptr, const_cast<char**>(arguments), environ),
                  0);
        // It ends by itself before it could show; a dialog that shows is
        // seen standing, then ended here.
        int status = 0;
        pid_t ended = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((ended = ::waitpid(dialog, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (ended == 0)
        {
            ::kill(dialog, SIGKILL);
            ::waitpid(dialog, nullptr, 0);
        }
        ASSERT_EQ(ended, dialog) << "the dialog stood for a game that is not its parent";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    }
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
}

// A dialog that cannot be shown (here its program finds no display) says so.
TEST_F(DisplayTest, AMessageBoxThatCannotBeShownSaysSo)
{
    PlayedByAPlayer(1);
    ASSERT_NE(GetMessageBoxDialog(), nullptr);
    CScopedVariable display("DISPLAY", ":9999");
    EXPECT_FALSE(GetMessageBoxDialog()->Show(L"Wobbleton could not start.", L"Error", MB_ICONERROR));
}

// A run that an input script plays never waits on a dialog: the message is
// on standard error alone.
TEST_F(DisplayTest, ARunPlayedByAScriptShowsNoDialog)
{
    CPlainTitles titles;
    Open("wait 1 frames\nclose\n");
    TestSupport::CDialogPlayer player;
    player.Start("Error", 3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(m_renderer.GetWindowHandle(), L"Played by a script.", L"Error", MB_ICONERROR), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Played by a script.\n");
    EXPECT_FALSE(player.Finish()) << "a dialog was shown";
    EXPECT_FALSE(player.IsClosing());
}
}
