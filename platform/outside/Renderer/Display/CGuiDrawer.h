#pragma once

#include <string>
#include <vector>

#include "platform/outside/Renderer/Display/CImageSetLibrary.h"
#include "platform/outside/Renderer/Display/CTextLibrary.h"

class CRenderGUI;
class CGuiWidget;
class CQuadDrawer;

// Draws the GUI over the scenes: the visible widgets from the lowest up,
// each at its alpha. An image or frame animation shows the image of its set
// for its frame (stretched, without a seam of the image beside it in the
// picture); a button, while the mouse is over it, the image named after
// its own with "Hover" when the set has one; a check box the next image while
// checked; without an image set, buttons,
// check boxes and edit boxes are drawn as plain frames. Texts are drawn in
// the widget's colour (white for all but text widgets), bold for fonts named
// as headings or titles; an edit box shows what was typed, with a blinking
// caret while it takes the typing. Last comes the mouse cursor: the image the
// game set, or an arrow. Needs the window's OpenGL context to be current.
class CGuiDrawer
{
public:
    CGuiDrawer();
    ~CGuiDrawer();
    CGuiDrawer(const CGuiDrawer&) = delete;
    CGuiDrawer& operator=(const CGuiDrawer&) = delete;

    void Build(const wchar_t* imageSetFolder);
    // cursorX and cursorY: the cursor in client pixels; timeMs for blinking.
    // Answers whether the cursor was drawn (so the system's is hidden).
    bool Draw(const CRenderGUI& gui, CQuadDrawer& quads, int width, int height, int cursorX, int cursorY,
              unsigned int timeMs);
    void Clear();

    // The image a widget shows now; false for none.
    bool ImageOf(const CRenderGUI& gui, const CGuiWidget& widget, const CImageSetLibrary::stImageSet*& set,
                 const CImageSetLibrary::stImage*& image);

private:
    void DrawWidget(const CRenderGUI& gui, const CGuiWidget& widget, CQuadDrawer& quads, unsigned int timeMs);
    // The lines of a text, each broken between words where it would be wider
    // than width.
    std::vector<std::wstring> Wrapped(const std::vector<std::wstring>& lines, float width, int pixels, bool bold);
    void DrawText(const CGuiWidget& widget, CQuadDrawer& quads, float x, float y, float w, float h, float alpha,
                  bool typing, unsigned int timeMs);

    CImageSetLibrary m_images;
    CTextLibrary m_texts;
    unsigned int m_arrow;
};
