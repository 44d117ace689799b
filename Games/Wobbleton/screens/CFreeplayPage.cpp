/*
 * Binds and fills one page of the free-play picker. Load binds the slot buttons and texts under
 * names built from the page and slot numbers, both counted from 1, and reads the default record
 * list. Show switches every widget on or off; when showing, RefreshRecords reads each slot's
 * record from the store, seeding it from the defaults first if the store has none. A click on a
 * slot button is passed to the owning CFreeplay as a slot number counted from 1.
 */
#include "Games/Wobbleton/screens/CFreeplayPage.h"

#include "foundation/CPackages.h"
#include "Games/Wobbleton/core/CGameStore.h"
#include "Games/Wobbleton/core/GameServices.h"
#include "Games/Wobbleton/core/TextNumbers.h"
#include "Games/Wobbleton/screens/CFreeplay.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Utils/CStringTokenizer.h"

using QuorrelGames::qeString;
using ScreenParts::BindWidget;

CFreeplayPage::CFreeplayPage() : m_owner(nullptr), m_pageIndex(0), m_levelsPerPage(0) {}

bool CFreeplayPage::Load(CFreeplay* owner, int pageIndex, int levelsPerPage)
{
    m_owner = owner;
    m_pageIndex = pageIndex;
    m_levelsPerPage = levelsPerPage;
    m_defaultRecords.RemoveAll();
    CPackages packages;
    // Every page reads the whole list, and each slot indexes it by its level across all pages.
    // Without packages the list stays empty and no record is seeded.
    if (packages.GetInterface())
        packages.GetInterface()->GetNumberedStringList(L"FreeplayLevels", L"freeplay", m_defaultRecords);

    const int page = pageIndex + 1;
    m_levels.SetSize(levelsPerPage);
    qeString name;
    for (int slot = 0; slot < levelsPerPage; ++slot)
    {
        stFreeLevel& level = m_levels[slot];
        // Example: pageIndex 1, slot 0 binds "freeplaypage_2_widget_1".
        name.Format(L"freeplaypage_%d_widget_%d", page, slot + 1);
        if (!ScreenParts::BindButton(name, level.button, this))
            return false;
        name.Format(L"freeplaypage_%d_nametext_%d", page, slot + 1);
        if (!BindWidget(name, level.nameText))
            return false;
        name.Format(L"freeplaypage_%d_movestext_%d", page, slot + 1);
        if (!BindWidget(name, level.movesText))
            return false;
    }
    name.Format(L"freeplaypage_%d_background", page);
    if (!BindWidget(name, m_background))
        return false;
    name.Format(L"freeplaypage_%d_heading", page);
    if (!BindWidget(name, m_heading))
        return false;
    name.Format(L"freeplaypage_%d_description", page);
    return BindWidget(name, m_description);
}

void CFreeplayPage::Show(bool show)
{
    m_background.SetVisible(show);
    m_heading.SetVisible(show);
    m_description.SetVisible(show);
    for (int slot = 0; slot < m_levels.GetSize(); ++slot)
    {
        m_levels[slot].button.SetVisible(show);
        m_levels[slot].nameText.SetVisible(show);
        m_levels[slot].movesText.SetVisible(show);
    }
    if (show)
        RefreshRecords();
}

void CFreeplayPage::RefreshRecords()
{
    CGameStore* store = GameServices::GetStore();
    for (int slot = 0; slot < m_levels.GetSize(); ++slot)
    {
        qeString name;
        int moves = 0;
        // Store levels count from 1: with 8 levels per page, pageIndex 1 and slot 2 give index 10,
        // which is level 11.
        const int index = m_pageIndex * m_levelsPerPage + slot;
        qeString stored;
        int storedMoves = 0;
        const bool hasRecord = store && store->GetFreeplayRecord(index + 1, stored, storedMoves);
        // A default is written only when the store has no record and the list has an entry for
        // this level.
        if (store && !hasRecord && index < m_defaultRecords.GetSize())
        {
            const QuorrelGames::CStringTokenizer parts(m_defaultRecords[index], L',');
            // Only an entry with exactly two comma-separated parts is used; any other entry leaves
            // the slot unseeded.
            if (parts.GetCount() == 2)
            {
                name = parts.GetTokenAt(0);
                moves = TextToInt(parts.GetTokenAt(1));
                store->SetFreeplayRecord(index + 1, name, moves, true);
            }
        }
        // Reading the record again makes a seeded default show just like a stored record. Without
        // a store or a record, the name and moves keep the values set above.
        if (store && store->GetFreeplayRecord(index + 1, stored, storedMoves))
        {
            name = stored;
            moves = storedMoves;
        }
        m_levels[slot].nameText.SetText(name);
        m_levels[slot].movesText.SetTextInt(moves);
    }
}

void CFreeplayPage::Release() { m_levels.RemoveAll(); }

void CFreeplayPage::OnClick(const wchar_t* name)
{
    if (!name || !m_owner)
        return;
    for (int slot = 0; slot < m_levels.GetSize(); ++slot)
    {
        IPanelKit* button = m_levels[slot].button.GetObject();
        const wchar_t* buttonName = button ? button->GetName() : nullptr;
        // Slots whose button has no object or no name are skipped.
        if (buttonName && qeString(buttonName).Compare(name) == 0)
        {
            // The slot is passed counted from 1, as StartLevel expects.
            m_owner->StartLevel(slot + 1);
            return;
        }
    }
}
