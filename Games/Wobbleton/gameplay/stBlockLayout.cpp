/*
 * Reads a board definition from a settings section: the grid size, the block size and count, the
 * blocks' section prefix, the shuffle flag and two lists of forbidden slots. Load checks the grid
 * size and block count against each other and works out the centre of slot 0 from the grid size
 * and block size. HasBlocks separately checks that there are blocks to place. Problems go through
 * ReportLevelError, so each one names the file, section and key.
 */
#include "Games/Wobbleton/gameplay/stBlockLayout.h"

#include <climits>
#include <cmath>
#include <cwchar>

#include "foundation/CPackages.h"
#include "Games/Wobbleton/gameplay/CBlockGrid.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "platform/base/Utils/CStringTokenizer.h"

using QuorrelGames::CStringTokenizer;
using QuorrelGames::qeArray;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;

namespace
{
// The key names serve both for reading and for naming the key in a level error.
const wchar_t* const GRID_SIZE_KEY = L"gridsize";
const wchar_t* const NUM_BLOCKS_KEY = L"numblocks";
const wchar_t* const BLOCK_NAME_KEY = L"blockname";

// A whole number from 1 up, blanks around it allowed ("4" and "4.0" alike).
bool ReadSide(const wchar_t* text, float& out)
{
    if (!text)
        return false;
    wchar_t* end = nullptr;
    const double value = std::wcstod(text, &end);
    if (end == text)
        return false;
    while (*end == L' ' || *end == L'\t')
        ++end;
    // Rejects trailing text, infinity or NaN, zero or negative values, sides past MAX_CELLS, and
    // fractions. For example, "4.5" fails the floor test, while "4.0 " passes.
    if (*end || !std::isfinite(value) || value < 1.0 || value > CBlockGrid::MAX_CELLS || value != std::floor(value))
        return false;
    out = static_cast<float>(value);
    return true;
}

// "gridsize" as three whole numbers of cells, with no more cells in all than
// a grid can hold.
bool ReadGridSize(const qeString& text, tagPOINT3D& out)
{
    CStringTokenizer tokens(text, L',');
    tagPOINT3D size;
    if (tokens.GetCount() != 3 || !ReadSide(tokens.GetTokenAt(0), size.x) || !ReadSide(tokens.GetTokenAt(1), size.y) ||
        !ReadSide(tokens.GetTokenAt(2), size.z))
        return false;
    // The product is taken in double, so large sides cannot overflow before the check. For
    // example, 10,10,10 gives 1000 cells.
    const double cells = static_cast<double>(size.x) * size.y * size.z;
    if (cells > CBlockGrid::MAX_CELLS)
        return false;
    // out is written only on success, so a rejected value leaves the previous size in place.
    out = size;
    return true;
}

// The C library's whole-number reading: leading digits, 0 when there are none.
int ReadSlot(const wchar_t* text)
{
    // A token with no leading digits reads as 0 and trailing text is ignored, so " 12abc" gives
    // 12. Values outside int are clamped rather than wrapped.
    const long value = std::wcstol(text, nullptr, 10);
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}
}

stBlockLayout::stBlockLayout() : m_blockSize(0.0f), m_numBlocks(0), m_randomise(false) {}

bool stBlockLayout::Load(const wchar_t* section)
{
    if (!section || !*section)
        return false;
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings)
        return false;
    // These values are read before the grid size is checked, so they are kept even when Load
    // returns false.
    m_numBlocks = settings->GetInt(section, NUM_BLOCKS_KEY, 0);
    m_blockSize = settings->GetFloat(section, L"blocksize", 0.0f);
    m_randomise = settings->GetBool(section, L"Randomise", false);
    qeString name;
    // A missing "blockname" leaves any earlier name in place. HasBlocks reports the name only when
    // it is empty.
    if (settings->GetString(section, BLOCK_NAME_KEY, name))
        m_blockName = name;

    bool loaded = false;
    qeString text;
    if (!settings->GetString(section, GRID_SIZE_KEY, text))
        ReportLevelError(section, GRID_SIZE_KEY, L"missing: a board needs its number of cells along x, y and z");
    else if (!ReadGridSize(text, m_gridSize))
        ReportLevelError(section, GRID_SIZE_KEY, L"must be three whole numbers from 1 up (cells along x, y and z)");
    else
    {
        const float s = m_blockSize;
        const int sizeX = static_cast<int>(m_gridSize.x);
        const int sizeZ = static_cast<int>(m_gridSize.z);
        // Even and odd sides take different offsets: 4 cells of size 2 put x at -4, while 3 cells
        // put it at -2. z takes the same values with the sign flipped.
        m_origin.x = sizeX % 2 == 0 ? -(m_gridSize.x * s / 2.0f) : -((m_gridSize.x - 1.0f) * s / 2.0f);
        m_origin.z = sizeZ % 2 == 0 ? m_gridSize.z * s / 2.0f : (m_gridSize.z - 1.0f) * s / 2.0f;
        m_origin.y = s;
        // Each block takes a cell of its own.
        const int cells = static_cast<int>(m_gridSize.x * m_gridSize.y * m_gridSize.z);
        // Example: gridsize "3,2,3" gives 18 cells, so a numblocks up to 18 loads.
        loaded = m_numBlocks <= cells;
        if (!loaded)
        {
            qeString problem;
            problem.Format(L"%d blocks are more than the board's %d cells can hold", m_numBlocks, cells);
            ReportLevelError(section, NUM_BLOCKS_KEY, problem);
        }
    }
    // The slot lists are read even when the grid is rejected, so they never keep values from an
    // earlier section.
    LoadSlotList(section, L"InvalidBlockSlots", m_invalidBlockSlots);
    LoadSlotList(section, L"ProtectedBlockSlots", m_protectedBlockSlots);
    return loaded;
}

bool stBlockLayout::HasBlocks(const wchar_t* section) const
{
    if (m_blockName.IsEmpty())
    {
        ReportLevelError(section, BLOCK_NAME_KEY, L"missing: it names the blocks' sections");
        return false;
    }
    // Zero or a negative count is reported with its value.
    if (m_numBlocks >= 1)
        return true;
    qeString problem;
    problem.Format(L"%d blocks: a board places 1 or more", m_numBlocks);
    ReportLevelError(section, NUM_BLOCKS_KEY, problem);
    return false;
}

void stBlockLayout::LoadSlotList(const wchar_t* section, const wchar_t* key, qeArray<int, int>& out)
{
    // The list is emptied first, so a missing key or settings store yields an empty list, never a
    // stale one.
    out.RemoveAll();
    if (!section || !*section || !key || !*key)
        return;
    CPackages packages;
    qeString text;
    if (!packages.GetInterface() || !packages.GetString(section, key, text))
        return;
    CStringTokenizer tokens(text, L',');
    // Tokens are kept in order, duplicates and out-of-grid numbers included. For example, "3, x,7"
    // gives 3, 0, 7.
    for (int i = 0; i < tokens.GetCount(); ++i)
        out.Add(ReadSlot(tokens.GetTokenAt(i)));
}
