// Stand-in for the Win32 window handle and the calls that create and destroy a window. No windowing
// system is behind it: a handle is an opaque token that stays valid until DestroyWindow.
#pragma once

#include "platform/win/win_api.h"

namespace platform::win {

struct HWND__;
using HWND = HWND__*;

// A new, valid handle.
PLATFORM_WIN_API HWND CreateWindowHandle();
// Ends a valid window and returns true; false (nothing done) for null or an unknown handle.
PLATFORM_WIN_API bool DestroyWindow(HWND window);
PLATFORM_WIN_API bool IsWindow(HWND window);
// Windows created and not yet destroyed, process-wide.
PLATFORM_WIN_API int GetLiveWindowCount();

} // namespace platform::win
