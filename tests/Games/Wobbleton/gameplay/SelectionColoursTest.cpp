// The marks of a picked block and of the cells it may swing to, as the
// game's mesh files colour them, tell apart at a glance from each other and
// from the board's floor: for normal sight and as a player without red or
// without green cones sees them (the colours turned by the simulation of
// Machado, Oliveira and Fernandes, 2009, at full strength).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/outside/Renderer/CMeshLibrary.h"

namespace
{
using stColour = std::array<double, 3>;
using stMatrix = std::array<stColour, 3>;

const stMatrix NORMAL = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const stMatrix PROTANOPIA = {{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
const stMatrix DEUTERANOPIA = {{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};

// Two marks closer than this (in 0 to 255 steps, red, green and blue
// together) read as one colour at a glance.
const double LEAST_DISTANCE = 90.0;

double ToLinear(double value)
{
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double FromLinear(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    return 255.0 * (v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
}

stColour Seen(const stColour& colour, const stMatrix& eye)
{
    const stColour linear = {ToLinear(colour[0]), ToLinear(colour[1]), ToLinear(colour[2])};
    stColour seen;
    for (int i = 0; i < 3; ++i)
        seen[i] = FromLinear(eye[i][0] * linear[0] + eye[i][1] * linear[1] + eye[i][2] * linear[2]);
    return seen;
}

double Distance(const stColour& a, const stColour& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

struct stMark
{
    const char* what;
    const wchar_t* mesh;
};

const stMark MARKS[] = {
    {"the picked block's frame", L"BlockMarkValid.mesh"},
    {"the frame of a block that cannot move", L"BlockMarkInvalid.mesh"},
    {"a cell it can swing to", L"Highlight.mesh"},
    {"a cell it cannot reach", L"ObscuredHighlight.mesh"},
    {"the cell under the mouse", L"HoverHighlight.mesh"},
    {"the board's floor", L"BoardFloor5x5.mesh"},
};

struct stEye
{
    const char* what;
    const stMatrix* matrix;
};

const stEye EYES[] = {{"normal sight", &NORMAL}, {"without red cones", &PROTANOPIA}, {"without green cones", &DEUTERANOPIA}};
}

TEST(SelectionColoursTest, EveryMarkStandsApartFromEveryOtherForEveryEye)
{
    CMeshLibrary library;
    library.SetFolder(L"Games/Wobbleton/Media/meshes");
    std::array<stColour, std::size(MARKS)> colours;
    for (size_t i = 0; i < std::size(MARKS); ++i)
    {
        const CMeshLibrary::stDescription& mark = library.Find(MARKS[i].mesh);
        ASSERT_TRUE(mark.fromFile && mark.hasColour) << MARKS[i].what;
        colours[i] = {static_cast<double>(mark.colour[0]), static_cast<double>(mark.colour[1]),
                      static_cast<double>(mark.colour[2])};
    }
    for (const stEye& eye : EYES)
        for (size_t i = 0; i < std::size(MARKS); ++i)
            for (size_t j = i + 1; j < std::size(MARKS); ++j)
                EXPECT_GE(Distance(Seen(colours[i], *eye.matrix), Seen(colours[j], *eye.matrix)), LEAST_DISTANCE)
                    << MARKS[i].what << " and " << MARKS[j].what << ", " << eye.what;
}

// The marks round a picked block are frames along its edges: the block keeps
// its own colour inside them.
TEST(SelectionColoursTest, ThePickedBlocksMarksAreFramesThatKeepItsColour)
{
    CMeshLibrary library;
    library.SetFolder(L"Games/Wobbleton/Media/meshes");
    for (const wchar_t* mark : {L"BlockMarkValid.mesh", L"BlockMarkInvalid.mesh"})
    {
        const CMeshLibrary::stDescription& description = library.Find(mark);
        ASSERT_TRUE(description.fromFile);
        EXPECT_EQ(description.shape, CMeshLibrary::SHAPE_FRAME);
        EXPECT_GT(description.size.x, 1.0f) << "round the block, not in it";
    }
}

// The simulation turns what it should: red and green, apart for normal sight,
// come close without either kind of cone; blue and yellow stay apart.
TEST(SelectionColoursTest, TheSimulationMergesRedAndGreenOnly)
{
    const stColour red = {200, 60, 50};
    const stColour green = {90, 150, 50};
    const stColour blue = {40, 120, 235};
    const stColour yellow = {250, 200, 40};
    EXPECT_GE(Distance(Seen(red, NORMAL), Seen(green, NORMAL)), LEAST_DISTANCE);
    EXPECT_LT(Distance(Seen(red, DEUTERANOPIA), Seen(green, DEUTERANOPIA)), LEAST_DISTANCE / 2);
    EXPECT_LT(Distance(Seen(red, PROTANOPIA), Seen(green, PROTANOPIA)), LEAST_DISTANCE);
    EXPECT_GE(Distance(Seen(blue, DEUTERANOPIA), Seen(yellow, DEUTERANOPIA)), LEAST_DISTANCE);
    EXPECT_GE(Distance(Seen(blue, PROTANOPIA), Seen(yellow, PROTANOPIA)), LEAST_DISTANCE);
}
