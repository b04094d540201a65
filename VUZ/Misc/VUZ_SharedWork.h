// Work over one long array shared by the calling thread and one helper thread: a pass that is
// bound by the memory's pace goes nearly twice as fast on two processors. The two parts must
// touch disjoint memory and tell nothing (the output channel and the change notices are the
// caller thread's); the caller joins the helper before it goes on, so whatever the helper wrote
// is seen after the call.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <exception>
#include <optional>
#include <thread>

namespace VUZ {

// The processors this process may run on, at least one.
VUZ_API int UsableProcessors();

// Whether a pass over count elements is shared: the process may run on two processors, and the
// pass is long enough (minimum elements) to pay for starting a thread.
VUZ_API bool ShareWork(long long count, long long minimum);

// The caller's thread state that the library reads per thread (fault translation, halted change
// notices), taken over by a helper thread: a fault there is thrown as it would be on the caller.
class CCallerThreadState {
public:
    VUZ_API CCallerThreadState();

    template <class F>
    void RunWith(F&& body) const
    {
        if (m_faultsTranslated)
            EnableFaultTranslation();
        std::optional<CHaltUpdate> halt;
        if (m_noticesHalted)
            halt.emplace();
        body();
    }

private:
    bool m_faultsTranslated;
    bool m_noticesHalted;
};

// Runs beside() on a helper thread while here() runs on this one, and returns when both are done;
// where no thread can start, beside() runs here after here(). A throw of either part leaves the
// call once both are done, here()'s first, as the parts run one after the other would throw.
template <class Beside, class Here>
void RunBeside(Beside&& beside, Here&& here)
{
    const CCallerThreadState state;
    std::exception_ptr thrown;
    std::thread helper;
    try {
        helper = std::thread([&] {
            try {
                state.RunWith(beside);
            } catch (...) {
                thrown = std::current_exception();
            }
        });
    } catch (...) {
        here();
        beside();
        return;
    }
    {
        // Joined also when here() throws, or the helper's thread would end the process.
        struct Join {
            std::thread& thread;
            ~Join() { thread.join(); }
        } join{helper};
        here();
    }
    if (thrown)
        std::rethrow_exception(thrown);
}

} // namespace VUZ
