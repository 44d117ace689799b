#pragma once

#include "foundation/CWidget.h"

// A box the player types into.
struct IEditBox : public CWidget
{
    static constexpr const wchar_t* KIND_WORD = L"edit";

    // Turns typing into the box on or off.
    virtual void SetActive(bool active) = 0;
    // What the box holds.
    virtual void GetText(QuorrelGames::qeString& out) = 0;
};
