// Any bytes as mesh descriptions: every mesh section of the file
// ("mesh.name") is built into its mesh through the object manager, with its
// shadow, sub-meshes and physics, moved, animated and let go.

#include <string>
#include <vector>

#include "foundation/CModelKit.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/base/Utils/CXMLParser.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
const wchar_t* const PACKAGE = L"Meshes";

// Names of the sections that begin with "mesh.", with that prefix cut off: a section "mesh.crate"
// gives "crate". At most 32 names are taken, and only matching sections count toward them.
std::vector<qeString> MeshNames(const std::string& path)
{
    std::vector<qeString> names;
    QuorrelGames::CXMLParser parser;
    if (!parser.Parse(FuzzSupport::Wide(path).c_str()))
        return names;
    while (parser.MoveToNextNode(nullptr) && names.size() < 32)
    {
        qeString section = parser.GetCurrentNodeName();
        // Find gives 0 only when the name starts with the prefix; a "mesh." further in, or none,
        // skips the section.
        if (section.Find(L"mesh.") != 0)
            continue;
        // Five characters, the length of "mesh.".
        section.Delete(0, 5);
        names.push_back(section);
    }
    return names;
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv, FuzzSupport::XML_MAX_LENGTH);
    FuzzSupport::StartGameSettingsAndRenderer();
    CSceneMarshal sceneMarshal;
    if (!sceneMarshal.GetInterface())
        FuzzSupport::Fail("the run tree lacks a module", WOBBLETON_RUN_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::RunFolder() + "/meshes.xml";
    FuzzSupport::WriteFile(path, FuzzSupport::Text(data, size));
    CPackages packages;
    packages.GetInterface()->Load(FuzzSupport::Wide(path).c_str(), true, PACKAGE);
    CSceneMarshal sceneMarshal;
    // Initialised for each input and shut down at its end, so each run's objects start and end
    // with one manager.
    sceneMarshal.GetInterface()->Initialise();
    for (const qeString& name : MeshNames(path))
    {
        CModelKit mesh;
        // A mesh with no object, or one the manager cannot build from its section, is skipped and
        // the next name is tried.
        if (!mesh.GetObject() || !sceneMarshal.CreateNamedObject(name, mesh.GetObject(), 0, true))
            continue;
        // One vector serves as the move, the rotation, the direction and the impulse's force.
        const tagPOINT3D step(0.5f, -1.0f, 2.0f);
        mesh.SetVisible(false);
        mesh.SetVisible(true);
        mesh.Translate(&step);
        mesh.Rotate(&step);
        mesh.SetDirection(&step);
        tagPOINT3D extent;
        mesh.GetExtent(&extent);
        // Indices -1 to 3: one below the first index, then the first four.
        for (int index = -1; index < 4; ++index)
        {
            mesh.EnableAnimation(index);
            mesh.PlayAnimationIndex(index);
        }
        // The object is updated once with its animations playing and once after they stop and the
        // impulse is applied.
        mesh.GetObject()->Update(0.5f);
        mesh.StopAnimation();
        mesh.ApplyImpulse(&step, &extent);
        mesh.GetObject()->Update(0.5f);
    }
    // Every object made, shadows and sub-meshes too, goes with the manager.
    sceneMarshal.GetInterface()->Shutdown();
    // Clearing the package leaves no mesh section of this input for the next one.
    packages.ClearPackage(PACKAGE);
    return 0;
}
