// Test hooks of the headless back-end: input that a user would give (keys, characters, mouse,
// wheel, dropped files, scroll bars, menu clicks, buttons and list rows), what the screen would
// show (menu, tool-bar and status-bar dumps, recorded drawing, message boxes), scripted answers,
// a test clock that drives the tick, the timers and the beep, and a window thread for tests.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/win_api.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_thread.h"
#include "platform/win/win_window.h"

namespace platform::test {

using platform::win::HMENU;
using platform::win::HWND;

// Input goes to the given window, or to the main window when null; it is posted, so it arrives
// through the message loop like the user's. Returns false when there is no such window.
PLATFORM_WIN_API bool Key(uint32_t virtualKey, bool down = true, HWND window = nullptr);
PLATFORM_WIN_API bool Char(uint32_t character, HWND window = nullptr);
// A mouse message (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...) at client position (x, y), negative
// positions included; flags are the MK_ key and button flags.
PLATFORM_WIN_API bool Mouse(uint32_t message, int x, int y, uintptr_t flags = 0, HWND window = nullptr);
// WM_MOUSEWHEEL with delta (±120 a notch) in the high word of wParam.
PLATFORM_WIN_API bool Wheel(int delta, int x = 0, int y = 0, uintptr_t flags = 0, HWND window = nullptr);
// The system takes the pointer capture away (an ungrab, a focus loss): the holder is sent
// WM_CAPTURECHANGED. False when no window holds it.
PLATFORM_WIN_API bool LoseCapture();
// WM_DROPFILES with a drop handle that holds the paths; the receiver calls DragFinish.
PLATFORM_WIN_API bool DropFiles(const std::vector<std::string>& paths, HWND window = nullptr);
// A scroll-bar control's request: WM_HSCROLL or WM_VSCROLL (by the bar's style) posted to its
// parent with the code in the low and the position in the high word and the bar as lParam.
PLATFORM_WIN_API bool Scroll(HWND bar, int code, int position);
// A window's own bar (SB_HORZ, SB_VERT): posted to the window with lParam 0.
PLATFORM_WIN_API bool Scroll(HWND window, int bar, int code, int position);
// Posts WM_COMMAND with the id to the window whose menu holds an enabled item with that id.
PLATFORM_WIN_API bool ClickMenu(uint32_t id);
// A push button of a dialog: WM_COMMAND (id, BN_CLICKED) sent to its parent (an automatic radio
// button checks itself first); false if disabled.
PLATFORM_WIN_API bool PressButton(HWND button);
// A click on a list-view row (it becomes the only selected row unless added) and its
// NM_CLICK or NM_DBLCLK sent to the list's parent.
PLATFORM_WIN_API bool ClickList(HWND list, int item, bool doubleClick = false, bool addToSelection = false);
// The end of an in-place edit of a row's label: LVN_ENDLABELEDIT with the text, or with none
// (a cancelled edit) when text is null. Returns the parent's result.
PLATFORM_WIN_API intptr_t EndLabelEdit(HWND list, int item, const char* text);

// Text dumps, one line per element.
PLATFORM_WIN_API std::string MenuDump(HMENU menu);
PLATFORM_WIN_API std::string MenuDump(HWND window);
PLATFORM_WIN_API std::string ToolbarDump(HWND toolbar);
PLATFORM_WIN_API std::string StatusText(HWND statusBar, int pane);
// What was drawn on the window since its last BeginPaint.
PLATFORM_WIN_API platform::gdi::DrawOps DrawOps(HWND window);

// Scripted answers of message boxes and file dialogs, first in first out: "OK", "Cancel",
// "Yes", "No", or a tab-separated path list.
PLATFORM_WIN_API void PushAnswer(const std::string& answer);
// An answers file is a regular file of at most kLargestAnswersFile bytes; false (with *error
// saying why) for anything else, before a line is taken.
constexpr std::uint64_t kLargestAnswersFile = 1u << 20;
PLATFORM_WIN_API bool LoadAnswers(const char* path, std::string* error = nullptr);
PLATFORM_WIN_API void ClearAnswers();
struct BoxRecord {
    std::string caption;
    std::string text;
    std::string answer;
};
PLATFORM_WIN_API std::vector<BoxRecord> MessageBoxLog();
PLATFORM_WIN_API void ClearMessageBoxLog();

// Takes and dispatches the calling thread's messages until none is left; returns how many.
// A WM_QUIT met on the way is put back and ends the run.
PLATFORM_WIN_API int RunUntilIdle();

// While a Clock lives, GetTickCount and the timers read its time, which moves only by Advance.
// Tick has the form of the library's beep tick source (SetBeepTickFunction).
class PLATFORM_WIN_API Clock {
public:
    explicit Clock(uint32_t startMs = 0);
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    void Advance(uint32_t ms);
    static uint32_t Now();
    static uint32_t Tick();
};

// GetLocalTime gives this time until called with null (the real clock again).
PLATFORM_WIN_API void FixLocalTime(const platform::win::SYSTEMTIME* time);

// A window thread for tests: registers the class (once), creates a top-level window with the
// procedure on a thread of its own and runs its message loop until the window is destroyed.
class PLATFORM_WIN_API Host {
public:
    Host(const char* className, platform::win::WNDPROC procedure);
    ~Host(); // closes the window and joins the thread
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    HWND Window() const;
    uint32_t ThreadId() const;
    // Runs the task on the host's thread and returns its result.
    intptr_t Run(const std::function<intptr_t()>& task);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Window classes: the next count registrations fail.
PLATFORM_WIN_API void FailNextRegisterClass(int count = 1);
// Client size of top-level windows (default 1024 x 768).
PLATFORM_WIN_API void SetClientSize(int width, int height);

// Hand-over: a listener of this process takes its peers' uid to be this one (-1: the real one).
PLATFORM_WIN_API void SetHandOverPeerUid(long uid);
// FindWindowA without this process's own windows.
PLATFORM_WIN_API HWND FindRemoteWindow(const char* className);

} // namespace platform::test
