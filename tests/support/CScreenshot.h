#pragma once
// A screenshot the program saved, read back for the colours a player sees.

#include <string>
#include <vector>

namespace TestSupport
{
struct stColour
{
    int r;
    int g;
    int b;
};

class CScreenshot
{
public:
    // False, with the reason, for a file that is not a readable picture.
    bool Load(const std::string& path, std::string& error);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Black outside the picture.
    stColour At(int x, int y) const;
    // Whether the pixel is within tolerance of colour in each part.
    bool IsNear(int x, int y, const stColour& colour, int tolerance) const;
    // How many pixels of the rectangle lie within tolerance of colour.
    int Count(int x, int y, int width, int height, const stColour& colour, int tolerance) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_pixels;
};

std::string Describe(const stColour& colour);
}
