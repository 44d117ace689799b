/*
 * A hash map with chained buckets whose nodes come from stNodeBlock blocks and return to a free
 * list on removal. The bucket table, 17 entries unless InitHashTable sets another size, is
 * allocated on the first insertion; removing the last entry frees table and blocks but keeps the
 * size. The HashKey overload for KEY picks the bucket and CompareKey matches the key within it.
 */
#pragma once

#include "foundation/qePosition.h"
#include "foundation/stNodeBlock.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

namespace QuorrelGames
{
// Key functions of the maps: integers hash to the key shifted right by four
// bits, texts through the utility library's HashKey.
inline unsigned int HashKey(int key)
{
    // Keys differing only in their low four bits share a hash: 100 and 111 both give 6, bucket 6
    // of 17, while 300 gives 18, bucket 1.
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
        // Kept so GetNextAssoc can move on to the following bucket without hashing the key again.
        unsigned int bucket;
        KEY key;
        VALUE value;
    };

    explicit qeMap(int blockSize = 10)
        : m_table(nullptr), m_tableSize(17), m_count(0), m_freeList(nullptr), m_blocks(nullptr),
          m_blockSize(blockSize)
    {
    }

    qeMap(const qeMap&) = delete;
    qeMap& operator=(const qeMap&) = delete;

    ~qeMap() { RemoveAll(); }

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    // Read-only views for tests and diagnostics.
    unsigned int GetHashTableSize() const { return m_tableSize; }
    bool HasHashTable() const { return m_table != nullptr; }
    int GetBlockCount() const { return stNodeBlock::CountChain(m_blocks); }

    // Only called on an empty map: the nodes are not touched.
    void InitHashTable(unsigned int size, bool allocNow = true)
    {
        delete[] m_table;
        m_table = nullptr;
        if (allocNow)
            m_table = new stMapNode*[size]();
        // With allocNow false only the size is stored; operator[] allocates a table of that size
        // on the first insertion.
        m_tableSize = size;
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

    // An absent key is inserted with a zeroed, default-built value, so even reading through
    // operator[] adds an entry. The node goes to the front of its chain, which makes iteration
    // meet newer entries first.
    VALUE& operator[](ARG_KEY key)
    {
        unsigned int bucket;
        stMapNode* node = GetNodeAt(key, bucket);
        if (node)
            return node->value;
        if (!m_table)
            InitHashTable(m_tableSize, true);
        node = NewNode();
        node->bucket = bucket;
        node->key = key;
        node->next = m_table[bucket];
        m_table[bucket] = node;
        return node->value;
    }

    bool RemoveKey(ARG_KEY key)
    {
        if (!m_table)
            return false;
        // link holds the address of the pointer to the current node, so unlinking a chain's first
        // node needs no special case.
        stMapNode** link = &m_table[HashKey(key) % m_tableSize];
        for (stMapNode* node = *link; node; link = &node->next, node = node->next)
        {
            if (CompareKey(node->key, key))
            {
                *link = node->next;
                // Unlinked first, because freeing the last entry runs RemoveAll, which walks the
                // table and would otherwise destroy this node's key and value a second time.
                FreeNode(node);
                return true;
            }
        }
        return false;
    }

    void RemoveAll()
    {
        if (m_table)
        {
            for (unsigned int bucket = 0; bucket < m_tableSize; ++bucket)
                for (stMapNode* node = m_table[bucket]; node; node = node->next)
                {
                    DestructElements(&node->value, 1);
                    DestructElements(&node->key, 1);
                }
            delete[] m_table;
            m_table = nullptr;
        }
        m_count = 0;
        m_freeList = nullptr;
        if (m_blocks)
            m_blocks->FreeChain();
        m_blocks = nullptr;
    }

    // An empty map gives 0, so an iteration loop runs zero times.
    qePosition GetStartPosition() const { return m_count > 0 ? qeBeforeStart : nullptr; }

    // pos must not be 0. Yields the entry at pos and moves pos along its chain, then to the head
    // of the next non-empty bucket, 0 after the last.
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
        bucket = HashKey(key) % m_tableSize;
        if (!m_table)
            return nullptr;
        for (stMapNode* node = m_table[bucket]; node; node = node->next)
            if (CompareKey(node->key, key))
                return node;
        return nullptr;
    }

    const stMapNode* FirstNodeFrom(unsigned int bucket) const
    {
        for (; bucket < m_tableSize; ++bucket)
            if (m_table[bucket])
                return m_table[bucket];
        return nullptr;
    }

    stMapNode* NewNode()
    {
        if (!m_freeList)
        {
            stNodeBlock* block = stNodeBlock::Create(m_blocks, m_blockSize, sizeof(stMapNode));
            stMapNode* nodes = static_cast<stMapNode*>(block->Data());
            // Pushed last to first, so the block's first node is taken first.
            for (int i = m_blockSize - 1; i >= 0; --i)
            {
                nodes[i].next = m_freeList;
                m_freeList = &nodes[i];
            }
        }
        stMapNode* node = m_freeList;
        m_freeList = node->next;
        ++m_count;
        // Key and value are zeroed and default-built here; operator[] then assigns the key, and
        // the caller the value.
        ConstructElements(&node->key, 1);
        ConstructElements(&node->value, 1);
        return node;
    }

    void FreeNode(stMapNode* node)
    {
        DestructElements(&node->value, 1);
        DestructElements(&node->key, 1);
        node->next = m_freeList;
        m_freeList = node;
        // Emptying the map releases the table and every block; m_tableSize stays for the next
        // table.
        if (--m_count == 0)
            RemoveAll();
    }

    stMapNode** m_table;
    unsigned int m_tableSize;
    int m_count;
    stMapNode* m_freeList;
    stNodeBlock* m_blocks;
    int m_blockSize;
};
}
