/*
 * The base behaviour: loading succeeds without doing anything, and unloading and showing do
 * nothing.
 */
#include "Games/Wobbleton/gameplay/CComponent.h"

CComponent::~CComponent() = default;

bool CComponent::Load(const wchar_t*) { return true; }

void CComponent::Unload() {}

void CComponent::Show(bool) {}
