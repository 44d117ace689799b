#pragma once

#include <string>

#include "platform/base/Utils/qeString.h"

#pragma GCC visibility push(default)

class TiXmlDocument;
class TiXmlElement;
class TiXmlAttribute;

namespace QuorrelGames
{
// One XML document with a current element and a current attribute. Elements
// are handed out as TinyXML element pointers, which callers only pass back.
class CXMLParser
{
public:
    CXMLParser();
    ~CXMLParser();
    CXMLParser(const CXMLParser&) = delete;
    CXMLParser& operator=(const CXMLParser&) = delete;

    // Reads a file; keepWhiteSpace keeps runs of blanks inside texts. A file
    // that is there but is not well-formed UTF-8 XML, or goes past the
    // bounds of CXMLLimits, is reported (LoadFailure.h) with the line at
    // fault.
    bool Parse(const wchar_t* path, bool keepWhiteSpace = false);
    // Reads a document from text, within the same bounds; the text is kept
    // for SaveToFile.
    bool ParseXMLBlock(const wchar_t* text);
    // Writes the text of the document as it was read, replacing the file in
    // one step (a temporary file beside it, then a rename, then the folder
    // synced); temporary files that killed saves of the same file left are
    // removed first. A path that is a symbolic link is written through, to
    // the file it names. On failure reason, when given, holds the system's
    // words for it.
    bool SaveToFile(const wchar_t* path, qeString* reason = nullptr);

    TiXmlElement* GetRootNode();
    // Makes the root's first child element current.
    TiXmlElement* MoveToFirstNode();
    // Makes the next child element of parent (the root when null) current:
    // the first one when the current element is not among its children.
    TiXmlElement* MoveToNextNode(TiXmlElement* parent = nullptr);
    qeString GetCurrentNodeName() const;

    // Steps through the current element's attributes, the first call to the
    // first attribute; false past the last.
    bool MoveToNextAttribute();
    bool GetCurrentAttributeNameValue(qeString& name, qeString& value) const;

    // An attribute of element (the current element when null); false when the
    // element has no such attribute.
    bool GetAttribute(TiXmlElement* element, const wchar_t* name, qeString& value) const;
    bool GetAttribute(TiXmlElement* element, const wchar_t* name, int& value) const;

    // A text made safe to stand between the quotes of an attribute value in a
    // document the caller builds: markup characters and quotes become
    // entities, line breaks and tabs character references, so every reader
    // gets the text back as it was.
    static qeString EscapeAttribute(const wchar_t* value);

private:
    bool ParseText(const std::string& text, bool keepWhiteSpace, qeString& reason);
    void SetCurrent(TiXmlElement* element);

    TiXmlDocument* m_document;
    TiXmlElement* m_current;
    const TiXmlAttribute* m_attribute;
    bool m_attributeStarted;
    std::string m_text;
};
}
#pragma GCC visibility pop
