/*
 * Keeps an animation's time position within 0..length as time is added, wrapping when it loops and
 * clamping when it does not.
 */
#include "platform/outside/Renderer/CAnimationState.h"

#include <algorithm>
#include <cmath>

CAnimationState::CAnimationState(const wchar_t* name, float length, bool loop)
    : m_name(name), m_length(std::max(length, 0.0f)), m_time(0.0f), m_weight(1.0f), m_enabled(false), m_loop(loop)
{
}

void CAnimationState::AddTime(float seconds)
{
    // NaN or infinite steps are ignored, so the time never becomes NaN.
    if (!std::isfinite(seconds))
        return;
    if (m_length <= 0.0f)
    {
        m_time = 0.0f;
        return;
    }
    const float time = m_time + seconds;
    if (m_loop)
    {
        m_time = std::fmod(time, m_length);
        // fmod keeps the sign of its first argument: length 2 and time -0.5 give -0.5, moved up to
        // 1.5.
        if (m_time < 0.0f)
            m_time += m_length;
    }
    else
        m_time = std::clamp(time, 0.0f, m_length);
}
