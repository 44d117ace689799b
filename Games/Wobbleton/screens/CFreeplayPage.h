#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/screens/CClickSink.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

class CFreeplay;

// One level slot of a free-play page: the button that starts the level, and
// the best result's holder and move count.
struct stFreeLevel
{
    CButtonWidget button;
    CTextWidget nameText;
    CTextWidget movesText;
};

// One page of free play: the levels of one story sector, each with its best
// result. A record missing from the store is seeded from the default list
// the first time its slot is shown.
class CFreeplayPage final : public CClickSink
{
public:
    CFreeplayPage();
    CFreeplayPage(const CFreeplayPage&) = delete;
    CFreeplayPage& operator=(const CFreeplayPage&) = delete;

    // Binds the page's widgets; false when one is missing.
    bool Load(CFreeplay* owner, int pageIndex, int levelsPerPage);
    void Show(bool show);
    void RefreshRecords();
    // Drops the level slots and their widgets.
    void Release();

    // A level button's click starts its level.
    void OnClick(const wchar_t* name) override;

private:
    CFreeplay* m_owner;
    // Sized once and never grown: the slots' widgets are bound in place.
    QuorrelGames::qeArray<stFreeLevel, const stFreeLevel&> m_levels;
    CImageWidget m_background;
    CTextWidget m_heading;
    CTextWidget m_description;
    // "name,moves" for each level, in level order.
    QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&> m_defaultRecords;
    int m_pageIndex;
    int m_levelsPerPage;
};
