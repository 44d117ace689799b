#pragma once

// What a font's name in a layout says about the text drawn in it. Read
// without a window too: a widget's text size comes from its font's name.
class CFontName
{
public:
    // Fonts named as headings, titles or bold are drawn bold.
    static bool IsBold(const wchar_t* font);
    // The pixel size of a font named like "Title24"; 0 for a name without one.
    static int SizeOf(const wchar_t* font);
};
