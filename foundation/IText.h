#pragma once

#include "foundation/CWidget.h"

// A static text; in real-time widget control it can be resized with keys.
struct IText : public CWidget
{
    static constexpr const wchar_t* KIND_WORD = L"text";
};
