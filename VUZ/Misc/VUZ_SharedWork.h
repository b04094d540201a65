// Work over one long array shared by the calling thread and one helper thread: a pass that is
// bound by the memory's pace goes nearly twice as fast on two processors. The two parts must
// touch disjoint memory and tell nothing (the output channel and the change notices are the
// caller thread's); the caller joins the helper before it goes on, so whatever the helper wrote
// is seen after the call. Also the faulting-in of large fresh blocks beside the thread that fills
// them.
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
