#include "VUZ/Misc/VUZ_Locks.h"

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/win/win_thread.h"
#include "VUZ/VUZ_Base/Lists/XLinkRBTree.h"

namespace VUZ {

void EnterCriticalSection(CRITICAL_SECTION* section)
{
    if (section)
        platform::win::EnterCriticalSection(&section->section);
}

void LeaveCriticalSection(CRITICAL_SECTION* section)
{
    if (section)
        platform::win::LeaveCriticalSection(&section->section);
}

CZPK_Base::~CZPK_Base() { platform::win::DeleteCriticalSection(&m_csEntityAccess.section); }

namespace {
std::atomic<EntityAccessCheck> g_entityAccessCheck{nullptr};
} // namespace

void SetEntityAccessCheck(EntityAccessCheck check) { g_entityAccessCheck.store(check, std::memory_order_release); }

void CZPK_Base::EnterSectionEntityAccess()
{
    if (EntityAccessCheck check = g_entityAccessCheck.load(std::memory_order_acquire))
        check();
    EnterCriticalSection(&m_csEntityAccess);
}

void CZPK_Base::LeaveSectionEntityAccess() { LeaveCriticalSection(&m_csEntityAccess); }

constinit CZPK_Base vuz_base;

namespace detail {

// The ordered store of registered thread ids (the library's keyed store, leaf lock of its own),
// with a mutex that makes each registration change and its bounds one step.
class CThreadIdStore {
public:
    bool Find(uint32_t id) { return m_Ids.Find(id) != nullptr; }
    int Count() { return m_Ids.Count(); }
    std::mutex& Mutex() { return m_Mutex; }

    // The members below expect Mutex() held.
    bool Insert(uint32_t id)
    {
        if (m_Ids.Find(id))
            return false;
        m_Ids.Insert(id, 0);
        return true;
    }
    bool Contains(uint32_t id) { return m_Ids.Find(id) != nullptr; }
    void Erase(uint32_t id)
    {
        if (auto* node = m_Ids.Find(id))
            m_Ids.Delete(node);
    }
    bool Empty() const { return m_Ids.Count() == 0; }
    uint32_t FirstKey() const { return m_Ids.GetFirst()->key; }
    uint32_t LastKey() const { return m_Ids.GetLast()->key; }
    // The key after (before) id in key order; 0 when none.
    uint32_t NextKey(uint32_t id)
    {
        auto* node = m_Ids.FindClosestLeft(id);
        auto* next = node ? m_Ids.GetNextUnique(node) : m_Ids.GetFirst();
        return next ? next->key : 0;
    }
    uint32_t PrevKey(uint32_t id)
    {
        auto* node = m_Ids.FindClosestLeft(id);
        if (node && node->key == id)
            node = m_Ids.GetPrevUnique(node);
        return node ? node->key : 0;
    }

private:
    std::mutex m_Mutex;
    XLinkStore<uint32_t, int> m_Ids; // values are always 0
};

} // namespace detail

CZPK_ThreadTree::CZPK_ThreadTree() : m_pStore(new detail::CThreadIdStore) {}

CZPK_ThreadTree::~CZPK_ThreadTree() { delete m_pStore; }

// The bounds change under the store's lock, so that two threads registering at once cannot leave
// either id outside them; readers still check them without the lock.
void CZPK_ThreadTree::AddToList(uint32_t thread)
{
    if (thread == 0)
        return;
    std::lock_guard lock(m_pStore->Mutex());
    m_pStore->Insert(thread);
    const uint32_t lo = m_Min.load(std::memory_order_relaxed);
    const uint32_t hi = m_Max.load(std::memory_order_relaxed);
    if (lo == 0 && hi == 0) {
        m_Min.store(thread, std::memory_order_release);
        m_Max.store(thread, std::memory_order_release);
    } else if (thread < lo) {
        m_Min.store(thread, std::memory_order_release);
    } else if (thread > hi) {
        m_Max.store(thread, std::memory_order_release);
    }
}

void CZPK_ThreadTree::RemoveFromList(uint32_t thread)
{
    std::lock_guard lock(m_pStore->Mutex());
    if (!m_pStore->Contains(thread))
        return;
    if (thread == m_pStore->FirstKey()) {
        const uint32_t next = m_pStore->NextKey(thread);
        m_Min.store(next, std::memory_order_release);
        if (next == 0)
            m_Max.store(0, std::memory_order_release);
    }
    if (thread == m_pStore->LastKey()) {
        const uint32_t prev = m_pStore->PrevKey(thread);
        m_Max.store(prev, std::memory_order_release);
        if (prev == 0)
            m_Min.store(0, std::memory_order_release);
    }
    m_pStore->Erase(thread);
    uint32_t cached = thread;
    m_Last.compare_exchange_strong(cached, 0);
}

bool CZPK_ThreadTree::IsThreadInTree(uint32_t thread)
{
    if (thread == 0)
        return false;
    if (thread < m_Min.load(std::memory_order_acquire) || thread > m_Max.load(std::memory_order_acquire))
        return false;
    if (thread == m_Last.load(std::memory_order_acquire))
        return true;
    if (!m_pStore->Find(thread))
        return false;
    m_Last.store(thread, std::memory_order_release);
    return true;
}

int CZPK_ThreadTree::Count() { return m_pStore->Count(); }

namespace {

// Plain data, read once per thread: it stays valid while the thread's statics end.
struct StackRange {
    uintptr_t low;
    uintptr_t high;
    bool known;
};
thread_local StackRange t_stack{0, 0, false};

} // namespace

bool IsOnCallingThreadStack(const void* address) noexcept
{
    StackRange& s = t_stack;
    if (!s.known) {
        s.known = true;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            void* base = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attributes, &base, &size) == 0) {
                s.low = reinterpret_cast<uintptr_t>(base);
                s.high = s.low + size;
            }
            pthread_attr_destroy(&attributes);
        }
    }
    const uintptr_t a = reinterpret_cast<uintptr_t>(address);
    return a >= s.low && a < s.high;
}

// Built before the library's other statics, so any of them may use a CHaltUpdate.
CZPK_ThreadTree CHaltUpdate::threadTree __attribute__((init_priority(101)));

CHaltUpdate::CHaltUpdate() : m_bRegistered(false)
{
    const uint32_t thread = platform::win::GetCurrentThreadId();
    if (!threadTree.IsThreadInTree(thread)) {
        threadTree.AddToList(thread);
        m_bRegistered = true;
    }
}

CHaltUpdate::~CHaltUpdate()
{
    if (m_bRegistered)
        threadTree.RemoveFromList(platform::win::GetCurrentThreadId());
}

bool CHaltUpdate::HaltUpdate(uint32_t thread) { return threadTree.IsThreadInTree(thread); }

ICallBack_Void::~ICallBack_Void() = default;

CZPK_CallBack::~CZPK_CallBack()
{
    delete m_pOnModified;
    delete m_pOnCheckSpace;
}

void CZPK_CallBack::SetOnModifiedCallback(ICallBack_Void* callback)
{
    if (callback == m_pOnModified)
        return;
    delete m_pOnModified;
    m_pOnModified = callback;
}

void CZPK_CallBack::SetOnCheckSpaceCallback(ICallBack_Void* callback)
{
    if (callback == m_pOnCheckSpace)
        return;
    delete m_pOnCheckSpace;
    m_pOnCheckSpace = callback;
}

} // namespace VUZ
