// Any bytes as an XML file: the wrapper reads it or refuses it, walks every
// element and attribute it read, and a document it read survives a save. A
// document read keeps the nesting and attribute bounds, which the wrapper
// checks on the text before the parser: a document past them means the
// check read the text otherwise than the parser did.

#include <algorithm>
#include <utility>
#include <vector>

#include <tinyxml.h>

#include "fuzz/support/FuzzSupport.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CXMLLimits.h"
#include "platform/base/Utils/CXMLParser.h"

using QuorrelGames::CXMLLimits;
using QuorrelGames::CXMLParser;
using QuorrelGames::qeString;

namespace
{
// Every element below parent (the root when null), depth first, through the
// wrapper's cursor.
void Walk(CXMLParser& parser, TiXmlElement* parent, int depth)
{
    if (depth > CXMLLimits::MAX_DEPTH)
        return;
    std::vector<TiXmlElement*> children;
    for (TiXmlElement* element = parser.MoveToNextNode(parent); element; element = parser.MoveToNextNode(parent))
    {
        children.push_back(element);
        parser.GetCurrentNodeName();
        qeString name, value;
        while (parser.MoveToNextAttribute())
            parser.GetCurrentAttributeNameValue(name, value);
        int number = 0;
        parser.GetAttribute(element, L"size", number);
        parser.GetAttribute(nullptr, L"name", value);
    }
    for (TiXmlElement* child : children)
        Walk(parser, child, depth + 1);
}

// The deepest nesting of elements under node and the most attributes of one
// element, without recursion: a document past the bounds may be deep.
void Measure(const TiXmlNode* node, int& depth, int& attributes)
{
    std::vector<std::pair<const TiXmlNode*, int>> open{{node, 0}};
    depth = 0;
    attributes = 0;
    while (!open.empty())
    {
        const auto [parent, level] = open.back();
        open.pop_back();
        for (const TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            depth = std::max(depth, level + 1);
            int count = 0;
            for (const TiXmlAttribute* attribute = child->FirstAttribute(); attribute; attribute = attribute->Next())
                ++count;
            attributes = std::max(attributes, count);
            open.emplace_back(child, level + 1);
        }
    }
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv, FuzzSupport::XML_MAX_LENGTH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = FuzzSupport::Text(data, size);
    const std::string path = FuzzSupport::RunFolder() + "/input.xml";
    FuzzSupport::WriteFile(path, text);
    const std::wstring widePath = FuzzSupport::Wide(path);

    CXMLParser parser;
    const bool read = parser.Parse(widePath.c_str(), size % 2 == 0);
    if (read != (parser.GetRootNode() != nullptr))
        FuzzSupport::Fail("a read document has no root, or a refused one has", text);
    if (!read)
        return 0;
    if (!Unicode::IsUtf8(text.data(), text.size()))
        FuzzSupport::Fail("text that is not UTF-8 was read", text);
    int depth = 0, attributes = 0;
    Measure(parser.GetRootNode()->Parent(), depth, attributes);
    if (depth > CXMLLimits::MAX_DEPTH || attributes > CXMLLimits::MAX_ATTRIBUTES)
        FuzzSupport::Fail("a document past the bounds was read", text);
    Walk(parser, nullptr, 0);
    for (TiXmlElement* element = parser.MoveToFirstNode(); element; element = parser.MoveToNextNode())
    {
        qeString name, value;
        while (parser.MoveToNextAttribute())
            parser.GetCurrentAttributeNameValue(name, value);
    }

    // What was read is saved as it was read.
    const std::string saved = FuzzSupport::RunFolder() + "/saved.xml";
    if (!parser.SaveToFile(FuzzSupport::Wide(saved).c_str()))
        FuzzSupport::Fail("a read document cannot be saved", text);
    std::string written;
    if (!FuzzSupport::ReadFile(saved, written) || written != text)
        FuzzSupport::Fail("the saved text differs from the text read", text);

    // A text made of the document's wide form reads as well.
    CXMLParser again;
    again.ParseXMLBlock(Unicode::FromUtf8(text.c_str()).c_str());
    return 0;
}
