// Shared inside platform_win only: the window object behind a handle, the window table and the
// hooks between windows, queues, controls, input and the hand-over.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/win_event.h"
#include "platform/win/win_window.h"

namespace platform::win {

namespace detail {
// Base of the control models (menus aside) that hang on a window.
struct ControlModel {
    virtual ~ControlModel() = default;
};
} // namespace detail

struct HWND__ {
    uint64_t serial = 0; // creation order: "newest" and "oldest" compare it
    std::string className;
    WNDPROC proc = nullptr;
    uint32_t owner = 0;
    HWND parent = nullptr;
    RECT rect; // in the parent's client area; its size is the client size
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int id = 0;
    std::string text;
    bool windowless = false;
    bool visible = false;
    bool enabled = true;
    bool iconic = false;
    bool invalid = false;
    bool destroying = false;
    bool acceptFiles = false;
    bool listening = false; // has a hand-over socket
    HMENU menu = nullptr;
    void* userData = nullptr; // the dialog object of a dialog window
    std::shared_ptr<detail::ControlModel> model;
    // A window of another process reached through its hand-over socket.
    bool remote = false;
    std::string socketPath;
};

namespace detail {

// Guards the window table and every window object's fields. Never held while a window
// procedure runs or a queue lock is taken after it.
std::mutex& WindowLock();
// The object of a live local window, else null. Call under WindowLock.
HWND__* LiveLocked(HWND window);
// A proxy of another process's window, else null. Call under WindowLock.
HWND__* ProxyLocked(HWND window);
// Every live local window but the windowless ones, oldest first. Call under WindowLock.
const std::vector<HWND>& AllWindowsLocked();
// Sets a window's paint flag, keeping count of the invalid windows. Call under WindowLock.
void SetInvalidLocked(HWND__* window, bool invalid);
// Windows waiting for WM_PAINT, process-wide. Call under WindowLock.
int InvalidCountLocked();
// The oldest live top-level window with a procedure (the main window); null when none.
HWND MainWindow();
// Registers a proxy for a socket path (one per path).
HWND ProxyFor(const std::string& socketPath, const std::string& className);

uint32_t OwnerOf(HWND window);
// Calls the window's procedure (or DefWindowProcA) on the calling thread; 0 for a dead window.
LRESULT CallProcedure(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);

// Queues. The calling thread's queue comes into being on first use.
void EnsureQueue();
bool HasQueue(uint32_t threadId);
void WakeThread(uint32_t threadId);
void WakeAllThreads();
void KillTimersOf(HWND window, uint32_t owner);
// Puts a message at the front of the window's owner queue (translated characters).
bool PostFront(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);

// Milliseconds of the timers' clock: the test clock when one is set, else a monotonic clock.
uint64_t NowMs();
bool TestClockActive();

// Input state fed by retrieved key messages; forgetting a dying window.
void NoteKeyMessage(const MSG& msg);
void ForgetWindowInput(HWND window);
// Takes the capture from the window, when it holds it, and sends it WM_CAPTURECHANGED.
void DropCaptureOf(HWND window);
// Menus of a dying window's tree stay valid; only the link goes.

// Hand-over sockets of top-level windows.
void StartHandOver(HWND window, const std::string& className);
void StopHandOver(HWND window, const std::string& className);
HWND FindRemoteWindow(const std::string& className);
LRESULT RemoteSend(HWND proxy, uint32_t message, WPARAM wParam, LPARAM lParam);
bool RemoteActivate(HWND proxy);

// The model of a control window, shared so that it outlives a racing destruction.
std::shared_ptr<ControlModel> ModelOf(HWND window);
bool SetModel(HWND window, std::shared_ptr<ControlModel> model);
template <class M>
std::shared_ptr<M> ModelAs(HWND window)
{
    return std::dynamic_pointer_cast<M>(ModelOf(window));
}
// Guards the contents of every control model and menu.
std::recursive_mutex& ControlLock();

} // namespace detail
} // namespace platform::win
