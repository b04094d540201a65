// The simulated machine behind the simulator's objects: where the P, Q, R and
// X, Y, Z groups are at a moment (straight moves, arcs about a centre, aborts,
// a travel limit on P, Q and R) and what each logged channel reads then:
// positions and their following error, motion status, homed flags, drive
// outputs, encoder sine and cosine, and the probe's deflection against a
// sphere with the settling of its channel 3 after it leaves the surface.
//
// Times are steady-clock moments; the logger asks for each row at its own
// sample time. Thread-safe. Also the one thread that runs the simulator's
// delayed events (move ends, logging blocks) at their times.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace vx {

struct SimScenario;

namespace sim {

using Clock = std::chrono::steady_clock;

// Delayed events: one thread that runs each at its time.
class Scheduler {
public:
    ~Scheduler()
    {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    void After(int ms, std::function<void()> fn)
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_items.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms), std::move(fn));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
        m_wake.notify_all();
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> g(m_lock);
        while (!m_stop) {
            if (m_items.empty()) {
                m_wake.wait(g);
                continue;
            }
            auto first = m_items.begin();
            if (std::chrono::steady_clock::now() < first->first) {
                m_wake.wait_until(g, first->first);
                continue;
            }
            std::function<void()> fn = std::move(first->second);
            m_items.erase(first);
            g.unlock();
            fn();
            g.lock();
        }
    }
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> m_items;
    std::thread m_thread;
    bool m_stop = false;
};

class Machine {
public:
    // Positions from the scenario, nothing moving.
    void Reset(const SimScenario& scenario);
    // A straight move of the axes named ("PQRXYZ" order, NaN keeps an axis)
    // over the given time; returns where the group(s) will end.
    void Move(const double targets[6], int ms, const SimScenario& scenario);
    // An arc from the current X, Y, Z about the centre (x, y) to the end point.
    void Arc(const double end[3], const double centre[2], int ms);
    void Abort();
    // group 0 P, Q, R; 1 X, Y, Z.
    void Position(int group, Clock::time_point at, double out[3]) const;
    bool Moving(int group, int axis, Clock::time_point at) const;
    void SetStylusRadius(double radius);
    double StylusRadius() const;

    // The value of one logged channel at a moment; row counts from 0 in its run.
    struct RunState {
        double lastTouch = 0.0;
        bool touching = false;
        Clock::time_point left{};
    };
    double Channel(const std::string& name, Clock::time_point at, int row, const SimScenario& scenario,
                   RunState& run) const;

private:
    struct Segment {
        double from[3] = {}, to[3] = {};
        Clock::time_point t0{}, t1{};
        bool arc = false;
        double centre[2] = {};
        double a0 = 0.0, da = 0.0, r0 = 0.0, r1 = 0.0;
    };
    void At(const Segment& s, Clock::time_point at, double out[3]) const;
    // XY deflection against the sphere at a moment, and its size.
    double Deflection(Clock::time_point at, const SimScenario& scenario, double out[2]) const;

    mutable std::recursive_mutex m_lock;
    Segment m_segments[2];
    double m_stylusRadius = 0.0;
};

} // namespace sim
} // namespace vx
