// Any bytes as an XML file: the wrapper reads it or refuses it, walks every
// element and attribute it read, and a document it read survives a save.

#include <vector>

#include <tinyxml.h>

#include "fuzz/support/FuzzSupport.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CXMLParser.h"

using QuorrelGames::CXMLParser;
using QuorrelGames::qeString;

namespace
{
// Every element below parent (the root when null), depth first, through the
// wrapper's cursor.
void Walk(CXMLParser& parser, TiXmlElement* parent, int depth)
{
    if (depth > 64)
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
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv);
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
