#pragma once

#include "foundation/qeList.h"

namespace QuorrelGames
{
// An animation waiting to be played by an animated entity.
struct stQueuedAnimation
{
    int sortKey;
    int animationIndex;
};

// The animated entity's queue: sorted insertion keeps ascending keys, equal
// keys in the order they arrived.
class CAnimationQueue : public qeList<stQueuedAnimation, const stQueuedAnimation&>
{
public:
    CAnimationQueue() : qeList(10) {}

    void Insert(const stQueuedAnimation& item, bool sorted, bool atTail)
    {
        if (sorted)
        {
            const qePosition before = FindInsertPosition(item.sortKey);
            if (before)
                InsertBefore(before, item);
            else
                AddTail(item);
        }
        else if (atTail)
            AddTail(item);
        else
            AddHead(item);
    }

    bool Pop(stQueuedAnimation& out, bool remove)
    {
        if (GetCount() == 0)
            return false;
        out = remove ? RemoveHead() : GetHead();
        return true;
    }

    // The first node whose key is greater than the given one, or 0.
    qePosition FindInsertPosition(int sortKey)
    {
        qePosition position = GetHeadPosition();
        while (position)
        {
            const qePosition current = position;
            if (GetNext(position).sortKey > sortKey)
                return current;
        }
        return nullptr;
    }
};
}
