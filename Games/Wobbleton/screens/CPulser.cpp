/*
 * Drives an image's alpha through a repeating cycle of fade in, hold, fade out and hold. Load
 * binds the image and reads the times, and Start begins at alpha 0 fading in. Update, called each
 * frame, advances a fade through FadeStep, or during a hold waits m_hold before switching to the
 * next fade. A nonzero total ends the pulse and hides the image. m_phaseStart doubles as the
 * running flag and is 0 once stopped.
 */
#include "Games/Wobbleton/screens/CPulser.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using ScreenParts::BindWidget;

namespace
{
const wchar_t* const SECTION = L"Pulser";

// A negative time in the settings counts as none.
unsigned int ReadTime(CPackages& packages, const wchar_t* key)
{
    const int value = packages.GetInt(SECTION, key, 0);
    // Example: a value of -300 and a missing key both give 0.
    return value > 0 ? static_cast<unsigned int>(value) : 0u;
}
}

CPulser::CPulser()
    : m_total(0), m_fadeIn(0), m_fadeOut(0), m_hold(0), m_phaseStart(0), m_pulseStart(0), m_alpha(0.0f), m_rate(0.0f),
      m_phase(PULSE_STOPPED)
{
}

bool CPulser::Load(const wchar_t* name)
{
    if (!name || !*name || !BindWidget(name, m_image))
        return false;
    CPackages packages;
    m_total = ReadTime(packages, L"pulseduration");
    m_fadeIn = ReadTime(packages, L"pulseinduration");
    m_fadeOut = ReadTime(packages, L"pulseoutduration");
    m_hold = ReadTime(packages, L"pulseidleduration");
    return true;
}

// Example: a 500 ms fade gives 2 alpha per second, so a frame with dt 0.1 moves alpha by 0.2.
float CPulser::FadeRate(unsigned int ms) { return ms > 0 ? 1000.0f / static_cast<float>(ms) : 0.0f; }

void CPulser::Start(bool show)
{
    if (m_phaseStart != 0)
        return;
    // The total is measured from m_pulseStart and each phase from m_phaseStart.
    m_phaseStart = m_pulseStart = CGameTimerManager::GetTime();
    m_phase = PULSE_FADING_IN;
    m_alpha = 0.0f;
    m_image.SetAlpha(m_alpha);
    m_rate = FadeRate(m_fadeIn);
    if (show)
        m_image.SetVisible(true);
}

void CPulser::Stop(bool hide)
{
    m_phaseStart = m_pulseStart = 0;
    m_phase = PULSE_STOPPED;
    if (hide)
        m_image.SetVisible(false);
}

void CPulser::Update(float dt)
{
    // The warning stands still while the game's clock does.
    if (!IsRunning() || CGameTimerManager::IsHeld())
        return;
    // Tick differences are unsigned, so they stay right when the count wraps.
    const unsigned int now = CGameTimerManager::GetTime();
    if (m_phase == PULSE_FADING_IN || m_phase == PULSE_FADING_OUT)
    {
        FadeStep(dt, now);
        return;
    }
    // The total is checked here only during holds; FadeStep checks it again as each fade ends.
    if (m_total != 0 && now - m_pulseStart >= m_total)
    {
        Stop(true);
        return;
    }
    // Both the visible hold and the invisible hold last m_hold.
    if (now - m_phaseStart < m_hold)
        return;
    // A visible hold leads to a fade out and an invisible hold to a fade in.
    m_phase = m_phase == PULSE_HOLDING_VISIBLE ? PULSE_FADING_OUT : PULSE_FADING_IN;
    m_phaseStart = now;
    m_rate = FadeRate(m_phase == PULSE_FADING_IN ? m_fadeIn : m_fadeOut);
}

void CPulser::FadeStep(float dt, unsigned int now)
{
    const bool fadingIn = m_phase == PULSE_FADING_IN;
    const unsigned int limit = fadingIn ? m_fadeIn : m_fadeOut;
    // The clock, not the summed alpha, ends a fade, so the fade lasts its set time even when frame
    // times add up unevenly.
    const bool over = now - m_phaseStart >= limit;
    if (over)
        m_alpha = fadingIn ? 1.0f : 0.0f;
    else
    {
        m_alpha += fadingIn ? m_rate * dt : -m_rate * dt;
        // Clamped to 0..1 so a long frame cannot push alpha out of range.
        m_alpha = m_alpha < 0.0f ? 0.0f : (m_alpha > 1.0f ? 1.0f : m_alpha);
    }
    m_image.SetAlpha(m_alpha);
    if (!over)
        return;
    if (m_total != 0 && now - m_pulseStart >= m_total)
    {
        Stop(true);
        return;
    }
    // The hold starts at the tick on which the fade ended.
    m_phase = fadingIn ? PULSE_HOLDING_VISIBLE : PULSE_HOLDING_INVISIBLE;
    m_phaseStart = now;
}
