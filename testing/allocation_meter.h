// Measures the heap a piece of code takes. AllocationMeter: the peak of live bytes above the start
// while it runs, counted by a replacement of the global operator new and delete (the library's own
// allocations included); one source file of a test executable says VUZ_TEST_ALLOCATION_METER().
// HeapInUse: the bytes the C heap holds now, arrays' malloc blocks included (0 where the heap
// cannot tell, as under a sanitizer).
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace vuz_test {

struct AllocationCounters {
    std::atomic<long long> live{0};
    std::atomic<long long> peak{0};
    std::atomic<int> meters{0};

    static AllocationCounters& Get()
    {
        static AllocationCounters c;
        return c;
    }
    void Add(void* p)
    {
        const long long now = live.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                              static_cast<long long>(malloc_usable_size(p));
        if (meters.load(std::memory_order_relaxed) > 0) {
            long long old = peak.load();
            while (now > old && !peak.compare_exchange_weak(old, now)) {
            }
        }
    }
    void Remove(void* p) { live.fetch_sub(static_cast<long long>(malloc_usable_size(p))); }
};

inline long long HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
}

// Bytes above the live count at construction that were held at once, at most, until now.
class AllocationMeter {
public:
    AllocationMeter()
    {
        AllocationCounters& c = AllocationCounters::Get();
        m_start = c.live.load();
        c.peak.store(m_start);
        c.meters.fetch_add(1);
    }
    ~AllocationMeter() { AllocationCounters::Get().meters.fetch_sub(1); }
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    long long PeakBytes() const { return AllocationCounters::Get().peak.load() - m_start; }

private:
    long long m_start = 0;
};

inline void* MeteredNew(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    AllocationCounters::Get().Add(p);
    return p;
}

inline void MeteredDelete(void* p) noexcept
{
    if (!p)
        return;
    AllocationCounters::Get().Remove(p);
    std::free(p);
}

} // namespace vuz_test

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own operator new must stay: here the meter counts nothing.
#define VUZ_TEST_ALLOCATION_METER() static_assert(true, "")
#else
#define VUZ_TEST_ALLOCATION_METER()                                                       \
    void* operator new(std::size_t n) { return vuz_test::MeteredNew(n); }                 \
    void* operator new[](std::size_t n) { return vuz_test::MeteredNew(n); }               \
    void operator delete(void* p) noexcept { vuz_test::MeteredDelete(p); }                \
    void operator delete[](void* p) noexcept { vuz_test::MeteredDelete(p); }              \
    void operator delete(void* p, std::size_t) noexcept { vuz_test::MeteredDelete(p); }   \
    void operator delete[](void* p, std::size_t) noexcept { vuz_test::MeteredDelete(p); } \
    static_assert(true, "")
#endif
