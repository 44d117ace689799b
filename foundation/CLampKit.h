#pragma once

#include "foundation/CGameObject.h"
#include "foundation/ILampKit.h"

// A light object; the common forwarders serve it.
class CLampKit : public CTypedGameObject<ILampKit, OBJECT_LAMPKIT>
{
};
