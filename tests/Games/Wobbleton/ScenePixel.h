#pragma once
// Where a point of the main scene shows on the window, as the renderer's
// picking sees it: for tests that click scene objects as a player would.

#include "platform/base/Utils/tagPOINT3D.h"

// The pixel of the 800 by 600 main view at which a world point shows; false
// when it is behind the camera or off the window. Picking turns a tracking
// camera first, and so does this.
bool ScenePixel(const QuorrelGames::tagPOINT3D& point, int& x, int& y);
