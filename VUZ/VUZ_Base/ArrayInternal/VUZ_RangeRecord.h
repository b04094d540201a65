// Range records map an element's address back to the tracked array whose block holds it, so value
// objects changed in place can tell their array's owner. Tracked arrays keep their block
// registered in the record of their element type.
//
// Locks: a record's lock guards its store steps, its last hit and the range fields of its arrays
// during registration; it is taken after the entity-access lock and before the store's own lock.
// No callback runs under it. The bounds are atomic, so misses cost no lock; nor do addresses on the
// calling thread's stack, nor a thread's stores into the array it found last while no registered
// block has gone or moved since (each thread remembers its own hit, so threads that store into
// arrays of their own do not wait on one another).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"
#include "VUZ/VUZ_Base/Lists/XLinkRBTree.h"
#include "platform/win/win_thread.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <string>

namespace VUZ {

template <class T>
class CZPK_Array_Internal;

namespace detail {
// Counts the registered blocks that went or moved, in every record, and the records that ended: a
// hit a thread remembers stands while the count it was found at does. The second counts the blocks
// that came or grew: a gap between blocks that a thread remembers stands while both stand.
extern VUZ_API std::atomic<uint64_t> g_rangeRecordChanges;
extern VUZ_API std::atomic<uint64_t> g_rangeRecordGrowth;

// A thread's last answer of one kind in one record: the array and its block's range then (a hit),
// or the addresses between two blocks (a miss, no array).
struct RangeRecordHit {
    const void* record;
    void* array;
    intptr_t low;
    intptr_t high;
    uint64_t changes;
    uint64_t growth;

    bool Holds(const void* r, intptr_t address) const noexcept
    {
        return record == r && low <= address && address < high &&
               changes == g_rangeRecordChanges.load(std::memory_order_acquire);
    }
};
} // namespace detail

template <class T>
class VUZ_API CZPK_RangeRecord {
public:
    using Store = XLinkStore<intptr_t, CZPK_Array<T>*>;
    using Node = XLinkNode<intptr_t, CZPK_Array<T>*>;

    // Marks the process-wide record of a tracked type (see the destructor).
    struct ProcessWide {};

    // Constant: the static records are ready before any static array is built.
    constexpr CZPK_RangeRecord() noexcept : CZPK_RangeRecord(false) {}
    constexpr explicit CZPK_RangeRecord(ProcessWide) noexcept : CZPK_RangeRecord(true) {}
    // A process-wide record leaves its store alone: entities still alive at exit are deleted by
    // their class lists during static destruction, possibly after this, and their arrays
    // deregister there then. Any other record frees its nodes.
    ~CZPK_RangeRecord()
    {
        detail::g_rangeRecordChanges.fetch_add(1, std::memory_order_acq_rel);
        if (!m_processWide)
            m_store.~Store();
    }
    CZPK_RangeRecord(const CZPK_RangeRecord&) = delete;
    CZPK_RangeRecord& operator=(const CZPK_RangeRecord&) = delete;

    void AddToList(CZPK_Array<T>* x);
    void UpdateList(CZPK_Array<T>* x, intptr_t previousStart);
    void RemoveFromList(CZPK_Array<T>* x);
    // The registered array whose block holds the address (spare capacity included), or null;
    // always null for a thread under a CHaltUpdate guard.
    CZPK_Array<T>* GetInRangeArray(intptr_t address);
    bool IsKeyInTree(intptr_t start);
    int Count() const { return m_store.Count(); }

    intptr_t GetLowerBound() const { return m_lower.load(std::memory_order_acquire); }
    intptr_t GetUpperBound() const { return m_upper.load(std::memory_order_acquire); }

protected:
    void ExpandRange(intptr_t low, intptr_t high);
    void CompactRange(Node* node);

private:
    friend class CZPK_Array_Internal<T>;

    struct Guard {
        explicit Guard(CZPK_RangeRecord* r) : record(r) { VUZ::EnterCriticalSection(&record->m_lock); }
        ~Guard() { VUZ::LeaveCriticalSection(&record->m_lock); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        CZPK_RangeRecord* record;
    };

    constexpr explicit CZPK_RangeRecord(bool processWide) noexcept
        : m_lower(-1), m_upper(-1), m_store(), m_lastHit(nullptr), m_lock(), m_processWide(processWide)
    {}

    [[noreturn]] static void ThrowNull(const char* member, const char* parameter, long line);
    // The calling thread's last hit and last miss in any record of T.
    static detail::RangeRecordHit& ThreadHit()
    {
        static thread_local detail::RangeRecordHit hit{nullptr, nullptr, 0, 0, 0, 0};
        return hit;
    }
    static detail::RangeRecordHit& ThreadMiss()
    {
        static thread_local detail::RangeRecordHit miss{nullptr, nullptr, 0, 0, 0, 0};
        return miss;
    }

    std::atomic<intptr_t> m_lower; // lowest registered block start; negative: unset
    std::atomic<intptr_t> m_upper; // highest registered block end; negative: unset
    union {
        Store m_store; // key: block start, value: the array; destroyed by the destructor only
    };
    CZPK_Array<T>* m_lastHit;
    CRITICAL_SECTION m_lock;
    bool m_processWide;
};

// A checked array whose block is registered in the range record of T, with the owner's two
// callbacks. A copy takes elements and memory step but no callbacks and registers its own block;
// an assigned array keeps its callbacks.
template <class T>
class VUZ_API CZPK_Array_Internal : public CZPK_Array<T>, public CZPK_CallBack {
    using Base = CZPK_Array_Base<T>;

public:
    CZPK_Array_Internal() noexcept = default;
    CZPK_Array_Internal(const CZPK_Array_Internal& other) : CZPK_Array<T>(), CZPK_CallBack()
    {
        CZPK_Array<T>::operator=(other);
    }
    CZPK_Array_Internal& operator=(const CZPK_Array_Internal& other)
    {
        CZPK_Array<T>::operator=(other);
        return *this;
    }
    ~CZPK_Array_Internal() override;

    // n = 0 deregisters and runs no callback; n = size does nothing; otherwise resizes, keeps the
    // registration right and runs the on-check-space callback.
    void CheckSpace(int n) override;
    // As CheckSpace with the new slots left raw (CZPK_Array_Base::CheckSpaceForOverwrite).
    void CheckSpaceForOverwrite(int n) requires std::is_trivially_destructible_v<T> { Resize(n, false); }
    // Exchanges the blocks with other (CZPK_Array_Base::SwapStorage), both registrations moved
    // with them; each array's callbacks stay and are told of the new space.
    void SwapStorage(CZPK_Array_Internal& other);

    static CZPK_RangeRecord<T> m_searchSet;

private:
    void Resize(int n, bool construct); // CheckSpace's work
};

template <class T>
constinit CZPK_RangeRecord<T> CZPK_Array_Internal<T>::m_searchSet{typename CZPK_RangeRecord<T>::ProcessWide{}};

// ---------------------------------------------------------------------------------------------

template <class T>
void CZPK_RangeRecord<T>::ThrowNull(const char* member, const char* parameter, long line)
{
    const std::string name = detail::TemplateTypeName("VUZ::CZPK_RangeRecord", TypeName<T>::Get()) + "::" + member;
    detail::ThrowParam(ZPK_NULL_PARAMETER, name.c_str(), parameter, "Null Pointer", VUZ_SOURCE_FILE, line,
                       VUZ_SOURCE_STAMP);
}

template <class T>
void CZPK_RangeRecord<T>::ExpandRange(intptr_t low, intptr_t high)
{
    // Every block that comes or grows passes here.
    detail::g_rangeRecordGrowth.fetch_add(1, std::memory_order_acq_rel);
    const intptr_t lo = m_lower.load(std::memory_order_relaxed);
    if (lo < 0 || lo > low)
        m_lower.store(low, std::memory_order_release);
    const intptr_t hi = m_upper.load(std::memory_order_relaxed);
    if (hi < 0 || hi < high)
        m_upper.store(high, std::memory_order_release);
}

template <class T>
void CZPK_RangeRecord<T>::CompactRange(Node* node)
{
    if (node == m_store.GetFirst()) {
        if (node->next) {
            m_lower.store(node->next->value->GetMinPtr(), std::memory_order_release);
        } else {
            m_lower.store(-1, std::memory_order_release);
            m_upper.store(-1, std::memory_order_release);
        }
    } else if (node == m_store.GetLast()) {
        if (node->prev) {
            m_upper.store(node->prev->value->GetMaxPtr(), std::memory_order_release);
        } else {
            m_lower.store(-1, std::memory_order_release);
            m_upper.store(-1, std::memory_order_release);
        }
    }
}

template <class T>
void CZPK_RangeRecord<T>::AddToList(CZPK_Array<T>* x)
{
    if (!x)
        ThrowNull("AddToList", "x", __LINE__);
    Guard g(this);
    const intptr_t start = x->GetMinPtr();
    if (start == 0)
        return;
    m_store.Insert(start, x);
    ExpandRange(start, x->GetMaxPtr());
    m_lastHit = x;
}

template <class T>
void CZPK_RangeRecord<T>::UpdateList(CZPK_Array<T>* x, intptr_t previousStart)
{
    if (!x)
        ThrowNull("UpdateList", "x", __LINE__);
    Guard g(this);
    const intptr_t start = x->GetMinPtr();
    if (start == 0 || start == previousStart)
        return;
    Node* node = m_store.Find(previousStart);
    if (!node)
        ThrowNull("UpdateList", "node", __LINE__);
    CompactRange(node);
    m_store.ReplaceKey(node, start);
    detail::g_rangeRecordChanges.fetch_add(1, std::memory_order_acq_rel);
    m_lastHit = x;
    ExpandRange(start, x->GetMaxPtr());
}

template <class T>
void CZPK_RangeRecord<T>::RemoveFromList(CZPK_Array<T>* x)
{
    if (!x)
        ThrowNull("RemoveFromList", "x", __LINE__);
    Guard g(this);
    const intptr_t start = x->GetMinPtr();
    if (start == 0)
        return;
    Node* node = m_store.Find(start);
    if (!node)
        return;
    CompactRange(node);
    m_store.Delete(node);
    detail::g_rangeRecordChanges.fetch_add(1, std::memory_order_acq_rel);
    if (m_lastHit == x)
        m_lastHit = nullptr;
}

template <class T>
CZPK_Array<T>* CZPK_RangeRecord<T>::GetInRangeArray(intptr_t address)
{
    const intptr_t lo = m_lower.load(std::memory_order_acquire);
    const intptr_t hi = m_upper.load(std::memory_order_acquire);
    if (lo == hi)
        return nullptr;
    if (address < lo || address > hi)
        return nullptr;
    if (IsOnCallingThreadStack(reinterpret_cast<const void*>(address)))
        return nullptr;
    if (CHaltUpdate::HaltUpdate(platform::win::GetCurrentThreadId()))
        return nullptr;
    detail::RangeRecordHit& hit = ThreadHit();
    if (hit.Holds(this, address))
        return static_cast<CZPK_Array<T>*>(hit.array);
    detail::RangeRecordHit& miss = ThreadMiss();
    if (miss.Holds(this, address) && miss.growth == detail::g_rangeRecordGrowth.load(std::memory_order_acquire))
        return nullptr;
    Guard g(this);
    // Blocks of this record come, go, move and grow under this lock only: the counts read here are
    // the ones the answer stands at.
    const uint64_t changes = detail::g_rangeRecordChanges.load(std::memory_order_acquire);
    const uint64_t growth = detail::g_rangeRecordGrowth.load(std::memory_order_acquire);
    if (!m_lastHit || !m_lastHit->IsInRange(address)) {
        Node* node = m_store.FindClosestLeft(address);
        if (!node || !node->value->IsInRange(address)) {
            // The gap up to the next block is remembered when no other block shares this one's
            // start (the search might find that one instead).
            if (node && (!node->next || node->next->key > node->key) && (!node->prev || node->prev->key < node->key))
                miss = detail::RangeRecordHit{
                    this,    nullptr, node->value->GetMaxPtr(), node->next ? node->next->key : INTPTR_MAX,
                    changes, growth};
            return nullptr;
        }
        m_lastHit = node->value;
    }
    hit = detail::RangeRecordHit{this, m_lastHit, m_lastHit->GetMinPtr(), m_lastHit->GetMaxPtr(), changes, growth};
    return m_lastHit;
}

template <class T>
bool CZPK_RangeRecord<T>::IsKeyInTree(intptr_t start)
{
    Guard g(this);
    return m_store.Find(start) != nullptr;
}

template <class T>
CZPK_Array_Internal<T>::~CZPK_Array_Internal()
{
    typename CZPK_RangeRecord<T>::Guard g(&m_searchSet);
    m_searchSet.RemoveFromList(this);
    Base::CheckSpace(0);
}

template <class T>
void CZPK_Array_Internal<T>::CheckSpace(int n)
{
    Resize(n, true);
}

template <class T>
void CZPK_Array_Internal<T>::SwapStorage(CZPK_Array_Internal& other)
{
    if (&other == this)
        return;
    {
        typename CZPK_RangeRecord<T>::Guard g(&m_searchSet);
        m_searchSet.RemoveFromList(this);
        m_searchSet.RemoveFromList(&other);
        Base::SwapStorage(other);
        m_searchSet.AddToList(this);
        m_searchSet.AddToList(&other);
    }
    SpaceEx();
    other.SpaceEx();
}

template <class T>
void CZPK_Array_Internal<T>::Resize(int n, bool construct)
{
    if (n < 0)
        Base::CheckSpace(n); // throws ZPK_INDEX_OUT_OF_RANGE before anything changes
    {
        // The block and its registration change together, so lookups never see a freed block.
        typename CZPK_RangeRecord<T>::Guard g(&m_searchSet);
        if (n == 0) {
            m_searchSet.RemoveFromList(this);
            Base::CheckSpace(0);
            return;
        }
        if (n == this->Count())
            return;
        const bool grows = this->RequiresAllocation(n);
        const intptr_t previousStart = this->GetMinPtr();
        const bool fresh = previousStart == 0 && grows;
        const bool missing = !fresh && !m_searchSet.IsKeyInTree(previousStart);
        Base::Resize(n, construct);
        if (fresh || missing)
            m_searchSet.AddToList(this);
        else if (grows && this->GetMinPtr() != previousStart)
            m_searchSet.UpdateList(this, previousStart);
        else if (grows) // grown in place: same key, a higher block end
            m_searchSet.ExpandRange(previousStart, this->GetMaxPtr());
    }
    SpaceEx();
}

} // namespace VUZ

VUZ_DECLARE_TEMPLATE_TYPE_NAME(VUZ::CZPK_Array_Internal, "class VUZ::CZPK_Array_Internal")

// The library's instances (VUZ_RangeRecord.cpp); element types declared later add theirs.
#define VUZ_EXTERN_RANGE_RECORD(T)                                        \
    extern template class VUZ::XLinkStore<intptr_t, VUZ::CZPK_Array<T>*>; \
    extern template class VUZ::CZPK_RangeRecord<T>;

#define VUZ_EXTERN_TRACKED_ARRAY(T) \
    VUZ_EXTERN_RANGE_RECORD(T)      \
    extern template class VUZ::CZPK_Array_Internal<T>;

VUZ_EXTERN_TRACKED_ARRAY(double)
