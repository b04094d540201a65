// Stand-in for CreateProcessA / WaitForSingleObject / GetExitCodeProcess / CloseHandle on a
// child, ShellExecuteA's "open" of notepad.exe, UuidCreateSequential + UuidToStringA, and
// GetAdaptersInfo.
// Command lines are split by the platform's quoting rules and started without a shell.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/win_api.h"
#include "platform/win/win_event.h"

namespace platform::sys {

// Quotes group; 2n backslashes before a quote give n and the quote toggles, 2n+1 give n and
// a literal quote; other backslashes are literal.
PLATFORM_WIN_API std::vector<std::string> SplitCommandLine(const std::string& commandLine);
// "notepad.exe" as program becomes $VISUAL, else $EDITOR, else xdg-open with a display; the
// rest of the line (one blank dropped, surrounding quotes dropped) is its one argument.
// Other lines are split as they stand. Empty when no editor can be named.
PLATFORM_WIN_API std::vector<std::string> MapEditor(const std::string& commandLine);

enum class WaitResult { Ended, TimedOut, Failed };

class PLATFORM_WIN_API Process {
public:
    ~Process(); // an unwaited child is reaped by a detached waiter
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    WaitResult Wait(uint32_t timeoutMs);
    // The exit code once ended (128 + signal for a killed child); -1 before.
    int ExitCode() const { return m_exit; }
    int Pid() const { return m_pid; }

private:
    friend std::unique_ptr<Process> StartProcess(const std::vector<std::string>&);
    Process(int pid) : m_pid(pid) {}
    int m_pid = -1;
    int m_exit = -1;
};

// Null ("not started") when the line names no program or exec fails. An editor line is never
// started without a display: it is logged and gives null.
PLATFORM_WIN_API std::unique_ptr<Process> StartProcess(const std::string& commandLine);
// The program argv[0] with exactly these arguments, never split again; null when argv is empty
// or exec fails.
PLATFORM_WIN_API std::unique_ptr<Process> StartProcess(const std::vector<std::string>& argv);
// CreateProcessA's process handle: WaitForSingleObject waits for the child (WAIT_OBJECT_0 or
// WAIT_TIMEOUT), CloseHandle lets it go (an unwaited child is still reaped). Null when not
// started.
constexpr uint32_t STILL_ACTIVE = 259;
PLATFORM_WIN_API platform::win::HANDLE CreateProcessHandle(const std::string& commandLine);
// The exit code, or STILL_ACTIVE while the child runs. False for a handle that is no process.
PLATFORM_WIN_API bool GetExitCodeProcess(platform::win::HANDLE process, uint32_t* exitCode);

// ShellExecuteA(NULL, "open", "notepad.exe", file, ...): the same mapping, not waited for.
PLATFORM_WIN_API bool OpenInEditor(const std::string& file);

// A new time-based identifier as 36 lower-case characters; "" when none could be made.
PLATFORM_WIN_API std::string NewSequentialUuid();

// A network adapter's hardware address, in the platform's listing order.
struct Adapter {
    std::string name;
    std::vector<uint8_t> address;
};
// Adapters with a 6-byte hardware address, loopback left out, at most 16 (the fixed buffer of
// the platform call holds 16 records).
PLATFORM_WIN_API std::vector<Adapter> GetAdaptersInfo();

} // namespace platform::sys

namespace platform::test {
// GetAdaptersInfo gives this list until RealAdapters().
PLATFORM_WIN_API void Adapters(const std::vector<platform::sys::Adapter>& list);
PLATFORM_WIN_API void RealAdapters();
} // namespace platform::test
