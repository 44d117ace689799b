#pragma once

#include <vector>

#include "platform/KitNode/CKitNode.h"
#include "foundation/ISparkKit.h"

// A particle system: an emitter on a scene node of its own, in the scene
// while the system is shown. While active it throws out particles at its rate;
// each lives for its lifetime.
//
// Description, section "particle.<name>": "pos" (three numbers), "rate"
// (particles per second, default 20), "lifetime" (seconds, default 1),
// "burst" (particles of one burst, default 10), "renderset" (scene index,
// default 0). A missing section or key takes the default.
class CSparkKitInstance : public ISparkKit
{
public:
    CSparkKitInstance();
    ~CSparkKitInstance() override;

    bool Create(const wchar_t* name) override;
    bool Build() override;
    void Release() override;
    void Update(float dt) override;
    void SetPosition(const QuorrelGames::tagPOINT3D* position) override;
    void SetVisible(bool visible) override;

    HRenderNode GetNode() override;
    void SetActive(bool active, bool burst) override;

    bool IsActive() const { return m_active; }
    int GetParticleCount() const { return static_cast<int>(m_ages.size()); }

private:
    void Emit(int count);

    CKitNode m_node;
    float m_rate;
    float m_lifetime;
    int m_burst;
    bool m_active;
    float m_pending;          // particles owed to the rate, below one
    std::vector<float> m_ages; // of the live particles, in seconds
};
