#pragma once

#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/tagPOINT2D.h"
#include "platform/base/Utils/tagPOINT3D.h"

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// Screen arithmetic. Layouts are written for an 800 by 600 screen; relative
// coordinates are fractions of the screen.
void SetScreenResolution(int width, int height);
void GetScreenResolution(int& width, int& height);

bool PointInPolygon(const qeArray<tagPOINT2D, const tagPOINT2D&>& polygon, float x, float y);
float Distance(const tagPOINT2D& a, const tagPOINT2D& b);
float Distance(const tagPOINT3D& a, const tagPOINT3D& b);

// Pixels from the screen's centre to pixels from its top-left corner, and back
// (the way back divides by scale).
void PositionFromCenter(float& x, float& y);
void PositionToCenter(float& x, float& y, float scale);

// Pixels to fractions of the screen, and back. scaleToResolution measures
// against the 800 by 600 layout (the widget grows with the screen); otherwise
// against the real screen (the widget keeps its pixel size).
void GetRelativeCoords(float& x, float& y, bool scaleToResolution);
void GetAbsoluteCoords(float& x, float& y, bool scaleToResolution);
}
#pragma GCC visibility pop
