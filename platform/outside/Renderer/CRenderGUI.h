#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/IRenderGUI.h"
#include "platform/base/Windows/Windows.h"
#include "platform/outside/Renderer/CGuiWidget.h"

// The GUI over the window: the widgets, the mouse's effect on them, typing
// into edit boxes, the mouse cursor. Widget changes a player would notice go
// to the headless trace.
class CRenderGUI : public IRenderGUI
{
public:
    CRenderGUI();
    ~CRenderGUI();
    CRenderGUI(const CRenderGUI&) = delete;
    CRenderGUI& operator=(const CRenderGUI&) = delete;

    // The screen the widgets lie on, in pixels.
    void SetScreenSize(int width, int height);
    // Called with every mouse message and WM_CHAR of the window before it is
    // dispatched.
    void OnWindowMessage(const MSG& message);
    CGuiWidget* Find(HGUIWidget widget) const;
    // The newest visible widget of that name; null when there is none.
    CGuiWidget* FindVisible(const wchar_t* name) const;
    // The widget the mouse acts on at the point (pixels), or null.
    CGuiWidget* TopmostAt(float x, float y) const;
    void GetRect(const CGuiWidget& widget, QuorrelGames::tagPOINT2D& topLeft, QuorrelGames::tagPOINT2D& size) const;
    void Clear();

    // For drawing: the visible widgets from the lowest up, whether the mouse
    // is over a widget, which edit box types, and the cursor.
    std::vector<const CGuiWidget*> GetVisibleWidgets() const;
    bool IsHovered(const CGuiWidget& widget) const { return m_hovered == widget.GetSerial(); }
    bool IsTypingInto(const CGuiWidget& widget) const { return m_activeEdit == widget.GetSerial(); }
    bool IsCursorShown() const { return m_cursorVisible; }
    const QuorrelGames::qeString& GetCursorImage() const { return m_cursorImage; }
    bool IsHardwareCursor() const { return m_hardwareCursor; }

    HGUIWidget CreateWidget(int kind, const stWidgetData* record) override;
    void DestroyWidget(HGUIWidget widget) override;
    void AddEventSink(HGUIWidget widget, IGUIEventSink* sink, int kind) override;
    void ShowWidget(bool visible, HGUIWidget widget) override;
    void EnableWidget(bool enabled, HGUIWidget widget) override;
    void SetAlpha(HGUIWidget widget, float alpha) override;
    void SetPosition(HGUIWidget widget, const QuorrelGames::tagPOINT2D* position) override;
    void MoveWidget(HGUIWidget widget, const QuorrelGames::tagPOINT2D* delta) override;
    void ResizeWidget(HGUIWidget widget, float amount, int axis) override;
    void SetText(HGUIWidget widget, const wchar_t* text) override;
    int GetTextSize(HGUIWidget widget) override;
    void SetTextSize(HGUIWidget widget, int size) override;
    bool IsChecked(HGUIWidget widget) override;
    void SetChecked(HGUIWidget widget, bool checked) override;
    void SetFrame(HGUIWidget widget, int frame) override;
    int GetFrame(HGUIWidget widget) override;
    void SetEditActive(HGUIWidget widget, bool active) override;
    void GetEditText(HGUIWidget widget, QuorrelGames::qeString& out) override;
    void SetMouseCursor(const wchar_t* image, bool visible, bool hardware) override;
    void SetRealTimeWidgetControl(bool on) override;
    HGUIWidget FindWidget(const wchar_t* name) override;
    bool IsWidgetVisible(HGUIWidget widget) override;
    bool IsWidgetEnabled(HGUIWidget widget) override;
    float GetAlpha(HGUIWidget widget) override;
    void GetText(HGUIWidget widget, QuorrelGames::qeString& out) override;
    void GetWidgetRect(HGUIWidget widget, QuorrelGames::tagPOINT2D* topLeft, QuorrelGames::tagPOINT2D* size) override;
    bool IsMouseCursorVisible() override;
    bool GetRealTimeWidgetControl() override;

private:
    static HGUIWidget Handle(CGuiWidget* widget) { return reinterpret_cast<HGUIWidget>(widget); }
    CGuiWidget* BySerial(unsigned long long serial) const;
    // A widget the mouse acts on: visible, enabled and listened to.
    static bool TakesMouse(const CGuiWidget& widget);
    void OnMouseMove(float x, float y);
    void OnButtonDown(float x, float y);
    void OnButtonUp(float x, float y);
    void OnCharacter(unsigned int character);
    void Trace(const wchar_t* what, const CGuiWidget& widget, bool withText) const;
    // "faded <kind> "<name>" to N%": how strongly a visible widget shows.
    void TraceStrength(const CGuiWidget& widget) const;

    int m_screenWidth;
    int m_screenHeight;
    unsigned long long m_nextSerial;
    std::unordered_map<CGuiWidget*, std::unique_ptr<CGuiWidget>> m_widgets;
    std::unordered_map<unsigned long long, CGuiWidget*> m_bySerial;
    // Layers lie in the order of their first use, each followed by its
    // "Text" layers (the base layer's order by name, without "Text").
    static constexpr int LAYER_DEPTHS = 8;
    int LayerRank(const wchar_t* name);
    std::map<std::wstring, int> m_layers;
    // The widget under the mouse, the one the held button went down on, and
    // the edit box typing goes to (by serial; 0 for none).
    unsigned long long m_hovered;
    unsigned long long m_pressed;
    unsigned long long m_activeEdit;
    QuorrelGames::qeString m_cursorImage;
    bool m_cursorVisible;
    bool m_hardwareCursor;
    bool m_realTimeControl;
};
