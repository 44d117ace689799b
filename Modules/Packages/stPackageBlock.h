#pragma once

#include "platform/Utils/qeString.h"

// One attribute of a settings section.
struct stPackageBlock
{
    QuorrelGames::qeString name;
    QuorrelGames::qeString value;
};
