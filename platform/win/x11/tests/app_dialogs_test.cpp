// The application's dialogs on the desktop, driven with XTest: the layer manager's list and
// buttons, the about box, and the file and colour dialogs that ask the user on the screen.
#include "platform/win/x11/tests/app_fixture.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Window/VUZ_AboutDlg.h"
#include "VUZ/Window/VUZ_ManageLayersDlg.h"
#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Viewport/tests/input_fixture.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_test.h"

using namespace VUZ;
using shell_test::LayerNamed;

namespace {

int RowOf(const pw::ListCtrl& list, const char* name)
{
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == name)
            return row;
    return -1;
}

} // namespace

TEST_F(X11App, LayerManagerWindowListsSelectsHidesRenamesAndCloses)
{
    using Dlg = CManageLayersDlg;
    CManageLayersDlgWrapper::ShowDialog();
    const pw::HWND dlg = CManageLayersDlgWrapper::GetDialogWindow();
    ASSERT_NE(dlg, nullptr);
    const pw::ListCtrl list(pw::GetDlgItem(dlg, Dlg::kList));
    ASSERT_TRUE(PumpUntil([&] { return xs->HasFocus(px::FrameOf(dlg)); }));
    EXPECT_EQ(xs->Utf8(px::FrameOf(dlg), "_NET_WM_NAME"), "Manage Layers");

    ClickOn(pw::GetDlgItem(dlg, Dlg::kNew));
    ASSERT_TRUE(PumpUntil([&] { return RowOf(list, "Layer-002") >= 0; }));
    int lx = 0, ly = 0;
    ASSERT_TRUE(xs->RootPosition(px::XWindowOf(list.m_hWnd), &lx, &ly));
    const int rowHeight = px::ListRowHeight();
    auto clickRow = [&](const char* name, const char* modifier) {
        const int row = RowOf(list, name);
        ASSERT_GE(row, 0) << name;
        if (modifier)
            xs->Key(modifier, true);
        xs->MoveTo(lx + 20, ly + (row + 1) * rowHeight + rowHeight / 2);
        xs->Click(1);
        if (modifier)
            xs->Key(modifier, false);
    };
    // Click, Ctrl-click and Shift-click select rows as the list's owner is told.
    // (No row is clicked twice in a row: that would be a double click.)
    clickRow("recycler", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1 && list.IsItemSelected(RowOf(list, "recycler")); }));
    clickRow("Layer-002", "Control_L");
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 2; }));
    clickRow("Layer-001", "Control_L");
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 3; }));
    clickRow("Layer-002", "Control_L");
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 2 && !list.IsItemSelected(RowOf(list, "Layer-002")); }));
    clickRow("Layer-001", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1; }));
    clickRow("Layer-002", "Shift_L");
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 2 && !list.IsItemSelected(RowOf(list, "recycler")); }));
    clickRow("recycler", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1; }));

    clickRow("Layer-002", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1 && list.IsItemSelected(RowOf(list, "Layer-002")); }));
    ClickOn(pw::GetDlgItem(dlg, Dlg::kHide));
    ASSERT_TRUE(PumpUntil([] { return LayerNamed("Layer-002") && !LayerNamed("Layer-002")->IsVisible(); }));

    // F2, a new name and Enter rename the row's layer; Escape leaves the name as it was.
    // Each click waits for the one before, so no click lands on a row that has since moved.
    auto onlySelected = [&](const char* name) {
        return list.GetSelectedCount() == 1 && list.IsItemSelected(RowOf(list, name));
    };
    clickRow("recycler", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return onlySelected("recycler"); }));
    clickRow("Layer-002", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1 && list.IsItemSelected(RowOf(list, "Layer-002")); }));
    xs->Tap("F2");
    xs->Tap("BackSpace");
    xs->Type("9");
    xs->Tap("Return");
    ASSERT_TRUE(PumpUntil([&] { return LayerNamed("Layer-009") != nullptr && RowOf(list, "Layer-009") >= 0; }));
    clickRow("recycler", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return onlySelected("recycler"); }));
    clickRow("Layer-009", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1 && list.IsItemSelected(RowOf(list, "Layer-009")); }));
    xs->Tap("F2");
    xs->Type("77");
    xs->Tap("Escape");
    xs->Tap("F12"); // a key the dialog ignores marks the end of the edit's keys
    EXPECT_FALSE(PumpUntil([] { return LayerNamed("Layer-00977") != nullptr; }, 500));
    EXPECT_NE(LayerNamed("Layer-009"), nullptr);
    EXPECT_EQ(CManageLayersDlgWrapper::GetDialogWindow(), dlg); // Escape ended the edit, not the dialog

    ClickOn(pw::GetDlgItem(dlg, pw::IDOK));
    EXPECT_TRUE(PumpUntil([] { return CManageLayersDlgWrapper::GetDialogWindow() == nullptr; }));
    EXPECT_TRUE(PumpUntil([&] { return xs->FindClient("Manage Layers") == 0; }));
}

TEST_F(X11App, AboutBoxShowsTheApplicationNameAndClosesWithOk)
{
    const std::string name = Info.GetApplicationName();
    CAboutDlg about;
    std::atomic<bool> clicked{false};
    // The box runs its own loop on this thread: the user acts from a thread of theirs.
    std::thread user([&] {
        unsigned long box = 0;
        int x = 0, y = 0;
        if (!xs->WaitFor([&] { return (box = xs->FindClient(name, frame)) != 0 && xs->HasFocus(box); }) ||
            !Centre(about.GetDlgItem(pw::IDOK), &x, &y)) {
            pw::PostMessageA(about.GetSafeHwnd(), pw::WM_COMMAND, pw::IDCANCEL, 0); // end it anyway
            return;
        }
        xs->MoveTo(x, y);
        xs->Click(1);
        clicked = true;
    });
    about.Run();
    user.join();
    EXPECT_TRUE(clicked.load());
    EXPECT_EQ(about.GetSafeHwnd() == nullptr || !pw::IsWindow(about.GetSafeHwnd()), true);
}

TEST_F(X11App, AboutCommandOnAWorkerEndsWithReady)
{
    // As the Help menu runs it: the command on a worker, the box on the window thread, whose loop
    // serves it; once OK is clicked the command ends and the status bar says "Ready".
    const std::string name = Info.GetApplicationName();
    const int index = vuz_app.FindCommand(CZPK_String("HelpAbout"));
    ASSERT_GE(index, 0);
    std::atomic<bool> done{false}, clicked{false};
    std::thread worker([&] {
        vuz_app.GetMenu()->Execute(index);
        done = true;
    });
    // The user, from a thread of theirs (the box's loop holds the window thread meanwhile), clicks
    // where the template puts OK: its centre at (526.5, 326) of the box's 570 x 341 units.
    std::thread user([&] {
        unsigned long box = 0;
        int x = 0, y = 0, w = 0, h = 0;
        if (!xs->WaitFor([&] { return (box = xs->FindClient(name, frame)) != 0 && xs->HasFocus(box); }, 15000) ||
            !xs->RootPosition(box, &x, &y) || !xs->Size(box, &w, &h))
            return;
        xs->MoveTo(x + static_cast<int>(w * 526.5 / 570), y + static_cast<int>(h * 326.0 / 341));
        xs->Click(1);
        clicked = xs->WaitFor([&] { return xs->FindClient(name, frame) == 0; }, 10000);
        if (!clicked) // missed: closed through the window manager, so that the command still ends
            xs->Run({"wmctrl", "-i", "-c", std::to_string(box)});
    });
    const bool ended = PumpUntil([&] { return done.load(); }, 30000);
    user.join();
    worker.join();
    EXPECT_TRUE(clicked.load());
    EXPECT_TRUE(ended);
    EXPECT_EQ(platform::test::StatusText(VUZ::Window.GetStatusBar().GetHwnd(), 0), "Ready");
}

TEST_F(X11App, ColourDialogTakesTheTypedColourOnTheDesktop)
{
    struct Case {
        const char* typed; // then Return; null: Escape
        int result;
        pw::COLORREF colour;
    } const cases[] = {
        {"255 0 0", pw::IDOK, pw::RGB(255, 0, 0)},
        {"12,34,56", pw::IDOK, pw::RGB(12, 34, 56)},
        {"300 0 0", pw::IDCANCEL, pw::RGB(1, 2, 3)}, // no colour: nothing changes
        {nullptr, pw::IDCANCEL, pw::RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "Escape");
        pw::ColorDialog dlg(pw::RGB(1, 2, 3));
        std::atomic<int> result{0};
        std::thread worker([&] { result = dlg.DoModal(); });
        std::vector<std::string> text;
        std::thread user([&] {
            unsigned long box = 0;
            if (!xs->WaitFor([&] { return (box = xs->FindClient("Color", frame)) != 0 && xs->HasFocus(box); })) {
                xs->Tap("Escape");
                return;
            }
            text = px::OpenBoxText();
            if (c.typed != nullptr) {
                xs->Type(c.typed);
                xs->Tap("Return");
            } else {
                xs->Tap("Escape");
            }
        });
        EXPECT_TRUE(PumpUntil([&] { return result.load() != 0; }, 15000));
        user.join();
        worker.join();
        EXPECT_EQ(result.load(), c.result);
        EXPECT_EQ(dlg.GetColor(), c.colour);
        ASSERT_EQ(text.size(), 3u);
        EXPECT_EQ(text[1], "Now: 1 2 3");
        EXPECT_TRUE(PumpUntil([&] { return xs->FindClient("Color", frame) == 0; }));
    }
}
