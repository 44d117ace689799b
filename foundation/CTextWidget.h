#pragma once

#include "foundation/CPanelKit.h"

// A GUI object expected to be a text; its text goes through CPanelKit.
class CTextWidget : public CPanelKit
{
};
