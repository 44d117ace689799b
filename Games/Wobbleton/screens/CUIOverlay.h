#pragma once

#include "Games/Wobbleton/screens/CImageClips.h"
#include "Games/Wobbleton/screens/CMuteControl.h"

// The GUI layer that lives for the whole run above every screen: the image
// clips and the mute control.
class CUIOverlay
{
public:
    CUIOverlay() = default;
    CUIOverlay(const CUIOverlay&) = delete;
    CUIOverlay& operator=(const CUIOverlay&) = delete;

    // The image clips, then the mute control (which reads the player store).
    bool Initialise();
    void SetActive(bool active);
    void Update(float dt);
    void Shutdown();

    CImageClips* GetImageClips() { return &m_imageClips; }
    CMuteControl* GetMuteControl() { return &m_muteControl; }

private:
    CImageClips m_imageClips;
    CMuteControl m_muteControl;
};
