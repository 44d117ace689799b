#pragma once

#include "foundation/CModelKit.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/tagPOINT3D.h"

// Where a selected block may go: a highlight mesh on each slot it can move
// to, an obscured mesh on each slot it could stand in but cannot reach, and a
// hover mesh over the highlight under the mouse. The meshes are made once per
// level and shown or hidden as needed; a click on a highlight moves the block.
class CHighlights
{
public:
    // One mesh and the slot it stands for (-1 none).
    struct stHighlight
    {
        stHighlight() : slot(-1) {}

        CModelKit mesh;
        int slot;
    };

    // One highlight for each cell sharing a face or an edge with a slot, so
    // every valid move has one; the most obscured slots shown.
    static const int HIGHLIGHT_COUNT = 18;
    static const int OBSCURED_COUNT = 10;

    CHighlights() = default;
    CHighlights(const CHighlights&) = delete;
    CHighlights& operator=(const CHighlights&) = delete;

    // The highlights, the obscured meshes and the hover mesh; false at the
    // first that cannot be made (those made so far stay).
    bool Load();
    bool CreateHighlights();
    bool CreateObscured();
    // Indexes outside the lists are ignored.
    void ShowHighlight(int index, const QuorrelGames::tagPOINT3D* position, int slot);
    void ShowObscured(int index, const QuorrelGames::tagPOINT3D* position);
    // Everything hidden; every highlight stands for no slot.
    void HideAll();
    // The slot of the highlight whose mesh is the node; -1 when none.
    int GetSlotOfNode(HRenderNode node);
    // Puts the hover mesh over the highlight whose mesh is the node; a null
    // node hides it, a node of no highlight changes nothing.
    void ShowHover(HRenderNode node);
    void Release();

    int GetHighlightCount() const { return m_highlights.GetSize(); }
    int GetObscuredCount() const { return m_obscured.GetSize(); }
    stHighlight& GetHighlight(int index) { return m_highlights[index]; }
    stHighlight& GetObscured(int index) { return m_obscured[index]; }
    CModelKit& GetHover() { return m_hover; }

private:
    using HighlightArray = QuorrelGames::qeArray<stHighlight, const stHighlight&>;

    static bool CreateList(HighlightArray& list, int count, const wchar_t* description, const wchar_t* nameFormat,
                           int flags);

    HighlightArray m_highlights;
    HighlightArray m_obscured;
    CModelKit m_hover;
};
