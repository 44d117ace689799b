#pragma once

#include "foundation/IGameObject.h"
#include "foundation/IGameObjectSink.h"

// The state every object keeps and a default for every operation; each object
// library's own interface derives from it and overrides what it needs.
// Create and Release stay for each library to write.
class CGameObjectInstance : public IGameObject
{
public:
    CGameObjectInstance();
    ~CGameObjectInstance() override;

    bool Build() override;
    void SetSink(IGameObjectSink* sink) override;
    void Update(float dt) override;
    void Notify() override;
    int GetType() override;
    const wchar_t* GetName() override;
    const wchar_t* GetSection() override;
    bool Describe(QuorrelGames::qeString& out) override;
    void SetName(const wchar_t* name) override;
    void SetPosition(const QuorrelGames::tagPOINT3D* position) override;
    void SetRotation(const QuorrelGames::tagPOINT3D* angles) override;
    void GetPosition(QuorrelGames::tagPOINT3D* out) override;
    void SetVisible(bool visible) override;
    bool IsVisible() override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() override;
    void SetSectionId(int id) override;
    int GetSectionId() override;
    void GetSize(int out[2]) override;

    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnEvent2(int value) override;
    bool OnMouseMove(int x, int y, int buttons) override;
    bool OnLeftButtonDown(int x, int y, int buttons) override;
    bool OnLeftButtonUp(int x, int y, int buttons) override;
    bool OnMiddleButtonDown(int x, int y, int buttons) override;
    bool OnMiddleButtonUp(int x, int y, int buttons) override;
    bool OnRightButtonDown(int x, int y, int buttons) override;
    bool OnRightButtonUp(int x, int y, int buttons) override;
    bool OnEvent10(int x, int y, int buttons) override;
    bool OnEvent11(int x, int y, int buttons) override;

protected:
    int m_type; // set by the library's own constructor
    QuorrelGames::qeString m_name;
    QuorrelGames::qeString m_section; // "<kind>.<name>"
    QuorrelGames::tagPOINT3D m_position;
    QuorrelGames::tagPOINT3D m_rotation;
    QuorrelGames::tagPOINT3D m_scale;
    bool m_visible;
    bool m_enabled;
    int m_sectionId;
    int m_renderSet;
    IGameObjectSink* m_sink; // the client wrapper; not owned
};
