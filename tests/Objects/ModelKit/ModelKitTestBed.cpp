/*
 * The tests share a fixture. Once per program, a global environment builds a temporary run tree
 * that links every entry of the real run directory, except that Modules/Renderer.so points at the
 * recording module, and makes that tree the library root. Each test's SetUp starts the renderer
 * through that tree, writes SETTINGS to a temporary file, loads it as its own package and starts
 * the scene marshal. TearDown undoes these steps in reverse. The helpers read back the recorded
 * call log, filtered by operation name, and read node state from the renderer's scene, mesh,
 * animation and physics interfaces.
 */
#include "tests/Objects/ModelKit/ModelKitTestBed.h"

#include <cmath>
#include <filesystem>

#include "foundation/CModelKit.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "platform/base/Utils/CLibraryLoader.h"

using QuorrelGames::tagPOINT3D;

namespace ModelKitTest
{
// Besides plain descriptions, some point at themselves or at each other in a ring (Echo, Ping and
// Pong, Tick and Tock, Mirror). Others name descriptions absent from the package (Missing,
// NoSuchShadow), use renderset 99, or put words where numbers go (Cheer).
const char* const SETTINGS = R"(<settings>
  <Environment groundLevel="-2.5"/>

  <mesh.Crate mesh="Block.mesh" renderset="1" pos="1,2,3" scale="2,2,2" rotate="0,90,0" texture="crate.png"
    fixUnitY="1" castShadows="1" detachOnHide="1" querymask="3"/>
  <mesh.Plain mesh="Block.mesh"/>
  <mesh.NoMesh renderset="1" pos="1,2,3" querymask="5"/>
  <mesh.EmptyMesh mesh=""/>
  <mesh.LostScene mesh="Block.mesh" renderset="99" meshshadow="Blot"/>

  <mesh.Doctor mesh="WitchDoctor.mesh" meshshadow="Blot" pos="4,1,-2" initialAnimation="1"
    animation1="Idle,1.0,0.25,1" animation2="Wave,1.0,0.5,2" animation3="Dance,2,0" animation4="Cheer,fast,slow,1"/>
  <mesh.Nurse mesh="WitchDoctor.mesh" meshshadow="Blot" initialAnimation="0" animation1="Idle,1.0,0.25,1"/>
  <mesh.Blot mesh="CharacterShadow.mesh"/>
  <mesh.Lonely mesh="Block.mesh" meshshadow="NoSuchShadow"/>

  <mesh.Cart mesh="Block.mesh" submesh1="WheelA" submesh2="WheelB" submesh3="Missing" submesh4="WheelC"/>
  <mesh.WheelA mesh="Block.mesh" pos="1,0,0"/>
  <mesh.WheelB mesh="Block.mesh" pos="-1,0,0"/>
  <mesh.WheelC mesh="Block.mesh"/>
  <mesh.Wagon mesh="Block.mesh" meshshadow="Blot" submesh1="WheelA" submesh2="WheelB" physicsType="1"/>

  <mesh.Ball mesh="Block.mesh" physicsType="2" gravity="-5" elasticity="0.5" friction="20" mass="2"
    angularfactor="0.25" primitivesize="1,2,3" radius="0.75"/>
  <mesh.Box mesh="Block.mesh" physicsType="1"/>
  <mesh.Ghost mesh="Block.mesh" physicsType="1" createphysicsbody="0"/>
  <mesh.Still mesh="Block.mesh" physicsType="0" createphysicsbody="1" gravity="-1"/>

  <mesh.Mirror mesh="Block.mesh" meshshadow="Mirror"/>
  <mesh.Echo mesh="Block.mesh" submesh1="Echo" submesh2="WheelC"/>
  <mesh.Ping mesh="Block.mesh" submesh1="Pong"/>
  <mesh.Pong mesh="Block.mesh" submesh1="Ping"/>
  <mesh.Tick mesh="Block.mesh" meshshadow="Tock"/>
  <mesh.Tock mesh="CharacterShadow.mesh" submesh1="Tick"/>
</settings>
)";

namespace
{
// This is the first package's name; each package loaded later appends the package count to it.
const wchar_t* const PACKAGE = L"ModelKitTest";

// The build's run tree, with the recording renderer served as the rendering
// module; every test of the program loads its libraries from here.
class CRecordingRunTree : public testing::Environment
{
public:
    // Every top-level entry except Modules becomes a symlink. Modules itself becomes a real
    // directory so that one file in it can differ: Renderer.so is linked to the recording module,
    // and the other modules are linked as they are.
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const fs::path run = TestSupport::RunDir();
        const fs::path tree = m_dir.Path();
        for (const fs::directory_entry& entry : fs::directory_iterator(run))
            if (entry.path().filename() != "Modules")
                fs::create_symlink(entry.path(), tree / entry.path().filename());
        fs::create_directory(tree / "Modules");
        for (const fs::directory_entry& entry : fs::directory_iterator(run / "Modules"))
            if (entry.path().filename() != "Renderer.so")
                fs::create_symlink(entry.path(), tree / "Modules" / entry.path().filename());
        fs::create_symlink(RECORDING_RENDERER, tree / "Modules" / "Renderer.so");
        // From here on, modules are loaded from the temporary tree rather than from the run
        // directory.
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(m_dir.Path()).c_str());
    }

    // The library root is reset to null when the program's tests are done; m_dir lives as long as
    // the environment.
    void TearDown() override { QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr); }

private:
    TestSupport::CTempDir m_dir;
};

// The environment is registered during static initialisation, before any test runs; googletest
// takes ownership of it.
[[maybe_unused]] testing::Environment* const s_runTree = testing::AddGlobalTestEnvironment(new CRecordingRunTree);

// The operation must be followed by a space at the start of the line. So "SetPosition" matches
// "SetPosition Plain 1,2,3" but not "SetBodyPosition Ball 1,2,3", nor a longer operation name that
// begins with the same word.
bool Starts(const std::wstring& line, const wchar_t* operation)
{
    const std::wstring word = std::wstring(operation) + L" ";
    return line.compare(0, word.size(), word) == 0;
}
}

// Each component is compared on its own against the absolute tolerance. On failure, both points
// are printed.
testing::AssertionResult Near(const tagPOINT3D& actual, const tagPOINT3D& expected, float tolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

void CModelKitTest::SetUp()
{
    CRenderer renderer;
    ASSERT_NE(renderer.GetInterface(), nullptr);
    // The cast holds only because the run tree serves the recording module under the renderer's
    // name.
    m_renderer = static_cast<IRecordingRenderer*>(renderer.GetInterface());
    int position[2] = {0, 0};
    int size[2] = {800, 600};
    // The host names the game in the window's title, which also tells the
    // renderer where the game's mesh files are.
    ASSERT_TRUE(m_renderer->Initialise(L"Wobbleton", position, size, true, false, 0));

    TestSupport::WriteFile(m_files.File("meshes.xml"), SETTINGS);
    // The answer also tells whether a strings file came with it; these
    // settings have none.
    CPackages().GetInterface()->Load(m_files.WideFile("meshes.xml").c_str(), true, PACKAGE);
    m_packages.push_back(PACKAGE);
    ASSERT_TRUE(CPackages().HasSection(L"mesh.Plain"));

    ASSERT_NE(CSceneMarshal().GetInterface(), nullptr);
    ASSERT_TRUE(CSceneMarshal().GetInterface()->Initialise());
    // Calls made while starting up are dropped, so each test's log begins empty.
    ClearCalls();
}

// Shutdown goes in the reverse order of SetUp: the scene marshal first, then the packages, then
// the renderer.
void CModelKitTest::TearDown()
{
    if (CSceneMarshal().GetInterface())
        CSceneMarshal().GetInterface()->Shutdown();
    CPackages packages;
    for (const std::wstring& package : m_packages)
        packages.ClearPackage(package.c_str());
    if (m_renderer)
        m_renderer->Shutdown();
}

void CModelKitTest::LoadMore(const char* settings)
{
    // Names come from the package count. After SetUp holds one package, the first call writes
    // "more1.xml" and loads it as "ModelKitTest1"; each call then raises the count.
    const std::string name = "more" + std::to_string(m_packages.size()) + ".xml";
    TestSupport::WriteFile(m_files.File(name), settings);
    LoadMoreFile(m_files.WideFile(name).c_str());
}

void CModelKitTest::LoadMoreFile(const wchar_t* path)
{
    const std::wstring package = std::wstring(PACKAGE) + std::to_wstring(m_packages.size());
    CPackages().GetInterface()->Load(path, true, package.c_str());
    m_packages.push_back(package);
}

bool CModelKitTest::Create(CModelKit& mesh, const wchar_t* name, bool registerObject)
{
    return CSceneMarshal().CreateNamedObject(name, mesh.GetObject(), 0, registerObject);
}

IGameObject* CModelKitTest::Find(const wchar_t* name)
{
    IGameObject* found = nullptr;
    // The found pointer is returned only when FindObject reports success.
    return CSceneMarshal().GetInterface()->FindObject(name, found) ? found : nullptr;
}

int CModelKitTest::LastShadowNumber()
{
    // The counter never goes back, so the newest shadow holds the largest
    // number in use; the tests make few.
    int last = -1;
    // Only numbers 0 to 999 are looked up, so a shadow numbered higher is not seen.
    for (int n = 0; n < 1000; ++n)
    {
        QuorrelGames::qeString name;
        name.Format(L"MeshShadow_%d", n);
        if (Find(name))
            last = n;
    }
    return last;
}

int CModelKitTest::ShadowCount()
{
    int count = 0;
    for (int n = 0; n < 1000; ++n)
    {
        QuorrelGames::qeString name;
        name.Format(L"MeshShadow_%d", n);
        count += Find(name) ? 1 : 0;
    }
    return count;
}

// With no operations given, every line is kept. Otherwise a line is kept when it starts with any
// of the operations followed by a space.
std::vector<std::wstring> CModelKitTest::Calls(std::initializer_list<const wchar_t*> operations) const
{
    std::vector<std::wstring> calls;
    for (const std::wstring& line : m_renderer->GetCalls())
    {
        bool wanted = operations.size() == 0;
        for (const wchar_t* operation : operations)
            wanted = wanted || Starts(line, operation);
        if (wanted)
            calls.push_back(line);
    }
    return calls;
}

void CModelKitTest::ClearCalls()
{
    // This clears the recording module's own log, which every later Calls reads.
    m_renderer->GetCalls().clear();
}

// Scene, mesh and physics come back as the recording wrappers. Animation falls through to the real
// renderer's interface, so its calls are never in the log.
IRenderScene* CModelKitTest::Scene() const { return GetTypedSubInterface<IRenderScene>(m_renderer); }

IRenderMesh* CModelKitTest::Mesh() const { return GetTypedSubInterface<IRenderMesh>(m_renderer); }

IRenderAnimation* CModelKitTest::Animation() const { return GetTypedSubInterface<IRenderAnimation>(m_renderer); }

IRenderPhysics* CModelKitTest::Physics() const { return GetTypedSubInterface<IRenderPhysics>(m_renderer); }

tagPOINT3D CModelKitTest::WorldPosition(HRenderNode node) const
{
    // If the renderer writes nothing, the result stays (99, 99, 99).
    tagPOINT3D position(99.0f, 99.0f, 99.0f);
    Scene()->GetNodePosition(node, &position, RENDER_SPACE_WORLD);
    return position;
}

tagPOINT3D CModelKitTest::Turned(HRenderNode node, const tagPOINT3D& probe) const
{
    // The orientation is read as w, x, y, z, starting from the identity. For 90 degrees about y, q
    // = (0.7071, 0, 0.7071, 0). For the probe (1,0,0), u x v = (0, 0, -0.7071) and u x (u x v) =
    // (-0.5, 0, 0), which gives (1 - 1, 0, -1) = (0, 0, -1).
    float q[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    Scene()->GetNodeOrientation(node, q, RENDER_SPACE_WORLD);
    const float w = q[0], x = q[1], y = q[2], z = q[3];
    // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
    const float cx = y * probe.z - z * probe.y, cy = z * probe.x - x * probe.z, cz = x * probe.y - y * probe.x;
    const float ccx = y * cz - z * cy, ccy = z * cx - x * cz, ccz = x * cy - y * cx;
    return tagPOINT3D(probe.x + 2.0f * (w * cx + ccx), probe.y + 2.0f * (w * cy + ccy),
                      probe.z + 2.0f * (w * cz + ccz));
}
}
