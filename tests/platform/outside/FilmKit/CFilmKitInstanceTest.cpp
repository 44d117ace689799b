/*
 * Checks that a film instance built from a name reads its file and loop flag from the matching
 * settings section, and falls back to an empty file without looping when no such section is
 * loaded. The fixture points the library loader at the run folder, and its teardown clears the
 * test package.
 */
#include <gtest/gtest.h>

#include "foundation/CPackages.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/outside/FilmKit/CFilmKitInstance.h"
#include "tests/support/TestSupport.h"

using namespace QuorrelGames;

namespace
{
class CFilmKitInstanceTest : public testing::Test
{
protected:
    void SetUp() override { CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str()); }
    void TearDown() override
    {
        // Clearing the package keeps the loaded section from reaching later tests. The name must
        // match the one passed to Load.
        CPackages().ClearPackage(L"FilmKitTest");
        CLibraryLoader::SetLibraryRoot(nullptr);
    }
};

TEST_F(CFilmKitInstanceTest, ReadsItsDescription)
{
    TestSupport::CTempDir files;
    TestSupport::WriteFile(files.File("videos.xml"), R"(<settings><video.intro file="media/intro.ogv" loop="1"/></settings>)");
    CPackages().GetInterface()->Load(files.WideFile("videos.xml").c_str(), true, L"FilmKitTest");

    CFilmKitInstance film;
    // Create(L"intro") finds the section "video.intro", as GetSection shows: the name is looked up
    // under the "video." prefix.
    ASSERT_TRUE(film.Create(L"intro"));
    EXPECT_EQ(film.GetType(), OBJECT_FILMKIT);
    EXPECT_STREQ(film.GetSection(), L"video.intro");
    EXPECT_STREQ(film.GetFile(), L"media/intro.ogv");
    EXPECT_TRUE(film.IsLooping());
}

TEST_F(CFilmKitInstanceTest, AMissingDescriptionGivesTheDefaults)
{
    CFilmKitInstance film;
    ASSERT_TRUE(film.Create(L"nowhere"));
    EXPECT_STREQ(film.GetFile(), L"");
    EXPECT_FALSE(film.IsLooping());
    // A null name fails Create, while an unknown name still succeeds with the defaults.
    EXPECT_FALSE(film.Create(nullptr));
}
}
