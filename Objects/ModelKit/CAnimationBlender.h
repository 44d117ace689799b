#pragma once

#include "foundation/IRenderAnimation.h"

// The cross-fading state of one mesh: the animation state playing and the one
// fading in over it, driven through the rendering module's animation states.
// Times are scaled seconds (frame time times the mesh's speed factor).
class CAnimationBlender
{
public:
    enum
    {
        // The current state was started without a predecessor.
        MODE_FIRST = 1,
        // A cross-fade can run.
        MODE_CROSSFADE = 2,
    };

    CAnimationBlender();

    // Holds entity and the rendering module's animation interface. A null
    // entity leaves the blender empty (false): it then plays nothing and never
    // reaches the rendering module.
    bool Initialise(HRenderEntity entity);
    // Forgets the entity and both states without touching them.
    void Clear();

    // Starts name, cross-fading from what plays over blendTime.
    void Play(const wchar_t* name, float blendTime, bool loop);
    // Moves the fade and the current state on by t.
    void Step(float t);
    // Puts both states back to their start, disabled, and forgets them.
    void StopBoth();
    // Shows name at its start with nothing playing.
    void ShowStill(const wchar_t* name);

    // Whether the current, non-looping state has reached its end.
    bool IsEnded() const { return m_ended; }

    // Reading the state back (for tests and tools).
    HRenderAnimState GetCurrent() const { return m_current; }
    HRenderAnimState GetNext() const { return m_next; }
    int GetMode() const { return m_mode; }
    float GetRemaining() const { return m_remaining; }
    float GetDuration() const { return m_duration; }

private:
    // A fade runs only while there is a state fading in: a first animation
    // played with a blend time has time left but nothing to fade to.
    bool IsFading() const { return m_remaining > 0.0f && m_next; }
    void Start(HRenderAnimState state, float weight);
    void Drop(HRenderAnimState state);
    void Promote();

    IRenderAnimation* m_animation;
    HRenderEntity m_entity;
    HRenderAnimState m_current; // playing (fading out while a fade runs)
    HRenderAnimState m_next;    // fading in, or none
    int m_mode;
    float m_remaining;
    float m_duration;
    bool m_ended;
    bool m_loop;
};
