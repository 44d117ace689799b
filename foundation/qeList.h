#pragma once

#include "foundation/qeArray.h"
#include "foundation/qePosition.h"
#include "foundation/stNodeBlock.h"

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
        stListNode* next;
        stListNode* prev;
        TYPE data;
    };

    explicit qeList(int blockSize = 10)
        : m_pHead(nullptr), m_pTail(nullptr), m_nCount(0), m_pFreeList(nullptr), m_pBlocks(nullptr),
          m_nBlockSize(blockSize)
    {
    }

    qeList(const qeList&) = delete;
    qeList& operator=(const qeList&) = delete;

    ~qeList() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    // Read-only view for tests and diagnostics.
    int GetBlockCount() const { return stNodeBlock::CountChain(m_pBlocks); }

    void RemoveAll()
    {
        for (stListNode* node = m_pHead; node; node = node->next)
            DestructElements(&node->data, 1);
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
        m_pFreeList = nullptr;
        if (m_pBlocks)
            m_pBlocks->FreeChain();
        m_pBlocks = nullptr;
    }

    qePosition AddHead(ARG_TYPE element)
    {
        stListNode* node = NewNode(nullptr, m_pHead);
        node->data = element;
        if (m_pHead)
            m_pHead->prev = node;
        else
            m_pTail = node;
        m_pHead = node;
        return ToPosition(node);
    }

    qePosition AddTail(ARG_TYPE element)
    {
        stListNode* node = NewNode(m_pTail, nullptr);
        node->data = element;
        if (m_pTail)
            m_pTail->next = node;
        else
            m_pHead = node;
        m_pTail = node;
        return ToPosition(node);
    }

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
            m_pHead = node;
        old->prev = node;
        return ToPosition(node);
    }

    TYPE RemoveHead()
    {
        stListNode* old = m_pHead;
        TYPE element = old->data;
        m_pHead = old->next;
        if (m_pHead)
            m_pHead->prev = nullptr;
        else
            m_pTail = nullptr;
        FreeNode(old);
        return element;
    }

    TYPE& GetHead() { return m_pHead->data; }
    qePosition GetHeadPosition() const { return ToPosition(m_pHead); }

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
        if (!m_pFreeList)
        {
            stNodeBlock* block = stNodeBlock::Create(m_pBlocks, m_nBlockSize, sizeof(stListNode));
            stListNode* nodes = static_cast<stListNode*>(block->Data());
            // Pushed last to first, so the block's first node is taken first.
            for (int i = m_nBlockSize - 1; i >= 0; --i)
            {
                nodes[i].next = m_pFreeList;
                m_pFreeList = &nodes[i];
            }
        }
        stListNode* node = m_pFreeList;
        m_pFreeList = node->next;
        node->prev = prev;
        node->next = next;
        ++m_nCount;
        ConstructElements(&node->data, 1);
        return node;
    }

    void FreeNode(stListNode* node)
    {
        DestructElements(&node->data, 1);
        node->next = m_pFreeList;
        m_pFreeList = node;
        if (--m_nCount == 0)
            RemoveAll();
    }

    stListNode* m_pHead;
    stListNode* m_pTail;
    int m_nCount;
    stListNode* m_pFreeList;
    stNodeBlock* m_pBlocks;
    int m_nBlockSize;
};
}
