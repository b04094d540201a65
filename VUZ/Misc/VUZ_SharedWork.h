// Work over one long array shared by the calling thread and helper threads: a pass that is
// bound by the memory's pace goes nearly twice as fast on two processors, and faster still on a
// few more. The parts must touch disjoint memory and tell nothing (the output channel and the
// change notices are the caller thread's); the caller joins the helpers before it goes on, so
// whatever they wrote is seen after the call. Also the faulting-in of large fresh blocks beside
// the thread that fills them.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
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

// Faults in the pages of large blocks that the calling thread is about to fill, on helper threads
// beside it: the kernel's zeroing of fresh pages (on a virtual machine, also the host's backing of
// them) is most of the time a first fill of some hundred MiB takes. The helpers take huge pages
// from the end of the last block back towards the start of the first, while the caller fills the
// blocks in their order from the start; a page's contents are left as they are, so it does not
// matter who comes to a page first. Nothing is started for less than minimumBytes in all or on one
// processor; up to three helpers, one processor left to the caller. The helpers stop and are joined
// at destruction: keep the blocks alive till then.
class VUZ_API CPrefaultBeside {
public:
    struct sBlock {
        void* start;
        std::size_t bytes;
    };
    static constexpr std::size_t kMinimumBytes = std::size_t(64) << 20;

    // blocks in the order the caller fills them.
    CPrefaultBeside(std::initializer_list<sBlock> blocks, std::size_t minimumBytes = kMinimumBytes) noexcept;
    ~CPrefaultBeside();
    CPrefaultBeside(const CPrefaultBeside&) = delete;
    CPrefaultBeside& operator=(const CPrefaultBeside&) = delete;

private:
    // Takes steps from the back until none is left, stop is set or the kernel refuses (a kernel
    // without the request, an unmapped page).
    void Work() noexcept;

    // A huge page's span of one block, at most.
    struct sStep {
        std::uintptr_t from;
        std::uintptr_t to;
    };
    std::vector<sStep> m_steps;
    std::atomic<long long> m_nextFromBack{0};
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_helpers;
};

} // namespace VUZ
