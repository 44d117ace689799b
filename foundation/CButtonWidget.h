#pragma once

#include "foundation/CPanelKit.h"

// A GUI object expected to be a button; its text goes through CPanelKit and
// its clicks to the listener set with CPanelKit::SetEventSink.
class CButtonWidget : public CPanelKit
{
};
