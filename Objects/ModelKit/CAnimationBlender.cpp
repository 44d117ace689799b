#include "Objects/ModelKit/CAnimationBlender.h"

#include "foundation/CRenderer.h"

CAnimationBlender::CAnimationBlender()
    : m_pAnimation(nullptr), m_entity(nullptr), m_current(nullptr), m_next(nullptr), m_nMode(0),
      m_fRemaining(0.0f), m_fDuration(0.0f), m_bEnded(false), m_bLoop(false)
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
    m_pAnimation = static_cast<IRenderAnimation*>(renderer.GetSubInterface(RENDER_ANIMATION));
    if (!m_pAnimation)
        return false;
    m_entity = entity;
    return true;
}

void CAnimationBlender::Clear()
{
    *this = CAnimationBlender();
}

void CAnimationBlender::Start(HRenderAnimState state, float weight)
{
    m_pAnimation->SetAnimationEnabled(state, true);
    m_pAnimation->SetAnimationWeight(state, weight);
    m_pAnimation->ResetAnimation(state);
}

void CAnimationBlender::Drop(HRenderAnimState state)
{
    m_pAnimation->SetAnimationEnabled(state, false);
    m_pAnimation->SetAnimationWeight(state, 0.0f);
}

void CAnimationBlender::Promote()
{
    Drop(m_current);
    m_current = m_next;
    m_pAnimation->SetAnimationEnabled(m_current, true);
    m_pAnimation->SetAnimationWeight(m_current, 1.0f);
    m_next = nullptr;
}

void CAnimationBlender::Play(const wchar_t* name, float blendTime, bool loop)
{
    if (!m_pAnimation)
        return;
    m_bLoop = loop;
    m_bEnded = false;
    HRenderAnimState state = m_pAnimation->GetAnimationState(m_entity, name);

    if (IsFading())
    {
        if (state == m_next)
            return;
        if (state == m_current)
        {
            // Back the way it came, from the mix it has reached.
            m_current = m_next;
            m_next = state;
            m_fRemaining = m_fDuration - m_fRemaining;
            return;
        }
        if (m_fRemaining < m_fDuration / 2.0f)
            Drop(m_next);
        else
        {
            Drop(m_current);
            m_current = m_next;
        }
        m_next = state;
        Start(m_next, 1.0f - m_fRemaining / m_fDuration);
        return;
    }

    m_nMode = MODE_CROSSFADE;
    m_fDuration = blendTime;
    m_fRemaining = blendTime;
    if (!m_current)
    {
        m_current = state;
        Start(m_current, 1.0f);
        m_nMode = MODE_FIRST;
    }
    else
    {
        m_next = state;
        Start(m_next, 0.0f);
    }
}

void CAnimationBlender::Step(float t)
{
    if (!m_pAnimation || !m_current)
        return;
    if (m_fRemaining > 0.0f)
    {
        m_fRemaining -= t;
        if (m_fRemaining > 0.0f && m_nMode == MODE_CROSSFADE)
        {
            const float out = m_fRemaining / m_fDuration;
            m_pAnimation->SetAnimationWeight(m_current, out);
            m_pAnimation->SetAnimationWeight(m_next, 1.0f - out);
            m_pAnimation->AddTime(m_next, t);
        }
    }
    // The fade is over once no time is left, also when it lands exactly on 0
    // or was given none: the state fading in takes over.
    if (m_fRemaining <= 0.0f && m_next)
        Promote();
    if (m_fRemaining <= 0.0f)
    {
        m_pAnimation->SetAnimationLoop(m_current, m_bLoop);
        m_bEnded = !m_bLoop && m_pAnimation->GetAnimationLength(m_current) <= m_pAnimation->GetTimePosition(m_current);
    }
    m_pAnimation->AddTime(m_current, t);
}

void CAnimationBlender::StopBoth()
{
    m_fRemaining = 0.0f;
    // A stopped blender has nothing that could have ended.
    m_bEnded = false;
    if (!m_pAnimation)
        return;
    for (HRenderAnimState* state : {&m_current, &m_next})
    {
        if (!*state)
            continue;
        m_pAnimation->SetAnimationWeight(*state, 1.0f);
        m_pAnimation->ResetAnimation(*state);
        m_pAnimation->SetAnimationEnabled(*state, false);
        *state = nullptr;
    }
}

void CAnimationBlender::ShowStill(const wchar_t* name)
{
    if (!name || !*name || !m_pAnimation || !m_entity)
        return;
    StopBoth();
    HRenderAnimState state = m_pAnimation->GetAnimationState(m_entity, name);
    if (!state)
        return;
    m_pAnimation->ResetAnimation(state);
    m_pAnimation->SetAnimationWeight(state, 1.0f);
    m_pAnimation->SetAnimationEnabled(state, true);
}
