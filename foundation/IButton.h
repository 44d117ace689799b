#pragma once

#include "foundation/CWidget.h"

// A push button with a text child; it sounds on hover and click.
struct IButton : public CWidget
{
    static constexpr const wchar_t* KIND_WORD = L"button";
};
