/*
 * Keeps the game's GUI widgets and turns mouse and character messages into widget events. Widgets
 * are owned in a map keyed by their own address, which is also the handle given out. They are
 * indexed as well by a serial number that only grows. Hover, press and the active edit box are
 * held as serials rather than pointers, so a widget a sink destroys during an event is found
 * missing instead of being followed. Drawing order and hit testing both rest on IsAbove over a
 * rank taken from the layer's name. When headless tracing is taken, each change a player would see
 * is written as a line.
 */
#include "platform/outside/Renderer/CRenderGUI.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "platform/base/Utils/Geometry.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;

namespace
{
bool Finite(const tagPOINT2D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool StrictlyInsideUnit(float value)
{
    // Tells a screen fraction from pixels. Only values strictly between 0 and 1 count as
    // fractions, so 0 and 1 themselves are read as pixels.
    return value > 0.0f && value < 1.0f;
}

// The widgets a player uses (and sees dimmed when they cannot).
bool IsControl(const CGuiWidget& widget)
{
    const int kind = widget.GetKind();
    return kind == GUI_WIDGET_BUTTON || kind == GUI_WIDGET_CHECKBOX || kind == GUI_WIDGET_EDITBOX;
}

// A widget's strength as a player would tell it: whole percent.
int Percent(float alpha) { return static_cast<int>(std::lround(alpha * 100.0f)); }
}

// The screen is 800 by 600 until SetScreenSize says otherwise. Serials start at 1 because 0 in
// m_hovered, m_pressed and m_activeEdit means no widget.
CRenderGUI::CRenderGUI()
    : m_screenWidth(800), m_screenHeight(600), m_nextSerial(1), m_hovered(0), m_pressed(0), m_activeEdit(0),
      m_cursorVisible(true), m_hardwareCursor(false), m_realTimeControl(false)
{
}

CRenderGUI::~CRenderGUI() = default;

void CRenderGUI::SetScreenSize(int width, int height)
{
    // A zero or negative size is ignored, which keeps the divisors in MoveWidget and ResizeWidget
    // positive.
    if (width > 0 && height > 0)
    {
        m_screenWidth = width;
        m_screenHeight = height;
    }
}

CGuiWidget* CRenderGUI::Find(HGUIWidget widget) const
{
    if (!widget)
        return nullptr;
    // The handle is used only as a key. The map search decides whether it names a live widget
    // before anything is dereferenced through it.
    auto found = m_widgets.find(reinterpret_cast<CGuiWidget*>(widget));
    return found != m_widgets.end() ? found->second.get() : nullptr;
}

CGuiWidget* CRenderGUI::BySerial(unsigned long long serial) const
{
    if (!serial)
        return nullptr;
    auto found = m_bySerial.find(serial);
    return found != m_bySerial.end() ? found->second : nullptr;
}

CGuiWidget* CRenderGUI::FindVisible(const wchar_t* name) const
{
    // Among visible widgets of that name, the newest one (highest serial) wins.
    CGuiWidget* best = nullptr;
    if (!name)
        return nullptr;
    for (const auto& entry : m_widgets)
    {
        CGuiWidget* widget = entry.second.get();
        if (widget->IsVisible() && widget->GetName().Compare(name) == 0 &&
            (!best || widget->GetSerial() > best->GetSerial()))
            best = widget;
    }
    return best;
}

void CRenderGUI::GetRect(const CGuiWidget& widget, tagPOINT2D& topLeft, tagPOINT2D& size) const
{
    widget.GetRect(m_screenWidth, m_screenHeight, topLeft, size);
}

void CRenderGUI::Clear()
{
    // m_nextSerial is not reset, so a cleared widget's serial is never handed out again. Clearing
    // m_layers makes layer ranks start over from 0.
    m_bySerial.clear();
    m_widgets.clear();
    m_layers.clear();
    m_hovered = m_pressed = m_activeEdit = 0;
}

std::vector<const CGuiWidget*> CRenderGUI::GetVisibleWidgets() const
{
    std::vector<const CGuiWidget*> shown;
    for (const auto& entry : m_widgets)
        if (entry.second->IsVisible())
            shown.push_back(entry.second.get());
    // Sorted bottom to top: a comes before b when b is above a, so drawing in this order paints
    // the topmost widget last.
    std::sort(shown.begin(), shown.end(), [](const CGuiWidget* a, const CGuiWidget* b) { return b->IsAbove(*a); });
    return shown;
}

bool CRenderGUI::TakesMouse(const CGuiWidget& widget)
{
    // A visible, enabled widget with no sinks does not take the mouse, so a click passes through
    // it to what lies under it.
    return widget.IsVisible() && widget.IsEnabled() && widget.HasSinks();
}

CGuiWidget* CRenderGUI::TopmostAt(float x, float y) const
{
    // A linear search keeps the highest widget that takes the mouse at the point. It returns null
    // when none does.
    CGuiWidget* top = nullptr;
    for (const auto& entry : m_widgets)
    {
        CGuiWidget* widget = entry.second.get();
        if (TakesMouse(*widget) && widget->Contains(m_screenWidth, m_screenHeight, x, y) &&
            (!top || widget->IsAbove(*top)))
            top = widget;
    }
    return top;
}

void CRenderGUI::Trace(const wchar_t* what, const CGuiWidget& widget, bool withText) const
{
    // Widgets change every frame: no line is built that nobody takes.
    if (!IsHeadlessTraceTaken())
        return;
    qeString line;
    line.Format(L"%s %s \"%s\"", what, widget.GetKindWord(), static_cast<const wchar_t*>(widget.GetName()));
    // A control shown dimmed says so: the player sees it but cannot use it.
    if (std::wcscmp(what, L"shown") == 0 && IsControl(widget) && !widget.IsEnabled())
        line += L", disabled";
    // An edit box is traced with what it holds, and other widgets with their set text.
    const qeString& text = widget.GetKind() == GUI_WIDGET_EDITBOX ? widget.GetEditText() : widget.GetText();
    if (withText && !text.IsEmpty())
    {
        qeString shown = text;
        // Carriage returns are dropped and newlines written as \n, so one change stays one trace
        // line.
        shown.Replace(L"\r", L"");
        shown.Replace(L"\n", L"\\n");
        line += L": \"";
        line += shown;
        line += L"\"";
    }
    HeadlessTrace(line);
}

void CRenderGUI::TraceStrength(const CGuiWidget& widget) const
{
    if (!IsHeadlessTraceTaken())
        return;
    qeString line;
    line.Format(L"faded %s \"%s\" to %d%%", widget.GetKindWord(), static_cast<const wchar_t*>(widget.GetName()),
                Percent(widget.GetAlpha()));
    HeadlessTrace(line);
}

void CRenderGUI::OnWindowMessage(const MSG& message)
{
    // Both coordinates are read for every message, but only the mouse messages use them.
    const float x = static_cast<float>(GET_X_LPARAM(message.lParam));
    const float y = static_cast<float>(GET_Y_LPARAM(message.lParam));
    switch (message.message)
    {
    case WM_MOUSEMOVE:
        OnMouseMove(x, y);
        break;
    case WM_LBUTTONDOWN:
        OnButtonDown(x, y);
        break;
    case WM_LBUTTONUP:
        OnButtonUp(x, y);
        break;
    case WM_CHAR:
        OnCharacter(static_cast<unsigned int>(message.wParam));
        break;
    default:
        break;
    }
}

void CRenderGUI::OnMouseMove(float x, float y)
{
    // Each sink may change the GUI: widgets are found again after every call.
    if (CGuiWidget* pressed = BySerial(m_pressed))
    {
        if (TakesMouse(*pressed))
            if (IGUIEventSink* sink = pressed->GetSink(GUI_EVENT_DRAG))
            {
                // The name is copied before the call, since the sink may destroy the widget that
                // holds it. The drag goes to the pressed widget wherever the mouse now is.
                const qeString name = pressed->GetName();
                sink->OnDrag(name, static_cast<int>(x), static_cast<int>(y));
            }
    }
    CGuiWidget* target = TopmostAt(x, y);
    const unsigned long long targetSerial = target ? target->GetSerial() : 0;
    // The hovered widget is unchanged, so no hover events are sent.
    if (targetSerial == m_hovered)
        return;
    CGuiWidget* left = BySerial(m_hovered);
    // m_hovered is set before the leave event. The check at the enter event can then tell whether
    // the leave sink changed it, for example by hiding, disabling or destroying widgets, which
    // zeroes it.
    m_hovered = targetSerial;
    // The leave event needs only a visible, enabled widget, not one that takes the mouse.
    if (left && left->IsVisible() && left->IsEnabled())
        if (IGUIEventSink* sink = left->GetSink(GUI_EVENT_HOVER))
        {
            const qeString name = left->GetName();
            sink->OnHover(name, false);
        }
    // The target is looked up again, since the leave sink may have destroyed it.
    target = BySerial(targetSerial);
    if (target && TakesMouse(*target) && m_hovered == targetSerial)
        if (IGUIEventSink* sink = target->GetSink(GUI_EVENT_HOVER))
        {
            const qeString name = target->GetName();
            sink->OnHover(name, true);
        }
}

void CRenderGUI::OnButtonDown(float x, float y)
{
    CGuiWidget* target = TopmostAt(x, y);
    // The press is remembered even without a press sink, so the release and click still follow.
    // Pressing where no widget takes the mouse clears it.
    m_pressed = target ? target->GetSerial() : 0;
    if (target)
        if (IGUIEventSink* sink = target->GetSink(GUI_EVENT_PRESS))
        {
            const qeString name = target->GetName();
            sink->OnPress(name, true, 0);
        }
}

void CRenderGUI::OnButtonUp(float x, float y)
{
    const unsigned long long serial = m_pressed;
    // The press is cleared before any sink runs, so whatever the sinks do, the next release starts
    // with no press.
    m_pressed = 0;
    CGuiWidget* widget = BySerial(serial);
    if (!widget || !TakesMouse(*widget))
        return;
    if (IGUIEventSink* sink = widget->GetSink(GUI_EVENT_RELEASE))
    {
        const qeString name = widget->GetName();
        sink->OnPress(name, false, 0);
    }
    // A click needs the button to come up where it went down.
    widget = BySerial(serial);
    // Example: pressed on OK and released over Cancel. TopmostAt gives Cancel, not OK, so there is
    // no click, although OK still got its release event.
    if (!widget || !TakesMouse(*widget) || TopmostAt(x, y) != widget)
        return;
    Trace(L"clicked", *widget, false);
    if (widget->GetKind() == GUI_WIDGET_CHECKBOX)
    {
        // A checkbox flips before its click sink runs, so the sink reads the new state.
        widget->SetChecked(!widget->IsChecked());
        Trace(widget->IsChecked() ? L"checked" : L"unchecked", *widget, false);
    }
    if (IGUIEventSink* sink = widget->GetSink(GUI_EVENT_CLICK))
    {
        const qeString name = widget->GetName();
        sink->OnClick(name);
    }
}

void CRenderGUI::OnCharacter(unsigned int character)
{
    CGuiWidget* edit = BySerial(m_activeEdit);
    // Characters go only to the edit box made active by SetEditActive, and only while it is
    // visible and enabled.
    if (edit && edit->IsVisible() && edit->IsEnabled())
        edit->Type(character);
}

int CRenderGUI::LayerRank(const wchar_t* name)
{
    // "MenuText" and "MenuTextText" lie just above "Menu", whichever of them
    // came first: a button's words (on its layer and "Text") never lie under
    // its image, nor under the next layer's.
    std::wstring base = name ? name : L"";
    const std::wstring TEXT = L"Text";
    int depth = 0;
    // The base is stripped while it is longer than "Text", so a layer named just "Text" stays
    // whole. Example: with m_layers empty, "MenuTextText" strips to "Menu" with depth 2 and rank 0
    // * LAYER_DEPTHS + 2. A later "Hud" gets order 1 and ranks above every depth of "Menu".
    while (base.size() > TEXT.size() && base.compare(base.size() - TEXT.size(), TEXT.size(), TEXT) == 0)
    {
        base.resize(base.size() - TEXT.size());
        ++depth;
    }
    auto order = m_layers.find(base);
    // A new layer's order is the number of layers seen before it, read before emplace adds it, so
    // first use decides the stacking. A null name becomes the empty base, which has an order of
    // its own.
    if (order == m_layers.end())
        order = m_layers.emplace(base, static_cast<int>(m_layers.size())).first;
    // Depths past LAYER_DEPTHS - 1 share the top depth, so a layer's ranks never reach into the
    // next layer's.
    return order->second * LAYER_DEPTHS + std::min(depth, LAYER_DEPTHS - 1);
}

HGUIWidget CRenderGUI::CreateWidget(int kind, const stWidgetData* record)
{
    // A kind outside button to edit box, a null record or an unnamed record gives a null handle.
    if (kind < GUI_WIDGET_BUTTON || kind > GUI_WIDGET_EDITBOX || !record || record->name.IsEmpty())
        return nullptr;
    // The serial is taken and then incremented, so each widget gets a larger one than every widget
    // before it.
    auto widget = std::make_unique<CGuiWidget>(m_nextSerial++, kind, *record, LayerRank(record->layer));
    CGuiWidget* result = widget.get();
    m_bySerial[result->GetSerial()] = result;
    // The widget's own address is both the map key and, once cast, the handle.
    m_widgets.emplace(result, std::move(widget));
    return Handle(result);
}

void CRenderGUI::DestroyWidget(HGUIWidget handle)
{
    CGuiWidget* widget = Find(handle);
    if (!widget)
        return;
    // A widget leaving view by destruction is traced as hidden, just as ShowWidget(false) would
    // trace it.
    if (widget->IsVisible())
        Trace(L"hidden", *widget, false);
    const unsigned long long serial = widget->GetSerial();
    // Every serial reference to it is cleared, so hover, press and typing no longer name it.
    for (unsigned long long* reference : {&m_hovered, &m_pressed, &m_activeEdit})
        if (*reference == serial)
            *reference = 0;
    m_bySerial.erase(serial);
    m_widgets.erase(widget);
}

void CRenderGUI::AddEventSink(HGUIWidget handle, IGUIEventSink* sink, int kind)
{
    if (CGuiWidget* widget = Find(handle))
        widget->SetSink(kind, sink);
}

void CRenderGUI::ShowWidget(bool visible, HGUIWidget handle)
{
    CGuiWidget* widget = Find(handle);
    // Setting the same visibility again does nothing and writes no trace.
    if (!widget || widget->IsVisible() == visible)
        return;
    widget->SetVisible(visible);
    // A widget being shown is traced with its text, since that is what a player now reads.
    Trace(visible ? L"shown" : L"hidden", *widget, visible);
    // Shown faint, it is on its way in.
    if (visible && Percent(widget->GetAlpha()) < 100)
        TraceStrength(*widget);
    // A hidden widget cannot stay hovered or pressed. m_activeEdit is kept, and OnCharacter checks
    // visibility for itself.
    if (!visible)
    {
        if (m_hovered == widget->GetSerial())
            m_hovered = 0;
        if (m_pressed == widget->GetSerial())
            m_pressed = 0;
    }
}

void CRenderGUI::EnableWidget(bool enabled, HGUIWidget handle)
{
    CGuiWidget* widget = Find(handle);
    if (!widget)
        return;
    // changed is taken before setting, so only a real change of a visible control is traced.
    const bool changed = widget->IsEnabled() != enabled;
    widget->SetEnabled(enabled);
    if (changed && widget->IsVisible() && IsControl(*widget))
        Trace(enabled ? L"enabled" : L"disabled", *widget, false);
    // A disabled widget loses hover and press, as in ShowWidget.
    if (!enabled)
    {
        if (m_hovered == widget->GetSerial())
            m_hovered = 0;
        if (m_pressed == widget->GetSerial())
            m_pressed = 0;
    }
}

void CRenderGUI::SetAlpha(HGUIWidget handle, float alpha)
{
    CGuiWidget* widget = Find(handle);
    if (!widget || !std::isfinite(alpha))
        return;
    // The comparison is in whole percent, so steps too small to see write no line. Example: 0.501
    // and 0.504 both give 50.
    const int before = Percent(widget->GetAlpha());
    widget->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
    // A fade, frame by frame, as far as a player sees it.
    if (widget->IsVisible() && Percent(widget->GetAlpha()) != before)
        TraceStrength(*widget);
}

void CRenderGUI::SetPosition(HGUIWidget handle, const tagPOINT2D* position)
{
    CGuiWidget* widget = Find(handle);
    if (!widget || !position || !Finite(*position))
        return;
    tagPOINT2D place = *position;
    // Pixels of the layout for a relative widget, unless already fractions.
    if (widget->IsRelative() && !StrictlyInsideUnit(place.x) && !StrictlyInsideUnit(place.y))
        QuorrelGames::GetRelativeCoords(place.x, place.y, true);
    widget->SetPosition(place);
}

void CRenderGUI::MoveWidget(HGUIWidget handle, const tagPOINT2D* delta)
{
    CGuiWidget* widget = Find(handle);
    if (!widget || !delta || !Finite(*delta))
        return;
    tagPOINT2D move = *delta;
    if (widget->IsRelative())
        move = tagPOINT2D(move.x / m_screenWidth, move.y / m_screenHeight);
    widget->SetPosition(tagPOINT2D(widget->GetPosition().x + move.x, widget->GetPosition().y + move.y));
}

void CRenderGUI::ResizeWidget(HGUIWidget handle, float amount, int axis)
{
    CGuiWidget* widget = Find(handle);
    // Axis 1 is the width and 2 the height; any other axis does nothing.
    if (!widget || !std::isfinite(amount) || (axis != 1 && axis != 2))
        return;
    const float screen = static_cast<float>(axis == 1 ? m_screenWidth : m_screenHeight);
    // Example: amount 10 on axis 1 of a relative widget on an 800-wide screen grows the width by
    // 20 / 800 = 0.025. The size is held at 0 or more.
    const float change = 2.0f * amount / (widget->IsRelative() ? screen : 1.0f);
    tagPOINT2D size = widget->GetSize();
    if (axis == 1)
        size.x = std::max(0.0f, size.x + change);
    else
        size.y = std::max(0.0f, size.y + change);
    widget->SetSize(size);
}

void CRenderGUI::SetText(HGUIWidget handle, const wchar_t* text)
{
    CGuiWidget* widget = Find(handle);
    if (!widget || !text)
        return;
    // changed is computed before SetText overwrites the old text.
    const bool changed = widget->GetText().Compare(text) != 0;
    widget->SetText(text);
    if (widget->GetKind() == GUI_WIDGET_EDITBOX)
    {
        // An edit box's text is what the box holds; the typing starts over from it.
        while (!widget->GetEditText().IsEmpty())
            widget->Type(8);
        for (const wchar_t* c = text; *c; ++c)
            widget->Type(static_cast<unsigned int>(*c));
    }
    if (changed && widget->IsVisible())
        Trace(L"changed", *widget, true);
}

int CRenderGUI::GetTextSize(HGUIWidget handle)
{
    CGuiWidget* widget = Find(handle);
    return widget ? widget->GetTextSize() : 0;
}

void CRenderGUI::SetTextSize(HGUIWidget handle, int size)
{
    // A negative size is stored as 0.
    if (CGuiWidget* widget = Find(handle))
        widget->SetTextSize(size > 0 ? size : 0);
}

bool CRenderGUI::IsChecked(HGUIWidget handle)
{
    CGuiWidget* widget = Find(handle);
    return widget && widget->IsChecked();
}

void CRenderGUI::SetChecked(HGUIWidget handle, bool checked)
{
    if (CGuiWidget* widget = Find(handle))
        widget->SetChecked(checked);
}

void CRenderGUI::SetFrame(HGUIWidget handle, int frame)
{
    CGuiWidget* widget = Find(handle);
    // A negative frame is ignored.
    if (widget && frame >= 0)
        widget->SetFrame(frame);
}

int CRenderGUI::GetFrame(HGUIWidget handle)
{
    CGuiWidget* widget = Find(handle);
    return widget ? widget->GetFrame() : 0;
}

void CRenderGUI::SetEditActive(HGUIWidget handle, bool active)
{
    CGuiWidget* widget = Find(handle);
    if (!widget || widget->GetKind() != GUI_WIDGET_EDITBOX)
        return;
    // Only one edit box is active at a time, and activating another replaces it. Deactivating a
    // box that is not the active one changes nothing.
    if (active)
        m_activeEdit = widget->GetSerial();
    else if (m_activeEdit == widget->GetSerial())
        m_activeEdit = 0;
}

void CRenderGUI::GetEditText(HGUIWidget handle, qeString& out)
{
    CGuiWidget* widget = Find(handle);
    out = widget ? widget->GetEditText() : qeString();
}

void CRenderGUI::SetMouseCursor(const wchar_t* image, bool visible, bool hardware)
{
    // The cursor settings are only stored here, and a null image becomes the empty name.
    m_cursorImage = image ? image : L"";
    m_cursorVisible = visible;
    m_hardwareCursor = hardware;
}

void CRenderGUI::SetRealTimeWidgetControl(bool on)
{
    m_realTimeControl = on;
}

HGUIWidget CRenderGUI::FindWidget(const wchar_t* name)
{
    // Unlike FindVisible, hidden widgets count too, and the newest widget of that name wins.
    CGuiWidget* best = nullptr;
    if (!name)
        return nullptr;
    for (const auto& entry : m_widgets)
    {
        CGuiWidget* widget = entry.second.get();
        if (widget->GetName().Compare(name) == 0 && (!best || widget->GetSerial() > best->GetSerial()))
            best = widget;
    }
    return Handle(best);
}

bool CRenderGUI::IsWidgetVisible(HGUIWidget handle)
{
    CGuiWidget* widget = Find(handle);
    return widget && widget->IsVisible();
}

bool CRenderGUI::IsWidgetEnabled(HGUIWidget handle)
{
    CGuiWidget* widget = Find(handle);
    return widget && widget->IsEnabled();
}

float CRenderGUI::GetAlpha(HGUIWidget handle)
{
    CGuiWidget* widget = Find(handle);
    return widget ? widget->GetAlpha() : 0.0f;
}

void CRenderGUI::GetText(HGUIWidget handle, qeString& out)
{
    CGuiWidget* widget = Find(handle);
    out = widget ? widget->GetText() : qeString();
}

void CRenderGUI::GetWidgetRect(HGUIWidget handle, tagPOINT2D* topLeft, tagPOINT2D* size)
{
    CGuiWidget* widget = Find(handle);
    // An unknown handle leaves both outputs untouched, and either output pointer may be null.
    if (!widget)
        return;
    tagPOINT2D corner;
    tagPOINT2D extent;
    GetRect(*widget, corner, extent);
    if (topLeft)
        *topLeft = corner;
    if (size)
        *size = extent;
}

bool CRenderGUI::IsMouseCursorVisible()
{
    return m_cursorVisible;
}

bool CRenderGUI::GetRealTimeWidgetControl()
{
    return m_realTimeControl;
}
