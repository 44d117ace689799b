#pragma once

#include "foundation/IButton.h"

// A button: an image with a text child of its own that fades with it and
// grows while the mouse is over it. It sounds on hover and click and reports its events to its
// listener, except while a drag in real-time widget control is not yet ended.
class CButton : public IButton
{
public:
    CButton();

    IWidget* GetSelf() override;
    void SetText(const wchar_t* text) override;
    void SetAlpha(float alpha) override;

    bool Load(const wchar_t* name, const wchar_t* section) override;
    bool Create() override;
    void Destroy() override;
    void Show(bool visible) override;
    void Update(float dt) override;
    void SetPosition(QuorrelGames::tagPOINT2D* position) override;
    void SetEnabled(bool enabled) override;
    void SetEventSink(IGUIEventSink* sink) override;
    void DescribeAttributes(QuorrelGames::qeString& kind, QuorrelGames::qeString& attributes) override;
    void DragBy(int dx, int dy) override;

    void OnClick(const wchar_t* name) override;
    void OnHover(const wchar_t* name, bool over) override;
    void OnPress(const wchar_t* name, bool down, int value) override;
    void OnDrag(const wchar_t* name, int x, int y) override;

    // Where the text of a button at point goes for the text alignment.
    QuorrelGames::tagPOINT2D AlignText(const QuorrelGames::tagPOINT2D& point) const;

private:
    void MakeTextChild();
    // Puts the text at its normal or its hovered place and size.
    void PlaceText(bool hovered);
    // The text shows, hides and fades with the button.
    void FollowButton(bool visible);

    stButtonWidgetData m_record;
    IGUIEventSink* m_listener;
    HGUIWidget m_text;
    QuorrelGames::tagPOINT2D m_textOffset;
    QuorrelGames::tagPOINT2D m_textGrowOffset;
    int m_textGrowSize;
    int m_normalTextSize;
    unsigned int m_textColour; // red in the low byte
    int m_textAlign;
};
