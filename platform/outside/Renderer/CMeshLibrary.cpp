/*
 * Reads mesh descriptions from XML files in one folder and keeps each one after its first read.
 * Find looks a mesh name up in the cache and calls Load only on the first request; SetFolder
 * changes the folder and empties the cache, so later lookups read from the new one. Load returns a
 * unit box for a name with folders, a missing folder or file, an unreadable document or a bad
 * size. Other bad attributes, animations and keys are warned about on stderr and left out, and the
 * rest of the description is kept. The keys of each animation are sorted by time.
 */
#include "platform/outside/Renderer/CMeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>

#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CStringTokenizer.h"
#include "platform/base/Utils/CXMLParser.h"
#include "platform/base/Utils/GamePaths.h"

#include <tinyxml.h>

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
// More tiles than this would be lines and no tiles at any size a board has.
const float MAX_CELLS = 64.0f;

// A number that a float holds, blanks around it allowed.
bool ParseNumber(const wchar_t* text, float& value)
{
    if (!text)
        return false;
    wchar_t* end = nullptr;
    // wcstod skips blanks before the number itself.
    const double number = std::wcstod(text, &end);
    if (end == text)
        return false;
    // Only blanks may follow the number, so "2 m" fails.
    while (*end == L' ' || *end == L'\t')
        ++end;
    // Past the float range the value would become infinite.
    if (*end || !std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(number);
    return true;
}

bool ParsePoint(const wchar_t* text, tagPOINT3D& point)
{
    // Exactly three parts separated by commas, such as "1, 2.5, -3"; two or four parts fail.
    QuorrelGames::CStringTokenizer tokens(text, L',');
    return tokens.GetCount() == 3 && ParseNumber(tokens.GetTokenAt(0), point.x) &&
           ParseNumber(tokens.GetTokenAt(1), point.y) && ParseNumber(tokens.GetTokenAt(2), point.z);
}

void Warn(const qeString& path, const wchar_t* reason)
{
    // Warnings go to stderr as UTF-8 and do not stop the load.
    std::fprintf(stderr, "Renderer: mesh file %s: %s\n", Unicode::ToUtf8(path).c_str(), Unicode::ToUtf8(reason).c_str());
}

CMeshLibrary::stDescription UnitCube()
{
    // The fallback for any mesh that cannot be read. Load also starts from it, so any attribute a
    // file leaves out keeps the value set here.
    CMeshLibrary::stDescription cube;
    cube.size = tagPOINT3D(1.0f, 1.0f, 1.0f);
    cube.fromFile = false;
    cube.shape = CMeshLibrary::SHAPE_BOX;
    cube.hasColour = false;
    cube.colour[0] = cube.colour[1] = cube.colour[2] = 0;
    cube.hasOutline = false;
    cube.outline[0] = cube.outline[1] = cube.outline[2] = 0;
    cube.cells[0] = cube.cells[1] = 0;
    return cube;
}

bool ParseShape(const qeString& text, CMeshLibrary::EShape& shape)
{
    static const struct
    {
        const wchar_t* name;
        CMeshLibrary::EShape shape;
    } SHAPES[] = {{L"box", CMeshLibrary::SHAPE_BOX},           {L"sphere", CMeshLibrary::SHAPE_SPHERE},
                  {L"cylinder", CMeshLibrary::SHAPE_CYLINDER}, {L"disc", CMeshLibrary::SHAPE_DISC},
                  {L"cone", CMeshLibrary::SHAPE_CONE},         {L"figure", CMeshLibrary::SHAPE_FIGURE},
                  {L"frame", CMeshLibrary::SHAPE_FRAME}};
    for (const auto& entry : SHAPES)
        if (text.CompareNoCase(entry.name) == 0)
        {
            shape = entry.shape;
            return true;
        }
    return false;
}

bool ParseColour(const qeString& text, unsigned char colour[3])
{
    tagPOINT3D value;
    if (!ParsePoint(text, value))
        return false;
    const float parts[3] = {value.x, value.y, value.z};
    // Each part is checked before rounding: 254.6 rounds to 255, while 255.2 is refused.
    for (float part : parts)
        if (part < 0.0f || part > 255.0f)
            return false;
    for (int i = 0; i < 3; ++i)
        colour[i] = static_cast<unsigned char>(std::lround(parts[i]));
    return true;
}

// Two whole numbers from 1 to MAX_CELLS.
bool ParseCells(const qeString& text, int cells[2])
{
    QuorrelGames::CStringTokenizer tokens(text, L',');
    if (tokens.GetCount() != 2)
        return false;
    float counts[2];
    for (int i = 0; i < 2; ++i)
        if (!ParseNumber(tokens.GetTokenAt(i), counts[i]) || counts[i] < 1.0f || counts[i] > MAX_CELLS ||
            counts[i] != std::floor(counts[i]))
            return false;
    // cells is written only when both counts pass, so a bad attribute leaves the unit cube's
    // zeros.
    cells[0] = static_cast<int>(counts[0]);
    cells[1] = static_cast<int>(counts[1]);
    return true;
}

// A key of an animation; false, with the reason, for a bad one.
bool ParseKey(QuorrelGames::CXMLParser& parser, TiXmlElement* element, float length, CMeshLibrary::stKey& key,
              const wchar_t*& reason)
{
    qeString text;
    // A part that a key leaves out means no offset, no turn and a scale of 1.
    key.offset = tagPOINT3D();
    key.turn = tagPOINT3D();
    key.scale = tagPOINT3D(1.0f, 1.0f, 1.0f);
    // time is required and must lie from 0 to the animation's length, both ends included.
    if (!parser.GetAttribute(element, L"time", text) || !ParseNumber(text, key.time) || key.time < 0.0f ||
        key.time > length)
    {
        reason = L"a key needs a time within its animation; it is left out";
        return false;
    }
    const struct
    {
        const wchar_t* name;
        tagPOINT3D* point;
    } parts[] = {{L"offset", &key.offset}, {L"turn", &key.turn}, {L"scale", &key.scale}};
    for (const auto& part : parts)
        if (parser.GetAttribute(element, part.name, text) && !ParsePoint(text, *part.point))
        {
            reason = L"a key's offset, turn and scale must be three numbers each; the key is left out";
            return false;
        }
    return true;
}
}

CMeshLibrary::CMeshLibrary() = default;

void CMeshLibrary::SetFolder(const wchar_t* folder)
{
    m_folder = folder ? folder : L"";
    // The cached descriptions came from the old folder, so they are dropped.
    m_descriptions.clear();
}

const CMeshLibrary::stDescription& CMeshLibrary::Find(const wchar_t* meshFile)
{
    const std::wstring key = meshFile ? meshFile : L"";
    // Every name, even an empty or unreadable one, is cached after its first load, so a missing
    // file is looked for only once until SetFolder.
    auto found = m_descriptions.find(key);
    if (found == m_descriptions.end())
        found = m_descriptions.emplace(key, Load(key.c_str())).first;
    return found->second;
}

CMeshLibrary::stDescription CMeshLibrary::Load(const wchar_t* meshFile) const
{
    qeString stem = meshFile;
    // A mesh name is a plain file name: no folders, any extension dropped.
    if (stem.IsEmpty() || stem.Find(L'/') >= 0 || stem.Find(L'\\') >= 0)
        return UnitCube();
    // dot > 0 keeps a name that only starts with a dot: "chair.obj" reads chair.xml, and ".rug"
    // reads .rug.xml.
    const int dot = stem.ReverseFind(L'.');
    if (dot > 0)
        stem.Delete(dot, stem.GetLength() - dot);
    qeString path;
    path.Format(L"%s/%s.xml", static_cast<const wchar_t*>(m_folder), static_cast<const wchar_t*>(stem));
    // A missing folder or file gives a unit cube without a warning; only a file that exists but is
    // bad is warned about.
    if (m_folder.IsEmpty() || !QuorrelGames::DoesFileExist(path))
        return UnitCube();

    QuorrelGames::CXMLParser parser;
    if (!parser.Parse(path) || !parser.GetRootNode())
    {
        Warn(path, L"not a readable XML document; a unit cube is used");
        return UnitCube();
    }
    stDescription description = UnitCube();
    qeString text;
    // size is the only attribute a file must have; when it is missing or not positive, the rest of
    // the file is ignored.
    if (!parser.GetAttribute(parser.GetRootNode(), L"size", text) || !ParsePoint(text, description.size) ||
        description.size.x <= 0.0f || description.size.y <= 0.0f || description.size.z <= 0.0f)
    {
        Warn(path, L"\"size\" must be three positive numbers; a unit cube is used");
        return UnitCube();
    }
    if (parser.GetAttribute(parser.GetRootNode(), L"centre", text) && !ParsePoint(text, description.centre))
    {
        Warn(path, L"\"centre\" must be three numbers; the origin is used");
        description.centre = tagPOINT3D();
    }
    // Set only once size has passed, so every unit cube returned earlier keeps fromFile false.
    description.fromFile = true;
    // A bad shape leaves the unit cube's SHAPE_BOX.
    if (parser.GetAttribute(parser.GetRootNode(), L"shape", text) && !ParseShape(text, description.shape))
        Warn(path, L"\"shape\" must be box, sphere, cylinder, disc, cone or figure; a box is drawn");
    if (parser.GetAttribute(parser.GetRootNode(), L"colour", text))
    {
        // hasColour ends false for a bad colour, so the colour is left out rather than half used.
        description.hasColour = ParseColour(text, description.colour);
        if (!description.hasColour)
            Warn(path, L"\"colour\" must be three numbers from 0 to 255; it is left out");
    }
    if (parser.GetAttribute(parser.GetRootNode(), L"outline", text))
    {
        description.hasOutline = ParseColour(text, description.outline);
        if (!description.hasOutline)
            Warn(path, L"\"outline\" must be three numbers from 0 to 255; it is left out");
    }
    if (parser.GetAttribute(parser.GetRootNode(), L"cells", text) && !ParseCells(text, description.cells))
        Warn(path, L"\"cells\" must be two whole numbers from 1 to 64; they are left out");

    // Only the nodes named "animation" are read; any others are passed over.
    for (TiXmlElement* element = parser.MoveToFirstNode(); element; element = parser.MoveToNextNode())
    {
        if (parser.GetCurrentNodeName().Compare(L"animation") != 0)
            continue;
        stAnimation animation;
        qeString length;
        animation.loop = true;
        if (!parser.GetAttribute(element, L"name", animation.name) || animation.name.IsEmpty() ||
            !parser.GetAttribute(element, L"length", length) || !ParseNumber(length, animation.length) ||
            animation.length < 0.0f)
        {
            Warn(path, L"an animation needs a name and a length of 0 or more seconds; it is left out");
            continue;
        }
        // loop is read as a whole number: when it is missing the animation loops, and 0 turns
        // looping off.
        int loop = 1;
        if (parser.GetAttribute(element, L"loop", loop))
            animation.loop = loop != 0;
        for (TiXmlElement* child = element->FirstChildElement("key"); child; child = child->NextSiblingElement("key"))
        {
            stKey key;
            const wchar_t* reason = nullptr;
            if (ParseKey(parser, child, animation.length, key, reason))
                animation.keys.push_back(key);
            else
                Warn(path, reason);
        }
        // A stable sort keeps keys with equal times in the order of the file.
        std::stable_sort(animation.keys.begin(), animation.keys.end(),
                         [](const stKey& a, const stKey& b) { return a.time < b.time; });
        // An animation is kept even when none of its keys could be read.
        description.animations.push_back(animation);
    }
    return description;
}
