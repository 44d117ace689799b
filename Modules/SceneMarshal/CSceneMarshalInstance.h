#pragma once

#include "Modules/SceneMarshal/ISceneMarshal.h"

class CSceneMarshalInstance : public ISceneMarshal
{
public:
    CSceneMarshalInstance();
    ~CSceneMarshalInstance() override;

    void Shutdown() override;
    bool Initialise() override;
    IGameObject* CreateObject(int type) override;
    bool CreateNamedObject(const wchar_t* name, IGameObject* object, int flags, bool registerObject) override;
    bool DestroyObject(IGameObject* object) override;
    bool RegisterObject(IGameObject* object, int flags) override;
    bool FindObject(const wchar_t* name, IGameObject*& out) override;
    void ShowSection(int sectionId) override;
    bool SaveWidgets(const wchar_t* path) override;
};
