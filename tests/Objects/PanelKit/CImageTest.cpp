/*
 * Tests for the image widget: the frame it stores, the frame it shows and the frame the renderer's
 * GUI holds. They also check how its layout text writes the image attribute against the image set.
 * Widgets come from sections written by the fixture's Settings and are made through a panel-kit
 * object.
 */
#include <gtest/gtest.h>

#include <string>

#include "Objects/PanelKit/CImage.h"
#include "Objects/PanelKit/CPanelKitInstance.h"
#include "tests/Objects/PanelKit/GuiFixture.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;

namespace
{
using ImageTest = CGuiFixture;

TEST_F(ImageTest, TheFrameSetIsKeptAndShown)
{
    Settings("", "<image.area size='10,10' imageset='Map'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"area"));
    IImage* image = dynamic_cast<IImage*>(object.GetWidget());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFrame(), 0);
    image->SetFrame(3);
    EXPECT_EQ(image->GetFrame(), 3);
    EXPECT_EQ(image->GetDisplayedFrame(), 3);
    // Find looks up the GUI widget by the section's name, so this checks that the frame reached
    // the renderer and not only the object.
    EXPECT_EQ(Gui()->GetFrame(Find(L"area")), 3);
    object.Release();
}

TEST_F(ImageTest, WithoutAGuiWidgetTheFrameIsKeptButNoneIsShown)
{
    CImage image;
    image.SetFrame(2);
    EXPECT_EQ(image.GetFrame(), 2);
    EXPECT_EQ(image.GetDisplayedFrame(), 0);
}

TEST_F(ImageTest, LayoutTextWritesTheImageOnlyWhenItDiffersFromTheSet)
{
    // An image equal to the set is dropped from the layout text; with no set, an empty imageset is
    // still written before the image.
    const struct
    {
        const char* attributes;
        const char* layout;
    } cases[] = {
        {"imageset='Map'", "imageset='Map' "},
        {"imageset='Map' image='Map'", "imageset='Map' "},
        {"imageset='Map' image='Island'", "imageset='Map' image='Island' "},
        {"image='Island'", "imageset='' image='Island' "},
    };
    // Each case writes fresh settings and a new object; releasing it removes its GUI widget before
    // the next case makes one by the same name.
    for (const auto& test : cases)
    {
        Settings("", std::string("<image.area size='10,10' ") + test.attributes + "/>");
        CPanelKitInstance object;
        ASSERT_TRUE(object.Create(L"area"));
        qeString out;
        ASSERT_TRUE(object.Describe(out));
        EXPECT_EQ(TestSupport::Narrow(out),
                  std::string("<image.area\nposition='0,0' size='10,10' layer='Debug' \n") + test.layout + "\n/>\n\n");
        object.Release();
    }
}
}
