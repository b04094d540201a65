#include "VUZ/Misc/VUZ_FaultTranslator.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

namespace VUZ {

namespace {

// What the handlers need of the calling thread; trivial, so the handler reads it without any
// initialisation step, and initial-exec, so that the read never allocates.
struct sThreadFaultState {
    bool enabled;
    uintptr_t stackLow;    // lowest usable address of the thread's stack; 0 when unknown
    uintptr_t guardWindow; // bytes below stackLow that count as the stack guard
    void* altStack;        // alternate signal stack this library installed; null when none
    size_t altStackSize;
};

thread_local sThreadFaultState t_fault __attribute__((tls_model("initial-exec"))) = {};

// Gives the alternate stack back when its thread ends.
struct CAltStackRelease {
    ~CAltStackRelease()
    {
        t_fault.enabled = false;
        if (!t_fault.altStack)
            return;
        stack_t ss{};
        ss.ss_flags = SS_DISABLE;
        sigaltstack(&ss, nullptr);
        munmap(t_fault.altStack, t_fault.altStackSize);
        t_fault.altStack = nullptr;
    }
};
thread_local CAltStackRelease t_altStackRelease;

std::atomic<CrashReportHook> g_crashHook{nullptr};
std::atomic<bool> g_handlersInstalled{false};
std::atomic<int> g_crashing{0};

// Async-signal-safe text assembly into a fixed buffer.
struct CReportText {
    char* text;
    size_t size;
    size_t used = 0;

    void Put(const char* s)
    {
        while (*s && used < size)
            text[used++] = *s++;
    }
    void PutHex(uintptr_t value)
    {
        char digits[2 + 2 * sizeof(uintptr_t) + 1];
        digits[0] = '0';
        digits[1] = 'x';
        for (size_t i = 0; i < 2 * sizeof(uintptr_t); ++i)
            digits[2 + i] = "0123456789abcdef"[(value >> (4 * (2 * sizeof(uintptr_t) - 1 - i))) & 0xF];
        digits[sizeof(digits) - 1] = '\0';
        Put(digits);
    }
};

void WriteAll(int fd, const char* text, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, text, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        text += n;
        size -= static_cast<size_t>(n);
    }
}

void ContextRegisters(void* context, uintptr_t& ip, uintptr_t& sp)
{
    ip = 0;
    sp = 0;
#if defined(__x86_64__)
    if (context) {
        const ucontext_t* uc = static_cast<const ucontext_t*>(context);
        ip = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
        sp = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
    }
#elif defined(__aarch64__)
    if (context) {
        const ucontext_t* uc = static_cast<const ucontext_t*>(context);
        ip = static_cast<uintptr_t>(uc->uc_mcontext.pc);
        sp = static_cast<uintptr_t>(uc->uc_mcontext.sp);
    }
#else
    (void)context;
#endif
}

bool IsStackOverflow(uintptr_t address, uintptr_t sp)
{
    if (t_fault.stackLow) {
        const uintptr_t low = t_fault.stackLow;
        const uintptr_t window = t_fault.guardWindow;
        if (address < low + 4096 && (address >= low || low - address <= window))
            return true;
    }
    // Bounds unknown (or a frame larger than the window): a fault just below the stack pointer.
    return sp && address < sp + 4096 && address + 65536 >= sp;
}

[[noreturn]] void CrashReport(int sig, siginfo_t* info, void* context)
{
    // One report at a time; a second crashing thread waits for the first to end the process.
    if (g_crashing.exchange(1) != 0)
        for (;;)
            pause();

    uintptr_t ip = 0;
    uintptr_t sp = 0;
    ContextRegisters(context, ip, sp);
    const uintptr_t address = reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr);
    EZPKExceptionReason reason = FaultReasonFromSignal(sig, info ? info->si_code : 0);
    if ((sig == SIGSEGV || sig == SIGBUS) && IsStackOverflow(address, sp))
        reason = ZPK_STACK_OVERFLOW;

    char buffer[4096];
    CReportText report{buffer, sizeof(buffer)};
    report.Put(GetReasonPrefix(reason));
    report.Put(GetReasonText(reason));
    report.Put(" Location - instruction ");
    report.PutHex(ip);
    report.Put(", address ");
    report.PutHex(address);
    report.Put("\n\n    Current call stack : ");
    if (CrashReportHook hook = g_crashHook.load()) {
        const size_t room = report.size - report.used - 1; // keep room for the end of line
        report.used += std::min(hook(report.text + report.used, room), room);
    }
    report.Put("\n");

    // Never through a link: the report goes to standard error below in any case.
    const int fd = open(kCrashLogFileName, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd >= 0) {
        WriteAll(fd, buffer, report.used);
        close(fd);
    }
    WriteAll(STDERR_FILENO, buffer, report.used);
    _exit(128 + sig);
}

// Restores the interrupted code's floating-point control state: the handler runs with a fresh one,
// and leaving it by a throw skips the kernel's restore.
void RestoreFloatingPointControl(void* context)
{
#if defined(__x86_64__)
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
    if (!uc || !uc->uc_mcontext.fpregs)
        return;
    uint32_t mxcsr = uc->uc_mcontext.fpregs->mxcsr & ~0x3Fu; // status flags cleared
    uint16_t cwd = uc->uc_mcontext.fpregs->cwd;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
    asm volatile("fnclex\n\tfldcw %0" : : "m"(cwd));
#else
    (void)context;
#endif
}

void FpeHandler(int sig, siginfo_t* info, void* context)
{
    // Only a fault raised by an instruction can be thrown from; a SIGFPE sent by another process or
    // thread (si_code <= 0), or one on a thread without translation, ends the process.
    if (!t_fault.enabled || !info || info->si_code <= 0)
        CrashReport(sig, info, context);
    RestoreFloatingPointControl(context);
    throw FaultReasonFromSignal(sig, info->si_code);
}

void CrashHandler(int sig, siginfo_t* info, void* context) { CrashReport(sig, info, context); }

} // namespace

EZPKExceptionReason FaultReasonFromCode(unsigned int code) noexcept
{
    switch (code) {
    case 0xC0000005u: return ZPK_ACCESS_VIOLATION;
    case 0xC0000008u: return ZPK_INVALID_HANDLE;
    case 0xC0000025u: return ZPK_NONCONTINUABLE;
    case 0xC000008Cu: return ZPK_ARRAY_BOUNDS_EXCEEDED;
    case 0xC000008Eu: return ZPK_DIVISION_BY_ZERO;
    case 0xC0000091u: return ZPK_FLOAT_OVERFLOW;
    case 0xC0000092u: return ZPK_FLOAT_STACK_CHECK;
    case 0xC0000093u: return ZPK_FLOAT_UNDERFLOW;
    case 0xC0000094u: return ZPK_DIVISION_BY_ZERO;
    case 0xC0000095u: return ZPK_INT_OVERFLOW;
    case 0xC00000FDu: return ZPK_STACK_OVERFLOW;
    default: return ZPK_UNHANDLED;
    }
}

EZPKExceptionReason FaultReasonFromSignal(int signal, int code) noexcept
{
    switch (signal) {
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV:
        case FPE_FLTDIV: return ZPK_DIVISION_BY_ZERO;
        case FPE_INTOVF: return ZPK_INT_OVERFLOW;
        case FPE_FLTOVF: return ZPK_FLOAT_OVERFLOW;
        case FPE_FLTUND: return ZPK_FLOAT_UNDERFLOW;
        case FPE_FLTSUB: return ZPK_ARRAY_BOUNDS_EXCEEDED;
        default: return ZPK_UNHANDLED; // inexact, invalid operation, sent signals
        }
    case SIGSEGV:
    case SIGBUS: return ZPK_ACCESS_VIOLATION;
    default: return ZPK_UNHANDLED;
    }
}

void ZPKSEHTranslator(unsigned int code, void*) { throw FaultReasonFromCode(code); }

void InstallFaultHandlers() noexcept
{
    if (g_handlersInstalled.exchange(true))
        return;

    struct sigaction fpe {};
    fpe.sa_sigaction = FpeHandler;
    sigemptyset(&fpe.sa_mask);
    // Left by a throw, the handler never returns to unblock the signal: do not block it.
    fpe.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(SIGFPE, &fpe, nullptr);

    struct sigaction crash {};
    crash.sa_sigaction = CrashHandler;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigaction(SIGSEGV, &crash, nullptr);
    sigaction(SIGBUS, &crash, nullptr);
}

bool EnableFaultTranslation() noexcept
{
    (void)&t_altStackRelease; // registers the release at thread end

    if (!t_fault.stackLow) {
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* address = nullptr;
            size_t size = 0;
            size_t guard = 0;
            if (pthread_attr_getstack(&attr, &address, &size) == 0 && address) {
                pthread_attr_getguardsize(&attr, &guard);
                t_fault.stackLow = reinterpret_cast<uintptr_t>(address);
                // The main thread's guard is the kernel's gap below the stack limit (not reported).
                t_fault.guardWindow = std::max<size_t>(guard, 1u << 20);
            }
            pthread_attr_destroy(&attr);
        }
    }
    t_fault.enabled = true;

    if (t_fault.altStack)
        return true;
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return true; // the thread has an alternate stack of its own already

#ifdef _SC_SIGSTKSZ
    const long minimum = sysconf(_SC_SIGSTKSZ);
#else
    const long minimum = SIGSTKSZ;
#endif
    const size_t size = static_cast<size_t>(minimum > 0 ? minimum : 0) + 64 * 1024;
    void* stack = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED)
        return false;
    stack_t ss{};
    ss.ss_sp = stack;
    ss.ss_size = size;
    if (sigaltstack(&ss, nullptr) != 0) {
        munmap(stack, size);
        return false;
    }
    t_fault.altStack = stack;
    t_fault.altStackSize = size;
    return true;
}

void DisableFaultTranslation() noexcept { t_fault.enabled = false; }

bool IsFaultTranslationEnabled() noexcept { return t_fault.enabled; }

void SetCrashReportHook(CrashReportHook hook) noexcept { g_crashHook.store(hook); }

} // namespace VUZ
