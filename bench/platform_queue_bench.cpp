// The headless window layer's waits: a send to another thread's window, a task run on the
// window thread, and a 1 ms timer from setting to its WM_TIMER (the excess over 1 ms is the latency).
#include <benchmark/benchmark.h>

#include "platform/win/win_event.h"
#include "platform/win/win_test.h"

namespace pw = platform::win;

namespace {

pw::LRESULT Echo(pw::HWND w, uint32_t m, pw::WPARAM wp, pw::LPARAM lp)
{
    return m == pw::WM_USER ? static_cast<pw::LRESULT>(wp) : pw::DefWindowProcA(w, m, wp, lp);
}

void BM_CrossThreadSend(benchmark::State& state)
{
    platform::test::Host host("BenchSend", &Echo);
    uintptr_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pw::SendMessageA(host.Window(), pw::WM_USER, ++i, 0));
}
BENCHMARK(BM_CrossThreadSend)->Unit(benchmark::kMicrosecond);

void BM_RunOnWindowThread(benchmark::State& state)
{
    platform::test::Host host("BenchTask", &Echo);
    intptr_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pw::RunOnWindowThread([&] { return ++i; }));
}
BENCHMARK(BM_RunOnWindowThread)->Unit(benchmark::kMicrosecond);

void BM_OneMillisecondTimer(benchmark::State& state)
{
    pw::WNDCLASSEXA c;
    c.lpszClassName = "BenchTimer";
    c.lpfnWndProc = &Echo;
    pw::RegisterClassExA(&c);
    pw::HWND w = pw::CreateWindowExA(0, "BenchTimer", "", 0, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr);
    pw::MSG m;
    for (auto _ : state) {
        pw::SetTimer(w, 1, 1, nullptr);
        while (pw::GetMessageA(&m, nullptr, 0, 0) && m.message != pw::WM_TIMER) {
        }
        pw::KillTimer(w, 1);
    }
    pw::DestroyWindow(w);
}
BENCHMARK(BM_OneMillisecondTimer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
