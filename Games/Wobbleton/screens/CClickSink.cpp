/*
 * Hovers, presses and drags get empty bodies, so a subclass implements only the click handling.
 */
#include "Games/Wobbleton/screens/CClickSink.h"

void CClickSink::OnHover(const wchar_t*, bool) {}

void CClickSink::OnPress(const wchar_t*, bool, int) {}

void CClickSink::OnDrag(const wchar_t*, int, int) {}
