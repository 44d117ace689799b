#pragma once

class CPanelKit;
struct IGUIEventSink;

// What the screens share beside the UI's helpers and the game's services:
// their buttons, switches of state, sounds, the mouse cursor and the
// overlay's mute check box.
namespace ScreenParts
{
// Binds the button as BindWidget does, and its clicks go to sink.
bool BindButton(const wchar_t* name, CPanelKit& button, IGUIEventSink* sink);

// Asks for a switch of the state set at its next update.
void SwitchTo(int stateId);
// Opens an overlay over the running state, which it pauses.
void PushState(int stateId);

void PlaySound(const wchar_t* name);
void StopSound(const wchar_t* name);

// Shows or hides the plain mouse cursor.
void ShowMouseCursor(bool visible);

// The overlay's mute check box.
void ShowMuteControl(bool visible);
}
