// Shared inside the platform layer only: what the window layer tells a desktop back-end (windows
// made, shown, placed, retitled and ended; capture, cursor and pointer changes) and how the
// window thread waits on it. Without a back-end the layer runs headless.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_window.h"

namespace platform::win {
class FileBrowser;
}

namespace platform::win::detail {

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    // The thread whose message loop serves the display (0 until the main window exists).
    virtual uint32_t DisplayThread() const = 0;
    // Translates the display's pending events into messages; never blocks.
    virtual void Pump() = 0;
    // Blocks until the display has input, Wake is called or the time runs out (-1: no limit).
    virtual void Wait(int timeoutMs) = 0;
    // Ends a Wait of the display thread; callable from any thread.
    virtual void Wake() = 0;
    // Window life, on the owner thread, outside the window lock.
    virtual void Created(HWND window) = 0;
    virtual void Destroying(HWND window) = 0;
    virtual void Shown(HWND window, int command) = 0;
    virtual void Placed(HWND window) = 0;
    virtual void Retitled(HWND window) = 0;
    virtual void Invalidated(HWND window) = 0;
    // A context of the window was released: its recorded drawing from index firstOp on is new.
    virtual void Painted(HWND window, size_t firstOp) = 0;
    // The holder of the mouse capture changed (null: released).
    virtual void CaptureChanged(HWND holder) = 0;
    virtual void CursorChanged(const void* cursor) = 0;
    virtual void PointerMoved(int x, int y) = 0;
    // Shows a modal message box on the display thread and gives the button taken (IDOK, ...);
    // false when it cannot be shown (no main window).
    virtual bool AskBox(const char* caption, const char* text, uint32_t kind, int* result) = 0;
    // Shows a modal box with the text lines and a line to type into (a path, a colour); the typed
    // line, empty when cancelled. False when it cannot be shown.
    virtual bool AskLine(const char* caption, const std::vector<std::string>& lines, std::string* typed) = 0;
    // Shows a modal dialog that browses the browser's folders; *chosen when Open or Save took a
    // path (browser.Chosen()), else cancelled. False when the back-end has no such dialog.
    virtual bool AskFile(const char* /*caption*/, FileBrowser& /*browser*/, bool* /*chosen*/) { return false; }
    // Key messages come with their characters: TranslateMessage adds none.
    virtual bool TranslatesKeys() const = 0;
};

// What a tool bar shows, for a back-end that draws it: button rectangles in its client area.
struct ToolbarButtonView {
    RECT rect;
    int command = 0;
    int image = 0;
    bool separator = false;
    bool enabled = true;
};
struct ToolTipView {
    RECT rect;
    std::string text;
};
bool ViewToolbar(HWND toolbar, std::vector<ToolbarButtonView>* buttons, std::vector<ToolTipView>* tips);
// A progress bar's range and position; false for another window.
bool ViewProgress(HWND bar, int* low, int* high, int* position);

// The back-end in use; null when headless. Set once at start-up.
DisplayBackend* Display();
void SetDisplay(DisplayBackend* backend);

} // namespace platform::win::detail
