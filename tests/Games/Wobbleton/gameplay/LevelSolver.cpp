/*
 * Finds the fewest moves that solve a board by a breadth-first search over block layouts. Groups
 * gives each block the index of its (type, type index) pair, and Key sorts (group, slot) pairs so
 * layouts differing only in which interchangeable block stands where share one key. SolveBoard
 * writes each dequeued layout into the arrangement with SetLayout, tests it with IsSolved and
 * expands it with GetMoves, storing each new key with the key of the layout it came from. The path
 * is rebuilt by following those parent keys back from the goal, and the start layout is written
 * back at the end.
 */
#include "tests/Games/Wobbleton/gameplay/LevelSolver.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

#include "Games/Wobbleton/gameplay/CArrangement.h"
#include "Games/Wobbleton/gameplay/CBlock.h"

namespace
{
// Interchangeable blocks share a group.
std::vector<int> Groups(CBlockSet& blocks)
{
    // Group numbers follow the order kinds are first seen: blocks of kinds A, B, A get 0, 1, 0.
    std::vector<std::pair<int, int>> kinds;
    std::vector<int> groups;
    for (int i = 0; i < blocks.GetCount(); ++i)
    {
        const std::pair<int, int> kind(blocks.GetBlock(i)->GetType(), blocks.GetBlock(i)->GetTypeIndex());
        auto found = std::find(kinds.begin(), kinds.end(), kind);
        if (found == kinds.end())
            found = kinds.insert(kinds.end(), kind);
        groups.push_back(static_cast<int>(found - kinds.begin()));
    }
    return groups;
}

// The layout's key: each group's slots in ascending order.
std::string Key(const std::vector<int>& slots, const std::vector<int>& groups)
{
    // Three characters per block: the group, then the slot's low and high bytes. Slots {7, 3} and
    // {3, 7} in group 0 both sort to (0,3),(0,7) and give one key.
    std::vector<std::pair<int, int>> sorted;
    for (size_t i = 0; i < slots.size(); ++i)
        sorted.emplace_back(groups[i], slots[i]);
    std::sort(sorted.begin(), sorted.end());
    std::string key;
    for (const auto& entry : sorted)
    {
        key += static_cast<char>(entry.first);
        key += static_cast<char>(entry.second & 0xFF);
        key += static_cast<char>((entry.second >> 8) & 0xFF);
    }
    return key;
}
}

std::vector<int> GetLayout(CArrangement& arrangement)
{
    std::vector<int> slots;
    CBlockSet& blocks = arrangement.GetBlockSet();
    for (int i = 0; i < blocks.GetCount(); ++i)
        slots.push_back(blocks.GetBlockSlot(i));
    return slots;
}

void SetLayout(CArrangement& arrangement, const std::vector<int>& slots)
{
    CBlockSet& blocks = arrangement.GetBlockSet();
    CBlockGrid& grid = arrangement.GetGrid();
    // Clearing every cell first keeps no taken mark from the previous layout.
    grid.ResetKinds();
    for (int i = 0; i < blocks.GetCount(); ++i)
    {
        blocks.GetBlock(i)->SetSlot(slots[i], false);
        grid.SetKind(slots[i], CELL_TAKEN);
    }
}

std::vector<std::vector<int>> GetMoves(CArrangement& arrangement)
{
    std::vector<std::vector<int>> moves;
    CBlockSet& blocks = arrangement.GetBlockSet();
    CBlockRules& rules = arrangement.GetRules();
    QuorrelGames::qeArray<stAvailableSlot, const stAvailableSlot&> candidates;
    QuorrelGames::qeArray<stValidSlot, const stValidSlot&> valid;
    QuorrelGames::qeArray<int, int> obscured;
    for (int i = 0; i < blocks.GetCount(); ++i)
    {
        std::vector<int> targets;
        const int slot = blocks.GetBlockSlot(i);
        // A block with no valid moves still gets an empty list, so indices in the result stay in
        // block order.
        if (rules.FindAvailableSlots(slot, candidates) && rules.FindValidMoves(slot, candidates, valid, obscured))
            for (int j = 0; j < valid.GetSize(); ++j)
                targets.push_back(valid[j].slot);
        moves.push_back(targets);
    }
    return moves;
}

stSolution SolveBoard(CArrangement& arrangement, int maxLayouts)
{
    stSolution solution;
    const std::vector<int> start = GetLayout(arrangement);
    const std::vector<int> groups = Groups(arrangement.GetBlockSet());

    // Each layout seen, with the key of the one it was reached from.
    std::unordered_map<std::string, std::string> from;
    std::deque<std::pair<std::vector<int>, int>> queue;
    const std::string startKey = Key(start, groups);
    from.emplace(startKey, std::string());
    queue.emplace_back(start, 0);
    std::unordered_map<std::string, std::vector<int>> layouts;
    layouts.emplace(startKey, start);
    std::string goal;
    while (!queue.empty())
    {
        // Copied, since pop_front frees the queue's entry.
        const std::vector<int> layout = queue.front().first;
        const int depth = queue.front().second;
        queue.pop_front();
        SetLayout(arrangement, layout);
        // A layout is tested when dequeued, so the first solved layout has the fewest moves.
        if (arrangement.IsSolved())
        {
            solution.solved = true;
            solution.moves = depth;
            goal = Key(layout, groups);
            break;
        }
        const std::string key = Key(layout, groups);
        const std::vector<std::vector<int>> moves = GetMoves(arrangement);
        for (size_t block = 0; block < moves.size(); ++block)
            for (int target : moves[block])
            {
                std::vector<int> next = layout;
                next[block] = target;
                const std::string nextKey = Key(next, groups);
                // emplace fails for a key already seen, so each layout is queued once.
                if (!from.emplace(nextKey, key).second)
                    continue;
                layouts.emplace(nextKey, next);
                queue.emplace_back(next, depth + 1);
            }
        // The limit is checked after a whole expansion, so the count may pass maxLayouts by one
        // layout's moves.
        if (static_cast<int>(from.size()) > maxLayouts)
        {
            solution.gaveUp = true;
            break;
        }
    }
    solution.layouts = static_cast<int>(from.size());
    // Walks parent keys from the goal to the start, inserting at the front so the start comes
    // first; with no goal the path stays empty.
    for (std::string key = goal; !key.empty(); key = from[key])
        solution.path.insert(solution.path.begin(), layouts[key]);
    // The arrangement is left in its starting layout.
    SetLayout(arrangement, start);
    return solution;
}
