/*
 * Builds the theme screens from the "ThemeScreens" settings, puts up the one for the current
 * sector, and turns the continue click into a story advance. Load binds the background, then one
 * picture and four texts per listed screen, then the shared text widgets and the button. Show
 * copies the chosen screen's texts into the shared widgets, and OnClick disables the button before
 * advancing.
 */
#include "Games/Wobbleton/screens/CThemeScreens.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CLevelManager.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "Games/Wobbleton/screens/ScreenParts.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;
using ScreenParts::BindWidget;

namespace
{
const wchar_t* const CONTINUE_BUTTON = L"ts_continuebutton";
}

bool CThemeScreens::Load()
{
    // The panel is made first, so that it lies under the pictures.
    if (!BindWidget(L"themescreen_background", m_background) || !LoadScreens())
        return false;
    // Bound after the pictures, so by the same ordering the words lie over them.
    if (!BindWidget(L"themescreen_heading_text", m_heading) || !BindWidget(L"themescreen_desc1_text", m_description1) ||
        !BindWidget(L"themescreen_desc2_text", m_description2) ||
        !BindWidget(L"themescreen_desc3_text", m_description3))
        return false;
    // The button's clicks come back to this object's OnClick.
    return ScreenParts::BindButton(CONTINUE_BUTTON, m_continueButton, this);
}

bool CThemeScreens::LoadScreens()
{
    CPackages packages;
    IPackages* settings = packages.GetInterface();
    qeArray<qeString, const qeString&> names;
    // A missing settings interface and a missing list both report the same error against
    // "themescreen1".
    if (!settings || !settings->GetNumberedStringList(L"ThemeScreens", L"themescreen", names))
    {
        ReportLevelError(L"ThemeScreens", L"themescreen1", L"missing: the theme screens are named from there on");
        return false;
    }
    // Emptied first, so SetSize sizes an empty array once and no element moves after its widget is
    // bound.
    m_screens.RemoveAll();
    m_screens.SetSize(names.GetSize());
    for (int i = 0; i < names.GetSize(); ++i)
    {
        qeString section;
        // A list entry "a" gives the section "themescreen.a".
        section.Format(L"%s.%s", L"themescreen", static_cast<const wchar_t*>(names[i]));
        stScreen& screen = m_screens[i];
        settings->GetString(section, L"heading", screen.heading);
        settings->GetString(section, L"description1", screen.description1);
        settings->GetString(section, L"description2", screen.description2);
        settings->GetString(section, L"description3", screen.description3);
        qeString image;
        settings->GetString(section, L"image", image);
        // An image that cannot be bound fails the whole load; the screens bound before it stay in
        // the array.
        if (!BindWidget(image, screen.image))
            return false;
    }
    return true;
}

void CThemeScreens::Show(bool show)
{
    if (show)
    {
        CLevelManager* levels = GameServices::GetLevelManager();
        // No level manager gives -1, which like any sector past the list shows no picture, while
        // the background, texts and button still show with whatever text they last held.
        const int sector = levels ? levels->GetCurrentSector() : -1;
        if (sector >= 0 && sector < m_screens.GetSize())
        {
            stScreen& screen = m_screens[sector];
            screen.image.SetVisible(true);
            m_heading.SetText(screen.heading);
            m_description1.SetText(screen.description1);
            m_description2.SetText(screen.description2);
            m_description3.SetText(screen.description3);
        }
    }
    else
    {
        // Every picture is hidden, since which one was shown is not recorded.
        for (int i = 0; i < m_screens.GetSize(); ++i)
            m_screens[i].image.SetVisible(false);
    }
    m_background.SetVisible(show);
    m_heading.SetVisible(show);
    m_description1.SetVisible(show);
    m_description2.SetVisible(show);
    m_description3.SetVisible(show);
    m_continueButton.SetVisible(show);
    // Enabled again on each show, after a click has disabled it.
    m_continueButton.SetEnabled(show);
    m_shown = show;
}

void CThemeScreens::Release() { m_screens.RemoveAll(); }

void CThemeScreens::OnClick(const wchar_t* name)
{
    // Clicks from any other widget pass through untouched.
    if (!name || qeString(name).Compare(CONTINUE_BUTTON) != 0)
        return;
    // A double click would advance the story twice.
    m_continueButton.SetEnabled(false);
    ScreenParts::Advance();
}
