#pragma once

#include "foundation/CGameObjectInstance.h"

// A light (type 4): created by name and shown or hidden through the
// operations of every object.
struct ILampKit : public CGameObjectInstance
{
};
