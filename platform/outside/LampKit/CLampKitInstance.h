#pragma once

#include "foundation/ILampKit.h"
#include "platform/outside/CKitNode.h"

// A light: a helper node in the scene while the light is shown.
//
// Description, section "light.<name>": "pos" (three numbers), "colour"
// (colour), "range" (float, default 100), "renderset" (scene index, default
// 0). A missing section or key takes the default: a white light at the origin.
class CLampKitInstance : public ILampKit
{
public:
    CLampKitInstance();
    ~CLampKitInstance() override;

    bool Create(const wchar_t* name) override;
    bool Build() override;
    void Release() override;
    void SetPosition(const QuorrelGames::tagPOINT3D* position) override;
    void SetVisible(bool visible) override;

    HRenderNode GetNode() const { return m_node.Get(); }
    unsigned int GetColour() const { return m_colour; }
    float GetRange() const { return m_range; }

private:
    CKitNode m_node;
    unsigned int m_colour;
    float m_range;
};
