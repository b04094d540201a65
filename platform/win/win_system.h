// Stand-in for the Win32 module, performance-counter and file services the shell uses:
// GetModuleHandleA, PdhOpenQueryA, PdhAddCounterA, PdhCloseQuery, CreateDirectoryA,
// GetCurrentDirectoryA, SetCurrentDirectoryA, DeleteFileA and appending to a shared file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_api.h"
#include "platform/win/win_window.h"

namespace platform::win {

using HMODULE = const void*;

// Null name: the executable. Otherwise the loaded module whose file name matches ignoring
// case, a Windows name "X.dll" also matching "libX.so..."; null when none is loaded. The handle
// is an address inside the module, so ModuleFileOf and GetModuleFileName name its file.
PLATFORM_WIN_API HMODULE GetModuleHandleA(const char* name);

// Performance counters: the query records the counter paths it was given; nothing is collected.
using PDH_HQUERY = void*;
using PDH_HCOUNTER = void*;
PLATFORM_WIN_API long PdhOpenQueryA(const char* source, uintptr_t userData, PDH_HQUERY* query);
PLATFORM_WIN_API long PdhAddCounterA(PDH_HQUERY query, const char* path, uintptr_t userData, PDH_HCOUNTER* counter);
PLATFORM_WIN_API long PdhCloseQuery(PDH_HQUERY query);
PLATFORM_WIN_API std::vector<std::string> PdhCounterPaths(PDH_HQUERY query);

// A new folder with mode 0700; false when it exists or cannot be made (errno tells).
PLATFORM_WIN_API bool CreateDirectoryA(const char* path, const void* security);
// Writes the current folder (cut never: returns the size needed, with its NUL, when the buffer
// is too small); 0 on failure.
PLATFORM_WIN_API uint32_t GetCurrentDirectoryA(uint32_t size, char* buffer);
PLATFORM_WIN_API bool SetCurrentDirectoryA(const char* path);
PLATFORM_WIN_API bool DeleteFileA(const char* path);
// Opens the file for appending (made 0600 when missing), writes the text in one write and closes
// it, so that lines from several writers never interleave.
PLATFORM_WIN_API bool AppendToFile(const char* path, const std::string& text);

} // namespace platform::win
