// A worker thread with a message queue, in the pattern of the window framework's interface
// threads: created suspended (its queue already exists, so posts made before it runs are kept),
// given its links, resumed; it then runs InitInstance, hands every WM_APP thread message to
// OnMessage as (code, payload) until WM_QUIT, and runs ExitInstance.
//
// Stopping is Quit (post WM_QUIT, pause 100 ms) and then Join: the thread object must outlive
// its thread, so whoever owns it joins before deleting it. Tasks travel as WM_APP + 1. Messages still queued when the loop
// ends go to OnDiscard, so that owned payloads are freed.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class MessageThread {
public:
    explicit MessageThread(std::string name);
    // Quits and joins a thread that is still running; derived classes that hand messages to
    // their own members stop it in their own destructors first.
    virtual ~MessageThread();
    MessageThread(const MessageThread&) = delete;
    MessageThread& operator=(const MessageThread&) = delete;

    // Starts the thread, which makes its queue and waits for Resume. False when it cannot start.
    bool CreateSuspended();
    void Resume();
    uint32_t ThreadId() const { return m_threadId.load(); }
    const std::string& Name() const { return m_name; }
    // WM_APP with the code and payload; false when the thread has no queue (never started, ended).
    bool Post(uintptr_t code, intptr_t payload) const;
    // Runs the task on the thread between its messages (the way the controller's event sinks
    // are called there); false when the thread has no queue. A task left at the end is dropped.
    bool PostTask(std::function<void()> task) const;
    // WM_QUIT, then a pause of 100 ms.
    void Quit();
    // Waits for the thread to end; past 4 s it reports the delay once and waits on.
    void Join();
    // Quit and Join.
    void Stop();
    bool Ended() const { return m_ended.load(); }

protected:
    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return 0; }
    virtual void OnMessage(uintptr_t code, intptr_t payload) = 0;
    // A message left in the queue at the end; the default drops it.
    virtual void OnDiscard(uintptr_t, intptr_t) {}
    // Reports a join that takes longer than 4 s.
    virtual void ReportSlowJoin();

private:
    void Run();

    std::string m_name;
    std::thread m_thread;
    std::atomic<uint32_t> m_threadId{0};
    std::atomic<bool> m_ended{false};
    std::mutex m_lock;
    std::mutex m_joinLock;         // Finish and StopThreads may join from two threads
    mutable std::mutex m_postLock; // no post gets past the end's drain
    std::condition_variable m_wake;
    bool m_queueReady = false;
    bool m_resumed = false;
};
