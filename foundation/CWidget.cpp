/*
 * Implements the shared base of GUI widgets: Load reads the widget's settings section,
 * CreateFromRecord and Create make the rendering module's widget and subscribe the object to its
 * own events, and Describe writes the settings back as layout text. Show starts a fade by setting
 * alpha, rate and start tick, and Update, called each frame, advances alpha and ends the fade,
 * hiding the widget after a fade-out. All widgets share the tick of the latest fade-in, which lets
 * a new fade-in cut older fade-outs short. Relative widgets keep position and size as screen
 * fractions, and Describe converts them back.
 */
#include "foundation/CWidget.h"

#include <cmath>
#include <limits>

#include "foundation/CKeyRelay.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSoundHub.h"
#include "foundation/Truncated.h"
#include "platform/base/Utils/CXMLParser.h"
#include "platform/base/Utils/Geometry.h"
#include "platform/base/Utils/LineEndings.h"
#include "platform/base/Windows/Windows.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;

namespace
{
// Numbers the widgets whose description asks for a generic index, across
// every PanelKit object.
int g_genericIndex = 0;

// Default fade length in milliseconds, used when fadeDuration is absent or negative; Describe
// omits fadeDuration when it equals this.
const unsigned int DEFAULT_FADE_DURATION = 150;

// When the last fade-in began (tick count), across every PanelKit object: a
// fade-in begins a new change of screen, and what an earlier change still
// fades out is not part of it.
unsigned int g_lastFadeIn = 0;
// Stays false until the first fade-in, so Update does not compare fade-outs against the initial
// zero of g_lastFadeIn.
bool g_anyFadeIn = false;

// StoredPosition uses this to tell screen fractions from pixel coordinates; both ends are
// excluded, so 0 and 1 count as not being fractions.
bool StrictlyInsideUnit(float value)
{
    return value > 0.0f && value < 1.0f;
}
}

// Layer starts as "Debug" and scale as 1; every flag, size and fade field starts at zero, so a
// widget that was never loaded does not fade and Describe writes nothing for it.
CWidget::CWidget()
    : m_position(0.0f, 0.0f), m_size(0.0f, 0.0f), m_layer(L"Debug"), m_relative(false), m_fadeOnDisplay(false),
      m_fading(false), m_shown(false), m_dragged(false), m_realTimeControl(false), m_positionFromCenter(false),
      m_genericIndex(false), m_scaleToResolution(false), m_allowSaving(false), m_fadeDuration(0), m_fadeStart(0),
      m_alpha(0.0f), m_fadeRate(0.0f), m_scale(1.0f), m_align(0), m_widget(nullptr), m_gui(nullptr), m_dragAnchor{0, 0}
{
}

CWidget::~CWidget() = default;

// ---------------------------------------------------------------------------
// Helpers

IRenderGUI* CWidget::Gui()
{
    // The cached GUI is returned without a lookup; m_gui is set only when CreateFromRecord made a
    // widget with it.
    if (m_gui)
        return m_gui;
    // Otherwise a temporary renderer handle looks the module up on each call; without its
    // interface the result is null and callers skip their GUI work.
    CRenderer renderer;
    if (!renderer.GetInterface())
        return nullptr;
    return renderer.GetGUI();
}

// Does nothing when the sound module is not available.
void CWidget::PlaySound(const wchar_t* name)
{
    CSoundHub soundHub;
    if (soundHub.GetInterface())
        soundHub.Play(name);
}

void CWidget::AppendAttribute(qeString& attributes, const wchar_t* key, const wchar_t* value)
{
    qeString attribute;
    // Each attribute is written as key='value' followed by a space; the value goes through the
    // parser's attribute escaping first.
    attribute.Format(L"%s='%s' ", key, static_cast<const wchar_t*>(QuorrelGames::CXMLParser::EscapeAttribute(value)));
    attributes += attribute;
}

void CWidget::AppendAttribute(qeString& attributes, const wchar_t* key, int value)
{
    qeString attribute;
    attribute.Format(L"%s='%d' ", key, value);
    attributes += attribute;
}

// Writes a pair as key='first,second', the form Describe uses for position and size.
void CWidget::AppendAttribute(qeString& attributes, const wchar_t* key, int first, int second)
{
    qeString attribute;
    attribute.Format(L"%s='%d,%d' ", key, first, second);
    attributes += attribute;
}

void CWidget::AppendColour(qeString& attributes, const wchar_t* key, unsigned int colour)
{
    qeString attribute;
    // The low byte is written first: colour 0x332211 becomes key='17,34,51'.
    attribute.Format(L"%s='%d,%d,%d' ", key, static_cast<int>(colour & 255u), static_cast<int>((colour >> 8) & 255u),
                     static_cast<int>((colour >> 16) & 255u));
    attributes += attribute;
}

qeString CWidget::TextReference(const wchar_t* text)
{
    qeString reference;
    CPackages packages;
    // When the string table has an id for the text, that reference is written instead of the
    // literal text.
    if (packages.FindStringId(text, reference))
        return reference;
    return qeString(text);
}

unsigned int CWidget::ReadColour(const wchar_t* key) const
{
    unsigned int colour = 0xFFFFFF;
    CPackages packages;
    // On a failed lookup the colour is set back to white, 0xFFFFFF, whatever GetColour left in it.
    if (!packages.GetColour(m_section, key, colour))
        colour = 0xFFFFFF;
    return colour;
}

// ---------------------------------------------------------------------------
// IWidget

bool CWidget::Describe(qeString& out)
{
    // Widgets whose section sets allowSaving to false, and widgets never loaded, write nothing and
    // report false.
    if (!m_allowSaving)
        return false;
    qeString kind, attributes;
    // The kind word and the kind's own attributes come from the derived class; the base leaves
    // both empty.
    DescribeAttributes(kind, attributes);

    qeString shared;
    tagPOINT2D position = m_position;
    // This undoes Load's conversions in reverse order: first back to absolute coordinates with the
    // same flag Load used, then back to a centre-based position.
    if (m_relative)
        QuorrelGames::GetAbsoluteCoords(position.x, position.y, !m_positionFromCenter);
    if (m_positionFromCenter)
        QuorrelGames::PositionToCenter(position.x, position.y, 1.0f);
    AppendAttribute(shared, L"position", Truncated(position.x), Truncated(position.y));

    tagPOINT2D size = m_size;
    // Size converts with m_scaleToResolution, the same flag Load used for it.
    if (m_relative)
        QuorrelGames::GetAbsoluteCoords(size.x, size.y, m_scaleToResolution);
    // Load multiplied the size by the scale, so dividing writes the unscaled size: scale 2 with a
    // stored width of 200 writes 100. Load never leaves the scale at 0.
    if (m_scale != 1.0f)
    {
        size.x /= m_scale;
        size.y /= m_scale;
    }
    AppendAttribute(shared, L"size", Truncated(size.x), Truncated(size.y));

    // Attributes equal to their defaults are skipped: relative and fadeOnDisplay default to on, so
    // only 0 is written; align defaults to 1 and fadeDuration to 150 ms.
    if (m_positionFromCenter)
        AppendAttribute(shared, L"positionFromCenter", 1);
    if (!m_font.IsEmpty())
        AppendAttribute(shared, L"font", m_font);
    if (!m_layer.IsEmpty())
        AppendAttribute(shared, L"layer", m_layer);
    if (m_align != 1)
        AppendAttribute(shared, L"align", m_align);
    if (!m_relative)
        AppendAttribute(shared, L"relative", 0);
    if (m_scaleToResolution)
        AppendAttribute(shared, L"scaleToRes", 1);
    if (m_scale != 1.0f)
    {
        qeString attribute;
        attribute.Format(L"%s='%f' ", L"scale", static_cast<double>(m_scale));
        shared += attribute;
    }
    if (!m_fadeOnDisplay)
        AppendAttribute(shared, L"fadeOnDisplay", 0);
    if (m_fadeDuration != DEFAULT_FADE_DURATION)
        AppendAttribute(shared, L"fadeDuration", static_cast<int>(m_fadeDuration));

    // The element opens with the kind word and name joined by a dot, such as "<button.ok",
    // followed by the shared and then the kind's attributes, each group on its own line.
    out.Format(L"<%s.%s\n%s\n%s\n/>\n\n", static_cast<const wchar_t*>(kind), static_cast<const wchar_t*>(m_name),
               static_cast<const wchar_t*>(shared), static_cast<const wchar_t*>(attributes));
    return true;
}

float CWidget::GetWidth()
{
    // The size as stored: for relative widgets a screen fraction, already multiplied by the scale.
    return m_size.x;
}

float CWidget::GetHeight()
{
    return m_size.y;
}

void CWidget::SetTextFloat(float value)
{
    qeString text;
    // Two decimals: 3.14159 shows as 3.14.
    text.Format(L"%.2f", static_cast<double>(value));
    SetText(text);
}

void CWidget::SetTextInt64(std::int64_t value)
{
    qeString text;
    text.Format(L"%I64d", value);
    SetText(text);
}

void CWidget::SetTextInt(int value)
{
    qeString text;
    text.Format(L"%d", value);
    SetText(text);
}

void CWidget::SetText(const wchar_t* text)
{
    // A null text leaves the widget unchanged.
    if (!text)
        return;
    qeString copy(text);
    // Line endings are normalised in a copy, so the caller's string is not touched.
    QuorrelGames::ReplaceLineEndings(copy, false);
    // Text set before a GUI widget exists is dropped.
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->SetText(m_widget, copy);
}

void CWidget::SetAlpha(float alpha)
{
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->SetAlpha(m_widget, alpha);
}

void CWidget::MoveBy(const tagPOINT2D* delta)
{
    // A null delta is ignored; m_position is left as it was, unlike in OnDrag.
    if (!delta)
        return;
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->MoveWidget(m_widget, delta);
}

void CWidget::OnKeyDown(int)
{
}

// ---------------------------------------------------------------------------
// Life

bool CWidget::Load(const wchar_t* name, const wchar_t* section)
{
    // Rejects a null or empty name or section before any field changes.
    if (!name || !*name || !section || !*section)
        return false;
    CPackages packages;

    m_section = section;
    m_allowSaving = packages.GetBool(m_section, L"allowSaving", true);

    m_genericIndex = packages.GetBool(m_section, L"usegenericindex", false);
    // With usegenericindex the shared counter is appended and then incremented: two widgets named
    // item become item0 and item1, in load order.
    if (m_genericIndex)
        m_name.Format(L"%s%d", name, g_genericIndex++);
    else
        m_name = name;

    float pair[2];
    // Position and size change only when their keys are present; otherwise the earlier values
    // stay, zero after construction.
    if (packages.GetVector2(m_section, L"position", pair))
        m_position = tagPOINT2D(pair[0], pair[1]);
    m_positionFromCenter = packages.GetBool(m_section, L"positionFromCenter", false);
    // Centre-based positions are converted before the relative conversion below, the reverse of
    // the order Describe uses.
    if (m_positionFromCenter)
        QuorrelGames::PositionFromCenter(m_position.x, m_position.y);

    if (packages.GetVector2Size(m_section, L"size", pair))
        m_size = tagPOINT2D(pair[0], pair[1]);
    packages.GetString(m_section, L"font", m_font);
    packages.GetString(m_section, L"layer", m_layer);

    m_align = packages.GetInt(m_section, L"align", 1);
    m_scale = packages.GetFloat(m_section, L"scale", 1.0f);
    // A scale of 0 would shrink the widget to nothing and divide by zero
    // when the layout is written: it counts as no scale.
    if (m_scale == 0.0f || !std::isfinite(m_scale))
        m_scale = 1.0f;
    // The size is scaled right after reading: 100x50 with scale 1.5 is stored as 150x75.
    if (m_scale != 1.0f)
    {
        m_size.x *= m_scale;
        m_size.y *= m_scale;
    }

    m_relative = packages.GetBool(m_section, L"relative", true);
    // Positions convert with the negated centre flag and sizes with scaleToRes; scaleToRes is read
    // only for relative widgets.
    if (m_relative)
    {
        QuorrelGames::GetRelativeCoords(m_position.x, m_position.y, !m_positionFromCenter);
        m_scaleToResolution = packages.GetBool(m_section, L"scaleToRes", false);
        QuorrelGames::GetRelativeCoords(m_size.x, m_size.y, m_scaleToResolution);
    }

    m_fadeOnDisplay = packages.GetBool(m_section, L"fadeOnDisplay", true);
    // fadeDuration is read only when fading is on; otherwise m_fadeDuration keeps its earlier
    // value, 0 after construction.
    if (m_fadeOnDisplay)
    {
        const int duration = packages.GetInt(m_section, L"fadeDuration", static_cast<int>(DEFAULT_FADE_DURATION));
        // A negative duration is a mistake in the settings: the default holds.
        m_fadeDuration = duration >= 0 ? static_cast<unsigned int>(duration) : DEFAULT_FADE_DURATION;
    }

    // Read from the General section rather than the widget's own, so one setting governs every
    // widget; Create checks it when subscribing to drag, press and hover.
    m_realTimeControl = packages.GetBool(L"General", L"RealTimeWidgetControl", false);
    return true;
}

bool CWidget::CreateFromRecord(int kind, stWidgetData& record, bool passFont)
{
    // Without a name, because Load was not run or failed, no GUI widget is made and Create returns
    // false.
    if (!m_name.IsEmpty())
    {
        record.name = m_name;
        record.position = m_position;
        record.size = m_size;
        record.align = m_align;
        record.layer = m_layer;
        record.relative = m_relative;
        if (passFont)
            record.font = m_font;
        if (IRenderGUI* gui = Gui())
        {
            m_widget = gui->CreateWidget(kind, &record);
            // The GUI is cached only when it produced a widget, so Gui() returns it without a
            // lookup from now on.
            m_gui = m_widget ? gui : nullptr;
        }
    }
    // The qualified call runs the base Create directly, skipping any override in the derived kind.
    return CWidget::Create();
}

bool CWidget::Create()
{
    IRenderGUI* gui = m_widget ? Gui() : nullptr;
    if (!gui)
        return false;
    // Click and release are always subscribed; drag, press and hover only with real-time control,
    // and only those feed OnDrag and OnPress.
    gui->AddEventSink(m_widget, this, GUI_EVENT_CLICK);
    gui->AddEventSink(m_widget, this, GUI_EVENT_RELEASE);
    if (m_realTimeControl)
    {
        gui->AddEventSink(m_widget, this, GUI_EVENT_DRAG);
        gui->AddEventSink(m_widget, this, GUI_EVENT_PRESS);
        gui->AddEventSink(m_widget, this, GUI_EVENT_HOVER);
    }
    return true;
}

void CWidget::Destroy()
{
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->DestroyWidget(m_widget);
    // Both handles are cleared even without a GUI, so later calls see no widget.
    m_widget = nullptr;
    m_gui = nullptr;
}

// ---------------------------------------------------------------------------
// Showing and the fade

void CWidget::Show(bool visible)
{
    IRenderGUI* gui = m_widget ? Gui() : nullptr;
    // Without fading the GUI shows or hides at once, and the fade state is left untouched.
    if (!m_fadeOnDisplay)
    {
        if (gui)
            gui->ShowWidget(visible, m_widget);
        return;
    }
    // Asking for the current state does nothing, so a running fade is not restarted.
    if (visible == m_shown)
        return;
    // Taken before the fields are overwritten; it decides below whether alpha restarts from 0 or
    // 1.
    const bool wasFading = m_fading && m_fadeStart != 0;
    m_fading = true;
    m_shown = visible;
    m_fadeStart = GetTickCount();
    if (visible)
    {
        // Every other widget's Update compares its own fade-out against this tick.
        g_lastFadeIn = m_fadeStart;
        g_anyFadeIn = true;
    }
    // A fade reversed while it runs goes on from the strength it reached: a
    // widget hidden as it begins to show never flashes at full strength.
    if (!wasFading)
        m_alpha = visible ? 0.0f : 1.0f;
    // Alpha per second, in floating point; a fade of 0 ms ends on the next update.
    m_fadeRate = m_fadeDuration ? 1000.0f / static_cast<float>(m_fadeDuration) : 0.0f;
    // Without a GUI only the fade state changes.
    if (gui)
    {
        gui->SetAlpha(m_widget, m_alpha);
        // Visible during both fades; a fade out hides it when it ends.
        gui->ShowWidget(true, m_widget);
    }
}

void CWidget::Update(float dt)
{
    // Nothing happens unless Show started a fade.
    if (!m_fading || m_fadeStart == 0)
        return;
    // Unsigned subtraction keeps elapsed correct when the tick counter wraps past zero.
    const unsigned int elapsed = GetTickCount() - m_fadeStart;
    // A fade-out ends at once when a fade-in began since, in a later frame
    // (more than half a frame after it): the screen it belonged to is no
    // longer on the way, and would show through what fades in.
    const int fadeInLater = static_cast<int>(g_lastFadeIn - m_fadeStart);
    // Example: a fade-out started at tick 1000 and a fade-in at 1040; at tick 1050 with dt 0.016,
    // fadeInLater is 40, within the 50 elapsed, and 80 exceeds 16, so the fade-out ends at alpha
    // 0. A fade-in at the same tick gives 0 and does not count.
    const bool overtaken = !m_shown && g_anyFadeIn && fadeInLater > 0 &&
                           static_cast<unsigned int>(fadeInLater) <= elapsed && fadeInLater * 2 > dt * 1000.0f;
    // A fade also ends once its duration has passed, and alpha snaps to 1 or 0 whatever it had
    // reached.
    const bool ended = elapsed >= m_fadeDuration || overtaken;
    if (ended)
        m_alpha = m_shown ? 1.0f : 0.0f;
    else
    {
        // Alpha moves by rate times dt: at 150 ms the rate is about 6.67 per second, so a 0.016 s
        // frame adds about 0.107.
        m_alpha += (m_shown ? m_fadeRate : -m_fadeRate) * dt;
        // Clamped because a frame longer than the remaining time would overshoot.
        if (m_alpha < 0.0f)
            m_alpha = 0.0f;
        if (m_alpha > 1.0f)
            m_alpha = 1.0f;
    }
    IRenderGUI* gui = m_widget ? Gui() : nullptr;
    if (gui)
        gui->SetAlpha(m_widget, m_alpha);
    if (ended)
    {
        // A zero start marks no fade, so later Updates return at once.
        m_fadeStart = 0;
        m_fading = false;
        // Only a finished fade-out hides the widget; Show kept it visible during the fade.
        if (!m_shown && gui)
            gui->ShowWidget(false, m_widget);
    }
}

// ---------------------------------------------------------------------------
// Place and state

void CWidget::SetPosition(tagPOINT2D* position)
{
    if (!position)
        return;
    // The GUI receives the point in the caller's units, before conversion; the converted point is
    // then written back to the caller and stored.
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->SetPosition(m_widget, position);
    *position = StoredPosition(*position);
    m_position = *position;
}

tagPOINT2D CWidget::StoredPosition(tagPOINT2D point) const
{
    // A point already in fractions of the screen stays as it is.
    if (m_relative && !StrictlyInsideUnit(point.x) && !StrictlyInsideUnit(point.y))
        QuorrelGames::GetRelativeCoords(point.x, point.y, true);
    return point;
}

void CWidget::GetPosition(tagPOINT2D* out)
{
    if (out)
        *out = m_position;
}

void CWidget::SetEnabled(bool enabled)
{
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->EnableWidget(enabled, m_widget);
}

void CWidget::SetEventSink(IGUIEventSink*)
{
}

void CWidget::DescribeAttributes(qeString&, qeString&)
{
}

void CWidget::DragBy(int dx, int dy)
{
    // Pixel deltas go to the GUI as floats; OnDrag updates the stored position, not this.
    const tagPOINT2D delta(static_cast<float>(dx), static_cast<float>(dy));
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->MoveWidget(m_widget, &delta);
}

// ---------------------------------------------------------------------------
// The widget's own events

void CWidget::OnClick(const wchar_t*)
{
    // A click that ends a drag only ends it.
    m_dragged = false;
}

void CWidget::OnHover(const wchar_t*, bool)
{
}

void CWidget::OnPress(const wchar_t*, bool down, int)
{
    // Only the press sets the anchor; the release is ignored.
    if (!down)
        return;
    float x = 0.0f, y = 0.0f;
    CKeyRelay keyRelay;
    // Without the input module the anchor becomes (0, 0).
    if (keyRelay.GetInterface())
        keyRelay.GetMousePosition(x, y);
    m_dragAnchor[0] = Truncated(x);
    m_dragAnchor[1] = Truncated(y);
}

void CWidget::OnDrag(const wchar_t*, int x, int y)
{
    m_dragged = true;
    // Each step moves by the distance from the last anchor, then the anchor follows: a press at
    // (100,100) with drags to (110,105) and (115,105) moves by (10,5) and then (5,0).
    const int dx = x - m_dragAnchor[0];
    const int dy = y - m_dragAnchor[1];
    float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    // Relative widgets convert the pixel delta with the same flag as positions, so m_position
    // stays in relative units while the GUI still gets pixels.
    if (m_relative)
        QuorrelGames::GetRelativeCoords(fx, fy, !m_positionFromCenter);
    m_position.x += fx;
    m_position.y += fy;
    m_dragAnchor[0] = x;
    m_dragAnchor[1] = y;
    DragBy(dx, dy);
}
