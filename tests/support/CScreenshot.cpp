/*
 * Decodes a picture file with SDL_image into a tightly packed four-byte-per-pixel array, then
 * answers colour queries by coordinate, single-pixel tolerance checks and counts over rectangles.
 * Until a Load succeeds, width and height are zero and every pixel reads black.
 */
#include "tests/support/CScreenshot.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace TestSupport
{
bool CScreenshot::Load(const std::string& path, std::string& error)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // ABGR8888 stores red, green, blue and alpha in that byte order on little-endian machines,
    // which is the order At reads back.
    SDL_Surface* picture = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (loaded)
        SDL_FreeSurface(loaded);
    if (!picture)
    {
        // A failed load returns before the fields are touched, so the previous picture's size and
        // pixels stay in place.
        error = path + ": " + IMG_GetError();
        return false;
    }
    m_width = picture->w;
    m_height = picture->h;
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
    for (int y = 0; y < m_height; ++y)
    {
        // Rows are copied one at a time because the surface's pitch may be wider than width times
        // four.
        const unsigned char* row = static_cast<const unsigned char*>(picture->pixels) + y * picture->pitch;
        std::copy(row, row + m_width * 4, m_pixels.begin() + static_cast<size_t>(y) * m_width * 4);
    }
    SDL_FreeSurface(picture);
    return true;
}

stColour CScreenshot::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0};
    const unsigned char* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2]};
}

bool CScreenshot::IsNear(int x, int y, const stColour& colour, int tolerance) const
{
    const stColour seen = At(x, y);
    return std::abs(seen.r - colour.r) <= tolerance && std::abs(seen.g - colour.g) <= tolerance &&
           std::abs(seen.b - colour.b) <= tolerance;
}

// Pixels of the rectangle that fall outside the picture read black, so they are counted only when
// black is within tolerance of colour.
int CScreenshot::Count(int x, int y, int width, int height, const stColour& colour, int tolerance) const
{
    int count = 0;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            if (IsNear(column, row, colour, tolerance))
                ++count;
    return count;
}

std::string Describe(const stColour& colour)
{
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " + std::to_string(colour.b) + ")";
}
}
