// Work over one long array shared by the calling thread and one helper thread: a pass that is
// bound by the memory's pace goes nearly twice as fast on two processors. The two parts must
// touch disjoint memory, throw nothing and tell nothing (the output channel and the change
// notices are the caller thread's); the caller joins the helper before it goes on, so whatever
// the helper wrote is seen after the call.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

#include <thread>

namespace VUZ {

// The processors this process may run on, at least one.
VUZ_API int UsableProcessors();

// Whether a pass over count elements is shared: the process may run on two processors, and the
// pass is long enough (minimum elements) to pay for starting a thread.
VUZ_API bool ShareWork(long long count, long long minimum);

// Runs beside() on a helper thread while here() runs on this one, and returns when both are done;
// where no thread can start, beside() runs here after here().
template <class Beside, class Here>
void RunBeside(Beside&& beside, Here&& here)
{
    std::thread helper;
    try {
        helper = std::thread([&beside] { beside(); });
    } catch (...) {
        here();
        beside();
        return;
    }
    // Joined also when here() throws, or the helper's thread would end the process.
    struct Join {
        std::thread& thread;
        ~Join() { thread.join(); }
    } join{helper};
    here();
}

} // namespace VUZ
