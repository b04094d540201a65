// Radio buttons and combo boxes: the check a click moves between a parent's automatic radio
// buttons, and a combo box's entries, order and choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_test.h"
#include "recorder.h"

namespace choice_controls_test {

namespace pw = platform::win;
namespace pt = platform::test;

// Gives a test its own parent window. The Recorder is one shared object, so it is cleared on both
// sides of a test to keep another test's clicks out of the counts.
class ChoiceControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Recorder::Get().Clear();
        main = wintest::CreateTestWindow();
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override
    {
        pw::DestroyWindow(main);
        // Handles what the destruction left in the queue before the recorder is cleared; the other
        // way round, late messages could be recorded after the clearing.
        pt::RunUntilIdle();
        wintest::Recorder::Get().Clear();
    }
    pw::HWND Child(const char* cls, uint32_t style, int id)
    {
        return pw::CreateWindowExA(0, cls, "", style | pw::WS_CHILD, 0, 0, 50, 14, main, id, nullptr, nullptr);
    }
    // Ids of the clicked controls in the order recorded. WM_COMMAND packs the notification into
    // the high word of wParam and the control's id into the low word, so both have to be split
    // off.
    std::vector<int> Clicked()
    {
        std::vector<int> ids;
        for (const auto& r : wintest::Recorder::Get().Of(pw::WM_COMMAND))
            if (((r.wParam >> 16) & 0xFFFF) == pw::BN_CLICKED)
                ids.push_back(static_cast<int>(r.wParam & 0xFFFF));
        return ids;
    }
    pw::HWND main = nullptr;
};

TEST_F(ChoiceControls, AClickOnAnAutomaticRadioButtonMovesTheCheckToIt)
{
    pw::HWND email = Child("BUTTON", pw::BS_AUTORADIOBUTTON, 10);
    pw::HWND file = Child("BUTTON", pw::BS_AUTORADIOBUTTON, 11);
    pw::HWND manual = Child("BUTTON", pw::BS_RADIOBUTTON, 12);
    pw::HWND push = Child("BUTTON", 0, 13);
    // The check starts on the plain radio button, so the press on file has to clear a button of
    // the other style as well.
    ASSERT_TRUE(pw::CheckDlgButton(main, 12, pw::BST_CHECKED));
    EXPECT_TRUE(pw::IsRadioButton(manual));
    EXPECT_FALSE(pw::IsRadioButton(push));

    ASSERT_TRUE(pt::PressButton(file));
    EXPECT_EQ(pw::IsDlgButtonChecked(main, 11), pw::BST_CHECKED);
    EXPECT_EQ(pw::IsDlgButtonChecked(main, 12), pw::BST_UNCHECKED) << "the other radio buttons of the parent clear";
    ASSERT_TRUE(pt::PressButton(email));
    EXPECT_EQ(pw::IsDlgButtonChecked(main, 10), pw::BST_CHECKED);
    EXPECT_EQ(pw::IsDlgButtonChecked(main, 11), pw::BST_UNCHECKED);

    // A plain radio button leaves the check to its parent; a push button holds none.
    ASSERT_TRUE(pt::PressButton(manual));
    // The press on manual neither checks it nor takes the check from email.
    EXPECT_EQ(pw::IsDlgButtonChecked(main, 12), pw::BST_UNCHECKED);
    EXPECT_EQ(pw::IsDlgButtonChecked(main, 10), pw::BST_CHECKED);
    ASSERT_TRUE(pt::PressButton(push));
    EXPECT_EQ(pw::IsDlgButtonChecked(main, 13), pw::BST_UNCHECKED);
    // A click is reported whether or not it moved a check: 12 and 13 are in the list too.
    EXPECT_EQ(Clicked(), (std::vector<int>{11, 10, 12, 13}));

    // A disabled one takes no click and no check.
    pw::EnableWindow(file, false);
    EXPECT_FALSE(pt::PressButton(file));
    EXPECT_EQ(pw::IsDlgButtonChecked(main, 11), pw::BST_UNCHECKED);
}

TEST_F(ChoiceControls, ComboBoxKeepsItsEntriesAndPutsTheChoiceIntoItsLine)
{
    struct Case {
        uint32_t style;
        std::vector<std::string> order;
    };
    // Both boxes get the same three strings in the same order; just CBS_SORT decides which list
    // results.
    const Case cases[] = {{pw::CBS_DROPDOWN | pw::CBS_SORT, {"123456", "222222", "654321"}},
                          {pw::CBS_DROPDOWN, {"654321", "123456", "222222"}}};
    for (const Case& c : cases) {
        pw::ComboBox box(Child("COMBOBOX", c.style, 20));
        EXPECT_EQ(box.GetCurSel(), -1);
        box.AddString("654321");
        // Chosen while it is the only entry. In the sorted box the two later strings go in front
        // of it, so its index grows from 0 to 2; in the unsorted box it stays 0.
        EXPECT_EQ(box.SetCurSel(0), 0);
        box.AddString("123456");
        box.AddString("222222");
        std::vector<std::string> entries;
        for (int i = 0; i < box.GetCount(); ++i)
            entries.push_back(box.GetLBText(i));
        EXPECT_EQ(entries, c.order);
        // The choice follows its entry when a sorted insert moves it.
        EXPECT_EQ(box.GetLBText(box.GetCurSel()), "654321");

        ASSERT_EQ(box.SetCurSel(1), 1);
        char line[32] = {};
        pw::GetWindowTextA(box.m_hWnd, line, sizeof line);
        EXPECT_EQ(std::string(line), c.order[1]);
        // With three entries the valid indexes are 0 to 2. Index 3 is refused with -1 and also
        // drops the choice made before.
        EXPECT_EQ(box.SetCurSel(3), -1);
        EXPECT_EQ(box.GetCurSel(), -1);
        pw::GetWindowTextA(box.m_hWnd, line, sizeof line);
        EXPECT_EQ(std::string(line), c.order[1]) << "a cleared choice keeps the line";
        EXPECT_EQ(box.GetLBText(5), "");

        box.ResetContent();
        EXPECT_EQ(box.GetCount(), 0);
        EXPECT_EQ(box.GetCurSel(), -1);
        // The next round creates its box with the same id 20 under the same parent, so this one
        // goes first.
        pw::DestroyWindow(box.m_hWnd);
    }
    // A wrapper without a window reports the error value instead of an index.
    EXPECT_EQ(pw::ComboBox(nullptr).AddString("x"), -1);
}

} // namespace choice_controls_test
