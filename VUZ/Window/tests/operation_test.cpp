/*
 * Follows operations through their whole life: launch, mouse events, and an end by cancel,
 * completion, replacement or their own doing. Events arrive directly through the imp_ methods,
 * through the window procedure with app.Send, or by replay, and the probe operations count what
 * reached them in a ProbeCounts that outlives them. A right press takes the operation out of its
 * current place at once and completes it on another thread, so tests call WaitForCompletions
 * before they read the final counts. Several tests run pinned callers, held completions or a
 * waiting prompt alongside, to check that an operation is destroyed exactly once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/tests/probe_operation.h"
#include "platform/win/win_input.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace operation_test {

using namespace VUZ;
using namespace shell_test;
namespace win = platform::win;

namespace {

win::LPARAM At(int x, int y) { return win::MakeLParam(x, y); }

struct OpApp : App {
    OpApp()
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function, which a
        // constructor does not allow.
        EXPECT_EQ(Start(), 0);
        Info.SetScriptFilename("script.csf");
    }
    // Runs before the destructor of App, so the operation goes while the application still exists.
    // Recording and the script flag are set on global objects and would otherwise stay on for
    // later tests.
    ~OpApp()
    {
        COperation::DestroyCurrent();
        Viewport.SetRecording(false);
        vuz_app.SetScriptRunning(false);
    }
    // A missing file reads as an empty script: nothing has been recorded yet.
    std::string Script() const { return home.Exists("script.csf") ? home.Read("script.csf") : ""; }
};

// Ends itself at its second press, as a tool that is done does.
struct EndsOnSecondPress : ProbeOp {
    using ProbeOp::ProbeOp;
    bool LButtonDown(int x, int y, CPoint3f p, CPoint3f d) override
    {
        // The base counts the press first, so the comparison with 2 includes the present call.
        ProbeOp::LButtonDown(x, y, p, d);
        // After DeleteSelf the object may be gone, so nothing but the return follows.
        if (c.mouse == 2)
            DeleteSelf(true);
        return false;
    }
};

// Its completion waits until the test lets it go.
struct SlowCompletion : ProbeOp {
    using ProbeOp::ProbeOp;
    static inline std::atomic<bool> hold{false};
    static inline std::atomic<bool> inside{false};
    void OnComplete() override
    {
        // Tells the test that the completion has begun, then waits. The base is called after the
        // wait, so completes stays 0 while hold is set.
        inside = true;
        while (hold.load())
            win::Sleep(1);
        ProbeOp::OnComplete();
    }
};

// Waits for ever if it is called while SlowCompletion::hold is still set, so the flag has to be
// cleared first.
void WaitForCompletions()
{
    while (COperation::GetLiveCompletionCount() > 0)
        win::Sleep(1);
}

std::atomic<uint32_t> g_tick{0};
std::atomic<int> g_beeps{0};

} // namespace

TEST(Operation, DragRepeatsThePressBeyondTheMinimumDistance)
{
    OpApp app;
    ProbeCounts c;
    c.mousePasses = false;
    auto* op = COperation::Launch<ProbeOp>(c);
    op->SetMinDragDist(7);
    op->imp_LButtonDown(100, 100);
    op->imp_MouseMove(107, 100); // exactly 7: no repetition
    // The press and the move, one call each. The distance must exceed the minimum, so 7 is not
    // enough.
    EXPECT_EQ(c.mouse, 2);
    op->imp_MouseMove(107, 101); // 7.07 from the press
    EXPECT_EQ(c.mouse, 4);       // the repeated press and the move
    EXPECT_EQ(c.lastX, 107);
    // The distance counts from the repeated press at (107, 101). From the first press at (100,
    // 100) it would be about 13 and cause another repetition.
    op->imp_MouseMove(113, 101); // 6 from the new press position
    EXPECT_EQ(c.mouse, 5);
    op->imp_LButtonUp(113, 101);
    op->imp_MouseMove(200, 200); // released: no repetition
    // The release and the move after it bring 5 to 7.
    EXPECT_EQ(c.mouse, 7);

    ProbeCounts none;
    auto* never = COperation::Launch<ProbeOp>(none); // replaces the first, without a cancel
    EXPECT_EQ(c.destroyed, 1);
    EXPECT_EQ(c.cancels, 0);
    never->imp_LButtonDown(0, 0);
    // No minimum distance was set for this operation, so even a long drag repeats nothing: one
    // press and one move.
    never->imp_MouseMove(500, 500);
    EXPECT_EQ(none.mouse, 2);
}

TEST(Operation, ARepetitionThatEndsTheOperationStopsTheMove)
{
    OpApp app;
    ProbeCounts c;
    auto* op = COperation::Launch<EndsOnSecondPress>(c);
    op->SetMinDragDist(7);
    EXPECT_FALSE(op->imp_LButtonDown(10, 10));
    // The move is 20 pixels from the press, so the press is repeated first, and this second press
    // ends the operation. The driver has to notice that before it passes the move on; op must not
    // be used from here on.
    EXPECT_FALSE(op->imp_MouseMove(30, 10));
    EXPECT_EQ(c.destroyed, 1);
    EXPECT_EQ(c.mouse, 2); // the move itself never reached it
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    // Through the window procedure: the move reaches neither the ended operation nor the viewport.
    ProbeCounts w;
    auto* viaWindow = COperation::Launch<EndsOnSecondPress>(w);
    viaWindow->SetMinDragDist(7);
    app.Send(win::WM_LBUTTONDOWN, 0, At(10, 10));
    // Taken after the press, so any further count would be the move arriving at the viewport.
    const int count = Viewport.GetLastInput().count;
    app.Send(win::WM_MOUSEMOVE, win::MK_LBUTTON, At(30, 10));
    EXPECT_EQ(w.destroyed, 1);
    EXPECT_EQ(Viewport.GetLastInput().count, count);
}

TEST(Operation, MoveLeaderFollowsTheCursorUntilSwitchedOff)
{
    OpApp app;
    ProbeCounts c;
    auto* op = COperation::Launch<ProbeOp>(c);
    EXPECT_FALSE(COperation::IsLeaderSet(op->GetLeaderStart()));
    op->DrawMoveLeader(true);
    op->imp_MouseMove(40, 40);
    EXPECT_TRUE(COperation::IsLeaderSet(op->GetLeaderEnd()));
    EXPECT_FALSE(COperation::IsLeaderSet(op->GetLeaderStart())); // nothing drawn before a press
    op->imp_LButtonDown(100, 50);
    op->imp_MouseMove(300, 200);
    CPoint3f press, cursor;
    // The expected ends come from the same conversion of pixels to points that the view offers,
    // with the press for the start and the last move for the end.
    Viewport.GetOrientation().GetNormThroughXY(100, 50, &press, nullptr);
    Viewport.GetOrientation().GetNormThroughXY(300, 200, &cursor, nullptr);
    EXPECT_EQ(op->GetLeaderStart(), press);
    EXPECT_EQ(op->GetLeaderEnd(), cursor);
    op->DrawMoveLeader(false);
    EXPECT_FALSE(COperation::IsLeaderSet(op->GetLeaderStart()));
    EXPECT_FALSE(COperation::IsLeaderSet(op->GetLeaderEnd()));
    op->imp_MouseMove(310, 210);
    EXPECT_FALSE(COperation::IsLeaderSet(op->GetLeaderEnd()));
}

TEST(Operation, RecordsClicksButNeverMovesOrScriptEvents)
{
    OpApp app;
    // Zoom 1/768 in 1024 x 768 makes pixel coordinates odd integers in the view plane.
    CViewport_Orientation& view = Viewport.GetOrientation();
    view.ZoomSetZoom(1.0 / 768.0);
    CPoint3f plane;
    view.GetNormThroughXY(600, 300, &plane, nullptr);
    // Moves the pan by the distance from the present point to the wanted one, which brings pixel
    // (600, 300) onto (12.5, -3.25, 40). These numbers have exact binary forms, so the comparison
    // below and the recorded text can be exact.
    view.PanSetPan(plane + view.PanGetPan() - CPoint3f(12.5f, -3.25f, 40.0f));
    CPoint3f check;
    view.GetNormThroughXY(600, 300, &check, nullptr);
    ASSERT_EQ(check, CPoint3f(12.5f, -3.25f, 40.0f));

    ProbeCounts c;
    COperation::Launch<ProbeOp>(c);
    app.Send(win::WM_LBUTTONDOWN, 0, At(600, 300));
    EXPECT_EQ(app.Script(), ""); // recording off
    Viewport.SetRecording(true);
    app.Send(win::WM_LBUTTONDOWN, 0, At(600, 300));
    app.Send(win::WM_MOUSEMOVE, win::MK_LBUTTON, At(600, 300));
    app.Send(win::WM_LBUTTONUP, 0, At(600, 300));
    // One line for the press and one for the release; the move between them left nothing.
    EXPECT_EQ(app.Script(), "SimLButtonD 12.5 -3.25 40\nSimLButtonU 12.5 -3.25 40\n");
    // While a script runs, its clicks must not be recorded again.
    vuz_app.SetScriptRunning(true);
    app.Send(win::WM_LBUTTONDOWN, 0, At(600, 300));
    app.Send(win::WM_LBUTTONUP, 0, At(600, 300));
    vuz_app.SetScriptRunning(false);
    // Called directly, the method does write a line. It is the moves coming through the window
    // that are left out.
    COperation::GetCurrent()->RecordMouseMove(600, 300);
    app.Send(win::WM_RBUTTONDOWN, 0, At(600, 300));
    app.Send(win::WM_RBUTTONUP, 0, At(600, 300)); // its operation has gone to completion
    WaitForCompletions();
    EXPECT_EQ(app.Script(), "SimLButtonD 12.5 -3.25 40\nSimLButtonU 12.5 -3.25 40\nSimMouseMove 12.5 -3.25 40\n"
                            "SimRButtonD 12.5 -3.25 40\nSimRButtonU 12.5 -3.25 40\n");
}

TEST(Operation, RightButtonCompletesBeepsOnceAndRepeatsNoCommand)
{
    OpApp app;
    SetBeepTickFunction([] { return g_tick.load(); });
    SetBeepSoundFunction([] { ++g_beeps; });
    // A known last beep, whatever beeped before.
    g_tick = 100000;
    Output.Beep();
    // The first beep may have been swallowed, for example after one at 99000. Ten seconds later
    // this one sounds, so the last beep is known to be at 110000.
    g_tick = 110000;
    Output.Beep();
    g_beeps = 0;
    // Gives the application a last command, so that a right press wrongly repeating it would show
    // up as an additional line.
    SetLastCommandIndexForTests(1);
    ProbeCounts c;
    COperation::Launch<ProbeOp>(c);
    const int lines = app.Lines();
    const int viewportEvents = Viewport.GetLastInput().count;
    app.Send(win::WM_RBUTTONDOWN, 0, At(5, 5));
    WaitForCompletions();
    EXPECT_EQ(c.completes, 1);
    EXPECT_EQ(c.destroyed, 1);
    EXPECT_EQ(app.Line(lines), "Done");
    EXPECT_EQ(app.Lines(), lines + 1); // no repeated menu command echoed
    EXPECT_EQ(Viewport.GetLastInput().count, viewportEvents);
    // The release beeps with or without recording, at most once in two seconds.
    ProbeCounts d;
    auto* op = COperation::Launch<ProbeOp>(d);
    // 2001 after the beep at 110000, so it sounds. The release at 114000 is just 1999 later and
    // stays silent, and the one at 114002 is 2001 later and sounds again.
    g_tick = 112001;
    op->imp_RButtonUp(5, 5);
    g_tick = 114000;
    op->imp_RButtonUp(5, 5);
    EXPECT_EQ(g_beeps, 1);
    g_tick = 114002;
    op->imp_RButtonUp(5, 5);
    EXPECT_EQ(g_beeps, 2);
    // Taken out again, so that later tests don't run on this test's standing clock.
    SetBeepTickFunction(nullptr);
    SetBeepSoundFunction(nullptr);
}

TEST(Operation, MenuCommandCancelsBeforeItRuns)
{
    OpApp app;
    ProbeCounts c;
    COperation::Launch<ProbeOp>(c);
    const int lines = app.Lines();
    app.Send(win::WM_COMMAND, 1000);
    EXPECT_EQ(c.cancels, 1);
    EXPECT_EQ(c.destroyed, 1);
    // Not an exact count, because the command may write lines of its own. The first new line being
    // the cancel shows the order.
    ASSERT_GT(app.Lines(), lines);
    EXPECT_EQ(app.Line(lines), "Operation cancelled");
}

TEST(Operation, EventsDuringACompletionEndNothingTwice)
{
    OpApp app;
    struct Case {
        const char* name;
        int event; // 0 Escape, 1 a second right press, 2 a new operation, 3 a menu command
    };
    for (const Case& k : {Case{"escape", 0}, Case{"right press", 1}, Case{"new operation", 2}, Case{"menu", 3}}) {
        SCOPED_TRACE(k.name);
        ProbeCounts c, next;
        SlowCompletion::hold = true;
        // Both flags are static and keep their values from the case before.
        SlowCompletion::inside = false;
        COperation::Launch<SlowCompletion>(c);
        app.Send(win::WM_RBUTTONDOWN, 0, At(5, 5));
        // The event must arrive in the middle of the completion, so the test waits until
        // OnComplete has been entered.
        while (!SlowCompletion::inside.load())
            win::Sleep(1);
        // The completing operation is no longer current, which is why none of the events below can
        // cancel or complete it again.
        EXPECT_EQ(COperation::GetCurrent(), nullptr);
        if (k.event == 0)
            app.Send(win::WM_KEYDOWN, win::VK_ESCAPE);
        else if (k.event == 1)
            app.Send(win::WM_RBUTTONDOWN, 0, At(5, 5));
        else if (k.event == 2)
            COperation::Launch<ProbeOp>(next);
        else
            app.Send(win::WM_COMMAND, 1000);
        EXPECT_EQ(c.cancels, 0);
        EXPECT_EQ(c.destroyed, 0);
        SlowCompletion::hold = false;
        WaitForCompletions();
        EXPECT_EQ(c.completes, 1);
        EXPECT_EQ(c.destroyed, 1);
        // The end of the old completion must not take the newly launched operation with it.
        EXPECT_EQ(next.destroyed, 0);
        COperation::DestroyCurrent();
        // Only the "new operation" case launched next, so only there is something left to destroy.
        EXPECT_EQ(next.destroyed, k.event == 2 ? 1 : 0);
    }
}

TEST(Operation, ThreadedEndsDestroyEachOperationOnce)
{
    OpApp app;
    constexpr int kOperations = 200;
    // Sized once at the start: the operations refer to their elements, which a growing vector
    // would move.
    std::vector<ProbeCounts> counts(kOperations);
    std::atomic<bool> stop{false};
    // Pinned callers on other threads, as the render thread and a replay are.
    std::vector<std::thread> callers;
    for (int t = 0; t < 2; ++t)
        callers.emplace_back([&] {
            while (!stop.load())
                if (COperationPin op = COperation::PinnedCurrent())
                    op->imp_Render();
        });
    for (int i = 0; i < kOperations; ++i) {
        COperation::Launch<ProbeOp>(counts[i]);
        // Takes turns between a cancel, a completion followed by further events, a plain
        // completion and a replacement.
        switch (i % 4) {
        case 0: app.Send(win::WM_KEYDOWN, win::VK_ESCAPE); break;
        case 1:
            // The first press starts the completion. The second press and Escape find no current
            // operation and must not end this one again.
            app.Send(win::WM_RBUTTONDOWN, 0, At(1, 1));
            app.Send(win::WM_RBUTTONDOWN, 0, At(1, 1));
            app.Send(win::WM_KEYDOWN, win::VK_ESCAPE);
            break;
        case 2:
            app.Send(win::WM_RBUTTONDOWN, 0, At(1, 1));
            break;      // the next operation is made while the completion may run
        default: break; // replaced by the next
        }
    }
    // The last round, 199, falls under the default case and has no successor to replace it, so it
    // is destroyed here.
    COperation::DestroyCurrent();
    WaitForCompletions();
    stop = true;
    for (auto& t : callers)
        t.join();
    for (int i = 0; i < kOperations; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(counts[i].destroyed, 1);
        // At most one, as a replaced operation is neither completed nor cancelled.
        EXPECT_LE(counts[i].completes + counts[i].cancels, 1);
    }
}

// Its Render reads what only its own constructor sets: a frame that draws it half built sees
// the mark unset.
struct MarkedOnceBuilt : ProbeOp {
    static constexpr int kBuilt = 0x5eed;
    static inline std::atomic<int> halfBuilt{0};
    static inline std::atomic<int> drawn{0};
    // The mark is set after the constructor of ProbeOp has returned. An operation made current
    // during its base's construction could be drawn before that.
    explicit MarkedOnceBuilt(ProbeCounts& counts) : ProbeOp(counts), mark(kBuilt) {}
    void Render() override
    {
        if (mark != kBuilt)
            ++halfBuilt;
        ++drawn;
    }
    int mark;
};

TEST(Operation, TheRenderThreadDrawsOnlyWholeOperations)
{
    OpApp app;
    constexpr int kRounds = 2000;
    std::vector<ProbeCounts> counts(kRounds);
    MarkedOnceBuilt::halfBuilt = 0;
    MarkedOnceBuilt::drawn = 0;
    std::atomic<bool> stop{false};
    // Draws the current operation in a loop, as every frame of the render thread does.
    std::thread frames([&] {
        while (!stop.load())
            if (COperationPin op = COperation::PinnedCurrent())
                op->imp_Render();
    });
    for (int i = 0; i < kRounds; ++i)
        COperation::Launch<MarkedOnceBuilt>(counts[i]); // each replaces the one before
    // Without a drawn frame, a halfBuilt of 0 would prove nothing. The last operation must still
    // be current here, or the loop might never end; that is why DestroyCurrent comes after it.
    while (MarkedOnceBuilt::drawn.load() == 0)
        win::Sleep(1);
    COperation::DestroyCurrent();
    stop = true;
    frames.join();
    EXPECT_EQ(MarkedOnceBuilt::halfBuilt.load(), 0);
    for (int i = 0; i < kRounds; ++i)
        ASSERT_EQ(counts[i].destroyed, 1) << i;
}

std::string g_answer = "unset";
struct AsksOnCompletion : ProbeOp {
    using ProbeOp::ProbeOp;
    void OnComplete() override
    {
        // Counts the completion before the prompt blocks, so the count can rise while the question
        // is still to come.
        ProbeOp::OnComplete();
        g_answer = CZPK_Input::GetString("Annotation text").GetString();
    }
};

TEST(Operation, ShutdownEndsACompletionWaitingForAPrompt)
{
    ProbeCounts c;
    {
        // The inner scope destroys the application before the final checks, so they see the state
        // after a full shutdown.
        App app;
        ASSERT_EQ(app.Start(), 0);
        COperation::Launch<AsksOnCompletion>(c);
        app.Send(win::WM_RBUTTONDOWN, 0, At(5, 5));
        while (!vuz_app.IsPromptActive() && c.completes == 0)
            win::Sleep(1);
        // The loop above may end on the count alone, before the prompt is up; this one makes sure
        // that the completion really waits in it.
        while (!vuz_app.IsPromptActive())
            win::Sleep(1);
        // Called while the completion sits in GetString on its own thread. End has to release the
        // prompt and wait for the completion, or it would still be counted as live right
        // afterwards.
        app.End();
        EXPECT_EQ(COperation::GetLiveCompletionCount(), 0);
    }
    EXPECT_EQ(c.destroyed, 1);
    EXPECT_EQ(g_answer, "");
}

TEST(Operation, PressOpenGetsItsReleaseThoughTheOperationSwallowsIt)
{
    OpApp app;
    ProbeCounts c;
    c.mousePasses = false;
    COperation::Launch<ProbeOp>(c);
    const int count = Viewport.GetLastInput().count;
    app.Send(win::WM_LBUTTONUP, 0, At(4, 4));
    EXPECT_EQ(Viewport.GetLastInput().count, count); // no open press: swallowed
    COperation::DestroyCurrent();

    // The viewport's press opens before the operation becomes current.
    app.Send(win::WM_LBUTTONDOWN, win::MK_LBUTTON, At(4, 4));
    // The case depends on a press that the viewport has seen and no operation has.
    ASSERT_TRUE(Viewport.IsPressOpen());
    ProbeCounts d;
    d.mousePasses = false;
    COperation::Launch<ProbeOp>(d);
    app.Send(win::WM_LBUTTONUP, 0, At(4, 4));
    // The release went to both: the operation counted it, and the viewport closed its press.
    // Otherwise the viewport would go on as if the button were still down.
    EXPECT_FALSE(Viewport.IsPressOpen());
    EXPECT_EQ(Viewport.GetLastInput().message, win::WM_LBUTTONUP);
    EXPECT_EQ(c.mouse, 1);
    EXPECT_EQ(d.mouse, 1);
}

TEST(Operation, ReplayReachesTheCurrentOperationOnly)
{
    OpApp app;
    CPoint3f recorded;
    // Tilts the view, so that the points to replay also vary in depth and the way back to pixels
    // is tested with a rotation.
    Viewport.GetOrientation().RotateAboutScreenX(0.4f);
    Viewport.GetOrientation().GetNormThroughXY(200, 100, &recorded, nullptr);
    // Without a current operation there is nobody to take the event, and Replay reports false.
    EXPECT_FALSE(COperation::Replay("SimLButtonD", recorded));
    EXPECT_FALSE(COperation::Replay("SimMouseMove", recorded));

    struct Recorder : ProbeOp {
        using ProbeOp::ProbeOp;
        bool LButtonDown(int x, int y, CPoint3f p, CPoint3f d) override
        {
            // Kept before the base is called, so the test can compare the point that arrived with
            // the recorded one.
            point = p;
            direction = d;
            return ProbeOp::LButtonDown(x, y, p, d);
        }
        CPoint3f point, direction;
    };
    ProbeCounts c;
    auto* op = COperation::Launch<Recorder>(c);
    // Left of and above the centre as well as right of and below it.
    for (auto [x, y] : {std::pair{200, 100}, std::pair{900, 700}}) {
        Viewport.GetOrientation().GetNormThroughXY(x, y, &recorded, nullptr);
        // Event names match in any case. Replay turns the point back into a pixel, which must be
        // the very one it was made from, for instance (200, 100).
        EXPECT_TRUE(COperation::Replay("simlbuttond", recorded));
        EXPECT_EQ(c.lastX, x);
        EXPECT_EQ(c.lastY, y);
        EXPECT_EQ(op->point, recorded);
    }
    EXPECT_FALSE(op->IsLButtonDown()); // the replay calls the operation, not the driver
    EXPECT_TRUE(COperation::Replay("SimRButtonD", recorded));
    WaitForCompletions();
    EXPECT_EQ(c.completes, 1);
    // The right press has completed the operation, so the release finds none.
    EXPECT_FALSE(COperation::Replay("SimLButtonU", recorded));
}

} // namespace operation_test
