// The game's screens as their layouts place them, at the 800 by 600 layout's
// pixels: the controls on a panel stay off its frame, and the world map's
// names stay off the sectors they do not name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CXMLParser.h"

#include <tinyxml.h>

using QuorrelGames::CXMLParser;

namespace
{
const char* const LAYOUT_FOLDER = "Games/Wobbleton/Media/settings/gui";
const char* const LAYOUT_ENDING = "_widgets.xml";
const char* const PANELS_IMAGE_SET = "Games/Wobbleton/Media/imagesets/Panels.xml";
// The frame round each image of the Panels set, in the picture's pixels
// (tools/make-screen-images draws it); stretched with the image, and as far
// again where the stretched picture blends it into the panel.
const float PANEL_FRAME = 2.0f;

struct stRect
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool Overlaps(const stRect& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool Inside(const stRect& other) const
    {
        return left >= other.left && right <= other.right && top >= other.top && bottom <= other.bottom;
    }
    std::string Describe() const
    {
        return std::to_string(static_cast<int>(left)) + "," + std::to_string(static_cast<int>(top)) + " to " +
               std::to_string(static_cast<int>(right)) + "," + std::to_string(static_cast<int>(bottom));
    }
};

struct stPlaced
{
    std::string kind;
    std::string name;
    std::string imageset;
    stRect rect;
};

float Part(const char* text, int part)
{
    const std::string value = text ? text : "0,0";
    const size_t comma = value.find(',');
    return std::stof(part == 0 ? value.substr(0, comma) : value.substr(comma + 1));
}

// Where a widget stands: its position is its top-left corner, or its middle
// when it is aligned to the centre (align 5).
stRect RectOf(const TiXmlElement* element)
{
    const float x = Part(element->Attribute("position"), 0);
    const float y = Part(element->Attribute("position"), 1);
    const float width = Part(element->Attribute("size"), 0);
    const float height = Part(element->Attribute("size"), 1);
    const char* align = element->Attribute("align");
    if (align && std::string(align) == "5")
        return {x - width / 2, y - height / 2, x + width / 2, y + height / 2};
    return {x, y, x + width, y + height};
}

std::vector<stPlaced> ReadLayout(const std::string& path)
{
    std::vector<stPlaced> widgets;
    CXMLParser parser;
    EXPECT_TRUE(parser.Parse(Unicode::FromUtf8(path.c_str()).c_str())) << path;
    for (TiXmlElement* element = parser.MoveToFirstNode(); element; element = parser.MoveToNextNode())
    {
        const std::string tag = element->Value();
        stPlaced widget;
        widget.kind = tag.substr(0, tag.find('.'));
        widget.name = tag.substr(tag.find('.') + 1);
        if (const char* imageset = element->Attribute("imageset"))
            widget.imageset = imageset;
        // Layouts placed from the screen's middle are no game screen's.
        if (element->Attribute("positionFromCenter"))
            continue;
        widget.rect = RectOf(element);
        widgets.push_back(widget);
    }
    return widgets;
}

std::vector<std::string> GameLayouts()
{
    std::vector<std::string> layouts;
    for (const auto& entry : std::filesystem::directory_iterator(LAYOUT_FOLDER))
    {
        const std::string file = entry.path().filename().string();
        if (file.size() > std::strlen(LAYOUT_ENDING) &&
            file.compare(file.size() - std::strlen(LAYOUT_ENDING), std::string::npos, LAYOUT_ENDING) == 0)
            layouts.push_back(entry.path().string());
    }
    std::sort(layouts.begin(), layouts.end());
    return layouts;
}

// The Panels set's image size, read from its description.
bool PanelImageSize(float& width, float& height)
{
    CXMLParser parser;
    if (!parser.Parse(Unicode::FromUtf8(PANELS_IMAGE_SET).c_str()))
        return false;
    for (TiXmlElement* element = parser.MoveToFirstNode(); element; element = parser.MoveToNextNode())
        if (std::string(element->Value()) == "image" && element->Attribute("size"))
        {
            width = Part(element->Attribute("size"), 0);
            height = Part(element->Attribute("size"), 1);
            return width > 0 && height > 0;
        }
    return false;
}

// What lies inside a panel's frame, the frame stretched as the panel is.
stRect InsideFrame(const stRect& panel, float imageWidth, float imageHeight)
{
    const float across = PANEL_FRAME * (panel.right - panel.left) / imageWidth;
    const float down = PANEL_FRAME * (panel.bottom - panel.top) / imageHeight;
    return {panel.left + across, panel.top + down, panel.right - across, panel.bottom - down};
}

// The controls that stand on a panel, each in the panel last laid out before
// it, that reach into its frame.
std::vector<std::string> ControlsOnFrames(const std::vector<stPlaced>& widgets, float imageWidth, float imageHeight)
{
    std::vector<std::string> found;
    const stPlaced* panel = nullptr;
    for (const stPlaced& widget : widgets)
    {
        if (widget.kind == "image" && widget.imageset == "Panels")
            panel = &widget;
        const bool control = widget.kind == "button" || widget.kind == "edit" || widget.kind == "checkbox";
        if (!control || !panel || !widget.rect.Overlaps(panel->rect))
            continue;
        const stRect inside = InsideFrame(panel->rect, imageWidth, imageHeight);
        if (!widget.rect.Inside(inside))
            found.push_back(widget.name + " (" + widget.rect.Describe() + ") on " + panel->name + ", inside its frame " +
                            inside.Describe());
    }
    return found;
}
}

TEST(ScreenLayoutTest, EveryControlOnAPanelStaysOffItsFrame)
{
    float imageWidth = 0, imageHeight = 0;
    ASSERT_TRUE(PanelImageSize(imageWidth, imageHeight));
    const std::vector<std::string> layouts = GameLayouts();
    EXPECT_GT(layouts.size(), 20u);
    int panels = 0;
    for (const std::string& layout : layouts)
    {
        const std::vector<stPlaced> widgets = ReadLayout(layout);
        panels += static_cast<int>(std::count_if(widgets.begin(), widgets.end(), [](const stPlaced& w)
                                                 { return w.kind == "image" && w.imageset == "Panels"; }));
        for (const std::string& misplaced : ControlsOnFrames(widgets, imageWidth, imageHeight))
            ADD_FAILURE() << layout << ": " << misplaced;
    }
    EXPECT_GT(panels, 15);
}

// The check finds what it is for: a button of a 440 by 360 panel 15 pixels
// in from its edge reaches into the frame (27.5 pixels across, 30 down); 30
// pixels in, it does not; a button after another panel belongs to that one.
TEST(ScreenLayoutTest, AControlOnTheFrameIsFound)
{
    const stPlaced panel = {"image", "panel", "Panels", {180, 120, 620, 480}};
    const stPlaced onFrame = {"button", "on_frame", "Buttons", {195, 345, 395, 395}};
    const stPlaced inside = {"button", "inside", "Buttons", {210, 345, 410, 395}};
    const stPlaced low = {"button", "low", "Buttons", {300, 410, 500, 460}};
    const stPlaced otherPanel = {"image", "other", "Panels", {100, 100, 700, 500}};
    EXPECT_EQ(ControlsOnFrames({panel, inside}, 32, 24).size(), 0u);
    EXPECT_EQ(ControlsOnFrames({panel, onFrame, inside, low}, 32, 24).size(), 2u);
    EXPECT_EQ(ControlsOnFrames({panel, otherPanel, onFrame}, 32, 24).size(), 0u);
}

// A sector's name and words stand on no other sector of the map: the golden
// block's, where the four sectors meet, in the gap between their rows.
TEST(ScreenLayoutTest, TheWorldMapsTextsStayOffTheSectorsTheyDoNotName)
{
    const std::vector<stPlaced> widgets = ReadLayout(std::string(LAYOUT_FOLDER) + "/worldmap" + LAYOUT_ENDING);
    int texts = 0;
    for (const stPlaced& text : widgets)
    {
        if (text.kind != "text" || text.name.rfind("worldmap_sector", 0) != 0)
            continue;
        ++texts;
        const std::string sector = text.name.substr(0, text.name.find('_', std::strlen("worldmap_sector")));
        for (const stPlaced& image : widgets)
            if (image.kind == "image" && image.name.rfind("worldmap_sector", 0) == 0 && image.name != sector)
            {
                EXPECT_FALSE(text.rect.Overlaps(image.rect))
                    << text.name << " (" << text.rect.Describe() << ") on " << image.name << " ("
                    << image.rect.Describe() << ")";
            }
    }
    EXPECT_GE(texts, 6);
}
