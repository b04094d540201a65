// Stand-in for reaching another process's top-level window (FindWindowA, WM_COPYDATA,
// bringing it forward): every process with a top-level window listens on a Unix socket of its
// own, named by window class and process id, in "$XDG_RUNTIME_DIR/vuz/" (else a 0700 folder of
// ours under the temporary folder). Only peers of the same user are served; a copy-data request
// holds at most 64 KiB ending in a NUL and becomes a synchronous WM_COPYDATA send.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_api.h"

namespace platform::win {

enum class HandOverKind : uint32_t { Probe = 1, Activate = 2, CopyData = 3 };

constexpr uint32_t kHandOverMagic = 0x4F485A56u; // "VZHO"
constexpr std::size_t kHandOverHeader = 20;      // magic, kind, data code (64 bits), length
constexpr uint32_t kHandOverMaxData = 64u * 1024u;

struct HandOverRequest {
    HandOverKind kind = HandOverKind::Probe;
    uint64_t dataCode = 0;
    std::vector<uint8_t> data; // copy data: ends in a NUL
};

// The bytes of a request, little-endian.
PLATFORM_WIN_API std::vector<uint8_t> BuildHandOverRequest(HandOverKind kind, uint64_t dataCode, const void* data,
                                                           uint32_t length);
// Checks a whole request (header and data, nothing after); false and a reason when it is refused.
PLATFORM_WIN_API bool ParseHandOverRequest(const uint8_t* bytes, std::size_t size, HandOverRequest& out,
                                           std::string* reason = nullptr);
// The folder of the sockets, made 0700 when missing; empty when it is not safely ours.
PLATFORM_WIN_API std::string HandOverFolder();
// Sends raw request bytes to a socket; the reply's status (0 served) and result. False when the
// socket does not answer.
PLATFORM_WIN_API bool SendHandOverBytes(const std::string& socketPath, const std::vector<uint8_t>& request,
                                        uint32_t* status, int64_t* result);

} // namespace platform::win
