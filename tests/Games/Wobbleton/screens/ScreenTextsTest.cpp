// Every text of the game's screens fits where it shows: each text widget and
// button of every layout, with every text it can show (its own, the texts
// the game puts into it, the longest numbers too), measured with the font
// the window draws it in and broken into lines as the window breaks it, at
// the 800 by 600 layout's sizes. A text widget's lines fit its height and
// none leaves its last word alone on a line; a button's words stay on one
// line of its width, also grown while the mouse is over it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CXMLParser.h"
#include "platform/base/Utils/qeString.h"
#include "platform/outside/Renderer/CFontName.h"
#include "platform/outside/Renderer/Display/CTextLibrary.h"
#include "tests/support/TestSupport.h"

#include <tinyxml.h>

using QuorrelGames::CXMLParser;
using QuorrelGames::qeString;

namespace
{
const wchar_t* const MEDIA = L"Games/Wobbleton/Media/";
const char* const LAYOUT_FOLDER = "Games/Wobbleton/Media/settings/gui";
const char* const LAYOUT_ENDING = "_widgets.xml";

// The longest a number the game writes into a text grows: a move count or a
// record of three digits, a level of two, the clock's minutes of two.
const wchar_t* const MOST_MOVES = L"999";
const wchar_t* const MOST_LEVELS = L"10";
// A player's name as the record panel takes it, at its most letters (16).
const wchar_t* const LONGEST_NAME = L"Penelope Wobbler";

// A text the game puts into a widget: a string reference ("@n") or a plain
// text, its "%d" filled with the number given and its "%s" with the longest
// name.
struct stShownText
{
    const char* widget;
    const wchar_t* text;
    const wchar_t* number;
};

// Values that settings files give widgets: every attribute named key (or
// key and a number) of the sections whose names start with prefix.
struct stSettingsTexts
{
    const char* widget;
    const wchar_t* file;
    const char* prefix;
    const char* key;
};

const stShownText SHOWN[] = {
    {"LevelText", L"@100", MOST_LEVELS},
    {"LevelText", L"@101", MOST_MOVES},
    {"MovesText", MOST_MOVES, nullptr},
    {"CollectText", MOST_MOVES, nullptr},
    {"TimeText", L"59:59", nullptr},
    {"airballoonpieces_itemcounter", L"%d/%d", MOST_LEVELS},
    {"fplc_moves_text_cnt", MOST_MOVES, nullptr},
    {"fplc_oldbest_text_cnt", L"%s (%d)", MOST_MOVES},
    {"freeplaypage_1_nametext_1", LONGEST_NAME, nullptr},
    {"freeplaypage_1_movestext_1", MOST_MOVES, nullptr},
    {"gameover_heading_text", L"@460", nullptr},
    {"gameover_heading_text", L"@462", nullptr},
    {"lc_description_text", L"@453", nullptr},
};

const stSettingsTexts SETTINGS_TEXTS[] = {
    {"cutscene_heading_text", L"settings/cutscenes.xml", "cutscene.", "heading"},
    {"cutscene_description_text", L"settings/cutscenes.xml", "cutscene.", "description"},
    {"cutscene_subtitle_text", L"settings/cutscenes.xml", "cutscene.", "subtitle"},
    {"themescreen_heading_text", L"settings/themescreens.xml", "themescreen.", "heading"},
    {"themescreen_desc1_text", L"settings/themescreens.xml", "themescreen.", "description1"},
    {"themescreen_desc2_text", L"settings/themescreens.xml", "themescreen.", "description2"},
    {"themescreen_desc3_text", L"settings/themescreens.xml", "themescreen.", "description3"},
    {"clipframe_left_text", L"settings/ui.xml", "ImageClip.", "text"},
    {"clipframe_bottom_text", L"settings/ui.xml", "ImageClip.", "text"},
};

struct stWidget
{
    std::string layout;
    std::string kind;
    std::string name;
    float width = 0;
    float height = 0;
    std::wstring font;
    int grownSize = 0;
    std::vector<std::wstring> texts;
};

qeString MediaPath(const wchar_t* file) { return qeString(MEDIA) + file; }

std::string Narrow(const std::wstring& text) { return Unicode::ToUtf8(text.c_str()); }

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// Whether name is key, or key followed by a number.
bool IsKey(const std::string& name, const std::string& key)
{
    if (!StartsWith(name, key))
        return false;
    for (size_t i = key.size(); i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

std::map<int, std::wstring> ReadStrings()
{
    std::map<int, std::wstring> strings;
    CXMLParser parser;
    EXPECT_TRUE(parser.Parse(MediaPath(L"settings/strings.xml")));
    for (TiXmlElement* element = parser.MoveToFirstNode(); element; element = parser.MoveToNextNode())
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
            if (StartsWith(attribute->Name(), "id_"))
                strings[std::stoi(attribute->Name() + 3)] = Unicode::FromUtf8(attribute->Value());
    return strings;
}

// The text a settings value stands for: string n for "@n", else itself.
std::wstring Resolve(const std::map<int, std::wstring>& strings, const std::wstring& value)
{
    if (value.size() < 2 || value[0] != L'@')
        return value;
    const auto found = strings.find(std::stoi(value.substr(1)));
    EXPECT_NE(found, strings.end()) << Narrow(value) << " is no string";
    return found == strings.end() ? value : found->second;
}

// The text with each "%d" replaced by number and each "%s" by the longest name.
std::wstring Filled(std::wstring text, const wchar_t* number)
{
    for (size_t at = text.find(L"%d"); number && at != std::wstring::npos; at = text.find(L"%d", at))
        text.replace(at, 2, number);
    for (size_t at = text.find(L"%s"); at != std::wstring::npos; at = text.find(L"%s", at))
        text.replace(at, 2, LONGEST_NAME);
    return text;
}

std::vector<std::wstring> SettingsValues(const stSettingsTexts& source)
{
    std::vector<std::wstring> values;
    CXMLParser parser;
    EXPECT_TRUE(parser.Parse(MediaPath(source.file))) << Narrow(source.file);
    for (TiXmlElement* element = parser.MoveToFirstNode(); element; element = parser.MoveToNextNode())
    {
        if (!StartsWith(element->Value(), source.prefix))
            continue;
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
            if (IsKey(attribute->Name(), source.key))
                values.push_back(Unicode::FromUtf8(attribute->Value()));
    }
    EXPECT_FALSE(values.empty()) << source.widget << ": no " << source.key << " in " << Narrow(source.file);
    return values;
}

float Number(const std::string& text, size_t part)
{
    const size_t comma = text.find(',');
    return std::stof(part == 0 ? text.substr(0, comma) : text.substr(comma + 1));
}

// The text widgets and buttons of every layout, each with every text it can show.
std::vector<stWidget> ReadWidgets()
{
    const std::map<int, std::wstring> strings = ReadStrings();
    std::map<std::string, std::vector<std::wstring>> shown;
    for (const stShownText& entry : SHOWN)
        shown[entry.widget].push_back(Filled(Resolve(strings, entry.text), entry.number));
    for (const stSettingsTexts& source : SETTINGS_TEXTS)
        for (const std::wstring& value : SettingsValues(source))
            shown[source.widget].push_back(value);

    // Every layout the game ships, in a steady order.
    std::vector<std::string> layouts;
    for (const auto& entry : std::filesystem::directory_iterator(LAYOUT_FOLDER))
    {
        const std::string file = entry.path().filename().string();
        if (file.size() > std::strlen(LAYOUT_ENDING) &&
            file.compare(file.size() - std::strlen(LAYOUT_ENDING), std::string::npos, LAYOUT_ENDING) == 0)
            layouts.push_back(file.substr(0, file.size() - std::strlen(LAYOUT_ENDING)));
    }
    std::sort(layouts.begin(), layouts.end());
    EXPECT_GT(layouts.size(), 20u);

    std::vector<stWidget> widgets;
    for (const std::string& layout : layouts)
    {
        const std::string path = std::string(LAYOUT_FOLDER) + "/" + layout + LAYOUT_ENDING;
        CXMLParser parser;
        EXPECT_TRUE(parser.Parse(Unicode::FromUtf8(path.c_str()).c_str())) << layout;
        for (TiXmlElement* element = parser.MoveToFirstNode(); element; element = parser.MoveToNextNode())
        {
            const std::string tag = element->Value();
            const std::string kind = tag.substr(0, tag.find('.'));
            if (kind != "text" && kind != "button")
                continue;
            stWidget widget;
            widget.layout = layout;
            widget.kind = kind;
            widget.name = tag.substr(tag.find('.') + 1);
            const char* size = element->Attribute("size");
            const char* font = element->Attribute("font");
            if (!size || !font)
            {
                ADD_FAILURE() << layout << ": " << widget.name << " has no size or font";
                continue;
            }
            widget.width = Number(size, 0);
            widget.height = Number(size, 1);
            widget.font = Unicode::FromUtf8(font);
            if (const char* grown = element->Attribute("textGrowTo"))
                widget.grownSize = std::stoi(grown);
            if (const char* text = element->Attribute("text"); text && *text)
                widget.texts.push_back(Resolve(strings, Unicode::FromUtf8(text)));
            // The free-play pages' name and move texts are alike: the first stands for all.
            std::string shownAs = widget.name;
            for (const char* kind : {"_nametext_", "_movestext_"})
                if (widget.name.find(kind) != std::string::npos)
                    shownAs = std::string("freeplaypage_1") + kind + "1";
            for (const std::wstring& text : shown[shownAs])
                widget.texts.push_back(Resolve(strings, text));
            widgets.push_back(widget);
        }
    }
    return widgets;
}

class ScreenTextsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_texts.Open()); }

    // What is wrong with text in the widget at that text size; empty when it fits.
    std::string Misfit(const stWidget& widget, const std::wstring& text, int pixels)
    {
        const bool bold = CFontName::IsBold(widget.font.c_str());
        const float lineHeight = pixels * CTextLibrary::LINE_SPACING;
        if (widget.kind == "button")
        {
            const int width = m_texts.Measure(text, pixels, bold);
            if (width > widget.width)
                return "is " + std::to_string(width) + " pixels wide on a button of " +
                       std::to_string(static_cast<int>(widget.width));
            if (lineHeight > widget.height)
                return "is taller than its button";
            return "";
        }
        const std::vector<std::wstring> lines = m_texts.Wrap(text, widget.width, pixels, bold);
        for (const std::wstring& line : lines)
            if (m_texts.Measure(line, pixels, bold) > widget.width)
                return "has the word line \"" + Narrow(line) + "\" wider than its widget";
        if (lines.size() * lineHeight > widget.height + 0.5f)
            return "takes " + std::to_string(lines.size()) + " lines, more than the widget's height holds";
        if (lines.size() > 1 && lines.back().find(L' ') == std::wstring::npos)
            return "leaves \"" + Narrow(lines.back()) + "\" alone on its last line";
        return "";
    }

    CTextLibrary m_texts;
};

TEST_F(ScreenTextsTest, EveryLayoutHasItsTextWidgetsAndEveryShownTextAWidget)
{
    const std::vector<stWidget> widgets = ReadWidgets();
    EXPECT_GT(widgets.size(), 100u);
    // A text the table gives a widget that no layout has would go unmeasured.
    for (const stShownText& entry : SHOWN)
        EXPECT_TRUE(std::any_of(widgets.begin(), widgets.end(), [&](const stWidget& w) { return w.name == entry.widget; }))
            << entry.widget;
    for (const stSettingsTexts& source : SETTINGS_TEXTS)
        EXPECT_TRUE(
            std::any_of(widgets.begin(), widgets.end(), [&](const stWidget& w) { return w.name == source.widget; }))
            << source.widget;
}

TEST_F(ScreenTextsTest, EveryTextFitsItsWidget)
{
    for (const stWidget& widget : ReadWidgets())
    {
        const int size = CFontName::SizeOf(widget.font.c_str());
        ASSERT_GT(size, 0) << widget.layout << ": " << widget.name;
        for (const std::wstring& text : widget.texts)
            for (const int pixels : {size, widget.grownSize})
            {
                if (pixels <= 0)
                    continue;
                const std::string misfit = Misfit(widget, text, pixels);
                EXPECT_EQ(misfit, "") << widget.layout << ": " << widget.name << ": \"" << Narrow(text) << "\" at "
                                      << pixels << " pixels";
            }
    }
}

// The checks themselves catch what they are for, on texts made to misfit.
TEST_F(ScreenTextsTest, MisfitsAreFound)
{
    stWidget button;
    button.kind = "button";
    button.width = 130;
    button.height = 50;
    button.font = L"Menu20";
    EXPECT_NE(Misfit(button, L"Choose a puzzle and more", 22), "") << "too wide for the button";
    EXPECT_EQ(Misfit(button, L"Main menu", 22), "");

    stWidget text;
    text.kind = "text";
    text.width = 136;
    text.height = 24;
    text.font = L"Menu18";
    EXPECT_NE(Misfit(text, L"Best: 999 moves and more", 18), "") << "two lines in the height of one";
    EXPECT_EQ(Misfit(text, L"Level 1 of 8", 18), "");

    text.width = 146;
    text.height = 110;
    EXPECT_NE(Misfit(text, L"Click a lit cell and the block swings over its edge into it.", 16), "")
        << "a word left alone";
    EXPECT_EQ(Misfit(text, L"Click a lit cell and the block swings over its edge.", 16), "");
}

// No text the player reads calls the game's characters pygmies, a word many
// take for a slur; the names in the code and the settings keys are not shown.
TEST_F(ScreenTextsTest, NoTextCallsTheCharactersPygmies)
{
    const auto calls = [](std::wstring text)
    {
        std::transform(text.begin(), text.end(), text.begin(), ::towlower);
        return text.find(L"pygm") != std::wstring::npos;
    };
    for (const auto& [id, text] : ReadStrings())
        EXPECT_FALSE(calls(text)) << "string " << id << ": " << Narrow(text);
    for (const stWidget& widget : ReadWidgets())
        for (const std::wstring& text : widget.texts)
            EXPECT_FALSE(calls(text)) << widget.layout << ": " << widget.name << ": " << Narrow(text);
}
}
