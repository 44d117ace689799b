#pragma once

struct SDL_Surface;

// The pictures and texts the window shows go from an SDL surface to an
// OpenGL texture the same way. Needs the window's OpenGL context to be
// current.

// The surface in the byte order the textures take (RGBA); the surface given
// is freed. Null for null, or when it cannot be converted.
SDL_Surface* ConvertToRgba(SDL_Surface* surface);

// A texture of an RGBA surface, blended when scaled and clamped at its edges;
// it is left bound. The surface stays the caller's.
unsigned int MakeTexture(const SDL_Surface* rgba);
