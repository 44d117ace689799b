/*
 * Plays the splash logos before the main menu. Load builds the logo list from the splash settings,
 * keeping a widget only for images whose file exists, and reads the wait and fade durations. Each
 * logo then runs three timers in turn: appear for the fade duration, show for the wait duration,
 * and disappear for the fade duration. The last logo's disappear timer switches to the main menu.
 * The cursor is hidden while this state is active.
 */
#include "Games/Wobbleton/screens/CGameLogos.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/GameStateClasses.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Utils/GamePaths.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
const wchar_t* const SPLASH_SECTION = L"SplashScreens";
const wchar_t* const WAIT_KEY = L"waitduration";
const wchar_t* const FADE_KEY = L"fadeduration";
}

CGameLogos::CGameLogos(const wchar_t* stateName)
    : CGameStateImpl(stateName), m_appearTimer(-1), m_disappearTimer(-1), m_showTimer(-1), m_current(0),
      m_fadeDuration(0), m_waitDuration(0)
{
}

CGameLogos::~CGameLogos() { StopTimers(); }

bool CGameLogos::Load()
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings)
        return false;
    qeString brandingPath;
    qeString extension;
    // The extension is read only when a branding path is given; otherwise both strings stay as
    // constructed.
    if (settings->GetString(SPLASH_SECTION, L"brandingPath", brandingPath))
        settings->GetString(SPLASH_SECTION, L"defaultExtension", extension);
    qeArray<qeString, const qeString&> names;
    if (!settings->GetNumberedStringList(SPLASH_SECTION, L"splash", names) || names.GetSize() == 0)
    {
        ReportLevelError(SPLASH_SECTION, L"splash1", L"missing: the logos screen names its images from there on");
        return false;
    }

    // Which splash images are there decides the array's size first, so that
    // no bound logo is ever moved; a missing image's widget must still bind.
    qeArray<bool, bool> present;
    int count = 0;
    for (int i = 0; i < names.GetSize(); ++i)
    {
        qeString file;
        // The file path is built from the base path, the branding path, the image name and the
        // extension.
        file.Format(L"%s/%s/%s.%s", settings->GetBasePath(), static_cast<const wchar_t*>(brandingPath),
                    static_cast<const wchar_t*>(names[i]), static_cast<const wchar_t*>(extension));
        present.Add(QuorrelGames::DoesFileExist(file));
        if (present[i])
            ++count;
    }
    m_logos.SetSize(count);
    int next = 0;
    qeString key;
    for (int i = 0; i < names.GetSize(); ++i)
    {
        // The key follows the list's own numbering, so the second name is checked under "splash2"
        // whether or not its image exists.
        key.Format(L"splash%d", i + 1);
        if (present[i])
        {
            // next advances only for images that exist, which keeps m_logos in list order without
            // gaps.
            if (!BindWidget(names[i], m_logos[next++], SPLASH_SECTION, key))
                return false;
            continue;
        }
        // A missing image's description is still bound and checked, into a local widget that is
        // then dropped.
        CImageWidget skipped;
        if (!BindWidget(names[i], skipped, SPLASH_SECTION, key))
            return false;
    }

    // Both durations must pass CMediaBounds before use; if either fails, Load fails.
    if (!CMediaBounds::CheckDuration(GetStateName(), WAIT_KEY) ||
        !CMediaBounds::CheckDuration(GetStateName(), FADE_KEY))
        return false;
    // Example: with a fade of 500 and a wait of 2000, each logo takes 500 + 2000 + 500 = 3000 in
    // timer time.
    m_waitDuration = settings->GetInt(GetStateName(), WAIT_KEY, 0);
    m_fadeDuration = settings->GetInt(GetStateName(), FADE_KEY, 0);
    return CGameStateImpl::Load();
}

void CGameLogos::Enter()
{
    // The cursor stays hidden until Exit shows it again.
    ScreenParts::ShowMouseCursor(false);
    StartLogo();
    CGameStateImpl::Enter();
}

void CGameLogos::Exit()
{
    ScreenParts::ShowMouseCursor(true);
    StopTimers();
    CGameStateImpl::Exit();
}

void CGameLogos::Release()
{
    StopTimers();
    m_logos.RemoveAll();
    CGameStateImpl::Release();
}

void CGameLogos::OnTimerComplete(int timerId)
{
    if (timerId == -1)
        return;
    if (timerId == m_appearTimer)
    {
        m_appearTimer = -1;
        // When no image was present m_logos is empty, so the appear and show timers still run but
        // show nothing before the menu.
        if (m_current >= 0 && m_current < m_logos.GetSize())
            m_logos[m_current].SetVisible(true);
        GameServices::StartTimer(m_showTimer, this, m_waitDuration);
    }
    else if (timerId == m_showTimer)
    {
        m_showTimer = -1;
        if (m_current >= 0 && m_current < m_logos.GetSize())
            m_logos[m_current].SetVisible(false);
        GameServices::StartTimer(m_disappearTimer, this, m_fadeDuration);
    }
    else if (timerId == m_disappearTimer)
    {
        m_disappearTimer = -1;
        // Moving on only after the disappear timer means one logo is gone before the next one's
        // appear timer starts.
        ++m_current;
        if (m_current < m_logos.GetSize())
            StartLogo();
        else
            ScreenParts::SwitchTo(GAME_STATE_MAIN_MENU);
    }
}

// The appear timer waits one fade duration before the logo is shown.
void CGameLogos::StartLogo() { GameServices::StartTimer(m_appearTimer, this, m_fadeDuration); }

void CGameLogos::StopTimers()
{
    // All three are stopped so that no timer callback reaches a state that has left or has
    // released its logos.
    for (int* id : {&m_appearTimer, &m_disappearTimer, &m_showTimer})
        GameServices::StopTimer(*id);
}
