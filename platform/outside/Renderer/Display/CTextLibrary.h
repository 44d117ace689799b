#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

struct _TTF_Font;

// Texts drawn into textures with the system's TrueType fonts (DejaVu Sans,
// bold for headings), kept while they are used: a text not drawn for a while
// is let go. Needs the window's OpenGL context to be current.
class CTextLibrary
{
public:
    struct stText
    {
        unsigned int texture;
        int width;
        int height;
    };

    // A line's height, in the text's pixel sizes.
    static constexpr float LINE_SPACING = 1.2f;

    CTextLibrary();
    ~CTextLibrary();
    CTextLibrary(const CTextLibrary&) = delete;
    CTextLibrary& operator=(const CTextLibrary&) = delete;

    // False, with a line on standard error, when no font can be opened; texts
    // are then not drawn.
    bool Open();
    // One line of text, white on clear (the drawing tints it); null for an
    // empty text or without fonts.
    const stText* Find(const std::wstring& text, int pixels, bool bold);
    // The width of one line without making a texture (0 without fonts).
    int Measure(const std::wstring& text, int pixels, bool bold);
    // One line broken between words where it would be wider than width (no
    // breaking for a width of 0 or less); a word wider than the width stands
    // on a line of its own.
    std::vector<std::wstring> Wrap(const std::wstring& line, float width, int pixels, bool bold);
    // Lets go of the texts not used since the last call.
    void EndFrame();
    void Clear();

private:
    using Key = std::tuple<std::wstring, int, bool>;
    struct stEntry
    {
        stText text;
        bool used;
    };

    _TTF_Font* FontFor(int pixels, bool bold);

    bool m_open;
    std::map<std::pair<int, bool>, _TTF_Font*> m_fonts;
    std::map<Key, stEntry> m_texts;
};
