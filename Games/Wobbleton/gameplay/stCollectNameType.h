#pragma once

#include "platform/base/Utils/qeString.h"

// One collect kind of a level and its type, as the spawner lists them for
// the pool.
struct stCollectNameType
{
    QuorrelGames::qeString name;
    int type = 0;
};
