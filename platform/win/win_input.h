// Stand-in for the Win32 input state and resources: mouse capture, cursors (SetCursor,
// GetCursor, LoadCursorA, SetCursorPos), ClientToScreen, the key-state table (GetKeyState),
// dropped files (DragAcceptFiles, DragQueryFileA, DragFinish) and the compiled-in icons,
// tool-bar bitmap and cursors (LoadIconA, LoadBitmapA).
#pragma once
#include <cstdint>

#include "platform/win/win_api.h"
#include "platform/win/win_window.h"

namespace platform::win {

struct HDROP__;
using HDROP = HDROP__*;
using HBITMAP = const void*;

// A window that loses the capture to another window or to ReleaseCapture, or by the system
// (platform::test::LoseCapture, its destruction), is sent WM_CAPTURECHANGED with the new
// capture window in lParam.
PLATFORM_WIN_API HWND SetCapture(HWND window);
PLATFORM_WIN_API bool ReleaseCapture();
PLATFORM_WIN_API HWND GetCapture();

// Resource cursors 111, 113, 156, 1025 and 1045 of the library, and the standard IDC_ ones
// (instance null); null for any other.
PLATFORM_WIN_API HCURSOR LoadCursorA(HINSTANCE instance, uintptr_t id);
PLATFORM_WIN_API HCURSOR SetCursor(HCURSOR cursor);
PLATFORM_WIN_API HCURSOR GetCursor();
PLATFORM_WIN_API bool SetCursorPos(int x, int y);
PLATFORM_WIN_API bool GetCursorPos(POINT* point);
// Top-level windows sit at the screen's origin; a child adds its place in its parents.
PLATFORM_WIN_API bool ClientToScreen(HWND window, POINT* point);

// High bit (the result is negative) while the key is down, low bit toggled by each press.
// Fed by the key messages the message loops take.
PLATFORM_WIN_API int16_t GetKeyState(uint32_t virtualKey);

PLATFORM_WIN_API void DragAcceptFiles(HWND window, bool accept);
PLATFORM_WIN_API bool AcceptsDroppedFiles(HWND window);
// index 0xFFFFFFFF: the number of files. Otherwise copies the path cut to size - 1 and returns
// its length; buffer null: the length it needs.
PLATFORM_WIN_API uint32_t DragQueryFileA(HDROP drop, uint32_t index, char* buffer, uint32_t size);
PLATFORM_WIN_API void DragFinish(HDROP drop);

// Icon 106; tool-bar bitmap 106 holds 19 button images. Null for other ids.
PLATFORM_WIN_API HICON LoadIconA(HINSTANCE instance, uintptr_t id);
PLATFORM_WIN_API HBITMAP LoadBitmapA(HINSTANCE instance, uintptr_t id);
// Images in a bitmap resource; 0 for an unknown bitmap.
PLATFORM_WIN_API int BitmapImageCount(HBITMAP bitmap);
// The id of a resource cursor or icon handle; 0 for others.
PLATFORM_WIN_API uintptr_t ResourceIdOf(const void* handle);

} // namespace platform::win
