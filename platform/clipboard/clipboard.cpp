#include "platform/clipboard/clipboard.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <cctype>

#include "platform/clipboard/x11/x11_selection.h"
#include "platform/file/file_read.h"
#include "platform/file/file_write.h"
#include "platform/win/win_dialogs.h"

namespace platform::clip {

struct GlobalBlock {
    std::vector<uint8_t> bytes;
    int locks = 0;
};

namespace {

// The largest block another process's copy may hand over.
constexpr std::uint64_t kMaxSharedBytes = std::uint64_t(1) << 30;

struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

struct Store {
    std::mutex lock;
    std::map<std::string, uint32_t, CaseLess> formats;
    std::map<uint32_t, std::unique_ptr<GlobalBlock>> data;
    std::thread::id holder;
    bool open = false;
    int lockFd = -1; // the shared folder's lock while this process holds the clipboard
    int failCount = 0;
    uint32_t failCode = 0;
};

Store& Shared()
{
    static auto* s = new Store;
    return *s;
}

// Call under the store lock: an injected failure sets its code and fails.
bool Injected(Store& s)
{
    if (s.failCount <= 0)
        return false;
    --s.failCount;
    platform::win::SetLastError(s.failCode);
    return true;
}

bool Fail(uint32_t code)
{
    platform::win::SetLastError(code);
    return false;
}

bool HeldByCaller(Store& s) { return s.open && s.holder == std::this_thread::get_id(); }

// With VUZ_SHARED_CLIPBOARD=1 the data lives in a per-user folder of files, one per format
// name, so that two processes exchange; otherwise in the process.
bool SharedMode()
{
    const char* v = std::getenv("VUZ_SHARED_CLIPBOARD");
    return v != nullptr && std::string(v) == "1";
}

std::filesystem::path SharedFolder()
{
    std::string root;
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r != nullptr && *r != 0)
        root = r;
    else
        root = "/tmp";
    std::filesystem::path dir = std::filesystem::path(root) / ("vuz-clipboard-" + std::to_string(getuid()));
    ::mkdir(dir.c_str(), 0700);
    // In a shared /tmp another user could have made the folder first: only our own, private
    // folder is used, else every shared call fails.
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 0077) != 0)
        return {};
    return dir;
}

// The file of a format: registered names are the same in every process, ids need not be.
std::string FormatFileName(Store& s, uint32_t format)
{
    if (format == CF_TEXT)
        return "CF_TEXT";
    for (auto& [name, id] : s.formats)
        if (id == format) {
            std::string file;
            for (char c : name)
                file += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
            return "fmt-" + file;
        }
    return "";
}

// Written through the one writer (a private temporary beside it, renamed over), so a reader sees
// old or new whole and a link under the name is never followed.
bool WriteShared(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!platform::file::WriteWholeFile(file.string(), view, nullptr, platform::file::AtomicFile::Access::Private))
        return Fail(EIO);
    return true;
}

// Another process's block: a regular file of bounded size only.
bool ReadShared(const std::filesystem::path& file, std::vector<uint8_t>* bytes)
{
    std::string read;
    if (!platform::file::ReadWholeFile(file.string(), &read, kMaxSharedBytes))
        return false;
    bytes->assign(read.begin(), read.end());
    return true;
}

void EmptyShared()
{
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(SharedFolder(), ec))
        if (e.path().filename().string().rfind("fmt-", 0) == 0 || e.path().filename() == "CF_TEXT")
            std::filesystem::remove(e.path(), ec);
}

// The selection's name of a format: "" for text, the registered name otherwise. Under the store lock.
std::string SelectionFormat(Store& s, uint32_t format)
{
    if (format == CF_TEXT)
        return "";
    for (auto& [name, id] : s.formats)
        if (id == format)
            return name;
    return "?";
}

// On the desktop, another client's copy: its bytes become the store's block (their count is the
// block's size). Takes the store lock itself; the caller must not hold it.
HGLOBAL FetchFromDesktop(uint32_t format)
{
    Store& s = Shared();
    std::string name;
    {
        std::lock_guard<std::mutex> g(s.lock);
        name = SelectionFormat(s, format);
    }
    if (name == "?")
        return nullptr;
    auto block = std::make_unique<GlobalBlock>();
    if (!x11::Fetch(name, &block->bytes))
        return nullptr;
    if (format == CF_TEXT && (block->bytes.empty() || block->bytes.back() != 0))
        block->bytes.push_back(0); // text blocks end in a zero, as copies make them
    std::lock_guard<std::mutex> g(s.lock);
    auto& slot = s.data[format];
    slot = std::move(block);
    return slot.get();
}

bool OnDesktop() { return !SharedMode() && x11::Active(); }

} // namespace

uint32_t RegisterClipboardFormatA(const char* name)
{
    Store& s = Shared();
    std::lock_guard<std::mutex> g(s.lock);
    if (Injected(s))
        return 0;
    if (name == nullptr || *name == 0)
        return Fail(EINVAL), 0;
    auto it = s.formats.find(name);
    if (it != s.formats.end())
        return it->second;
    uint32_t id = 0xC000 + static_cast<uint32_t>(s.formats.size());
    if (id > 0xFFFF)
        return Fail(ENOSPC), 0;
    s.formats.emplace(name, id);
    return id;
}

bool OpenClipboard(void*)
{
    Store& s = Shared();
    std::lock_guard<std::mutex> g(s.lock);
    if (Injected(s))
        return false;
    if (s.open && s.holder != std::this_thread::get_id())
        return Fail(EBUSY);
    if (SharedMode() && s.lockFd < 0) {
        // Another process holding the clipboard makes the open fail as a second thread's does.
        const std::filesystem::path dir = SharedFolder();
        if (dir.empty())
            return Fail(EACCES);
        const std::string lockFile = (dir / ".lock").string();
        int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return Fail(static_cast<uint32_t>(errno));
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return Fail(EBUSY);
        }
        s.lockFd = fd;
    }
    s.open = true;
    s.holder = std::this_thread::get_id();
    return true;
}

// Runs the change on the store when the calling thread holds the clipboard.
template <class F>
bool AsHolder(F change)
{
    Store& s = Shared();
    std::lock_guard<std::mutex> g(s.lock);
    if (Injected(s))
        return false;
    if (!HeldByCaller(s))
        return Fail(EPERM);
    change(s);
    return true;
}

bool CloseClipboard()
{
    return AsHolder([](Store& s) {
        s.open = false;
        if (s.lockFd >= 0) {
            ::close(s.lockFd); // releases the flock
            s.lockFd = -1;
        }
    });
}

bool EmptyClipboard()
{
    return AsHolder([](Store& s) {
        s.data.clear();
        if (SharedMode())
            EmptyShared();
        if (OnDesktop())
            x11::Withdraw();
    });
}

HGLOBAL SetClipboardData(uint32_t format, HGLOBAL block)
{
    Store& s = Shared();
    std::lock_guard<std::mutex> g(s.lock);
    if (Injected(s))
        return nullptr;
    if (!HeldByCaller(s))
        return Fail(EPERM), nullptr;
    if (block == nullptr || format == 0)
        return Fail(EINVAL), nullptr;
    if (SharedMode()) {
        const std::string name = FormatFileName(s, format);
        if (name.empty())
            return Fail(EINVAL), nullptr;
        if (!WriteShared(SharedFolder() / name, block->bytes))
            return nullptr;
    }
    s.data[format].reset(block);
    if (OnDesktop()) {
        std::vector<uint8_t> bytes = block->bytes;
        if (format == CF_TEXT)
            while (!bytes.empty() && bytes.back() == 0)
                bytes.pop_back(); // other clients take text without its terminator
        x11::Offer(SelectionFormat(s, format), bytes);
    }
    return block;
}

bool IsClipboardFormatAvailable(uint32_t format)
{
    if (OnDesktop() && !x11::Owned())
        return FetchFromDesktop(format) != nullptr;
    Store& s = Shared();
    std::lock_guard<std::mutex> g(s.lock);
    if (Injected(s))
        return false;
    if (SharedMode()) {
        const std::string name = FormatFileName(s, format);
        std::error_code ec;
        const std::filesystem::path dir = SharedFolder();
        return !name.empty() && !dir.empty() && std::filesystem::exists(dir / name, ec);
    }
    return s.data.count(format) != 0;
}

HGLOBAL GetClipboardData(uint32_t format)
{
    const bool fromDesktop = OnDesktop() && !x11::Owned();
    Store& s = Shared();
    std::unique_lock<std::mutex> g(s.lock);
    if (Injected(s))
        return nullptr;
    if (!HeldByCaller(s))
        return Fail(EPERM), nullptr;
    if (fromDesktop) {
        g.unlock(); // the fetch waits on the window thread
        HGLOBAL block = FetchFromDesktop(format);
        if (block == nullptr)
            Fail(ENOENT);
        return block;
    }
    if (SharedMode()) {
        // The block is the file's bytes as they stand; GlobalSize gives their true count.
        const std::string name = FormatFileName(s, format);
        auto block = std::make_unique<GlobalBlock>();
        if (name.empty() || !ReadShared(SharedFolder() / name, &block->bytes))
            return Fail(ENOENT), nullptr;
        auto& slot = s.data[format];
        slot = std::move(block);
        return slot.get();
    }
    auto it = s.data.find(format);
    if (it == s.data.end())
        return Fail(ENOENT), nullptr;
    return it->second.get();
}

HGLOBAL GlobalAlloc(uint32_t, size_t size)
{
    auto* b = new GlobalBlock;
    b->bytes.assign(size, 0);
    return b;
}

void* GlobalLock(HGLOBAL block)
{
    if (block == nullptr)
        return Fail(EINVAL), nullptr;
    ++block->locks;
    return block->bytes.data();
}

bool GlobalUnlock(HGLOBAL block)
{
    if (block == nullptr || block->locks == 0)
        return false;
    return --block->locks > 0;
}

size_t GlobalSize(HGLOBAL block) { return block != nullptr ? block->bytes.size() : 0; }

HGLOBAL GlobalFree(HGLOBAL block)
{
    delete block;
    return nullptr;
}

} // namespace platform::clip

namespace platform::test {
void FailClipboardCalls(int count, uint32_t errorCode)
{
    auto& s = platform::clip::Shared();
    std::lock_guard<std::mutex> g(s.lock);
    s.failCount = count;
    s.failCode = errorCode;
}
} // namespace platform::test
