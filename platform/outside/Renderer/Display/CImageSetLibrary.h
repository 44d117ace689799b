#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/Utils/qeString.h"

// The GUI's image sets, read from "<folder>/<set>.xml" when first used: one
// PNG picture cut into named images.
//
//   <imageset name="Menu" size="256,128" file="Menu.png">
//     <image name="PlayButton" size="200,50" position="0,0"/>
//   </imageset>
//
// file defaults to the set's name with ".png", beside the XML file; size is
// the picture's size. An image without a position follows the one before it
// on its row, or starts the next row below when it does not fit (so images
// laid out in rows need no positions). An image set that cannot be read is
// reported on standard error once and draws nothing; so is one whose picture
// is wider or taller than MAX_PICTURE_SIDE, before it is decoded. Needs the
// window's OpenGL context to be current.
class CImageSetLibrary
{
public:
    // The largest side of a picture the GUI takes, in pixels: a texture any
    // OpenGL 3.3 driver holds, and the game's pictures are far smaller.
    static constexpr int MAX_PICTURE_SIDE = 4096;

    struct stImage
    {
        QuorrelGames::qeString name;
        // In the picture, pixels.
        int x;
        int y;
        int width;
        int height;
    };

    struct stImageSet
    {
        unsigned int texture;
        int width;
        int height;
        std::vector<stImage> images;
    };

    CImageSetLibrary();
    ~CImageSetLibrary();
    CImageSetLibrary(const CImageSetLibrary&) = delete;
    CImageSetLibrary& operator=(const CImageSetLibrary&) = delete;

    void SetFolder(const wchar_t* folder) { m_folder = folder ? folder : L""; }
    // The set of that name; null when it cannot be read.
    const stImageSet* Find(const wchar_t* name);
    // The image of that name in any set read or readable (the first image of
    // a set when the name is a set's); false when there is none.
    bool FindImage(const wchar_t* name, const stImageSet*& set, const stImage*& image);
    // Frees every texture (while the context is still current).
    void Clear();

private:
    bool Load(const QuorrelGames::qeString& name, stImageSet& set) const;

    QuorrelGames::qeString m_folder;
    // Null entries stand for sets that could not be read.
    std::map<std::wstring, stImageSet*> m_sets;
};
