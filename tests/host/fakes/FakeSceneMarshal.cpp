/*
 * Fake scene marshal for the host's tests: only Initialise is logged, and it fails when the probe
 * lists "SceneMarshal.Initialise". The object, section and save calls answer false or null and do
 * nothing. Creation, Shutdown, Update and death come from the shared macros.
 */
#include "tests/host/fakes/FakeModule.h"
#include "Modules/SceneMarshal/ISceneMarshal.h"

namespace
{
const char* const g_name = "SceneMarshal";

class Fake : public ISceneMarshal
{
public:
    FAKE_MODULE_BODY(g_name)

    bool Initialise() override
    {
        RecordCall(g_name, "Initialise");
        return !HostProbe().Fails("SceneMarshal.Initialise");
    }
    IGameObject* CreateObject(int) override { return nullptr; }
    bool CreateNamedObject(const wchar_t*, IGameObject*, int, bool) override { return false; }
    bool DestroyObject(IGameObject*) override { return false; }
    bool RegisterObject(IGameObject*, int) override { return false; }
    bool FindObject(const wchar_t*, IGameObject*&) override { return false; }
    void ShowSection(int) override {}
    bool SaveWidgets(const wchar_t*) override { return false; }
};
}

FAKE_MODULE_EXPORTS(g_name, ISceneMarshal)
