// Stands in for the managed runtime's thread object as the suite's background jobs use it: a
// named thread (the name cut to the 15 bytes the system keeps) that runs at below-normal priority
// when asked (best effort), and that can be waited for with a time-out. There is no abort: a
// thread that does not end in time can only be let go (Detach), and then runs to its own end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#define PLATFORM_DOTNET_API __attribute__((visibility("default")))

namespace platform::dotnet {

class PLATFORM_DOTNET_API ManagedThread {
public:
    ManagedThread(std::string name, std::function<void()> body, bool belowNormal = true);
    // Joins a thread still held; a job must be stopped (or let go) before.
    ~ManagedThread();
    ManagedThread(const ManagedThread&) = delete;
    ManagedThread& operator=(const ManagedThread&) = delete;

    void Start();
    // True once the body has returned (the thread is then joined); false when it has not within
    // the time.
    bool Join(uint32_t timeoutMs);
    // Lets a running thread go on alone.
    void Detach();
    bool HasEnded() const;
    const std::string& Name() const { return m_name; }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    };
    std::string m_name;
    std::function<void()> m_body;
    bool m_belowNormal;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::thread m_thread;
};

} // namespace platform::dotnet
