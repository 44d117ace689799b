#pragma once

#include "foundation/CCheckboxWidget.h"
#include "Games/Wobbleton/screens/CClickSink.h"

// The check box "mute_control" that switches all game sound off and on. Its
// state is the player store's, so the choice survives a restart; the sound
// module's master mute follows it.
class CMuteControl : public CClickSink
{
public:
    CMuteControl() = default;
    CMuteControl(const CMuteControl&) = delete;
    CMuteControl& operator=(const CMuteControl&) = delete;

    // Binds the check box, sets it from the store and applies the mute;
    // false when there is no such widget. Runs after the store was read.
    bool Initialise();
    void SetVisible(bool visible);

    // The check box's click, after the GUI toggled it.
    void OnClick(const wchar_t* name) override;

private:
    // The sound module's master mute takes the check box's state.
    void ApplyMute();

    CCheckboxWidget m_checkbox;
};
