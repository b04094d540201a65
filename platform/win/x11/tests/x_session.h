// A private X server for tests: Xvfb on a display number it picks itself, openbox on it, and a
// connection of the test's own that synthesises input with XTest.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

namespace x_test {

class Session {
public:
    Session() = default;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts Xvfb and openbox and sets DISPLAY. False with a reason when Xvfb cannot start
    // (the caller skips); a window manager that does not come up fails the test instead.
    bool Start(std::string* why);
    bool WindowManagerUp() const { return m_wmUp; }
    const std::string& Name() const { return m_name; }
    _XDisplay* Dpy() const { return m_dpy; }

    // Checks the condition until it holds or the time runs out, reading this connection's events
    // meanwhile (a change of a watched property ends the wait for the next look).
    bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

    // Input through XTest, in root coordinates.
    void MoveTo(int x, int y);
    void Button(int button, bool down);
    void Click(int button = 1);
    // Both clicks sent at once, so that a test thread held off the processor between them does
    // not make two single clicks of them.
    void DoubleClick(int button = 1);
    void Key(const char* keysymName, bool down);
    void Tap(const char* keysymName);
    void Type(const std::string& text); // letters, digits, blanks and , . /
    void Flush();

    // Runs a program with this display; its exit code (-1 when it could not run).
    int Run(const std::vector<std::string>& argv);
    // Starts a program with this display and returns its process id.
    pid_t Spawn(const std::vector<std::string>& argv, const std::string& workingDirectory = "");

    // Properties of windows.
    unsigned long Intern(const char* name);
    std::vector<unsigned long> AtomList(unsigned long window, const char* property);
    std::vector<long> Cardinals(unsigned long window, const char* property);
    std::string Utf8(unsigned long window, const char* property);
    // The window manager made the window active and the server sends it the keys.
    bool HasFocus(unsigned long window);
    // The managed top-level window whose _NET_WM_NAME is the title, other than except; 0 when none.
    unsigned long FindClient(const std::string& title, unsigned long except = 0);
    // Root position of a window's origin; false for an unknown window.
    bool RootPosition(unsigned long window, int* x, int* y);
    bool Size(unsigned long window, int* width, int* height);

private:
    pid_t m_xvfb = -1;
    pid_t m_wm = -1;
    bool m_wmUp = false;
    std::string m_name;
    std::string m_oldDisplay;
    bool m_hadDisplay = false;
    _XDisplay* m_dpy = nullptr;
};

// The session of the process, started on first use and ended at exit: the desktop back-end keeps
// its one connection for the life of the process. Null (with the reason) when Xvfb cannot start.
Session* Shared(std::string* why);

// Declares `name` as the process's session with its window manager up; skips the test when
// Xvfb cannot start.
#define X_TEST_SESSION(name)                                     \
    std::string name##Why;                                       \
    x_test::Session* name##Session = x_test::Shared(&name##Why); \
    if (name##Session == nullptr)                                \
        GTEST_SKIP() << name##Why;                               \
    x_test::Session& name = *name##Session;                      \
    ASSERT_TRUE(name.WindowManagerUp())

// Puts the desktop back-end of the platform layer on the session's display.
bool UseDesktop();

// Waits for a child process to end within the time; its exit code, or -1 on time-out (it is
// then killed) or when it did not end normally.
int WaitExit(pid_t pid, int timeoutMs);

} // namespace x_test
