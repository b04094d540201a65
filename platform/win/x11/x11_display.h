// The desktop back-end of the window layer on Xlib: the main window as a real X window (a menu
// strip and a client child that carries the GL drawable), its events translated into window
// messages on the window thread, capture as a pointer grab, cursors from the cursor font.
// Dialogs are X windows of their own with their controls drawn from the control models (push and
// radio buttons, labels, list views, edit fields, combo boxes); a dialog without a main window
// (a wizard's sheet) is the program's window. Clicks and keys feed the controls: a click gives an
// edit or combo box the keys, Tab moves them on, and the parent hears each change.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_api.h"
#include "platform/win/win_window.h"

struct _XDisplay;
union _XEvent;

namespace platform::win::x11 {

// Opens the display (XInitThreads first) and installs the back-end; false when no display opens.
PLATFORM_WIN_API bool Start();
PLATFORM_WIN_API bool Active();
// The X window that carries the GL drawable of a window (its client child); 0 when it has none.
PLATFORM_WIN_API unsigned long DrawableOf(HWND window);
// The X window of a child window, or the client window of a top-level one; 0 when none.
PLATFORM_WIN_API unsigned long XWindowOf(HWND window);
// The visual the GL drawables are made with (0 until the display is open).
PLATFORM_WIN_API unsigned long GlVisualId();
// The X window of a top-level window's frame; 0 when it has none.
PLATFORM_WIN_API unsigned long FrameOf(HWND window);
// The frame of the main window; 0 when none.
PLATFORM_WIN_API unsigned long MainFrame();
// Height of the menu strip above the client area.
PLATFORM_WIN_API int MenuStripHeight();
PLATFORM_WIN_API void Bell();

// For the other X11 parts of the platform layer (selections): the connection, event filters that
// see every event before it is translated (true: taken), and waiting on the display thread.
using EventFilter = bool (*)(_XEvent* event);
PLATFORM_WIN_API void AddEventFilter(EventFilter filter);
PLATFORM_WIN_API _XDisplay* XDisplay();
PLATFORM_WIN_API bool OnDisplayThread();
// Sends what is buffered; called on another thread it makes the display thread look at its queue
// again, since any X call there may have read events into it.
PLATFORM_WIN_API void FlushDisplay();
// A 32-bit client message to a window of any client (drag and drop), sent at once.
PLATFORM_WIN_API void SendClientMessage(_XDisplay* display, unsigned long to, unsigned long type,
                                        const long (&data)[5]);
// On the display thread: translates pending events, then waits for more up to the time.
PLATFORM_WIN_API void ServeDisplay(int timeoutMs);

// The paths of a dropped text/uri-list: file URIs percent-decoded, other entries as they stand.
PLATFORM_WIN_API std::vector<std::string> DroppedPaths(const std::string& uriList);

// Where the menus lie on the screen (root coordinates), for tests that click them.
// A popup row's text is its caption before the tab; the key text after the tab stands in a column
// of its own, its right edge at keyRight.
struct ScreenItem {
    std::string text;
    std::string key;
    int keyLeft = 0;
    int keyRight = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool cascade = false;
    bool separator = false;
};
PLATFORM_WIN_API std::vector<ScreenItem> MenuCaptions(HWND window);
// Height of a list view's heading and of each of its rows.
PLATFORM_WIN_API int ListRowHeight();
// The rows of the open popups, the strip's first.
PLATFORM_WIN_API std::vector<std::vector<ScreenItem>> OpenMenus();
// The text lines of the innermost open box, its typed line last when it has one.
PLATFORM_WIN_API std::vector<std::string> OpenBoxText();

// The open browsing file dialog as it stands, its parts in root coordinates; open is false when
// none is shown.
struct FileDialogView {
    bool open = false;
    std::string folder; // "Look in:"
    std::string name;   // the name field
    std::string error;  // why Open or Save stayed, empty when nothing is wrong
    std::string type;   // the chosen entry of "Files of type:"
    std::vector<std::string> types;
    std::vector<std::string> entries; // every row: name ("/" after a folder), size and date, tab-separated
    int selected = -1;
    std::vector<ScreenItem> rows; // the rows in view, text the name as shown
    std::vector<ScreenItem> drop; // the entries of the open drop-down of types
    ScreenItem up, nameField, typeBox, confirm, cancel;
};
PLATFORM_WIN_API FileDialogView OpenFileDialog();

} // namespace platform::win::x11
