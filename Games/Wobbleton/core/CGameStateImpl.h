#pragma once

#include "Games/Wobbleton/core/CGameState.h"

// The base of every concrete state. In real-time widget control (the
// widget-editing mode) every Exit writes the state's widget layout back to
// its layout file.
class CGameStateImpl : public CGameState
{
public:
    explicit CGameStateImpl(const wchar_t* stateName);

    bool Load() override;
    void Exit() override;

    // The layout file of a state, or null for a state without one.
    static const wchar_t* GetWidgetLayoutFile(int stateId);

protected:
    bool m_realTimeWidgetControl;
};
