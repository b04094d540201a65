/*
 * Exercises menus, bars, scroll bars, message boxes, file dialogs and template dialogs without a
 * user. Calls from platform::test such as ClickMenu, Scroll, PressButton and PushAnswer play the
 * user's part; the effect is read back through getters, text dumps or the messages the Recorder
 * kept for the main window. The menu and scroll tests run the queue with RunUntilIdle before they
 * look at the Recorder. Answers, box log and Recorder are shared between tests, so the fixture
 * resets them.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/win/win_controls.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_test.h"
#include "recorder.h"

using namespace wintest;
namespace pt = platform::test;

namespace {

// Tests below expect exact log sizes and an empty answer queue at their start, which SetUp
// provides. TearDown does not drop unused answers; the next SetUp does.
class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        Recorder::Get().Clear();
        pt::ClearAnswers();
        pt::ClearMessageBoxLog();
        main = CreateTestWindow();
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override
    {
        pw::DestroyWindow(main);
        // Runs before the Clear, so that messages caused by the destruction are not left for a
        // later test.
        pt::RunUntilIdle();
        Recorder::Get().Clear();
    }
    pw::HWND main = nullptr;
};

} // namespace

TEST_F(Controls, MenuTreeDumpAndClick)
{
    pw::HMENU bar = pw::CreateMenu();
    pw::HMENU file = pw::CreatePopupMenu();
    // With MF_POPUP the id argument carries the submenu's handle, hence the cast.
    ASSERT_TRUE(pw::AppendMenuA(bar, pw::MF_POPUP, reinterpret_cast<uintptr_t>(file), "&File"));
    pw::MENUITEMINFOA item;
    item.fMask = pw::MIIM_FTYPE | pw::MIIM_STATE | pw::MIIM_ID | pw::MIIM_DATA | pw::MIIM_STRING;
    item.fType = pw::MFT_STRING;
    item.fState = pw::MFS_ENABLED;
    item.wID = 1005;
    item.dwItemData = 1;
    item.dwTypeData = "Open...";
    // Position -1 appends at the end.
    ASSERT_TRUE(pw::InsertMenuItemA(file, -1, true, &item));
    ASSERT_TRUE(pw::AppendMenuA(file, pw::MF_SEPARATOR, 0, nullptr));
    // The struct is used again and dwItemData is not reset, which is why "Exit" shows data=1 in
    // the dump as well.
    item.wID = 1006;
    item.fState = pw::MFS_GRAYED;
    item.dwTypeData = "Exit";
    ASSERT_TRUE(pw::InsertMenuItemA(file, -1, true, &item));
    ASSERT_TRUE(pw::SetMenu(main, bar));
    EXPECT_TRUE(pw::DrawMenuBar(main));

    EXPECT_EQ(pt::MenuDump(main), "popup \"&File\"\n"
                                  "  item \"Open...\" id=1005 state=0x0 data=1\n"
                                  "  separator\n"
                                  "  item \"Exit\" id=1006 state=0x3 data=1\n");
    EXPECT_EQ(pw::GetMenuItemCount(file), 3);

    EXPECT_TRUE(pt::ClickMenu(1005));
    EXPECT_FALSE(pt::ClickMenu(1006)); // greyed
    EXPECT_FALSE(pt::ClickMenu(4711));
    pt::RunUntilIdle();
    auto commands = Recorder::Get().Of(pw::WM_COMMAND);
    // Just the click on 1005 got through; the greyed and the unknown id sent nothing. A high word
    // of 0 marks a command that comes from a menu.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(pw::LoWord(commands[0].wParam), 1005);
    EXPECT_EQ(pw::HiWord(commands[0].wParam), 0);

    // Removing the bar's popups leaves them alive.
    EXPECT_TRUE(pw::RemoveMenu(bar, 0, pw::MF_BYPOSITION));
    // The bar held one popup, so position 0 no longer exists. Its submenu still has its three
    // items, since RemoveMenu detaches where DestroyMenu would destroy.
    EXPECT_FALSE(pw::RemoveMenu(bar, 0, pw::MF_BYPOSITION));
    EXPECT_EQ(pw::GetMenuItemCount(bar), 0);
    EXPECT_EQ(pw::GetMenuItemCount(file), 3);
    EXPECT_TRUE(pw::DestroyMenu(file));
    // A destroyed menu counts as -1, which tells it from an empty one with 0.
    EXPECT_EQ(pw::GetMenuItemCount(file), -1);
    // The window gives up the bar first, so it does not keep the handle of a destroyed menu.
    pw::SetMenu(main, nullptr);
    pw::DestroyMenu(bar);
}

TEST_F(Controls, ToolBarStatusBarAndProgress)
{
    pw::ToolBarCtrl tb;
    pw::RECT client;
    pw::GetClientRect(main, &client);
    ASSERT_TRUE(tb.Create(pw::TBSTYLE_TOOLTIPS, client, main, 4000));
    EXPECT_EQ(tb.AddBitmap(19, 106), 0);
    EXPECT_EQ(tb.AddBitmap(20, 106), -1);
    pw::TBBUTTON b[2];
    b[0].fsStyle = pw::TBSTYLE_SEP;
    b[1].iBitmap = 3;
    b[1].idCommand = 1003;
    b[1].fsState = pw::TBSTATE_ENABLED;
    ASSERT_TRUE(tb.AddButtons(2, b));
    b[1].iBitmap = -1;
    // An enabled button with image -1 is refused. Had it been added, the count after the deletion
    // below would be 2 and not 1.
    EXPECT_FALSE(tb.AddButtons(1, &b[1]));
    pw::RECT r;
    ASSERT_TRUE(tb.GetItemRect(1, &r));
    // The separator takes 8 pixels and the button 24, so the button spans 8 to 32. The tool tip
    // below is registered on this same rectangle.
    EXPECT_EQ(r.left, 8);
    EXPECT_EQ(r.right, 32);
    ASSERT_NE(tb.GetToolTips(), nullptr);
    EXPECT_TRUE(tb.GetToolTips()->AddTool(main, "Open a file", &r, 1003));
    EXPECT_EQ(pt::ToolbarDump(tb.m_hWnd), "separator\nbutton id=1003 image=3 state=0x4\n"
                                          "tool \"Open a file\" id=1003 rect=8,2,32,24\n");
    EXPECT_TRUE(tb.DeleteButton(0));
    EXPECT_EQ(tb.GetButtonCount(), 1);
    EXPECT_FALSE(tb.DeleteButton(5));

    pw::MoveWindow(main, 0, 0, 1000, 700, true);
    pw::StatusBarCtrl sb;
    ASSERT_TRUE(sb.Create(0, pw::RECT{}, main, 4010));
    const int W = 1000;
    // These are right edges: a part starts where the one before it ends. Part 3 therefore runs
    // from 300 to 1000 - 320 = 680.
    const int edges[9] = {100, 200, 300, W - 320, W - 240, W - 160, W - 80, W - 40, W};
    ASSERT_TRUE(sb.SetParts(9, edges));
    ASSERT_TRUE(sb.GetRect(3, &r));
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.right, 680);
    ASSERT_TRUE(sb.SetText("Ready", 0, 0));
    // Nine parts have the indexes 0 to 8.
    EXPECT_FALSE(sb.SetText("x", 9, 0));
    EXPECT_EQ(pt::StatusText(sb.m_hWnd, 0), "Ready");
    EXPECT_EQ(pt::StatusText(sb.m_hWnd, 1), "");
    // A new text set by a worker wakes the window thread to draw it: an idle loop would go on
    // showing the old one on a desktop.
    pt::RunUntilIdle();
    // The queue has just been emptied and join waits for the worker, so what the next RunUntilIdle
    // handles stems from this SetText.
    std::thread([&] { sb.SetText("Working...", 0, 0); }).join();
    EXPECT_GT(pt::RunUntilIdle(), 0);

    pw::ProgressCtrl pb;
    ASSERT_TRUE(pb.Create(pw::WS_VISIBLE, r, main, 1));
    pb.SetRange(0, 100);
    pb.SetStep(30);
    // StepIt returns the position before the step: 0 here, while the bar moves to 30. Two more
    // steps bring it to 90.
    EXPECT_EQ(pb.StepIt(), 0);
    pb.StepIt();
    pb.StepIt();
    EXPECT_EQ(pb.GetPos(), 90);
    pb.StepIt(); // past the top: starts again
    // 90 + 30 = 120 passes the top by 20, and that excess becomes the new position.
    EXPECT_EQ(pb.GetPos(), 20);
    // SetPos also returns the old position. Unlike a step, a value beyond the range is clamped:
    // 500 becomes 100.
    EXPECT_EQ(pb.SetPos(500), 20);
    EXPECT_EQ(pb.GetPos(), 100);
    EXPECT_TRUE(pb.DestroyWindow());
    EXPECT_EQ(pb.GetPos(), 0); // dead control: nothing
}

TEST_F(Controls, ScrollBars)
{
    pw::HWND h0 = pw::CreateWindowExA(0, "SCROLLBAR", "", pw::WS_CHILD | pw::WS_VISIBLE | pw::SBS_HORZ, 30, 35, 900, 20,
                                      main, 5000, nullptr, nullptr);
    // Both bars have the id 5000, so the id cannot tell them apart; the handle in lParam can. This
    // one is created without WS_VISIBLE and still takes the scripted scroll below.
    pw::HWND v0 = pw::CreateWindowExA(0, "SCROLLBAR", "", pw::WS_CHILD | pw::SBS_VERT, 994, 60, 20, 600, main, 5000,
                                      nullptr, nullptr);
    ASSERT_TRUE(pw::SetScrollRange(h0, pw::SB_CTL, 0, 1000, true));
    pw::SetScrollPos(h0, pw::SB_CTL, 500, true);
    EXPECT_EQ(pw::GetScrollPos(h0, pw::SB_CTL), 500);
    EXPECT_EQ(pw::GetScrollLimit(h0), 1000);
    // Returns the previous 500 and clamps the new value to the limit 1000.
    EXPECT_EQ(pw::SetScrollPos(h0, pw::SB_CTL, 5000, true), 500);
    EXPECT_EQ(pw::GetScrollPos(h0, pw::SB_CTL), 1000);

    // The command window's own bar: range, page and position at once.
    pw::SCROLLINFO si;
    si.fMask = pw::SIF_RANGE | pw::SIF_PAGE | pw::SIF_POS;
    si.nMax = 40;
    si.nPage = 10;
    si.nPos = 40;
    // A page of 10 must fit into the range up to 40, so the last position is 40 - 10 + 1 = 31 and
    // the requested 40 is cut to it.
    EXPECT_EQ(pw::SetScrollInfo(main, pw::SB_VERT, &si, true), 31);

    ASSERT_TRUE(pt::Scroll(h0, pw::SB_PAGEUP, 0));
    ASSERT_TRUE(pt::Scroll(v0, pw::SB_THUMBTRACK, 321));
    pt::RunUntilIdle();
    auto h = Recorder::Get().Of(pw::WM_HSCROLL);
    auto v = Recorder::Get().Of(pw::WM_VSCROLL);
    ASSERT_EQ(h.size(), 1u);
    ASSERT_EQ(v.size(), 1u);
    // The low word holds the scroll code, 2 for SB_PAGEUP and 5 for SB_THUMBTRACK; the high word
    // holds the dragged position. The message goes to the parent window, with the bar's handle in
    // lParam.
    EXPECT_EQ(pw::LoWord(h[0].wParam), 2);
    EXPECT_EQ(h[0].lParam, reinterpret_cast<intptr_t>(h0));
    EXPECT_EQ(pw::LoWord(v[0].wParam), 5);
    EXPECT_EQ(pw::HiWord(v[0].wParam), 321);
    EXPECT_EQ(h[0].window, main);

    pw::DestroyWindow(h0);
    EXPECT_EQ(pw::GetScrollPos(h0, pw::SB_CTL), 0);
}

TEST_F(Controls, BoxesAnswerFromTheScript)
{
    int answers[4] = {};
    // The boxes run on a thread other than the window's. The array needs no lock, because it is
    // read only after join.
    std::thread worker([&] {
        pt::PushAnswer("Yes");
        answers[0] = pw::MessageBoxA(nullptr, "The application is busy - are you sure you want to exit?", "Note",
                                     pw::MB_YESNO);
        // The one answer is used up, so this box and the next take their defaults: No for a Yes/No
        // box, Cancel for OK/Cancel.
        answers[1] = pw::MessageBoxA(nullptr, "Quit?", "Note", pw::MB_YESNO);
        answers[2] = pw::MessageBoxA(nullptr, "Go on?", "Note", pw::MB_OKCANCEL | pw::MB_ICONINFORMATION);
        pt::PushAnswer("Yes"); // does not fit an OK box
        answers[3] = pw::MessageBoxA(nullptr, "Test failures encountered", "Note", pw::MB_OK);
    });
    worker.join();
    EXPECT_EQ(answers[0], pw::IDYES);
    EXPECT_EQ(answers[1], pw::IDNO);
    EXPECT_EQ(answers[2], pw::IDCANCEL);
    EXPECT_EQ(answers[3], pw::IDOK);
    const auto log = pt::MessageBoxLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].caption, "Note");
    EXPECT_EQ(log[0].answer, "Yes");
    EXPECT_EQ(log[3].text, "Test failures encountered");
}

TEST_F(Controls, FileDialogs)
{
    // A pair is a label and its pattern. Neither "||" nor a single "|" at the end adds an empty
    // pair.
    struct Case {
        const char* filter;
        std::size_t pairs;
    } cases[] = {{"Script (*.csf)|*.csf||", 1}, {"View Files (*.zod)|*.zod|", 1}, {"A|*.a|B|*.b", 2}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(pw::ParseFileFilter(c.filter).size(), c.pairs) << c.filter;
    // Builds a filter of at least 10000 characters. Labels are numbered from 0, so the last label
    // must carry the count minus one; a filter cut short anywhere would break that or lose the
    // pattern.
    std::string huge;
    for (int i = 0; huge.size() < 10000; ++i)
        huge += "Kind " + std::to_string(i) + "|*.k" + std::to_string(i) + "|";
    const auto all = pw::ParseFileFilter(huge.c_str());
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().first, "Kind " + std::to_string(all.size() - 1)); // nothing cut

    // The answer has no extension, so the dialog adds its default "csf".
    pt::PushAnswer("/data/script");
    pw::FileDialog open(true, "csf", nullptr, pw::OFN_HIDEREADONLY, "Script (*.csf)|*.csf||");
    open.m_title = "Import";
    ASSERT_EQ(open.DoModal(), pw::IDOK);
    EXPECT_EQ(open.GetPathName(), "/data/script.csf");
    EXPECT_EQ(open.GetFileExt(), "csf");

    // A tab separates the paths of a multiple choice.
    pt::PushAnswer("/data/a.stl\t/data/b.stl");
    pw::FileDialog many(true, "stl", nullptr, pw::OFN_ALLOWMULTISELECT, "STL|*.stl||");
    ASSERT_EQ(many.DoModal(), pw::IDOK);
    std::vector<std::string> got;
    // GetNextPathName moves pos on as it returns a path; 0 marks the end.
    for (auto pos = many.GetStartPosition(); pos != 0;)
        got.push_back(many.GetNextPathName(pos));
    EXPECT_EQ(got, (std::vector<std::string>{"/data/a.stl", "/data/b.stl"}));

    pw::FileDialog save(false, "zod", nullptr, pw::OFN_OVERWRITEPROMPT, "View Files (*.zod)|*.zod|");
    EXPECT_EQ(save.DoModal(), pw::IDCANCEL); // empty queue
    EXPECT_EQ(save.GetPathName(), "");
    // After a cancel there is no path to walk, so the start position is already the end mark.
    EXPECT_EQ(save.GetStartPosition(), 0u);
    pt::PushAnswer("Cancel");
    EXPECT_EQ(save.DoModal(), pw::IDCANCEL);
    // Four DoModal calls ran, and the two cancelled ones are logged too. The caption of the first
    // comes from m_title.
    EXPECT_EQ(pt::MessageBoxLog().size(), 4u);
    EXPECT_EQ(pt::MessageBoxLog()[0].caption, "Import");
}

namespace {

// Fills its list when it is initialised and then just writes down what its handlers receive, so
// that the test can compare commands and notifications in their order.
class LayerDialog : public pw::Dialog {
public:
    bool OnInitDialog() override
    {
        pw::ListCtrl list(GetDlgItem(1127));
        list.InsertColumn(0, "Layer", pw::LVCFMT_LEFT, 150);
        list.InsertColumn(1, "Visible", pw::LVCFMT_LEFT, 60);
        for (int i = 0; i < 3; ++i) {
            // Later calls use the row that InsertItem returns, not the row asked for.
            const int row = list.InsertItem(i, ("Layer-" + std::to_string(i)).c_str());
            list.SetItemText(row, 1, i == 1 ? "No" : "Yes");
            // Row 2 gets 100 + 2 = 102, which the test reads back through a second wrapper of the
            // same control.
            list.SetItemData(row, static_cast<uintptr_t>(100 + i));
        }
        // Both ends are included: rows 0 to 2 count as three redraws.
        list.RedrawItems(0, 2);
        initialised = true;
        return true;
    }
    bool OnCommand(int id, uint32_t code, pw::HWND) override
    {
        commands.emplace_back(id, code);
        return true;
    }
    bool OnNotify(const pw::NMHDR* hdr, intptr_t* result) override
    {
        notes.push_back(hdr->code);
        // The header is the first member of NMLVDISPINFOA, but the cast holds just for codes that
        // send this struct, so the code is tested first. A null text means the edit was cancelled.
        if (hdr->code == pw::LVN_ENDLABELEDITA)
            cancelledEdit = reinterpret_cast<const pw::NMLVDISPINFOA*>(hdr)->item.pszText == nullptr;
        *result = 0;
        return true;
    }
    bool initialised = false;
    bool cancelledEdit = false;
    std::vector<std::pair<int, uint32_t>> commands;
    std::vector<uint32_t> notes;
};

} // namespace

TEST_F(Controls, DialogModelOnItsTemplate)
{
    LayerDialog dlg;
    // OnInitDialog has run by the time Create returns, yet the dialog stays hidden until
    // ShowWindow.
    ASSERT_TRUE(dlg.Create(207, main));
    EXPECT_TRUE(dlg.initialised);
    EXPECT_FALSE(dlg.IsWindowVisible());
    for (int id : {1127, 1133, 1121, 1132, 1052, 1045, 1135, 1})
        EXPECT_NE(dlg.GetDlgItem(id), nullptr) << id;
    char caption[32];
    pw::GetWindowTextA(dlg.GetSafeHwnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Manage Layers");
    dlg.ShowWindow(pw::SW_SHOW);
    EXPECT_TRUE(dlg.IsWindowVisible());

    EXPECT_TRUE(pt::PressButton(dlg.GetDlgItem(1133)));
    pw::EnableWindow(dlg.GetDlgItem(1121), false);
    EXPECT_FALSE(pt::PressButton(dlg.GetDlgItem(1121)));
    // The press on the disabled button left no command behind.
    ASSERT_EQ(dlg.commands.size(), 1u);
    EXPECT_EQ(dlg.commands[0], std::make_pair(1133, pw::BN_CLICKED));

    pw::ListCtrl list(dlg.GetDlgItem(1127));
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetColumnHeading(0), "Layer");
    EXPECT_EQ(list.GetItemText(1, 1), "No");
    EXPECT_EQ(list.GetItemData(2), 102u);
    EXPECT_EQ(list.RedrawCount(), 3);
    ASSERT_TRUE(pt::ClickList(list.m_hWnd, 0));
    // The last argument adds row 2 to the selection instead of replacing row 0. The later double
    // click on row 1 has no such flag and leaves that row alone selected.
    ASSERT_TRUE(pt::ClickList(list.m_hWnd, 2, false, true));
    EXPECT_EQ(list.GetSelectedCount(), 2);
    std::vector<int> walk;
    // The walk starts at -1 and passes the last row found back in until -1 returns.
    for (int i = list.GetNextSelectedItem(-1); i != -1; i = list.GetNextSelectedItem(i))
        walk.push_back(i);
    EXPECT_EQ(walk, (std::vector<int>{0, 2}));
    ASSERT_TRUE(pt::ClickList(list.m_hWnd, 1, true));
    EXPECT_EQ(list.GetSelectedCount(), 1);

    pt::EndLabelEdit(list.m_hWnd, 1, nullptr);
    EXPECT_TRUE(dlg.cancelledEdit);
    pt::EndLabelEdit(list.m_hWnd, 1, "LAYER-0");
    EXPECT_FALSE(dlg.cancelledEdit);
    // The double click brings a single NM_DBLCLK, with no NM_CLICK before it.
    EXPECT_EQ(dlg.notes, (std::vector<uint32_t>{pw::NM_CLICK, pw::NM_CLICK, pw::NM_DBLCLK, pw::LVN_ENDLABELEDITA,
                                                pw::LVN_ENDLABELEDITA}));

    // "Done" ends the dialog; its loop ends with the window.
    pw::PostMessageA(dlg.GetSafeHwnd(), pw::WM_COMMAND, pw::MakeWParam(pw::IDOK, pw::BN_CLICKED), 0);
    // The command was posted, so it waits in the queue until this loop takes it out; the loop then
    // returns the command's id.
    EXPECT_EQ(dlg.RunModalLoop(), pw::IDOK);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);

    pw::Dialog about;
    ASSERT_TRUE(about.Create(195, main));
    EXPECT_NE(about.GetDlgItem(1002), nullptr);
    // The key is sent before the loop runs; Escape ends the dialog as a cancel.
    pt::Key(pw::VK_ESCAPE, true, about.GetSafeHwnd());
    EXPECT_EQ(about.RunModalLoop(), pw::IDCANCEL);
    pw::Dialog none;
    EXPECT_FALSE(none.Create(999, main));
}

TEST_F(Controls, ModalLoopEndsWhenAnotherThreadEndsTheWindow)
{
    // The loop's thread owns the window: a destruction asked for by another thread runs inside
    // the loop's GetMessage, which returns nothing for it.
    std::promise<pw::HWND> created;
    // Hands the window's handle from the owner thread to this one; get() waits until the dialog
    // exists.
    std::future<pw::HWND> window = created.get_future();
    int result = -1;
    std::thread owner([&] {
        pw::Dialog about;
        if (!about.Create(195, main)) {
            // Without this value a failed Create would leave the test waiting in get() for good.
            created.set_value(nullptr);
            return;
        }
        created.set_value(about.GetSafeHwnd());
        result = about.RunModalLoop();
    });
    const pw::HWND w = window.get();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(pw::DestroyWindow(w));
    // The owner writes result, so it may be read only after the join.
    owner.join();
    // The start value -1 is gone, so the loop did return, and with 0 as no button ended the
    // dialog.
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(pw::IsWindow(w));
}
