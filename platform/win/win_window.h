// Stand-in for the Win32 windows: window classes, window creation and destruction, showing,
// placing and sizing, and the default window procedure. Headless: a window is an object of ours
// (class, procedure, owner thread, client size, texts and flags) behind an opaque handle.
// A windowless handle (CreateWindowHandle) is what entities own and close.
#pragma once
#include <cstdint>

#include "platform/win/Constants.h"
#include "platform/win/win_api.h"

namespace platform::win {

struct HWND__;
using HWND = HWND__*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using WNDPROC = LRESULT (*)(HWND, uint32_t, WPARAM, LPARAM);
using HINSTANCE = const void*;
using HICON = const void*;
using HCURSOR = const void*;
using HBRUSH = void*;
struct HMENU__;
using HMENU = HMENU__*;

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct POINT {
    int x = 0;
    int y = 0;
};

// The class record.
struct WNDCLASSEXA {
    uint32_t style = 0;
    WNDPROC lpfnWndProc = nullptr;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

// A new, valid windowless handle (no class, no procedure).
PLATFORM_WIN_API HWND CreateWindowHandle();
// Ends a valid window and returns true; false (nothing done) for null or an unknown handle.
// A window with a procedure receives WM_DESTROY once, after its children; the owner thread
// does the destruction when another thread asks.
PLATFORM_WIN_API bool DestroyWindow(HWND window);
PLATFORM_WIN_API bool IsWindow(HWND window);
// Windows created and not yet destroyed, process-wide.
PLATFORM_WIN_API int GetLiveWindowCount();

// Registers a class by name; returns a non-zero atom, 0 when the name is taken or missing
// (or a failure was injected).
PLATFORM_WIN_API uint16_t RegisterClassExA(const WNDCLASSEXA* windowClass);
PLATFORM_WIN_API bool UnregisterClassA(const char* className);

// Creates a window of a registered or built-in class ("BUTTON", "STATIC", "EDIT", "SCROLLBAR",
// "SysListView32", "msctls_statusbar32", "msctls_progress32", "ToolbarWindow32",
// "tooltips_class32", "#32770"). The calling thread owns it. A child (WS_CHILD) needs a live
// parent; `id` is its control identifier. WM_CREATE is sent; -1 from it fails the creation.
// A top-level window gets the default client size and listens for hand-overs.
PLATFORM_WIN_API HWND CreateWindowExA(uint32_t exStyle, const char* className, const char* title, uint32_t style, int x,
                                      int y, int width, int height, HWND parent, int id, HINSTANCE instance,
                                      void* param);

// SW_SHOWMAXIMIZED on a top-level window sizes it to the default client size and sends WM_SIZE;
// SW_MINIMIZE makes it iconic, SW_RESTORE undoes that. Returns whether it was visible before.
PLATFORM_WIN_API bool ShowWindow(HWND window, int command);
PLATFORM_WIN_API bool UpdateWindow(HWND window);
// Places a window (a child: in its parent's client area); a change of size sends WM_SIZE.
PLATFORM_WIN_API bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);
PLATFORM_WIN_API bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, uint32_t flags);
PLATFORM_WIN_API bool GetClientRect(HWND window, RECT* rect);
// The window's rectangle in its parent's client area (screen for a top-level window).
PLATFORM_WIN_API bool GetWindowRect(HWND window, RECT* rect);
PLATFORM_WIN_API bool IsIconic(HWND window);
PLATFORM_WIN_API bool IsWindowVisible(HWND window);
// Returns true when the window was disabled before.
PLATFORM_WIN_API bool EnableWindow(HWND window, bool enable);
PLATFORM_WIN_API bool IsWindowEnabled(HWND window);
PLATFORM_WIN_API bool SetWindowTextA(HWND window, const char* text);
// Copies the text cut to size - 1; returns the length copied.
PLATFORM_WIN_API int GetWindowTextA(HWND window, char* buffer, int size);
PLATFORM_WIN_API HWND GetParent(HWND window);
PLATFORM_WIN_API HWND GetDlgItem(HWND dialog, int id);
PLATFORM_WIN_API int GetDlgCtrlID(HWND window);
PLATFORM_WIN_API bool SetForegroundWindow(HWND window);
PLATFORM_WIN_API HWND GetForegroundWindow();
PLATFORM_WIN_API HWND SetActiveWindow(HWND window);
PLATFORM_WIN_API HWND GetActiveWindow();
PLATFORM_WIN_API uint32_t GetWindowThreadId(HWND window);
// The class name of a window; empty for a windowless handle or a dead one.
PLATFORM_WIN_API const char* GetClassNameOf(HWND window);
// WM_CLOSE destroys the window; everything else gives 0.
PLATFORM_WIN_API LRESULT DefWindowProcA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
// The newest top-level window of the class in this process, else the newest other process's
// window of the class that answers on its hand-over socket; null when none.
PLATFORM_WIN_API HWND FindWindowA(const char* className, const char* title);

} // namespace platform::win
