#pragma once

#include "platform/base/Utils/qeArray.h"

// Integers written as text in the settings and in the player store.

// The C library's conversion (leading blanks, a sign, the digits that follow;
// 0 without digits), held within the range of int.
int TextToInt(const wchar_t* text);
// As TextToInt; false when the text starts with no number at all.
bool ReadTextNumber(const wchar_t* text, int& value);
// Splits the text at commas and appends each piece converted.
void AppendTextNumbers(const wchar_t* text, QuorrelGames::qeArray<int, int>& out);
