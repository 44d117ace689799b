/*
 * Holds posted key events in one process-wide first-in, first-out queue, so TakeHeadlessKey hands
 * them back in the order PostHeadlessKey added them.
 */
#include "platform/base/Windows/HeadlessKeyboard.h"

#include <deque>

namespace
{
std::deque<stHeadlessKey> g_keys;
}

void PostHeadlessKey(int key, bool down, unsigned int text)
{
    g_keys.push_back({key, down, text});
}

bool TakeHeadlessKey(stHeadlessKey& event)
{
    // An empty queue leaves event untouched.
    if (g_keys.empty())
        return false;
    event = g_keys.front();
    g_keys.pop_front();
    return true;
}

int GetHeadlessKeyCount()
{
    return static_cast<int>(g_keys.size());
}

void ClearHeadlessKeys()
{
    g_keys.clear();
}
