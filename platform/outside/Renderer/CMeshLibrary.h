#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT3D.h"

// The descriptions of the meshes the renderer can show, read from small XML
// files. A mesh named "Block.mesh" (any extension is dropped) is described by
// "<folder>/Block.xml", the folder being "Games/<title>/Media/meshes" below
// the working directory (the program's folder) for the window's title:
//
//   <mesh size="1,2,1" centre="0,1,0" shape="figure" colour="200,120,40">
//     <animation name="Walk" length="1.2" loop="1">
//       <key time="0" offset="0,0,0" turn="0,0,0" scale="1,1,1"/>
//       <key time="0.6" offset="0,0.2,0" turn="0,0,10"/>
//     </animation>
//   </mesh>
//
// size is the size of the mesh's bounds (three positive numbers, required),
// centre the middle of the bounds relative to the mesh's origin (default
// 0,0,0); each animation has a name and a length in seconds and loops unless
// loop is 0. A mesh without a file is a unit cube round its origin with no
// animations; so is a file that cannot be read, with a line on standard error
// that says why. Animations without a name or with a bad length are left out
// the same way.
//
// How the mesh is drawn (all optional): shape is "box" (the default),
// "sphere", "cylinder" (upright), "disc" (a cylinder lying along z), "cone",
// "figure" (a body with a head) or "frame" (a box's twelve edges alone, as
// bars of its colour, so that what stands inside it keeps its own look),
// filling the bounds; colour is red, green
// and blue from 0 to 255 (a material set on the mesh takes over); outline is
// a colour in which a box's edges are drawn, so that its faces read apart;
// cells is two counts, across x and z, that divide a box's top and bottom
// into a board of tiles, drawn in two shades with lines of the outline's
// colour between them. An
// animation's keys pose the mesh at times into it: offset moves it (in the
// bounds' units), turn turns it (degrees about x, y and z) and scale scales
// it; between keys the pose is blended, and a key's missing parts keep the
// rest pose. A bad value leaves that part out, with a line on standard error.
class CMeshLibrary
{
public:
    enum EShape
    {
        SHAPE_BOX,
        SHAPE_SPHERE,
        SHAPE_CYLINDER,
        SHAPE_DISC,
        SHAPE_CONE,
        SHAPE_FIGURE,
        SHAPE_FRAME,
    };

    struct stKey
    {
        float time;
        QuorrelGames::tagPOINT3D offset;
        QuorrelGames::tagPOINT3D turn;
        QuorrelGames::tagPOINT3D scale;
    };

    struct stAnimation
    {
        QuorrelGames::qeString name;
        float length;
        bool loop;
        // In time order.
        std::vector<stKey> keys;
    };

    struct stDescription
    {
        QuorrelGames::tagPOINT3D size;
        QuorrelGames::tagPOINT3D centre;
        std::vector<stAnimation> animations;
        bool fromFile;
        EShape shape;
        bool hasColour;
        unsigned char colour[3];
        bool hasOutline;
        unsigned char outline[3];
        // Tiles across x and z; 0, 0 for none.
        int cells[2];
    };

    CMeshLibrary();

    void SetFolder(const wchar_t* folder);
    const QuorrelGames::qeString& GetFolder() const { return m_folder; }
    // The description of meshFile, read once and kept.
    const stDescription& Find(const wchar_t* meshFile);

private:
    stDescription Load(const wchar_t* meshFile) const;

    QuorrelGames::qeString m_folder;
    std::map<std::wstring, stDescription> m_descriptions;
};
