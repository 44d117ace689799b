#pragma once

#include <new>

namespace QuorrelGames
{
// A block of container nodes: one allocation, a header followed by the nodes.
// Nodes are never released one by one; blocks are released all together.
struct stNodeBlock
{
    stNodeBlock* next;

    void* Data() { return this + 1; }

    // Allocates a block for count nodes of nodeSize bytes and links it in
    // front of head.
    static stNodeBlock* Create(stNodeBlock*& head, int count, int nodeSize)
    {
        stNodeBlock* block = static_cast<stNodeBlock*>(::operator new(sizeof(stNodeBlock) + count * nodeSize));
        block->next = head;
        head = block;
        return block;
    }

    // Releases this block and every block after it.
    void FreeChain()
    {
        stNodeBlock* block = this;
        while (block)
        {
            stNodeBlock* next = block->next;
            ::operator delete(block);
            block = next;
        }
    }

    static int CountChain(const stNodeBlock* block)
    {
        int count = 0;
        for (; block; block = block->next)
            ++count;
        return count;
    }
};

static_assert(alignof(stNodeBlock) >= alignof(void*), "nodes after the header stay pointer-aligned");
}
