/*
 * Fake scene marshal that makes no objects. Creating, registering, destroying and finding all
 * fail. SaveWidgets is the only call logged, and it always reports success.
 */
#include "tests/Games/Wobbleton/fakes/FakeModule.h"
#include "Modules/SceneMarshal/ISceneMarshal.h"

namespace
{
const char* const g_name = "SceneMarshal";

class Fake : public ISceneMarshal
{
public:
    void Shutdown() override {}
    bool Initialise() override { return true; }
    IGameObject* CreateObject(int) override { return nullptr; }
    bool CreateNamedObject(const wchar_t*, IGameObject*, int, bool) override { return false; }
    bool DestroyObject(IGameObject*) override { return false; }
    bool RegisterObject(IGameObject*, int) override { return false; }
    bool FindObject(const wchar_t*, IGameObject*& out) override
    {
        // Out is cleared before the failure, so the caller never reads a stale pointer.
        out = nullptr;
        return false;
    }
    void ShowSection(int) override {}
    bool SaveWidgets(const wchar_t* path) override
    {
        // The path is logged as text or as null, for example "SceneMarshal.SaveWidgets(null)".
        RecordCall(g_name, "SaveWidgets(" + Text(path) + ")");
        return true;
    }
};
}

GAME_FAKE_MODULE_EXPORTS(ISceneMarshal)
