/*
 * Loads an XML document from a file or from wide text into a TinyXML tree and walks it with a
 * cursor: m_current is the element in hand and m_attribute the attribute in hand within it. Both
 * loaders convert to UTF-8 and go through ParseText, which keeps the source text beside the tree;
 * SaveToFile writes that kept text, not the tree, back to disk. Every move of the element cursor
 * goes through SetCurrent, which restarts attribute iteration, so MoveToNextAttribute follows a
 * move and GetCurrentAttributeNameValue reads what it found. Element pointers handed out belong to
 * the document and die with the next parse or with the parser.
 */
#include "platform/Utils/CXMLParser.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml.h>

#include "platform/Unicode/Utf8.h"

namespace QuorrelGames
{
CXMLParser::CXMLParser()
    : m_document(nullptr), m_current(nullptr), m_attribute(nullptr), m_attributeStarted(false)
{
}

CXMLParser::~CXMLParser()
{
    delete m_document;
}

bool CXMLParser::Parse(const wchar_t* path, bool keepWhiteSpace)
{
    if (!path || !*path)
        return false;
    // The whole file is read as raw bytes and parsed as UTF-8; an empty file fails in ParseText
    // for lack of a root element.
    std::ifstream file(Unicode::ToUtf8(path), std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    return ParseText(text.str(), keepWhiteSpace);
}

bool CXMLParser::ParseXMLBlock(const wchar_t* text)
{
    if (!text)
        return false;
    // Wide text always parses with white space condensed.
    return ParseText(Unicode::ToUtf8(text), false);
}

bool CXMLParser::ParseText(const std::string& text, bool keepWhiteSpace)
{
    // The old document and cursor go before the new text is parsed, so a failed parse leaves the
    // parser empty rather than holding the previous document.
    delete m_document;
    m_document = nullptr;
    m_text.clear();
    SetCurrent(nullptr);

    auto* document = new TiXmlDocument();
    // The condense setting is global to the library, so it is set just for this parse and put back
    // to condensing afterwards.
    TiXmlBase::SetCondenseWhiteSpace(!keepWhiteSpace);
    document->Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    // Text that parses but has no root element, such as an empty string, counts as a failure.
    const bool ok = !document->Error() && document->RootElement();
    TiXmlBase::SetCondenseWhiteSpace(true);
    if (!ok)
    {
        delete document;
        return false;
    }
    m_document = document;
    m_text = text;
    return true;
}

bool CXMLParser::SaveToFile(const wchar_t* path)
{
    if (!m_document || !path || !*path)
        return false;
    const std::string target = Unicode::ToUtf8(path);
    // The temporary file sits beside the target, so the rename replaces the target in one step on
    // the same file system and a reader sees either the old file or the new one whole.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    ::fchmod(fd, 0644); // mkstemp makes the file private; keep the usual mode
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file)
    {
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    const bool written = std::fwrite(m_text.data(), 1, m_text.size(), file) == m_text.size();
    // The data reaches the disk before the rename makes the name point at it.
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    // On any failure the temporary file is removed and the target keeps its old content.
    if (!written || !flushed || !closed || std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

TiXmlElement* CXMLParser::GetRootNode()
{
    return m_document ? m_document->RootElement() : nullptr;
}

TiXmlElement* CXMLParser::MoveToFirstNode()
{
    TiXmlElement* root = GetRootNode();
    SetCurrent(root ? root->FirstChildElement() : nullptr);
    return m_current;
}

TiXmlElement* CXMLParser::MoveToNextNode(TiXmlElement* parent)
{
    if (!parent)
        parent = GetRootNode();
    if (!parent)
        return nullptr;
    // A cursor that is a child of parent advances to its next sibling; any other cursor, including
    // null after the last child, restarts at parent's first child. Example: with children a and b,
    // calls give a, b, null, then a again.
    if (m_current && m_current->Parent() == parent)
        SetCurrent(m_current->NextSiblingElement());
    else
        SetCurrent(parent->FirstChildElement());
    return m_current;
}

qeString CXMLParser::GetCurrentNodeName() const
{
    if (!m_current)
        return qeString();
    return qeString(Unicode::FromUtf8(m_current->Value()).c_str());
}

bool CXMLParser::MoveToNextAttribute()
{
    if (!m_current)
        return false;
    // The first call after the cursor moves gives the first attribute and later calls the next
    // one; once past the last it stays null.
    m_attribute = m_attributeStarted ? (m_attribute ? m_attribute->Next() : nullptr)
                                       : m_current->FirstAttribute();
    m_attributeStarted = true;
    return m_attribute != nullptr;
}

bool CXMLParser::GetCurrentAttributeNameValue(qeString& name, qeString& value) const
{
    if (!m_attribute)
        return false;
    name = Unicode::FromUtf8(m_attribute->Name()).c_str();
    value = Unicode::FromUtf8(m_attribute->Value()).c_str();
    return true;
}

bool CXMLParser::GetAttribute(TiXmlElement* element, const wchar_t* name, qeString& value) const
{
    // A null element means the current cursor element.
    if (!element)
        element = m_current;
    if (!element || !name)
        return false;
    const char* text = element->Attribute(Unicode::ToUtf8(name).c_str());
    if (!text)
        return false;
    value = Unicode::FromUtf8(text).c_str();
    return true;
}

bool CXMLParser::GetAttribute(TiXmlElement* element, const wchar_t* name, int& value) const
{
    qeString text;
    if (!GetAttribute(element, name, text))
        return false;
    // Base-10 conversion with no check: "12px" gives 12, text with no digits gives 0, and both
    // still return true.
    value = static_cast<int>(std::wcstol(text, nullptr, 10));
    return true;
}

qeString CXMLParser::EscapeAttribute(const wchar_t* value)
{
    qeString out;
    // A null value gives an empty string. Example: a<"b becomes a&lt;&quot;b.
    for (const wchar_t* c = value ? value : L""; *c; ++c)
    {
        switch (*c)
        {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'\'':
            out += L"&apos;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        // A reader turns raw line breaks and tabs in a value into blanks.
        case L'\n':
            out += L"&#10;";
            break;
        case L'\r':
            out += L"&#13;";
            break;
        case L'\t':
            out += L"&#9;";
            break;
        default:
            out += *c;
            break;
        }
    }
    return out;
}

void CXMLParser::SetCurrent(TiXmlElement* element)
{
    m_current = element;
    // A new element restarts attribute iteration at its first attribute.
    m_attribute = nullptr;
    m_attributeStarted = false;
}
}
