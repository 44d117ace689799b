#include "platform/base/Utils/CXMLParser.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml.h>

#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CXMLLimits.h"
#include "platform/base/Utils/LoadFailure.h"

namespace QuorrelGames
{
namespace
{
// The temporary file of a save: the target's name, this and six letters and
// digits of mkstemp's.
const char* const TEMPORARY_MARK = ".save-";
// What marks a temporary file as the save's own while it is written: a mode
// bit that means nothing on a file and that no copy or editor of a player's
// sets. The name alone cannot tell: a player may call a copy anything.
const mode_t OWN_TEMPORARY_MODE = S_ISVTX | 0644;
// The mode of the saved file.
const mode_t SAVED_MODE = 0644;

// Whether a suffix is the six letters and digits that mkstemp puts in place
// of "XXXXXX".
bool IsTemporarySuffix(const char* suffix)
{
    if (std::strlen(suffix) != 6)
        return false;
    for (const char* c = suffix; *c; ++c)
        if (!(*c >= 'a' && *c <= 'z') && !(*c >= 'A' && *c <= 'Z') && !(*c >= '0' && *c <= '9'))
            return false;
    return true;
}

// Whether a file in the folder is a temporary file a save marked as its own.
bool IsOwnTemporary(int folder, const char* file)
{
    struct stat info;
    return ::fstatat(folder, file, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & S_ISVTX) != 0;
}

// The folder of a path and the file's name in it.
void SplitPath(const std::string& path, std::string& folder, std::string& name)
{
    const size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// A save that was killed between creating its temporary file and the rename
// leaves it behind; the next save of that file removes them, and nothing a
// player put beside the store.
void RemoveStaleTemporaries(const std::string& target)
{
    std::string folder, name;
    SplitPath(target, folder, name);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string marked = name + TEMPORARY_MARK;
    while (const dirent* entry = ::readdir(dir))
    {
        const char* file = entry->d_name;
        if (std::strncmp(file, marked.c_str(), marked.size()) == 0 && IsTemporarySuffix(file + marked.size()) &&
            IsOwnTemporary(::dirfd(dir), file))
            ::unlinkat(::dirfd(dir), file, 0);
    }
    ::closedir(dir);
}

// Whether the file was cut at the place (line and column from 1) where the
// parser stopped: no tag is closed after it (only blanks, or the rest of a
// tag never closed, follow it).
// Lines end as the parser counts them: a line feed or a carriage return, and
// the other one right after it belongs to the same end.
bool EndsAt(const std::string& text, int row, int column)
{
    size_t at = 0;
    for (int line = 1; line < row && at != std::string::npos; ++line)
    {
        at = text.find_first_of("\r\n", at);
        if (at == std::string::npos)
            break;
        const char end = text[at++];
        if (at < text.size() && (text[at] == '\r' || text[at] == '\n') && text[at] != end)
            ++at;
    }
    if (at == std::string::npos)
        return true;
    at += column > 1 ? static_cast<size_t>(column - 1) : 0;
    return text.find('>', at) == std::string::npos;
}

// Where and why the parser stopped. Its text ends at the first NUL byte, so
// an error on the NUL's line or past it is the NUL's doing; and it gives no
// place (line 0) when it ran out of text: the file ends early.
qeString DescribeError(const TiXmlDocument& document, const std::string& text)
{
    const std::wstring error = Unicode::FromUtf8(document.ErrorDesc());
    const int row = document.ErrorRow();
    const size_t nul = text.find('\0');
    const int nulRow =
        nul == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + nul, '\n'));
    qeString reason;
    if (nul != std::string::npos && (row <= 0 || row >= nulRow))
        reason.Format(L"byte %d is a NUL byte, where the text ends early (%s)", static_cast<int>(nul), error.c_str());
    else if (row > 0 && EndsAt(text, row, document.ErrorCol()))
        reason.Format(L"line %d, column %d: the file ends early (%s)", row, document.ErrorCol(), error.c_str());
    else if (row > 0)
        reason.Format(L"line %d, column %d: %s", row, document.ErrorCol(), error.c_str());
    else if (document.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY)
        reason.Format(L"the file ends early (%s)", error.c_str());
    else if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        reason = L"the file is empty";
    else
        reason = L"the file holds no element";
    return reason;
}

// Makes the folder's entries durable: without it a power cut after the
// rename may bring back the old name.
void SyncFolder(const std::string& target)
{
    std::string folder, name;
    SplitPath(target, folder, name);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    // A file system that cannot sync folders has nothing more to give.
    ::fsync(fd);
    ::close(fd);
}
}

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
    const std::string name = Unicode::ToUtf8(path);
    // A missing file is a state its reader expects (no store yet, a skipped
    // include); one that is there and unreadable is reported. Opened without
    // waiting, so that a named pipe cannot hold the start.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return false;
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0)
    {
        if (fd >= 0)
            ::close(fd);
        ReportLoadFailure(L"%s: the file cannot be read", path);
        return false;
    }
    // A device would be read for ever, a folder not at all.
    if (!S_ISREG(status.st_mode))
    {
        ::close(fd);
        ReportLoadFailure(L"%s: %s", path, S_ISDIR(status.st_mode) ? L"it is a folder, not a file"
                                                                 : L"it is not a regular file (a device or a pipe)");
        return false;
    }
    if (status.st_size > CXMLLimits::MAX_FILE_BYTES)
    {
        ::close(fd);
        ReportLoadFailure(L"%s: the file is larger than %d MB", path, CXMLLimits::MAX_FILE_BYTES >> 20);
        return false;
    }
    std::string text(static_cast<size_t>(status.st_size), '\0');
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    if (done != text.size())
    {
        ReportLoadFailure(L"%s: the file cannot be read", path);
        return false;
    }
    qeString reason;
    if (ParseText(text, keepWhiteSpace, reason))
        return true;
    ReportLoadFailure(L"%s: %s", path, static_cast<const wchar_t*>(reason));
    return false;
}

bool CXMLParser::ParseXMLBlock(const wchar_t* text)
{
    if (!text)
        return false;
    qeString reason;
    return ParseText(Unicode::ToUtf8(text), false, reason);
}

bool CXMLParser::ParseText(const std::string& text, bool keepWhiteSpace, qeString& reason)
{
    delete m_document;
    m_document = nullptr;
    m_text.clear();
    SetCurrent(nullptr);

    // The parser trusts every lead byte to be followed by its continuation
    // bytes and would read past the end of a text cut inside a character.
    size_t offset = 0;
    if (!Unicode::IsUtf8(text.data(), text.size(), &offset))
    {
        reason.Format(L"byte %d is not UTF-8 text", static_cast<int>(offset));
        return false;
    }
    // Refused before the parser, which would overflow the stack on the
    // nesting or take time growing with the square of the attributes.
    if (!CXMLLimits::Check(text, reason))
        return false;

    auto* document = new TiXmlDocument();
    TiXmlBase::SetCondenseWhiteSpace(!keepWhiteSpace);
    document->Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const bool ok = !document->Error() && document->RootElement();
    TiXmlBase::SetCondenseWhiteSpace(true);
    if (!ok)
    {
        if (document->Error())
            reason = DescribeError(*document, text);
        else
            reason = L"no root element";
        delete document;
        return false;
    }
    m_document = document;
    m_text = text;
    return true;
}

bool CXMLParser::SaveToFile(const wchar_t* path, qeString* reason)
{
    if (!m_document || !path || !*path)
        return false;
    std::string target = Unicode::ToUtf8(path);
    // A link is saved through: the file it names is replaced, and the link
    // the player made stays.
    if (char* named = ::realpath(target.c_str(), nullptr))
    {
        target = named;
        std::free(named);
    }
    // The system's words for why a step failed.
    const auto fail = [reason](int error) {
        if (reason)
            *reason = Unicode::FromUtf8(std::strerror(error)).c_str();
        return false;
    };
    RemoveStaleTemporaries(target);
    std::string temporary = target + TEMPORARY_MARK + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return fail(errno);
    ::fchmod(fd, OWN_TEMPORARY_MODE);
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file)
    {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(error);
    }
    int error = 0;
    if (std::fwrite(m_text.data(), 1, m_text.size(), file) != m_text.size() || std::fflush(file) != 0 ||
        ::fsync(::fileno(file)) != 0)
        error = errno;
    if (std::fclose(file) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0)
    {
        ::unlink(temporary.c_str());
        return fail(error);
    }
    // Saved, it is no temporary: the mark goes, and it gets the usual mode
    // (mkstemp's is private).
    ::chmod(target.c_str(), SAVED_MODE);
    SyncFolder(target);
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
    value = static_cast<int>(std::wcstol(text, nullptr, 10));
    return true;
}

qeString CXMLParser::EscapeAttribute(const wchar_t* value)
{
    qeString out;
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
    m_attribute = nullptr;
    m_attributeStarted = false;
}
}
