// Stand-in for the clipboard and global-memory calls (RegisterClipboardFormatA, OpenClipboard,
// EmptyClipboard, SetClipboardData, IsClipboardFormatAvailable, GetClipboardData,
// CloseClipboard, GlobalAlloc, GlobalLock, GlobalUnlock, GlobalSize, GlobalFree). Headless the
// store belongs to the process; with VUZ_SHARED_CLIPBOARD=1 it is a per-user folder of files
// (mode 0600) that processes share. A failing call sets the last error (GetLastError), whose text
// FormatMessageA gives.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win/win_api.h"

namespace platform::clip {

constexpr uint32_t CF_TEXT = 1;
constexpr uint32_t GMEM_MOVEABLE = 0x0002;

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

// The same name always gives the same id; ids start at 0xC000. 0 for an empty name.
PLATFORM_WIN_API uint32_t RegisterClipboardFormatA(const char* name);
// One thread holds the clipboard at a time; a second open fails.
PLATFORM_WIN_API bool OpenClipboard(void* owner);
PLATFORM_WIN_API bool CloseClipboard();
PLATFORM_WIN_API bool EmptyClipboard();
// The store takes the block over; the handle stays valid for reading until the next empty.
PLATFORM_WIN_API HGLOBAL SetClipboardData(uint32_t format, HGLOBAL block);
PLATFORM_WIN_API bool IsClipboardFormatAvailable(uint32_t format);
PLATFORM_WIN_API HGLOBAL GetClipboardData(uint32_t format);

PLATFORM_WIN_API HGLOBAL GlobalAlloc(uint32_t flags, size_t size);
PLATFORM_WIN_API void* GlobalLock(HGLOBAL block);
PLATFORM_WIN_API bool GlobalUnlock(HGLOBAL block);
// The block's true size, so that a reader can check a stored count against it.
PLATFORM_WIN_API size_t GlobalSize(HGLOBAL block);
PLATFORM_WIN_API HGLOBAL GlobalFree(HGLOBAL block);

} // namespace platform::clip

namespace platform::test {
// The next count clipboard calls fail with the error code (0 count: none).
PLATFORM_WIN_API void FailClipboardCalls(int count, uint32_t errorCode);
} // namespace platform::test
