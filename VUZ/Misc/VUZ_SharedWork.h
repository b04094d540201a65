// Work over one long array shared by the calling thread and helper threads: a pass that is
// bound by the memory's pace goes nearly twice as fast on two processors, and faster still on a
// few more. The parts must touch disjoint memory and tell nothing (the output channel and the
// change notices are the caller thread's); the caller joins the helpers before it goes on, so
// whatever they wrote is seen after the call.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace VUZ {

// The processors this process may run on, at least one.
VUZ_API int UsableProcessors();

// The parts a pass over count elements is shared into: one where the pass is shorter than minimum
// elements (too short to pay for starting a thread) or the process may run on one processor; else
// one a processor it may run on, at most eight (the memory's pace grows no further) and at least
// about minimum elements each, never fewer than two.
VUZ_API int WorkParts(long long count, long long minimum);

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

// Runs part(k) for each k of [0, parts): part(0) on this thread, every other on a helper thread of
// its own, and returns when all are done; the parts whose threads cannot start run here after
// part(0). A throw of any part leaves the call once all are done, the lowest part's first, as the
// parts run one after the other in order would throw.
template <class Part>
void RunParts(int parts, Part&& part)
{
    if (parts <= 1) {
        part(0);
        return;
    }
    const CCallerThreadState state;
    std::vector<std::exception_ptr> thrown(static_cast<std::size_t>(parts));
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(parts - 1));
    int started = 1;
    try {
        for (; started < parts; ++started)
            helpers.emplace_back([&state, &thrown, &part, k = started] {
                try {
                    state.RunWith([&] { part(k); });
                } catch (...) {
                    thrown[static_cast<std::size_t>(k)] = std::current_exception();
                }
            });
    } catch (...) {
        // No further thread: the rest run here.
    }
    {
        // Joined also when a part here throws, or a helper's thread would end the process.
        struct Join {
            std::vector<std::thread>& threads;
            ~Join()
            {
                for (std::thread& t : threads)
                    t.join();
            }
        } join{helpers};
        for (int k = 0; k < parts; k = k == 0 ? started : k + 1) {
            try {
                part(k);
            } catch (...) {
                thrown[static_cast<std::size_t>(k)] = std::current_exception();
            }
        }
    }
    for (const std::exception_ptr& e : thrown)
        if (e)
            std::rethrow_exception(e);
}

// Runs beside() on a helper thread while here() runs on this one, and returns when both are done;
// where no thread can start, beside() runs here after here(). A throw of either part leaves the
// call once both are done, here()'s first, as the parts run one after the other would throw.
template <class Beside, class Here>
void RunBeside(Beside&& beside, Here&& here)
{
    RunParts(2, [&](int k) {
        if (k == 0)
            here();
        else
            beside();
    });
}

} // namespace VUZ
