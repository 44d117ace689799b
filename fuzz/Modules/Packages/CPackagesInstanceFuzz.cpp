// Any bytes as settings packages: the input, cut at NUL bytes, is a package
// file and up to three more ("part1.xml" to "part3.xml") that it may include,
// beside the game's own media (its settings.xml reads as it is). Every section
// read is asked for every key with every typed read.

#include <string>
#include <vector>

#include <tinyxml.h>

#include "fuzz/support/FuzzSupport.h"
#include "Modules/Packages/CPackagesInstance.h"
#include "platform/base/Utils/CXMLParser.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;

namespace
{
// The sections and keys that a file names, without reading it through the
// module.
void Names(const std::string& path, std::vector<std::pair<qeString, qeString>>& names)
{
    QuorrelGames::CXMLParser parser;
    if (!parser.Parse(FuzzSupport::Wide(path).c_str()))
        return;
    while (parser.MoveToNextNode(nullptr))
    {
        const qeString section = parser.GetCurrentNodeName();
        qeString key, value;
        while (parser.MoveToNextAttribute() && parser.GetCurrentAttributeNameValue(key, value))
            names.emplace_back(section, key);
        names.emplace_back(section, L"filename");
    }
}

void ReadEverything(CPackagesInstance& packages, const wchar_t* section, const wchar_t* key)
{
    int ints[4] = {};
    float floats[3] = {};
    unsigned int colour = 0;
    unsigned char bytes[4] = {};
    qeString text, id;
    packages.HasSection(section);
    qeArray<stPackageBlock, const stPackageBlock&> blocks;
    packages.GetSection(section, blocks);
    packages.GetInt(section, key, 7);
    packages.GetFloat(section, key, 7.0f);
    if (packages.GetString(section, key, text))
        packages.FindStringId(text, id);
    packages.GetIntPair(section, key, ints);
    packages.GetIntSize(section, key, ints);
    packages.GetInt4(section, key, ints);
    packages.GetColour(section, key, colour);
    packages.GetColourBytes(section, key, bytes);
    packages.GetVector3(section, key, floats);
    packages.GetVector3Size(section, key, floats);
    packages.GetVector2(section, key, floats);
    packages.GetVector2Size(section, key, floats);
    packages.GetBool(section, key, true);
    qeArray<int, int> intList;
    packages.GetIntList(section, key, intList);
    qeArray<float, float> floatList;
    packages.GetFloatList(section, key, floatList);

    // A numbered list is asked for by the key without its number.
    qeString prefix = key;
    while (!prefix.IsEmpty() && prefix.GetAt(prefix.GetLength() - 1) >= L'0' &&
           prefix.GetAt(prefix.GetLength() - 1) <= L'9')
        prefix.Delete(prefix.GetLength() - 1);
    packages.GetNumberedIntList(section, prefix, intList);
    qeArray<QuorrelGames::tagPOINT2D, const QuorrelGames::tagPOINT2D&> points2;
    packages.GetNumberedVector2List(section, prefix, points2);
    qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&> points3;
    packages.GetNumberedVector3List(section, prefix, points3);
    qeArray<qeString, const qeString&> texts;
    packages.GetNumberedStringList(section, prefix, texts);
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv, FuzzSupport::XML_MAX_LENGTH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> pieces = FuzzSupport::Pieces(data, size, 4);
    std::vector<std::string> paths;
    for (size_t i = 0; i < 4; ++i)
    {
        paths.push_back(FuzzSupport::RunFolder() + (i == 0 ? "/settings.xml" : "/part" + std::to_string(i) + ".xml"));
        FuzzSupport::WriteFile(paths.back(), i < pieces.size() ? pieces[i] : std::string());
    }

    CPackagesInstance packages;
    packages.Load(FuzzSupport::Wide(paths[0]).c_str(), true, nullptr);
    packages.Load(FuzzSupport::Wide(paths[1]).c_str(), true, L"Stage");
    std::vector<std::pair<qeString, qeString>> names;
    for (const std::string& path : paths)
        Names(path, names);
    for (const auto& name : names)
        ReadEverything(packages, name.first, name.second);
    packages.ClearPackage(L"Stage");
    packages.Shutdown();
    return 0;
}
