/*
 * Declares the edit box widget. Its record holds the character limit that Load reads and Create
 * hands to the GUI.
 */
#pragma once

#include "foundation/IEditBox.h"

// An edit box.
class CEditBox : public IEditBox
{
public:
    CEditBox();

    IWidget* GetSelf() override;

    bool Load(const wchar_t* name, const wchar_t* section) override;
    bool Create() override;
    void DescribeAttributes(QuorrelGames::qeString& kind, QuorrelGames::qeString& attributes) override;

    void SetActive(bool active) override;
    void GetText(QuorrelGames::qeString& out) override;

private:
    stEditBoxWidgetData m_record;
};
