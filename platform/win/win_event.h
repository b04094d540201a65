// Stand-in for the Win32 kernel objects and thread messages that worker threads use:
// events (CreateEvent, SetEvent, ResetEvent, CloseHandle), waits (WaitForSingleObject,
// WaitForMultipleObjects, any-of only), per-thread message queues (PostThreadMessage,
// GetMessage, PeekMessage) and COM initialisation (a no-op here).
#pragma once
#include <cstdint>

#include "platform/win/win_api.h"

namespace platform::win {

using HANDLE = void*;

constexpr uint32_t INFINITE = 0xFFFFFFFFu;
constexpr uint32_t WAIT_OBJECT_0 = 0u;
constexpr uint32_t WAIT_TIMEOUT = 258u;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFFu;

constexpr uint32_t WM_QUIT = 0x0012u;
constexpr uint32_t WM_USER = 0x0400u;
constexpr uint32_t PM_NOREMOVE = 0u;
constexpr uint32_t PM_REMOVE = 1u;

struct MSG {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Events. A null or closed handle is refused by every call.
PLATFORM_WIN_API HANDLE CreateEvent(bool manualReset, bool initialState);
PLATFORM_WIN_API bool SetEvent(HANDLE event);
PLATFORM_WIN_API bool ResetEvent(HANDLE event);
PLATFORM_WIN_API bool CloseHandle(HANDLE event);

// Waits until one of the events is signalled (the lowest index wins; an auto-reset event is
// reset by the wait that takes it) or the time runs out (INFINITE: no limit).
PLATFORM_WIN_API uint32_t WaitForSingleObject(HANDLE event, uint32_t milliseconds);
PLATFORM_WIN_API uint32_t WaitForMultipleObjects(uint32_t count, const HANDLE* events, uint32_t milliseconds);

// A thread has a message queue once it has called GetMessage or PeekMessage; posting to a
// thread without one fails. The queue goes when its thread ends.
PLATFORM_WIN_API bool PostThreadMessage(uint32_t threadId, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Blocks for the next message; returns 0 for WM_QUIT, 1 otherwise.
PLATFORM_WIN_API int GetMessage(MSG* msg);
// Takes (PM_REMOVE) or looks at (PM_NOREMOVE) the next message without waiting.
PLATFORM_WIN_API bool PeekMessage(MSG* msg, uint32_t removeFlag);

// Component services need no set-up here.
inline long CoInitialize(void*) { return 0; }
inline void CoUninitialize() {}

} // namespace platform::win
