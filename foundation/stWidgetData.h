#pragma once

#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"

// The description a widget hands to IRenderGUI::CreateWidget, read during the
// call. Position and size are fractions of the screen when relative is set,
// pixels otherwise.
struct stWidgetData
{
    virtual ~stWidgetData() = default;

    QuorrelGames::qeString name;
    QuorrelGames::qeString imageset;
    QuorrelGames::qeString image;
    QuorrelGames::qeString text;
    QuorrelGames::tagPOINT2D position;
    QuorrelGames::tagPOINT2D size;
    QuorrelGames::qeString font;
    QuorrelGames::qeString layer;
    // Which point of the widget its position names (IRenderGUI's GUI_ALIGN_*).
    int align = 1;
    bool relative = false;
};

// Buttons and check boxes.
struct stButtonWidgetData : public stWidgetData
{
};

// Images and frame animations.
struct stImageWidgetData : public stWidgetData
{
};

struct stTextWidgetData : public stWidgetData
{
    // Red in the low byte, then green, then blue.
    unsigned int colour = 0xFFFFFF;
};

struct stEditBoxWidgetData : public stWidgetData
{
    // 0 for no limit.
    int maxChars = 0;
};
