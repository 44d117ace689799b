#pragma once
// What every mesh test stands on: the run tree's modules and object
// libraries, with the recording renderer in place of the rendering module,
// the renderer started as the host starts it (so meshes come from the game's
// own mesh files), a settings package of the test's own, and the object
// manager started with its libraries.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/IGameObject.h"
#include "foundation/IRenderAnimation.h"
#include "foundation/IRenderMesh.h"
#include "foundation/IRenderPhysics.h"
#include "foundation/IRenderScene.h"
#include "tests/Objects/ModelKit/RecordingRenderer/IRecordingRenderer.h"
#include "tests/support/TestSupport.h"

class CModelKit;

namespace ModelKitTest
{
// The mesh descriptions the tests share, in a settings package of their own.
extern const char* const SETTINGS;

testing::AssertionResult Near(const QuorrelGames::tagPOINT3D& actual, const QuorrelGames::tagPOINT3D& expected,
                              float tolerance = 1e-4f);

class CModelKitTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads more descriptions as a package of their own, cleared at the end.
    void LoadMore(const char* settings);
    void LoadMoreFile(const wchar_t* path);

    // Creates the wrapper's object by name through the object manager.
    static bool Create(CModelKit& mesh, const wchar_t* name, bool registerObject = true);
    // The object registered under name; null when there is none.
    static IGameObject* Find(const wchar_t* name);
    // The number n of the newest registered "MeshShadow_<n>", -1 for none.
    static int LastShadowNumber();
    // How many "MeshShadow_<n>" are registered.
    static int ShadowCount();

    // The calls written down since the test began (or since ClearCalls),
    // only those whose operation is one of operations when any are given.
    std::vector<std::wstring> Calls(std::initializer_list<const wchar_t*> operations = {}) const;
    void ClearCalls();

    IRecordingRenderer* Renderer() const { return m_renderer; }
    IRenderScene* Scene() const;
    IRenderMesh* Mesh() const;
    IRenderAnimation* Animation() const;
    IRenderPhysics* Physics() const;

    // Reading a mesh's node back.
    QuorrelGames::tagPOINT3D WorldPosition(HRenderNode node) const;
    // Where the orientation takes the unit vector along axis (1 x, 2 y, 3 z).
    QuorrelGames::tagPOINT3D Turned(HRenderNode node, const QuorrelGames::tagPOINT3D& probe) const;

private:
    IRecordingRenderer* m_renderer = nullptr;
    TestSupport::CTempDir m_files;
    std::vector<std::wstring> m_packages;
};
}
