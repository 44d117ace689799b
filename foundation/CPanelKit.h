#pragma once

#include "foundation/CGameObject.h"
#include "Objects/PanelKit/IPanelKit.h"

// A GUI widget object; the widget wrappers build on it.
class CPanelKit : public CTypedGameObject<IPanelKit, OBJECT_PANELKIT>
{
public:
    IWidget* GetWidget() { return m_pTyped->GetWidget(); }
    void SetEventSink(IGUIEventSink* sink) { m_pTyped->SetEventSink(sink); }
    void SetTextInt(int value) { m_pTyped->SetTextInt(value); }
    void SetText(const wchar_t* text) { m_pTyped->SetText(text); }
    void MoveBy(const QuorrelGames::tagPOINT2D* delta) { m_pTyped->MoveBy(delta); }
};
