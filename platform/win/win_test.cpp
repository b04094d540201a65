#include "platform/win/win_test.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/win/win_event.h"
#include "platform/win/win_internal.h"
#include "platform/win/win_thread.h"

namespace platform::test {

using namespace platform::win;

int RunUntilIdle()
{
    int count = 0;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT && m.hwnd == nullptr) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
        ++count;
    }
    return count;
}

struct Host::State {
    std::mutex lock;
    std::condition_variable ready;
    HWND window = nullptr;
    uint32_t thread = 0;
    bool started = false;
    std::thread worker;
};

Host::Host(const char* className, WNDPROC procedure) : m_state(std::make_unique<State>())
{
    WNDCLASSEXA c;
    c.lpszClassName = className;
    c.lpfnWndProc = procedure;
    RegisterClassExA(&c); // already registered by an earlier host: fine
    State* s = m_state.get();
    std::string name = className;
    s->worker = std::thread([s, name] {
        HWND w = CreateWindowExA(0, name.c_str(), name.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, 0, nullptr, nullptr);
        {
            std::lock_guard<std::mutex> g(s->lock);
            s->window = w;
            s->thread = GetCurrentThreadId();
            s->started = true;
        }
        s->ready.notify_all();
        MSG m;
        while (w != nullptr && IsWindow(w) && GetMessageA(&m, nullptr, 0, 0) != 0) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        if (IsWindow(w))
            DestroyWindow(w);
    });
    std::unique_lock<std::mutex> g(s->lock);
    s->ready.wait(g, [s] { return s->started; });
}

Host::~Host()
{
    HWND w = Window();
    if (IsWindow(w))
        DestroyWindow(w); // runs on the host's thread
    // The loop may be waiting with no window left: wake it with a quit of its own.
    RunOnThread(
        m_state->thread,
        [] {
            PostQuitMessage(0);
            return intptr_t(0);
        },
        nullptr);
    if (m_state->worker.joinable())
        m_state->worker.join();
}

HWND Host::Window() const
{
    std::lock_guard<std::mutex> g(m_state->lock);
    return m_state->window;
}

uint32_t Host::ThreadId() const
{
    std::lock_guard<std::mutex> g(m_state->lock);
    return m_state->thread;
}

intptr_t Host::Run(const std::function<intptr_t()>& task)
{
    intptr_t r = 0;
    RunOnThread(ThreadId(), task, &r);
    return r;
}

} // namespace platform::test
