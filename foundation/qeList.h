/*
 * A doubly linked list whose nodes come from stNodeBlock blocks of m_blockSize nodes and are
 * recycled through a free list threaded on each node's next link. A qePosition is a node pointer,
 * valid until that node is removed. The destructor and the removal of the last element both end in
 * RemoveAll.
 */
#pragma once

#include "foundation/qePosition.h"
#include "foundation/stNodeBlock.h"
#include "platform/base/Utils/qeArray.h"

namespace QuorrelGames
{
// The doubly linked list, on recycled node blocks like the map. Blocks are
// released together when the last element goes.
template <class TYPE, class ARG_TYPE>
class qeList
{
public:
    struct stListNode
    {
        // A free node reuses next as its free-list link; prev and data mean nothing until NewNode
        // hands it out.
        stListNode* next;
        stListNode* prev;
        TYPE data;
    };

    // blockSize must be positive, or NewNode finds no node in a fresh block.
    explicit qeList(int blockSize = 10)
        : m_head(nullptr), m_tail(nullptr), m_count(0), m_freeList(nullptr), m_blocks(nullptr),
          m_blockSize(blockSize)
    {
    }

    qeList(const qeList&) = delete;
    qeList& operator=(const qeList&) = delete;

    ~qeList() { RemoveAll(); }

    int GetCount() const { return m_count; }
    // Read-only view for tests and diagnostics.
    int GetBlockCount() const { return stNodeBlock::CountChain(m_blocks); }

    void RemoveAll()
    {
        // Only live nodes, reached from m_head, get their element destroyed; free nodes hold none.
        for (stListNode* node = m_head; node; node = node->next)
            DestructElements(&node->data, 1);
        m_head = m_tail = nullptr;
        m_count = 0;
        m_freeList = nullptr;
        if (m_blocks)
            m_blocks->FreeChain();
        m_blocks = nullptr;
    }

    qePosition AddHead(ARG_TYPE element)
    {
        stListNode* node = NewNode(nullptr, m_head);
        node->data = element;
        if (m_head)
            m_head->prev = node;
        else
            m_tail = node;
        m_head = node;
        return ToPosition(node);
    }

    qePosition AddTail(ARG_TYPE element)
    {
        stListNode* node = NewNode(m_tail, nullptr);
        node->data = element;
        if (m_tail)
            m_tail->next = node;
        else
            m_head = node;
        m_tail = node;
        return ToPosition(node);
    }

    // A null position inserts at the head, not the tail.
    qePosition InsertBefore(qePosition position, ARG_TYPE element)
    {
        if (!position)
            return AddHead(element);
        stListNode* old = FromPosition(position);
        stListNode* node = NewNode(old->prev, old);
        node->data = element;
        if (old->prev)
            old->prev->next = node;
        else
            m_head = node;
        old->prev = node;
        return ToPosition(node);
    }

    // The list must not be empty. m_head moves on before FreeNode, so if this was the last node
    // the RemoveAll inside FreeNode walks no node and destroys nothing twice.
    TYPE RemoveHead()
    {
        stListNode* old = m_head;
        TYPE element = old->data;
        m_head = old->next;
        if (m_head)
            m_head->prev = nullptr;
        else
            m_tail = nullptr;
        FreeNode(old);
        return element;
    }

    TYPE& GetHead() { return m_head->data; }
    qePosition GetHeadPosition() const { return ToPosition(m_head); }

    // Returns the element at position and moves position on; after the tail it becomes 0, which
    // ends a loop started at GetHeadPosition.
    TYPE& GetNext(qePosition& position)
    {
        stListNode* node = FromPosition(position);
        position = ToPosition(node->next);
        return node->data;
    }

    TYPE& GetAt(qePosition position) { return FromPosition(position)->data; }

private:
    static qePosition ToPosition(stListNode* node) { return reinterpret_cast<qePosition>(node); }
    static stListNode* FromPosition(qePosition position) { return reinterpret_cast<stListNode*>(position); }

    stListNode* NewNode(stListNode* prev, stListNode* next)
    {
        if (!m_freeList)
        {
            stNodeBlock* block = stNodeBlock::Create(m_blocks, m_blockSize, sizeof(stListNode));
            stListNode* nodes = static_cast<stListNode*>(block->Data());
            // Pushed last to first, so the block's first node is taken first.
            for (int i = m_blockSize - 1; i >= 0; --i)
            {
                nodes[i].next = m_freeList;
                m_freeList = &nodes[i];
            }
        }
        stListNode* node = m_freeList;
        m_freeList = node->next;
        node->prev = prev;
        node->next = next;
        ++m_count;
        // data is zeroed and default-built here; the callers then assign the element over it.
        ConstructElements(&node->data, 1);
        return node;
    }

    void FreeNode(stListNode* node)
    {
        DestructElements(&node->data, 1);
        node->next = m_freeList;
        m_freeList = node;
        // Emptying the list gives back every block, so callers must unlink the node before this
        // call.
        if (--m_count == 0)
            RemoveAll();
    }

    stListNode* m_head;
    stListNode* m_tail;
    int m_count;
    stListNode* m_freeList;
    stNodeBlock* m_blocks;
    int m_blockSize;
};
}
