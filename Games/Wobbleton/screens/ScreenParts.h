#pragma once

class CPanelKit;
struct IGameObject;
struct IGUIEventSink;

// What the screens share beside the game's services: their widgets and
// buttons, the objects they make by name, switches of state and the story's
// next step, sounds, the mouse cursor and the overlay's mute check box.
namespace ScreenParts
{
// Binds widget to the GUI widget described under name: the object manager
// builds it from its settings section and updates it every frame. False when
// no widget of that name is described.
bool BindWidget(const wchar_t* name, CPanelKit& widget);
// BindWidget for a name that the value at section/key gave: a name that no
// widget has is reported as that value, by its file, section and key.
bool BindWidget(const wchar_t* name, CPanelKit& widget, const wchar_t* section, const wchar_t* key);
// Binds the button as BindWidget does, and its clicks go to sink.
bool BindButton(const wchar_t* name, CPanelKit& button, IGUIEventSink* sink);

// Makes the object from its description under name and registers it by
// name with the flags (OBJECT_UPDATE: updated every frame); false when the
// object is missing or the name is taken, reported as CreateLevelObject
// (LevelErrors.h) does, with the section and key that gave the name, if any.
bool CreateObject(const wchar_t* name, IGameObject* object, int flags, const wchar_t* section = nullptr,
                  const wchar_t* key = nullptr);

// Asks for a switch of the state set at its next update.
void SwitchTo(int stateId);
// Opens an overlay over the running state, which it pauses.
void PushState(int stateId);
// Opens the in-game menu over the running level, which it pauses. Without
// the menu (it could not be loaded, and the player was told so then) the
// level goes on.
void OpenInGameMenu();
// The next step of the story.
void Advance();

void PlaySound(const wchar_t* name);
void StopSound(const wchar_t* name);

// Shows or hides the plain mouse cursor.
void ShowMouseCursor(bool visible);

// The overlay's mute check box.
void ShowMuteControl(bool visible);
}
