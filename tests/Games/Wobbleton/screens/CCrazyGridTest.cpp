#include <gtest/gtest.h>

#include <vector>

#include "Games/Wobbleton/screens/CCrazyGrid.h"

using QuorrelGames::qeArray;
using QuorrelGames::tagPOINT3D;

namespace
{
const float SQUARE[2] = {2.0f, 2.0f};
const int FOUR_BY_THREE[2] = {4, 3};

std::vector<int> FreeNeighbours(const CCrazyGrid& grid, int index)
{
    qeArray<int, int> found;
    grid.GetFreeNeighbours(index, found);
    std::vector<int> out;
    for (int i = 0; i < found.GetSize(); ++i)
        out.push_back(found[i]);
    return out;
}

TEST(CCrazyGridTest, PlacesTheSquaresRowByRowAroundTheOrigin)
{
    CCrazyGrid grid;
    ASSERT_TRUE(grid.Init(SQUARE, FOUR_BY_THREE));
    ASSERT_EQ(grid.GetSquareCount(), 12);
    EXPECT_EQ(grid.GetWidth(), 4);
    EXPECT_EQ(grid.GetHeight(), 3);
    const float columns[] = {-4.0f, -2.0f, 0.0f, 2.0f};
    const float rows[] = {3.0f, 1.0f, -1.0f};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
        {
            const CCrazyGrid::stCrazySquare& square = grid.GetSquare(r * 4 + c);
            EXPECT_FLOAT_EQ(square.position.x, columns[c]) << r << "," << c;
            EXPECT_FLOAT_EQ(square.position.y, 0.0f);
            EXPECT_FLOAT_EQ(square.position.z, rows[r]) << r << "," << c;
            EXPECT_FALSE(square.occupied);
        }
}

TEST(CCrazyGridTest, NeighboursStayInTheirRowAndOnTheGrid)
{
    CCrazyGrid grid;
    ASSERT_TRUE(grid.Init(SQUARE, FOUR_BY_THREE));
    const struct
    {
        int index;
        int direction;
        int neighbour;
    } cases[] = {
        {4, 3, -1},  {4, 4, 5},  {4, 5, 0},   {4, 6, 8},  {0, 3, -1}, {0, 5, -1}, {0, 4, 1},   {3, 4, -1},  {11, 4, -1},
        {11, 6, -1}, {11, 5, 7}, {11, 3, 10}, {5, 1, -1}, {5, 2, -1}, {5, 7, -1}, {-1, 4, -1}, {12, 3, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.GetNeighbour(c.index, c.direction), c.neighbour) << c.index << " towards " << c.direction;
    EXPECT_EQ(FreeNeighbours(grid, 5), std::vector<int>({4, 6, 1, 9}));
    EXPECT_EQ(FreeNeighbours(grid, 0), std::vector<int>({1, 4}));
}

// Two squares side by side: whatever the draws, the picks are forced.
TEST(CCrazyGridTest, PicksTakeFreeSquaresUntilNoneIsLeft)
{
    const int twoByOne[2] = {2, 1};
    CCrazyGrid grid;
    ASSERT_TRUE(grid.Init(SQUARE, twoByOne));
    tagPOINT3D at(9.0f, 9.0f, 9.0f);
    const int first = grid.PickSquare(&at, -1, true);
    ASSERT_TRUE(first == 0 || first == 1);
    EXPECT_FLOAT_EQ(at.x, grid.GetSquare(first).position.x);
    EXPECT_FALSE(grid.IsFree(first));
    const int other = 1 - first;
    EXPECT_EQ(grid.PickSquare(&at, -1, false), other) << "a look without taking";
    EXPECT_TRUE(grid.IsFree(other));
    EXPECT_EQ(grid.PickSquare(&at, -1, true), other);
    at = tagPOINT3D(9.0f, 9.0f, 9.0f);
    EXPECT_EQ(grid.PickSquare(&at, -1, true), -1) << "every square is taken";
    EXPECT_FLOAT_EQ(at.x, 9.0f);
    // Hemmed in: no move, and the square stays taken.
    EXPECT_EQ(grid.PickSquare(&at, first, true), -1);
    EXPECT_FALSE(grid.IsFree(first));
}

TEST(CCrazyGridTest, AMoveFreesTheSquareLeftAndTakesTheOneReached)
{
    const int twoByOne[2] = {2, 1};
    CCrazyGrid grid;
    ASSERT_TRUE(grid.Init(SQUARE, twoByOne));
    tagPOINT3D at;
    const int from = grid.PickSquare(&at, -1, true);
    const int to = grid.PickSquare(&at, from, true);
    EXPECT_EQ(to, 1 - from);
    EXPECT_FLOAT_EQ(at.x, grid.GetSquare(to).position.x);
    EXPECT_TRUE(grid.IsFree(from));
    EXPECT_FALSE(grid.IsFree(to));
    EXPECT_EQ(grid.PickSquare(&at, -1, true), from);
}

// A size that is not positive, or too large to be a field, makes no grid,
// and the empty grid answers every question without reading past its end.
TEST(CCrazyGridTest, AFieldWithoutSquaresIsRefused)
{
    const int sizes[][2] = {{0, 3}, {4, 0}, {-4, 3}, {4, -3}, {-1, -1}, {100000, 100000}};
    for (const auto& size : sizes)
    {
        CCrazyGrid grid;
        EXPECT_FALSE(grid.Init(SQUARE, size)) << size[0] << "," << size[1];
        EXPECT_EQ(grid.GetSquareCount(), 0);
        tagPOINT3D at;
        EXPECT_EQ(grid.PickSquare(&at, -1, true), -1);
        EXPECT_EQ(grid.PickSquare(&at, 0, true), -1);
        EXPECT_EQ(grid.GetNeighbour(0, 4), -1);
        EXPECT_FALSE(grid.IsFree(0));
    }
}
}
