#include "Games/Wobbleton/screens/CLevelIndicator.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGame.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/core/IStageControls.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
// What each text stands for when the settings give one that cannot hold its
// numbers.
const wchar_t* const DEFAULT_LEVEL_FORMAT = L"%d/%d";
const wchar_t* const DEFAULT_MOVES_FORMAT = L"%d";

// The texts are filled like a format: only "%d" (at most numbers of them)
// and "%%" are safe to hand it.
bool HoldsOnlyNumbers(const qeString& format, int numbers)
{
    int found = 0;
    for (int i = 0; i < format.GetLength(); ++i)
    {
        if (format.GetAt(i) != L'%')
            continue;
        const wchar_t next = i + 1 < format.GetLength() ? format.GetAt(i + 1) : L'\0';
        if (next == L'd')
            ++found;
        else if (next != L'%')
            return false;
        ++i;
    }
    return found <= numbers;
}

void ReadFormat(CPackages& packages, const wchar_t* key, int numbers, const wchar_t* fallback, qeString& out)
{
    out.Empty();
    if (packages.GetString(L"General", key, out) && !HoldsOnlyNumbers(out, numbers))
        out = fallback;
}

// The play mode of the live stage; 0 when the current level is no stage.
int GetStagePlayMode()
{
    IStageControls* stage = GameServices::GetLiveStage();
    return stage ? stage->GetPlayMode() : 0;
}
}

bool CLevelIndicator::Initialise()
{
    if (!BindWidget(L"LevelImage", m_image) || !BindWidget(L"LevelText", m_text))
        return false;
    CPackages packages;
    ReadFormat(packages, L"LevelText", 2, DEFAULT_LEVEL_FORMAT, m_levelFormat);
    ReadFormat(packages, L"MovesText", 1, DEFAULT_MOVES_FORMAT, m_movesFormat);
    return true;
}

void CLevelIndicator::Show(bool show)
{
    // The text is the new level's before it shows.
    if (show)
        m_text.SetText(BuildText(GetStagePlayMode()));
    m_image.SetVisible(show);
    m_text.SetVisible(show);
}

qeString CLevelIndicator::BuildText(int playMode) const
{
    qeString text;
    CGame* game = GameServices::GetGame();
    if (!game)
        return text;
    const CLevelManager* levels = game->GetGameContext()->GetLevelManager();
    if (playMode == PLAY_MODE_STORY)
        text.Format(m_levelFormat, static_cast<int>(levels->GetLevelInSector()),
                    levels->GetLevelsInSector(levels->GetCurrentSector()));
    else if (playMode == PLAY_MODE_FREEPLAY)
    {
        qeString name;
        int moves = 0;
        if (!game->GetGameData()->GetStore()->GetFreeplayRecord(levels->GetFreeplayLevel(), name, moves))
            moves = 0;
        text.Format(m_movesFormat, moves);
    }
    return text;
}
