#include "Games/Wobbleton/screens/CSinkingShipUI.h"
#include "Games/Wobbleton/core/GameServices.h"

#include "Games/Wobbleton/screens/CSinkingShip.h"
#include "Games/Wobbleton/screens/IntervalParts.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "Games/Wobbleton/screens/UIHelpers.h"

namespace
{
const wchar_t* const START_BUTTON = L"shipstage_start_button";
const wchar_t* const MAIN_MENU_BUTTON = L"shipstage_mainmenu_button";
const wchar_t* const NEXT_LEVEL_BUTTON = L"shipstage_nextlevel_button";
const IntervalParts::stPanelButtons BUTTONS = {START_BUTTON, MAIN_MENU_BUTTON, NEXT_LEVEL_BUTTON};

const CSinkingShipUI::stNames SINKING_SHIP_NAMES = {
    L"sinkingship_entry_background",       L"sinkingship_exit_background",   L"sinkingship_entry_heading_text",
    L"sinkingship_entry_description_text", L"sinkingship_exit_heading_text", L"sinkingship_exit_description_text",
};
}

CSinkingShipUI::CSinkingShipUI() : m_owner(nullptr), m_shown(false), m_nextLevelTimer(-1)
{
    SetNames(SINKING_SHIP_NAMES);
}

CSinkingShipUI::~CSinkingShipUI() { Release(); }

void CSinkingShipUI::SetNames(const stNames& names)
{
    m_entryBackgroundName = names.entryBackground;
    m_exitBackgroundName = names.exitBackground;
    m_entryHeadingName = names.entryHeading;
    m_entryDescriptionName = names.entryDescription;
    m_exitHeadingName = names.exitHeading;
    m_exitDescriptionName = names.exitDescription;
}

bool CSinkingShipUI::Init(CSinkingShip* owner)
{
    m_owner = owner;
    return BindWidget(m_entryBackgroundName, m_entryBackground) && BindWidget(m_exitBackgroundName, m_exitBackground) &&
           ScreenParts::BindButton(START_BUTTON, m_startButton, this) &&
           ScreenParts::BindButton(MAIN_MENU_BUTTON, m_mainMenuButton, this) &&
           ScreenParts::BindButton(NEXT_LEVEL_BUTTON, m_nextLevelButton, this) &&
           BindWidget(m_entryHeadingName, m_entryHeading) && BindWidget(m_entryDescriptionName, m_entryDescription) &&
           BindWidget(m_exitHeadingName, m_exitHeading) && BindWidget(m_exitDescriptionName, m_exitDescription);
}

void CSinkingShipUI::ShowPanel(bool show, bool entry)
{
    const bool showEntry = show && entry;
    const bool showExit = show && !entry;
    m_entryBackground.SetVisible(showEntry);
    m_entryHeading.SetVisible(showEntry);
    m_entryDescription.SetVisible(showEntry);
    m_exitBackground.SetVisible(showExit);
    m_exitHeading.SetVisible(showExit);
    m_exitDescription.SetVisible(showExit);
    IntervalParts::ShowPanelButtons(show, entry, m_startButton, m_mainMenuButton, m_nextLevelButton, m_nextLevelTimer,
                                    this);
    m_shown = show;
}

void CSinkingShipUI::Release() { GameServices::StopTimer(m_nextLevelTimer); }

void CSinkingShipUI::OnClick(const wchar_t* name)
{
    IntervalParts::OnPanelClick(
        name, BUTTONS, m_owner, [this] { m_owner->Start(); }, m_startButton, m_nextLevelButton);
}

void CSinkingShipUI::OnTimerComplete(int timerId)
{
    IntervalParts::OnPanelWaitOver(timerId, m_nextLevelTimer, m_nextLevelButton);
}
