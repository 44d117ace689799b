#pragma once

class CPanelKit;

// What the parts of the game's UI share.

// Binds widget to the GUI widget described under name: the object manager
// builds it from its settings section and updates it every frame. False when
// no widget of that name is described.
bool BindWidget(const wchar_t* name, CPanelKit& widget);
