/*
 * Tests how the mesh library reads a description file's shape, colour, outline, tile cells and
 * animation keys. A bad attribute is warned about on standard error and left at its default, while
 * the rest of the mesh still loads and is marked fromFile. The Read helper writes each description
 * to a new file, points the library at the folder and captures standard error around Find.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/outside/Renderer/CMeshLibrary.h"
#include "tests/support/TestSupport.h"

namespace
{
// Reads one mesh file written for the test; what the library said on
// standard error goes to warnings.
const CMeshLibrary::stDescription& Read(CMeshLibrary& library, TestSupport::CTempDir& folder, const std::string& xml,
                                        std::string& warnings)
{
    // The counter gives each call its own file name (Mesh1, Mesh2 and so on), so every Find asks
    // for a name not asked for before.
    static int count = 0;
    const std::string name = "Mesh" + std::to_string(++count);
    TestSupport::WriteFile(folder.File(name + ".xml"), xml);
    library.SetFolder(TestSupport::Wide(folder.Path()).c_str());
    testing::internal::CaptureStderr();
    // Find is asked for "<name>.mesh" and is served from the "<name>.xml" file written just above.
    const CMeshLibrary::stDescription& description = library.Find(TestSupport::Wide(name + ".mesh").c_str());
    warnings = testing::internal::GetCapturedStderr();
    return description;
}
}

TEST(MeshLibraryTest, ShapeAndColourAreReadAndOldFilesKeepTheirLook)
{
    TestSupport::CTempDir folder;
    CMeshLibrary library;
    std::string warnings;
    // A mesh with no shape attribute is a box without a colour.
    const CMeshLibrary::stDescription& plain = Read(library, folder, "<mesh size='1,2,1'/>", warnings);
    EXPECT_EQ(plain.shape, CMeshLibrary::SHAPE_BOX);
    EXPECT_FALSE(plain.hasColour);
    EXPECT_TRUE(warnings.empty()) << warnings;

    const CMeshLibrary::stDescription& coin =
        Read(library, folder, "<mesh size='1,1,0.1' shape='Disc' colour='230, 180,40'/>", warnings);
    EXPECT_EQ(coin.shape, CMeshLibrary::SHAPE_DISC);
    ASSERT_TRUE(coin.hasColour);
    EXPECT_EQ(coin.colour[0], 230);
    EXPECT_EQ(coin.colour[1], 180);
    EXPECT_EQ(coin.colour[2], 40);
    EXPECT_TRUE(warnings.empty()) << warnings;

    const CMeshLibrary::stDescription& frame =
        Read(library, folder, "<mesh size='1.1,1.1,1.1' shape='frame' colour='250,200,40'/>", warnings);
    EXPECT_EQ(frame.shape, CMeshLibrary::SHAPE_FRAME);
    EXPECT_TRUE(warnings.empty()) << warnings;

    // A bad shape or colour is reported and left out; the mesh stays.
    struct stCase
    {
        const char* xml;
        const char* warning;
    };
    // An unknown shape, a component above 255 and a colour given as a word each draw a warning
    // naming the attribute, and the mesh keeps its box shape and no colour.
    const stCase bad[] = {{"<mesh size='1,1,1' shape='teapot'/>", "\"shape\""},
                          {"<mesh size='1,1,1' colour='300,0,0'/>", "\"colour\""},
                          {"<mesh size='1,1,1' colour='red'/>", "\"colour\""}};
    for (const stCase& c : bad)
    {
        const CMeshLibrary::stDescription& description = Read(library, folder, c.xml, warnings);
        EXPECT_TRUE(description.fromFile) << c.xml;
        EXPECT_EQ(description.shape, CMeshLibrary::SHAPE_BOX) << c.xml;
        EXPECT_FALSE(description.hasColour) << c.xml;
        EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
    }
}

TEST(MeshLibraryTest, OutlineAndTilesAreReadAndBadOnesLeftOut)
{
    TestSupport::CTempDir folder;
    CMeshLibrary library;
    std::string warnings;
    const CMeshLibrary::stDescription& plain = Read(library, folder, "<mesh size='1,1,1'/>", warnings);
    EXPECT_FALSE(plain.hasOutline);
    EXPECT_EQ(plain.cells[0], 0);
    EXPECT_EQ(plain.cells[1], 0);

    const CMeshLibrary::stDescription& floor =
        Read(library, folder, "<mesh size='5,0.5,4' outline='110, 90,60' cells='5,4'/>", warnings);
    ASSERT_TRUE(floor.hasOutline);
    EXPECT_EQ(floor.outline[0], 110);
    EXPECT_EQ(floor.outline[1], 90);
    EXPECT_EQ(floor.outline[2], 60);
    EXPECT_EQ(floor.cells[0], 5);
    EXPECT_EQ(floor.cells[1], 4);
    EXPECT_TRUE(warnings.empty()) << warnings;

    // Each bad value is reported and left out, the rest of the mesh kept.
    struct stCase
    {
        const char* xml;
        const char* warning;
        bool outlined;
    };
    // outlined tells which value survives. A bad outline is dropped while cells '2,2' are kept. A
    // bad cells value is reset to 0,0 while the outline is kept. Cells need exactly two whole
    // numbers above 0, and 65 is too many.
    const stCase bad[] = {{"<mesh size='1,1,1' outline='0,0,256' cells='2,2'/>", "\"outline\"", false},
                          {"<mesh size='1,1,1' outline='dark' cells='2,2'/>", "\"outline\"", false},
                          {"<mesh size='1,1,1' outline='1,2,3' cells='2'/>", "\"cells\"", true},
                          {"<mesh size='1,1,1' outline='1,2,3' cells='0,3'/>", "\"cells\"", true},
                          {"<mesh size='1,1,1' outline='1,2,3' cells='2.5,3'/>", "\"cells\"", true},
                          {"<mesh size='1,1,1' outline='1,2,3' cells='3,65'/>", "\"cells\"", true},
                          {"<mesh size='1,1,1' outline='1,2,3' cells='3,-1'/>", "\"cells\"", true}};
    for (const stCase& c : bad)
    {
        const CMeshLibrary::stDescription& description = Read(library, folder, c.xml, warnings);
        EXPECT_TRUE(description.fromFile) << c.xml;
        EXPECT_EQ(description.hasOutline, c.outlined) << c.xml;
        if (c.outlined)
        {
            EXPECT_EQ(description.cells[0], 0) << c.xml;
            EXPECT_EQ(description.cells[1], 0) << c.xml;
        }
        else
            EXPECT_EQ(description.cells[0], 2) << c.xml;
        EXPECT_NE(warnings.find(c.warning), std::string::npos) << c.xml << ": " << warnings;
    }
}

TEST(MeshLibraryTest, AnimationKeysAreReadInTimeOrder)
{
    TestSupport::CTempDir folder;
    CMeshLibrary library;
    std::string warnings;
    // The keys are listed out of time order. The key at 3 lies past the length 2 and the key with
    // offset 'x' is malformed, so both are dropped with warnings. The two that remain come back
    // sorted by time. A key giving only a time gets a scale of 1.
    const CMeshLibrary::stDescription& description =
        Read(library, folder,
             "<mesh size='1,1,1'>\n"
             "  <animation name='Hop' length='2'>\n"
             "    <key time='1.5' offset='0,1,0' turn='0,90,0' scale='1,2,1'/>\n"
             "    <key time='0'/>\n"
             "    <key time='3' offset='0,1,0'/>\n"
             "    <key time='1' offset='x'/>\n"
             "  </animation>\n"
             "  <animation name='Still' length='1'/>\n"
             "</mesh>\n",
             warnings);
    ASSERT_EQ(description.animations.size(), 2u);
    const auto& keys = description.animations[0].keys;
    // The key past the animation's end and the one with a bad offset are left out.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FLOAT_EQ(keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(keys[0].scale.y, 1.0f);
    EXPECT_FLOAT_EQ(keys[1].time, 1.5f);
    EXPECT_FLOAT_EQ(keys[1].offset.y, 1.0f);
    EXPECT_FLOAT_EQ(keys[1].turn.y, 90.0f);
    EXPECT_FLOAT_EQ(keys[1].scale.y, 2.0f);
    EXPECT_TRUE(description.animations[1].keys.empty());
    EXPECT_NE(warnings.find("a key needs a time within its animation"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("three numbers each"), std::string::npos) << warnings;
}
