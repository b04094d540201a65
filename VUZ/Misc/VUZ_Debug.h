// Trace and profiling objects of the standard operation frame.
//
// Every framed function owns two debug objects: a call-stack entry (type 0) that lives while the
// function runs, and a function-static accumulator (type 1) that sums the function's exclusive time
// and its calls. All debug objects stand in one global list, read by the crash report (the running
// call stack) and by the profiling listings of `Profiling`.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace VUZ {

class CEntity;
class CDebug;

// One list for the library and every program that links it.
VUZ_EXTERN_CLASS_LIST(CDebug);

enum EDebugType : int32_t {
    DEBUG_CALL_STACK = 0,  // a running call
    DEBUG_ACCUMULATOR = 1, // a function's totals
};

namespace detail {
// The data of a debug object. A base ahead of the list element: it is complete before the object
// joins the list and outlives the object's time in it, so list walkers never see it half-built.
struct VUZ_API CDebugFields {
    CDebugFields(const char* staticName, const char* name, EDebugType type);

    EDebugType m_Type;
    const char* m_pStaticName; // the frame's literal; null when the name is in m_Name
    CZPK_String m_Name;
    CZPK_Array<void*> m_DebugObjects; // CEntity pointers, not owned
    CZPK_Array<CZPK_String> m_DebugStrings;
    int32_t m_Time;  // exclusive milliseconds
    int32_t m_Calls; // completed timed calls
};
} // namespace detail

class VUZ_API CDebug : private detail::CDebugFields, public CParallelLinkListElement<CDebug> {
public:
    // Marks a name that outlives the object (a literal), kept without a copy: the frame's form.
    struct StaticName {};

    CDebug();
    CDebug(const char* name, EDebugType type);
    CDebug(const char* name, EDebugType type, StaticName);
    ~CDebug() override;
    CDebug(const CDebug&) = delete;
    CDebug& operator=(const CDebug&) = delete;

    void SetFunctionName(const char* name);
    CZPK_String GetFunctionName() const;
    EDebugType GetDebugType() const noexcept { return m_Type; }

    void IncludeDebugString(const char* text);
    void IncludeDebugObject(CEntity* entity);
    int GetDebugStringCount() const noexcept { return m_DebugStrings.Count(); }
    int GetDebugObjectCount() const noexcept { return m_DebugObjects.Count(); }
    // Writes the recorded strings, one a line, to folder + "/debug_strings.txt"; with no strings
    // no file is touched.
    void DumpStrings(const char* folder) const;
    // Core dump (into folder) of each recorded entity that is still alive, in recording order.
    void DumpObjects(const char* folder) const;

    // Totals; changed under the profiling lock.
    int32_t GetTime() const noexcept { return m_Time; }
    int32_t GetCalls() const noexcept { return m_Calls; }

    // Snapshots treat a debug object as an entity that is always visible and never locked.
    bool IsVisable() const noexcept { return true; }
    bool IsLayerVisable() const noexcept { return true; }
    const void* LockedBy() const noexcept { return nullptr; }
    void Lock(const void*) noexcept {}
    void Unlock() noexcept {}

    // The name without allocation (crash report): the kept literal or the stored text, and its length.
    const char* RawName(std::size_t& length) const noexcept;

private:
    friend class CProfileTiming;
    friend class CZPK_Profiling;

    void Init();
};

// A stop-watch in milliseconds of the steady clock, with the profiling time stack.
class VUZ_API CDiagnostics {
public:
    CDiagnostics();
    CDiagnostics(const CDiagnostics&) = delete;
    CDiagnostics& operator=(const CDiagnostics&) = delete;

    void StartClock();
    void StopClock();
    void ResetClock();

    // Each brings the elapsed time up to date first.
    float GetTime();
    CZPK_String GetTimeSeconds();              // "%2.3f seconds"
    void ShowClock(const CZPK_String& label);  // ShowText "%s %2.3f seconds"
    void DebugClock(const CZPK_String& label); // DebugOut, the same text
    void ShowTime(const CZPK_String& label);   // the same text and an end of line on standard output

    // Exclusive time: a pop returns the time since its push minus the time of the timed calls
    // completed inside it.
    void PushTimeStack();
    int32_t PopTimeStack();
    int32_t GetLastTimeStack() const noexcept { return m_Last; }

    // The clock: milliseconds of the steady clock.
    static int64_t Now();

private:
    void Update();

    int64_t m_Start;
    double m_Elapsed; // seconds
    bool m_bRunning;
    int64_t m_Attributed;
    int32_t m_Last;
    CZPK_Array<int64_t> m_TimeStack;
};

// Times one call for an accumulator (while profiling is active).
class VUZ_API CProfileTiming {
public:
    explicit CProfileTiming(CDebug* accumulator);
    ~CProfileTiming();
    CProfileTiming(const CProfileTiming&) = delete;
    CProfileTiming& operator=(const CProfileTiming&) = delete;

private:
    CDebug* m_pAccumulator;
};

class VUZ_API CZPK_Profiling {
public:
    CZPK_Profiling();
    ~CZPK_Profiling();
    CZPK_Profiling(const CZPK_Profiling&) = delete;
    CZPK_Profiling& operator=(const CZPK_Profiling&) = delete;

    bool IsActive() const noexcept { return m_pClock != nullptr; }

    // The two halves of CProfileTiming, for a stretch timed by hand.
    void StartProfiling();
    void StopProfiling(CDebug* accumulator);

    void ResetTimes();
    void ResetCalls();
    void ResetAll();

    // Listings through DebugOut, and the same lines into a file.
    void ShowTimes(int32_t thresholdMs);
    void ShowCalls(int32_t minCalls, int32_t maxCalls);
    void DumpTimes(const char* file, int32_t thresholdMs);
    void DumpCalls(const char* file, int32_t minCalls);

private:
    struct Row;
    template <class F>
    void Collect(F&& take, int& count);
    // Copies every accumulator's row under the locks, then runs list(rows, count) without them.
    template <class List>
    void WithRows(List&& list);

    CRITICAL_SECTION m_csProfiling; // guards the time stack and every accumulator's totals
    CDiagnostics* m_pClock;
};

extern VUZ_API CZPK_Profiling Profiling;

enum E_SWITCH_STATE { SWITCH_OFF = 0, SWITCH_ON = 1 };

// An on/off state with a default to go back to. The state is toggled from the script and
// interface threads while the render thread reads it: one atomic byte, so no toggle is lost.
class CSwitch {
public:
    CSwitch() noexcept : m_Default(0), m_State(0) {}
    explicit CSwitch(E_SWITCH_STATE s) noexcept : m_Default(s != 0 ? 1 : 0), m_State(s != 0 ? 1 : 0) {}
    CSwitch(const CSwitch& other) noexcept : m_Default(other.m_Default.load()), m_State(other.m_State.load()) {}
    CSwitch& operator=(const CSwitch& other) noexcept
    {
        m_Default = other.m_Default.load();
        m_State = other.m_State.load();
        return *this;
    }

    void SetDefault(E_SWITCH_STATE s) noexcept { m_Default = s != 0 ? 1 : 0; }
    void Reset() noexcept { m_State = m_Default.load(); }
    void Toggle() noexcept { m_State.fetch_xor(1); }
    void SwitchOn() noexcept { m_State = 1; }
    void SwitchOff() noexcept { m_State = 0; }
    bool GetState() const noexcept { return m_State.load() != 0; }
    bool IsOn() const noexcept { return m_State.load() != 0; }
    bool IsOff() const noexcept { return m_State.load() == 0; }

private:
    std::atomic<unsigned char> m_Default;
    std::atomic<unsigned char> m_State;
};

// The crash report's call stack: the names of the running calls in list order, joined by " -> ".
// Reads the list without the lock and allocates nothing (it runs in the fault handler).
VUZ_API std::size_t WriteCallStack(char* buffer, std::size_t capacity) noexcept;

} // namespace VUZ
