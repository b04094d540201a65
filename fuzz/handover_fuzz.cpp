// The hand-over listener's request check: whole requests as they arrive on the socket.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win/win_handover.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::win::HandOverRequest request;
    std::string reason;
    if (platform::win::ParseHandOverRequest(data, size, request, &reason)) {
        // A served copy-data request is text ending in a NUL within its length.
        if (request.kind == platform::win::HandOverKind::CopyData &&
            (request.data.empty() || request.data.back() != 0 || request.data.size() > platform::win::kHandOverMaxData))
            __builtin_trap();
    }
    return 0;
}
