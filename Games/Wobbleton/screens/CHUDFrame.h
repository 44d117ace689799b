#pragma once

#include "foundation/CImageWidget.h"

// The HUD's frame: the background and the frame around the target view.
class CHUDFrame
{
public:
    CHUDFrame() = default;
    CHUDFrame(const CHUDFrame&) = delete;
    CHUDFrame& operator=(const CHUDFrame&) = delete;

    // Binds "hud_background" and "TargetViewFrame".
    bool Initialise();
    // Both images.
    void Show(bool show);
    // A mini-game has no target view: the background alone.
    void ShowBackground(bool show);

private:
    CImageWidget m_background;
    CImageWidget m_targetViewFrame;
};
