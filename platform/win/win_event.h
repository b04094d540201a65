// Stand-in for the Win32 kernel objects and messages: events (CreateEvent, SetEvent, ResetEvent,
// CloseHandle), waits (WaitForSingleObject, WaitForMultipleObjects, any-of only), per-thread
// message queues with windows, sends, painting and timers (GetMessage, PeekMessage,
// TranslateMessage, DispatchMessage, PostMessage, PostThreadMessage, SendMessage,
// PostQuitMessage, SetTimer, KillTimer) and tasks run on the window thread. COM start-up
// lives in platform/com.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/com/com_init.h"
#include "platform/win/Constants.h"
#include "platform/win/win_api.h"
#include "platform/win/win_window.h"

namespace platform::win {

using HANDLE = void*;

constexpr uint32_t INFINITE = 0xFFFFFFFFu;
constexpr uint32_t WAIT_OBJECT_0 = 0u;
constexpr uint32_t WAIT_TIMEOUT = 258u;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFFu;

constexpr uint32_t PM_NOREMOVE = 0u;
constexpr uint32_t PM_REMOVE = 1u;

struct MSG {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    HWND hwnd = nullptr; // null for a thread message
};

struct COPYDATASTRUCT {
    uintptr_t dwData = 0;
    uint32_t cbData = 0;
    const void* lpData = nullptr;
};

// Events. A null or closed handle is refused by every call.
PLATFORM_WIN_API HANDLE CreateEvent(bool manualReset, bool initialState);
PLATFORM_WIN_API bool SetEvent(HANDLE event);
PLATFORM_WIN_API bool ResetEvent(HANDLE event);
PLATFORM_WIN_API bool CloseHandle(HANDLE event);

// Kernel objects of other layers (a child process) register here, so that WaitForSingleObject
// and CloseHandle take them too. wait gives a WAIT_ code; close frees the object. A foreign
// handle in WaitForMultipleObjects fails the wait.
struct ForeignHandleOps {
    uint32_t (*wait)(HANDLE handle, uint32_t milliseconds) = nullptr;
    void (*close)(HANDLE handle) = nullptr;
};
PLATFORM_WIN_API void RegisterForeignHandle(HANDLE handle, ForeignHandleOps ops);

// Waits until one of the events is signalled (the lowest index wins; an auto-reset event is
// reset by the wait that takes it) or the time runs out (INFINITE: no limit).
PLATFORM_WIN_API uint32_t WaitForSingleObject(HANDLE event, uint32_t milliseconds);
PLATFORM_WIN_API uint32_t WaitForMultipleObjects(uint32_t count, const HANDLE* events, uint32_t milliseconds);

// A thread has a message queue once it has called GetMessage or PeekMessage or created a
// window; posting to a thread without one fails. The queue goes when its thread ends.
//
// Order of retrieval: sends from other threads and queued tasks run first (they are never
// returned); then posted messages, first in first out; then WM_QUIT of PostQuitMessage once no
// posted message remains; then WM_PAINT for an invalid window; then WM_TIMER for a due timer.
PLATFORM_WIN_API bool PostThreadMessage(uint32_t threadId, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Posts to the window's owner thread. 2124 and 2125 only wake that thread.
PLATFORM_WIN_API bool PostMessageA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
// Calls the window procedure: directly on the owner thread, else the owner runs it in its
// GetMessage, PeekMessage or own waiting send while the caller waits. 0 for a dead window.
// 2124 and 2125 are not delivered: they only wake the owner.
PLATFORM_WIN_API LRESULT SendMessageA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
PLATFORM_WIN_API void PostQuitMessage(int exitCode);
// Blocks for the next message; returns 0 for WM_QUIT, 1 otherwise. window (null: any) and the
// message range (0, 0: all) select among posted messages.
PLATFORM_WIN_API int GetMessageA(MSG* msg, HWND window, uint32_t first, uint32_t last);
PLATFORM_WIN_API bool PeekMessageA(MSG* msg, HWND window, uint32_t first, uint32_t last, uint32_t removeFlag);
// The forms the worker threads use: any message.
PLATFORM_WIN_API int GetMessage(MSG* msg);
PLATFORM_WIN_API bool PeekMessage(MSG* msg, uint32_t removeFlag);
// Key-down messages of characters post the matching WM_CHAR.
PLATFORM_WIN_API bool TranslateMessage(const MSG* msg);
PLATFORM_WIN_API LRESULT DispatchMessageA(const MSG* msg);

// Timers of a window, run on its owner thread's clock (the test clock when one is set).
// Setting a live id again replaces it. Returns the id, 0 for a dead window or id 0.
using TIMERPROC = void (*)(HWND, uint32_t, uintptr_t, uint32_t);
PLATFORM_WIN_API uintptr_t SetTimer(HWND window, uintptr_t id, uint32_t milliseconds, TIMERPROC proc);
PLATFORM_WIN_API bool KillTimer(HWND window, uintptr_t id);

// The window thread: the owner of the oldest live top-level window with a procedure.
PLATFORM_WIN_API uint32_t GetWindowThreadId();
// Runs the task on the window thread and returns its result (an exception is passed on).
// On the window thread itself, or while there is none, it runs at once. Off the window thread
// never call it holding a lock the window thread may wait for (entity access, viewport).
PLATFORM_WIN_API intptr_t RunOnWindowThread(std::function<intptr_t()> task);
// Runs the task on the thread and waits for it, serving sends to the calling thread meanwhile;
// on that thread itself it runs at once. The result goes to result (may be null); an exception
// is passed on. False, the task not run, when the thread has no queue (or lost it first).
PLATFORM_WIN_API bool RunOnThread(uint32_t threadId, const std::function<intptr_t()>& task, intptr_t* result = nullptr);
// Blocks until the calling thread has something to serve (a send or task, a posted message, a
// quit, an invalid window, a due timer) or the time has passed; false on the time. With the test
// clock set, a timer falls due only when the clock is advanced.
PLATFORM_WIN_API bool WaitMessage(uint32_t milliseconds);
// A modal loop: serves this thread's messages until done() holds. A WM_QUIT ends it early and is
// posted again for the loop outside. False when it ended on the quit.
PLATFORM_WIN_API bool ServeMessagesUntil(const std::function<bool()>& done);
// Queues the task for the window thread and returns at once (runs at once while there is none).
PLATFORM_WIN_API void PostToWindowThread(std::function<void()> task);
// Queues the task for the thread, run by its next GetMessage or PeekMessage (outside objects
// call back on the thread that made them this way); false when the thread has no queue.
PLATFORM_WIN_API bool PostTaskToThread(uint32_t threadId, std::function<void()> task);
// Runs on the window thread whenever its GetMessage finds nothing to do and is about to wait.
PLATFORM_WIN_API void SetIdleHook(std::function<void()> hook);

// COM start-up, as the worker threads call it.
using platform::com::CoInitialize;
using platform::com::CoUninitialize;

} // namespace platform::win
