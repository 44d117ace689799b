#pragma once

#include "platform/base/Utils/qeString.h"

// One entry of a mesh's animation list: "name,speed,blendSeconds,loop".
struct stAnimation
{
    QuorrelGames::qeString name;
    float speed = 0.0f;
    float blendTime = 0.0f; // scaled seconds
    bool loop = false;
};
