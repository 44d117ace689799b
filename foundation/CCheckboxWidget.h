#pragma once

#include "foundation/CPanelKit.h"
#include "foundation/ICheckbox.h"

// A GUI object expected to be a check box. The calls on the check box do
// nothing (and report false) when the object has no widget or the settings
// made it another kind.
class CCheckboxWidget : public CPanelKit
{
public:
    // The state the GUI holds, so a player's click shows at once.
    bool IsChecked()
    {
        ICheckbox* checkbox = GetWidgetOfKind<ICheckbox>(m_typed);
        return checkbox && checkbox->IsChecked();
    }
    void SetChecked(bool checked)
    {
        if (ICheckbox* checkbox = GetWidgetOfKind<ICheckbox>(m_typed))
            checkbox->SetChecked(checked);
    }
};
