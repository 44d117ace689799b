#pragma once

#include "platform/base/Utils/qeString.h"

// One attribute of a settings section.
struct stPackageBlock
{
    QuorrelGames::qeString name;
    QuorrelGames::qeString value;
};
