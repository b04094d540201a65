/*
 * Keeps named debug objects in one global list, measures time, and turns both into listings and a
 * crash-time call stack. A CProfileTiming object pushes a mark on the shared clock of Profiling
 * when built; its destructor pops the mark and adds the exclusive time to an accumulator. Listings
 * first copy the accumulators' rows under the entity-access and profiling locks, then print or
 * write them with both released. WriteCallStack is the exception: it walks the list without a
 * lock. Pushes and pops must nest like function calls for the times to be right.
 */
#include "VUZ/Misc/VUZ_Debug.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Entities/VUZ_Entity.h"
#include "platform/file/file_write.h"

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CDebug);

CZPK_Profiling Profiling;

namespace {

// The crash report reads the call stack from here; installed when the library loads.
struct CrashHookInstaller {
    CrashHookInstaller() { SetCrashReportHook(&WriteCallStack); }
};
CrashHookInstaller s_crashHookInstaller;

// Goes by the stored length, not by a search for the terminator.
std::string ToStd(const CZPK_String& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.Length())); }

} // namespace

// ---- CDebug -----------------------------------------------------------------------------------

detail::CDebugFields::CDebugFields(const char* staticName, const char* name, EDebugType type)
    : m_Type(type), m_pStaticName(staticName), m_Name(name), m_Time(0), m_Calls(0)
{}

CDebug::CDebug() : detail::CDebugFields(nullptr, "", DEBUG_CALL_STACK) {}

CDebug::CDebug(const char* name, EDebugType type) : detail::CDebugFields(nullptr, name ? name : "", type) {}

CDebug::CDebug(const char* name, EDebugType type, StaticName) : detail::CDebugFields(name, nullptr, type) {}

CDebug::~CDebug() = default;

void CDebug::Init()
{
    m_Time = 0;
    m_Calls = 0;
    m_DebugStrings.Reset();
}

// Replaces either form of name with an owned copy. The literal takes precedence in both readers,
// so it is cleared only after the new text is stored.
void CDebug::SetFunctionName(const char* name)
{
    detail::EntityAccessGuard lock; // list walkers read the name under this lock
    m_Name = name ? name : "";
    m_pStaticName = nullptr;
}

CZPK_String CDebug::GetFunctionName() const { return m_pStaticName ? CZPK_String(m_pStaticName) : m_Name; }

const char* CDebug::RawName(std::size_t& length) const noexcept
{
    if (m_pStaticName) {
        length = std::strlen(m_pStaticName);
        return m_pStaticName;
    }
    length = static_cast<std::size_t>(m_Name.Length());
    // An empty name yields a literal, so the caller gets a readable pointer without touching the
    // string's buffer.
    return length ? m_Name.GetBuffer() : "";
}

void CDebug::IncludeDebugString(const char* text) { m_DebugStrings.PushBack(CZPK_String(text)); }

// Only the address is kept. It may outlive the entity, so DumpObjects compares it and never
// follows it.
void CDebug::IncludeDebugObject(CEntity* entity) { m_DebugObjects.PushBack(static_cast<void*>(entity)); }

void CDebug::DumpStrings(const char* folder) const
{
    if (m_DebugStrings.Count() == 0)
        return;
    // A null folder gives the path "/debug_strings.txt", not one in the current directory.
    std::string path = std::string(folder ? folder : "") + "/debug_strings.txt";
    std::string text;
    for (int i = 0; i < m_DebugStrings.Count(); ++i) {
        const CZPK_String& s = m_DebugStrings[i];
        text.append(s.GetString() ? s.GetString() : "", static_cast<std::size_t>(std::max(0, s.Length()))) += '\n';
    }
    platform::file::WriteWholeFile(path, text);
}

void CDebug::DumpObjects(const char* folder) const
{
    // The lock stays held while dumping so that no listed entity is destroyed under us.
    detail::EntityAccessGuard lock;
    CEntityListAll<CEntity> live;
    const CZPK_String target(folder ? folder : "");
    // A recorded address counts only if it matches an entity now in the live list, and the call
    // goes through the list's pointer. An entity recorded twice is dumped twice.
    for (int i = 0; i < m_DebugObjects.Count(); ++i)
        for (int k = 0; k < live.Size(); ++k)
            if (static_cast<void*>(live[k]) == m_DebugObjects[i])
                live[k]->CoreDump(target);
}

// Returns the number of bytes written and adds no terminator, so the caller must use the count.
// With a capacity of 10 and the running calls Load and Parse, the buffer holds "Load -> Pa" and
// the result is 10.
std::size_t WriteCallStack(char* buffer, std::size_t capacity) noexcept
{
    std::size_t used = 0;
    auto put = [&](const char* text, std::size_t n) {
        // This test keeps the subtraction below from wrapping, and with a capacity of 0 the buffer
        // is not touched.
        if (used >= capacity)
            return;
        if (n > capacity - used)
            n = capacity - used;
        std::memcpy(buffer + used, text, n);
        used += n;
    };
    bool first = true;
    for (const CParallelLinkListElement<CDebug>* e = CParallelLinkListElement<CDebug>::m_GlobalListHeader.m_pFirst;
         e != nullptr; e = e->GetNext()) {
        const CDebug* d = e->GetPtr();
        // Accumulators share the list but stand for totals, not for running calls.
        if (d->GetDebugType() != DEBUG_CALL_STACK)
            continue;
        std::size_t n = 0;
        const char* name = d->RawName(n);
        // A flag and not used != 0 decides the separator, so an empty first name is still followed
        // by one.
        if (!first)
            put(" -> ", 4);
        put(name, n);
        first = false;
    }
    return used;
}

// ---- CDiagnostics -----------------------------------------------------------------------------

int64_t CDiagnostics::Now()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

CDiagnostics::CDiagnostics() : m_Start(Now()), m_Elapsed(0.0), m_bRunning(true), m_Attributed(0), m_Last(0) {}

// Opens a new stretch at the present moment. Earlier time counts only as far as StopClock or
// Update has already added it.
void CDiagnostics::StartClock()
{
    m_Start = Now();
    m_bRunning = true;
}

void CDiagnostics::StopClock()
{
    if (!m_bRunning)
        return;
    // Ticks are milliseconds and the sum is seconds: a stretch of 2500 adds 2.5. A second stop
    // returns above, so no stretch is added twice.
    m_Elapsed += static_cast<double>(Now() - m_Start) / 1000.0;
    m_bRunning = false;
}

// Also sets a stopped clock running again.
void CDiagnostics::ResetClock()
{
    m_Elapsed = 0.0;
    m_Start = Now();
    m_bRunning = true;
}

void CDiagnostics::Update()
{
    if (!m_bRunning)
        return;
    const int64_t now = Now();
    m_Elapsed += static_cast<double>(now - m_Start) / 1000.0;
    // The next stretch starts at the same reading that closed this one, so nothing is lost or
    // counted twice. Updates 1000 and 1500 ms after the start add 1.0 and then 0.5.
    m_Start = now;
}

float CDiagnostics::GetTime()
{
    Update();
    return static_cast<float>(m_Elapsed);
}

CZPK_String CDiagnostics::GetTimeSeconds()
{
    Update();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%2.3f seconds", m_Elapsed);
    return CZPK_String(buf);
}

void CDiagnostics::ShowClock(const CZPK_String& label)
{
    Update();
    Output.ShowText("%s %2.3f seconds", label.GetString(), m_Elapsed);
}

void CDiagnostics::DebugClock(const CZPK_String& label)
{
    Update();
    Output.DebugOut("%s %2.3f seconds", label.GetString(), m_Elapsed);
}

void CDiagnostics::ShowTime(const CZPK_String& label)
{
    Update();
    char buf[1024];
    // A long label is cut to fit the buffer, and the time at the end is then lost with it.
    std::snprintf(buf, sizeof buf, "%s %2.3f seconds", label.GetString(), m_Elapsed);
    std::printf("%s\n", buf);
    std::fflush(stdout);
}

// The mark is the present time less the time already attributed to finished calls. Suppose an
// outer call starts at 100 and an inner one at 130, with nothing attributed yet: the marks are 100
// and 130.
void CDiagnostics::PushTimeStack() { m_TimeStack.PushBack(Now() - m_Attributed); }

// Continuing that case, the inner call ends at 150: 150 - 0 - 130 gives 20, and 20 becomes
// attributed. The outer call ends at 200: 200 - 20 - 100 gives 80. The two results add up to the
// full 100 ms. A pop without a push returns 0 and keeps the last result.
int32_t CDiagnostics::PopTimeStack()
{
    if (m_TimeStack.Count() == 0)
        return 0;
    const int64_t mark = m_TimeStack.Back();
    m_TimeStack.PopBack();
    const int64_t exclusive = Now() - m_Attributed - mark;
    m_Last = static_cast<int32_t>(exclusive);
    m_Attributed += exclusive;
    // Marks are relative to m_Attributed, so it may return to 0 only when none is left on the
    // stack.
    if (m_TimeStack.Count() == 0)
        m_Attributed = 0;
    return m_Last;
}

// ---- CProfileTiming and CZPK_Profiling --------------------------------------------------------

CProfileTiming::CProfileTiming(CDebug* accumulator) : m_pAccumulator(accumulator) { Profiling.StartProfiling(); }

CProfileTiming::~CProfileTiming() { Profiling.StopProfiling(m_pAccumulator); }

CZPK_Profiling::CZPK_Profiling() : m_pClock(new CDiagnostics) {}

CZPK_Profiling::~CZPK_Profiling()
{
    EnterCriticalSection(&m_csProfiling);
    CDiagnostics* clock = m_pClock;
    // The pointer is cleared under the lock, so a start or stop that enters afterwards skips the
    // clock. The deletion can then happen outside it.
    m_pClock = nullptr;
    LeaveCriticalSection(&m_csProfiling);
    delete clock;
}

void CZPK_Profiling::StartProfiling()
{
    EnterCriticalSection(&m_csProfiling);
    if (m_pClock)
        m_pClock->PushTimeStack();
    LeaveCriticalSection(&m_csProfiling);
}

void CZPK_Profiling::StopProfiling(CDebug* accumulator)
{
    EnterCriticalSection(&m_csProfiling);
    if (m_pClock) {
        // The pop happens even without an accumulator, since the matching push would otherwise
        // stay and spoil the enclosing call's time.
        const int32_t exclusive = m_pClock->PopTimeStack();
        if (accumulator) {
            accumulator->m_Time += exclusive;
            accumulator->m_Calls += 1;
        }
    }
    LeaveCriticalSection(&m_csProfiling);
}

// A copy of one accumulator's values, with its own text, so a listing stays valid after the debug
// object is gone.
struct CZPK_Profiling::Row {
    std::string name;
    int32_t time;
    int32_t calls;
};

// Runs take on every accumulator under the entity-access lock (so no debug object ends while it
// is read) and the profiling lock; count receives the number of all debug objects.
template <class F>
void CZPK_Profiling::Collect(F&& take, int& count)
{
    // The entity lock is taken before the profiling lock; code that needs both must keep this
    // order to avoid a deadlock.
    detail::EntityAccessGuard entities;
    CEntityListAll<CDebug> all;
    count = all.Size();
    EnterCriticalSection(&m_csProfiling);
    try {
        for (int i = 0; i < all.Size(); ++i) {
            CDebug* d = all[i];
            if (d && d->m_Type == DEBUG_ACCUMULATOR)
                take(*d);
        }
    } catch (...) {
        // The critical section is not released by unwinding, and take may throw, for instance when
        // a row cannot be allocated.
        LeaveCriticalSection(&m_csProfiling);
        throw;
    }
    LeaveCriticalSection(&m_csProfiling);
}

void CZPK_Profiling::ResetTimes()
{
    int count = 0;
    Collect([](CDebug& d) { d.m_Time = 0; }, count);
}

void CZPK_Profiling::ResetCalls()
{
    int count = 0;
    Collect([](CDebug& d) { d.m_Calls = 0; }, count);
}

void CZPK_Profiling::ResetAll()
{
    int count = 0;
    Collect(
        [](CDebug& d) {
            d.m_Time = 0;
            d.m_Calls = 0;
        },
        count);
}

template <class List>
void CZPK_Profiling::WithRows(List&& list)
{
    std::vector<Row> rows;
    int count = 0;
    Collect([&](CDebug& d) { rows.push_back(Row{ToStd(d.GetFunctionName()), d.m_Time, d.m_Calls}); }, count);
    // Output and file writing happen here with both locks free, so slow listings do not hold up
    // timed calls.
    list(rows, count);
}

namespace {

// The listings go line by line to a sink that takes a printf format and its values: DebugOut
// shows them, a dump writes them into a file.
constexpr auto kDebugOutLine = [](const char* format, auto... values) { Output.DebugOut(format, values...); };

// Runs list with a sink into the file, written whole; nothing when the file cannot be made.
template <class List>
void IntoFile(const char* file, List&& list)
{
    // A null or empty name skips the dump without an error.
    if (!file || !*file)
        return;
    platform::file::AtomicFile out;
    if (!out.Open(file))
        return;
    FILE* f = out.Stream();
    list([f](const char* format, auto... values) {
        std::fprintf(f, format, values...);
        // The formats carry no line end of their own, so the file sink adds it.
        std::fputc('\n', f);
    });
    out.Commit();
}

template <class Rows, class Line>
void ListTimes(const Rows& rows, int count, int32_t thresholdMs, Line&& line)
{
    line("Number of debug objects = %d", count);
    line("  Times - over %d ms:", thresholdMs);
    int32_t total = 0;
    for (const auto& r : rows) {
        if (r.time < thresholdMs)
            continue;
        line("    %d -> %s", r.time, r.name.c_str());
        total += r.time;
    }
    line("  Total profiling time = %d", total);
}

} // namespace

void CZPK_Profiling::ShowTimes(int32_t thresholdMs)
{
    WithRows([&](const auto& rows, int count) { ListTimes(rows, count, thresholdMs, kDebugOutLine); });
}

// Both bounds are inclusive, so equal bounds list the functions called exactly that often.
void CZPK_Profiling::ShowCalls(int32_t minCalls, int32_t maxCalls)
{
    WithRows([&](const auto& rows, int count) {
        Output.DebugOut("Number of debug objects = %d", count);
        Output.DebugOut("  Function call results - (%d <= number of calls <= %d):", minCalls, maxCalls);
        for (const Row& r : rows)
            if (r.calls >= minCalls && r.calls <= maxCalls)
                Output.DebugOut("    %d -> %s", r.calls, r.name.c_str());
    });
}

void CZPK_Profiling::DumpTimes(const char* file, int32_t thresholdMs)
{
    WithRows([&](const auto& rows, int count) {
        IntoFile(file, [&](auto&& line) { ListTimes(rows, count, thresholdMs, line); });
    });
}

void CZPK_Profiling::DumpCalls(const char* file, int32_t minCalls)
{
    WithRows([&](const auto& rows, int count) {
        IntoFile(file, [&](auto&& line) {
            line("Number of debug objects = %d", count);
            line("  Calls - over %d calls:", minCalls);
            for (const Row& r : rows)
                if (r.calls >= minCalls)
                    line("    %d -> %s", r.calls, r.name.c_str());
        });
    });
}

} // namespace VUZ
