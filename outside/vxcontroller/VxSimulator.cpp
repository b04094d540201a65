// The simulator behind VxServer: every object records its calls and answers from the scenario.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "outside/vxcontroller/ServerLogSource.h"
#include "outside/vxcontroller/VxServer.h"
#include "outside/vxcontroller/VxSimMachine.h"
#include "platform/win/win_event.h"
#include "platform/win/win_thread.h"

namespace vx {

namespace {

using platform::com::E_FAIL;
using platform::com::E_POINTER;
using platform::com::S_OK;
constexpr HRESULT kNoConnection = static_cast<HRESULT>(0x80040200u);
constexpr HRESULT kCannotAdvise = static_cast<HRESULT>(0x80040202u);

// Queued events share ownership of this, so it can outlive the object it belongs to. The lock
// guards only the sinks; the other fields are set once in the SimObject constructor. Sinks are
// plain pointers with no reference added, so a sink must stay alive until it is unadvised.
struct ConnectionPoint {
    std::mutex lock;
    std::map<uint32_t, IVxEventSink*> sinks;
    uint32_t thread = 0;
    const char* eventIid = nullptr;
    Role role = Role::UsbServer;
};

// The state shared by all simulated objects. The lock is recursive because helpers such as Note
// and WithScenario take it again while a caller already holds it.
struct World {
    std::recursive_mutex lock;
    SimScenario scenario = SimScenario::Default();
    bool scenarioSet = false;
    VxRecord record;
    int live = 0;
    // These two count the polls made so far and pick the next entry of the scenario's
    // machineCounts and bootStates.
    std::size_t machineCall = 0;
    std::size_t bootCall = 0;
    uint32_t nextCookie = 0;
    uint32_t random = 1;
    sim::Machine machine;
    // The points of the controllers now alive, so that RaiseError can reach them without holding
    // the objects.
    std::set<std::shared_ptr<ConnectionPoint>> controllers;
    std::string serverLog;
};

// The object is never deleted, so threads and objects that finish late in the program's exit still
// find it.
World& W()
{
    static auto* world = new World;
    return *world;
}

// Kept per thread, so a description must be taken on the thread whose call failed.
thread_local std::string t_lastError;

void Note(const std::string& line)
{
    std::lock_guard<std::recursive_mutex> g(W().lock);
    W().record.push_back(line);
}

void ServerLog(const std::string& line)
{
    std::lock_guard<std::recursive_mutex> g(W().lock);
    W().serverLog += line + "\r\n";
}

// Runs f under the World lock. The plain auto return hands the result back by value, so a string
// read from the scenario is copied before the lock is dropped.
template <typename F>
auto WithScenario(F f)
{
    std::lock_guard<std::recursive_mutex> g(W().lock);
    return f(W().scenario);
}

// The library generator: seed*214013+2531011, (seed>>16)&0x7FFF.
double NextValue()
{
    std::lock_guard<std::recursive_mutex> g(W().lock);
    // The arithmetic is unsigned, so overflow wraps as the generator needs. Seed 1 becomes
    // 2745024, whose upper bits give 41, and the value returned is 41/32767, about 0.00125.
    W().random = W().random * 214013u + 2531011u;
    // Both 0 and 1 can occur.
    return static_cast<double>((W().random >> 16) & 0x7FFF) / 32767.0;
}

std::string Text(double v)
{
    char buf[32];
    // %g keeps six significant digits, so 0.123456789 is recorded as 0.123457.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
std::string Text(int32_t v) { return std::to_string(v); }
std::string Text(int16_t v) { return std::to_string(v); }
std::string Text(const std::string& v) { return v; }

// Each argument's type picks its Text overload, and commas join the results: Args(47, "0.5") with
// a string second argument gives 47,0.5.
template <typename... A>
std::string Args(const A&... a)
{
    std::string out;
    ((out += (out.empty() ? "" : ",") + Text(a)), ...);
    return out;
}

// Created on first use. What is handed to it runs on the scheduler's own thread, which is why its
// tasks reach sinks through Fire and do not call them directly.
sim::Scheduler& Later()
{
    static sim::Scheduler scheduler;
    return scheduler;
}

// Delivers an event to the sinks advised when it runs, on the source's thread.
void Fire(const std::shared_ptr<ConnectionPoint>& cp, int32_t dispid, std::vector<VxArg> args,
          IVxObject* keep = nullptr)
{
    // The task copies the point and the arguments, so the caller may return or release its object
    // before it runs. The reference behind keep passes to the task, which gives it up after the
    // last sink.
    auto task = [cp, dispid, args, keep] {
        // The list is copied and the lock dropped before any sink is called, because a handler may
        // advise or unadvise on this same point and the mutex is not recursive.
        std::vector<IVxEventSink*> sinks;
        {
            std::lock_guard<std::mutex> g(cp->lock);
            for (const auto& [cookie, sink] : cp->sinks)
                sinks.push_back(sink);
        }
        for (IVxEventSink* sink : sinks) {
            bool still = false;
            {
                // A sink unadvised by an earlier handler hears nothing more.
                std::lock_guard<std::mutex> g(cp->lock);
                // The test is by sink, not by cookie, so a sink advised twice is still heard while
                // one of its cookies remains.
                for (const auto& [cookie, s] : cp->sinks)
                    still = still || s == sink;
            }
            if (still)
                sink->Invoke(dispid, args);
        }
        if (keep != nullptr)
            keep->Release();
    };
    // A task that could not be posted never runs, so the reference it would have released is given
    // up here.
    if (!platform::win::PostTaskToThread(cp->thread, task) && keep != nullptr)
        keep->Release();
}

// The common part of every simulated object: reference count, role, connection point and recorded
// calls. The count starts at 1, so whoever creates an object owns a reference and must release it.
// Derived classes answer their interface by passing a call number and the argument text to Call
// and acting only on what it returns.
template <typename I>
class SimObject : public I {
public:
    SimObject(Role role, const char* iid, const char* eventIid = nullptr) : m_role(role), m_iid(iid)
    {
        m_cp = std::make_shared<ConnectionPoint>();
        // Events are delivered on the thread that creates the object, so create it where its
        // handlers should run.
        m_cp->thread = platform::win::GetCurrentThreadId();
        m_cp->eventIid = eventIid;
        m_cp->role = role;
        std::lock_guard<std::recursive_mutex> g(W().lock);
        ++W().live;
    }
    ~SimObject() override
    {
        std::lock_guard<std::recursive_mutex> g(W().lock);
        --W().live;
    }
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override
    {
        // Every release is recorded, not just the last. It is done before the count drops, while
        // the object and its name surely still exist.
        if (m_recorded)
            Note("release " + std::string(RoleName(m_role)) + (m_name.empty() ? "" : "[" + m_name + "]"));
        const uint32_t n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }
    Role GetRole() const override { return m_role; }
    const char* Iid() const override { return m_iid; }
    const std::shared_ptr<ConnectionPoint>& Point() const { return m_cp; }

protected:
    // Records "role.position(args)"; a knob turns it into a failure with a description.
    HRESULT Call(int position, const std::string& args)
    {
        // The site carries no instance name, so a callFails entry of axis.7 fails that call on
        // every axis, while the record tells them apart, as in axis[X].7(47,0).
        const std::string site = std::string(RoleName(m_role)) + "." + std::to_string(position);
        const std::string named = m_name.empty() ? std::string(RoleName(m_role))
                                                 : std::string(RoleName(m_role)) + "[" + m_name + "]";
        // Recording comes before the failure test, so calls that are made to fail appear in the
        // record too.
        Note(named + "." + std::to_string(position) + "(" + args + ")");
        if (WithScenario([&](SimScenario& s) { return s.callFails.count(site) != 0; })) {
            // The text waits here for TakeErrorDescription on the same thread.
            t_lastError = "Simulated failure of " + site;
            return E_FAIL;
        }
        return S_OK;
    }

    Role m_role;
    const char* m_iid;
    std::string m_name;
    // Governs only the release lines; data blocks turn it off.
    bool m_recorded = true;
    std::shared_ptr<ConnectionPoint> m_cp;

private:
    // Atomic because references may be given up on another thread than the one that made the
    // object.
    std::atomic<uint32_t> m_refs{1};
};

// Carries logged values to the sinks of event 1. Its first reference is the one Fire releases
// after the handlers, so a sink that wants the block for longer must add its own.
class SimBlock : public SimObject<IVxDataBlock> {
public:
    SimBlock(int32_t rows, int32_t columns)
        : SimObject(Role::DataLogger, ids::kDataBlock), m_rows(rows), m_columns(columns)
    {
        m_recorded = false;
        // Negative sizes count as zero; converted directly to size_t they would become huge.
        m_values.resize(static_cast<std::size_t>(std::max(0, rows)) * static_cast<std::size_t>(std::max(0, columns)));
        for (double& v : m_values)
            v = NextValue();
    }
    SimBlock(int32_t rows, int32_t columns, std::vector<double> values)
        : SimObject(Role::DataLogger, ids::kDataBlock), m_rows(rows), m_columns(columns), m_values(std::move(values))
    {
        m_recorded = false;
    }
    HRESULT CopyValues(double* out, int32_t capacity) override
    {
        // The capacity counts doubles. A buffer that is too small gets nothing, not a part.
        if (out == nullptr || capacity < static_cast<int32_t>(m_values.size()))
            return E_POINTER;
        std::copy(m_values.begin(), m_values.end(), out);
        return S_OK;
    }
    HRESULT Rows(int32_t* rows) override { return rows ? (*rows = m_rows, S_OK) : E_POINTER; }
    HRESULT Columns(int32_t* columns) override { return columns ? (*columns = m_columns, S_OK) : E_POINTER; }

private:
    int32_t m_rows;
    int32_t m_columns;
    std::vector<double> m_values;
};

class SimUsbServer : public SimObject<IVXUsbServer> {
public:
    SimUsbServer() : SimObject(Role::UsbServer, ids::kUsbServer[1]) { ServerLog("USB server started"); }
    HRESULT MachineCount(int32_t* count, int32_t* ignored) override
    {
        if (HRESULT hr = Call(7, ""); hr < 0)
            return hr;
        std::lock_guard<std::recursive_mutex> g(W().lock);
        // Each call takes the next entry and the last one then repeats: 0, 0, 1 answers 0, 0, 1, 1
        // and so on. The counter lives in World, so a newly created server object continues the
        // sequence.
        const std::vector<int32_t>& counts = W().scenario.machineCounts;
        *count = counts.empty() ? 0 : counts[std::min(W().machineCall++, counts.size() - 1)];
        if (ignored != nullptr)
            *ignored = 0;
        return S_OK;
    }
};

class SimDeviceInfo : public SimObject<IVXDeviceInfo> {
public:
    SimDeviceInfo() : SimObject(Role::DeviceInfo, ids::kDeviceInfo[1]) {}
    HRESULT Attach(const std::string& id) override
    {
        if (HRESULT hr = Call(7, Args(id)); hr < 0)
            return hr;
        // Attaching writes the configuration files that the rest of the program reads; an empty
        // homeDir turns this off. The World lock is held meanwhile, so the scenario cannot change
        // between the two files.
        WithScenario([](SimScenario& s) {
            if (s.homeDir.empty())
                return 0;
            // With an error code passed in, create_directories reports a failure to make the
            // directory without throwing.
            std::error_code ec;
            std::filesystem::create_directories(s.homeDir + "/config", ec);
            std::ofstream out(s.homeDir + "/config/" + s.configName + ".ini", std::ios::binary);
            out << "[ConfigVersion]\r\n";
            if (!s.configVersion.empty())
                out << "Version=" << s.configVersion << "\r\n";
            // The drive limits and the version the mechanism sub-tests read, in both files.
            std::string drive = "[" + s.driveOutputName + "]\r\nOutputLimit=" + Text(s.outputLimit) + "\r\n";
            // An empty version leaves the section out of both files, which lets a scenario present
            // a configuration that has no version.
            if (!s.configVersion.empty())
                drive += "[Version]\r\nVersion=" + s.configVersion + "\r\n";
            out << drive;
            // Opening replaces an existing file, and the temporary stream closes it at the end of
            // this statement.
            std::ofstream(s.homeDir + "/config/Pravik90M.ini", std::ios::binary) << drive;
            return 0;
        });
        return S_OK;
    }
    HRESULT ConfigurationName(std::string* name) override
    {
        HRESULT hr = Call(8, "");
        if (hr >= 0)
            *name = WithScenario([](SimScenario& s) { return s.configName; });
        return hr;
    }
    HRESULT ControllerVersion(std::string* version) override
    {
        HRESULT hr = Call(16, "");
        if (hr >= 0)
            *version = WithScenario([](SimScenario& s) { return s.controllerVersion; });
        return hr;
    }
    HRESULT Boot() override { return Call(17, ""); }
    HRESULT BootState(int32_t* state) override
    {
        if (HRESULT hr = Call(26, ""); hr < 0)
            return hr;
        std::lock_guard<std::recursive_mutex> g(W().lock);
        // Walked like the machine counts: one entry a call, then the last one again.
        const std::vector<int32_t>& states = W().scenario.bootStates;
        *state = states.empty() ? 0 : states[std::min(W().bootCall++, states.size() - 1)];
        // The line is added on each poll that answers 1, not only on the first.
        if (*state == 1)
            ServerLog("Machine booted");
        return S_OK;
    }
};

class SimScannerId : public SimObject<IVXScannerId> {
public:
    SimScannerId() : SimObject(Role::ScannerId, ids::kScannerId[1]) {}
    HRESULT RequestIdentity(int32_t a, int32_t b) override { return Call(7, Args(a, b)); }
    HRESULT Attach(const std::string& id) override { return Call(8, Args(id)); }
    HRESULT SerialNumber(std::string* serial) override
    {
        HRESULT hr = Call(10, "");
        if (hr >= 0)
            *serial = WithScenario([](SimScenario& s) { return s.serialNumber; });
        return hr;
    }
    HRESULT IdentityReady(int16_t* ready) override
    {
        // Polled every 100 ms: only the first poll is recorded.
        const std::string site = "scannerid.17";
        if (m_polls == 0)
            Note(site + "()");
        // The polls do not go through Call, so the failure knob has to be tested here as well.
        if (WithScenario([&](SimScenario& s) { return s.callFails.count(site) != 0; })) {
            t_lastError = "Simulated failure of " + site;
            return E_FAIL;
        }
        // With a need of 2 the first two polls answer 0 and the third -1, which is true in COM's
        // 16-bit boolean. A need of 0 is ready at once and a negative one never.
        const int need = WithScenario([](SimScenario& s) { return s.identityPolls; });
        *ready = need >= 0 && m_polls >= need ? -1 : 0;
        ++m_polls;
        return S_OK;
    }

private:
    int m_polls = 0;
};

class SimController : public SimObject<IVXController> {
public:
    SimController() : SimObject(Role::Controller, ids::kController[1], ids::kErrorEvents[0])
    {
        std::lock_guard<std::recursive_mutex> g(W().lock);
        // Registered for the object's lifetime so that RaiseError finds it.
        W().controllers.insert(Point());
    }
    ~SimController() override
    {
        std::lock_guard<std::recursive_mutex> g(W().lock);
        // The base class is destroyed after this body, so its point can still be used here.
        W().controllers.erase(Point());
    }
    HRESULT Attach(const std::string& id) override { return Call(7, Args(id)); }
};

// Axis targets of a move, "P" to "Z".
using Targets = std::map<std::string, double>;

class SimMove : public SimObject<IVXMove> {
public:
    SimMove() : SimObject(Role::Move, ids::kMove[1]) {}
    HRESULT SetTarget(const std::string& axis, double target) override
    {
        HRESULT hr = Call(7, Args(axis, target));
        // A target whose call fails is not kept. Accepted ones stay in place, so a move object
        // executed again repeats them unless they are set anew.
        if (hr >= 0)
            targets[axis] = target;
        return hr;
    }
    HRESULT SetSpeed(double speed) override { return Call(9, Args(speed)); }
    HRESULT SetAcceleration(double acceleration) override { return Call(11, Args(acceleration)); }
    Targets targets;
};

class SimCircleMove : public SimObject<IVXCircleMove> {
public:
    SimCircleMove() : SimObject(Role::CircleMove, ids::kCircleMove[1]) {}
    HRESULT SetAxisPoints(int position, const std::string& axis, double first, double second) override
    {
        HRESULT hr = Call(position, Args(axis, first, second));
        // Calls 22, 23 and 24 give X, Y and Z in that order: 23 stores its first value in end[1]
        // and its second in centre[1]. Other positions are only recorded.
        if (hr >= 0 && position >= 22 && position <= 24) {
            end[position - 22] = first;
            centre[position - 22] = second;
        }
        return hr;
    }
    HRESULT SetVector(double a, double b, double c) override { return Call(21, Args(a, b, c)); }
    HRESULT SetMode(int32_t mode) override { return Call(14, Args(mode)); }
    HRESULT SetSpeed(double speed) override { return Call(16, Args(speed)); }
    HRESULT SetAcceleration(double acceleration) override { return Call(18, Args(acceleration)); }
    // The arc runs from where X, Y, Z are about the centre to the end point.
    double end[3] = {};
    // Only X and Y of the centre shape the arc.
    double centre[3] = {};
};

class SimMotion : public SimObject<IVXMotion> {
public:
    SimMotion() : SimObject(Role::Motion, ids::kMotion[1], ids::kMotionEvents[0]) {}
    HRESULT Execute(IVXMove* move) override
    {
        if (move == nullptr)
            return E_POINTER;
        HRESULT hr = Call(7, "move");
        if (hr >= 0) {
            double targets[6];
            const char* names = "PQRXYZ";
            // The cast relies on the move having come from VxServer::Create.
            const Targets& set = static_cast<SimMove*>(move)->targets;
            for (int i = 0; i < 6; ++i) {
                auto it = set.find(std::string(1, names[i]));
                // Not a number marks an axis without a target, which Machine::Move reads as keep.
                targets[i] = it != set.end() ? it->second : std::nan("");
            }
            // Holding the World lock across the move keeps the scenario it reads from being
            // replaced halfway.
            WithScenario([&](SimScenario& s) {
                W().machine.Move(targets, s.moveMs, s);
                return 0;
            });
            Run();
        }
        return hr;
    }
    HRESULT Attach(const std::string& id) override { return Call(8, Args(id)); }
    // Stops the machine where it is. The end event that Run has already scheduled is not withdrawn
    // and still comes at its time.
    HRESULT Abort() override
    {
        HRESULT hr = Call(9, "");
        if (hr >= 0)
            W().machine.Abort();
        return hr;
    }
    HRESULT ExecuteCircle(IVXCircleMove* move) override
    {
        if (move == nullptr)
            return E_POINTER;
        HRESULT hr = Call(13, "circle");
        if (hr >= 0) {
            // As in Execute, the cast needs an object made by this simulator. The arc starts from
            // wherever X, Y and Z are now, so any approach move should have ended first.
            auto* circle = static_cast<SimCircleMove*>(move);
            W().machine.Arc(circle->end, circle->centre, WithScenario([](SimScenario& s) { return s.moveMs; }));
            Run();
        }
        return hr;
    }

private:
    // The move ends after the scenario's time with event 2 (value, status); never when the time
    // is negative.
    void Run()
    {
        const int ms = WithScenario([](SimScenario& s) { return s.moveMs; });
        // The status is read when the move starts, so a later change of scenario does not alter
        // how this move ends.
        const int32_t status = WithScenario([](SimScenario& s) { return s.moveStatus; });
        // Only the event is withheld: the machine treats a negative time as 1 ms and still
        // arrives.
        if (ms < 0)
            return;
        // The task holds the point and not this object, so the motion object may be released
        // before the move ends.
        std::shared_ptr<ConnectionPoint> cp = Point();
        Later().After(ms, [cp, status] { Fire(cp, 2, {VxArg{0}, VxArg{status}}); });
    }
};

class SimAxisGroup : public SimObject<IVXAxisGroup> {
public:
    SimAxisGroup() : SimObject(Role::AxisGroup, ids::kAxisGroup[1]) {}
    HRESULT Attach(const std::string& name, const std::string& id) override
    {
        // Set before Call so that the attach line already carries the name, as in
        // axisgroup[GroupPQR].9.
        m_name = name;
        return Call(9, Args(name, id));
    }
    HRESULT Position(double out[3], int32_t count, int32_t* ignored) override
    {
        HRESULT hr = Call(13, Args(count));
        if (hr < 0)
            return hr;
        // Any name other than GroupPQR, including none before Attach, reads X, Y, Z. Three values
        // are written whatever count says.
        W().machine.Position(m_name == "GroupPQR" ? 0 : 1, sim::Clock::now(), out);
        if (ignored != nullptr)
            *ignored = 0;
        return S_OK;
    }
};

class SimAxis : public SimObject<IVXAxis> {
public:
    SimAxis() : SimObject(Role::Axis, ids::kAxis[1])
    {
        // Starting values by parameter number, held as text because that is how they are read and
        // written. Attach lays the scenario's values for the named axis over them.
        m_parameters = {{11, "0x0"}, {47, "0"},    {51, "0"},  {52, "0"},  {135, "0"},
                        {150, "0"},  {159, "0.5"}, {331, "0"}, {336, "0"}, {403, "1"}};
    }
    HRESULT WriteParameter(int32_t number, const std::string& value) override
    {
        HRESULT hr = Call(7, Args(number, value));
        if (hr >= 0)
            m_parameters[number] = value;
        return hr;
    }
    HRESULT ReadParameter(int32_t number, std::string* value) override
    {
        // 403 is polled while homing: only the first read of a homing is recorded.
        const bool polling = number == 403 && m_homing && m_homeReads > 0;
        // The polls left out of the record also skip the failure knob, so an entry for axis.8 acts
        // on the first read of a homing and not on the following ones.
        HRESULT hr = polling ? S_OK : Call(8, Args(number));
        if (hr < 0)
            return hr;
        // After command 148 the stored value is returned until homePolls reads have passed, and
        // then 1 is stored. With homePolls 2, the third read is the one that sets it. A negative
        // number never completes the homing.
        if (number == 403 && m_homing) {
            const int need = WithScenario([](SimScenario& s) { return s.homePolls; });
            if (need >= 0 && m_homeReads >= need) {
                m_parameters[403] = "1";
                m_homing = false;
            }
            ++m_homeReads;
        }
        // A number that is neither preset nor written reads as 0.
        auto it = m_parameters.find(number);
        *value = it != m_parameters.end() ? it->second : "0";
        return S_OK;
    }
    HRESULT Attach(const std::string& name, const std::string& id) override
    {
        m_name = name;
        // Applied before Call, so the values are in place even when the attach itself is made to
        // fail.
        WithScenario([&](SimScenario& s) {
            if (auto it = s.parameters.find(name); it != s.parameters.end())
                for (const auto& [number, text] : it->second)
                    m_parameters[number] = text;
            return 0;
        });
        return Call(9, Args(name, id));
    }
    HRESULT Servo(int16_t on) override { return Call(10, Args(on)); }
    HRESULT Command(int32_t a, int32_t b, int16_t* out) override
    {
        HRESULT hr = Call(14, Args(a, b));
        // Command 148 starts a homing and restarts the count of reads; other commands are only
        // recorded.
        if (hr >= 0 && a == 148) {
            m_homing = true;
            m_homeReads = 0;
        }
        if (out != nullptr)
            *out = 0;
        return hr;
    }

private:
    std::map<int32_t, std::string> m_parameters;
    bool m_homing = false;
    int m_homeReads = 0;
};

class SimProbe : public SimObject<IVXProbe> {
public:
    SimProbe() : SimObject(Role::Probe, ids::kProbe[1], ids::kProbeEvents[0]) {}
    HRESULT Attach(const std::string& name, const std::string& id) override
    {
        m_name = name;
        return Call(7, Args(name, id));
    }
    HRESULT PrepareHoming() override { return Call(8, ""); }
    HRESULT EndCalibrationRead() override { return Call(9, ""); }
    HRESULT SetSettleTime(int32_t ms) override { return Call(10, Args(ms)); }
    HRESULT ResetReadings() override { return Call(21, ""); }
    HRESULT SetOffset(double x, double y, double z) override { return Call(37, Args(x, y, z)); }
    // Reads zero on all three axes wherever the machine is; contact with the sphere shows up in
    // the logged Orvo channels.
    HRESULT ReadDeflection(double out[3]) override
    {
        HRESULT hr = Call(38, "");
        if (hr >= 0)
            out[0] = out[1] = out[2] = 0.0;
        return hr;
    }
    HRESULT SetBallRadius(double radius) override
    {
        HRESULT hr = Call(39, Args(radius));
        // The machine adds this radius to the sphere's to find where contact begins, and the
        // calibration results use it for R.
        if (hr >= 0)
            W().machine.SetStylusRadius(radius);
        return hr;
    }
    HRESULT SetMode(int32_t mode) override { return Call(50, Args(mode)); }
};

class SimSystem : public SimObject<IVXSystem> {
public:
    SimSystem() : SimObject(Role::System, ids::kSystem[1]) {}
    HRESULT Attach(const std::string& id) override { return Call(9, Args(id)); }
};

class SimChannelSet : public SimObject<IVXChannelSet> {
public:
    SimChannelSet() : SimObject(Role::ChannelSet, ids::kChannelSet[1]) {}
    // Clears the channels but keeps the sample count and the period. Like the setters below, it
    // changes the state even if the recorded call fails.
    HRESULT Reset(int32_t value) override
    {
        channels = 0;
        names.clear();
        return Call(12, Args(value));
    }
    HRESULT SetSampleCount(int32_t count) override
    {
        samples = count;
        return Call(8, Args(count));
    }
    HRESULT SetBufferSize(int32_t count) override { return Call(29, Args(count)); }
    HRESULT SetPeriod(int32_t value) override
    {
        period = value;
        return Call(10, Args(value));
    }
    HRESULT AddChannel(int kind, const std::string& name) override
    {
        // Maps kinds 1 to 4 to their call numbers, so kind 3 is recorded as call 21. Slot 0 is a
        // filler, as the test below rejects that kind.
        static const int kPositions[5] = {0, 13, 19, 21, 20};
        if (kind < 1 || kind > 4)
            return platform::com::E_INVALIDARG;
        HRESULT hr = Call(kPositions[kind], Args(name));
        if (hr >= 0) {
            // Grows together with names, so the column count matches the names that a timed run
            // samples.
            ++channels;
            names.push_back(name);
        }
        return hr;
    }
    int32_t samples = 0;
    int32_t channels = 0;
    int32_t period = 0;
    std::vector<std::string> names;
};

// One timed logging run: rows sampled from the machine at their own times, delivered a block at
// a time until the sample count or a stop.
struct LogRun {
    std::shared_ptr<ConnectionPoint> cp;
    std::vector<std::string> names;
    int32_t total = 0;
    // Rows sampled so far, which is also the index of the next row and so fixes its time.
    int32_t emitted = 0;
    double periodMs = 1.0;
    sim::Clock::time_point start{};
    // Contact and ring down carry over between blocks of one run and start afresh with the next.
    sim::Machine::RunState state;
    // Cleared under the World lock by whoever ends the run, so that Tick and Stop cannot both send
    // the end event.
    bool active = true;
    bool full = false;
};

// Event 3 ends a run whose scenario reports a full buffer, event 5 any other.
void FireEnd(const std::shared_ptr<LogRun>& run) { Fire(run->cp, run->full ? 3 : 5, {}); }

// Samples every row due by now, sends them as one block and schedules itself again. The first call
// comes from Start on the caller's thread, later ones on the scheduler's.
void Tick(const std::shared_ptr<LogRun>& run, int blockMs)
{
    std::vector<double> values;
    int32_t rows = 0;
    bool ended = false;
    {
        std::lock_guard<std::recursive_mutex> g(W().lock);
        if (!run->active)
            return;
        const sim::Clock::time_point now = sim::Clock::now();
        while (run->emitted < run->total) {
            // The time is computed from the row number and not added up, so late ticks cause no
            // drift; they just deliver more rows. Row 5 with a period of 2 ms lies 10 ms after the
            // start.
            const auto at = run->start +
                            std::chrono::microseconds(static_cast<int64_t>(run->emitted * run->periodMs * 1000.0));
            if (at > now)
                break;
            // Values are laid out row by row, one column for each name.
            for (const std::string& name : run->names)
                values.push_back(W().machine.Channel(name, at, run->emitted, W().scenario, run->state));
            ++run->emitted;
            ++rows;
        }
        // A run with a total of 0 ends on its first tick, with an end event and no block.
        ended = run->emitted >= run->total;
        if (ended)
            run->active = false;
    }
    if (rows > 0) {
        // The block is passed twice: as the argument the sinks see and as the reference Fire
        // releases afterwards.
        auto* block = new SimBlock(rows, static_cast<int32_t>(run->names.size()), std::move(values));
        Fire(run->cp, 1, {VxArg{0, 0.0, block}}, block);
    }
    if (ended)
        FireEnd(run);
    else
        Later().After(blockMs, [run, blockMs] { Tick(run, blockMs); });
}

class SimDataLogger : public SimObject<IVXDataLogger> {
public:
    SimDataLogger() : SimObject(Role::DataLogger, ids::kDataLogger[1], ids::kDataEvents[0]) {}
    HRESULT UseChannelSet(IVXChannelSet* set) override
    {
        if (set == nullptr)
            return E_POINTER;
        HRESULT hr = Call(7, "channelset");
        if (hr >= 0) {
            // The settings are copied, so later changes to the channel set count only after it is
            // handed over again.
            auto* channels = static_cast<SimChannelSet*>(set);
            m_rows = channels->samples;
            m_columns = channels->channels;
            m_names = channels->names;
            m_period = channels->period;
        }
        return hr;
    }
    HRESULT Start() override
    {
        HRESULT hr = Call(8, "");
        if (hr < 0)
            return hr;
        const int blocks = WithScenario([](SimScenario& s) { return s.loggerBlocks; });
        const bool full = WithScenario([](SimScenario& s) { return s.loggerBufferFull; });
        // Without a fixed number of blocks the run is timed and samples the machine. Otherwise the
        // blocks, filled with generated values, and the end event are all sent before Start
        // returns.
        if (blocks <= 0) {
            auto run = std::make_shared<LogRun>();
            run->cp = Point();
            run->names = m_names;
            run->total = std::max(m_rows, 0);
            run->full = full;
            run->start = sim::Clock::now();
            const int blockMs = WithScenario([&](SimScenario& s) {
                // The period counts base samples: 4 with a sampleMs of 0.5 gives a row every 2 ms.
                // A period below 1 counts as 1.
                run->periodMs = std::max(m_period, 1) * s.sampleMs;
                return std::max(s.logBlockMs, 1);
            });
            {
                std::lock_guard<std::recursive_mutex> g(W().lock);
                // A run still going is silenced by a new start, and no end event is sent for it.
                if (m_run)
                    m_run->active = false;
                m_run = run;
            }
            Tick(run, blockMs);
            return S_OK;
        }
        for (int i = 0; i < blocks; ++i) {
            // Every block has the full number of rows, so the total delivered is rows times
            // blocks.
            auto* block = new SimBlock(m_rows, m_columns);
            Fire(Point(), 1, {VxArg{0, 0.0, block}}, block);
        }
        Fire(Point(), full ? 3 : 5, {});
        return S_OK;
    }
    // A timed run that is still going ends now.
    HRESULT Stop() override
    {
        HRESULT hr = Call(9, "");
        std::shared_ptr<LogRun> run;
        {
            // Testing and clearing the flag under one lock means that a run which has just ended
            // by itself gets no second end event. This happens even when the recorded call fails.
            std::lock_guard<std::recursive_mutex> g(W().lock);
            if (m_run && m_run->active) {
                m_run->active = false;
                run = m_run;
            }
        }
        if (run)
            FireEnd(run);
        return hr;
    }
    HRESULT Attach(const std::string& id) override { return Call(10, Args(id)); }
    HRESULT SetFile(const std::string& path) override { return Call(12, Args(path)); }
    // Only recorded; it is Stop that ends a timed run.
    HRESULT EndRun() override { return Call(13, ""); }

private:
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    int32_t m_period = 0;
    std::vector<std::string> m_names;
    std::shared_ptr<LogRun> m_run;
};

class SimSphereMeasure : public SimObject<IVXSphereMeasure> {
public:
    SimSphereMeasure() : SimObject(Role::SphereMeasure, ids::kSphereMeasure[1], ids::kSphereEvents[0]) {}
    HRESULT SetMotion(IVXMotion*) override { return Call(7, "motion"); }
    HRESULT SetAxisGroup(IVXAxisGroup*) override { return Call(8, "group"); }
    HRESULT SetProbe(IVXProbe*) override { return Call(9, "probe"); }
    HRESULT SetValue(int position, double value) override { return Call(position, Args(value)); }
    HRESULT SetTriple(int position, double a, double b, double c) override { return Call(position, Args(a, b, c)); }
    // The measurement completes at once: no axis moves, and the event is posted straight away.
    // Centre and Diameter then answer from the scenario, whether or not Start was called.
    HRESULT Start() override
    {
        HRESULT hr = Call(29, "");
        if (hr >= 0)
            Fire(Point(), 1, {VxArg{0}});
        return hr;
    }
    HRESULT Centre(double out[3]) override
    {
        HRESULT hr = Call(16, "");
        if (hr >= 0)
            WithScenario([&](SimScenario& s) { return std::copy(s.sphereCentre, s.sphereCentre + 3, out); });
        return hr;
    }
    HRESULT Diameter(double* diameter) override
    {
        HRESULT hr = Call(34, "");
        if (hr >= 0)
            *diameter = WithScenario([](SimScenario& s) { return s.sphereDiameter; });
        return hr;
    }
};

class SimProbeCalibration : public SimObject<IVXProbeCalibration> {
public:
    SimProbeCalibration() : SimObject(Role::ProbeCalibration, ids::kProbeCalibration[1], ids::kCalibrationEvents[0]) {}
    HRESULT SetControllerId(const std::string& id) override { return Call(29, Args(id)); }
    HRESULT SetProbe(IVXProbe*) override { return Call(35, "probe"); }
    HRESULT SetMotion(IVXMotion*) override { return Call(36, "motion"); }
    HRESULT SetAxisGroup(IVXAxisGroup*) override { return Call(37, "group"); }
    HRESULT SetValue(int position, double value) override { return Call(position, Args(value)); }
    HRESULT SetShowProgress(int32_t show) override { return Call(41, Args(show)); }
    HRESULT SetResultsFile(const std::string& path) override
    {
        // An empty path makes Start write no results.
        m_results = path;
        return Call(43, Args(path));
    }
    HRESULT SetTriple(int position, double a, double b, double c) override { return Call(position, Args(a, b, c)); }
    HRESULT Start(const std::string& calibFile, int32_t order, double ballRadius, double stemRadius, double a,
                  double b) override
    {
        HRESULT hr = Call(33, Args(calibFile, order, ballRadius, stemRadius, a, b));
        if (hr < 0)
            return hr;
        if (!m_results.empty()) {
            // The stream closes at the end of this block, before the event is posted, so a handler
            // finds the whole file. A ball radius of 12.5 and a stylus radius of 1.5 give an R of
            // 14.
            std::ofstream out(m_results, std::ios::binary);
            // R: the circle the tip's centre described about the ball.
            out << "\"X\",\"Y\",\"Z\",\"R\"\r\n"
                << Args(NextValue(), NextValue(), NextValue(), ballRadius + W().machine.StylusRadius()) << "\r\n";
        }
        // Zero bits mean success and event 1. Anything else is sent with event 2, while Start
        // itself still returns S_OK, so a failed calibration is seen only through the event.
        const int32_t bits = WithScenario([](SimScenario& s) { return s.calibrationErrorBits; });
        if (bits == 0)
            Fire(Point(), 1, {});
        else
            Fire(Point(), 2, {VxArg{bits}});
        return S_OK;
    }

private:
    std::string m_results;
};

class SimLogSource : public IServerLogSource {
public:
    bool Present() override { return true; }
    std::string ReadAndClear(std::size_t maxChars) override
    {
        std::lock_guard<std::recursive_mutex> g(W().lock);
        std::string out = W().serverLog.substr(0, maxChars);
        // The whole log is dropped, including text beyond maxChars that was not returned.
        W().serverLog.clear();
        return out;
    }
};

// The role decides the cast, so it must match the concrete class. Data blocks also report
// DataLogger but are no SimDataLogger, and must not be passed here.
std::shared_ptr<ConnectionPoint> PointOf(IVxObject* object)
{
    // Every object is a SimObject<I>; its point is reached through the interface it serves.
    switch (object->GetRole()) {
// A role that gets its own class needs a line here; without one the result is nullptr and Advise
// refuses the object.
#define VX_POINT(R, C) \
    case Role::R: return static_cast<C*>(object)->Point();
        VX_POINT(UsbServer, SimUsbServer)
        VX_POINT(DeviceInfo, SimDeviceInfo)
        VX_POINT(ScannerId, SimScannerId)
        VX_POINT(Controller, SimController)
        VX_POINT(Motion, SimMotion)
        VX_POINT(Move, SimMove)
        VX_POINT(CircleMove, SimCircleMove)
        VX_POINT(AxisGroup, SimAxisGroup)
        VX_POINT(Axis, SimAxis)
        VX_POINT(Probe, SimProbe)
        VX_POINT(System, SimSystem)
        VX_POINT(DataLogger, SimDataLogger)
        VX_POINT(ChannelSet, SimChannelSet)
        VX_POINT(SphereMeasure, SimSphereMeasure)
        VX_POINT(ProbeCalibration, SimProbeCalibration)
#undef VX_POINT
    }
    return nullptr;
}

// Starts a scenario from the beginning: record, poll counters, random seed, machine and log. The
// live count, cookies and registered controllers are kept, because objects may outlast a change of
// scenario.
void ApplyScenario(const SimScenario& scenario, bool set)
{
    std::lock_guard<std::recursive_mutex> g(W().lock);
    World& w = W();
    w.scenario = scenario;
    // False makes the next Create install the simulator's log source itself.
    w.scenarioSet = set;
    w.record.clear();
    w.machineCall = 0;
    w.bootCall = 0;
    w.random = scenario.seed;
    w.machine.Reset(scenario);
    w.serverLog.clear();
}

} // namespace

const char* RoleName(Role role)
{
    // Indexed by the role's value, so the order must follow the Role enumeration. These names also
    // form the sites that callFails is matched against.
    static const char* const kNames[] = {"usbserver", "deviceinfo", "scannerid",  "controller",    "motion",
                                         "move",      "circlemove", "axisgroup",  "axis",          "probe",
                                         "system",    "datalogger", "channelset", "spheremeasure", "probecalibration"};
    return kNames[static_cast<int>(role)];
}

SimScenario SimScenario::Default() { return SimScenario(); }

// The caller receives an object with one reference and must release it. A role listed in
// createFails gives nullptr, with the attempt still recorded.
IVxObject* VxServer::Create(Role role)
{
    {
        std::lock_guard<std::recursive_mutex> g(W().lock);
        if (!W().scenarioSet) {
            // The program's own run: the simulator's log stands in for the server window.
            W().scenarioSet = true;
            SetServerLogSource(std::make_shared<SimLogSource>());
        }
        const bool fails = W().scenario.createFails.count(role) != 0;
        Note(std::string("create ") + RoleName(role) + (fails ? " failed" : ""));
        if (fails)
            return nullptr;
    }
    // Reached with the lock released; the constructors take it again for the live count.
    switch (role) {
    case Role::UsbServer: return new SimUsbServer;
    case Role::DeviceInfo: return new SimDeviceInfo;
    case Role::ScannerId: return new SimScannerId;
    case Role::Controller: return new SimController;
    case Role::Motion: return new SimMotion;
    case Role::Move: return new SimMove;
    case Role::CircleMove: return new SimCircleMove;
    case Role::AxisGroup: return new SimAxisGroup;
    case Role::Axis: return new SimAxis;
    case Role::Probe: return new SimProbe;
    case Role::System: return new SimSystem;
    case Role::DataLogger: return new SimDataLogger;
    case Role::ChannelSet: return new SimChannelSet;
    case Role::SphereMeasure: return new SimSphereMeasure;
    case Role::ProbeCalibration: return new SimProbeCalibration;
    }
    return nullptr;
}

HRESULT VxServer::Advise(IVxObject* source, IVxEventSink* sink, uint32_t* cookie)
{
    if (source == nullptr || sink == nullptr || cookie == nullptr)
        return E_POINTER;
    std::shared_ptr<ConnectionPoint> cp = PointOf(source);
    const bool fails = WithScenario([&](SimScenario& s) { return s.adviseFails.count(source->GetRole()) != 0; });
    Note(std::string("advise ") + RoleName(source->GetRole()) + (fails ? " failed" : ""));
    void* answer = nullptr;
    // The sink must answer for the event interface of this source, and sources without one refuse
    // every sink. What is stored is the sink pointer passed in, not the answer.
    if (fails || cp == nullptr || cp->eventIid == nullptr || sink->QueryInterface(cp->eventIid, &answer) < 0)
        return kCannotAdvise;
    // World is locked before the point. Code that needs both must keep this order, or two threads
    // could block each other.
    std::lock_guard<std::recursive_mutex> g(W().lock);
    *cookie = ++W().nextCookie;
    std::lock_guard<std::mutex> p(cp->lock);
    cp->sinks[*cookie] = sink;
    return S_OK;
}

HRESULT VxServer::Unadvise(IVxObject* source, uint32_t cookie)
{
    if (source == nullptr)
        return E_POINTER;
    std::shared_ptr<ConnectionPoint> cp = PointOf(source);
    // A simulated failure leaves the sink advised, so events keep reaching it.
    const bool fails = WithScenario([&](SimScenario& s) { return s.unadviseFails.count(source->GetRole()) != 0; });
    Note(std::string("unadvise ") + RoleName(source->GetRole()) + (fails ? " failed" : ""));
    if (fails)
        return E_FAIL;
    std::lock_guard<std::mutex> p(cp->lock);
    // Events already queued look the sink up again before calling it and so skip one erased here.
    // An unknown or repeated cookie gives kNoConnection.
    return cp->sinks.erase(cookie) != 0 ? S_OK : kNoConnection;
}

void VxServer::SetScenario(const SimScenario& scenario)
{
    ApplyScenario(scenario, true);
    SetServerLogSource(std::make_shared<SimLogSource>());
}

void VxServer::ResetToDefault()
{
    // With the scenario marked as not set, the next Create puts the log source back.
    ApplyScenario(SimScenario::Default(), false);
    SetServerLogSource(nullptr);
}

VxRecord VxServer::Record()
{
    // Returns a copy, so the caller can go through it while other threads go on recording.
    std::lock_guard<std::recursive_mutex> g(W().lock);
    return W().record;
}

void VxServer::ClearRecord()
{
    std::lock_guard<std::recursive_mutex> g(W().lock);
    W().record.clear();
}

void VxServer::RaiseError(int32_t severity, int32_t source, int32_t description)
{
    std::lock_guard<std::recursive_mutex> g(W().lock);
    // Reaches every live controller, whichever thread raised the error, as Fire posts to each
    // one's own thread. With no controller alive nothing is sent.
    for (const std::shared_ptr<ConnectionPoint>& cp : W().controllers)
        Fire(cp, 1, {VxArg{severity}, VxArg{source}, VxArg{description}});
}

int VxServer::LiveObjects()
{
    std::lock_guard<std::recursive_mutex> g(W().lock);
    // Data blocks count too, so an event not yet handled can keep the number above zero.
    return W().live;
}

std::string VxServer::TakeErrorDescription()
{
    std::string out;
    // The swap leaves the stored text empty, so a description is returned once and does not turn
    // up again after a later call.
    out.swap(t_lastError);
    return out;
}

} // namespace vx
