#pragma once

#include "foundation/CWidget.h"

// An image of an image set, showing one of its frames.
struct IImage : public CWidget
{
    static constexpr const wchar_t* KIND_WORD = L"image";

    virtual void SetFrame(int frame) = 0;
    // The frame last set, whether or not the GUI shows it yet.
    virtual int GetFrame() = 0;
    // The frame the GUI shows; 0 without a GUI widget.
    virtual int GetDisplayedFrame() = 0;
};
