// What the frames leave behind, for the tests of the frames themselves: the profiling records
// (accumulators) under a function's name, and what a framed call throws.
#pragma once

#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <functional>
#include <optional>
#include <string>

namespace vuz_test {

// The number of accumulators named so; *calls is set to the calls the last one counted.
inline int Accumulators(const char* name, int* calls)
{
    VUZ::CEntityListAll<VUZ::CDebug> all;
    int n = 0;
    for (int i = 0; i < all.Size(); ++i) {
        if (all[i]->GetDebugType() == VUZ::DEBUG_ACCUMULATOR && (all[i]->GetFunctionName() ^= name)) {
            ++n;
            *calls = all[i]->GetCalls();
        }
    }
    return n;
}

struct Caught {
    VUZ::EZPKExceptionReason reason;
    std::string text;
};

// What the call threw: a library exception's reason and text, ZPK_UNHANDLED for anything else;
// nothing when it returned.
inline std::optional<Caught> CatchFrom(const std::function<void()>& call)
{
    try {
        call();
    } catch (const VUZ::CZPK_Exception& e) {
        return Caught{e.GetReasonCode(), e.what()};
    } catch (...) {
        return Caught{VUZ::ZPK_UNHANDLED, "not a library exception"};
    }
    return std::nullopt;
}

} // namespace vuz_test
