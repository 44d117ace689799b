#pragma once

#include "platform/Utils/qeString.h"
#include "foundation/qeArray.h"
#include "foundation/qePosition.h"
#include "foundation/stNodeBlock.h"

namespace QuorrelGames
{
// Key functions of the maps: integers hash to the key shifted right by four
// bits, texts through the utility library's HashKey.
inline unsigned int HashKey(int key)
{
    return static_cast<unsigned int>(key) >> 4;
}

inline bool CompareKey(int stored, int key)
{
    return stored == key;
}

inline bool CompareKey(const qeString& stored, const wchar_t* key)
{
    return stored.Compare(key) == 0;
}

// The hash map: chained buckets of nodes taken from blocks of blockSize nodes
// and recycled through a free list. Iteration runs from bucket 0 upward, the
// newest entry first within a bucket.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class qeMap
{
public:
    struct stMapNode
    {
        stMapNode* next;
        unsigned int bucket;
        KEY key;
        VALUE value;
    };

    explicit qeMap(int blockSize = 10)
        : m_pTable(nullptr), m_nTableSize(17), m_nCount(0), m_pFreeList(nullptr), m_pBlocks(nullptr),
          m_nBlockSize(blockSize)
    {
    }

    qeMap(const qeMap&) = delete;
    qeMap& operator=(const qeMap&) = delete;

    ~qeMap() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    // Read-only views for tests and diagnostics.
    unsigned int GetHashTableSize() const { return m_nTableSize; }
    bool HasHashTable() const { return m_pTable != nullptr; }
    int GetBlockCount() const { return stNodeBlock::CountChain(m_pBlocks); }

    // Only called on an empty map: the nodes are not touched.
    void InitHashTable(unsigned int size, bool allocNow = true)
    {
        delete[] m_pTable;
        m_pTable = nullptr;
        if (allocNow)
            m_pTable = new stMapNode*[size]();
        m_nTableSize = size;
    }

    bool Lookup(ARG_KEY key, VALUE& out) const
    {
        unsigned int bucket;
        const stMapNode* node = GetNodeAt(key, bucket);
        if (!node)
            return false;
        out = node->value;
        return true;
    }

    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }

    VALUE& operator[](ARG_KEY key)
    {
        unsigned int bucket;
        stMapNode* node = GetNodeAt(key, bucket);
        if (node)
            return node->value;
        if (!m_pTable)
            InitHashTable(m_nTableSize, true);
        node = NewNode();
        node->bucket = bucket;
        node->key = key;
        node->next = m_pTable[bucket];
        m_pTable[bucket] = node;
        return node->value;
    }

    bool RemoveKey(ARG_KEY key)
    {
        if (!m_pTable)
            return false;
        stMapNode** link = &m_pTable[HashKey(key) % m_nTableSize];
        for (stMapNode* node = *link; node; link = &node->next, node = node->next)
        {
            if (CompareKey(node->key, key))
            {
                *link = node->next;
                FreeNode(node);
                return true;
            }
        }
        return false;
    }

    void RemoveAll()
    {
        if (m_pTable)
        {
            for (unsigned int bucket = 0; bucket < m_nTableSize; ++bucket)
                for (stMapNode* node = m_pTable[bucket]; node; node = node->next)
                {
                    DestructElements(&node->value, 1);
                    DestructElements(&node->key, 1);
                }
            delete[] m_pTable;
            m_pTable = nullptr;
        }
        m_nCount = 0;
        m_pFreeList = nullptr;
        if (m_pBlocks)
            m_pBlocks->FreeChain();
        m_pBlocks = nullptr;
    }

    qePosition GetStartPosition() const { return m_nCount > 0 ? qeBeforeStart : nullptr; }

    void GetNextAssoc(qePosition& pos, KEY& key, VALUE& value) const
    {
        const stMapNode* node = reinterpret_cast<const stMapNode*>(pos);
        if (pos == qeBeforeStart)
            node = FirstNodeFrom(0);
        const stMapNode* next = node->next;
        if (!next)
            next = FirstNodeFrom(node->bucket + 1);
        pos = reinterpret_cast<qePosition>(const_cast<stMapNode*>(next));
        key = node->key;
        value = node->value;
    }

private:
    stMapNode* GetNodeAt(ARG_KEY key, unsigned int& bucket) const
    {
        bucket = HashKey(key) % m_nTableSize;
        if (!m_pTable)
            return nullptr;
        for (stMapNode* node = m_pTable[bucket]; node; node = node->next)
            if (CompareKey(node->key, key))
                return node;
        return nullptr;
    }

    const stMapNode* FirstNodeFrom(unsigned int bucket) const
    {
        for (; bucket < m_nTableSize; ++bucket)
            if (m_pTable[bucket])
                return m_pTable[bucket];
        return nullptr;
    }

    stMapNode* NewNode()
    {
        if (!m_pFreeList)
        {
            stNodeBlock* block = stNodeBlock::Create(m_pBlocks, m_nBlockSize, sizeof(stMapNode));
            stMapNode* nodes = static_cast<stMapNode*>(block->Data());
            // Pushed last to first, so the block's first node is taken first.
            for (int i = m_nBlockSize - 1; i >= 0; --i)
            {
                nodes[i].next = m_pFreeList;
                m_pFreeList = &nodes[i];
            }
        }
        stMapNode* node = m_pFreeList;
        m_pFreeList = node->next;
        ++m_nCount;
        ConstructElements(&node->key, 1);
        ConstructElements(&node->value, 1);
        return node;
    }

    void FreeNode(stMapNode* node)
    {
        DestructElements(&node->value, 1);
        DestructElements(&node->key, 1);
        node->next = m_pFreeList;
        m_pFreeList = node;
        if (--m_nCount == 0)
            RemoveAll();
    }

    stMapNode** m_pTable;
    unsigned int m_nTableSize;
    int m_nCount;
    stMapNode* m_pFreeList;
    stNodeBlock* m_pBlocks;
    int m_nBlockSize;
};
}
