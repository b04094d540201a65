// Stand-in for the Win32 version-information and module services (GetFileVersionInfoSize,
// GetFileVersionInfo, VerQueryValue, GetModuleFileName). The library's own module ("vuz.dll" or
// the library's file itself) carries the build's product version, the running program the one a
// test gave it; any other file has a block when a sidecar "<file>.version" exists, whose first
// line is the product version. Every block has the translation 0409/04B0.
#pragma once
#include <cstdint>
#include <string>

#include "platform/win/win_api.h"

namespace platform::win {

// Bytes of version information of the named file; 0 when it has none.
PLATFORM_WIN_API uint32_t GetFileVersionInfoSize(const char* file);
// Copies the version information of the file into block (size bytes); false on failure.
PLATFORM_WIN_API bool GetFileVersionInfo(const char* file, uint32_t size, void* block);
// Looks up "\VarFileInfo\Translation" (two 16-bit words: language, code page) or
// "\StringFileInfo\llllcccc\ProductVersion" (a NUL-terminated text) in a block.
PLATFORM_WIN_API bool VerQueryValue(const void* block, const char* subBlock, const void** value, uint32_t* length);

// The "ProductVersion" text of the file's first translation; empty when the file has no block.
PLATFORM_WIN_API std::string GetProductVersion(const char* file);

// Path of the running executable (module null) or of the module that holds the given address.
// Returns the length written (without the NUL), 0 on failure; the text is cut to size - 1.
PLATFORM_WIN_API uint32_t GetModuleFileName(const void* moduleAddress, char* buffer, uint32_t size);

} // namespace platform::win

namespace platform::test {
// The running program carries version information with this product version (null or empty:
// none again, as a program built without a resource).
PLATFORM_WIN_API void SetProgramVersion(const char* version);
} // namespace platform::test
