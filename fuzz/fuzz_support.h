// Shared by the fuzz targets of the modelling library: silencing the output channel and telling a
// refusal from a fault; the allocation budget every reader promises to keep is in fuzz_core.h.
//
// A refusal is the library exception; any other exception leaving the library ends the run
// (libFuzzer reports it as a crash), as do sanitizer findings, hangs (-timeout) and a heap peak
// beyond the budget. The heap is metered only under the sanitizers (scripts/fuzz.sh); the replay
// of the seeds in the plain build (ctest -L fuzz) checks every other promise.
#pragma once

#include "fuzz_core.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"

namespace vuz_fuzz {

// Once per process: no output through the channel (a fuzz run would print millions of warnings).
inline void Quiet()
{
    static const bool done = [] {
        auto drop = [](VUZ::CZPK_String) {};
        VUZ::Output.InstallCallback_Error(drop);
        VUZ::Output.InstallCallback_Test(drop);
        VUZ::Output.InstallCallback_DebugOut(drop);
        VUZ::Output.InstallCallback_ShowText(drop);
        VUZ::Output.InstallCallback_Warning(drop);
        HeapMeter::Install();
        return true;
    }();
    (void)done;
}

// The opening of a target whose input starts with `least` bytes it reads itself: the output
// quietened, then whether the input is that long (a shorter one is skipped).
inline bool Start(std::size_t size, std::size_t least)
{
    Quiet();
    return size >= least;
}

// Runs the reader; true when it refused with the library exception. Any other exception escapes.
template <class F>
bool Refused(F&& read)
{
    try {
        read();
        return false;
    } catch (const VUZ::CZPK_Exception&) {
        return true;
    }
}

} // namespace vuz_fuzz
