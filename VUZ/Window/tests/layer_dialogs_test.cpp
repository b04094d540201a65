/*
 * Drives the layer manager and the about box through their real windows: rows are clicked, buttons
 * pressed, and the result is read back from the list, the model and the message box log. The
 * LayerManager fixture starts each of its tests with an emptied model, a fresh application and an
 * open manager, and takes them down in the reverse order. Changes to the model reach the list by
 * messages, so a test runs RunUntilIdle before it reads counts or selects rows after such a
 * change. The about box is run both on a worker, with this thread pressing its button, and on the
 * window thread, where its own loop must share the quit message with the application.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Window/VUZ_AboutDlg.h"
#include "VUZ/Window/VUZ_ManageLayersDlg.h"

using namespace VUZ;
using shell_test::App;
using shell_test::LayerNamed;
namespace win = platform::win;
namespace pt = platform::test;

namespace {

using Dlg = CManageLayersDlg;

// Leftovers of earlier tests would show up as rows.
void ClearModel()
{
    // Held to the end of the function, so it covers the deletion of the entities as well as that
    // of the layers.
    detail::EntityAccessGuard lock;
    {
        // Entities go first, and this list is gone before the layers are deleted. Counting upwards
        // while deleting needs a list that does not shrink with each deletion; otherwise every
        // second entity would be skipped.
        CEntityListAll<CRealEntity> all;
        for (int i = 0; i < all.Size(); ++i)
            delete all[i];
    }
    CEntityListAll<CLayer> layers;
    for (int i = 0; i < layers.Size(); ++i)
        delete layers[i];
    // Restarts the numbering, so that the next application's first layer is again Layer-001 and
    // the first one added by the New button is Layer-002, the names the tests look for.
    CLayer::ResetLayerNumber();
}

// The new set lands on the current layer. Callers don't delete it: what a test leaves behind is
// deleted by ClearModel in TearDown.
CPointSet* NewPoints(bool selected = false)
{
    auto* p = new CPointSet;
    p->Unlock();
    p->SetSelected(selected);
    return p;
}

// Compares addresses and never reads through e, so it can be asked about an entity that has
// already been deleted. A new entity at the same address would count as live, so tests ask before
// they create more.
bool IsLive(const CRealEntity* e)
{
    CEntityListAll<CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        if (all[i] == e)
            return true;
    return false;
}

// Joins caption and text, so "Error: Unable to hide the current layer" is a box captioned "Error".
// The log keeps growing until ClearMessageBoxLog, hence the clearing between the steps of a test.
std::vector<std::string> Boxes()
{
    std::vector<std::string> out;
    for (const pt::BoxRecord& b : pt::MessageBoxLog())
        out.push_back(b.caption + ": " + b.text);
    return out;
}

// The application with the layers it creates (recycler, Layer-001) and an open manager.
class LayerManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the application starts, because starting creates the recycler and
        // Layer-001 that the tests count on.
        ClearModel();
        app.emplace();
        ASSERT_EQ(app->Start(), 0);
        CManageLayersDlgWrapper::ShowDialog();
        dlg = CManageLayersDlgWrapper::GetDialogWindow();
        ASSERT_NE(dlg, nullptr);
        list = win::ListCtrl(win::GetDlgItem(dlg, Dlg::kList));
        pt::ClearMessageBoxLog();
    }
    void TearDown() override
    {
        // Asks for the window anew instead of using dlg, which a test may have closed already.
        // Pressing OK is the manager's normal way to close.
        if (HWND w = CManageLayersDlgWrapper::GetDialogWindow())
            pt::PressButton(win::GetDlgItem(w, win::IDOK));
        // Messages still queued are handled while the application exists; the operation is
        // destroyed next, then the application, and the model last.
        pt::RunUntilIdle();
        COperation::DestroyCurrent();
        app.reset();
        ClearModel();
    }

    HWND Button(int id) const { return win::GetDlgItem(dlg, id); }
    bool Press(int id) const { return pt::PressButton(Button(id)); }
    // Selects the rows of the named layers, in row order.
    void Select(std::initializer_list<const char*> names)
    {
        // The first matching row is clicked without the adding flag and so replaces the selection;
        // later matches are added to it. With no names nothing is clicked and the old selection
        // stays.
        bool first = true;
        for (int row = 0; row < list.GetItemCount(); ++row)
            for (const char* n : names)
                if (list.GetItemText(row, 0) == n) {
                    pt::ClickList(list.m_hWnd, row, false, !first);
                    first = false;
                }
    }
    // Gives the columns Visible, Status and Entities as [0], [1] and [2]. An unknown layer gives
    // an empty vector, so a caller that indexes the result must know that the row exists.
    std::vector<std::string> Row(const char* name) const
    {
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == name)
                return {list.GetItemText(row, 1), list.GetItemText(row, 2), list.GetItemText(row, 3)};
        return {};
    }
    int RowOf(const char* name) const
    {
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == name)
                return row;
        return -1;
    }

    // Optional, so that SetUp can clear the model before the application is built and TearDown can
    // clear it after the application has gone.
    std::optional<App> app;
    HWND dlg = nullptr;
    win::ListCtrl list;
};

TEST_F(LayerManager, ListsTheLayersAndOpensOnce)
{
    EXPECT_TRUE(win::IsWindowVisible(dlg));
    char caption[64] = {};
    win::GetWindowTextA(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "Manage Layers");
    const char* headings[] = {"Layer", "Visible", "Status", "Entities"};
    const int widths[] = {150, 60, 60, 60};
    ASSERT_EQ(list.GetColumnCount(), 4);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(list.GetColumnHeading(c), headings[c]);
        EXPECT_EQ(list.GetColumnWidth(c), widths[c]);
    }
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 0), "recycler");
    EXPECT_EQ(Row("recycler"), (std::vector<std::string>{"No", "", "0"}));
    EXPECT_EQ(Row("Layer-001"), (std::vector<std::string>{"Yes", "Current", "0"}));
    // The item data ties a row to its layer by address; row 1 is Layer-001, which is current.
    EXPECT_EQ(list.GetItemData(1), reinterpret_cast<uintptr_t>(CLayer::GetCurrentLayer()));

    // Entities made on a worker refresh the list through the window thread.
    std::thread worker([] {
        NewPoints();
        NewPoints();
    });
    worker.join();
    // Both entities exist by now, but their refresh waits in this thread's message queue, so the
    // row still shows 0.
    EXPECT_EQ(Row("Layer-001")[2], "0");
    pt::RunUntilIdle();
    EXPECT_EQ(Row("Layer-001")[2], "2");

    // A second request, from a command worker, opens nothing and leaves the first as it is.
    const int windows = win::GetLiveWindowCount();
    std::atomic<bool> done{false};
    std::thread second([&] {
        CManageLayersDlgWrapper::ShowDialog();
        done.store(true);
    });
    // Messages are handled while the worker runs. A plain join could wait for ever if ShowDialog
    // needs the window thread to answer.
    while (!done.load()) {
        pt::RunUntilIdle();
        std::this_thread::yield();
    }
    second.join();
    // Comparing the number of live windows would also reveal a second manager that was created but
    // not shown.
    EXPECT_EQ(win::GetLiveWindowCount(), windows);
    EXPECT_TRUE(win::IsWindowVisible(dlg));
    EXPECT_EQ(CManageLayersDlgWrapper::GetDialogWindow(), dlg);
}

TEST_F(LayerManager, ButtonsFollowTheSelection)
{
    Press(Dlg::kNew);
    ASSERT_EQ(list.GetItemCount(), 3);
    struct Case {
        std::initializer_list<const char*> rows;
        bool makeCurrent, deleteShowHide, move;
    };
    // Make Current and Move Selected need exactly one row, while Delete, Show and Hide need at
    // least one. The last case shows that the recycler among the rows does not disable them;
    // refusing it is left to the commands.
    const Case cases[] = {
        {{}, false, false, false},
        {{"Layer-002"}, true, true, true},
        {{"Layer-001", "Layer-002"}, false, true, false},
        {{"recycler", "Layer-001", "Layer-002"}, false, true, false},
    };
    for (const Case& c : cases) {
        // A rebuild clears the selection.
        CManageLayersDlgWrapper::UpdateDialog();
        pt::RunUntilIdle();
        Select(c.rows);
        // The number of rows, 0 to 3, is different in each case and so names the one that failed.
        SCOPED_TRACE(static_cast<int>(c.rows.size()));
        EXPECT_TRUE(win::IsWindowEnabled(Button(Dlg::kNew)));
        EXPECT_EQ(win::IsWindowEnabled(Button(Dlg::kMakeCurrent)), c.makeCurrent);
        for (int id : {Dlg::kDelete, Dlg::kShow, Dlg::kHide})
            EXPECT_EQ(win::IsWindowEnabled(Button(id)), c.deleteShowHide);
        EXPECT_EQ(win::IsWindowEnabled(Button(Dlg::kMoveSelected)), c.move);
    }
}

TEST_F(LayerManager, ShowHideAndMakeCurrent)
{
    Press(Dlg::kNew);
    Select({"Layer-001", "Layer-002"});
    // A refusal concerns just its own row: the current layer stays visible with one error box, and
    // Layer-002 is hidden all the same.
    ASSERT_TRUE(Press(Dlg::kHide));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: Unable to hide the current layer"}));
    EXPECT_EQ(Row("Layer-001")[0], "Yes");
    EXPECT_EQ(Row("Layer-002")[0], "No");

    Select({"recycler", "Layer-002"});
    ASSERT_TRUE(Press(Dlg::kShow));
    EXPECT_EQ(Row("recycler")[0], "Yes");
    EXPECT_EQ(Row("Layer-002")[0], "Yes");

    pt::ClearMessageBoxLog();
    Select({"recycler"});
    ASSERT_TRUE(Press(Dlg::kMakeCurrent));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: Unable to make recycler the current layer"}));
    EXPECT_EQ(Row("Layer-001")[1], "Current");

    CLayer::GetCurrentLayer()->SetVisible(true);
    // Hidden on purpose: making a layer current must also show it, which the "Yes" in its row
    // confirms below.
    LayerNamed("Layer-002")->SetVisible(false);
    Select({"Layer-002"});
    const int lines = app->Lines();
    ASSERT_TRUE(Press(Dlg::kMakeCurrent));
    EXPECT_EQ(CLayer::GetCurrentLayer(), LayerNamed("Layer-002"));
    EXPECT_EQ(Row("Layer-002"), (std::vector<std::string>{"Yes", "Current", "0"}));
    EXPECT_EQ(Row("Layer-001")[1], "");
    ASSERT_EQ(app->Lines(), lines + 1);
    EXPECT_EQ(app->Line(lines), "Current layer changed to Layer-002");

    // A double click is "Make Current"; without a row nothing changes.
    pt::ClickList(list.m_hWnd, RowOf("Layer-001"), true);
    EXPECT_EQ(CLayer::GetCurrentLayer(), LayerNamed("Layer-001"));
    // Row -1 stands for a click beside the rows.
    pt::ClickList(list.m_hWnd, -1, true);
    EXPECT_EQ(CLayer::GetCurrentLayer(), LayerNamed("Layer-001"));
}

TEST_F(LayerManager, Rename)
{
    Press(Dlg::kNew);
    const int row = RowOf("Layer-002");
    Select({"Layer-002"});
    // Names are compared without regard to case, so "LAYER-001" clashes with Layer-001. The result
    // 0 refuses the edit, and the row keeps its old text.
    EXPECT_EQ(pt::EndLabelEdit(list.m_hWnd, row, "LAYER-001"), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: Layer name already exists"}));
    EXPECT_EQ(list.GetItemText(row, 0), "Layer-002");
    // Escape during the edit.
    pt::ClearMessageBoxLog();
    Select({"Layer-002"});
    pt::EndLabelEdit(list.m_hWnd, row, nullptr);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NE(LayerNamed("Layer-002"), nullptr);

    Select({"recycler"});
    pt::EndLabelEdit(list.m_hWnd, RowOf("recycler"), "bin");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: Unable to rename the recycle layer"}));
    EXPECT_NE(LayerNamed("recycler"), nullptr);

    // The current layer's new name reaches the status bar; the edited row wins over the first
    // selected one.
    pt::ClearMessageBoxLog();
    // The recycler is row 0 and the first selected one. If the rename went by the selection
    // instead of the edited row, it would be refused with an error box.
    Select({"recycler", "Layer-001"});
    pt::EndLabelEdit(list.m_hWnd, RowOf("Layer-001"), "Upper jaw");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(CLayer::GetCurrentLayer()->GetName(), CZPK_String("Upper jaw"));
    EXPECT_EQ(pt::StatusText(Window.GetStatusBar().GetHwnd(), 1), "Upper jaw");
    EXPECT_NE(RowOf("Upper jaw"), -1);
    EXPECT_NE(LayerNamed("recycler"), nullptr);
}

TEST_F(LayerManager, DeleteDestroysEntitiesOutright)
{
    Press(Dlg::kNew);
    Press(Dlg::kNew);
    CLayer* doomed = LayerNamed("Layer-002");
    CLayer* kept = LayerNamed("Layer-003");
    std::vector<CPointSet*> on;
    for (int i = 0; i < 3; ++i) {
        on.push_back(NewPoints());
        on.back()->SetLayer(doomed);
    }
    // Moved on before its first layer goes.
    CPointSet* moved = NewPoints(true);
    moved->SetLayer(doomed);
    // Handles the pending refreshes before rows are selected, because the rebuild they cause would
    // clear the selection.
    pt::RunUntilIdle();
    Select({"Layer-003"});
    // Just the selected entity moves to the selected layer; the three unselected sets stay on
    // Layer-002 and go down with it.
    ASSERT_TRUE(Press(Dlg::kMoveSelected));
    EXPECT_EQ(moved->GetLayer(), kept);

    Select({"recycler", "Layer-001", "Layer-002"});
    // Two of the three rows are refused, with one box each, and the third is still deleted.
    // Recycler, Layer-001 and Layer-003 remain.
    ASSERT_TRUE(Press(Dlg::kDelete));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error: Unable to delete the recycler layer",
                                                 "Error: Unable to delete the current layer"}));
    EXPECT_EQ(LayerNamed("Layer-002"), nullptr);
    EXPECT_EQ(RowOf("Layer-002"), -1);
    ASSERT_EQ(list.GetItemCount(), 3);
    for (CPointSet* p : on)
        EXPECT_FALSE(IsLive(p));
    // The deleted layer's entities must not turn up on the recycler, where deleting a single
    // entity puts it.
    EXPECT_EQ(CLayer::GetRecycleLayer()->GetEntityCount(), 0);
    EXPECT_TRUE(IsLive(moved));
    EXPECT_EQ(Row("Layer-003")[2], "1");
}

// A tool that holds an entity, as the control-mesh editor holds its control-point sets.
// What it saw outlives it: a cancel ends and destroys the operation.
struct HoldingSeen {
    CPointSet* held = nullptr;
    int cancels = 0;
    bool heldAliveAtCancel = false;
};

struct HoldingTool : COperation {
    // Keeps a reference, so the HoldingSeen object must outlive the operation.
    explicit HoldingTool(HoldingSeen& s) : seen(s) {}
    void OnCancel() override
    {
        ++seen.cancels;
        // Looks the entity up during the cancel itself. If the layer were deleted first, the tool
        // would be told too late and would hold a dangling pointer.
        seen.heldAliveAtCancel = IsLive(seen.held);
    }
    HoldingSeen& seen;
};

TEST_F(LayerManager, DeleteAndMoveCancelTheRunningToolFirst)
{
    Press(Dlg::kNew);
    CLayer* other = LayerNamed("Layer-002");
    HoldingSeen tool;
    tool.held = NewPoints(true);
    tool.held->SetLayer(other);
    COperation::Launch<HoldingTool>(tool);
    pt::RunUntilIdle();

    // A refused deletion leaves the tool running.
    Select({"Layer-001"});
    // Layer-001 is the current layer, so the deletion is refused before anything is cancelled.
    Press(Dlg::kDelete);
    EXPECT_EQ(tool.cancels, 0);
    Select({"Layer-002"});
    Press(Dlg::kDelete);
    EXPECT_EQ(tool.cancels, 1);
    EXPECT_TRUE(tool.heldAliveAtCancel);
    EXPECT_EQ(COperation::GetCurrent(), nullptr);

    HoldingSeen mover;
    // This set is on the current layer Layer-001, and Move Selected sends it to the recycler. The
    // tool has to be cancelled here too, although the entity survives.
    mover.held = NewPoints(true);
    COperation::Launch<HoldingTool>(mover);
    pt::RunUntilIdle();
    Select({"recycler"});
    Press(Dlg::kMoveSelected);
    EXPECT_EQ(mover.cancels, 1);
    EXPECT_TRUE(mover.heldAliveAtCancel);
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    EXPECT_EQ(mover.held->GetLayer(), CLayer::GetRecycleLayer());
}

TEST_F(LayerManager, MoveOntoAFullVisibleRecycler)
{
    CLayer* recycler = CLayer::GetRecycleLayer();
    recycler->SetMaxEntityCount(2);
    CPointSet* a = NewPoints(true);
    CPointSet* b = NewPoints(true);
    // Older on the recycler, but later in the entity list than a and b.
    CPointSet* binned = NewPoints();
    binned->Delete();
    binned->SetSelected(true);
    pt::RunUntilIdle();
    Select({"recycler"});
    Press(Dlg::kShow);
    Select({"recycler"});
    // The recycler holds binned and has room for 2. Adding a makes 2, and adding b would make 3,
    // so the oldest, binned, must go. As binned is selected too, putting it on the recycler again
    // after a and b would make it the newest, and a would be lost instead.
    ASSERT_TRUE(Press(Dlg::kMoveSelected));
    EXPECT_FALSE(IsLive(binned));
    EXPECT_EQ(a->GetLayer(), recycler);
    EXPECT_EQ(b->GetLayer(), recycler);
    EXPECT_EQ(Row("recycler")[2], "2");
}

TEST_F(LayerManager, DoneHidesTheRecyclerAndCloses)
{
    Select({"recycler"});
    Press(Dlg::kShow);
    ASSERT_TRUE(CLayer::GetRecycleLayer()->IsVisible());
    ASSERT_TRUE(Press(win::IDOK));
    EXPECT_FALSE(CLayer::GetRecycleLayer()->IsVisible());
    EXPECT_FALSE(win::IsWindow(dlg));
    EXPECT_EQ(CManageLayersDlgWrapper::GetDialogWindow(), nullptr);
    pt::RunUntilIdle();
    // Refreshes after the close reach nobody; the manager opens again.
    NewPoints();
    CManageLayersDlgWrapper::UpdateDialog();
    pt::RunUntilIdle();
    CManageLayersDlgWrapper::ShowDialog();
    HWND again = CManageLayersDlgWrapper::GetDialogWindow();
    ASSERT_NE(again, nullptr);
    // Set directly, so that the hidden recycler at the end can only come from closing with Escape,
    // which has to clean up as the Done button does.
    CLayer::GetRecycleLayer()->SetVisible(true);
    pt::Key(win::VK_ESCAPE, true, again);
    pt::RunUntilIdle();
    EXPECT_FALSE(win::IsWindow(again));
    EXPECT_FALSE(CLayer::GetRecycleLayer()->IsVisible());
    EXPECT_EQ(CManageLayersDlgWrapper::GetDialogWindow(), nullptr);
}

// ---- the about box ----

// Tells the test the box's window as soon as it exists, and can act in its place.
struct WatchedAbout : CAboutDlg {
    // A promise can be set just once, so each object serves for a single Run.
    std::promise<HWND> created;
    // Called on the thread that creates the box, before its message loop starts; what it posts
    // waits in the queue for that loop.
    std::function<void(HWND)> onCreate;
    bool OnInitDialog() override
    {
        created.set_value(GetSafeHwnd());
        if (onCreate)
            onCreate(GetSafeHwnd());
        return true;
    }
};

// Returns at most 4095 characters; the zeroed buffer gives an empty string if no text is copied.
std::string TextOf(HWND w)
{
    char buffer[4096] = {};
    win::GetWindowTextA(w, buffer, sizeof buffer);
    return buffer;
}

TEST(AboutBox, OkEndsItsCommandOnAWorker)
{
    App app("[Application]\nMultiThread=1\n");
    ASSERT_EQ(app.Start(), 0);
    WatchedAbout about;
    std::future<HWND> created = about.created.get_future();
    std::thread worker([&] { about.Run(); });
    // Blocks until the worker has created the window.
    HWND box = created.get();
    // The texts are set after the creation: wait for the window to be shown.
    const std::string name = Info.GetApplicationName();
    while (!win::IsWindowVisible(box))
        std::this_thread::yield();
    EXPECT_EQ(TextOf(box), name);
    EXPECT_EQ(TextOf(win::GetDlgItem(box, CAboutDlg::kText)), name + "\r\n" + CAboutDlg::GetNotice());
    EXPECT_NE(std::string(CAboutDlg::GetNotice()).find("\r\n"), std::string::npos);
    ASSERT_TRUE(pt::PressButton(win::GetDlgItem(box, win::IDOK)));
    // Returns only if pressing OK, from this thread, has ended Run on the worker.
    worker.join();
    EXPECT_FALSE(win::IsWindow(box));
}

TEST(AboutBox, OnTheWindowThreadTheApplicationStillEnds)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    {
        // OK: the loop ends with the window, nothing is left for the application's loop.
        WatchedAbout about;
        // Posted, not sent, so that the button press is handled by the box's loop after the
        // initialisation has finished.
        about.onCreate = [](HWND w) {
            win::PostMessageA(w, win::WM_COMMAND, win::MakeWParam(win::IDOK, win::BN_CLICKED), 0);
        };
        about.Run();
        EXPECT_EQ(about.GetSafeHwnd(), nullptr);
        win::MSG m;
        // Looks for a left-over quit message without removing it. One left here would end the
        // application's own loop as soon as it started.
        EXPECT_FALSE(win::PeekMessageA(&m, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_NOREMOVE));
    }
    // The application's quit while the box is up ends the box's loop and then the application.
    WatchedAbout about;
    about.onCreate = [](HWND) { win::PostQuitMessage(0); };
    about.Run();
    // The window still exists, which shows that Run ended by the quit message and not by a button.
    EXPECT_NE(about.GetSafeHwnd(), nullptr);
    const HWND main = app.Main();
    // Returns only because the box's loop passed the quit on. Had the loop kept it, the
    // application would wait here for ever. The main window's handle is taken beforehand for the
    // check that follows.
    app.Run();
    EXPECT_FALSE(win::IsWindow(main));
}

} // namespace
