#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/tagPOINT3D.h"
#include "platform/Utils/qeString.h"

// The descriptions of the meshes the renderer can show, read from small XML
// files. A mesh named "Block.mesh" (any extension is dropped) is described by
// "<folder>/Block.xml", the folder being "Games/<title>/Media/meshes" below
// the working directory (the program's folder) for the window's title:
//
//   <mesh size="1,2,1" centre="0,1,0">
//     <animation name="Walk" length="1.2" loop="1"/>
//   </mesh>
//
// size is the size of the mesh's bounds (three positive numbers, required),
// centre the middle of the bounds relative to the mesh's origin (default
// 0,0,0); each animation has a name and a length in seconds and loops unless
// loop is 0. A mesh without a file is a unit cube round its origin with no
// animations; so is a file that cannot be read, with a line on standard error
// that says why. Animations without a name or with a bad length are left out
// the same way.
class CMeshLibrary
{
public:
    struct stAnimation
    {
        QuorrelGames::qeString name;
        float length;
        bool loop;
    };

    struct stDescription
    {
        QuorrelGames::tagPOINT3D size;
        QuorrelGames::tagPOINT3D centre;
        std::vector<stAnimation> animations;
        bool fromFile;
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
