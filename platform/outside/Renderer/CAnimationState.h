#pragma once

#include "platform/base/Utils/qeString.h"

// One named animation of a mesh: where it stands in time (seconds), how much
// it counts in the pose, and whether it plays and loops.
class CAnimationState
{
public:
    CAnimationState(const wchar_t* name, float length, bool loop);

    const QuorrelGames::qeString& GetName() const { return m_name; }
    float GetLength() const { return m_length; }
    float GetTimePosition() const { return m_time; }
    // A looping state wraps around its length; a non-looping one stops at 0
    // and at its length.
    void AddTime(float seconds);
    void Reset() { m_time = 0.0f; }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    float GetWeight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = weight; }
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

private:
    QuorrelGames::qeString m_name;
    float m_length;
    float m_time;
    float m_weight;
    bool m_enabled;
    bool m_loop;
};
