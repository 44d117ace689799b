/*
 * Support for the PanelKit tests against the real modules. SetUp points the library loader at the
 * run tree, writes empty settings and starts the renderer and KeyRelay on a headless window;
 * TearDown shuts down whatever was started, in reverse order. Settings rewrites one settings file
 * in a shared media folder and loads it, Pump runs one renderer frame so that queued simulated
 * input reaches the GUI, and TakeSounds reads started sounds back from the headless trace. Near
 * and the recording sink give readable failures and event lines.
 */
#include "tests/Objects/PanelKit/GuiFixture.h"

#include <cmath>
#include <filesystem>

#include "foundation/CKeyRelay.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "foundation/ICoreSink.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "tests/support/TestSupport.h"

namespace
{
// The GUI's four sound names: Media links each one to its .ogg file in the run tree, and Settings
// lists them as sound1 to sound4.
const char* const GUI_SOUNDS[] = {"General_ButtonClick", "General_ButtonHover", "General_CheckboxClick",
                                   "General_CheckboxHover"};

// Ends the renderer's run after its first frame.
class COneFrame : public ICoreSink
{
public:
    // Closing the renderer from its first core update makes Run return after one frame.
    void Update(int, float) override { CRenderer().GetInterface()->Close(); }
};

// One media folder for the whole run: the settings store keeps the base path
// of its first package.
const TestSupport::CTempDir& Media()
{
    // Function-local statics: the folder is made once and lives for the whole run, and filled
    // keeps the links from being made twice.
    static const TestSupport::CTempDir media;
    static bool filled = false;
    if (!filled)
    {
        filled = true;
        namespace fs = std::filesystem;
        fs::create_directories(media.File("sounds"));
        for (const char* sound : GUI_SOUNDS)
            fs::create_symlink(TestSupport::RunDir() + "/Games/Wobbleton/Media/sounds/" + sound + ".ogg",
                               media.File(std::string("sounds/") + sound + ".ogg"));
        // The string table that Settings names in StringsFile; id_12 is what text='@12' shows.
        TestSupport::WriteFile(media.File("strings.xml"),
                               "<Strings><Text id_1='Play' id_2='Quit' id_12='Options'/></Strings>\n");
    }
    return media;
}
}

testing::AssertionResult Near(const QuorrelGames::tagPOINT2D& actual, const QuorrelGames::tagPOINT2D& expected,
                              float tolerance)
{
    // The tolerance is inclusive on each axis, and no combined distance is used.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

testing::AssertionResult Near(const QuorrelGames::tagPOINT3D& actual, const QuorrelGames::tagPOINT3D& expected,
                              float tolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

void CRecordingGuiSink::OnClick(const wchar_t* name)
{
    events.push_back("click:" + TestSupport::Narrow(name));
}

void CRecordingGuiSink::OnHover(const wchar_t* name, bool over)
{
    events.push_back("hover:" + TestSupport::Narrow(name) + (over ? ":in" : ":out"));
}

void CRecordingGuiSink::OnPress(const wchar_t* name, bool down, int value)
{
    events.push_back("press:" + TestSupport::Narrow(name) + (down ? ":down:" : ":up:") + std::to_string(value));
}

void CRecordingGuiSink::OnDrag(const wchar_t* name, int x, int y)
{
    events.push_back("drag:" + TestSupport::Narrow(name) + ":" + std::to_string(x) + "," + std::to_string(y));
}

std::string CGuiFixture::MediaPath()
{
    return Media().Path();
}

void CGuiFixture::SetUp()
{
    // Module libraries load from the run tree; TearDown clears this root again.
    QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
    // A new trace recorder for each test, with the read position reset, so TakeSounds starts from
    // its first line.
    m_trace = std::make_unique<CHeadlessTraceRecorder>();
    m_traceSeen = 0;
    ResetSimulatedButtons();
    // Empty settings are loaded before the modules start, so no section left by an earlier test is
    // seen.
    Settings("", "");

    CRenderer renderer;
    ASSERT_NE(renderer.GetInterface(), nullptr) << "Modules/Renderer must be built";
    ASSERT_TRUE(renderer.GetInterface()->Initialise(L"Wobbleton", nullptr, nullptr, true, false, 0));
    m_window = renderer.GetWindowHandle();
    CKeyRelay keyRelay;
    ASSERT_NE(keyRelay.GetInterface(), nullptr) << "Modules/KeyRelay must be built";
    // This 800 by 600 is the size the text tests scale widget sizes by.
    ASSERT_TRUE(keyRelay.GetInterface()->Initialise(m_window, 800, 600, true));
}

void CGuiFixture::TearDown()
{
    // Only modules this test started are shut down: the scene marshal first, then sound, then
    // KeyRelay and the renderer.
    if (m_sceneMarshal)
        CSceneMarshal().GetInterface()->Shutdown();
    if (m_sound)
        CSoundHub().GetInterface()->Shutdown();
    if (CKeyRelay().GetInterface())
        CKeyRelay().GetInterface()->Shutdown();
    if (CRenderer().GetInterface())
        CRenderer().GetInterface()->Shutdown();
    ResetSimulatedButtons();
    m_trace.reset();
    QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
}

void CGuiFixture::Settings(const std::string& general, const std::string& sections)
{
    std::string sounds;
    // i + 1 numbers the attributes from 1, giving sound1='General_ButtonClick,sfx' and so on.
    for (size_t i = 0; i < std::size(GUI_SOUNDS); ++i)
        sounds += " sound" + std::to_string(i + 1) + "='" + GUI_SOUNDS[i] + ",sfx'";
    const std::string file = Media().File("settings.xml");
    // BasePath is the media folder, which holds strings.xml and the sound links.
    TestSupport::WriteFile(file, "<Settings BasePath='" + Media().Path() + "'>\n<General StringsFile='strings.xml' " +
                                     general + "/>\n<Sounds" + sounds + "/>\n" + sections + "\n</Settings>\n");
    CPackages packages;
    ASSERT_NE(packages.GetInterface(), nullptr) << "Modules/Packages must be built";
    // The library tests' LoadLayout passes false in this place to load a file over these settings.
    ASSERT_TRUE(packages.GetInterface()->Load(TestSupport::Wide(file).c_str(), true, nullptr));
}

void CGuiFixture::StartSound()
{
    CSoundHub soundHub;
    ASSERT_NE(soundHub.GetInterface(), nullptr) << "Modules/SoundHub must be built";
    ASSERT_TRUE(soundHub.GetInterface()->Initialise(m_window));
    m_sound = true;
}

void CGuiFixture::StartSceneMarshal()
{
    CSceneMarshal sceneMarshal;
    ASSERT_NE(sceneMarshal.GetInterface(), nullptr) << "Modules/SceneMarshal must be built";
    ASSERT_TRUE(sceneMarshal.GetInterface()->Initialise());
    m_sceneMarshal = true;
}

void CGuiFixture::Pump()
{
    CRenderer renderer;
    COneFrame core;
    // The sink is set only for this frame and cleared afterwards, so the renderer never keeps a
    // pointer to the local core.
    renderer.GetInterface()->SetCoreSink(&core);
    renderer.GetInterface()->Run();
    renderer.GetInterface()->SetCoreSink(nullptr);
}

void CGuiFixture::MoveMouse(int x, int y)
{
    SimulateMouseMove(m_window, x, y);
    Pump();
}

void CGuiFixture::PressMouse()
{
    SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, true);
    Pump();
}

void CGuiFixture::ReleaseMouse()
{
    SimulateMouseButton(m_window, HEADLESS_BUTTON_LEFT, false);
    Pump();
}

void CGuiFixture::ClickAt(int x, int y)
{
    MoveMouse(x, y);
    PressMouse();
    // Each step pumps its own frame, so the press and the release arrive in separate frames.
    ReleaseMouse();
}

IRenderGUI* CGuiFixture::Gui()
{
    return CRenderer().GetGUI();
}

HGUIWidget CGuiFixture::Find(const wchar_t* name)
{
    return Gui()->FindWidget(name);
}

std::vector<std::string> CGuiFixture::TakeSounds()
{
    const std::wstring prefix = L"sound started \"";
    std::vector<std::string> sounds;
    const std::vector<std::wstring>& lines = m_trace->Lines();
    // m_traceSeen persists across calls, so each trace line is read only once.
    for (; m_traceSeen < lines.size(); ++m_traceSeen)
    {
        const std::wstring& line = lines[m_traceSeen];
        if (line.rfind(prefix, 0) == 0)
            sounds.push_back(Unicode::ToUtf8(line.substr(prefix.size(), line.size() - prefix.size() - 1).c_str()));
    }
    return sounds;
}
