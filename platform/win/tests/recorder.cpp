/*
 * Records what the test windows' procedures receive and gives each test process private run-time
 * folders. RecordingProc stores every message in the one Recorder, from whichever thread owns the
 * window, and tests read copies back. FreshRuntimeDir redirects XDG_RUNTIME_DIR and notes the
 * folder for removal at exit; it already runs once during static initialisation, except in
 * listener children.
 */
#include "recorder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "platform/win/Constants.h"

namespace wintest {

Recorder& Recorder::Get()
{
    static Recorder r;
    return r;
}

// Also drops the hook, so set a hook after this call. RecordingProc reads the hook without the
// lock; change it only while no other thread's window is receiving.
void Recorder::Clear()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_all.clear();
    hook = nullptr;
}

void Recorder::Add(const Received& r)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_all.push_back(r);
}

std::vector<Received> Recorder::All()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_all;
}

// Filters the copy from All(), which takes the lock itself; locking here too would deadlock on the
// non-recursive mutex.
std::vector<Received> Recorder::Of(uint32_t message)
{
    std::vector<Received> out;
    for (const Received& r : All())
        if (r.message == message)
            out.push_back(r);
    return out;
}

pw::LRESULT RecordingProc(pw::HWND window, uint32_t message, pw::WPARAM wParam, pw::LPARAM lParam)
{
    Received r{window, message, wParam, lParam, pw::GetCurrentThreadId(), {}};
    if (message == pw::WM_COPYDATA && lParam != 0) {
        const auto* cds = reinterpret_cast<const pw::COPYDATASTRUCT*>(lParam);
        // Copies the bytes, since the sender's buffer need not outlive the call. cbData counts a
        // terminating NUL, so text keeps it.
        r.text.assign(static_cast<const char*>(cds->lpData), cds->cbData);
    }
    // Added before the hook runs. A hook's result is final, even for WM_CLOSE, which then does not
    // reach DefWindowProcA.
    Recorder::Get().Add(r);
    if (Recorder::Get().hook)
        return Recorder::Get().hook(window, message, wParam, lParam);
    if (message == pw::WM_CLOSE)
        return pw::DefWindowProcA(window, message, wParam, lParam);
    return 0;
}

pw::HWND CreateTestWindow(const char* className)
{
    pw::WNDCLASSEXA c;
    c.lpszClassName = className;
    c.lpfnWndProc = &RecordingProc;
    // Repeated on each call with the result ignored, so further windows of a registered class can
    // be created too.
    pw::RegisterClassExA(&c);
    return pw::CreateWindowExA(0, className, "test", pw::WS_OVERLAPPEDWINDOW, pw::CW_USEDEFAULT, pw::CW_USEDEFAULT,
                               pw::CW_USEDEFAULT, pw::CW_USEDEFAULT, nullptr, 0, nullptr, nullptr);
}

namespace {
struct Folders {
    std::mutex lock;
    std::vector<std::filesystem::path> made;
    ~Folders()
    {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        for (const auto& p : made)
            std::filesystem::remove_all(p, ec);
    }
};
Folders& Made()
{
    static Folders f;
    return f;
}
} // namespace

std::string FreshRuntimeDir()
{
    static std::atomic<int> n{0};
    const std::filesystem::path d = std::filesystem::temp_directory_path() /
                                    ("win_test_run_" + std::to_string(getpid()) + "_" + std::to_string(n++));
    // Process ids are reused, so an earlier run may have left a folder of this name.
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    ::chmod(d.c_str(), 0700);
    {
        std::lock_guard<std::mutex> g(Made().lock);
        Made().made.push_back(d);
    }
    // Holds for the whole process and for children spawned later.
    setenv("XDG_RUNTIME_DIR", d.c_str(), 1);
    return d.string();
}

// Every top-level window listens: keep this process's sockets out of the user's folder.
const bool s_privateRuntime = [] {
    if (getenv("VUZ_TEST_LISTENER") == nullptr) // a listener child keeps its parent's folder
        FreshRuntimeDir();
    return true;
}();

} // namespace wintest
