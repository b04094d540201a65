#include "platform/clipboard/clipboard.h"

#include <strings.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win/win_dialogs.h"

namespace platform::clip {

struct GlobalBlock {
    std::vector<uint8_t> bytes;
    int locks = 0;
};

namespace {

struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

struct Store {
    std::mutex lock;
    std::map<std::string, uint32_t, CaseLess> formats;
    std::map<uint32_t, std::unique_ptr<GlobalBlock>> data;
    std::thread::id holder;
    bool open = false;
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

bool HeldByCaller(Store& s)
{
    return s.open && s.holder == std::this_thread::get_id();
}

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
    return AsHolder([](Store& s) { s.open = false; });
}

bool EmptyClipboard()
{
    return AsHolder([](Store& s) { s.data.clear(); });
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
    s.data[format].reset(block);
    return block;
}

bool IsClipboardFormatAvailable(uint32_t format)
{
    Store& s = Shared();
    std::lock_guard<std::mutex> g(s.lock);
    if (Injected(s))
        return false;
    return s.data.count(format) != 0;
}

HGLOBAL GetClipboardData(uint32_t format)
{
    Store& s = Shared();
    std::lock_guard<std::mutex> g(s.lock);
    if (Injected(s))
        return nullptr;
    if (!HeldByCaller(s))
        return Fail(EPERM), nullptr;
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

size_t GlobalSize(HGLOBAL block)
{
    return block != nullptr ? block->bytes.size() : 0;
}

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
