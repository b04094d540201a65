// The wizard as a user meets it on the desktop: the program started with --x11 on a private X
// server, the customer's details typed into its fields and the serial number chosen from the
// combo box's list, the pages walked with Enter and Next to Finish; the action dialog answered
// by a click or Escape.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "MobrelDiags/Wizard/ActionDialog.h"
#include "MobrelDiags/tests/diags_fixture.h"
#include "platform/win/x11/tests/x_session.h"
#include "testing/beside_test.h"

namespace wizard_window_test {

namespace fs = std::filesystem;

constexpr unsigned long kWhite = 0xFFFFFF;
constexpr unsigned long kBlack = 0x000000;
constexpr unsigned long kFace = 0xD4D0C8;
constexpr unsigned long kGreyInk = 0x8C8C8C; // a disabled button's label

// A rectangle of a dialog template, in dialog units.
struct sUnits {
    int x, y, w, h;
};
constexpr sUnits kNext{200, 230, 50, 14};
constexpr sUnits kSerial{90, 7, 150, 14};
constexpr sUnits kContact{90, 25, 150, 14};
constexpr sUnits kShipByEmail{7, 70, 120, 12};
constexpr sUnits kShipByFile{7, 86, 120, 12};

// The wizard's window on the screen and the scale of its dialog units.
class sWizard {
public:
    sWizard(x_test::Session& x, unsigned long frame) : m_x(x), m_frame(frame)
    {
        XFontStruct* font = XLoadQueryFont(x.Dpy(), "fixed");
        if (font != nullptr) {
            m_sx = XTextWidth(font, "x", 1) / 4.0;
            m_sy = (font->ascent + font->descent) / 8.0;
            XFreeFont(x.Dpy(), font);
        }
    }
    ~sWizard()
    {
        if (m_image != nullptr)
            XDestroyImage(m_image);
    }
    int Px(double units) const { return static_cast<int>(units * m_sx); }
    int Py(double units) const { return static_cast<int>(units * m_sy); }

    // Reads the window's pixels again; false when it is not on the screen.
    bool Look()
    {
        if (m_image != nullptr)
            XDestroyImage(m_image);
        m_image = nullptr;
        int w = 0, h = 0;
        if (!m_x.RootPosition(m_frame, &m_left, &m_top) || !m_x.Size(m_frame, &w, &h))
            return false;
        // From the screen, so that a drop-down list over the window shows.
        m_image = XGetImage(m_x.Dpy(), DefaultRootWindow(m_x.Dpy()), m_left, m_top, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
        m_width = w;
        m_height = h;
        return m_image != nullptr;
    }
    unsigned long At(int px, int py) const
    {
        if (m_image == nullptr || px < 0 || py < 0 || px >= m_width || py >= m_height)
            return 0xFFFFFFFF;
        return XGetPixel(m_image, px, py) & 0xFFFFFF;
    }
    // Pixels of the colour inside the rectangle.
    int Count(const sUnits& r, unsigned long colour) const
    {
        int n = 0;
        for (int py = Py(r.y) + 2; py < Py(r.y + r.h) - 2; ++py)
            for (int px = Px(r.x) + 2; px < Px(r.x + r.w) - 2; ++px)
                n += At(px, py) == colour;
        return n;
    }
    // A push button's black label: it is enabled (a disabled one is grey).
    bool Enabled(const sUnits& button) { return Look() && Count(button, kBlack) > 0; }
    // The dot of a checked radio button, in the middle of its circle.
    bool Checked(const sUnits& radio) const
    {
        const int size = std::min(12, Py(radio.y + radio.h) - Py(radio.y) - 1);
        const int top = (Py(radio.y + radio.h) - Py(radio.y) - size) / 2;
        return At(Px(radio.x) + size / 2, Py(radio.y) + top + size / 2) == kBlack;
    }
    void Click(const sUnits& r, double atX = 0.5)
    {
        m_x.MoveTo(m_left + Px(r.x + r.w * atX), m_top + Py(r.y + r.h / 2.0));
        m_x.Click();
        m_x.Flush();
    }
    // Root position below the rectangle, inside its first row of a drop-down list.
    void ClickBelow(const sUnits& r, int rowHeight)
    {
        m_x.MoveTo(m_left + Px(r.x) + 20, m_top + Py(r.y + r.h) + rowHeight / 2);
        m_x.Click();
        m_x.Flush();
    }
    // The customer page: its fields stand where the progress list stood.
    bool OnCustomerPage() { return Look() && At(Px(40), Py(90)) == kFace && Count(kContact, kWhite) > 100; }

private:
    x_test::Session& m_x;
    unsigned long m_frame;
    double m_sx = 1.5, m_sy = 1.625;
    XImage* m_image = nullptr;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};

// The managed window of the process; 0 when none.
unsigned long WindowOfProcess(x_test::Session& x, pid_t pid)
{
    for (long w : x.Cardinals(DefaultRootWindow(x.Dpy()), "_NET_CLIENT_LIST")) {
        const std::vector<long> owner = x.Cardinals(static_cast<unsigned long>(w), "_NET_WM_PID");
        if (!owner.empty() && owner[0] == pid)
            return static_cast<unsigned long>(w);
    }
    return 0;
}

// What the window manager's close box sends.
void CloseByItsBox(x_test::Session& x, unsigned long window)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = x.Intern("WM_PROTOCOLS");
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(x.Intern("WM_DELETE_WINDOW"));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x.Dpy(), window, False, NoEventMask, &e);
    x.Flush();
}

class WizardWindow : public diags_test::DiagsFolders {
protected:
    void SetUp() override
    {
        DiagsFolders::SetUp();
        program = work / "Machines" / "Prog";
        setenv("MOBRELDIAGS_HOME", program.c_str(), 1);
        setenv("VUZ_SYSTEM_DRIVE", (root / "drive").c_str(), 1);
        diags_test::WriteWhole(program / "MobrelDiags.ini",
                               "[Perform Tests]\nConnection Test=false\nMechanism Test=false\nProbe Test=false\n"
                               "[EMail]\nAddress=service@example.org\n");
        fs::create_directories(work / "Machines" / "654321");
        fs::create_directories(work / "Machines" / "123456");
        ASSERT_TRUE(diags_test::SetControllerHome());
    }
    void TearDown() override
    {
        if (pid > 0 && x_test::WaitExit(pid, 1) < 0)
            kill(pid, SIGKILL);
        unsetenv("MOBRELDIAGS_HOME");
        unsetenv("VUZ_SYSTEM_DRIVE");
        DiagsFolders::TearDown();
    }
    // The process's exit code once it ended, -1 while it runs.
    int Ended()
    {
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid)
            return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

    fs::path program;
    pid_t pid = -1;
};

TEST_F(WizardWindow, TypedDetailsAndTheChosenSerialReachTheSupportFile)
{
    X_TEST_SESSION(x);
    pid = x.Spawn({suite_testing::BesideTest(MOBRELDIAGS_PROGRAM), "--x11"}, work.string());
    ASSERT_GT(pid, 0);
    unsigned long frame = 0;
    ASSERT_TRUE(x.WaitFor([&] { return (frame = WindowOfProcess(x, pid)) != 0; }, 20000)) << "no wizard window";
    sWizard w(x, frame);

    // Welcome and progress (no test enabled): Next takes the user on.
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(x.WaitFor([&] { return w.Enabled(kNext); })) << "Next stays disabled on page " << page;
        w.Click(kNext);
        if (page == 1)
            break;
        ASSERT_TRUE(x.WaitFor([&] { return w.Look() && w.At(w.Px(40), w.Py(90)) == kWhite; })) << "no progress list";
    }
    ASSERT_TRUE(x.WaitFor([&] { return w.OnCustomerPage(); })) << "the customer page does not show";
    EXPECT_FALSE(w.Enabled(kNext)) << "Next before the details are in";
    EXPECT_GT(w.Count(kNext, kGreyInk), 0) << "Next shows disabled";

    // The serial number from the list (sorted: 123456 first), then the six fields.
    w.Click(kSerial, 0.97);
    XFontStruct* font = XLoadQueryFont(x.Dpy(), "fixed");
    ASSERT_NE(font, nullptr);
    const int rowHeight = font->ascent + font->descent + 4;
    XFreeFont(x.Dpy(), font);
    ASSERT_TRUE(x.WaitFor([&] {
        return w.Look() && w.At(w.Px(kSerial.x) + 20, w.Py(kSerial.y + kSerial.h) + 3) == kWhite;
    })) << "the serial numbers' list does not open";
    w.ClickBelow(kSerial, rowHeight);
    ASSERT_TRUE(x.WaitFor([&] {
        return w.Look() && w.At(w.Px(kSerial.x) + 20, w.Py(kSerial.y + kSerial.h) + 3) == kFace;
    })) << "the list stays open after the choice";
    w.Click(kContact);
    // The window manager may hold a click while keys go on: type once the caret shows.
    ASSERT_TRUE(x.WaitFor([&] { return w.Look() && w.Count(kContact, kBlack) > 0; })) << "no caret in the field";
    x.Type("ann");
    for (const char* field : {"lab", "1 road", "uk", "0123", "ann.example.org"}) {
        x.Tap("Tab");
        x.Type(field);
    }
    x.Flush();
    ASSERT_TRUE(x.WaitFor([&] { return w.Enabled(kNext); })) << "Next stays disabled after the details";
    x.Tap("Return"); // Enter in a one-line field presses Next
    x.Flush();

    // The data pack: without a mail system the file is the way, its radio button checked.
    const fs::path support = program / "MobrelDiagsResults" / "SupportData.txt";
    ASSERT_TRUE(x.WaitFor([&] { return w.Look() && w.Checked(kShipByFile); }, 20000)) << "Ship By File not checked";
    EXPECT_FALSE(w.Checked(kShipByEmail));

    // Next and Finish to the end.
    int code = -1;
    for (int clicks = 0; clicks < 6 && code < 0; ++clicks) {
        x.WaitFor([&] { return (code = Ended()) >= 0 || w.Enabled(kNext); }, 20000);
        if (code < 0)
            w.Click(kNext);
        x.WaitFor([&] { return (code = Ended()) >= 0; }, 500);
    }
    EXPECT_EQ(code, 0);
    const std::string text = diags_test::ReadWhole(support);
    for (const char* line :
         {"Scanner Serial Number : 123456\r\n", "Contact Name : ann\r\n", "Company Name : lab\r\n",
          "Company Address : 1 road\r\n", "Country : uk\r\n", "Telephone : 0123\r\n", "EMail : ann.example.org\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " missing from\n" << text;
}

TEST(ActionDialogWindow, TheClickedButtonOrEscapeIsTheResult)
{
    X_TEST_SESSION(x);
    ASSERT_TRUE(x_test::UseDesktop());
    const struct {
        sUnits button; // none: Escape
        int result;
    } cases[] = {{{243, 160, 60, 14}, 1}, {{7, 160, 60, 14}, 3}, {{0, 0, 0, 0}, -1}};
    for (const auto& c : cases) {
        CActionDialog dialog("Power", nullptr, "Is the power light of the controller on?");
        dialog.SetLeftButton("No");
        dialog.SetRightButton("Yes");
        // The dialog's loop runs here; the user acts from beside it. A user who cannot find the
        // dialog with the focus closes it by its close box, so that the case fails instead of
        // leaving the loop waiting for ever.
        bool shown = false;
        bool focused = true;
        std::thread user([&] {
            unsigned long frame = 0;
            if (!x.WaitFor([&] { return (frame = WindowOfProcess(x, getpid())) != 0 && x.HasFocus(frame); }, 20000)) {
                focused = false;
                x.WaitFor([&] { return (frame = WindowOfProcess(x, getpid())) != 0; }, 20000);
                if (frame != 0)
                    CloseByItsBox(x, frame);
                return;
            }
            sWizard w(x, frame);
            shown = x.WaitFor([&] { return w.Enabled({243, 160, 60, 14}) && w.Enabled({7, 160, 60, 14}); });
            if (c.button.w == 0)
                x.Tap("Escape");
            else
                w.Click(c.button);
            x.Flush();
        });
        const int result = dialog.DoModal();
        user.join();
        ASSERT_TRUE(focused) << "the dialog did not come up with the focus";
        EXPECT_TRUE(shown) << "the labelled buttons do not show";
        EXPECT_EQ(result, c.result);
    }
}

} // namespace wizard_window_test
