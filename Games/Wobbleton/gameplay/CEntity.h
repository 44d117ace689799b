#pragma once

#include "Games/Wobbleton/gameplay/CAnimatedEntity.h"
#include "Games/Wobbleton/gameplay/IEntity.h"

// A plain entity, described by the section "entity.<name>".
class CEntity : public IEntity, public CAnimatedEntity
{
public:
    CEntity();
    ~CEntity() override;

    void SetSectionName(const wchar_t* name) override;
};
