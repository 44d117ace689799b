#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CClickSink.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"

// One sector of the map: an area of the screen with its image, name text and
// extra text.
struct stMapPiece
{
    // The image's frames show the sector's condition.
    enum
    {
        FRAME_LOCKED = 0,
        FRAME_OPEN = 1,
        FRAME_HOVERED = 2,
        FRAME_DONE = 3,
        FRAME_FINAL = 4, // the piece after the last sector, once every sector is done
    };

    CImageWidget image;
    CTextWidget text;      // visible on the open sector
    CTextWidget extraText; // visible on the final piece
    QuorrelGames::qeArray<QuorrelGames::tagPOINT2D, const QuorrelGames::tagPOINT2D&> polygon; // screen pixels
    bool clickable = false;
    bool hovered = false;
    QuorrelGames::qeString cue; // played when the sector is chosen
    QuorrelGames::tagPOINT2D textGrowOffset = {0.0f, 0.0f};
};

// Where the story continues: the sectors as areas of a map, done, open or
// locked; a click in the open one starts play there a second later.
class CWorldMap : public CGameStateImpl, public CClickSink, public IGameTimerSink
{
public:
    explicit CWorldMap(const wchar_t* stateName);
    ~CWorldMap() override;

    bool Load() override;
    void Enter() override;
    void Exit() override;
    bool OnMouseMove(int x, int y, int dx, int dy, int buttons) override;
    bool OnLeftButtonUp(int x, int y, int buttons) override;
    void Release() override {}

    void OnClick(const wchar_t* name) override;

    void OnTimerProgress(int, int, int) override {}
    void OnTimerComplete(int timerId) override;

    void ShowMap(bool show);
    // The unlocking rule: which sectors are done, which one is open.
    void RefreshConditions();

    int GetSectorCount() const { return m_sectors.GetSize(); }
    const stMapPiece& GetSector(int index) const { return m_sectors[index]; }
    int GetSelected() const { return m_selected; }

private:
    bool LoadSectors();
    // False when a widget it names cannot be bound.
    bool LoadSector(stMapPiece& piece, const QuorrelGames::qeString& name, bool& hasImage);
    // The mouse left the piece: its name goes back down.
    void EndHover(stMapPiece& piece);

    CImageWidget m_loadingScreen;
    // The map's own ground under its sectors, whatever screen came before.
    CImageWidget m_background;
    CButtonWidget m_menuButton;
    // Sized once and never grown: each piece's widgets are bound in place.
    QuorrelGames::qeArray<stMapPiece, const stMapPiece&> m_sectors;
    int m_selected;
    int m_startTimer;
};
