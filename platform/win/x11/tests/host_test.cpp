// The application program on the desktop: its main window as the window manager sees it, and
// its end when the window manager asks it to close.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "VUZ/Misc/VUZ_Info.h"
#include "platform/win/x11/tests/x_session.h"
#include "testing/beside_test.h"

namespace {

struct TempHome {
    std::filesystem::path path;
    // The process id keeps test programs running side by side apart. Both tests here share one
    // path, which works because each removes it before the next begins.
    TempHome()
    {
        path = std::filesystem::temp_directory_path() / ("vuz_x11_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
    }
    ~TempHome()
    {
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

bool Has(const std::vector<unsigned long>& atoms, unsigned long atom)
{
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

} // namespace

TEST(X11Host, MapsMaximisedWindowOfTheWorkAreaAndEndsWhenTheWindowManagerClosesIt)
{
    X_TEST_SESSION(x);
    TempHome home;
    const std::string title = VUZ::Info.GetApplicationName();
    const pid_t pid = x.Spawn(
        {"env", "HOME=" + home.path.string(), suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--x11"},
        home.path.string());
    ASSERT_GT(pid, 0);

    // The lambda keeps the id it finds; 0 means that no listed client has the title yet.
    unsigned long window = 0;
    ASSERT_TRUE(x.WaitFor([&] { return (window = x.FindClient(title)) != 0; }, 20000)) << "no window titled " << title;
    const unsigned long vert = x.Intern("_NET_WM_STATE_MAXIMIZED_VERT");
    const unsigned long horz = x.Intern("_NET_WM_STATE_MAXIMIZED_HORZ");
    const unsigned long root = static_cast<unsigned long>(XDefaultRootWindow(x.Dpy()));
    int width = 0, height = 0;
    std::vector<long> area, extents;
    // Maximised, and sized to the work area less the frame the window manager put round it.
    const bool settled = x.WaitFor([&] {
        // All of it is read afresh on each pass, since state, extents and size may change at
        // different moments.
        std::vector<unsigned long> state = x.AtomList(window, "_NET_WM_STATE");
        area = x.Cardinals(root, "_NET_WORKAREA");
        extents = x.Cardinals(window, "_NET_FRAME_EXTENTS");
        if (!Has(state, vert) || !Has(state, horz) || area.size() < 4 || extents.size() < 4 ||
            !x.Size(window, &width, &height))
            return false;
        // The work area is x, y, width, height and the extents are left, right, top, bottom. An
        // area of 1280x1024 with extents 1, 1, 20, 5 asks for a client of 1278x999.
        return width == area[2] - extents[0] - extents[1] && height == area[3] - extents[2] - extents[3];
    });
    EXPECT_TRUE(settled) << width << "x" << height;

    // wmctrl -c asks for a close rather than killing, so the program ends by itself and must
    // return 0.
    EXPECT_EQ(x.Run({"wmctrl", "-c", title}), 0);
    EXPECT_EQ(x_test::WaitExit(pid, 20000), 0);
}

TEST(X11Host, ForcedDesktopWithoutADisplayFails)
{
    TempHome home;
    const std::string host = suite_testing::BesideTest(VUZ_HOST_PROGRAM);
    // Forked by hand because Spawn would set the session's own display. Here DISPLAY names a
    // server that is not expected to exist.
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", ":65000", 1);
        setenv("HOME", home.path.c_str(), 1);
        execl(host.c_str(), host.c_str(), "--x11", static_cast<char*>(nullptr));
        // Reached only when execl fails; 127 cannot be mistaken for the 2 the test expects.
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    EXPECT_EQ(x_test::WaitExit(pid, 20000), 2);
}
