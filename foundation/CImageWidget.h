#pragma once

#include "foundation/CPanelKit.h"
#include "foundation/IImage.h"

// A GUI object expected to be an image. The calls on the image do nothing
// when the object has no widget or the settings made it another kind.
class CImageWidget : public CPanelKit
{
public:
    void SetAlpha(float alpha)
    {
        if (IImage* image = GetWidgetOfKind<IImage>(m_typed))
            image->SetAlpha(alpha);
    }
    void SetFrame(int frame)
    {
        if (IImage* image = GetWidgetOfKind<IImage>(m_typed))
            image->SetFrame(frame);
    }
    int GetFrame()
    {
        IImage* image = GetWidgetOfKind<IImage>(m_typed);
        return image ? image->GetFrame() : 0;
    }
};
