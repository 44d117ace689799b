/*
 * Draws the visible widgets and the cursor as textured or plain quads through CQuadDrawer. Build
 * sets the image-set folder, opens the text library and makes the arrow texture, all with the
 * context current. Each frame, Draw starts the quads and draws each widget: its image (chosen by
 * ImageOf) or a fallback box, then its words. It ends the text library's frame and draws the
 * cursor last so it lies over everything. Clear frees images, texts and the arrow, and the
 * destructor calls it.
 */
#include "platform/outside/Renderer/Display/CGuiDrawer.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "foundation/IRenderGUI.h"
#include "platform/outside/Renderer/CFontName.h"
#include "platform/outside/Renderer/CGuiWidget.h"
#include "platform/outside/Renderer/CRenderGUI.h"
#include "platform/outside/Renderer/Display/CQuadDrawer.h"

using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;

namespace
{
// The arrow cursor: '#' its outline, '.' its body, the tip at the top left.
const char* const ARROW[] = {
    "#           ", "##          ", "#.#         ", "#..#        ", "#...#       ", "#....#      ",
    "#.....#     ", "#......#    ", "#.......#   ", "#........#  ", "#.........# ", "#......#####",
    "#...#..#    ", "#..# #..#   ", "#.#  #..#   ", "##    #..#  ", "      #..#  ", "       ##   ",
};
const int ARROW_WIDTH = 12;
const int ARROW_HEIGHT = 18;
// The caret is shown for 500 ms, then hidden for 500 ms, in turn.
const int CARET_PERIOD_MS = 500;
const float PADDING = 4.0f;

CQuadDrawer::stColour Colour(float r, float g, float b, float a) { return {r, g, b, a}; }

// The texture coordinates of an image's span in its picture. Drawn larger or
// smaller than it is, the quad's edges sample the middles of the image's edge
// texels, so linear filtering blends in nothing of the image next to it in
// the picture; drawn at its own size it maps texel to pixel.
void Span(int start, int length, int total, float drawn, float& from, float& to)
{
    // Take an image at x 10, 20 wide, in a 256-wide picture. Drawn 20 wide it maps 10/256 to
    // 30/256; drawn 40 wide it maps 10.5/256 to 29.5/256.
    const float inset = drawn == static_cast<float>(length) ? 0.0f : 0.5f;
    from = (static_cast<float>(start) + inset) / static_cast<float>(total);
    to = (static_cast<float>(start + length) - inset) / static_cast<float>(total);
}

std::vector<std::wstring> Lines(const qeString& text)
{
    // Empty text gives one empty line. "a\r\nb" gives "a" and "b", and a trailing newline adds an
    // empty last line.
    std::vector<std::wstring> lines(1);
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const wchar_t c = text.GetAt(i);
        if (c == L'\n')
            lines.emplace_back();
        else if (c != L'\r')
            lines.back() += c;
    }
    return lines;
}
}

CGuiDrawer::CGuiDrawer() : m_arrow(0) {}

CGuiDrawer::~CGuiDrawer() { Clear(); }

void CGuiDrawer::Build(const wchar_t* imageSetFolder)
{
    m_images.SetFolder(imageSetFolder);
    m_texts.Open();
    unsigned char pixels[ARROW_WIDTH * ARROW_HEIGHT * 4] = {};
    for (int y = 0; y < ARROW_HEIGHT; ++y)
        for (int x = 0; x < ARROW_WIDTH; ++x)
        {
            unsigned char* p = pixels + (y * ARROW_WIDTH + x) * 4;
            const char c = ARROW[y][x];
            // '.' makes a white texel and '#' a black one, both opaque; ' ' is transparent black.
            const unsigned char value = c == '.' ? 255 : 0;
            p[0] = p[1] = p[2] = value;
            p[3] = c == ' ' ? 0 : 255;
        }
    glGenTextures(1, &m_arrow);
    glBindTexture(GL_TEXTURE_2D, m_arrow);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ARROW_WIDTH, ARROW_HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Nearest filtering keeps the arrow's pixels sharp, and clamping keeps its edges from sampling
    // the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void CGuiDrawer::Clear()
{
    m_images.Clear();
    m_texts.Clear();
    // m_arrow is zeroed afterwards, so a second Clear, such as the destructor's, leaves the
    // texture alone.
    if (m_arrow)
        glDeleteTextures(1, &m_arrow);
    m_arrow = 0;
}

bool CGuiDrawer::ImageOf(const CRenderGUI& gui, const CGuiWidget& widget, const CImageSetLibrary::stImageSet*& set,
                         const CImageSetLibrary::stImage*& image)
{
    set = m_images.Find(widget.GetImageset());
    if (!set || set->images.empty())
        return false;
    const int count = static_cast<int>(set->images.size());
    int base = 0;
    // There is no break, so the last matching name becomes the base; with no match, the set's
    // first image is used.
    for (int i = 0; i < count; ++i)
        if (set->images[i].name.Compare(widget.GetImage()) == 0)
            base = i;
    int index = base;
    switch (widget.GetKind())
    {
    case GUI_WIDGET_BUTTON:
        // A hovered button shows its image's hover frame, named after it
        // ("PlayButtonHover"); the next image of a set is often another
        // button's.
        if (gui.IsHovered(widget))
        {
            qeString hover = widget.GetImage();
            hover += L"Hover";
            for (int i = 0; i < count; ++i)
                if (set->images[i].name.Compare(hover) == 0)
                    index = i;
        }
        break;
    case GUI_WIDGET_CHECKBOX:
        // A checked box shows the image after the base, if the set has one.
        index = base + (widget.IsChecked() && base + 1 < count ? 1 : 0);
        break;
    case GUI_WIDGET_ANIMATION:
        // Frames wrap: base 1, frame 5, with 4 images, gives image 2 (6 mod 4).
        index = (base + widget.GetFrame()) % count;
        break;
    default:
        // Other kinds stop at the last image: base 1, frame 5, with 4 images, gives image 3.
        index = std::min(base + widget.GetFrame(), count - 1);
        break;
    }
    image = &set->images[index];
    return true;
}

bool CGuiDrawer::Draw(const CRenderGUI& gui, CQuadDrawer& quads, int width, int height, int cursorX, int cursorY,
                      unsigned int timeMs)
{
    // Widgets are drawn in the library's order, so later ones lie over earlier ones.
    quads.Begin(width, height);
    for (const CGuiWidget* widget : gui.GetVisibleWidgets())
        DrawWidget(gui, *widget, quads, timeMs);
    m_texts.EndFrame();

    // The cursor: the game's image, else our arrow; a system cursor asked
    // for without an image is the display's own.
    if (!gui.IsCursorShown())
        return false;
    const CImageSetLibrary::stImageSet* set = nullptr;
    const CImageSetLibrary::stImage* image = nullptr;
    if (!gui.GetCursorImage().IsEmpty() && m_images.FindImage(gui.GetCursorImage(), set, image))
    {
        // The cursor image is drawn at its own size with its top left at the pointer, using its
        // exact span with no inset.
        quads.Texture(set->texture, static_cast<float>(cursorX), static_cast<float>(cursorY),
                      static_cast<float>(image->width), static_cast<float>(image->height),
                      static_cast<float>(image->x) / set->width, static_cast<float>(image->y) / set->height,
                      static_cast<float>(image->x + image->width) / set->width,
                      static_cast<float>(image->y + image->height) / set->height, Colour(1, 1, 1, 1));
        return true;
    }
    if (gui.IsHardwareCursor())
        return false;
    quads.Texture(m_arrow, static_cast<float>(cursorX), static_cast<float>(cursorY), ARROW_WIDTH, ARROW_HEIGHT, 0, 0, 1,
                  1, Colour(1, 1, 1, 1));
    return true;
}

void CGuiDrawer::DrawWidget(const CRenderGUI& gui, const CGuiWidget& widget, CQuadDrawer& quads, unsigned int timeMs)
{
    tagPOINT2D topLeft;
    tagPOINT2D size;
    gui.GetRect(widget, topLeft, size);
    const float alpha = widget.GetAlpha();
    // A fully transparent or empty widget draws nothing, not even its text.
    if (alpha <= 0.0f || size.x <= 0.0f || size.y <= 0.0f)
        return;
    // A disabled widget is drawn dimmed.
    const float shade = widget.IsEnabled() ? 1.0f : 0.55f;
    const float x = topLeft.x;
    const float y = topLeft.y;
    const CImageSetLibrary::stImageSet* set = nullptr;
    const CImageSetLibrary::stImage* image = nullptr;
    if (ImageOf(gui, widget, set, image))
    {
        float u0, u1, v0, v1;
        Span(image->x, image->width, set->width, size.x, u0, u1);
        Span(image->y, image->height, set->height, size.y, v0, v1);
        // The image is tinted (shade, shade, shade, alpha), so a disabled widget at alpha 1 gets
        // 0.55 in each colour channel.
        quads.Texture(set->texture, x, y, size.x, size.y, u0, v0, u1, v1, Colour(shade, shade, shade, alpha));
    }
    else
    {
        const int kind = widget.GetKind();
        // Hovering lifts an enabled button's fill from (0.2, 0.3, 0.55) to (0.32, 0.42, 0.67).
        const float hover = gui.IsHovered(widget) ? 0.12f : 0.0f;
        if (kind == GUI_WIDGET_BUTTON || kind == GUI_WIDGET_CHECKBOX || kind == GUI_WIDGET_EDITBOX)
        {
            const CQuadDrawer::stColour border = Colour(0.85f * shade, 0.85f * shade, 0.9f * shade, alpha);
            const CQuadDrawer::stColour fill =
                kind == GUI_WIDGET_EDITBOX
                    ? Colour(0.08f * shade, 0.08f * shade, 0.12f * shade, alpha * 0.85f)
                    : Colour((0.2f + hover) * shade, (0.3f + hover) * shade, (0.55f + hover) * shade, alpha);
            quads.Fill(x, y, size.x, size.y, border);
            // The fill is inset 2 pixels on each side, leaving a 2-pixel border from the first
            // quad.
            quads.Fill(x + 2, y + 2, size.x - 4, size.y - 4, fill);
            if (kind == GUI_WIDGET_CHECKBOX && widget.IsChecked())
                quads.Fill(x + size.x * 0.25f, y + size.y * 0.25f, size.x * 0.5f, size.y * 0.5f, border);
        }
    }
    // A button's words are drawn by the text widget that goes with it, which
    // the widget library places and grows while the mouse is over the button.
    if (widget.GetKind() != GUI_WIDGET_BUTTON)
        DrawText(widget, quads, x, y, size.x, size.y, alpha * shade, gui.IsTypingInto(widget), timeMs);
}

std::vector<std::wstring> CGuiDrawer::Wrapped(const std::vector<std::wstring>& lines, float width, int pixels,
                                              bool bold)
{
    std::vector<std::wstring> wrapped;
    // Each source line is wrapped on its own, so explicit line breaks stay breaks.
    for (const std::wstring& line : lines)
        for (std::wstring& part : m_texts.Wrap(line, width, pixels, bold))
            wrapped.push_back(std::move(part));
    return wrapped;
}

void CGuiDrawer::DrawText(const CGuiWidget& widget, CQuadDrawer& quads, float x, float y, float w, float h, float alpha,
                          bool typing, unsigned int timeMs)
{
    const bool edit = widget.GetKind() == GUI_WIDGET_EDITBOX;
    const qeString& text = edit ? widget.GetEditText() : widget.GetText();
    // At timeMs 0 to 499 the caret shows, and at 500 to 999 it is hidden. Only an enabled edit box
    // that is being typed into has one.
    const bool caret = typing && edit && widget.IsEnabled() && (timeMs / CARET_PERIOD_MS) % 2 == 0;
    const int pixels = widget.GetTextSize();
    const bool bold = CFontName::IsBold(widget.GetFont());
    float red = 1.0f, green = 1.0f, blue = 1.0f;
    if (widget.GetKind() == GUI_WIDGET_TEXT)
    {
        // The low byte is red, the next green and the third blue: 0x0000FF is red and 0xFF0000 is
        // blue.
        const unsigned int colour = widget.GetColour();
        red = (colour & 0xFF) / 255.0f;
        green = ((colour >> 8) & 0xFF) / 255.0f;
        blue = ((colour >> 16) & 0xFF) / 255.0f;
    }
    // A text widget's words wrap at its width; an edit box keeps its one line.
    const std::vector<std::wstring> lines =
        widget.GetKind() == GUI_WIDGET_TEXT ? Wrapped(Lines(text), w, pixels, bold) : Lines(text);
    const float lineHeight = pixels * CTextLibrary::LINE_SPACING;
    // The block of lines is centred in the widget's height. If the block is taller than the
    // widget, top lies above y.
    float top = y + (h - lineHeight * lines.size()) / 2.0f;
    const int align = widget.GetAlign();
    const bool centred = widget.GetKind() == GUI_WIDGET_BUTTON || widget.GetKind() == GUI_WIDGET_CHECKBOX ||
                         (widget.GetKind() == GUI_WIDGET_TEXT && align == GUI_ALIGN_CENTRE);
    const bool right =
        widget.GetKind() == GUI_WIDGET_TEXT && (align == GUI_ALIGN_TOP_RIGHT || align == GUI_ALIGN_BOTTOM_RIGHT);
    // end tracks the right edge of the last line, which is where the caret goes; an edit box's
    // text starts PADDING in.
    float end = x + (edit ? PADDING : 0.0f);
    float lastTop = top;
    for (const std::wstring& line : lines)
    {
        lastTop = top;
        // With no texture for the line, nothing is drawn and end falls back to the line's left
        // edge, so the caret sits at the start.
        const CTextLibrary::stText* drawn = m_texts.Find(line, pixels, bold);
        float left = x + (edit ? PADDING : 0.0f);
        if (drawn)
        {
            if (centred)
                left = x + (w - drawn->width) / 2.0f;
            else if (right)
                left = x + w - drawn->width;
            const float lineTop = top + (lineHeight - drawn->height) / 2.0f;
            // Positions are floored to whole pixels so a texture drawn at its own size maps texel
            // to pixel.
            quads.Texture(drawn->texture, std::floor(left), std::floor(lineTop), static_cast<float>(drawn->width),
                          static_cast<float>(drawn->height), 0, 0, 1, 1, Colour(red, green, blue, alpha));
            end = left + drawn->width;
        }
        else
            end = left;
        top += lineHeight;
    }
    if (caret)
        quads.Fill(std::floor(end) + 1.0f, std::floor(lastTop + lineHeight * 0.1f), 2.0f, std::floor(lineHeight * 0.8f),
                   Colour(red, green, blue, alpha));
}
