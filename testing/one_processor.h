// The calling thread held to some of the processors it may run on, for a scope: work that the
// library shares with helper threads, one a processor it may use, then runs in as many parts (on
// this thread alone, with one processor), so that a test can set its result beside a run on more
// processors. Threads started inside the scope inherit the mask; the thread's own mask comes back
// at the end.
#pragma once

#include <sched.h>

#include <initializer_list>

namespace vuz_test {

class HeldProcessors {
public:
    // The first count of the processors the thread may run on.
    explicit HeldProcessors(int count)
    {
        CPU_ZERO(&m_saved);
        if (sched_getaffinity(0, sizeof m_saved, &m_saved) != 0)
            return;
        cpu_set_t some;
        CPU_ZERO(&some);
        int taken = 0;
        for (int c = 0; c < CPU_SETSIZE && taken < count; ++c)
            if (CPU_ISSET(c, &m_saved)) {
                CPU_SET(c, &some);
                ++taken;
            }
        m_held = taken == count && sched_setaffinity(0, sizeof some, &some) == 0;
    }
    ~HeldProcessors()
    {
        if (m_held)
            sched_setaffinity(0, sizeof m_saved, &m_saved);
    }
    HeldProcessors(const HeldProcessors&) = delete;
    HeldProcessors& operator=(const HeldProcessors&) = delete;

    // Whether the thread runs on that many processors now (false where it may not run on so many,
    // or the mask cannot be set).
    bool Held() const { return m_held; }

private:
    cpu_set_t m_saved;
    bool m_held = false;
};

class OneProcessor : public HeldProcessors {
public:
    OneProcessor() : HeldProcessors(1) {}
};

// body(count) with the thread held to count processors, for each count (0: every one it may use);
// a count the thread may not have is left out.
template <class Body>
void OnProcessorCounts(std::initializer_list<int> counts, Body&& body)
{
    for (const int count : counts) {
        if (count == 0) {
            body(count);
            continue;
        }
        const HeldProcessors held(count);
        if (held.Held())
            body(count);
    }
}

} // namespace vuz_test
