#include "platform/win/win_event.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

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
    static auto* m = new std::mutex;
    return *m;
}

std::condition_variable& EventCondition()
{
    static auto* c = new std::condition_variable;
    return *c;
}

Event* AsEvent(HANDLE h)
{
    auto* e = static_cast<Event*>(h);
    return (e != nullptr && e->magic == kEventMagic) ? e : nullptr;
}

// Takes the first signalled event; -1 when none is. Called under EventLock.
int TakeSignalled(uint32_t count, const HANDLE* events, bool& bad)
{
    for (uint32_t i = 0; i < count; ++i) {
        Event* e = AsEvent(events[i]);
        if (e == nullptr) {
            bad = true;
            return -1;
        }
        if (e->signalled) {
            if (!e->manualReset)
                e->signalled = false;
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct Queue {
    std::mutex lock;
    std::condition_variable ready;
    std::deque<MSG> messages;
};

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

// Removes the calling thread's queue when the thread ends.
struct QueueOwner {
    uint32_t id = 0;
    std::shared_ptr<Queue> queue;
    ~QueueOwner()
    {
        if (queue) {
            std::lock_guard<std::mutex> g(QueueTableLock());
            QueueTable().erase(id);
        }
    }
};

thread_local QueueOwner t_queue;

Queue& OwnQueue()
{
    if (!t_queue.queue) {
        t_queue.id = GetCurrentThreadId();
        t_queue.queue = std::make_shared<Queue>();
        std::lock_guard<std::mutex> g(QueueTableLock());
        QueueTable()[t_queue.id] = t_queue.queue;
    }
    return *t_queue.queue;
}

} // namespace

HANDLE CreateEvent(bool manualReset, bool initialState)
{
    auto* e = new Event;
    e->manualReset = manualReset;
    e->signalled = initialState;
    return e;
}

bool SetEvent(HANDLE event)
{
    std::lock_guard<std::mutex> g(EventLock());
    Event* e = AsEvent(event);
    if (e == nullptr)
        return false;
    e->signalled = true;
    EventCondition().notify_all();
    return true;
}

bool ResetEvent(HANDLE event)
{
    std::lock_guard<std::mutex> g(EventLock());
    Event* e = AsEvent(event);
    if (e == nullptr)
        return false;
    e->signalled = false;
    return true;
}

bool CloseHandle(HANDLE event)
{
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
    return WaitForMultipleObjects(1, &event, milliseconds);
}

uint32_t WaitForMultipleObjects(uint32_t count, const HANDLE* events, uint32_t milliseconds)
{
    if (count == 0 || events == nullptr)
        return WAIT_FAILED;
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
    std::shared_ptr<Queue> q;
    {
        std::lock_guard<std::mutex> g(QueueTableLock());
        auto it = QueueTable().find(threadId);
        if (it == QueueTable().end())
            return false;
        q = it->second;
    }
    std::lock_guard<std::mutex> g(q->lock);
    q->messages.push_back(MSG{message, wParam, lParam});
    q->ready.notify_all();
    return true;
}

int GetMessage(MSG* msg)
{
    Queue& q = OwnQueue();
    std::unique_lock<std::mutex> g(q.lock);
    q.ready.wait(g, [&] { return !q.messages.empty(); });
    MSG m = q.messages.front();
    q.messages.pop_front();
    if (msg)
        *msg = m;
    return m.message == WM_QUIT ? 0 : 1;
}

bool PeekMessage(MSG* msg, uint32_t removeFlag)
{
    Queue& q = OwnQueue();
    std::lock_guard<std::mutex> g(q.lock);
    if (q.messages.empty())
        return false;
    if (msg)
        *msg = q.messages.front();
    if (removeFlag & PM_REMOVE)
        q.messages.pop_front();
    return true;
}

} // namespace platform::win
