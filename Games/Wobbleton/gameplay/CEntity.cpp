#include "Games/Wobbleton/gameplay/CEntity.h"

CEntity::CEntity() = default;
CEntity::~CEntity() = default;

// The section name is built from the pattern "entity.<name>".
void CEntity::SetSectionName(const wchar_t* name) { FillSectionName(L"entity.%s", name); }
