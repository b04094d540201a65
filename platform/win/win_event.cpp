/*
 * Implements waitable events and, for each thread that asks, a message queue with posted messages,
 * cross-thread sends, tasks, timers and a quit flag. Posting calls put an entry on the target's
 * queue under its lock and call Notify; the owning thread takes entries out in Fetch, behind
 * GetMessageA and PeekMessageA. A send or RunOnThread call goes through Deliver, which blocks
 * until the target has run the record but keeps serving sends to the waiting thread. A queue comes
 * into being at its thread's first use of OwnQueue, so posts to a thread before that fail. Events
 * share one lock and condition of their own, apart from the queues.
 */
#include "platform/win/win_event.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/win/win_display.h"
#include "platform/win/win_input.h"
#include "platform/win/win_internal.h"
#include "platform/win/win_thread.h"

namespace platform::win {

namespace {

constexpr uint32_t kEventMagic = 0x45564E54u;

struct Event {
    uint32_t magic = kEventMagic; // guards against stale or foreign handles
    bool manualReset = false;
    bool signalled = false;
};

// One lock and one condition for all events: waits on several events stay simple and exact.
std::mutex& EventLock()
{
    // Allocated once and never destroyed, as are the other shared tables and locks here, so
    // threads still running while the process exits don't meet a destroyed object.
    static auto* m = new std::mutex;
    return *m;
}

std::condition_variable& EventCondition()
{
    static auto* c = new std::condition_variable;
    return *c;
}

std::mutex& ForeignLock()
{
    static auto* m = new std::mutex;
    return *m;
}

std::map<HANDLE, ForeignHandleOps>& ForeignHandles()
{
    static auto* t = new std::map<HANDLE, ForeignHandleOps>;
    return *t;
}

// Copies the operations out under the lock so that callers run them without it; a foreign wait may
// block for long. With remove set, lookup and erase are one step, so of two closes racing on a
// handle just one gets its close operation.
bool FindForeign(HANDLE h, ForeignHandleOps* ops, bool remove)
{
    std::lock_guard<std::mutex> g(ForeignLock());
    auto it = ForeignHandles().find(h);
    if (it == ForeignHandles().end())
        return false;
    *ops = it->second;
    if (remove)
        ForeignHandles().erase(it);
    return true;
}

Event* AsEvent(HANDLE h)
{
    auto* e = static_cast<Event*>(h);
    return (e != nullptr && e->magic == kEventMagic) ? e : nullptr;
}

// Sets or clears the event; setting it wakes the waits.
bool SetEventState(HANDLE event, bool signalled)
{
    std::lock_guard<std::mutex> g(EventLock());
    Event* e = AsEvent(event);
    if (e == nullptr)
        return false;
    e->signalled = signalled;
    // Waits on different events share the one condition, so waking a single waiter could pick one
    // that waits for something else and lose the signal.
    if (signalled)
        EventCondition().notify_all();
    return true;
}

// Takes the first signalled event; -1 when none is. Called under EventLock.
int TakeSignalled(uint32_t count, const HANDLE* events, bool& bad)
{
    // The order of the array decides. With a signalled event at 0 and an invalid handle at 1 the
    // result is 0; with the two swapped it is a failure, because the scan stops at whichever comes
    // first.
    for (uint32_t i = 0; i < count; ++i) {
        Event* e = AsEvent(events[i]);
        if (e == nullptr) {
            bad = true;
            return -1;
        }
        if (e->signalled) {
            // An auto-reset event is used up by the wait that takes it, while later signalled
            // events in the array keep their state. Test and reset happen under one lock, so two
            // waiters can't both take the same signal.
            if (!e->manualReset)
                e->signalled = false;
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct Queue;

// A send or a task waiting for another thread; the waiter's own queue condition wakes it.
struct SendRecord {
    HWND window = nullptr;
    uint32_t message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::function<intptr_t()> task;
    intptr_t result = 0;
    std::exception_ptr error;
    // The wait is over, whether or not anything was run. Written and read under the waiter's queue
    // lock.
    bool done = false;
    // Set once the task or window procedure has returned or thrown. It stays false when the target
    // thread ended first, which is how Deliver tells the two apart.
    bool ran = false;
    std::shared_ptr<Queue> waiter;
};

struct Timer {
    HWND window = nullptr;
    uintptr_t id = 0;
    uint32_t elapse = 0;
    // Time of the next firing on the detail::NowMs clock.
    uint64_t due = 0;
};

// The lock guards the members from posted to closed; id is set before other threads can find the
// queue. Once closed is set, Deliver and QueueTask refuse new entries, because no one would serve
// them.
struct Queue {
    uint32_t id = 0;
    std::mutex lock;
    std::condition_variable ready;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SendRecord>> sends;
    std::deque<std::function<void()>> tasks;
    std::vector<Timer> timers;
    bool quit = false;
    int quitCode = 0;
    bool closed = false;
};

// Wakes the queue's waiters; the display thread waits on its display, not on the condition.
void Notify(Queue& q)
{
    // Callers hold q.lock, so a waiter can't miss the wake between checking the queue and going to
    // sleep. The condition is signalled for the display thread too, since inside Deliver that
    // thread waits on it rather than on the display.
    q.ready.notify_all();
    if (detail::DisplayBackend* d = detail::Display())
        if (d->DisplayThread() == q.id)
            d->Wake();
}

std::mutex& QueueTableLock()
{
    static auto* m = new std::mutex;
    return *m;
}

std::unordered_map<uint32_t, std::shared_ptr<Queue>>& QueueTable()
{
    static auto* table = new std::unordered_map<uint32_t, std::shared_ptr<Queue>>();
    return *table;
}

void Complete(const std::shared_ptr<SendRecord>& r)
{
    if (!r->waiter)
        return;
    // The result, error and ran fields are written before this lock is taken, so a waiter that
    // sees done under the same lock also sees them.
    std::lock_guard<std::mutex> g(r->waiter->lock);
    r->done = true;
    Notify(*r->waiter);
}

// Removes the calling thread's queue when the thread ends; sends still waiting get 0.
struct QueueOwner {
    uint32_t id = 0;
    std::shared_ptr<Queue> queue;
    ~QueueOwner()
    {
        if (!queue)
            return;
        {
            // Leaves the table before the waiting senders are released: RunOnWindowThread, told
            // that its task did not run, then finds no queue and runs the task itself.
            std::lock_guard<std::mutex> g(QueueTableLock());
            QueueTable().erase(id);
        }
        std::deque<std::shared_ptr<SendRecord>> left;
        {
            std::lock_guard<std::mutex> g(queue->lock);
            // Closing and emptying happen under one lock. A send pushed after the swap would never
            // be completed, and its sender would wait forever. Tasks still queued at this point
            // are dropped without being run.
            queue->closed = true;
            left.swap(queue->sends);
        }
        // Done without the ending queue's lock, because Complete takes the lock of the waiter's
        // queue.
        for (auto& r : left)
            Complete(r);
    }
};

thread_local QueueOwner t_queue;

const std::shared_ptr<Queue>& OwnQueue()
{
    // The id and queue are filled in before the table entry is made, so another thread can't find
    // a half-built queue.
    if (!t_queue.queue) {
        t_queue.id = GetCurrentThreadId();
        t_queue.queue = std::make_shared<Queue>();
        t_queue.queue->id = t_queue.id;
        std::lock_guard<std::mutex> g(QueueTableLock());
        QueueTable()[t_queue.id] = t_queue.queue;
    }
    return t_queue.queue;
}

std::shared_ptr<Queue> FindQueue(uint32_t threadId)
{
    std::lock_guard<std::mutex> g(QueueTableLock());
    auto it = QueueTable().find(threadId);
    return it == QueueTable().end() ? nullptr : it->second;
}

// Puts the message on the queue, at its front for the characters of a key, and wakes it; false
// without a queue.
bool PostTo(const std::shared_ptr<Queue>& q, const MSG& m, bool front = false)
{
    if (!q)
        return false;
    std::lock_guard<std::mutex> g(q->lock);
    if (front)
        q->posted.push_front(m);
    else
        q->posted.push_back(m);
    Notify(*q);
    return true;
}

// Queues the task for the thread; false, and the task left with the caller, when the thread has
// no open queue.
bool QueueTask(uint32_t threadId, std::function<void()>& task)
{
    std::shared_ptr<Queue> q = threadId != 0 ? FindQueue(threadId) : nullptr;
    if (!q)
        return false;
    std::lock_guard<std::mutex> g(q->lock);
    if (q->closed)
        return false;
    q->tasks.push_back(std::move(task));
    Notify(*q);
    return true;
}

std::mutex& IdleLock()
{
    static auto* m = new std::mutex;
    return *m;
}

std::function<void()>& IdleHook()
{
    static auto* h = new std::function<void()>;
    return *h;
}

void RunRecord(const std::shared_ptr<SendRecord>& r)
{
    try {
        // A record with a task ignores its window and message fields.
        if (r->task)
            r->result = r->task();
        else
            r->result = detail::CallProcedure(r->window, r->message, r->wParam, r->lParam);
    } catch (...) {
        // Kept for Deliver, which rethrows it on the sending thread; the serving thread's loop
        // goes on.
        r->error = std::current_exception();
    }
    r->ran = true;
    Complete(r);
}

// Runs the sends waiting for this thread and, when asked, its queued tasks.
void ServeIncoming(Queue& q, bool withTasks)
{
    for (;;) {
        std::shared_ptr<SendRecord> send;
        std::function<void()> task;
        {
            // One entry is taken per round and run with the lock released, so that it can post,
            // send or fetch messages itself. Sends are looked at first in each round: one that
            // arrives while a task runs goes ahead of the tasks still queued.
            std::lock_guard<std::mutex> g(q.lock);
            if (!q.sends.empty()) {
                send = q.sends.front();
                q.sends.pop_front();
            } else if (withTasks && !q.tasks.empty()) {
                task = std::move(q.tasks.front());
                q.tasks.pop_front();
            } else {
                return;
            }
        }
        if (send)
            RunRecord(send);
        else
            task();
    }
}

// Hands the record to the thread and waits for it, serving sends to this thread meanwhile.
bool Deliver(uint32_t threadId, const std::shared_ptr<SendRecord>& r)
{
    std::shared_ptr<Queue> target = FindQueue(threadId);
    if (!target)
        return false;
    const std::shared_ptr<Queue>& me = OwnQueue();
    r->waiter = me;
    {
        std::lock_guard<std::mutex> g(target->lock);
        if (target->closed)
            return false;
        target->sends.push_back(r);
        Notify(*target);
    }
    for (;;) {
        // Two threads that send to each other at the same moment would block for good if neither
        // served the other's send here. Tasks are left for Fetch, so they don't run in the middle
        // of a send.
        ServeIncoming(*me, false);
        std::unique_lock<std::mutex> g(me->lock);
        me->ready.wait(g, [&] { return r->done || !me->sends.empty(); });
        if (r->done)
            break;
    }
    if (r->error)
        std::rethrow_exception(r->error);
    return r->ran;
}

bool Matches(const MSG& m, HWND window, uint32_t first, uint32_t last)
{
    // A null window and the range 0 to 0 both mean no filter.
    if (window != nullptr && m.hwnd != window)
        return false;
    return (first == 0 && last == 0) || (m.message >= first && m.message <= last);
}

// An invalid window of the thread; its flag is cleared when the message is taken.
HWND TakeInvalid(uint32_t threadId, HWND filter, bool remove)
{
    // Fetch and WaitMessage call this with the queue's lock held, so the lock order is queue
    // first, then windows. Code holding the window lock must not take a queue's lock.
    std::lock_guard<std::mutex> g(detail::WindowLock());
    if (detail::InvalidCountLocked() == 0)
        return nullptr;
    for (HWND w : detail::AllWindowsLocked()) {
        if (w->owner == threadId && w->invalid && !w->destroying && (filter == nullptr || filter == w)) {
            // Without remove the flag stays set, and the same window is reported again by the next
            // call.
            if (remove)
                detail::SetInvalidLocked(w, false);
            return w;
        }
    }
    return nullptr;
}

// Under the queue's lock.
std::vector<Timer>::iterator FindTimer(Queue& q, HWND window, uintptr_t id)
{
    return std::find_if(q.timers.begin(), q.timers.end(),
                        [&](const Timer& t) { return t.window == window && t.id == id; });
}

bool IsWindowThread(uint32_t id) { return GetWindowThreadId() == id; }

// Waits for the queue (the display thread on its display) at most timeout ms, -1 without limit;
// the queue's lock g is released meanwhile.
void Block(Queue& q, std::unique_lock<std::mutex>& g, detail::DisplayBackend* display, int timeout)
{
    if (display != nullptr) {
        // The lock is not taken again after the display's wait, so callers must start their loop
        // over with a fresh lock. They also must look again at what is due, as a wait may end
        // early. A Wake arriving between the unlock and Wait has to be remembered by the back-end
        // to end that wait.
        g.unlock();
        display->Wait(timeout);
    } else if (timeout >= 0) {
        q.ready.wait_for(g, std::chrono::milliseconds(timeout));
    } else {
        q.ready.wait(g);
    }
}

// The display when the queue's thread is the display thread, pumped first; else null.
detail::DisplayBackend* PumpDisplay(const Queue& q)
{
    detail::DisplayBackend* display = detail::Display();
    if (display == nullptr || display->DisplayThread() != q.id)
        return nullptr;
    // Must run without the queue's lock, because the messages made from display events are posted
    // through that lock.
    display->Pump();
    return display;
}

// Takes the next message in a fixed order: posted messages, quit, paint, then timers. Sends and
// tasks are run on the way and are not returned as messages. With wait set it returns only once a
// message is found; without it, false means that nothing matched.
bool Fetch(MSG* out, HWND window, uint32_t first, uint32_t last, bool remove, bool wait)
{
    const std::shared_ptr<Queue>& qp = OwnQueue();
    Queue& q = *qp;
    bool idleRan = false;
    for (;;) {
        detail::DisplayBackend* display = PumpDisplay(q);
        ServeIncoming(q, true);
        std::unique_lock<std::mutex> g(q.lock);
        // Something may have arrived after ServeIncoming let go of the lock; it is run before a
        // message is chosen.
        if (!q.sends.empty() || !q.tasks.empty())
            continue;
        auto it = std::find_if(q.posted.begin(), q.posted.end(),
                               [&](const MSG& m) { return Matches(m, window, first, last); });
        MSG m;
        bool found = false;
        if (it != q.posted.end()) {
            m = *it;
            if (remove)
                q.posted.erase(it);
            found = true;
        } else if (q.quit && Matches(MSG{WM_QUIT, 0, 0, nullptr}, nullptr, first, last)) {
            m = MSG{WM_QUIT, static_cast<uintptr_t>(q.quitCode), 0, nullptr};
            if (remove)
                q.quit = false;
            found = true;
        } else if (Matches(MSG{WM_PAINT, 0, 0, window}, window, first, last)) {
            if (HWND w = TakeInvalid(q.id, window, remove)) {
                m = MSG{WM_PAINT, 0, 0, w};
                found = true;
            }
        }
        if (!found && Matches(MSG{WM_TIMER, 0, 0, window}, window, first, last)) {
            const uint64_t now = detail::NowMs();
            Timer* best = nullptr;
            // The timer that has been due longest wins, so a short period can't starve the others.
            for (Timer& t : q.timers)
                if (t.due <= now && (window == nullptr || t.window == window) && (best == nullptr || t.due < best->due))
                    best = &t;
            if (best != nullptr) {
                m = MSG{WM_TIMER, best->id, 0, best->window};
                // The next firing counts from now, so missed periods are not made up. With a
                // period of 100 due at 1000 and fetched at 1350, one message comes and the next is
                // due at 1450. A peek without removal leaves the timer due.
                if (remove)
                    best->due = now + best->elapse;
                found = true;
            }
        }
        if (found) {
            g.unlock();
            if (remove)
                detail::NoteKeyMessage(m);
            if (out)
                *out = m;
            return true;
        }
        if (!wait)
            return false;
        // The hook runs at most once per call, on the main window's thread, when there is nothing
        // to deliver. It runs unlocked and may post messages, so the search starts over after it.
        if (!idleRan && IsWindowThread(q.id)) {
            idleRan = true;
            g.unlock();
            std::function<void()> hook;
            {
                std::lock_guard<std::mutex> h(IdleLock());
                hook = IdleHook();
            }
            if (hook) {
                hook();
                continue;
            }
            g.lock();
        }
        if (!q.posted.empty() || q.quit || !q.sends.empty() || !q.tasks.empty())
            continue;
        int timeout = -1;
        // Under the test clock, timers don't limit the wait, so whoever moves that clock must wake
        // the queue for them to be noticed.
        if (!q.timers.empty() && !detail::TestClockActive()) {
            uint64_t due = UINT64_MAX;
            for (const Timer& t : q.timers)
                due = std::min(due, t.due);
            const uint64_t now = detail::NowMs();
            if (due <= now)
                continue;
            // A timer due at 1500 with the clock at 1200 gives a wait of 300 ms. The cap keeps the
            // value within int, where a negative number would mean no limit; a wait cut short by
            // it simply goes round again.
            timeout = static_cast<int>(std::min<uint64_t>(due - now, 1u << 30));
        }
        Block(q, g, display, timeout);
    }
}

} // namespace

namespace detail {

void EnsureQueue() { OwnQueue(); }

bool HasQueue(uint32_t threadId) { return FindQueue(threadId) != nullptr; }

void WakeThread(uint32_t threadId)
{
    if (std::shared_ptr<Queue> q = FindQueue(threadId)) {
        std::lock_guard<std::mutex> g(q->lock);
        Notify(*q);
    }
}

void WakeAllThreads()
{
    // The queues are copied first so that the table lock is not held while each queue's lock is
    // taken. The shared pointers keep a queue alive if its thread ends meanwhile.
    std::vector<std::shared_ptr<Queue>> all;
    {
        std::lock_guard<std::mutex> g(QueueTableLock());
        for (auto& [id, q] : QueueTable())
            all.push_back(q);
    }
    for (auto& q : all) {
        std::lock_guard<std::mutex> g(q->lock);
        Notify(*q);
    }
}

void KillTimersOf(HWND window, uint32_t owner)
{
    if (std::shared_ptr<Queue> q = FindQueue(owner)) {
        std::lock_guard<std::mutex> g(q->lock);
        q->timers.erase(
            std::remove_if(q->timers.begin(), q->timers.end(), [&](const Timer& t) { return t.window == window; }),
            q->timers.end());
        // Messages already posted to the window go as well as its timers, so the loop doesn't
        // dispatch them later. Sends under way are left in place.
        q->posted.erase(
            std::remove_if(q->posted.begin(), q->posted.end(), [&](const MSG& m) { return m.hwnd == window; }),
            q->posted.end());
    }
}

bool PostFront(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    return PostTo(FindQueue(OwnerOf(window)), MSG{message, wParam, lParam, window}, true);
}

} // namespace detail

HANDLE CreateEvent(bool manualReset, bool initialState)
{
    auto* e = new Event;
    e->manualReset = manualReset;
    e->signalled = initialState;
    return e;
}

bool SetEvent(HANDLE event) { return SetEventState(event, true); }

bool ResetEvent(HANDLE event) { return SetEventState(event, false); }

void RegisterForeignHandle(HANDLE handle, ForeignHandleOps ops)
{
    if (handle == nullptr)
        return;
    std::lock_guard<std::mutex> g(ForeignLock());
    ForeignHandles()[handle] = ops;
}

bool CloseHandle(HANDLE event)
{
    ForeignHandleOps ops;
    // The entry is gone from the table before its close operation runs, and that operation runs
    // without the table's lock.
    if (FindForeign(event, &ops, true)) {
        if (ops.close)
            ops.close(event);
        return true;
    }
    std::lock_guard<std::mutex> g(EventLock());
    Event* e = AsEvent(event);
    if (e == nullptr)
        return false;
    e->magic = 0;
    delete e;
    return true;
}

uint32_t WaitForSingleObject(HANDLE event, uint32_t milliseconds)
{
    ForeignHandleOps ops;
    if (FindForeign(event, &ops, false))
        return ops.wait ? ops.wait(event, milliseconds) : WAIT_FAILED;
    return WaitForMultipleObjects(1, &event, milliseconds);
}

uint32_t WaitForMultipleObjects(uint32_t count, const HANDLE* events, uint32_t milliseconds)
{
    if (count == 0 || events == nullptr)
        return WAIT_FAILED;
    ForeignHandleOps ops;
    // Foreign handles have their own wait operation and can't share the event condition, so one of
    // them in the array fails the whole call.
    for (uint32_t i = 0; i < count; ++i)
        if (FindForeign(events[i], &ops, false))
            return WAIT_FAILED;
    // Fixed once, so wakes meant for other events don't lengthen the wait. With 0 milliseconds the
    // events are still tested before the time-out is reported.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock<std::mutex> g(EventLock());
    for (;;) {
        bool bad = false;
        int hit = TakeSignalled(count, events, bad);
        if (bad)
            return WAIT_FAILED;
        if (hit >= 0)
            return WAIT_OBJECT_0 + static_cast<uint32_t>(hit);
        if (milliseconds == INFINITE) {
            EventCondition().wait(g);
        } else if (EventCondition().wait_until(g, deadline) == std::cv_status::timeout) {
            hit = TakeSignalled(count, events, bad); // a signal may have come with the time-out
            if (bad)
                return WAIT_FAILED;
            return hit >= 0 ? WAIT_OBJECT_0 + static_cast<uint32_t>(hit) : WAIT_TIMEOUT;
        }
    }
}

bool PostThreadMessage(uint32_t threadId, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return PostTo(FindQueue(threadId), MSG{message, wParam, lParam, nullptr});
}

bool PostMessageA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    if (window == nullptr)
        return PostThreadMessage(GetCurrentThreadId(), message, wParam, lParam);
    const uint32_t owner = detail::OwnerOf(window);
    if (owner == 0)
        return false;
    if (message == WM_RUN_AND_RETURN || message == WM_RUN_WITH_ARGUMENT) {
        // Addresses from a message are never run: the tasks travel in the layer's own queue.
        detail::WakeThread(owner);
        return true;
    }
    return PostTo(FindQueue(owner), MSG{message, wParam, lParam, window});
}

LRESULT SendMessageA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    uint32_t owner = 0;
    bool proxy = false;
    {
        // The lock covers just the lookup; the window procedure must run without it.
        std::lock_guard<std::mutex> g(detail::WindowLock());
        if (HWND__* o = detail::LiveLocked(window))
            owner = o->owner;
        else
            proxy = detail::ProxyLocked(window) != nullptr;
    }
    if (proxy)
        return detail::RemoteSend(window, message, wParam, lParam);
    if (owner == 0)
        return 0;
    if (message == WM_RUN_AND_RETURN || message == WM_RUN_WITH_ARGUMENT) {
        detail::WakeThread(owner);
        return 0;
    }
    if (owner == GetCurrentThreadId())
        return detail::CallProcedure(window, message, wParam, lParam);
    auto r = std::make_shared<SendRecord>();
    r->window = window;
    r->message = message;
    r->wParam = wParam;
    r->lParam = lParam;
    // When the thread can't be reached the result stays 0, the same as a procedure that returned
    // 0. An exception from the procedure comes out here.
    Deliver(owner, r);
    return r->result;
}

void PostQuitMessage(int exitCode)
{
    Queue& q = *OwnQueue();
    std::lock_guard<std::mutex> g(q.lock);
    // Calls made before the quit is fetched merge into one, with the last exit code.
    q.quit = true;
    q.quitCode = exitCode;
    Notify(q);
}

int GetMessageA(MSG* msg, HWND window, uint32_t first, uint32_t last)
{
    MSG m;
    Fetch(&m, window, first, last, true, true);
    if (msg)
        *msg = m;
    return m.message == WM_QUIT ? 0 : 1;
}

bool PeekMessageA(MSG* msg, HWND window, uint32_t first, uint32_t last, uint32_t removeFlag)
{
    return Fetch(msg, window, first, last, (removeFlag & PM_REMOVE) != 0, false);
}

int GetMessage(MSG* msg) { return GetMessageA(msg, nullptr, 0, 0); }

bool PeekMessage(MSG* msg, uint32_t removeFlag) { return PeekMessageA(msg, nullptr, 0, 0, removeFlag); }

bool TranslateMessage(const MSG* msg)
{
    if (msg == nullptr || msg->hwnd == nullptr || msg->message != WM_KEYDOWN)
        return false;
    if (detail::DisplayBackend* d = detail::Display(); d != nullptr && d->TranslatesKeys())
        return false; // the display sent the characters with the keys
    const uint32_t vk = static_cast<uint32_t>(msg->wParam);
    uint32_t ch = 0;
    if (vk >= 'A' && vk <= 'Z') {
        const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
        // Shift and caps lock cancel each other out. With neither, key 65 becomes 65 + 32 = 97, a
        // small a; with one of them it stays 65.
        ch = (shift != caps) ? vk : vk + ('a' - 'A');
    } else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_ESCAPE ||
               vk == VK_TAB) {
        ch = vk;
    }
    if (ch == 0)
        return false;
    // At the front, the character precedes keys typed ahead: with the B key already waiting, the
    // character of A is still read before it.
    return detail::PostFront(msg->hwnd, WM_CHAR, ch, msg->lParam);
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (msg == nullptr || msg->hwnd == nullptr)
        return 0;
    return detail::CallProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

uintptr_t SetTimer(HWND window, uintptr_t id, uint32_t milliseconds, TIMERPROC)
{
    if (id == 0)
        return 0;
    std::shared_ptr<Queue> q = FindQueue(detail::OwnerOf(window));
    if (!q)
        return 0;
    std::lock_guard<std::mutex> g(q->lock);
    const uint64_t due = detail::NowMs() + milliseconds;
    // A window and id name one timer; setting it again restarts it with the new period.
    auto it = FindTimer(*q, window, id);
    if (it != q->timers.end())
        *it = Timer{window, id, milliseconds, due};
    else
        q->timers.push_back(Timer{window, id, milliseconds, due});
    // The owner may be asleep with a time limit worked out before this timer existed; the wake
    // makes it compute a new one.
    Notify(*q);
    return id;
}

bool KillTimer(HWND window, uintptr_t id)
{
    std::shared_ptr<Queue> q = FindQueue(detail::OwnerOf(window));
    if (!q)
        return false;
    std::lock_guard<std::mutex> g(q->lock);
    auto it = FindTimer(*q, window, id);
    if (it == q->timers.end())
        return false;
    q->timers.erase(it);
    return true;
}

uint32_t GetWindowThreadId() { return detail::OwnerOf(detail::MainWindow()); }

bool ServeMessagesUntil(const std::function<bool()>& done)
{
    // The condition is tested between messages. A change made by a send or task that runs inside
    // GetMessageA is noticed only after the next message has been handled.
    while (!done()) {
        MSG m;
        if (GetMessageA(&m, nullptr, 0, 0) == 0) {
            // GetMessageA has used up the quit, so it is set again for the outer loop.
            PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return true;
}

bool RunOnThread(uint32_t threadId, const std::function<intptr_t()>& task, intptr_t* result)
{
    if (threadId == GetCurrentThreadId()) {
        const intptr_t r = task();
        if (result)
            *result = r;
        return true;
    }
    auto r = std::make_shared<SendRecord>();
    r->task = task;
    const bool ran = Deliver(threadId, r);
    if (ran && result)
        *result = r->result;
    return ran;
}

// Reports that something is waiting without taking or running it; the caller then has to fetch.
// False means the time ran out.
bool WaitMessage(uint32_t milliseconds)
{
    const std::shared_ptr<Queue>& qp = OwnQueue();
    Queue& q = *qp;
    const auto start = std::chrono::steady_clock::now();
    const auto left = [&]() -> int {
        if (milliseconds == INFINITE)
            return -1;
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                 start);
        // Held at 0 once the time is spent: 520 ms of a limit of 500 would otherwise give -20,
        // which Block takes as no limit.
        return spent.count() >= milliseconds ? 0 : static_cast<int>(milliseconds - spent.count());
    };
    for (;;) {
        detail::DisplayBackend* display = PumpDisplay(q);
        std::unique_lock<std::mutex> g(q.lock);
        if (!q.sends.empty() || !q.tasks.empty() || !q.posted.empty() || q.quit)
            return true;
        if (TakeInvalid(q.id, nullptr, false) != nullptr)
            return true;
        const uint64_t now = detail::NowMs();
        int timeout = left();
        for (const Timer& t : q.timers) {
            if (t.due <= now)
                return true;
            // The nearest timer shortens the wait: with 500 ms left and a timer due in 200, it
            // blocks for 200 and then returns true on the next round.
            if (!detail::TestClockActive() && (timeout < 0 || t.due - now < static_cast<uint64_t>(timeout)))
                timeout = static_cast<int>(t.due - now);
        }
        if (left() == 0)
            return false;
        Block(q, g, display, timeout);
    }
}

intptr_t RunOnWindowThread(std::function<intptr_t()> task)
{
    const uint32_t wt = GetWindowThreadId();
    if (wt == 0 || wt == GetCurrentThreadId())
        return task();
    intptr_t result = 0;
    if (!RunOnThread(wt, task, &result) && !detail::HasQueue(wt))
        return task(); // the window thread is gone: nobody else can run it
    return result;
}

void PostToWindowThread(std::function<void()> task)
{
    // QueueTask moves the task away only on success, so after a failure it is still whole and runs
    // at once on the calling thread. A call from the window thread itself is queued, not run in
    // place.
    if (!QueueTask(GetWindowThreadId(), task))
        task();
}

bool PostTaskToThread(uint32_t threadId, std::function<void()> task) { return QueueTask(threadId, task); }

void SetIdleHook(std::function<void()> hook)
{
    // Fetch calls a copy of the hook outside this lock, so a hook may replace itself, and an old
    // one may still be finishing after this returns. An empty function turns the hook off.
    std::lock_guard<std::mutex> g(IdleLock());
    IdleHook() = std::move(hook);
}

} // namespace platform::win
