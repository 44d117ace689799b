#pragma once

#include "Games/Wobbleton/core/IGameEventsSink.h"

// GAME_EVENTS_INPUT: what the player picked or gave up; nodes are the rendering module's
// scene-node handles.
struct IGameInputEventsSink : public IGameEventsSink
{
    virtual void OnCollectSelected(void* node) = 0;
    virtual void OnBlockHighlightSelected(void* node) = 0;
    virtual void OnBlockSelected(void* node) = 0;
    virtual void OnSelectedBlockCannotMove(void* node) = 0;
    virtual void OnSelectionCancelled() = 0;
};
