/*
 * Forwards the operations every GUI object shares. CButtonWidget, CCheckboxWidget, CEditBoxWidget
 * and CImageWidget derive from it and add their own kind-checked calls.
 */
#pragma once

#include "foundation/CGameObject.h"
#include "foundation/IPanelKit.h"

// A GUI widget object; the widget wrappers build on it.
class CPanelKit : public CTypedGameObject<IPanelKit, OBJECT_PANELKIT>
{
public:
    IWidget* GetWidget() { return m_typed->GetWidget(); }
    // CButtonWidget's clicks go to this listener.
    void SetEventSink(IGUIEventSink* sink) { m_typed->SetEventSink(sink); }
    void SetTextInt(int value) { m_typed->SetTextInt(value); }
    void SetText(const wchar_t* text) { m_typed->SetText(text); }
    void MoveBy(const QuorrelGames::tagPOINT2D* delta) { m_typed->MoveBy(delta); }
};
