// The standard operation frame of the library's public functions.
//
//     void CFoo::Bar(int n)
//     {
//         VUZ_FRAME_BEGIN("VUZ::CFoo::Bar")
//         ... argument checks and body; return works as usual ...
//         VUZ_FRAME_END
//     }
//
// Whatever the body throws leaves the frame as one CZPK_Exception: a bare EZPKExceptionReason keeps
// its reason, a CZPK_Exception passes as a copy (the innermost location reaches the caller),
// std::bad_alloc gives ZPK_ALLOCATION_FAILURE, another standard exception ZPK_STD_EXCEPTION with its what() text, anything
// else ZPK_UNHANDLED. The location the frame adds names the function, this source file and the line of
// VUZ_FRAME_END.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_Debug.h"

#include <atomic>

namespace VUZ {

// Lives for the whole call. The call-stack trace object and the function's timing object join the
// frame here; they end in reverse order of construction (timing first, then the trace object).
class CFrameGuard {
public:
    explicit constexpr CFrameGuard(const char*) noexcept {}
    CFrameGuard(const CFrameGuard&) = delete;
    CFrameGuard& operator=(const CFrameGuard&) = delete;
};

namespace detail {

// Called from the frame's handler with the exception in flight; throws its CZPK_Exception form.
// Out of line so that each frame costs one handler.
[[noreturn]] VUZ_API void FrameRethrow(const char* function, const char* file, long line, const char* stamp);
// The same for command handlers, whose four clauses have no special case for a full heap: it comes
// back as a standard exception with its own text.
[[noreturn]] VUZ_API void HandlerRethrow(const char* function, const char* file, long line, const char* stamp);

// A function's accumulator, built on its first call. The entity-access lock is taken before the
// once-only construction, not inside it (the object joins a class list under that lock): a thread
// that holds the lock and one that does not may make the first call together without a deadlock.
class VUZ_API CStaticDebug {
public:
    explicit constexpr CStaticDebug(const char* name) noexcept : m_name(name) {}
    ~CStaticDebug();
    CStaticDebug(const CStaticDebug&) = delete;
    CStaticDebug& operator=(const CStaticDebug&) = delete;

    CDebug& Get()
    {
        CDebug* made = m_made.load(std::memory_order_acquire);
        return made ? *made : Make();
    }

private:
    CDebug& Make();

    const char* m_name;
    std::atomic<CDebug*> m_made{nullptr};
    alignas(CDebug) unsigned char m_storage[sizeof(CDebug)]{};
};

} // namespace detail
} // namespace VUZ

// The per-call objects of the frame: the call-stack entry (keeps the name literal without a copy),
// the function's accumulator (a local static: built once, also when two threads call first) and the
// timing of this call. They end in reverse order: timing first, then the call-stack entry.
#define VUZ_FRAME_TRACE(name)     \
    VUZ_FRAME_TRACE_UNTIMED(name) \
    ::VUZ::CProfileTiming vuz_frame_timing_(&__static_debug_obj);

// The trace forms without timing (and, used alone, without translation), for the small, hot
// operations: the call-stack entry with the accumulator; and only the function's accumulator,
// registered once, for those that open no per-call trace or timing object and let exceptions pass.
#define VUZ_FRAME_TRACE_UNTIMED(name)                                                           \
    ::VUZ::CDebug vuz_frame_debug_(name, ::VUZ::DEBUG_CALL_STACK, ::VUZ::CDebug::StaticName{}); \
    VUZ_FRAME_TRACE_ONLY(name)
#define VUZ_FRAME_TRACE_ONLY(name)                                   \
    static ::VUZ::detail::CStaticDebug vuz_frame_accumulator_(name); \
    [[maybe_unused]] ::VUZ::CDebug& __static_debug_obj = vuz_frame_accumulator_.Get();

#define VUZ_FRAME_BEGIN(name)                       \
    {                                               \
        const char* const vuz_frame_name_ = (name); \
        VUZ_FRAME_TRACE(vuz_frame_name_)            \
        try {

#define VUZ_FRAME_END                                                                                          \
    }                                                                                                          \
    catch (...) { ::VUZ::detail::FrameRethrow(vuz_frame_name_, VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP); } \
    }
