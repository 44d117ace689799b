/*
 * Declares the image widget. It keeps the last requested frame in m_frame, apart from the frame
 * the GUI shows.
 */
#pragma once

#include "foundation/IImage.h"

// An image: one frame of an image set.
class CImage : public IImage
{
public:
    CImage();

    IWidget* GetSelf() override;

    bool Load(const wchar_t* name, const wchar_t* section) override;
    bool Create() override;
    void DescribeAttributes(QuorrelGames::qeString& kind, QuorrelGames::qeString& attributes) override;

    void SetFrame(int frame) override;
    int GetFrame() override;
    int GetDisplayedFrame() override;

private:
    stImageWidgetData m_record;
    int m_frame;
};
