/*
 * Tests for the edit box widget, made through a panel-kit object from a layout section that the
 * fixture writes. Typed characters are simulated on the fixture's window and reach the box only
 * after Pump runs a renderer frame. The tests check the character limit, that an inactive box or
 * one with no widget leaves the text untouched, and that the layout text carries maxchars.
 */
#include <gtest/gtest.h>

#include <string>

#include "Objects/PanelKit/CEditBox.h"
#include "Objects/PanelKit/CPanelKitInstance.h"
#include "tests/Objects/PanelKit/GuiFixture.h"
#include "tests/support/TestSupport.h"

using QuorrelGames::qeString;

namespace
{
using EditBoxTest = CGuiFixture;

TEST_F(EditBoxTest, ThePlayerTypesIntoAnActiveBoxUpToItsLimit)
{
    // maxchars='5' cuts the seven letters of "Annabel" down to "Annab".
    Settings("", "<edit.name size='200,30' maxchars='5'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"name"));
    object.SetVisible(true);
    object.Update(1.0f);
    IEditBox* edit = dynamic_cast<IEditBox*>(object.GetWidget());
    ASSERT_NE(edit, nullptr);
    edit->SetActive(true);
    for (wchar_t c : std::wstring(L"Annabel"))
        SimulateChar(m_window, c);
    Pump();
    qeString text = L"unchanged";
    edit->GetText(text);
    EXPECT_EQ(text, L"Annab");

    edit->SetActive(false);
    SimulateChar(m_window, L'x');
    Pump();
    edit->GetText(text);
    EXPECT_EQ(text, L"Annab") << "an inactive box takes nothing";

    // Setting empty text on the owning object clears the box, whatever the limit.
    object.SetText(L"");
    edit->GetText(text);
    EXPECT_EQ(text, L"");
    object.Release();
}

TEST_F(EditBoxTest, WithoutAGuiWidgetTheBoxLeavesTheTextAlone)
{
    CEditBox edit;
    edit.SetActive(true);
    qeString text = L"unchanged";
    edit.GetText(text);
    EXPECT_EQ(text, L"unchanged");
}

TEST_F(EditBoxTest, LayoutTextAlwaysWritesTheLimit)
{
    Settings("", "<edit.name size='200,30' font='Menu18'/>");
    CPanelKitInstance object;
    ASSERT_TRUE(object.Create(L"name"));
    qeString out;
    ASSERT_TRUE(object.Describe(out));
    // A section with no maxchars attribute still writes maxchars='0'.
    EXPECT_EQ(out, L"<edit.name\nposition='0,0' size='200,30' font='Menu18' layer='Debug' \nmaxchars='0' \n/>\n\n");
    object.Release();
}
}
