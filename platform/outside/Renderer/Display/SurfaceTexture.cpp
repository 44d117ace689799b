/*
 * Turns an SDL surface into an OpenGL texture in two calls. ConvertToRgba converts the surface and
 * frees the one it was given, and MakeTexture then uploads the converted surface into a new
 * texture.
 */
#include "platform/outside/Renderer/Display/SurfaceTexture.h"

#include <epoxy/gl.h>
#include <SDL2/SDL.h>

SDL_Surface* ConvertToRgba(SDL_Surface* surface)
{
    // On little-endian machines, ABGR8888 lays its bytes out as R, G, B, A, which is what GL_RGBA
    // with GL_UNSIGNED_BYTE reads.
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (surface)
        SDL_FreeSurface(surface);
    return rgba;
}

unsigned int MakeTexture(const SDL_Surface* rgba)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows may be padded: the pitch gives their length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    // The row length goes back to 0 so that later uploads read tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}
