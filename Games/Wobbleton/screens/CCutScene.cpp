/*
 * Drives a cut scene state. Load finds the scene name for the level manager's pending id and reads
 * its settings, routes, images, texts and skip button. Enter starts the soundtrack, the finish
 * timer and the first route. Each Update runs three steps in order: it starts the route queued by
 * the last OnFinished, switches to the next image once the current route's stored duration has
 * passed, and shows each subtitle whose play point has arrived; the first subtitle shown also
 * starts the narration. Route callbacks move every image together along the running route. The
 * finish timer or the skip button leads to Finish, which records the scene once and switches
 * state.
 */
#include "Games/Wobbleton/screens/CCutScene.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Windows/ClampedInt.h"
#include "platform/base/Windows/TickCount.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT3D;
using ScreenParts::BindWidget;

namespace
{
const wchar_t* const SKIP_BUTTON = L"cutscene_skipbutton";
const wchar_t* const DURATION_KEY = L"duration";
const wchar_t* const PLAY_POINTS_KEY = L"subtitleplaypoints";

void Sound(const qeString& name, bool play)
{
    if (play)
        ScreenParts::PlaySound(name);
    else
        ScreenParts::StopSound(name);
}
}

CCutScene::CCutScene(const wchar_t* stateName)
    : CGameStateImpl(stateName), m_finishTimer(-1), m_currentImage(0), m_showTitlesOnFrame(1), m_duration(0),
      m_imageSwitchTick(0), m_subtitleStartTick(0), m_currentRoute(0), m_nextRoutePending(false),
      m_moveToWorldMap(true), m_moveToMainMenu(false), m_narrationStarted(false), m_finishing(false)
{
}

CCutScene::~CCutScene() = default;

bool CCutScene::Load()
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    CLevelManager* levels = GameServices::GetLevelManager();
    qeString key;
    // A pending id of 3 gives the key "cutscene3"; with no level manager the key becomes
    // "cutscene-1".
    key.Format(L"%s%d", L"cutscene", levels ? levels->GetPendingCutScene() : -1);
    qeString name;
    // A scene that is not described shows nothing until its time is up.
    if (settings && settings->GetString(L"Scenes", key, name))
    {
        // The name found under "Scenes" picks the section: a name x gives the section
        // "cutscene.x".
        m_section.Format(L"%s.%s", L"cutscene", static_cast<const wchar_t*>(name));
        m_moveToWorldMap = settings->GetBool(m_section, L"moveToWorldMap", true);
        m_moveToMainMenu = settings->GetBool(m_section, L"moveToMainMenu", false);
        m_showTitlesOnFrame = settings->GetInt(m_section, L"showTitlesOnFrame", 1);
        settings->GetNumberedStringList(m_section, L"subtitle", m_subtitles);
        // Both keys are checked by CMediaBounds before the play points are read, and a failure
        // fails the whole load.
        if (!CMediaBounds::CheckDuration(m_section, DURATION_KEY) ||
            !CMediaBounds::CheckDuration(m_section, PLAY_POINTS_KEY))
            return false;
        settings->GetIntList(m_section, PLAY_POINTS_KEY, m_subtitlePlayPoints);
        settings->GetString(m_section, L"soundtrack", m_soundtrack);
        settings->GetString(m_section, L"soundnarration", m_narration);
        if (!LoadContent(m_section) || !BindSkipButton())
            return false;
    }
    // The base load runs for described and undescribed scenes alike.
    return CGameStateImpl::Load();
}

bool CCutScene::LoadContent(const wchar_t* section)
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    m_duration = settings->GetInt(section, DURATION_KEY, 0);
    // The shade is made before the pictures, so that it lies under them.
    if (!BindWidget(L"cutscene_background", m_background) || !LoadRoutes(section) || !LoadImages(section))
        return false;
    qeString text;
    if (!BindWidget(L"cutscene_heading_text", m_headingText))
        return false;
    if (settings->GetString(section, L"heading", text))
        m_headingText.SetText(text);
    if (!BindWidget(L"cutscene_description_text", m_descriptionText))
        return false;
    if (settings->GetString(section, L"description", text))
        m_descriptionText.SetText(text);
    return BindWidget(L"cutscene_subtitle_text", m_subtitleText);
}

bool CCutScene::LoadRoutes(const wchar_t* section)
{
    CPackages packages;
    qeArray<qeString, const qeString&> names;
    if (!packages.GetInterface()->GetNumberedStringList(section, L"path", names))
        return true;
    // Both arrays are sized once, from the name count, before any route object is created, as
    // m_routes requires.
    m_routes.SetSize(names.GetSize());
    m_routeDurations.SetSize(names.GetSize());
    qeString key;
    for (int i = 0; i < names.GetSize(); ++i)
    {
        CRouteKit& route = m_routes[i];
        // Keys count from 1, so route i reads its object settings under "path" followed by i + 1,
        // and the first route uses "path1".
        key.Format(L"path%d", i + 1);
        if (!CMediaBounds::CheckRoute(names[i]) ||
            !ScreenParts::CreateObject(names[i], route.GetObject(), OBJECT_UPDATE, section, key))
            return false;
        route.SetSink(this);
        // The duration is copied here so that AdvanceImages can time image i from this array
        // alone.
        m_routeDurations[i] = route.GetDuration();
    }
    return true;
}

bool CCutScene::LoadImages(const wchar_t* section)
{
    CPackages packages;
    qeArray<qeString, const qeString&> names;
    if (!packages.GetInterface()->GetNumberedStringList(section, L"image", names))
        return true;
    m_images.SetSize(names.GetSize());
    for (int i = 0; i < names.GetSize(); ++i)
        if (!BindWidget(names[i], m_images[i]))
            return false;
    return true;
}

bool CCutScene::BindSkipButton() { return ScreenParts::BindButton(SKIP_BUTTON, m_skipButton, this); }

void CCutScene::Enter()
{
    Sound(m_soundtrack, true);
    // For an undescribed scene, m_duration keeps the 0 from the constructor, and the timer is
    // started with that value.
    GameServices::StartTimer(m_finishTimer, this, m_duration);
    if (m_routes.GetSize() > 0)
    {
        m_currentRoute = 0;
        m_routes[0].Start(0);
        m_narrationStarted = false;
    }
    ShowWidgets(true);
    // Both ticks start at the same moment. AdvanceImages and UpdateSubtitles act only while their
    // tick is nonzero.
    m_subtitleStartTick = m_imageSwitchTick = GetTickCount();
    CGameStateImpl::Enter();
}

void CCutScene::Exit()
{
    Sound(m_soundtrack, false);
    Sound(m_narration, false);
    ShowWidgets(false);
    // The state is marked finished on every exit, whether Finish ran or not.
    SetFinished(true);
    CGameStateImpl::Exit();
}

void CCutScene::Update(float)
{
    StartNextRoute();
    AdvanceImages();
    UpdateSubtitles();
}

void CCutScene::Release() { GameServices::StopTimer(m_finishTimer); }

void CCutScene::ShowWidgets(bool show)
{
    m_background.SetVisible(show);
    m_skipButton.SetVisible(show);
    m_skipButton.SetEnabled(show);
    m_subtitleText.SetVisible(show);
    // The titles start visible only when they belong to the first image.
    ShowTitles(show && m_showTitlesOnFrame == 1);
    for (int i = 0; i < m_images.GetSize(); ++i)
        m_images[i].SetVisible(false);
    if (show && m_images.GetSize() > 0)
        m_images[0].SetVisible(true);
}

void CCutScene::ShowTitles(bool show)
{
    m_headingText.SetVisible(show);
    m_descriptionText.SetVisible(show);
}

void CCutScene::OnTimerComplete(int timerId)
{
    // Completions for any other id are ignored. The id is then reset to -1, the value meaning no
    // timer.
    if (timerId != m_finishTimer)
        return;
    m_finishTimer = -1;
    Finish();
}

void CCutScene::OnProgress(IRouteKit* route, float)
{
    if (!IsActive() || !route)
        return;
    tagPOINT3D position;
    route->GetCurrentPosition(&position);
    // Every image follows the route, not just the visible one, so the next image appears where the
    // previous one stopped.
    for (int i = 0; i < m_images.GetSize(); ++i)
        m_images[i].SetPosition(&position);
}

void CCutScene::OnFinished(IRouteKit* route)
{
    if (!IsActive() || !route)
        return;
    tagPOINT3D end;
    route->GetEndPoint(&end);
    for (int i = 0; i < m_images.GetSize(); ++i)
        m_images[i].SetPosition(&end);
    // The next route is not started inside this callback; the flag lets StartNextRoute start it in
    // the next Update.
    m_nextRoutePending = true;
}

void CCutScene::StartNextRoute()
{
    if (!m_nextRoutePending)
        return;
    m_nextRoutePending = false;
    // The finished route is passed over, not removed: the others stay where
    // their objects know them.
    if (m_currentRoute < m_routes.GetSize())
        ++m_currentRoute;
    if (m_currentRoute < m_routes.GetSize())
        m_routes[m_currentRoute].Start(0);
}

void CCutScene::AdvanceImages()
{
    if (m_imageSwitchTick == 0)
        return;
    if (m_currentImage >= m_images.GetSize())
    {
        m_imageSwitchTick = 0;
        return;
    }
    // An image past the last route has no time of its own: it stays until
    // the scene ends.
    if (m_currentImage >= m_routeDurations.GetSize())
        return;
    const unsigned now = GetTickCount();
    // A tick at or before the last switch waits; otherwise the route's duration must have passed.
    // With a duration of 2000 ms and a switch at tick 10000, the next image shows from tick 12000.
    if (now <= m_imageSwitchTick || now - m_imageSwitchTick < static_cast<unsigned>(m_routeDurations[m_currentImage]))
        return;
    m_imageSwitchTick = now;
    m_images[m_currentImage].SetVisible(false);
    ++m_currentImage;
    if (m_currentImage < m_images.GetSize())
        m_images[m_currentImage].SetVisible(true);
    else
        m_imageSwitchTick = 0;
    // The titles belong to image m_showTitlesOnFrame - 1. With the default of 1 that is image 0,
    // so they hide at the first switch.
    ShowTitles(m_currentImage == ClampedDifference(m_showTitlesOnFrame, 1));
}

void CCutScene::UpdateSubtitles()
{
    // Each subtitle needs its own play point; when the counts differ, no subtitle is shown.
    if (m_subtitleStartTick == 0 || m_subtitles.GetSize() != m_subtitlePlayPoints.GetSize() ||
        m_subtitles.GetSize() == 0)
        return;
    const unsigned elapsed = GetTickCount() - m_subtitleStartTick;
    // Only the front subtitle is checked, so several subtitles whose points have all passed appear
    // one per update.
    if (static_cast<long long>(elapsed) < m_subtitlePlayPoints[0])
        return;
    if (!m_narrationStarted)
    {
        Sound(m_narration, true);
        m_narrationStarted = true;
    }
    m_subtitleText.SetText(m_subtitles[0]);
    // The subtitle and its point are removed together, which keeps the two arrays the same length
    // for the next check.
    m_subtitles.RemoveAt(0);
    m_subtitlePlayPoints.RemoveAt(0);
}

void CCutScene::Finish()
{
    // The skip button and the finish timer may both end the scene in one
    // frame: the story moves on once.
    if (m_finishing)
        return;
    m_finishing = true;
    CGameStore* store = GameServices::GetStore();
    CLevelManager* levels = GameServices::GetLevelManager();
    // Saved at once, as other progress is: a player who quits before the
    // next save must not see the scene again.
    if (store && levels)
        store->AddCutSceneCompleted(levels->GetCurrentLevel(), true);
    // The main menu takes precedence over the world map when both flags are set; with neither
    // flag, the story advances.
    if (m_moveToMainMenu)
        ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
    else if (m_moveToWorldMap)
        ScreenParts::SwitchTo(GAME_STATE_WORLD_MAP);
    else
        ScreenParts::Advance();
}

void CCutScene::OnClick(const wchar_t* name)
{
    // A click on any other name does nothing.
    if (!name || qeString(name).Compare(SKIP_BUTTON) != 0)
        return;
    Finish();
    // Disabling the button stops further skip clicks; a second Finish would return at once in any
    // case.
    m_skipButton.SetEnabled(false);
}
