#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/screens/CClickSink.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

// The closing screens of the flooding ship: one picture with a heading and
// three lines of description for each sector of the world map, of which the
// current sector's shows, and a continue button that moves the story on.
//
// Section "ThemeScreens" lists the screens as "themescreen1",
// "themescreen2"... in sector order; "themescreen.<name>" gives the screen's
// "image" (a widget), "heading" and "description1" to "description3".
class CThemeScreens : public CClickSink
{
public:
    struct stScreen
    {
        CImageWidget image;
        QuorrelGames::qeString heading;
        QuorrelGames::qeString description1;
        QuorrelGames::qeString description2;
        QuorrelGames::qeString description3;
    };

    CThemeScreens() = default;
    virtual ~CThemeScreens() = default;
    CThemeScreens(const CThemeScreens&) = delete;
    CThemeScreens& operator=(const CThemeScreens&) = delete;

    // The screens, then the texts and the continue button; false without a
    // list of screens or when a widget cannot be made.
    bool Load();
    // Showing puts up the current sector's screen, when it has one, with the
    // texts and the continue button; hiding hides every screen.
    void Show(bool show);
    bool IsShown() const { return m_shown; }
    // Lets the screens' pictures go.
    void Release();

    // The continue button advances the story, once.
    void OnClick(const wchar_t* name) override;

    int GetScreenCount() const { return m_screens.GetSize(); }
    const stScreen& GetScreen(int index) const { return m_screens[index]; }

private:
    bool LoadScreens();

    CButtonWidget m_continueButton;
    // The panel under the picture and the words, which stand over the
    // mini-game's scene.
    CImageWidget m_background;
    CTextWidget m_heading;
    CTextWidget m_description1;
    CTextWidget m_description2;
    CTextWidget m_description3;
    // Sized once while empty and never grown: the widgets know their
    // wrappers by address.
    QuorrelGames::qeArray<stScreen, const stScreen&> m_screens;
    bool m_shown = false;
};
