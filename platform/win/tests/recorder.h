// What the test windows' procedures received, and a private run-time folder per test process.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/win_event.h"
#include "platform/win/win_thread.h"
#include "platform/win/win_window.h"

namespace wintest {

namespace pw = platform::win;

struct Received {
    pw::HWND window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    uint32_t thread;
    std::string text; // WM_COPYDATA's text
};

class Recorder {
public:
    static Recorder& Get();
    void Clear();
    void Add(const Received& r);
    std::vector<Received> All();
    // Messages of one number, in order.
    std::vector<Received> Of(uint32_t message);
    // Runs for every message before it is recorded; its result is the procedure's (0 when unset).
    std::function<intptr_t(pw::HWND, uint32_t, uintptr_t, intptr_t)> hook;

private:
    std::mutex m_lock;
    std::vector<Received> m_all;
};

// The procedure of the test windows: records, runs the hook, hands WM_CLOSE to DefWindowProcA.
pw::LRESULT RecordingProc(pw::HWND window, uint32_t message, pw::WPARAM wParam, pw::LPARAM lParam);

// Registers "TestMain" once and creates a top-level window of it on the calling thread.
pw::HWND CreateTestWindow(const char* className = "TestMain");
// Makes a fresh 0700 folder for the hand-over sockets and points XDG_RUNTIME_DIR at it.
std::string FreshRuntimeDir();

} // namespace wintest
