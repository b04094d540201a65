// Base of the library's worker threads, and a worker that runs one member function.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "VUZ/Misc/VUZ_Export.h"
#include "platform/win/win_event.h"

namespace VUZ {

namespace detail {
struct CThreadControl;
VUZ_API void ReportNoSpawnFunction();
} // namespace detail

// A derived class supplies the body (ThreadEntryPoint). The thread starts at one step below
// normal priority with processor-fault translation on; the body may wait on the stop event
// beside its own events (WaitForObject), run a message loop that ends on the quit message, or
// poll the stop flag. The thread, its id and both events live in a control block shared with the
// running thread, so a body may delete its own object (see CSpawnThread).
class VUZ_API CThreadBasedClass {
public:
    CThreadBasedClass();
    virtual ~CThreadBasedClass();
    CThreadBasedClass(const CThreadBasedClass&) = delete;
    CThreadBasedClass& operator=(const CThreadBasedClass&) = delete;

    // Starts the thread; returns once its id is known.
    void BeginThread();
    // Requests a stop (flag, stop event, quit message), waits for the body to end and closes the
    // thread and both events. Not for self-deleting workers.
    void ExitThread();

    // 0 when the stop event was signalled (or the wait failed); 1 when handle was signalled or
    // timeoutMs ran out. timeoutMs 0 waits without a limit.
    unsigned long WaitForObject(platform::win::HANDLE handle, long timeoutMs) const;

    uint32_t GetThreadId() const { return m_ThreadId; }
    bool IsStopRequested() const { return m_bStop.load(); }

    // The thread procedure; object is the CThreadBasedClass.
    static uint32_t MainEntryPoint(void* object);

protected:
    virtual uint32_t ThreadEntryPoint() = 0;

    platform::win::HANDLE GetStopEvent() const;

private:
    uint32_t m_ThreadId;
    std::atomic<bool> m_bStop;
    std::shared_ptr<detail::CThreadControl> m_pControl;
};

// Runs one member function of an object of class T with up to four arguments on a new thread,
// then deletes itself: create it with new, set the function, call BeginThread, and forget it.
template <class T, class R = void, class A1 = int, class A2 = int, class A3 = int, class A4 = int>
class CSpawnThread : public CThreadBasedClass {
public:
    CSpawnThread() = default;

    void SetFunction(T* object, R (T::*fp)())
    {
        m_fp0 = fp;
        Bind(object, 0);
    }
    void SetFunction(T* object, R (T::*fp)(A1), A1 a1)
    {
        m_fp1 = fp;
        Bind(object, 1, a1);
    }
    void SetFunction(T* object, R (T::*fp)(A1, A2), A1 a1, A2 a2)
    {
        m_fp2 = fp;
        Bind(object, 2, a1, a2);
    }
    void SetFunction(T* object, R (T::*fp)(A1, A2, A3), A1 a1, A2 a2, A3 a3)
    {
        m_fp3 = fp;
        Bind(object, 3, a1, a2, a3);
    }
    void SetFunction(T* object, R (T::*fp)(A1, A2, A3, A4), A1 a1, A2 a2, A3 a3, A4 a4)
    {
        m_fp4 = fp;
        Bind(object, 4, a1, a2, a3, a4);
    }

protected:
    uint32_t ThreadEntryPoint() override
    {
        platform::win::CoInitialize(nullptr);
        try {
            Call();
        } catch (...) {
            platform::win::CoUninitialize();
            delete this;
            throw;
        }
        platform::win::CoUninitialize();
        delete this;
        return 0;
    }

private:
    // The object, the argument count and the first count arguments; the others keep their values.
    void Bind(T* object, int count, A1 a1 = A1(), A2 a2 = A2(), A3 a3 = A3(), A4 a4 = A4())
    {
        m_pObject = object;
        m_nArgs = count;
        if (count > 0)
            m_a1 = a1;
        if (count > 1)
            m_a2 = a2;
        if (count > 2)
            m_a3 = a3;
        if (count > 3)
            m_a4 = a4;
    }

    void Call()
    {
        switch (m_nArgs) {
        case 0: (m_pObject->*m_fp0)(); break;
        case 1: (m_pObject->*m_fp1)(m_a1); break;
        case 2: (m_pObject->*m_fp2)(m_a1, m_a2); break;
        case 3: (m_pObject->*m_fp3)(m_a1, m_a2, m_a3); break;
        case 4: (m_pObject->*m_fp4)(m_a1, m_a2, m_a3, m_a4); break;
        default: detail::ReportNoSpawnFunction(); break;
        }
    }

    T* m_pObject = nullptr;
    int m_nArgs = -1;
    A1 m_a1{};
    A2 m_a2{};
    A3 m_a3{};
    A4 m_a4{};
    R (T::*m_fp0)() = nullptr;
    R (T::*m_fp1)(A1) = nullptr;
    R (T::*m_fp2)(A1, A2) = nullptr;
    R (T::*m_fp3)(A1, A2, A3) = nullptr;
    R (T::*m_fp4)(A1, A2, A3, A4) = nullptr;
};

} // namespace VUZ
