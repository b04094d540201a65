// The library's locks and notification switches: the critical-section wrappers, the entity-access
// lock `vuz_base`, the per-thread suspension of modification notices (CHaltUpdate) and the owner of
// an object's two notification callbacks (CZPK_CallBack).
#pragma once

#include <atomic>
#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "platform/win/win_sync.h"

namespace VUZ {

// The library's critical section, a wrapper rather than an alias of the platform's, so that an
// unqualified EnterCriticalSection(&section) in library code finds this library's wrapper only.
struct CRITICAL_SECTION {
    platform::win::CRITICAL_SECTION section;
};

// Every lock of the library is taken through these. Re-entrant: a thread that holds a section enters
// it again without blocking and leaves it as often as it entered.
VUZ_API void EnterCriticalSection(CRITICAL_SECTION* section);
VUZ_API void LeaveCriticalSection(CRITICAL_SECTION* section);

// Holds a critical section for a scope.
struct SectionGuard {
    explicit SectionGuard(CRITICAL_SECTION* s) : section(s) { EnterCriticalSection(section); }
    ~SectionGuard() { LeaveCriticalSection(section); }
    SectionGuard(const SectionGuard&) = delete;
    SectionGuard& operator=(const SectionGuard&) = delete;
    CRITICAL_SECTION* section;
};

// Holder of the process-wide entity-access lock.
class VUZ_API CZPK_Base {
public:
    constexpr CZPK_Base() = default;
    ~CZPK_Base();
    CZPK_Base(const CZPK_Base&) = delete;
    CZPK_Base& operator=(const CZPK_Base&) = delete;

    void EnterSectionEntityAccess();
    void LeaveSectionEntityAccess();

private:
    CRITICAL_SECTION m_csEntityAccess;
};

// The entity-access lock (constant-initialised: usable from any static initialiser). Taken before
// record locks and store locks.
extern VUZ_API CZPK_Base vuz_base;

// Called at every request for the entity-access lock, before it is taken (null: none). Tests
// install one to catch requests that break the lock order.
using EntityAccessCheck = void (*)();
VUZ_API void SetEntityAccessCheck(EntityAccessCheck check);

// Whether the address lies in the calling thread's stack (the whole range reserved for it). No
// array block is ever there, so the range records answer such addresses without their lock: the
// values a helper thread keeps on its stack lie between the heaps' blocks.
VUZ_API bool IsOnCallingThreadStack(const void* address) noexcept;

namespace detail {
class CThreadIdStore;
}

// The threads that currently suspend modification notices. The bounds and the last hit are a
// lock-free pre-check; the ordered store behind them has its own lock. Each thread adds and removes
// only its own id.
class VUZ_API CZPK_ThreadTree {
public:
    CZPK_ThreadTree();
    ~CZPK_ThreadTree();
    CZPK_ThreadTree(const CZPK_ThreadTree&) = delete;
    CZPK_ThreadTree& operator=(const CZPK_ThreadTree&) = delete;

    void AddToList(uint32_t thread);
    void RemoveFromList(uint32_t thread);
    bool IsThreadInTree(uint32_t thread);
    int Count();

private:
    std::atomic<uint32_t> m_Min{0};  // smallest registered id; 0 with the range empty
    std::atomic<uint32_t> m_Max{0};  // largest registered id; 0 with the range empty
    std::atomic<uint32_t> m_Last{0}; // last id found; 0 when none
    detail::CThreadIdStore* m_pStore;
};

// Scope guard: while one lives on a thread, that thread's changes send no modification notices.
// Nested guards keep the thread registered until the outermost one ends.
class VUZ_API CHaltUpdate {
public:
    CHaltUpdate();
    ~CHaltUpdate();
    CHaltUpdate(const CHaltUpdate&) = delete;
    CHaltUpdate& operator=(const CHaltUpdate&) = delete;

    // Whether the thread (platform::win::GetCurrentThreadId) is under a guard.
    static bool HaltUpdate(uint32_t thread);

    static CZPK_ThreadTree threadTree;

private:
    bool m_bRegistered;
};

// An argument-less callback. Holders own their callback objects and delete them through this
// interface, hence the virtual destructor.
class VUZ_API ICallBack_Void {
public:
    virtual ~ICallBack_Void();
    virtual void Invoke() = 0;
};

// A callback that takes a record by reference. Holders delete their callbacks through this
// interface, hence the virtual destructor.
template <class A>
class ICallBack_Args {
public:
    virtual ~ICallBack_Args() = default;
    virtual void Invoke(A& args) = 0;
};

// Binds the callback to a member function of an object that the callback does not own.
template <class T, class A>
class CCallBack_Args : public ICallBack_Args<A> {
public:
    using Function = void (T::*)(A&);
    CCallBack_Args(T* object, Function function) : m_pObject(object), m_pFunction(function) {}
    void Invoke(A& args) override
    {
        if (m_pObject && m_pFunction)
            (m_pObject->*m_pFunction)(args);
    }

private:
    T* m_pObject;
    Function m_pFunction;
};

// The callback part of a tracked array: owns an on-modified and an on-check-space callback.
// Callbacks belong to their owner object: a copy starts without any, and assignment keeps the
// target's own.
class VUZ_API CZPK_CallBack {
public:
    CZPK_CallBack() noexcept = default;
    CZPK_CallBack(const CZPK_CallBack&) noexcept {}
    CZPK_CallBack& operator=(const CZPK_CallBack&) noexcept { return *this; }
    virtual ~CZPK_CallBack();

    // Delete the callback held in that slot, then store the new one (null removes it). Installing
    // the callback that is already held changes nothing.
    void SetOnModifiedCallback(ICallBack_Void* callback);
    void SetOnCheckSpaceCallback(ICallBack_Void* callback);

    ICallBack_Void* GetOnModifiedCallback() const noexcept { return m_pOnModified; }
    ICallBack_Void* GetOnCheckSpaceCallback() const noexcept { return m_pOnCheckSpace; }

    // Invoke the on-modified (on-check-space) callback when one is installed.
    void SetModified()
    {
        if (m_pOnModified)
            m_pOnModified->Invoke();
    }
    void SpaceEx()
    {
        if (m_pOnCheckSpace)
            m_pOnCheckSpace->Invoke();
    }

private:
    ICallBack_Void* m_pOnModified = nullptr;
    ICallBack_Void* m_pOnCheckSpace = nullptr;
};

} // namespace VUZ
