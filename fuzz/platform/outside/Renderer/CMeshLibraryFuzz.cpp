// Any bytes as a mesh file: the description is what the file says, or the
// unit cube, and never a size or length that is not a finite number.

#include <cmath>
#include <filesystem>

#include "fuzz/support/FuzzSupport.h"
#include "platform/outside/Renderer/CMeshLibrary.h"

namespace
{
bool Finite(const QuorrelGames::tagPOINT3D& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv, FuzzSupport::XML_MAX_LENGTH);
    std::filesystem::create_directories(FuzzSupport::RunFolder() + "/meshes");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::WriteFile(FuzzSupport::RunFolder() + "/meshes/Fuzz.xml", FuzzSupport::Text(data, size));
    CMeshLibrary library;
    library.SetFolder(FuzzSupport::Wide(FuzzSupport::RunFolder() + "/meshes").c_str());
    const CMeshLibrary::stDescription& mesh = library.Find(L"Fuzz.mesh");
    if (!Finite(mesh.size) || !Finite(mesh.centre) || mesh.size.x <= 0.0f || mesh.size.y <= 0.0f ||
        mesh.size.z <= 0.0f)
        FuzzSupport::Fail("a mesh without finite positive bounds", FuzzSupport::Text(data, size));
    for (const CMeshLibrary::stAnimation& animation : mesh.animations)
        if (!std::isfinite(animation.length) || animation.length < 0.0f || animation.name.IsEmpty())
            FuzzSupport::Fail("an animation without a name or a finite length", FuzzSupport::Text(data, size));
    return 0;
}
