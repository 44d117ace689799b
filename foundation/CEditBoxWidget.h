#pragma once

#include "foundation/CPanelKit.h"
#include "foundation/IEditBox.h"

// A GUI object expected to be an edit box. The calls on the box do nothing
// when the object has no widget or the settings made it another kind.
class CEditBoxWidget : public CPanelKit
{
public:
    void SetActive(bool active)
    {
        if (IEditBox* edit = GetWidgetOfKind<IEditBox>(m_typed))
            edit->SetActive(active);
    }
    // What the player typed.
    void GetText(QuorrelGames::qeString& out)
    {
        if (IEditBox* edit = GetWidgetOfKind<IEditBox>(m_typed))
            edit->GetText(out);
    }
};
