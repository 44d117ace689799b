#pragma once

#include "foundation/CGameObject.h"
#include "LampKit/ILampKit.h"

// A light object; the common forwarders serve it.
class CLampKit : public CTypedGameObject<ILampKit, OBJECT_LAMPKIT>
{
};
