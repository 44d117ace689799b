#include "Modules/SceneMarshal/CSceneMarshalInstance.h"

// The frame of the object manager; objects, registry and routing come with its own work.
CSceneMarshalInstance::CSceneMarshalInstance() = default;
CSceneMarshalInstance::~CSceneMarshalInstance() = default;
void CSceneMarshalInstance::Shutdown() {}
bool CSceneMarshalInstance::Initialise() { return true; }
IGameObject* CSceneMarshalInstance::CreateObject(int) { return nullptr; }
bool CSceneMarshalInstance::CreateNamedObject(const wchar_t*, IGameObject*, int, bool) { return false; }
bool CSceneMarshalInstance::DestroyObject(IGameObject*) { return false; }
bool CSceneMarshalInstance::RegisterObject(IGameObject*, int) { return false; }
bool CSceneMarshalInstance::FindObject(const wchar_t*, IGameObject*&) { return false; }
void CSceneMarshalInstance::ShowSection(int) {}
bool CSceneMarshalInstance::SaveWidgets(const wchar_t*) { return false; }
