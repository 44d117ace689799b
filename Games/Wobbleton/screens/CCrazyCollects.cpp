/*
 * Runs the crazy collects interval. LoadLevel loads the base interval, then the field size from
 * the settings, then the panel, the grid, the pygmy controller and the weather effect, and it
 * stops at the first failure. ShowLevel switches the gold pots, spawning, the pygmies, the panel
 * and the weather together. Update advances the pygmies and play only while the interval is
 * moving. When a time change finds the interval timed out, spawning stops and the exit panel
 * shows; the panel's start button calls Start, which hides the panel and starts the clock.
 */
#include "Games/Wobbleton/screens/CCrazyCollects.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

namespace
{
const wchar_t* const SETTINGS = L"CrazyCollects";
}

CCrazyCollects::CCrazyCollects(const wchar_t* stateName)
    : CInterval(stateName, L"CrazyCollects"), m_gridSize{0, 0}, m_squareSize{0.0f, 0.0f}
{
}

CCrazyCollects::~CCrazyCollects() = default;

bool CCrazyCollects::LoadSettings()
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    if (!settings)
        return false;
    // GetIntSize must fill both columns and rows. A failure reports the key and stops the load
    // before any grid is built.
    if (!settings->GetIntSize(SETTINGS, L"gridsize", m_gridSize))
    {
        ReportLevelError(SETTINGS, L"gridsize", L"missing, or not two whole numbers (columns, rows)");
        return false;
    }
    // A field without squares would size the grid negatively.
    if (m_gridSize[0] <= 0 || m_gridSize[1] <= 0)
    {
        ReportLevelError(SETTINGS, L"gridsize", L"the columns and the rows must be more than 0");
        return false;
    }
    if (!settings->GetVector2Size(SETTINGS, L"squaresize", m_squareSize))
    {
        ReportLevelError(SETTINGS, L"squaresize", L"missing, or not two numbers (x, z)");
        return false;
    }
    return true;
}

bool CCrazyCollects::LoadLevel()
{
    if (!CInterval::LoadLevel() || !LoadSettings() || !m_panel.Init(this))
        return false;
    // The settings check only rejects sizes that are not positive, while the grid also rejects too
    // many squares, so this error names the same key.
    if (!m_grid.Init(m_squareSize, m_gridSize))
    {
        ReportLevelError(SETTINGS, L"gridsize", L"more squares than a field can hold");
        return false;
    }
    // The camera keys stay active over the field.
    if (!m_pygmyController.Init(&m_grid) || !LoadPlay(&m_pygmyController))
        return false;
    return ScreenParts::CreateObject(L"weather_effect", m_weatherEffect.GetObject(), 0);
}

void CCrazyCollects::ShowLevel(bool show)
{
    GetGoldPots()->Show(show);
    GetCollectSystem()->SetSpawningEnabled(show);
    m_pygmyController.Show(show);
    m_panel.ShowPanel(show, true);
    m_weatherEffect.SetVisible(show);
    m_weatherEffect.SetActive(show, false);
    CInterval::ShowLevel(show);
}

void CCrazyCollects::Update(float dt)
{
    // While IsMoving is false, neither the pygmies nor play advance.
    if (!IsMoving())
        return;
    m_pygmyController.Update(dt);
    UpdatePlay(dt);
    CInterval::Update(dt);
}

// The menu opens over either panel: the panel steps aside until play
// resumes, so that one panel shows at a time.
void CCrazyCollects::Pause()
{
    m_panel.StepAside(true);
    CInterval::Pause();
}

void CCrazyCollects::Resume()
{
    // Resume runs the base first, and Pause runs it last, so the panel steps aside before the menu
    // opens and returns only after it has gone.
    CInterval::Resume();
    m_panel.StepAside(false);
}

void CCrazyCollects::Exit()
{
    GetCollectSystem()->Stop();
    CInterval::Exit();
}

void CCrazyCollects::Release()
{
    ReleasePlay();
    m_pygmyController.Release();
    m_panel.Release();
    CInterval::Release();
}

void CCrazyCollects::OnTimeChanged(int)
{
    // Only a change that leaves the interval timed out stops spawning and brings up the panel.
    if (!IsTimedOut())
        return;
    GetCollectSystem()->SetSpawningEnabled(false);
    m_panel.ShowPanel(true, false);
}

void CCrazyCollects::Start()
{
    m_panel.ShowPanel(false, true);
    // CTimedObject's Start is called by name, so any override of Start between it and this class
    // is passed over.
    CTimedObject::Start();
}
