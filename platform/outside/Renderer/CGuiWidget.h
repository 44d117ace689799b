#pragma once

#include "foundation/IGUIEventSink.h"
#include "foundation/stWidgetData.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"

// One GUI widget: what its record described and every state the GUI keeps
// for it.
class CGuiWidget
{
public:
    static constexpr int EVENT_KINDS = 5;
    static constexpr int DEFAULT_TEXT_SIZE = 16;

    // serial orders widgets by age; layerRank by their layer (CRenderGUI).
    CGuiWidget(unsigned long long serial, int kind, const stWidgetData& record, int layerRank);

    unsigned long long GetSerial() const { return m_serial; }
    int GetKind() const { return m_kind; }
    // "button", "checkbox", "image", "animation", "text" or "edit".
    const wchar_t* GetKindWord() const;
    const QuorrelGames::qeString& GetName() const { return m_name; }
    const QuorrelGames::qeString& GetLayer() const { return m_layer; }
    int GetLayerRank() const { return m_layerRank; }
    bool IsRelative() const { return m_relative; }
    // Which point of the widget its position names (GUI_ALIGN_*).
    int GetAlign() const { return m_align; }

    // The rectangle in pixels on a screen of the given size.
    void GetRect(int screenWidth, int screenHeight, QuorrelGames::tagPOINT2D& topLeft,
                 QuorrelGames::tagPOINT2D& size) const;
    bool Contains(int screenWidth, int screenHeight, float x, float y) const;
    // Whether it lies over other (a later layer, or the same layer and newer).
    bool IsAbove(const CGuiWidget& other) const;

    // Position and size in the widget's own units.
    const QuorrelGames::tagPOINT2D& GetPosition() const { return m_position; }
    void SetPosition(const QuorrelGames::tagPOINT2D& position) { m_position = position; }
    const QuorrelGames::tagPOINT2D& GetSize() const { return m_size; }
    void SetSize(const QuorrelGames::tagPOINT2D& size) { m_size = size; }

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    const QuorrelGames::qeString& GetText() const { return m_text; }
    void SetText(const wchar_t* text) { m_text = text ? text : L""; }
    // The size set, or the font's own.
    int GetTextSize() const;
    void SetTextSize(int size) { m_textSize = size; }
    int GetFrame() const { return m_frame; }
    void SetFrame(int frame) { m_frame = frame; }
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    const QuorrelGames::qeString& GetEditText() const { return m_editText; }
    // A typed character: backspace (8) removes the last one, other control
    // characters are ignored, and the maximum length holds.
    void Type(unsigned int character);
    unsigned int GetColour() const { return m_colour; }
    int GetMaxChars() const { return m_maxChars; }
    const QuorrelGames::qeString& GetImageset() const { return m_imageset; }
    const QuorrelGames::qeString& GetImage() const { return m_image; }
    const QuorrelGames::qeString& GetFont() const { return m_font; }

    // Event kinds 1 to 5.
    IGUIEventSink* GetSink(int kind) const;
    void SetSink(int kind, IGUIEventSink* sink);
    bool HasSinks() const;

private:
    unsigned long long m_serial;
    int m_kind;
    QuorrelGames::qeString m_name;
    QuorrelGames::qeString m_imageset;
    QuorrelGames::qeString m_image;
    QuorrelGames::qeString m_font;
    QuorrelGames::qeString m_layer;
    int m_layerRank;
    int m_align;
    bool m_relative;
    QuorrelGames::tagPOINT2D m_position;
    QuorrelGames::tagPOINT2D m_size;
    bool m_visible;
    bool m_enabled;
    float m_alpha;
    QuorrelGames::qeString m_text;
    int m_textSize;
    int m_frame;
    bool m_checked;
    QuorrelGames::qeString m_editText;
    unsigned int m_colour;
    int m_maxChars;
    IGUIEventSink* m_sinks[EVENT_KINDS];
};
