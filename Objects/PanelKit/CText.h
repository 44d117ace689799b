#pragma once

#include "foundation/IText.h"

// A text. In real-time widget control the keys T, G, F and H resize the text
// under the mouse.
class CText : public IText
{
public:
    CText();

    IWidget* GetSelf() override;
    void SetText(const wchar_t* text) override;
    void OnKeyDown(int key) override;

    bool Load(const wchar_t* name, const wchar_t* section) override;
    bool Create() override;
    void DescribeAttributes(QuorrelGames::qeString& kind, QuorrelGames::qeString& attributes) override;

    void OnHover(const wchar_t* name, bool over) override;

private:
    stTextWidgetData m_record;
    bool m_hovered;
};
