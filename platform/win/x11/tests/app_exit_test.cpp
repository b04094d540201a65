// The end of a session on the desktop and what the status bar says: File > Exit asks its busy
// question in the window and the user answers it there (No keeps the application and its
// window), and the status bar shows the pane's new text once a command has ended.
#include "platform/win/x11/tests/app_fixture.h"

#include <X11/Xutil.h>

#include <atomic>
#include <thread>
#include <vector>

#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_test.h"

using namespace VUZ;

namespace {

// The pixels of the first status pane as the screen shows them.
std::vector<unsigned long> PaneOnScreen(x_test::Session& xs, pw::HWND bar)
{
    std::vector<unsigned long> pixels;
    int x = 0, y = 0, w = 0, h = 0;
    const unsigned long xw = px::XWindowOf(bar);
    if (!xs.RootPosition(xw, &x, &y) || !xs.Size(xw, &w, &h) || w < 100 || h < 4)
        return pixels;
    Display* d = xs.Dpy();
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 100, static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < 100; ++i)
            pixels.push_back(XGetPixel(image, i, j) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

} // namespace

TEST_F(X11App, ExitAsksInTheWindowAndNoKeepsTheApplication)
{
    const int index = vuz_app.FindCommand(CZPK_String("FileExit"));
    ASSERT_GE(index, 0);
    // Escape answers No, Return Yes; the command runs on a worker, as the menu runs it.
    struct sCase {
        const char* key;
        const char* answer;
        bool closes;
    } const cases[] = {{"Escape", "No", false}, {"Return", "Yes", true}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.key);
        platform::test::ClearMessageBoxLog();
        std::atomic<bool> done{false}, seen{false};
        std::thread worker([&] {
            vuz_app.GetMenu()->Execute(index);
            done = true;
        });
        std::thread user([&] {
            seen = xs->WaitFor(
                [&] {
                    const unsigned long box = xs->FindClient("Note", frame);
                    return box != 0 && xs->HasFocus(box);
                },
                15000);
            xs->Tap(seen ? c.key : "Escape"); // Escape lets the command go when the box never showed
        });
        // After Yes the window goes and the pumping meets the quit, which ends it.
        const auto ended = [&] { return done.load() || (c.closes && !pw::IsWindow(main)); };
        EXPECT_TRUE(PumpUntil(ended, 30000) || ended());
        user.join();
        worker.join();
        EXPECT_TRUE(seen.load()) << "the question was not shown in the window";
        const std::vector<platform::test::BoxRecord> boxes = platform::test::MessageBoxLog();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Note");
        EXPECT_EQ(boxes[0].text, "The application is busy - are you sure you want to exit?");
        EXPECT_EQ(boxes[0].answer, c.answer);
        EXPECT_EQ(pw::IsWindow(main), !c.closes);
        if (!c.closes) {
            // The application goes on: a command still runs and the window still serves it.
            EXPECT_EQ(vuz_app.GetBusyCount(), 0);
            EXPECT_TRUE(PumpUntil([&] { return xs->FindClient("Note", frame) == 0; }));
            EXPECT_TRUE(xs->HasFocus(frame) || PumpUntil([&] { return xs->HasFocus(frame); }));
        }
    }
}

TEST_F(X11App, TheStatusBarShowsReadyOnceACommandEnds)
{
    const pw::HWND bar = VUZ::Window.GetStatusBar().GetHwnd();
    ASSERT_NE(bar, nullptr);
    VUZ::Window.GetStatusBar().SetPane1("Working...");
    std::vector<unsigned long> working;
    ASSERT_TRUE(PumpUntil([&] {
        working = PaneOnScreen(*xs, bar);
        return !working.empty();
    }));
    PumpUntil([] { return false; }, 300); // the paint of the first text is on the screen
    working = PaneOnScreen(*xs, bar);

    // A command on a worker ends: "Ready" is drawn, not only stored.
    const int index = vuz_app.FindCommand(CZPK_String("ViewZoomAll"));
    ASSERT_GE(index, 0);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        vuz_app.GetMenu()->Execute(index);
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 15000));
    worker.join();
    EXPECT_EQ(platform::test::StatusText(bar, 0), "Ready");
    EXPECT_TRUE(PumpUntil([&] { return PaneOnScreen(*xs, bar) != working; }, 5000))
        << "the status bar still shows the text it had while the command ran";
}
