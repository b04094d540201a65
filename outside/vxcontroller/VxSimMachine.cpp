/*
 * Answers where two groups of three axes stand at a given moment and what a logged channel reads
 * there. Each group has one timed segment that queries interpolate on demand, so no thread moves
 * anything. Move, Arc and Abort sample the running segment at the present moment and put a new one
 * in its place starting from that point, so positions stay continuous but the earlier path is
 * forgotten. Channel builds its readings from these positions and from the caller's RunState,
 * which carries probe contact from row to row.
 */
#include "outside/vxcontroller/VxSimMachine.h"

#include <algorithm>
#include <cmath>

#include "outside/vxcontroller/VxServer.h"

namespace vx::sim {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The two early returns between them catch every moment when t0 equals t1, as in the segments
// Reset and Abort leave, so the division never sees a zero length. 250 ms into a 1000 ms segment
// gives 0.25.
double Fraction(Clock::time_point t0, Clock::time_point t1, Clock::time_point at)
{
    if (at >= t1)
        return 1.0;
    if (at <= t0)
        return 0.0;
    return std::chrono::duration<double>(at - t0).count() / std::chrono::duration<double>(t1 - t0).count();
}

} // namespace

void Machine::Reset(const SimScenario& scenario)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    for (int group = 0; group < 2; ++group) {
        Segment s;
        const double* from = group == 0 ? scenario.positionPQR : scenario.positionXYZ;
        std::copy(from, from + 3, s.from);
        std::copy(from, from + 3, s.to);
        m_segments[group] = s;
    }
    m_stylusRadius = 0.0;
}

void Machine::At(const Segment& s, Clock::time_point at, double out[3]) const
{
    const double f = Fraction(s.t0, s.t1, at);
    for (int i = 0; i < 3; ++i)
        out[i] = s.from[i] + (s.to[i] - s.from[i]) * f;
    // At the end of an arc the straight formula's exact end point stands, free of rounding from
    // cos and sin. Z stays linear throughout.
    if (s.arc && f < 1.0) {
        const double a = s.a0 + s.da * f;
        const double r = s.r0 + (s.r1 - s.r0) * f;
        out[0] = s.centre[0] + r * std::cos(a);
        out[1] = s.centre[1] + r * std::sin(a);
    }
}

void Machine::Position(int group, Clock::time_point at, double out[3]) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    At(m_segments[group], at, out);
}

bool Machine::Moving(int group, int axis, Clock::time_point at) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const Segment& s = m_segments[group];
    // At t1 itself an axis counts as stopped. During an arc all three axes count as moving, even
    // one whose ends are equal.
    return at >= s.t0 && at < s.t1 && (s.arc || s.from[axis] != s.to[axis]);
}

void Machine::Move(const double targets[6], int ms, const SimScenario& scenario)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const Clock::time_point now = Clock::now();
    for (int group = 0; group < 2; ++group) {
        bool touched = false;
        for (int i = 0; i < 3; ++i)
            touched = touched || !std::isnan(targets[3 * group + i]);
        // A group with no target keeps its segment, so moving P, Q, R does not disturb a running
        // X, Y, Z move.
        if (!touched)
            continue;
        Segment s;
        At(m_segments[group], now, s.from);
        for (int i = 0; i < 3; ++i) {
            const double target = targets[3 * group + i];
            // In a touched group an axis without a target holds the place it has now, even if it
            // was on its way elsewhere.
            s.to[i] = std::isnan(target) ? s.from[i] : target;
            // With target 10, error 0.02 and travel 10.01 the axis ends at 10.01. Only the upper
            // end is limited.
            if (group == 0 && !std::isnan(target))
                s.to[i] = std::min(s.to[i] + scenario.moveError, scenario.travel[i]);
        }
        s.t0 = now;
        s.t1 = now + std::chrono::milliseconds(std::max(ms, 1));
        m_segments[group] = s;
    }
}

void Machine::Arc(const double end[3], const double centre[2], int ms)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const Clock::time_point now = Clock::now();
    Segment s;
    At(m_segments[1], now, s.from);
    std::copy(end, end + 3, s.to);
    s.arc = true;
    s.centre[0] = centre[0];
    s.centre[1] = centre[1];
    s.a0 = std::atan2(s.from[1] - centre[1], s.from[0] - centre[0]);
    double a1 = std::atan2(end[1] - centre[1], end[0] - centre[0]);
    s.da = a1 - s.a0;
    // The sweep is made positive, so arcs run counterclockwise: from 90 to 0 degrees is a turn of
    // 270. Equal start and end angles give a full circle, and the tolerance keeps rounding from
    // shrinking that to nothing.
    while (s.da <= 1e-9)
        s.da += 2.0 * kPi;
    // The two radii may differ; blending them makes the path meet both end points.
    s.r0 = std::hypot(s.from[0] - centre[0], s.from[1] - centre[1]);
    s.r1 = std::hypot(end[0] - centre[0], end[1] - centre[1]);
    s.t0 = now;
    s.t1 = now + std::chrono::milliseconds(std::max(ms, 1));
    m_segments[1] = s;
}

void Machine::Abort()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const Clock::time_point now = Clock::now();
    for (Segment& s : m_segments) {
        if (now >= s.t1)
            continue;
        double here[3];
        At(s, now, here);
        Segment still;
        std::copy(here, here + 3, still.from);
        std::copy(here, here + 3, still.to);
        s = still;
    }
}

void Machine::SetStylusRadius(double radius)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_stylusRadius = radius;
}

double Machine::StylusRadius() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return m_stylusRadius;
}

double Machine::Deflection(Clock::time_point at, const SimScenario& scenario, double out[2]) const
{
    double p[3];
    Position(1, at, p);
    out[0] = out[1] = 0.0;
    const double touch = scenario.sphereDiameter * 0.5 + StylusRadius();
    const double dx = p[0] - scenario.sphereCentre[0];
    const double dy = p[1] - scenario.sphereCentre[1];
    const double d = std::hypot(dx, dy);
    // Excluding d of zero protects the divisions below. With a sphere of diameter 20 and stylus
    // radius 2, touch is 12, so a distance of 11.5 gives a deflection of 0.5 pointing away from
    // the centre.
    if (d <= 0.0 || d >= touch || std::fabs(p[2] - scenario.sphereCentre[2]) >= touch)
        return 0.0;
    out[0] = (touch - d) * dx / d;
    out[1] = (touch - d) * dy / d;
    return touch - d;
}

double Machine::Channel(const std::string& name, Clock::time_point at, int row, const SimScenario& scenario,
                        RunState& run) const
{
    const std::size_t dot = name.find('.');
    const std::string head = name.substr(0, dot);
    const int sub = dot == std::string::npos ? 0 : std::atoi(name.c_str() + dot + 1);
    const std::string axes = "PQRXYZ";
    if (head.size() == 1 && axes.find(head[0]) != std::string::npos) {
        // For "Y.51" the index is 4, which gives group 1, axis 1 and sub 51.
        const int index = static_cast<int>(axes.find(head[0]));
        const int group = index / 3;
        const int axis = index % 3;
        const bool moving = Moving(group, axis, at);
        double p[3];
        Position(group, at, p);
        switch (sub) {
        case 51: return p[axis] + (index == 0 && row < scenario.driftSpikeRows ? scenario.driftSpike : 0.0);
        case 47: return p[axis] + (moving ? scenario.followingError : 0.0);
        case 331:
        case 336: return moving ? 0.0 : 1.0;
        case 403: return scenario.homePolls >= 0 ? 1.0 : 0.0;
        default: return 0.0;
        }
    }
    if (head.rfind("PWMOutput", 0) == 0)
        return scenario.driveCentre + scenario.driveSwing * std::sin(0.3 * row);
    if (head.rfind("ZovAna", 0) == 0) {
        // The number counts from 1, and clamping keeps a missing or large one within the three
        // axes.
        const int axis = std::clamp(std::atoi(head.c_str() + 6) - 1, 0, 2);
        double p[3];
        Position(0, at, p);
        const double angle = 2.0 * kPi * p[axis];
        return scenario.encoderAmplitude * (sub == 7 ? std::sin(angle) : std::cos(angle));
    }
    if (head.rfind("Orvo", 0) == 0) {
        double d[2];
        const double size = Deflection(at, scenario, d);
        // These return before the run state is touched, so a run that logs only them tracks no
        // contact.
        if (sub < 2)
            return d[sub];
        if (sub == 2)
            return 0.0;
        if (size > 0.0) {
            run.touching = true;
            run.lastTouch = size;
            return size;
        }
        // The first row out of contact fixes the moment of leaving, so rows must be asked for in
        // time order.
        if (run.touching) {
            run.touching = false;
            run.left = at;
        }
        if (run.lastTouch == 0.0)
            return 0.0;
        // A damped ring down from the last deflection.
        const double t = std::chrono::duration<double, std::milli>(at - run.left).count();
        // The floor of 1 ms avoids dividing by zero. With tau 10 and a last deflection of 0.5, the
        // reading 5 ms after leaving is about -0.30.
        const double tau = std::max(scenario.settleMs, 1.0);
        return run.lastTouch * std::exp(-t / tau) * std::cos(2.0 * kPi * t / tau);
    }
    return 0.0;
}

} // namespace vx::sim
