// The fake object manager: the real one's objects, lists and registry, made
// from the object libraries of the tree it is loaded from (found at the first
// object asked for), with its own start-up and layout saving written down
// instead of done.

#include "Modules/SceneMarshal/CSceneMarshalInstance.h"
#include "tests/support/fakes/FakeModule.h"

namespace
{
const char* const NAME = "SceneMarshal";

class Fake : public CSceneMarshalInstance
{
public:
    ~Fake() override { RecordLifetime(NAME, "Kill"); }
    void Shutdown() override { RecordLifetime(NAME, "Shutdown"); }
    void Update(int phase, float frameTime) override
    {
        RecordLifetime(NAME, "Update(" + std::to_string(phase) + ")");
        CSceneMarshalInstance::Update(phase, frameTime);
    }

    bool Initialise() override
    {
        RecordCall(NAME, "Initialise");
        return !CallLog().Fails("SceneMarshal.Initialise");
    }
    IGameObject* CreateObject(int type) override
    {
        RecordCall(NAME, "CreateObject(" + std::to_string(type) + ")");
        if (!m_librariesLoaded)
        {
            LoadObjectLibraries();
            m_librariesLoaded = true;
        }
        return CSceneMarshalInstance::CreateObject(type);
    }
    bool SaveWidgets(const wchar_t* path) override
    {
        RecordCall(NAME, "SaveWidgets(" + Text(path) + ")");
        return true;
    }

private:
    bool m_librariesLoaded = false;
};
}

FAKE_MODULE_EXPORTS(NAME, ISceneMarshal)
