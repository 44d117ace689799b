#pragma once

#include "foundation/CWidget.h"

// A check box; the GUI toggles it when the player clicks it.
struct ICheckbox : public CWidget
{
    static constexpr const wchar_t* KIND_WORD = L"checkbox";

    // The state the GUI holds; false without a GUI widget.
    virtual bool IsChecked() = 0;
    virtual void SetChecked(bool checked) = 0;
};
