/*
 * Tests CHighlights on a gameplay fixture whose settings hold the three mesh descriptions it
 * needs. Load builds 18 highlight meshes, 10 obscured meshes and one hover mesh, all hidden.
 * ShowHighlight places a highlight and ties a slot number to it. GetSlotOfNode maps a clicked node
 * back to that slot, and ShowHover moves the hover onto a shown highlight. HideAll hides
 * everything and drops the slot ties. Release removes the meshes from the scene, so every test
 * calls Load before anything else.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/CSceneMarshal.h"
#include "Games/Wobbleton/gameplay/CHighlights.h"
#include "platform/base/Utils/LoadFailure.h"
#include "tests/Games/Wobbleton/gameplay/GameplayFixture.h"

using QuorrelGames::tagPOINT3D;

namespace
{
// The three sections Load reads; the missing-description test renames each in turn, and only the
// plain highlight carries a query mask.
const char* const HIGHLIGHT_MESHES = "<mesh.Highlight mesh='Highlight.mesh' querymask='3'/>"
                                     "<mesh.ObscuredHighlight mesh='ObscuredHighlight.mesh'/>"
                                     "<mesh.HoverHighlight mesh='HoverHighlight.mesh'/>";

class HighlightsTest : public CGameplayFixture
{
protected:
    // The base setup comes first and the settings are written before the object is built, because
    // construction reads them.
    void SetUp() override
    {
        CGameplayFixture::SetUp();
        Settings(HIGHLIGHT_MESHES);
        // Its meshes are made with the object manager of the test's tree.
        m_highlights = std::make_unique<CHighlights>();
    }

    void TearDown() override
    {
        // The highlights go before the fixture's own teardown, while the tree their meshes were
        // made in still exists.
        m_highlights.reset();
        CGameplayFixture::TearDown();
    }

    // Looks a name up in the scene through the marshal after widening it; it stays null when no
    // object has that name.
    static IGameObject* Find(const std::string& name)
    {
        IGameObject* found = nullptr;
        CSceneMarshal().GetInterface()->FindObject(TestSupport::Wide(name).c_str(), found);
        return found;
    }

    // Reads a mesh's position through its out-parameter, so tests can compare single coordinates.
    static tagPOINT3D PositionOf(CModelKit& mesh)
    {
        tagPOINT3D position;
        mesh.GetPosition(&position);
        return position;
    }

    std::unique_ptr<CHighlights> m_highlights;
};

// Every mesh is named "<description>_<index>_0", and a hidden highlight holds slot -1, meaning it
// stands for no slot.
TEST_F(HighlightsTest, MakesEighteenHighlightsTenObscuredAndAHoverAllHidden)
{
    ASSERT_TRUE(m_highlights->Load());
    ASSERT_EQ(m_highlights->GetHighlightCount(), 18);
    ASSERT_EQ(m_highlights->GetObscuredCount(), 10);
    for (int i = 0; i < 18; ++i)
    {
        // For example, i = 3 looks up "Highlight_3_0", which must be the very object held at index
        // 3.
        IGameObject* found = Find("Highlight_" + std::to_string(i) + "_0");
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found, m_highlights->GetHighlight(i).mesh.GetObject());
        EXPECT_FALSE(found->IsVisible());
        EXPECT_EQ(m_highlights->GetHighlight(i).slot, -1);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Find("ObscuredHighlight_" + std::to_string(i) + "_0"), m_highlights->GetObscured(i).mesh.GetObject());
    EXPECT_EQ(Find("HoverHighlight"), m_highlights->GetHover().GetObject());
    EXPECT_FALSE(m_highlights->GetHover().GetObject()->IsVisible());

    // Release empties the list and takes the objects out of the scene, so the name lookups below
    // find nothing.
    m_highlights->Release();
    EXPECT_EQ(m_highlights->GetHighlightCount(), 0);
    EXPECT_EQ(Find("Highlight_0_0"), nullptr);
    EXPECT_EQ(Find("ObscuredHighlight_9_0"), nullptr);
}

TEST_F(HighlightsTest, AMissingDescriptionFailsTheLoadAndIsNamed)
{
    // Each pass leaves exactly one description missing: its section is renamed "mesh.Unused" and
    // the other two stay.
    for (const char* missing : {"Highlight", "ObscuredHighlight", "HoverHighlight"})
    {
        std::string meshes = HIGHLIGHT_MESHES;
        // The trailing space makes the match cover a whole section name rather than just its
        // start.
        const std::string section = std::string("<mesh.") + missing + " ";
        meshes.replace(meshes.find(section), section.size(), "<mesh.Unused ");
        Settings(meshes);
        // Clearing first means the message checked below can only come from this pass's load.
        QuorrelGames::ClearLoadFailure();
        // A fresh object is used because the fixture's own was built under the full settings.
        CHighlights highlights;
        EXPECT_FALSE(highlights.Load()) << missing;
        // The player is told which description is missing.
        EXPECT_EQ(TestSupport::Narrow(QuorrelGames::GetLoadFailure()),
                  std::string("the settings have no section \"mesh.") + missing + "\"");
    }
}

TEST_F(HighlightsTest, ShowsHighlightsAndObscuredSlotsWithinTheirLists)
{
    ASSERT_TRUE(m_highlights->Load());
    const tagPOINT3D at(2.0f, 4.0f, -6.0f);
    // Index 17 is the last of the 18; the calls with 18 and -1 fall outside the list and must
    // leave index 17 as it is.
    m_highlights->ShowHighlight(17, &at, 42);
    m_highlights->ShowHighlight(18, &at, 43);
    m_highlights->ShowHighlight(-1, &at, 44);
    EXPECT_TRUE(m_highlights->GetHighlight(17).mesh.GetObject()->IsVisible());
    EXPECT_EQ(m_highlights->GetHighlight(17).slot, 42);
    EXPECT_FLOAT_EQ(PositionOf(m_highlights->GetHighlight(17).mesh).z, -6.0f);
    // A shown highlight's node maps back to the slot it was shown with, here 42.
    EXPECT_EQ(m_highlights->GetSlotOfNode(m_highlights->GetHighlight(17).mesh.GetNode()), 42);

    // Only ten obscured slots are ever shown.
    for (int i = 0; i < 12; ++i)
        m_highlights->ShowObscured(i, &at);
    // Twelve shows were asked for, but only indices 0 to 9 exist to be checked.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(m_highlights->GetObscured(i).mesh.GetObject()->IsVisible()) << i;
    // Obscured meshes stand for no slot.
    EXPECT_EQ(m_highlights->GetSlotOfNode(m_highlights->GetObscured(0).mesh.GetNode()), -1);
    // A null node, such as a click on nothing, also gives -1.
    EXPECT_EQ(m_highlights->GetSlotOfNode(nullptr), -1);

    // HideAll hides both lists and also clears the slot ties, which the last check relies on.
    m_highlights->HideAll();
    EXPECT_FALSE(m_highlights->GetHighlight(17).mesh.GetObject()->IsVisible());
    EXPECT_FALSE(m_highlights->GetObscured(3).mesh.GetObject()->IsVisible());
    // A click that still reaches a hidden highlight moves nothing.
    EXPECT_EQ(m_highlights->GetSlotOfNode(m_highlights->GetHighlight(17).mesh.GetNode()), -1);
}

// Two highlights are shown at different points so that the hover's position shows which one it
// follows.
TEST_F(HighlightsTest, TheHoverFollowsTheHighlightUnderTheMouse)
{
    ASSERT_TRUE(m_highlights->Load());
    const tagPOINT3D first(2.0f, 2.0f, 0.0f);
    const tagPOINT3D second(-2.0f, 4.0f, 2.0f);
    m_highlights->ShowHighlight(0, &first, 5);
    m_highlights->ShowHighlight(1, &second, 9);
    IGameObject* hover = m_highlights->GetHover().GetObject();

    // Hovering over highlight 1 puts the hover at that highlight's point, (-2, 4, 2).
    m_highlights->ShowHover(m_highlights->GetHighlight(1).mesh.GetNode());
    EXPECT_TRUE(hover->IsVisible());
    EXPECT_FLOAT_EQ(PositionOf(m_highlights->GetHover()).x, -2.0f);
    EXPECT_FLOAT_EQ(PositionOf(m_highlights->GetHover()).y, 4.0f);

    // The node of something else changes nothing.
    m_highlights->ShowHover(m_highlights->GetObscured(0).mesh.GetNode());
    // The obscured node is not a highlight, so the hover stays visible where it was, at x = -2.
    EXPECT_TRUE(hover->IsVisible());
    EXPECT_FLOAT_EQ(PositionOf(m_highlights->GetHover()).x, -2.0f);

    // Off every highlight: hidden.
    m_highlights->ShowHover(nullptr);
    EXPECT_FALSE(hover->IsVisible());

    // Hovering over highlight 0 shows the hover again, now at x = 2.
    m_highlights->ShowHover(m_highlights->GetHighlight(0).mesh.GetNode());
    EXPECT_FLOAT_EQ(PositionOf(m_highlights->GetHover()).x, 2.0f);
    m_highlights->HideAll();
    EXPECT_FALSE(hover->IsVisible());
}
}
