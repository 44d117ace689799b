#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CClickSink.h"
#include "platform/base/Utils/qeString.h"

class CInterval;

// The panels of a mini-game: the entry panel (background, heading,
// descriptions, start and main-menu buttons), the exit panel (background,
// heading, descriptions and the next-level button, offered
// NEXT_LEVEL_DELAY_MS after the panel appears, or at once for a kind that
// does not wait) and, for a game that counts items, the item icon and
// counter during play. A kind may add a background behind either panel and
// a main-menu button of the exit panel's own. A kind of game names its
// buttons, its counter and its background behind both; each game its
// backgrounds and texts.
class CMiniGamePanel : public CClickSink, public IGameTimerSink
{
public:
    static constexpr int MOST_ENTRY_TEXTS = 4;
    static constexpr int MOST_EXIT_TEXTS = 2;
    static constexpr int NEXT_LEVEL_DELAY_MS = 2000;

    // The panels' buttons, by name; the main-menu button is the entry
    // panel's, and the exit panel has one of its own only when named.
    struct stButtons
    {
        const wchar_t* start;
        const wchar_t* mainMenu;
        const wchar_t* exitMainMenu;
        const wchar_t* nextLevel;
    };

    // What a kind of game's panels hold: the buttons, the background behind
    // both panels, the item icon and counter (null names: none), how many
    // texts each panel has, whether the interval cues sound as a panel shows
    // and whether the next-level button waits.
    struct stKind
    {
        stButtons buttons;
        const wchar_t* background;
        const wchar_t* itemIcon;
        const wchar_t* itemCounter;
        int entryTexts;
        int exitTexts;
        bool cues;
        bool nextLevelWaits;
    };

    // The names of a game's backgrounds and texts, the heading first; the
    // texts beyond its kind's count are left out.
    struct stNames
    {
        const wchar_t* entryBackground;
        const wchar_t* exitBackground;
        const wchar_t* entryTexts[MOST_ENTRY_TEXTS];
        const wchar_t* exitTexts[MOST_EXIT_TEXTS];
    };

    explicit CMiniGamePanel(const stKind& kind);
    virtual ~CMiniGamePanel();
    CMiniGamePanel(const CMiniGamePanel&) = delete;
    CMiniGamePanel& operator=(const CMiniGamePanel&) = delete;

    void SetNames(const stNames& names);
    // The entry panel, the exit panel or neither; the kind's interval cue
    // sounds as a panel shows.
    void ShowPanel(bool show, bool entry);
    bool IsShown() const { return m_shown; }
    // A panel that steps aside is hidden without ending it (no cue, no new
    // wait) and comes back as it was; it still counts as shown.
    void StepAside(bool aside);
    // Stops the next-level wait, which would call a panel that is gone.
    void Release();

    // Start hands the game to the player; main menu and next level leave it
    // (a won game was recorded as it was won). The start and next-level
    // buttons are disabled as they act, so a double click acts once.
    void OnClick(const wchar_t* name) override;

    void OnTimerProgress(int, int, int) override {}
    // The exit panel's wait is over: the next-level button is offered.
    void OnTimerComplete(int timerId) override;

    int GetNextLevelTimer() const { return m_nextLevelTimer; }

protected:
    // Binds the images, the buttons and the texts; false at the first that
    // cannot be made. start hands the game to the player.
    bool Init(CInterval* owner, std::function<void()> start);
    // The icon and "count/goal"; nothing for a kind without them.
    void ShowCounter(bool show, int count, int goal);

private:
    // Every widget of the panels but the next-level button.
    void ShowWidgets(bool showEntry, bool showExit);
    // Shows the next-level button, or starts the wait for it.
    void OfferNextLevel(bool exitShown);

    stButtons m_buttons;
    bool m_cues;
    bool m_nextLevelWaits;
    CInterval* m_owner;
    std::function<void()> m_start;
    std::optional<CImageWidget> m_background;
    CImageWidget m_entryBackground;
    CImageWidget m_exitBackground;
    std::optional<CImageWidget> m_itemIcon;
    CButtonWidget m_startButton;
    CButtonWidget m_mainMenuButton;
    std::optional<CButtonWidget> m_exitMainMenuButton;
    CButtonWidget m_nextLevelButton;
    std::optional<CTextWidget> m_itemCounter;
    // Widgets know their wrappers by address: these only ever grow at the end.
    std::deque<CTextWidget> m_entryTexts;
    std::deque<CTextWidget> m_exitTexts;
    QuorrelGames::qeString m_backgroundName;
    QuorrelGames::qeString m_itemIconName;
    QuorrelGames::qeString m_itemCounterName;
    QuorrelGames::qeString m_entryBackgroundName;
    QuorrelGames::qeString m_exitBackgroundName;
    QuorrelGames::qeString m_entryTextNames[MOST_ENTRY_TEXTS];
    QuorrelGames::qeString m_exitTextNames[MOST_EXIT_TEXTS];
    bool m_shown;
    bool m_entry;         // the entry panel, when shown; else the exit panel
    int m_nextLevelTimer; // -1: none
};
