// Visibility of the Win32 stand-ins. The library exports them, so the library and the programs
// that link it share one copy (one thread-id counter, one tick source).
#pragma once

#define PLATFORM_WIN_API __attribute__((visibility("default")))
