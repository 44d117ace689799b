#pragma once

#include "foundation/ICheckbox.h"

// A check box: it sounds on hover and click and reports them to its listener.
class CCheckbox : public ICheckbox
{
public:
    CCheckbox();

    IWidget* GetSelf() override;
    void SetText(const wchar_t* text) override;

    bool Load(const wchar_t* name, const wchar_t* section) override;
    bool Create() override;
    void SetEventSink(IGUIEventSink* sink) override;
    void DescribeAttributes(QuorrelGames::qeString& kind, QuorrelGames::qeString& attributes) override;

    void OnClick(const wchar_t* name) override;
    void OnHover(const wchar_t* name, bool over) override;

    bool IsChecked() override;
    void SetChecked(bool checked) override;

private:
    stButtonWidgetData m_record;
    IGUIEventSink* m_listener;
};
