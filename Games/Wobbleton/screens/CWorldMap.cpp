/*
 * Runs the world-map state. Load binds the fixed widgets and one stMapPiece per sector named in
 * the settings, and ShowMap(true) recomputes each piece's frame and clickability from the store
 * before showing it. A left click inside a clickable piece's polygon swaps the map for the loading
 * screen and starts a timer. When that timer completes, the level manager advances into the chosen
 * sector. m_selected holds the pick until then, and mouse input is ignored while it is set.
 */
#include "Games/Wobbleton/screens/CWorldMap.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Utils/Geometry.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;
using ScreenParts::BindWidget;

namespace
{
const wchar_t* const MUSIC = L"WorldMap_Music";
// Wait in milliseconds between the click and the level start, while the loading screen shows.
const int START_DELAY_MS = 1000;
const wchar_t* const GROW_OFFSET_KEY = L"TextGrowOffset";
const wchar_t* const POINT_KEY = L"Point";
}

CWorldMap::CWorldMap(const wchar_t* stateName) : CGameStateImpl(stateName), m_selected(-1), m_startTimer(-1) {}

// Stops a pending start timer, whose completion would otherwise call back into this object.
CWorldMap::~CWorldMap() { GameServices::StopTimer(m_startTimer); }

bool CWorldMap::Load()
{
    // Any widget that cannot be bound, or a failed sector list, stops the load before the base
    // state's Load runs.
    if (!BindWidget(L"loadingscreen", m_loadingScreen) || !BindWidget(L"worldmap_background", m_background) ||
        !LoadSectors() || !ScreenParts::BindButton(L"mainmenubutton", m_menuButton, this))
        return false;
    return CGameStateImpl::Load();
}

bool CWorldMap::LoadSectors()
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    qeArray<qeString, const qeString&> names;
    if (!settings)
        return false;
    // An empty or unreadable list is reported against the key Sector1.
    if (!settings->GetNumberedStringList(L"WorldMap", L"Sector", names) || names.GetSize() == 0)
    {
        ReportLevelError(L"WorldMap", L"Sector1", L"missing: the map names its sectors in order");
        return false;
    }
    m_sectors.SetSize(names.GetSize());
    bool anyImage = false;
    for (int i = 0; i < names.GetSize(); ++i)
    {
        bool hasImage = false;
        if (!LoadSector(m_sectors[i], names[i], hasImage))
            return false;
        anyImage = anyImage || hasImage;
    }
    // A map without a single area to click is no map.
    if (!anyImage)
        ReportLevelError(L"WorldMap", nullptr, L"no sector it names has an \"Image\" to choose it by");
    // Sectors without an image still load as text only, but the map needs at least one with an
    // image.
    return anyImage;
}

// Reads the section "Sector.<name>" (name Harbour gives "Sector.Harbour"): optional text widgets
// and grow offset, then, only when Image is set, the cue, image and polygon.
bool CWorldMap::LoadSector(stMapPiece& piece, const qeString& name, bool& hasImage)
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    qeString section;
    section.Format(L"Sector.%s", static_cast<const wchar_t*>(name));
    qeString widget;
    // A missing Text key skips the widget; a named widget that cannot be bound fails the sector.
    if (settings->GetString(section, L"Text", widget) && !BindWidget(widget, piece.text, section, L"Text"))
        return false;
    if (settings->GetString(section, L"TextExtra", widget) &&
        !BindWidget(widget, piece.extraText, section, L"TextExtra"))
        return false;
    // The grow offset and the polygon points are both checked before any of them is read.
    if (!CMediaBounds::CheckPosition(section, GROW_OFFSET_KEY) || !CMediaBounds::CheckPositions(section, POINT_KEY))
        return false;
    float offset[2] = {0.0f, 0.0f};
    // Left at {0, 0} when the key is absent, so hovering moves nothing.
    if (settings->GetVector2(section, GROW_OFFSET_KEY, offset))
        piece.textGrowOffset = {offset[0], offset[1]};
    hasImage = settings->GetString(section, L"Image", widget);
    // An imageless piece keeps its defaults, not clickable and not hovered, and gets no cue or
    // polygon.
    if (!hasImage)
        return true;
    settings->GetString(section, L"Sound", piece.cue);
    if (!BindWidget(widget, piece.image, section, L"Image"))
        return false;
    settings->GetNumberedVector2List(section, POINT_KEY, piece.polygon);
    // Each vertex is converted in place, so later tests compare it directly with mouse
    // coordinates.
    for (int i = 0; i < piece.polygon.GetSize(); ++i)
        QuorrelGames::PositionFromCenter(piece.polygon[i].x, piece.polygon[i].y);
    piece.image.SetFrame(stMapPiece::FRAME_LOCKED);
    piece.clickable = false;
    piece.hovered = false;
    return true;
}

void CWorldMap::Enter()
{
    ScreenParts::PlaySound(MUSIC);
    m_selected = -1;
    // The store in memory is the one that counts: a save that failed must
    // not be undone by reading the file again.
    ShowMap(true);
    CGameStateImpl::Enter();
}

void CWorldMap::Exit()
{
    ScreenParts::StopSound(MUSIC);
    ShowMap(false);
    GameServices::StopTimer(m_startTimer);
    ScreenParts::ShowMouseCursor(true);
    CGameStateImpl::Exit();
}

void CWorldMap::ShowMap(bool show)
{
    if (show)
        RefreshConditions();
    m_background.SetVisible(show);
    m_menuButton.SetVisible(show);
    for (int i = 0; i < m_sectors.GetSize(); ++i)
    {
        stMapPiece& piece = m_sectors[i];
        const int frame = piece.image.GetFrame();
        // A hidden map has nothing under the mouse: the name goes back to
        // its place, where the map shows it next time.
        if (!show && piece.hovered)
            EndHover(piece);
        piece.image.SetVisible(show);
        piece.text.SetVisible(show && frame == stMapPiece::FRAME_OPEN);
        piece.extraText.SetVisible(show && frame == stMapPiece::FRAME_FINAL);
    }
    if (!show)
        m_loadingScreen.SetVisible(false);
}

void CWorldMap::RefreshConditions()
{
    CGameStore* store = GameServices::GetStore();
    CLevelManager* levels = GameServices::GetLevelManager();
    // Without a store, only the first sector is open.
    int unlocked = store ? store->GetUnlockedSectors() : 1;
    // A store may count more sectors than the map has.
    if (unlocked > m_sectors.GetSize())
        unlocked = m_sectors.GetSize();
    // Number of sectors that have levels; the piece at that index is the final piece.
    const int levelSectors = levels ? levels->GetSectorCount() : 0;
    int done = 0;
    for (int j = 0; j < m_sectors.GetSize(); ++j)
    {
        stMapPiece& piece = m_sectors[j];
        const bool open = j < unlocked;
        // Example: 5 pieces and levelSectors 4. With unlocked 3, pieces 0 and 1 are done, 2 is
        // open and clickable, and 3 and 4 are locked. With unlocked 5, pieces 0 to 3 are done
        // (done reaches 4) and piece 4 turns final and not clickable.
        const bool laterUnlocked = j + 1 < unlocked;
        // Only a sector the store does not yet report as discovered is recorded and announced with
        // a sound.
        if (open && store && !store->IsSectorDiscovered(j))
        {
            store->AddDiscoveredSector(j, true);
            ScreenParts::PlaySound(L"WorldMap_NewAreaAvailable");
        }
        // Only the last unlocked sector is clickable; done ones are not.
        piece.clickable = open && !laterUnlocked;
        if (laterUnlocked)
        {
            piece.image.SetFrame(stMapPiece::FRAME_DONE);
            ++done;
        }
        else if (j == levelSectors && done == levelSectors)
        {
            piece.image.SetFrame(stMapPiece::FRAME_FINAL);
            piece.clickable = false;
        }
        else
            piece.image.SetFrame(open ? stMapPiece::FRAME_OPEN : stMapPiece::FRAME_LOCKED);
    }
}

bool CWorldMap::OnMouseMove(int x, int y, int, int, int)
{
    // A chosen sector is starting: the map is gone.
    if (m_selected != -1)
        return false;
    for (int i = 0; i < m_sectors.GetSize(); ++i)
    {
        stMapPiece& piece = m_sectors[i];
        // Only clickable pieces react, so done, locked and final frames are left alone.
        if (!piece.clickable)
            continue;
        if (QuorrelGames::PointInPolygon(piece.polygon, static_cast<float>(x), static_cast<float>(y)))
        {
            piece.image.SetFrame(stMapPiece::FRAME_HOVERED);
            // The frame is set on every move inside; the sound and the text move happen only on
            // entering.
            if (!piece.hovered)
            {
                ScreenParts::PlaySound(L"WorldMap_AreaHover");
                piece.hovered = true;
                // The hovered flag pairs this move with the one back in EndHover, so each move out
                // has exactly one move back.
                piece.text.MoveBy(&piece.textGrowOffset);
            }
        }
        else
        {
            piece.image.SetFrame(stMapPiece::FRAME_OPEN);
            if (piece.hovered)
                EndHover(piece);
        }
    }
    return false;
}

void CWorldMap::EndHover(stMapPiece& piece)
{
    const tagPOINT2D back = {-piece.textGrowOffset.x, -piece.textGrowOffset.y};
    piece.text.MoveBy(&back);
    piece.hovered = false;
}

bool CWorldMap::OnLeftButtonUp(int x, int y, int)
{
    // One click chooses: a second one while the sector starts does nothing.
    if (m_selected != -1)
        return false;
    int chosen = -1;
    // Pieces are tried in index order, and the first hit wins where polygons overlap.
    for (int i = 0; i < m_sectors.GetSize() && chosen == -1; ++i)
        if (m_sectors[i].clickable &&
            QuorrelGames::PointInPolygon(m_sectors[i].polygon, static_cast<float>(x), static_cast<float>(y)))
            chosen = i;
    if (chosen == -1)
        return false;
    // Set before anything else, so later moves and clicks stop at their -1 check.
    m_selected = chosen;
    // The loading screen stands alone: nothing of the map stays under it to
    // show through its fades.
    ShowMap(false);
    m_loadingScreen.SetVisible(true);
    ScreenParts::ShowMouseCursor(false);
    // The new timer id lands in m_startTimer, which OnTimerComplete matches.
    GameServices::StartTimer(m_startTimer, this, START_DELAY_MS);
    ScreenParts::StopSound(MUSIC);
    ScreenParts::PlaySound(m_sectors[chosen].cue);
    return false;
}

void CWorldMap::OnClick(const wchar_t* name)
{
    if (name && qeString(name).Compare(L"mainmenubutton") == 0)
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
}

void CWorldMap::OnTimerComplete(int timerId)
{
    // Timers other than the pending start timer are ignored.
    if (timerId == -1 || timerId != m_startTimer)
        return;
    m_startTimer = -1;
    if (m_selected < 0 || m_selected >= m_sectors.GetSize())
        return;
    CGameStore* store = GameServices::GetStore();
    CLevelManager* levels = GameServices::GetLevelManager();
    bool started = false;
    if (store && levels)
    {
        // Starts from the level the store saved for this sector; Advance's result decides whether
        // play began.
        levels->SetStartLevel(store->GetSavedLevelForSector(m_selected));
        started = levels->Advance();
    }
    // The piece's frame is reset and the pick cleared whether or not play started.
    m_sectors[m_selected].image.SetFrame(stMapPiece::FRAME_OPEN);
    m_selected = -1;
    // Nothing left to start in that sector: the map comes back rather than
    // leaving the player before a loading screen.
    if (!started)
    {
        m_loadingScreen.SetVisible(false);
        ShowMap(true);
        ScreenParts::ShowMouseCursor(true);
        ScreenParts::PlaySound(MUSIC);
    }
}
