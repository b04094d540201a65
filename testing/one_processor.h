// The calling thread held to one of the processors it may run on, for a scope: work that the
// library shares with a helper thread when it may use two processors then runs on this thread
// alone, so that a test can set its result beside a shared run's. Threads started inside the
// scope inherit the mask; the thread's own mask comes back at the end.
#pragma once

#include <sched.h>

namespace vuz_test {

class OneProcessor {
public:
    OneProcessor()
    {
        CPU_ZERO(&m_saved);
        if (sched_getaffinity(0, sizeof m_saved, &m_saved) != 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &m_saved)) {
                CPU_SET(c, &one);
                break;
            }
        m_held = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor()
    {
        if (m_held)
            sched_setaffinity(0, sizeof m_saved, &m_saved);
    }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

    // Whether the thread runs on one processor now (false where the mask cannot be set).
    bool Held() const { return m_held; }

private:
    cpu_set_t m_saved;
    bool m_held = false;
};

} // namespace vuz_test
