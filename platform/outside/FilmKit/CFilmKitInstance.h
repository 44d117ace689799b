#pragma once

#include "foundation/CGameObjectInstance.h"

// A video. The game plays none; the library is there so that every object
// type has its library.
//
// Description, section "video.<name>": "file" (the video's path), "loop"
// (bool). A missing section or key takes the default: no file, no loop.
class CFilmKitInstance : public CGameObjectInstance
{
public:
    CFilmKitInstance();
    ~CFilmKitInstance() override;

    bool Create(const wchar_t* name) override;
    void Release() override;

    const wchar_t* GetFile() const { return m_file; }
    bool IsLooping() const { return m_loop; }

private:
    QuorrelGames::qeString m_file;
    bool m_loop;
};
