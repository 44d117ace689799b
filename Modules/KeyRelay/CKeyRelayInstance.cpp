#include "Modules/KeyRelay/CKeyRelayInstance.h"

// The frame of the input module; keyboard, mouse and sinks come with its own work.
CKeyRelayInstance::CKeyRelayInstance() = default;
CKeyRelayInstance::~CKeyRelayInstance() = default;
void CKeyRelayInstance::Shutdown() {}
bool CKeyRelayInstance::Initialise(HWND window, int, int, bool) { return window != nullptr; }
void CKeyRelayInstance::AddEventSink(IEventSink*, int) {}
void CKeyRelayInstance::RemoveEventSink(IEventSink*, int) {}
void CKeyRelayInstance::Quit() {}
void CKeyRelayInstance::GetMousePosition(float&, float&) {}
void CKeyRelayInstance::FlushMessages(int) {}
void CKeyRelayInstance::SetInputEnabled(bool, bool, int) {}
void CKeyRelayInstance::ResendMousePosition() {}
