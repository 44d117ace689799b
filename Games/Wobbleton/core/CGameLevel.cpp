/*
 * Defaults suffice: the members build and destroy themselves.
 */
#include "Games/Wobbleton/core/CGameLevel.h"

CGameLevel::CGameLevel() = default;
CGameLevel::~CGameLevel() = default;
