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
    // A set's name is a plain file name.
    if (name.Find(L'/') >= 0 || name.Find(L'\\') >= 0 || name.Find(L"..") >= 0)
        return false;
    qeString path;
    path.Format(L"%s/%s.xml", static_cast<const wchar_t*>(m_folder), static_cast<const wchar_t*>(name));
    if (!QuorrelGames::DoesFileExist(path))
        return false;
    QuorrelGames::CXMLParser parser;
    if (!parser.Parse(path) || !parser.GetRootNode())
    {
        Warn(path, "not a readable XML document");
        return false;
    }
    qeString file;
    if (!parser.GetAttribute(parser.GetRootNode(), L"file", file) || file.IsEmpty())
        file.Format(L"%s.png", static_cast<const wchar_t*>(name));
    if (file.Find(L'/') >= 0 || file.Find(L'\\') >= 0)
    {
        Warn(path, "\"file\" must be a file name beside the image set");
        return false;
    }
    qeString picturePath;
    picturePath.Format(L"%s/%s", static_cast<const wchar_t*>(m_folder), static_cast<const wchar_t*>(file));
    png_uint_32 headerWidth = 0;
    png_uint_32 headerHeight = 0;
    if (ReadPngSize(Unicode::ToUtf8(picturePath), headerWidth, headerHeight) && TooLarge(headerWidth, headerHeight))
    {
        WarnTooLarge(path);
        return false;
    }
    SDL_Surface* loaded = IMG_Load(Unicode::ToUtf8(picturePath).c_str());
    SDL_Surface* picture = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (loaded)
        SDL_FreeSurface(loaded);
    if (!picture)
    {
        Warn(path, "its picture cannot be read");
        return false;
    }
    // A picture of another kind is known only once decoded.
    if (TooLarge(static_cast<png_uint_32>(picture->w), static_cast<png_uint_32>(picture->h)))
    {
        SDL_FreeSurface(picture);
        WarnTooLarge(path);
        return false;
    }
    set.width = picture->w;
    set.height = picture->h;

    // Images without a position are laid in rows.
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (TiXmlElement* element = parser.MoveToFirstNode(); element; element = parser.MoveToNextNode())
    {
        if (parser.GetCurrentNodeName().Compare(L"image") != 0)
            continue;
        stImage image = {qeString(), 0, 0, 0, 0};
        qeString text;
        if (!parser.GetAttribute(element, L"name", image.name) || image.name.IsEmpty() ||
            !parser.GetAttribute(element, L"size", text) || !ReadPair(text, image.width, image.height))
        {
            Warn(path, "an image needs a name and a size");
            SDL_FreeSurface(picture);
            return false;
        }
        if (parser.GetAttribute(element, L"position", text))
        {
            if (!ReadPair(text, image.x, image.y))
            {
                Warn(path, "an image's position must be two whole numbers");
                SDL_FreeSurface(picture);
                return false;
            }
            x = image.x;
            y = image.y;
            rowHeight = 0;
        }
        else
        {
            if (x > 0 && x + image.width > set.width)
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
        if (image.x + image.width > set.width || image.y + image.height > set.height)
        {
            Warn(path, "an image lies outside the picture");
            SDL_FreeSurface(picture);
            return false;
        }
        set.images.push_back(image);
    }

    glGenTextures(1, &set.texture);
    glBindTexture(GL_TEXTURE_2D, set.texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, picture->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->w, picture->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(picture);
    return true;
}
