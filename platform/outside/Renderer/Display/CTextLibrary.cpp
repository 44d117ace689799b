/*
 * Draws lines of text with SDL_ttf into OpenGL textures and caches them. Fonts are cached by
 * clamped pixel size and boldness; finished texts are cached by text, size and boldness. Open
 * starts the font library once, and FontFor opens each font on first use. Find marks every text it
 * returns as used, and EndFrame deletes those not marked since the previous call, so it belongs
 * after each frame's drawing. Clear frees everything and stops the library.
 */
#include "platform/outside/Renderer/Display/CTextLibrary.h"

#include <algorithm>
#include <cstdio>

#include <epoxy/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/base/Unicode/Utf8.h"
#include "platform/outside/Renderer/Display/SurfaceTexture.h"

namespace
{
const char* const REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Sizes are kept within reason, whatever a layout asks.
const int SMALLEST = 4;
// Only the font cache uses the clamped size: sizes 2 and 4 share one font but are kept as separate
// texts.
const int LARGEST = 200;
// However many texts a screen shows, no more are kept.
const size_t MOST_TEXTS = 512;
}

CTextLibrary::CTextLibrary() : m_open(false) {}

CTextLibrary::~CTextLibrary() { Clear(); }

bool CTextLibrary::Open()
{
    if (m_open)
        return true;
    if (TTF_Init() != 0)
    {
        std::fprintf(stderr, "Renderer: the font library cannot start (%s); texts are not drawn\n", TTF_GetError());
        return false;
    }
    m_open = true;
    // Opening the regular 16-pixel font is only a probe. If it fails, that is reported, but the
    // library stays open, and lookups get null for any size whose font cannot be opened.
    if (TTF_Font* probe = FontFor(16, false))
    {
        (void)probe;
        return true;
    }
    std::fprintf(stderr, "Renderer: the font %s cannot be opened; texts are not drawn\n", REGULAR);
    return true;
}

TTF_Font* CTextLibrary::FontFor(int pixels, bool bold)
{
    if (!m_open)
        return nullptr;
    pixels = std::clamp(pixels, SMALLEST, LARGEST);
    const auto key = std::make_pair(pixels, bold);
    auto found = m_fonts.find(key);
    if (found == m_fonts.end())
    {
        TTF_Font* font = TTF_OpenFont(bold ? BOLD : REGULAR, pixels);
        // A missing bold font falls back to the regular one, which is then cached under the bold
        // key.
        if (!font && bold)
            font = TTF_OpenFont(REGULAR, pixels);
        // A failed open is cached as null too, so that file is not tried again for this size.
        found = m_fonts.emplace(key, font).first;
    }
    return found->second;
}

int CTextLibrary::Measure(const std::wstring& text, int pixels, bool bold)
{
    TTF_Font* font = FontFor(pixels, bold);
    int width = 0;
    int height = 0;
    // Returns 0 for an empty text, a missing font or a failed measure.
    if (!font || text.empty() || TTF_SizeUTF8(font, Unicode::ToUtf8(text.c_str()).c_str(), &width, &height) != 0)
        return 0;
    return width;
}

std::vector<std::wstring> CTextLibrary::Wrap(const std::wstring& line, float width, int pixels, bool bold)
{
    if (width <= 0.0f || Measure(line, pixels, bold) <= width)
        return {line};
    std::vector<std::wstring> wrapped;
    std::wstring current;
    size_t start = 0;
    // Running while start <= size lets a trailing space add an empty last word. Two spaces in a
    // row give an empty word joined by spaces.
    while (start <= line.size())
    {
        size_t end = line.find(L' ', start);
        if (end == std::wstring::npos)
            end = line.size();
        const std::wstring word = line.substr(start, end - start);
        const std::wstring longer = current.empty() ? word : current + L' ' + word;
        // A word that would overflow starts a new line. On an empty line it is taken whatever its
        // width. For example, "aa bb cc", where "aa bb" fits, gives "aa bb" and "cc".
        if (!current.empty() && Measure(longer, pixels, bold) > width)
        {
            wrapped.push_back(current);
            current = word;
        }
        else
            current = longer;
        start = end + 1;
    }
    wrapped.push_back(current);
    return wrapped;
}

const CTextLibrary::stText* CTextLibrary::Find(const std::wstring& text, int pixels, bool bold)
{
    if (text.empty())
        return nullptr;
    const Key key(text, pixels, bold);
    auto found = m_texts.find(key);
    if (found != m_texts.end())
    {
        found->second.used = true;
        return &found->second.text;
    }
    TTF_Font* font = FontFor(pixels, bold);
    // Once the cache is full, new texts are not drawn until EndFrame frees some.
    if (!font || m_texts.size() >= MOST_TEXTS)
        return nullptr;
    const SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* surface = ConvertToRgba(TTF_RenderUTF8_Blended(font, Unicode::ToUtf8(text.c_str()).c_str(), white));
    if (!surface)
        return nullptr;
    // The texture keeps the rendered size. The surface is no longer needed once uploaded.
    const stEntry entry = {{MakeTexture(surface), surface->w, surface->h}, true};
    SDL_FreeSurface(surface);
    return &m_texts.emplace(key, entry).first->second.text;
}

void CTextLibrary::EndFrame()
{
    for (auto it = m_texts.begin(); it != m_texts.end();)
    {
        if (it->second.used)
        {
            it->second.used = false;
            ++it;
            continue;
        }
        // Deleting a texture needs the OpenGL context to be current.
        glDeleteTextures(1, &it->second.text.texture);
        it = m_texts.erase(it);
    }
}

void CTextLibrary::Clear()
{
    for (auto& entry : m_texts)
        glDeleteTextures(1, &entry.second.text.texture);
    m_texts.clear();
    for (auto& entry : m_fonts)
        if (entry.second)
            TTF_CloseFont(entry.second);
    m_fonts.clear();
    // Calls TTF_Quit only to balance a successful TTF_Init, so calling Clear twice is harmless.
    if (m_open)
        TTF_Quit();
    m_open = false;
}
