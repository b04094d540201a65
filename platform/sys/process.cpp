#include "platform/sys/process.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <uuid/uuid.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

extern char** environ;

namespace platform::sys {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

bool IsNotepad(std::string program)
{
    for (char& c : program)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    size_t slash = program.find_last_of("\\/");
    if (slash != std::string::npos)
        program = program.substr(slash + 1);
    return program == "notepad.exe" || program == "notepad";
}

bool HasDisplay()
{
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d != nullptr && *d != 0) || (w != nullptr && *w != 0);
}

int DecodeStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& line)
{
    std::vector<std::string> args;
    std::string cur;
    bool inArg = false, quoted = false;
    for (size_t i = 0; i < line.size();) {
        char c = line[i];
        if (!quoted && Blank(c)) {
            if (inArg)
                args.push_back(cur);
            cur.clear();
            inArg = false;
            ++i;
            continue;
        }
        inArg = true;
        if (c == '\\') {
            size_t n = 0;
            while (i < line.size() && line[i] == '\\') {
                ++n;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                cur.append(n / 2, '\\');
                if (n % 2 == 1) {
                    cur += '"';
                    ++i;
                }
            } else {
                cur.append(n, '\\');
            }
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        else
            cur += c;
        ++i;
    }
    if (inArg)
        args.push_back(cur);
    return args;
}

std::vector<std::string> MapEditor(const std::string& line)
{
    std::vector<std::string> args = SplitCommandLine(line);
    if (args.empty() || !IsNotepad(args[0]))
        return args;
    // The program token as written, then one blank: the rest is the file as the editor reads it.
    size_t start = 0;
    while (start < line.size() && Blank(line[start]))
        ++start;
    size_t end = start;
    bool quoted = false;
    while (end < line.size() && (quoted || !Blank(line[end]))) {
        if (line[end] == '"')
            quoted = !quoted;
        ++end;
    }
    std::string file = end < line.size() ? line.substr(end + 1) : "";
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"')
        file = file.substr(1, file.size() - 2);
    std::string editor;
    if (const char* v = std::getenv("VISUAL"); v != nullptr && *v != 0)
        editor = v;
    else if (const char* e = std::getenv("EDITOR"); e != nullptr && *e != 0)
        editor = e;
    else if (HasDisplay())
        editor = "xdg-open";
    if (editor.empty())
        return {};
    std::vector<std::string> out = {editor};
    if (!file.empty())
        out.push_back(file);
    return out;
}

std::unique_ptr<Process> StartProcess(const std::string& commandLine)
{
    std::vector<std::string> args = SplitCommandLine(commandLine);
    if (!args.empty() && IsNotepad(args[0])) {
        if (!HasDisplay()) {
            std::fprintf(stderr, "not started (no display): %s\n", commandLine.c_str());
            return nullptr;
        }
        args = MapEditor(commandLine);
    }
    return StartProcess(args);
}

std::unique_ptr<Process> StartProcess(const std::vector<std::string>& args)
{
    if (args.empty() || args[0].empty())
        return nullptr;
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawnp reports an exec failure itself (glibc uses a close-on-exec pipe inside).
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return nullptr;
    return std::unique_ptr<Process>(new Process(pid));
}

bool OpenInEditor(const std::string& file) { return StartProcess("notepad.exe " + file) != nullptr; }

WaitResult Process::Wait(uint32_t timeoutMs)
{
    if (m_exit >= 0)
        return WaitResult::Ended;
    if (m_pid <= 0)
        return WaitResult::Failed;
    int status = 0;
#ifdef SYS_pidfd_open
    int fd = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        int timeout = timeoutMs == 0xFFFFFFFFu ? -1 : static_cast<int>(timeoutMs);
        int r;
        do
            r = poll(&p, 1, timeout);
        while (r < 0 && errno == EINTR);
        close(fd);
        if (r == 0)
            return WaitResult::TimedOut;
        if (waitpid(m_pid, &status, 0) != m_pid)
            return WaitResult::Failed;
        m_exit = DecodeStatus(status);
        return WaitResult::Ended;
    }
#endif
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_exit = DecodeStatus(status);
            return WaitResult::Ended;
        }
        if (r < 0)
            return WaitResult::Failed;
        if (timeoutMs != 0xFFFFFFFFu && std::chrono::steady_clock::now() >= until)
            return WaitResult::TimedOut;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

Process::~Process()
{
    if (m_exit < 0 && m_pid > 0) {
        int pid = m_pid;
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
}

std::string NewSequentialUuid()
{
    uuid_t id;
    uuid_clear(id);
    uuid_generate_time_safe(id); // "not made safely" still gives an identifier
    if (uuid_is_null(id))
        return "";
    char text[37] = {};
    uuid_unparse_lower(id, text);
    return text;
}

namespace {

// The process behind a handle; the magic keeps the event layer from taking it for an event.
struct ProcessHandle {
    uint32_t magic = 0x50524F43u;
    std::unique_ptr<Process> process;
};

uint32_t WaitProcess(platform::win::HANDLE h, uint32_t ms)
{
    switch (static_cast<ProcessHandle*>(h)->process->Wait(ms)) {
    case WaitResult::Ended: return platform::win::WAIT_OBJECT_0;
    case WaitResult::TimedOut: return platform::win::WAIT_TIMEOUT;
    default: return platform::win::WAIT_FAILED;
    }
}

void CloseProcess(platform::win::HANDLE h) { delete static_cast<ProcessHandle*>(h); }

std::mutex& HandlesLock()
{
    static auto* m = new std::mutex;
    return *m;
}

std::vector<ProcessHandle*>& LiveHandles()
{
    static auto* v = new std::vector<ProcessHandle*>;
    return *v;
}

ProcessHandle* AsProcess(platform::win::HANDLE h)
{
    std::lock_guard<std::mutex> g(HandlesLock());
    for (ProcessHandle* p : LiveHandles())
        if (p == h)
            return p;
    return nullptr;
}

void CloseAndForget(platform::win::HANDLE h)
{
    {
        std::lock_guard<std::mutex> g(HandlesLock());
        auto& v = LiveHandles();
        v.erase(std::remove(v.begin(), v.end(), static_cast<ProcessHandle*>(h)), v.end());
    }
    CloseProcess(h);
}

std::mutex& AdapterLock()
{
    static auto* m = new std::mutex;
    return *m;
}

std::optional<std::vector<Adapter>>& InjectedAdapters()
{
    static auto* a = new std::optional<std::vector<Adapter>>;
    return *a;
}

constexpr size_t kMaxAdapters = 16;

} // namespace

platform::win::HANDLE CreateProcessHandle(const std::string& commandLine)
{
    std::unique_ptr<Process> p = StartProcess(commandLine);
    if (!p)
        return nullptr;
    auto* h = new ProcessHandle;
    h->process = std::move(p);
    {
        std::lock_guard<std::mutex> g(HandlesLock());
        LiveHandles().push_back(h);
    }
    platform::win::RegisterForeignHandle(h, {&WaitProcess, &CloseAndForget});
    return h;
}

bool GetExitCodeProcess(platform::win::HANDLE process, uint32_t* exitCode)
{
    ProcessHandle* p = AsProcess(process);
    if (p == nullptr || exitCode == nullptr)
        return false;
    if (p->process->ExitCode() < 0 && p->process->Wait(0) != WaitResult::Ended) {
        *exitCode = STILL_ACTIVE;
        return true;
    }
    *exitCode = static_cast<uint32_t>(p->process->ExitCode());
    return true;
}

std::vector<Adapter> GetAdaptersInfo()
{
    {
        std::lock_guard<std::mutex> g(AdapterLock());
        if (InjectedAdapters())
            return *InjectedAdapters();
    }
    std::vector<Adapter> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* a = list; a != nullptr && out.size() < kMaxAdapters; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        if (ll->sll_halen != 6)
            continue;
        out.push_back({a->ifa_name ? a->ifa_name : "", std::vector<uint8_t>(ll->sll_addr, ll->sll_addr + 6)});
    }
    freeifaddrs(list);
    return out;
}

} // namespace platform::sys

namespace platform::test {
void Adapters(const std::vector<platform::sys::Adapter>& list)
{
    std::lock_guard<std::mutex> g(platform::sys::AdapterLock());
    platform::sys::InjectedAdapters() = list;
}

void RealAdapters()
{
    std::lock_guard<std::mutex> g(platform::sys::AdapterLock());
    platform::sys::InjectedAdapters().reset();
}
} // namespace platform::test
