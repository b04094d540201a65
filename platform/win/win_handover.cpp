/*
 * Lets processes of one user reach each other's windows through Unix sockets, one connection per
 * request. On the serving side, StartHandOver binds a socket per window class and starts
 * ListenLoop on its own thread, which passes each connection to Serve to check the peer and the
 * request and act on the newest window. On the calling side, FindRemoteWindow probes the sockets
 * and returns a proxy, whose requests RemoteSend and RemoteActivate send through RequestOf. Window
 * threads and listener threads share the registry under its lock. StopHandOver for the last window
 * of a class removes the entry and ends the loop through a pipe.
 */
#include "platform/win/win_handover.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

#include "platform/win/win_internal.h"
#include "platform/win/win_test.h"

namespace platform::win {

namespace {

// A negative value means that Serve uses the user id reported by the kernel; zero or more replaces
// it.
std::atomic<long> g_peerUid{-1};

// Shifting gives the low byte first on any host: 0x1234 in 4 bytes becomes 34 12 00 00. At most 8
// bytes make sense, as a shift by 64 is undefined.
void PutLE(std::vector<uint8_t>& out, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t GetLE(const uint8_t* p, int bytes)
{
    uint64_t v = 0;
    // The byte is widened before the shift; as a plain int it could not be shifted by 32 or more
    // for the 8-byte fields.
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

void Refuse(const std::string& why) { std::fprintf(stderr, "[hand-over] request refused: %s\n", why.c_str()); }

// Makes a class name usable as one file name: "Main Frame/1" becomes "Main_Frame_1". Slashes
// cannot lead to another folder, and dots are replaced too, so the only dot in a socket name is
// the one before the process id.
std::string SafeName(const std::string& className)
{
    std::string s;
    for (char c : className)
        s += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    return s;
}

// Moves all bytes through recv or send; false on an error or an early end.
template <class Buffer, class Op>
bool Transfer(int fd, Buffer* buffer, std::size_t size, Op op)
{
    // Sending passes a const buffer and receiving a writable one, so the byte pointer takes its
    // constness from the buffer type.
    auto* p = reinterpret_cast<std::conditional_t<std::is_const_v<Buffer>, const uint8_t, uint8_t>*>(buffer);
    while (size > 0) {
        const ssize_t n = op(fd, p, size);
        // A signal may interrupt the call before any byte has moved; that is no failure, so the
        // same range is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero from recv means the peer has closed; a time-out arrives here as -1. A request for
        // zero bytes never enters the loop and succeeds.
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadFull(int fd, void* buffer, std::size_t size)
{
    return Transfer(fd, buffer, size, [](int f, uint8_t* p, std::size_t n) { return recv(f, p, n, 0); });
}

bool WriteFull(int fd, const void* buffer, std::size_t size)
{
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE would
    // by default end the process.
    return Transfer(fd, buffer, size,
                    [](int f, const uint8_t* p, std::size_t n) { return send(f, p, n, MSG_NOSIGNAL); });
}

// The limit applies to each recv or send call, not to the whole exchange.
void SetTimeouts(int fd, int seconds)
{
    // A hang guard against a peer that stalls; never reached by a working peer.
    timeval tv{seconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

bool FillAddress(const std::string& path, sockaddr_un& addr)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // An equal size is refused too, because the terminating NUL needs the last byte of sun_path.
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A reply is 16 bytes: magic, status, result. Status 0 means served, 1 a malformed request, 2 a
// peer of another user, 3 no window left. A failed write is ignored, as the connection is closed
// next anyway.
void Reply(int fd, uint32_t status, int64_t result)
{
    std::vector<uint8_t> r;
    PutLE(r, kHandOverMagic, 4);
    PutLE(r, status, 4);
    PutLE(r, static_cast<uint64_t>(result), 8);
    WriteFull(fd, r.data(), r.size());
}

// Shared by the registry and the loop thread. A descriptor of -1 is not open, so the destructor
// also cleans up a listener that StartHandOver gave up halfway.
struct Listener {
    std::string path;
    std::string className;
    int fd = -1;
    int wake[2] = {-1, -1};
    std::vector<HWND> windows; // newest last; under RegistryLock

    Listener() = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    // The wake pipe goes with the last owner, the loop or the registry: a stop that writes to
    // it after the loop has ended never reaches a descriptor reused meanwhile.
    ~Listener()
    {
        for (int f : {fd, wake[0], wake[1]})
            if (f >= 0)
                close(f);
    }
};

std::mutex& RegistryLock()
{
    // Never deleted, because detached listener threads may still take the lock while the process
    // exits.
    static auto* m = new std::mutex;
    return *m;
}

std::map<std::string, std::shared_ptr<Listener>>& Registry()
{
    static auto* r = new std::map<std::string, std::shared_ptr<Listener>>;
    return *r;
}

// Copies the handle and lets the lock go, so a window thread can enter StartHandOver or
// StopHandOver while a slow request is being served.
HWND Target(const Listener& l)
{
    std::lock_guard<std::mutex> g(RegistryLock());
    return l.windows.empty() ? nullptr : l.windows.back();
}

// Handles one connection; ListenLoop closes it afterwards. The peer's user is checked before a
// byte is read. Connections are served one at a time, so a stalled peer holds up the others, which
// is why the time-outs are set first.
void Serve(const Listener& l, int c)
{
    SetTimeouts(c, 10);
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) {
        Refuse("peer unknown");
        return;
    }
    const long injected = g_peerUid.load();
    const uid_t peer = injected >= 0 ? static_cast<uid_t>(injected) : cred.uid;
    if (peer != getuid()) {
        Refuse("peer of another user");
        Reply(c, 2, 0);
        return;
    }
    std::vector<uint8_t> bytes(kHandOverHeader);
    if (!ReadFull(c, bytes.data(), bytes.size()))
        return;
    // The length sits at offset 16, after magic (4), kind (4) and data code (8). It is checked
    // before the buffer grows, so a false length cannot cause a large allocation. A length of 5
    // makes the whole request 25 bytes.
    const uint64_t length = GetLE(bytes.data() + 16, 4);
    if (length > kHandOverMaxData) {
        Refuse("more than 64 KiB");
        Reply(c, 1, 0);
        return;
    }
    bytes.resize(kHandOverHeader + length);
    if (!ReadFull(c, bytes.data() + kHandOverHeader, length))
        return;
    HandOverRequest req;
    std::string reason;
    if (!ParseHandOverRequest(bytes.data(), bytes.size(), req, &reason)) {
        Refuse(reason);
        Reply(c, 1, 0);
        return;
    }
    // The last window may have gone since the peer connected. Status 3 makes FindRemoteWindow go
    // on to the next socket.
    HWND target = Target(l);
    if (target == nullptr) {
        Reply(c, 3, 0);
        return;
    }
    switch (req.kind) {
    case HandOverKind::Probe: Reply(c, 0, 0); break;
    case HandOverKind::Activate: {
        intptr_t r = 0;
        // The window calls run on the thread that owns the window, not on this listener thread.
        // Their outcome travels as the result, while the status stays 0 because the request itself
        // was served.
        RunOnThread(
            detail::OwnerOf(target),
            [target] {
                if (IsIconic(target))
                    ShowWindow(target, SW_RESTORE);
                return static_cast<intptr_t>(SetForegroundWindow(target));
            },
            &r);
        Reply(c, 0, r);
        break;
    }
    case HandOverKind::CopyData: {
        COPYDATASTRUCT cds;
        cds.dwData = static_cast<uintptr_t>(req.dataCode);
        cds.cbData = static_cast<uint32_t>(req.data.size());
        cds.lpData = req.data.data();
        // The send is synchronous, so cds and the request data on this stack frame outlive the
        // handler. The receiver must copy what it wants to keep.
        const LRESULT r = SendMessageA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
        Reply(c, 0, r);
        break;
    }
    }
}

// The shared pointer is taken by value: it keeps the listener alive after StopHandOver has erased
// the registry entry.
void ListenLoop(std::shared_ptr<Listener> l)
{
    for (;;) {
        pollfd fds[2] = {{l->fd, POLLIN, 0}, {l->wake[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Tested before the socket, so a stop wins over waiting connections. The byte is never
        // read from the pipe; a stop sent while Serve was busy is therefore still seen at the next
        // poll.
        if (fds[1].revents != 0)
            break;
        if (fds[0].revents & POLLIN) {
            const int c = accept4(l->fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                Serve(*l, c);
                close(c);
            }
        }
    }
    // No more connections; the wake pipe stays until the last owner lets the listener go.
    close(l->fd);
    // Keeps the destructor from closing the same number again, which could by then belong to
    // another file.
    l->fd = -1;
}

// Connects; errno tells a refusal (a leftover of a crash) from other failures.
int Connect(const std::string& path)
{
    sockaddr_un addr;
    if (!FillAddress(path, addr)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        // close may change errno, and FindRemoteWindow decides by it whether to delete the socket
        // file.
        const int e = errno;
        close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

// Takes over the descriptor and closes it on success and failure alike. The outputs are written
// only after a full reply with the right magic. False does not prove that nothing happened: a
// handler slower than the 30 seconds may still finish.
bool Exchange(int fd, const std::vector<uint8_t>& request, uint32_t* status, int64_t* result)
{
    SetTimeouts(fd, 30);
    WriteFull(fd, request.data(), request.size()); // a refusal may close before all is written
    uint8_t r[16];
    const bool ok = ReadFull(fd, r, sizeof r) && GetLE(r, 4) == kHandOverMagic;
    close(fd);
    if (!ok)
        return false;
    if (status)
        *status = static_cast<uint32_t>(GetLE(r + 4, 4));
    if (result)
        *result = static_cast<int64_t>(GetLE(r + 8, 8));
    return true;
}

bool RequestOf(HWND proxy, HandOverKind kind, uint64_t code, const void* data, uint32_t length, int64_t* result)
{
    std::string path;
    {
        std::lock_guard<std::mutex> g(detail::WindowLock());
        HWND__* o = detail::ProxyLocked(proxy);
        if (o == nullptr)
            return false;
        // The path is copied so that the window lock is not held while waiting for the other
        // process.
        path = o->socketPath;
    }
    uint32_t status = 1;
    return SendHandOverBytes(path, BuildHandOverRequest(kind, code, data, length), &status, result) && status == 0;
}

} // namespace

// The data "hi" with its NUL has length 3 and gives 23 bytes, 20 of them header. The length is
// written even when data is null, so null data needs length 0. The size limit is checked by the
// receiver, not here.
std::vector<uint8_t> BuildHandOverRequest(HandOverKind kind, uint64_t dataCode, const void* data, uint32_t length)
{
    std::vector<uint8_t> out;
    PutLE(out, kHandOverMagic, 4);
    PutLE(out, static_cast<uint32_t>(kind), 4);
    PutLE(out, dataCode, 8);
    PutLE(out, length, 4);
    if (data != nullptr && length > 0) {
        const auto* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + length);
    }
    return out;
}

// The output is filled only after the last check, so a refused request leaves it untouched. The
// header size is checked first; the later subtraction of it from the size relies on that.
bool ParseHandOverRequest(const uint8_t* bytes, std::size_t size, HandOverRequest& out, std::string* reason)
{
    auto fail = [&](const char* why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (bytes == nullptr || size < kHandOverHeader)
        return fail("short header");
    if (GetLE(bytes, 4) != kHandOverMagic)
        return fail("not a hand-over request");
    const uint64_t kind = GetLE(bytes + 4, 4);
    // The range is checked on the plain number before the cast. A new HandOverKind needs this
    // bound raised as well as a case in Serve.
    if (kind < 1 || kind > 3)
        return fail("unknown request");
    const uint64_t length = GetLE(bytes + 16, 4);
    if (length > kHandOverMaxData)
        return fail("more than 64 KiB");
    if (size - kHandOverHeader != length)
        return fail("length does not match");
    const auto k = static_cast<HandOverKind>(kind);
    if (k == HandOverKind::CopyData) {
        // The test for zero comes first; without data the index would fall on the last header
        // byte. With "hi", length 3 including the NUL passes and length 2 is refused.
        if (length == 0 || bytes[kHandOverHeader + length - 1] != 0)
            return fail("data not NUL-terminated");
    } else if (length != 0) {
        return fail("unexpected data");
    }
    out.kind = k;
    out.dataCode = GetLE(bytes + 8, 8);
    out.data.assign(bytes + kHandOverHeader, bytes + size);
    return true;
}

// For user 1000, an XDG_RUNTIME_DIR of /run/user/1000 gives "/run/user/1000/vuz/"; without an
// absolute path there or in TMPDIR it is "/tmp/vuz-1000/". Only the last level is created, so the
// parent must exist.
std::string HandOverFolder()
{
    std::string base;
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg != nullptr && xdg[0] == '/') {
        base = std::string(xdg) + "/vuz";
    } else {
        const char* tmp = std::getenv("TMPDIR");
        base = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/vuz-" + std::to_string(getuid());
    }
    if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) {
        Refuse("cannot make " + base);
        return "";
    }
    struct stat st {};
    // An existing folder passes mkdir with EEXIST, so it is judged here. lstat looks at a symbolic
    // link itself, which then fails the directory test. Any group or other permission fails too:
    // 0750 leaves 050 under the mask.
    if (lstat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        std::fprintf(stderr, "[hand-over] %s is not a private folder of this user; no hand-over\n", base.c_str());
        return "";
    }
    return base + "/";
}

bool SendHandOverBytes(const std::string& socketPath, const std::vector<uint8_t>& request, uint32_t* status,
                       int64_t* result)
{
    const int fd = Connect(socketPath);
    return fd >= 0 && Exchange(fd, request, status, result);
}

namespace detail {

// The lock is held throughout, so two windows of one class cannot both create a listener. On a
// failure nothing is registered, and the next window of the class tries again.
void StartHandOver(HWND window, const std::string& className)
{
    std::lock_guard<std::mutex> g(RegistryLock());
    auto it = Registry().find(className);
    if (it != Registry().end()) {
        it->second->windows.push_back(window);
        return;
    }
    const std::string folder = HandOverFolder();
    if (folder.empty())
        return;
    auto l = std::make_shared<Listener>();
    l->className = className;
    // FindRemoteWindow depends on this form: class "Main Frame" in process 4242 listens on
    // "Main_Frame.4242".
    l->path = folder + SafeName(className) + "." + std::to_string(getpid());
    sockaddr_un addr;
    if (!FillAddress(l->path, addr)) {
        Refuse("socket path too long: " + l->path);
        return;
    }
    unlink(l->path.c_str()); // a leftover of our own name
    l->fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (l->fd < 0)
        return;
    if (bind(l->fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(l->fd, 8) != 0 ||
        pipe2(l->wake, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "[hand-over] cannot listen on %s: %s\n", l->path.c_str(), std::strerror(errno));
        unlink(l->path.c_str());
        return;
    }
    // "Newest" compares modification times: stamp the socket with the precise clock, not the
    // file system's coarse one, so that two listeners started close together still differ.
    timespec now[2];
    clock_gettime(CLOCK_REALTIME, &now[0]);
    now[1] = now[0];
    // The first entry is the access time, the second the modification time that FindRemoteWindow
    // sorts by.
    utimensat(AT_FDCWD, l->path.c_str(), now, 0);
    l->windows.push_back(window);
    Registry()[className] = l;
    // Not joined: a request in service may be waiting for the window thread that stops it.
    std::thread(ListenLoop, l).detach();
}

// The listener lives as long as its class has a window here. With windows A and B, stopping B
// makes A the target; stopping A as well ends the listener.
void StopHandOver(HWND window, const std::string& className)
{
    std::lock_guard<std::mutex> g(RegistryLock());
    auto it = Registry().find(className);
    if (it == Registry().end())
        return;
    auto& ws = it->second->windows;
    ws.erase(std::remove(ws.begin(), ws.end(), window), ws.end());
    if (!ws.empty())
        return;
    // The name goes first, so that new searches no longer find the socket while the loop is
    // winding down.
    unlink(it->second->path.c_str());
    const char stop = 1;
    (void)!write(it->second->wake[1], &stop, 1);
    // Must come last: it invalidates the iterator and drops the registry's share of the listener,
    // whose pipe was just used.
    Registry().erase(it);
}

HWND FindRemoteWindow(const std::string& className)
{
    const std::string folder = HandOverFolder();
    if (folder.empty())
        return nullptr;
    const std::string prefix = SafeName(className) + ".";
    struct Candidate {
        std::string path;
        timespec mtime;
    };
    std::vector<Candidate> found;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // After the prefix there must be at least one character, and digits only. For class
            // "Main", "Main.4242" passes, while "Main.", "Main.42x" and "MainFrame.42" are
            // skipped.
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
                name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
                continue;
            struct stat st {};
            const std::string path = folder + name;
            if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid())
                found.push_back(Candidate{path, st.st_mtim});
        }
        closedir(d);
    }
    // Newest first, since readdir gives no useful order. The path breaks ties, so equal times
    // still give the same choice on each call.
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.mtime.tv_sec != b.mtime.tv_sec)
            return a.mtime.tv_sec > b.mtime.tv_sec;
        if (a.mtime.tv_nsec != b.mtime.tv_nsec)
            return a.mtime.tv_nsec > b.mtime.tv_nsec;
        return a.path > b.path;
    });
    for (const Candidate& c : found) {
        const int fd = Connect(c.path);
        if (fd < 0) {
            // A refusal means that nothing listens behind the file. Other errors do not show that,
            // so the file stays.
            if (errno == ECONNREFUSED)
                unlink(c.path.c_str()); // left by a process that ended without closing
            continue;
        }
        uint32_t status = 1;
        // The probe asks whether a window is still there, which connecting alone does not tell.
        // Exchange closes this connection; the proxy gets the path and class name.
        if (Exchange(fd, BuildHandOverRequest(HandOverKind::Probe, 0, nullptr, 0), &status, nullptr) && status == 0)
            return ProxyFor(c.path, className);
    }
    return nullptr;
}

// Only WM_COPYDATA crosses to the other process. The structure's pointer means nothing there, so
// the bytes it points to are sent. A return of 0 can mean a failed request or a handler that
// answered 0.
LRESULT RemoteSend(HWND proxy, uint32_t message, WPARAM, LPARAM lParam)
{
    if (message != WM_COPYDATA || lParam == 0)
        return 0;
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (cds->lpData == nullptr && cds->cbData != 0)
        return 0;
    int64_t result = 0;
    if (!RequestOf(proxy, HandOverKind::CopyData, cds->dwData, cds->lpData, cds->cbData, &result))
        return 0;
    return static_cast<LRESULT>(result);
}

// True means that the other process served the request; the answer of its SetForegroundWindow
// arrives in result and is not passed on.
bool RemoteActivate(HWND proxy)
{
    int64_t result = 0;
    return RequestOf(proxy, HandOverKind::Activate, 0, nullptr, 0, &result);
}

} // namespace detail

} // namespace platform::win

namespace platform::test {

void SetHandOverPeerUid(long uid) { platform::win::g_peerUid.store(uid); }

HWND FindRemoteWindow(const char* className)
{
    // Null is caught here because building a std::string from it is undefined.
    return className ? platform::win::detail::FindRemoteWindow(className) : nullptr;
}

} // namespace platform::test
