#include "platform/outside/Renderer/Display/CImageSetLibrary.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cwchar>
#include <dirent.h>
#include <string>

#include <epoxy/gl.h>
#include <png.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CStringTokenizer.h"
#include "platform/base/Utils/CXMLParser.h"
#include "platform/base/Utils/GamePaths.h"
#include "platform/outside/Renderer/Display/SurfaceTexture.h"

#include <tinyxml.h>

using QuorrelGames::qeString;

namespace
{
bool ReadPair(const qeString& text, int& a, int& b)
{
    QuorrelGames::CStringTokenizer tokens(text, L',');
    if (tokens.GetCount() != 2)
        return false;
    wchar_t* end = nullptr;
    const long first = std::wcstol(tokens.GetTokenAt(0), &end, 10);
    if (*end)
        return false;
    const long second = std::wcstol(tokens.GetTokenAt(1), &end, 10);
    if (*end || first < 0 || second < 0 || first > 16384 || second > 16384)
        return false;
    a = static_cast<int>(first);
    b = static_cast<int>(second);
    return true;
}

void Warn(const qeString& path, const char* reason)
{
    std::fprintf(stderr, "Renderer: image set %s: %s; it is not drawn\n", Unicode::ToUtf8(path).c_str(), reason);
}

// The size a PNG file's header gives, read without decoding the picture;
// false for a file that is not a readable PNG.
bool ReadPngSize(const std::string& path, png_uint_32& width, png_uint_32& height)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    png_byte signature[8];
    const bool isPng = std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
                       png_sig_cmp(signature, 0, sizeof signature) == 0;
    png_structp reader = isPng ? png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr) : nullptr;
    png_infop info = reader ? png_create_info_struct(reader) : nullptr;
    // Set after the library's jump point: kept in memory across a jump back.
    volatile bool read = false;
    if (info && !setjmp(png_jmpbuf(reader)))
    {
        png_init_io(reader, file);
        png_set_sig_bytes(reader, sizeof signature);
        png_read_info(reader, info);
        width = png_get_image_width(reader, info);
        height = png_get_image_height(reader, info);
        read = true;
    }
    if (reader)
        png_destroy_read_struct(&reader, info ? &info : nullptr, nullptr);
    std::fclose(file);
    return read;
}

void WarnTooLarge(const qeString& path)
{
    char reason[64];
    std::snprintf(reason, sizeof reason, "its picture is larger than %d pixels on a side",
                  CImageSetLibrary::MAX_PICTURE_SIDE);
    Warn(path, reason);
}

bool TooLarge(png_uint_32 width, png_uint_32 height)
{
    const png_uint_32 side = CImageSetLibrary::MAX_PICTURE_SIDE;
    return width > side || height > side;
}

// Reads the set's XML file, "<folder>/<name>.xml", into parser; path
// receives the file's path for the warnings. False for a name that is not a
// plain file name, a missing file (both unreported) or one that is not XML.
bool OpenSet(const qeString& folder, const qeString& name, qeString& path, QuorrelGames::CXMLParser& parser)
{
    if (name.Find(L'/') >= 0 || name.Find(L'\\') >= 0 || name.Find(L"..") >= 0)
        return false;
    path.Format(L"%s/%s.xml", static_cast<const wchar_t*>(folder), static_cast<const wchar_t*>(name));
    if (!QuorrelGames::DoesFileExist(path))
        return false;
    if (!parser.Parse(path) || !parser.GetRootNode())
    {
        Warn(path, "not a readable XML document");
        return false;
    }
    return true;
}

// The path of the set's picture: its "file", or "<name>.png", beside the XML
// file.
bool FindPicture(const qeString& folder, const qeString& name, const qeString& path, QuorrelGames::CXMLParser& parser,
                 qeString& picturePath)
{
    qeString file;
    if (!parser.GetAttribute(parser.GetRootNode(), L"file", file) || file.IsEmpty())
        file.Format(L"%s.png", static_cast<const wchar_t*>(name));
    if (file.Find(L'/') >= 0 || file.Find(L'\\') >= 0)
    {
        Warn(path, "\"file\" must be a file name beside the image set");
        return false;
    }
    picturePath.Format(L"%s/%s", static_cast<const wchar_t*>(folder), static_cast<const wchar_t*>(file));
    return true;
}

// The set's picture in RGBA, to be freed by the caller; null, with the
// warning, when it cannot be read or is too large.
SDL_Surface* ReadPicture(const qeString& path, const qeString& picturePath)
{
    png_uint_32 headerWidth = 0;
    png_uint_32 headerHeight = 0;
    if (ReadPngSize(Unicode::ToUtf8(picturePath), headerWidth, headerHeight) && TooLarge(headerWidth, headerHeight))
    {
        WarnTooLarge(path);
        return nullptr;
    }
    SDL_Surface* picture = ConvertToRgba(IMG_Load(Unicode::ToUtf8(picturePath).c_str()));
    if (!picture)
    {
        Warn(path, "its picture cannot be read");
        return nullptr;
    }
    // A picture of another kind is known only once decoded.
    if (TooLarge(static_cast<png_uint_32>(picture->w), static_cast<png_uint_32>(picture->h)))
    {
        SDL_FreeSurface(picture);
        WarnTooLarge(path);
        return nullptr;
    }
    return picture;
}

// Lays the images without a position in rows, left to right, starting the
// next row below when one does not fit the picture's width; an image with a
// position goes there, and the row goes on from it.
struct stRowLayout
{
    int x = 0;
    int y = 0;
    int rowHeight = 0;

    void Place(CImageSetLibrary::stImage& image, bool positioned, int pictureWidth)
    {
        if (positioned)
        {
            x = image.x;
            y = image.y;
            rowHeight = 0;
        }
        else
        {
            if (x > 0 && x + image.width > pictureWidth)
            {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            image.x = x;
            image.y = y;
        }
        x = image.x + image.width;
        rowHeight = std::max(rowHeight, image.height);
    }
};

// One <image>'s name, size and position (positioned: it has one); null when
// read, or what is wrong with it.
const char* ReadImage(QuorrelGames::CXMLParser& parser, TiXmlElement* element, CImageSetLibrary::stImage& image,
                      bool& positioned)
{
    qeString text;
    if (!parser.GetAttribute(element, L"name", image.name) || image.name.IsEmpty() ||
        !parser.GetAttribute(element, L"size", text) || !ReadPair(text, image.width, image.height))
        return "an image needs a name and a size";
    positioned = parser.GetAttribute(element, L"position", text);
    if (positioned && !ReadPair(text, image.x, image.y))
        return "an image's position must be two whole numbers";
    return nullptr;
}

// The set's images, laid out on its picture of set.width by set.height;
// false, with the warning, at the first that is malformed or lies outside.
bool ReadImages(QuorrelGames::CXMLParser& parser, const qeString& path, CImageSetLibrary::stImageSet& set)
{
    stRowLayout rows;
    for (TiXmlElement* element = parser.MoveToFirstNode(); element; element = parser.MoveToNextNode())
    {
        if (parser.GetCurrentNodeName().Compare(L"image") != 0)
            continue;
        CImageSetLibrary::stImage image = {qeString(), 0, 0, 0, 0};
        bool positioned = false;
        const char* fault = ReadImage(parser, element, image, positioned);
        if (!fault)
        {
            rows.Place(image, positioned, set.width);
            if (image.x + image.width > set.width || image.y + image.height > set.height)
                fault = "an image lies outside the picture";
        }
        if (fault)
        {
            Warn(path, fault);
            return false;
        }
        set.images.push_back(image);
    }
    return true;
}
}

CImageSetLibrary::CImageSetLibrary() = default;

CImageSetLibrary::~CImageSetLibrary() { Clear(); }

void CImageSetLibrary::Clear()
{
    for (auto& entry : m_sets)
        if (entry.second)
        {
            glDeleteTextures(1, &entry.second->texture);
            delete entry.second;
        }
    m_sets.clear();
}

const CImageSetLibrary::stImageSet* CImageSetLibrary::Find(const wchar_t* name)
{
    if (!name || !*name)
        return nullptr;
    auto found = m_sets.find(name);
    if (found != m_sets.end())
        return found->second;
    stImageSet* set = new stImageSet();
    if (!Load(name, *set))
    {
        delete set;
        set = nullptr;
    }
    m_sets.emplace(name, set);
    return set;
}

bool CImageSetLibrary::FindImage(const wchar_t* name, const stImageSet*& set, const stImage*& image)
{
    if (!name || !*name)
        return false;
    if ((set = Find(name)) && !set->images.empty())
    {
        image = &set->images.front();
        return true;
    }
    // Every set of the folder is a candidate.
    if (DIR* folder = opendir(Unicode::ToUtf8(m_folder).c_str()))
    {
        while (dirent* entry = readdir(folder))
        {
            std::string file = entry->d_name;
            if (file.size() > 4 && file.compare(file.size() - 4, 4, ".xml") == 0)
                Find(Unicode::FromUtf8(file.substr(0, file.size() - 4).c_str()).c_str());
        }
        closedir(folder);
    }
    for (const auto& entry : m_sets)
        if (entry.second)
            for (const stImage& candidate : entry.second->images)
                if (candidate.name.Compare(name) == 0)
                {
                    set = entry.second;
                    image = &candidate;
                    return true;
                }
    return false;
}

bool CImageSetLibrary::Load(const qeString& name, stImageSet& set) const
{
    qeString path;
    QuorrelGames::CXMLParser parser;
    qeString picturePath;
    if (!OpenSet(m_folder, name, path, parser) || !FindPicture(m_folder, name, path, parser, picturePath))
        return false;
    SDL_Surface* picture = ReadPicture(path, picturePath);
    if (!picture)
        return false;
    set.width = picture->w;
    set.height = picture->h;
    const bool read = ReadImages(parser, path, set);
    if (read)
        set.texture = MakeTexture(picture);
    SDL_FreeSurface(picture);
    return read;
}
