/*
 * Cross-fades between two animation states of one render entity. Play starts a state fading in
 * over the one already playing. Step, called with scaled time, moves the weight from m_current to
 * m_next until no fade time is left, and then the incoming state takes over at full weight. A Play
 * during a fade either reverses it or swaps in a third state without restarting the clock.
 * Initialise must succeed first: until then, and after Clear, Play, Step and ShowStill never reach
 * the rendering module.
 */
#include "Objects/ModelKit/CAnimationBlender.h"

#include "foundation/CRenderer.h"

CAnimationBlender::CAnimationBlender()
    : m_animation(nullptr), m_entity(nullptr), m_current(nullptr), m_next(nullptr), m_mode(0),
      m_remaining(0.0f), m_duration(0.0f), m_ended(false), m_loop(false)
{
}

bool CAnimationBlender::Initialise(HRenderEntity entity)
{
    Clear();
    if (!entity)
        return false;
    CRenderer renderer;
    if (!renderer.GetInterface())
        return false;
    m_animation = renderer.GetAnimation();
    if (!m_animation)
        return false;
    m_entity = entity;
    return true;
}

// m_animation becomes null as well, so the blender stays inert until Initialise succeeds again.
void CAnimationBlender::Clear()
{
    *this = CAnimationBlender();
}

// The state is rewound to its start, so a state that comes back always begins again from time 0.
void CAnimationBlender::Start(HRenderAnimState state, float weight)
{
    m_animation->SetAnimationEnabled(state, true);
    m_animation->SetAnimationWeight(state, weight);
    m_animation->ResetAnimation(state);
}

// Its time position is kept; only Start or StopBoth rewinds it.
void CAnimationBlender::Drop(HRenderAnimState state)
{
    m_animation->SetAnimationEnabled(state, false);
    m_animation->SetAnimationWeight(state, 0.0f);
}

// Once m_next is cleared, IsFading is false, so the next Play begins a new fade.
void CAnimationBlender::Promote()
{
    Drop(m_current);
    m_current = m_next;
    m_animation->SetAnimationEnabled(m_current, true);
    m_animation->SetAnimationWeight(m_current, 1.0f);
    m_next = nullptr;
}

void CAnimationBlender::Play(const wchar_t* name, float blendTime, bool loop)
{
    if (!m_animation)
        return;
    m_loop = loop;
    m_ended = false;
    HRenderAnimState state = m_animation->GetAnimationState(m_entity, name);

    if (IsFading())
    {
        // The state already fading in just continues, but with the loop flag from this call.
        if (state == m_next)
            return;
        if (state == m_current)
        {
            // Back the way it came, from the mix it has reached.
            m_current = m_next;
            m_next = state;
            // For example, with duration 1 and 0.3 left, the incoming state weighs 0.7. Reversed,
            // 0.7 is left, which gives the old incoming state 0.7 as the outgoing one, so the mix
            // does not jump.
            m_remaining = m_duration - m_remaining;
            return;
        }
        // A third state during a fade: with less than half the time left, the incoming state is
        // dropped; otherwise the outgoing state is dropped and the incoming one becomes current.
        if (m_remaining < m_duration / 2.0f)
            Drop(m_next);
        else
        {
            Drop(m_current);
            m_current = m_next;
        }
        m_next = state;
        // It starts at the weight the dropped side had reached. With duration 1 and 0.4 left it
        // starts at 0.6, and the fade goes on with the same remaining time.
        Start(m_next, 1.0f - m_remaining / m_duration);
        return;
    }

    m_mode = MODE_CROSSFADE;
    m_duration = blendTime;
    m_remaining = blendTime;
    // With nothing playing there is no fade: the state plays at once at full weight and the blend
    // time only delays the loop and end checks in Step.
    if (!m_current)
    {
        m_current = state;
        Start(m_current, 1.0f);
        m_mode = MODE_FIRST;
    }
    else
    {
        m_next = state;
        Start(m_next, 0.0f);
    }
}

// For example, with duration 0.5, 0.5 left and t of 0.1: 0.4 is left, so the outgoing state weighs
// 0.8 and the incoming state 0.2. Each state advances by t once, the incoming one inside the fade
// and the current one at the end.
void CAnimationBlender::Step(float t)
{
    if (!m_animation || !m_current)
        return;
    if (m_remaining > 0.0f)
    {
        m_remaining -= t;
        if (m_remaining > 0.0f && m_mode == MODE_CROSSFADE)
        {
            const float out = m_remaining / m_duration;
            m_animation->SetAnimationWeight(m_current, out);
            m_animation->SetAnimationWeight(m_next, 1.0f - out);
            m_animation->AddTime(m_next, t);
        }
    }
    // The fade is over once no time is left, also when it lands exactly on 0
    // or was given none: the state fading in takes over.
    if (m_remaining <= 0.0f && m_next)
        Promote();
    // The loop flag and the end test apply only after the fade time has run out, so a non-looping
    // state cannot be reported ended while it is still fading.
    if (m_remaining <= 0.0f)
    {
        m_animation->SetAnimationLoop(m_current, m_loop);
        m_ended = !m_loop && m_animation->GetAnimationLength(m_current) <= m_animation->GetTimePosition(m_current);
    }
    m_animation->AddTime(m_current, t);
}

// With m_current null, the next Play starts as MODE_FIRST at full weight with no fade, and Step
// does nothing until then.
void CAnimationBlender::StopBoth()
{
    m_remaining = 0.0f;
    // A stopped blender has nothing that could have ended.
    m_ended = false;
    if (!m_animation)
        return;
    for (HRenderAnimState* state : {&m_current, &m_next})
    {
        if (!*state)
            continue;
        m_animation->SetAnimationWeight(*state, 1.0f);
        m_animation->ResetAnimation(*state);
        m_animation->SetAnimationEnabled(*state, false);
        *state = nullptr;
    }
}

// The still state is never stored as m_current, so Step leaves it at its start until the next
// Play.
void CAnimationBlender::ShowStill(const wchar_t* name)
{
    if (!name || !*name || !m_animation || !m_entity)
        return;
    StopBoth();
    HRenderAnimState state = m_animation->GetAnimationState(m_entity, name);
    if (!state)
        return;
    m_animation->ResetAnimation(state);
    m_animation->SetAnimationWeight(state, 1.0f);
    m_animation->SetAnimationEnabled(state, true);
}
