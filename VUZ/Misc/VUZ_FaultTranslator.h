// Processor faults as library failures.
//
// The signal handlers are process-wide and installed when the library loads. A SIGFPE on a thread
// that enabled translation is thrown at the fault site as a bare EZPKExceptionReason (the code is
// built with -fnon-call-exceptions), which the nearest standard operation frame turns into a
// CZPK_Exception. SIGSEGV and SIGBUS are never resumed: going on after an access violation risks
// saving corrupt models. Their handler appends a crash report to "kestrane_error.log" in the current
// folder and to standard error, then ends the process with exit code 128 + signal number:
//
//     Low level Exception: Access Violation! Location - instruction 0x..., address 0x...
//
//         Current call stack : <names joined by " -> ", from the crash-report hook>
//
// A fault inside the thread's stack guard reports "Low level Exception: Stack Overflow!" instead.
// A SIGFPE on a thread without translation is reported and ends the process the same way.
#pragma once

#include <cstddef>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"

namespace VUZ {

inline constexpr const char* kCrashLogFileName = "kestrane_error.log";

// Reason of a Win32 fault code (0xC0000005 access violation 27, 0xC0000094 integer divide by zero 16,
// ...); any code not in the table, inexact and invalid floating-point results included, gives 26.
VUZ_API EZPKExceptionReason FaultReasonFromCode(unsigned int code) noexcept;

// Reason of a fault signal and its si_code: SIGFPE FPE_INTDIV and FPE_FLTDIV 16, FPE_INTOVF 32,
// FPE_FLTOVF 29, FPE_FLTUND 31, FPE_FLTSUB 28, other SIGFPE codes 26; SIGSEGV and SIGBUS 27;
// anything else 26.
VUZ_API EZPKExceptionReason FaultReasonFromSignal(int signal, int code) noexcept;

// Throws the bare reason of a Win32 fault code (the translator's contract; the signal handler throws
// FaultReasonFromSignal's reason the same way).
[[noreturn]] VUZ_API void ZPKSEHTranslator(unsigned int code, void* exceptionPointers);

// Installs the process-wide handlers of SIGFPE, SIGSEGV and SIGBUS. Done at load; idempotent.
VUZ_API void InstallFaultHandlers() noexcept;

// Turns translation on for the calling thread and gives it an alternate signal stack, so that a
// stack overflow can still be reported. Every worker thread that runs library code calls it first;
// the stack is released when the thread ends. Idempotent; false when no alternate stack could be set
// up (translation is on all the same).
VUZ_API bool EnableFaultTranslation() noexcept;
// Turns translation off for the calling thread (a SIGFPE then ends the process).
VUZ_API void DisableFaultTranslation() noexcept;
VUZ_API bool IsFaultTranslationEnabled() noexcept;

// Writes the call-stack names of the crashing thread, joined by " -> ", into buffer (at most capacity
// bytes, no terminator needed) and returns the number of bytes written. Runs inside the crash
// handler: async-signal-safe calls only, no allocation, no locks.
using CrashReportHook = std::size_t (*)(char* buffer, std::size_t capacity) noexcept;
// Installs the hook (null removes it); the report holds an empty call stack without one.
VUZ_API void SetCrashReportHook(CrashReportHook hook) noexcept;

} // namespace VUZ
