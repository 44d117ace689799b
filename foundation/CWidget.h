#pragma once

#include "foundation/IGUIEventSink.h"
#include "foundation/IRenderGUI.h"
#include "foundation/IWidget.h"
#include "foundation/stWidgetData.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"

// The base of every PanelKit widget: the settings all widgets share, the GUI
// widget in the rendering module, showing and hiding with a fade, dragging in
// real-time widget control, and the widget's layout text. The widget listens
// to its own GUI events.
class CWidget : public IWidget, public IGUIEventSink
{
public:
    CWidget();

    // IWidget (GetSelf is each kind's).
    bool Describe(QuorrelGames::qeString& out) override;
    float GetWidth() override;
    float GetHeight() override;
    void SetTextFloat(float value) override;
    void SetTextInt64(std::int64_t value) override;
    void SetTextInt(int value) override;
    void SetText(const wchar_t* text) override;
    void SetAlpha(float alpha) override;
    void MoveBy(const QuorrelGames::tagPOINT2D* delta) override;
    void OnKeyDown(int key) override;

    virtual ~CWidget();
    // Reads the shared keys of section; false only for a null or empty name
    // or section. Each kind reads its own keys after these.
    virtual bool Load(const wchar_t* name, const wchar_t* section);
    // Each kind makes its GUI widget first, then calls this: false without
    // one, otherwise the widget's events are registered.
    virtual bool Create();
    virtual void Destroy();
    // Shows or hides, fading when the settings ask for it.
    virtual void Show(bool visible);
    // The fade step; dt in seconds.
    virtual void Update(float dt);
    // p is taken in the widget's units and converted in place to relative
    // units when needed; it becomes the stored position.
    virtual void SetPosition(QuorrelGames::tagPOINT2D* position);
    virtual void GetPosition(QuorrelGames::tagPOINT2D* out);
    virtual void SetEnabled(bool enabled);
    // The listener of the widget's clicks and hovers; only buttons and check
    // boxes keep one.
    virtual void SetEventSink(IGUIEventSink* sink);
    // The kind word and the kind's own layout attributes.
    virtual void DescribeAttributes(QuorrelGames::qeString& kind, QuorrelGames::qeString& attributes);
    virtual void DragBy(int dx, int dy);

    // The widget's own GUI events.
    void OnClick(const wchar_t* name) override;
    void OnHover(const wchar_t* name, bool over) override;
    void OnPress(const wchar_t* name, bool down, int value) override;
    void OnDrag(const wchar_t* name, int x, int y) override;

    // The widget's name, running number included.
    const QuorrelGames::qeString& GetName() const { return m_name; }

protected:
    // The rendering module's GUI: the one that made the widget, kept from
    // then on, so that no frame looks the module up; before that, or when the
    // module is not there, looked up (null without it).
    IRenderGUI* Gui();
    // Plays a sound by name through the sound module.
    static void PlaySound(const wchar_t* name);

    // Fills the shared fields of record (the font only when passFont) and
    // makes the GUI widget of kind from it; then the shared part of Create.
    bool CreateFromRecord(int kind, stWidgetData& record, bool passFont);
    // Writes one layout attribute with its value escaped.
    static void AppendAttribute(QuorrelGames::qeString& attributes, const wchar_t* key, const wchar_t* value);
    static void AppendAttribute(QuorrelGames::qeString& attributes, const wchar_t* key, int value);
    static void AppendAttribute(QuorrelGames::qeString& attributes, const wchar_t* key, int first, int second);
    static void AppendColour(QuorrelGames::qeString& attributes, const wchar_t* key, unsigned int colour);
    // The text as written in the layout: its string-table reference when the
    // table holds it, else the text itself.
    static QuorrelGames::qeString TextReference(const wchar_t* text);

    // A position given to SetPosition in the units the widget stores it in.
    QuorrelGames::tagPOINT2D StoredPosition(QuorrelGames::tagPOINT2D point) const;

    // Reads a colour ("r,g,b") of the widget's section; white when it is
    // missing or malformed.
    unsigned int ReadColour(const wchar_t* key) const;

    QuorrelGames::tagPOINT2D m_position;
    QuorrelGames::tagPOINT2D m_size;
    QuorrelGames::qeString m_name;
    QuorrelGames::qeString m_section;
    QuorrelGames::qeString m_font;
    QuorrelGames::qeString m_layer;
    bool m_relative;
    bool m_fadeOnDisplay;
    bool m_fading;
    bool m_shown;
    bool m_dragged;
    bool m_realTimeControl;
    bool m_positionFromCenter;
    bool m_genericIndex;
    bool m_scaleToResolution;
    bool m_allowSaving;
    unsigned int m_fadeDuration; // ms
    unsigned int m_fadeStart;    // tick count when the fade began; 0 for none
    float m_alpha;
    float m_fadeRate; // alpha per second
    float m_scale;
    int m_align;
    HGUIWidget m_widget;
    IRenderGUI* m_gui; // the GUI that made m_widget; null while there is none
    int m_dragAnchor[2]; // mouse position of the last press or drag step
};
