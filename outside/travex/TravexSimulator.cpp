/*
 * Plays a list of steps on a background thread and reports them to observers as a scanner would.
 * Scan stores the definitions and hands a copy of the preset script to Play, whose thread executes
 * Run; Run passes the steps in order to Emit, which turns them into callbacks. Continue,
 * CompletePickPoints and Abort just set flags and wake Run. m_mutex guards the data and is
 * released before observers are called, so they can call back in; m_callbacks is held during those
 * calls and is taken before m_mutex where both are needed.
 */
#include "outside/travex/TravexSimulator.h"

#include <chrono>
#include <cmath>

using Step = CTravexSimulator::Step;

Step CTravexSimulator::State(int state)
{
    Step s;
    s.kind = Step::Kind::State;
    s.code = state;
    return s;
}

Step CTravexSimulator::Instruction(int instruction)
{
    Step s;
    s.kind = Step::Kind::Instruction;
    s.code = instruction;
    return s;
}

// Instruction 2 carries a pick point. The position is not a parameter, so the observer gets the
// Step's initial coordinates with this object and type.
Step CTravexSimulator::PickPointRequired(int object, int type)
{
    Step s = Instruction(2);
    s.arg = Step::Arg::PickPoint;
    s.object = object;
    s.type = type;
    return s;
}

Step CTravexSimulator::StylusChangeRequired(std::wstring name)
{
    Step s = Instruction(1);
    s.arg = Step::Arg::Stylus;
    s.stylus = std::move(name);
    return s;
}

Step CTravexSimulator::Notify(int message)
{
    Step s;
    s.kind = Step::Kind::Notification;
    s.code = message;
    return s;
}

Step CTravexSimulator::NotifyPickPoint(int message, double x, double y, double z, int object, int type)
{
    Step s = Notify(message);
    s.arg = Step::Arg::PickPoint;
    s.x = x, s.y = y, s.z = z;
    s.object = object;
    s.type = type;
    return s;
}

Step CTravexSimulator::NotifyScanStarted(int object)
{
    // The object is an index into the definitions of the latest Scan. It is looked up when the
    // step is played, so a script can be written before the scan exists.
    Step s = Notify(5);
    s.arg = Step::Arg::Definition;
    s.object = object;
    return s;
}

Step CTravexSimulator::Points(Pattern pattern, unsigned count, unsigned batch, double size, double noise)
{
    Step s;
    s.kind = Step::Kind::Points;
    s.pattern = pattern;
    s.count = count;
    // A batch of 0 would keep the sending loop in EmitPoints from advancing, so it becomes 1.
    s.batch = batch ? batch : 1;
    s.size = size;
    s.noise = noise;
    return s;
}

Step CTravexSimulator::Boss(double radius, double x, double y, double z, double i, double j, double k)
{
    Step s;
    s.kind = Step::Kind::Boss;
    // Same order as the arguments of OnBossMeasured, which Emit fills from this array by position.
    const double v[7] = {radius, x, y, z, i, j, k};
    std::copy(v, v + 7, s.boss);
    return s;
}

// Relies on a default-built Step meaning success, so a new default kind would alter this step.
Step CTravexSimulator::Succeed() { return Step{}; }

Step CTravexSimulator::Fail(TravexError error)
{
    Step s;
    s.kind = Step::Kind::Fail;
    s.code = error;
    return s;
}

Step CTravexSimulator::Aborted()
{
    Step s;
    s.kind = Step::Kind::Aborted;
    return s;
}

Step CTravexSimulator::WaitContinue()
{
    Step s;
    s.kind = Step::Kind::WaitContinue;
    return s;
}

Step CTravexSimulator::WaitPickPoints()
{
    Step s;
    s.kind = Step::Kind::WaitPickPoints;
    return s;
}

// The seed fixes the noise sequence: the same seed and the same script give the same points.
CTravexSimulator::CTravexSimulator(uint32_t seed) : m_seed(seed) {}

CTravexSimulator::~CTravexSimulator()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a Run about to wait cannot miss it. The thread uses this
        // object, so it has to be joined before the members go.
        m_abort = true;
    }
    m_wake.notify_all();
    Join();
}

void CTravexSimulator::Join()
{
    // A thread that joins itself raises an error, so a call from the play thread does nothing.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void CTravexSimulator::SetScanScript(std::vector<Step> script)
{
    std::lock_guard lock(m_mutex);
    m_scanScript = std::move(script);
}

bool CTravexSimulator::Play(std::vector<Step> script)
{
    std::unique_lock lock(m_mutex);
    if (m_playing)
        return false;
    // Claimed under the same lock as the test above, so of two simultaneous callers one gets
    // false.
    m_playing = true;
    // Leftovers from the previous run are dropped; otherwise an old Continue would release the new
    // script's first wait, or an old Abort would end it at once.
    m_abort = m_continued = m_pickPointsDone = false;
    lock.unlock();
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // terminates the program.
    Join();
    m_thread = std::thread([this, s = std::move(script)]() mutable { Run(std::move(s)); });
    return true;
}

// Gives false on timeout, with the script still running. On true the thread has also been joined,
// so no callback is in progress when it was called from another thread.
bool CTravexSimulator::WaitIdle(int milliseconds)
{
    std::unique_lock lock(m_mutex);
    const bool idle = m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !m_playing; });
    lock.unlock();
    if (idle)
        Join();
    return idle;
}

void CTravexSimulator::InjectError(Op op, TravexError error)
{
    std::lock_guard lock(m_mutex);
    // The error stays in force for later calls of that operation until 0 is injected, which
    // removes it.
    if (error)
        m_errors[op] = error;
    else
        m_errors.erase(op);
}

void CTravexSimulator::SetState(int state)
{
    std::lock_guard lock(m_mutex);
    // Changes what GetState reports without telling the state observers; a State step does both.
    m_state = state;
}

void CTravexSimulator::SetStyli(std::vector<std::pair<std::wstring, bool>> styli)
{
    std::lock_guard lock(m_mutex);
    m_styli = std::move(styli);
}

void CTravexSimulator::SetPosition(double x, double y, double z)
{
    std::lock_guard lock(m_mutex);
    m_position[0] = x, m_position[1] = y, m_position[2] = z;
}

std::vector<CScanDefinition> CTravexSimulator::LastDefinitions() const
{
    std::lock_guard lock(m_mutex);
    return m_definitions;
}

std::vector<std::string> CTravexSimulator::Calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::thread::id CTravexSimulator::PlayThread() const
{
    std::lock_guard lock(m_mutex);
    return m_playThread;
}

// The caller must hold m_mutex. The call is logged even when an injected error then makes it fail,
// and a success leaves the last error as it was.
TravexError CTravexSimulator::Enter(Op op, const char* name)
{
    m_calls.push_back(name);
    auto it = m_errors.find(op);
    if (it == m_errors.end())
        return 0;
    m_lastError = it->second;
    return it->second;
}

int CTravexSimulator::GetState()
{
    std::lock_guard lock(m_mutex);
    // The return value is a state, not an error, so an injected failure shows as -1 and its code
    // is read through GetLastError.
    return Enter(Op::GetState, "GetState") ? -1 : m_state;
}

TravexError CTravexSimulator::AddStateObserver(ITravexStateObserver* observer)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back("AddStateObserver");
    m_stateObservers.push_back(observer);
    return 0;
}

TravexError CTravexSimulator::RemoveStateObserver(ITravexStateObserver* observer)
{
    // Emit holds this mutex while it goes through its copied observer list, so waiting for it
    // ensures that the removed observer is not called afterwards. Taking the two mutexes in the
    // other order could deadlock with Emit.
    std::lock_guard callbacks(m_callbacks);
    std::lock_guard lock(m_mutex);
    m_calls.push_back("RemoveStateObserver");
    std::erase(m_stateObservers, observer);
    return 0;
}

ITravexOpObserver* CTravexSimulator::GetOpObserver()
{
    std::lock_guard lock(m_mutex);
    return m_opObserver;
}

TravexError CTravexSimulator::SetOpObserver(ITravexOpObserver* observer)
{
    // Waits for a callback in progress, so the old observer is no longer in use by another thread
    // when this returns.
    std::lock_guard callbacks(m_callbacks);
    std::lock_guard lock(m_mutex);
    m_calls.push_back("SetOpObserver");
    m_opObserver = observer;
    return 0;
}

TravexError CTravexSimulator::Scan(const CScanDefinition* definitions, unsigned count, ITravexOpObserver* observer)
{
    std::vector<Step> script;
    {
        std::lock_guard lock(m_mutex);
        if (TravexError e = Enter(Op::Scan, "Scan"))
            return e;
        if (m_playing)
            return m_lastError = kBusy;
        // Copied, so the caller's array may go once Scan returns. With null definitions the list
        // becomes empty whatever count says.
        m_definitions.assign(definitions, definitions + (definitions ? count : 0));
        // A null observer keeps the one set earlier through SetOpObserver.
        if (observer)
            m_opObserver = observer;
        // Copied rather than moved so that later scans replay the same script. Play locks m_mutex
        // itself, so it is called after this block has released it.
        script = m_scanScript;
    }
    return Play(std::move(script)) ? 0 : (m_lastError = kBusy);
}

TravexError CTravexSimulator::Continue()
{
    std::lock_guard lock(m_mutex);
    if (TravexError e = Enter(Op::Continue, "Continue"))
        return e;
    // Remembered if no step is waiting yet: a Continue that comes early in a run lets the next
    // WaitContinue pass at once.
    m_continued = true;
    m_wake.notify_all();
    return 0;
}

TravexError CTravexSimulator::CompletePickPoints()
{
    std::lock_guard lock(m_mutex);
    if (TravexError e = Enter(Op::CompletePickPoints, "CompletePickPoints"))
        return e;
    m_pickPointsDone = true;
    m_wake.notify_all();
    return 0;
}

TravexError CTravexSimulator::DeleteLastPickPoint()
{
    std::lock_guard lock(m_mutex);
    // Just logs the call or returns the injected error; the script and its points are unaffected.
    return Enter(Op::DeleteLastPickPoint, "DeleteLastPickPoint");
}

TravexError CTravexSimulator::Abort()
{
    std::lock_guard lock(m_mutex);
    if (TravexError e = Enter(Op::Abort, "Abort"))
        return e;
    // Run sees this before its next step, and point steps also between batches, so this returns
    // before the play thread has stopped.
    m_abort = true;
    m_wake.notify_all();
    return 0;
}

TravexError CTravexSimulator::GetLastError()
{
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

// With no styli the count is 0 and the array still has one slot, left unset: it can be freed with
// delete[] as usual, but entries beyond count must not be read.
TravexError CTravexSimulator::GetStyli(CStylusDetails*** styli, unsigned* count)
{
    std::lock_guard lock(m_mutex);
    if (TravexError e = Enter(Op::GetStyli, "GetStyli"))
        return e;
    if (!styli || !count)
        return m_lastError = 1;
    *count = unsigned(m_styli.size());
    *styli = new CStylusDetails*[m_styli.size() ? m_styli.size() : 1];
    for (std::size_t i = 0; i < m_styli.size(); ++i)
        (*styli)[i] = new CStylusDetails(m_styli[i].first, m_styli[i].second);
    return 0;
}

TravexError CTravexSimulator::GetPosition(double* x, double* y, double* z)
{
    std::lock_guard lock(m_mutex);
    if (TravexError e = Enter(Op::GetPosition, "GetPosition"))
        return e;
    if (x)
        *x = m_position[0];
    if (y)
        *y = m_position[1];
    if (z)
        *z = m_position[2];
    return 0;
}

// A linear congruential generator; the caller must hold m_mutex. Unsigned arithmetic wraps by
// definition, and bits 16 to 30 give 0 to 32767. From seed 1 the state becomes 2745024, which
// yields 41.
uint32_t CTravexSimulator::Next()
{
    m_seed = m_seed * 214013u + 2531011u;
    return (m_seed >> 16) & 0x7FFF;
}

void CTravexSimulator::Run(std::vector<Step> script)
{
    {
        std::lock_guard lock(m_mutex);
        m_playThread = std::this_thread::get_id();
    }
    for (const Step& step : script) {
        std::unique_lock lock(m_mutex);
        if (step.kind == Step::Kind::WaitContinue || step.kind == Step::Kind::WaitPickPoints) {
            bool& flag = step.kind == Step::Kind::WaitContinue ? m_continued : m_pickPointsDone;
            // An abort ends the wait too, so a script without an answer from the user can still be
            // stopped.
            m_wake.wait(lock, [&] { return flag || m_abort; });
            // Used up here, so a second wait of the same kind needs a fresh call.
            flag = false;
        }
        if (m_abort) {
            m_lastError = kAborted;
            // Released before m_callbacks is taken, to keep the locking order used by Emit. The
            // observer is read after that wait, because SetOpObserver may have changed it
            // meanwhile.
            lock.unlock();
            std::lock_guard callbacks(m_callbacks);
            lock.lock();
            ITravexOpObserver* op = m_opObserver;
            lock.unlock();
            if (op)
                op->OnOperationAborted();
            break;
        }
        lock.unlock();
        Emit(step);
    }
    std::lock_guard lock(m_mutex);
    // Reached after an abort as well. Waking the waiters is what lets WaitIdle return before its
    // timeout.
    m_playing = false;
    m_wake.notify_all();
}

void CTravexSimulator::Emit(const Step& step)
{
    std::lock_guard callbacks(m_callbacks);
    std::unique_lock lock(m_mutex);
    ITravexOpObserver* op = m_opObserver;
    switch (step.kind) {
    case Step::Kind::State: {
        m_state = step.code;
        // Copied so the observers can be called without m_mutex; one added during the calls hears
        // of later changes only.
        const auto observers = m_stateObservers;
        lock.unlock();
        for (ITravexStateObserver* o : observers)
            o->OnTravexStateChanged(step.code);
        return;
    }
    // Recorded before the callback, so an observer can call GetLastError from OnOperationFailed.
    case Step::Kind::Fail: m_lastError = step.code; break;
    case Step::Kind::Aborted: m_lastError = kAborted; break;
    default: break;
    }
    // Stays default-built when the index is out of range, so the observer still gets a valid
    // definition.
    CScanDefinition definition;
    if (step.arg == Step::Arg::Definition && step.object >= 0 && std::size_t(step.object) < m_definitions.size())
        definition = m_definitions[step.object];
    lock.unlock();
    if (!op)
        return;
    CPickPoint pick(step.x, step.y, step.z, step.object, step.type);
    // Stays null for steps without a payload. The targets are locals or part of the step, so
    // observers must not keep the pointer.
    void* args = nullptr;
    if (step.arg == Step::Arg::PickPoint)
        args = &pick;
    else if (step.arg == Step::Arg::Stylus)
        args = const_cast<wchar_t*>(step.stylus.c_str());
    else if (step.arg == Step::Arg::Definition)
        args = &definition;
    switch (step.kind) {
    case Step::Kind::Instruction: op->OnUserInstruction(step.code, args); break;
    case Step::Kind::Notification: op->OnNotification(step.code, args); break;
    case Step::Kind::Points: EmitPoints(step); break;
    case Step::Kind::Boss:
        op->OnBossMeasured(step.boss[0], step.boss[1], step.boss[2], step.boss[3], step.boss[4], step.boss[5],
                           step.boss[6]);
        break;
    case Step::Kind::Succeed: op->OnOperationSucceeded(); break;
    case Step::Kind::Fail: op->OnOperationFailed(); break;
    case Step::Kind::Aborted: op->OnOperationAborted(); break;
    default: break;
    }
}

void CTravexSimulator::EmitPoints(const Step& step)
{
    if (step.pattern == Pattern::SphereCapRows) {
        EmitRows(step);
        return;
    }
    std::vector<double> xyz;
    xyz.reserve(std::size_t(step.count) * 3);
    // The side of the smallest square that holds the count: 10 points give side 4, with the last
    // row partly filled.
    const unsigned side = unsigned(std::ceil(std::sqrt(double(step.count ? step.count : 1))));
    for (unsigned n = 0; n < step.count; ++n) {
        double x = 0, y = 0, z = 0;
        const double r = step.size;
        switch (step.pattern) {
        case Pattern::Grid:
            // With side 4 and size 3, point 5 is column 1, row 1 and lands at -1, -1. The lower
            // limit of 1 on the divisor covers a single point, which sits at -3, -3.
            x = -r + 2 * r * (n % side) / std::max(1u, side - 1);
            y = -r + 2 * r * (n / side) / std::max(1u, side - 1);
            break;
        case Pattern::Spiral: {
            const double t = double(n) / std::max(1u, step.count - 1);
            // The factor is four pi, so the angle runs through 16 pi, or eight turns, while the
            // radius grows from 0 to r and z falls to -r/2.
            const double a = 12.566370614359172 * 4 * t;
            x = r * t * std::cos(a);
            y = r * t * std::sin(a);
            z = -r * t * 0.5;
            break;
        }
        case Pattern::SphereCapRows: break;
        case Pattern::SphereCapRaster: {
            // Rows across the cap's shadow; z on the sphere of radius r.
            const double u = -r * 0.9 + 1.8 * r * (n % side) / std::max(1u, side - 1);
            const double v = -r * 0.9 + 1.8 * r * (n / side) / std::max(1u, side - 1);
            x = u, y = v;
            // The raster is square and its corners leave the sphere: at u = v = 0.9r this is -0.62
            // r squared, so z is set to 0 instead of taking the root of a negative number.
            const double h = r * r - u * u - v * v;
            z = h > 0 ? std::sqrt(h) : 0;
            break;
        }
        }
        std::lock_guard lock(m_mutex);
        // Next changes the shared seed, hence the lock. The term in brackets runs from -0.5 to
        // 0.5, so noise is the full width of the scatter, not its amplitude.
        z += step.noise * (double(Next()) / 32767.0 - 0.5);
        xyz.insert(xyz.end(), {step.x + x, step.y + y, step.z + z});
    }
    // Ten points in batches of 4 go out as 4, 4 and 2. Abort and observer are looked up again for
    // each batch.
    for (unsigned first = 0; first < step.count; first += step.batch) {
        ITravexOpObserver* op;
        {
            std::lock_guard lock(m_mutex);
            if (m_abort)
                return;
            op = m_opObserver;
        }
        if (op)
            op->OnScanData(xyz.data() + std::size_t(first) * 3, std::min(step.batch, step.count - first));
    }
}

void CTravexSimulator::EmitRows(const Step& step)
{
    // At least 2, so that the divisions by side - 1 hold. Whole rows are sent, so the total can
    // exceed the count: 10 requested points become 16, and the step's batch is not used.
    const unsigned side = std::max(2u, unsigned(std::ceil(std::sqrt(double(step.count ? step.count : 1)))));
    // With the sphere five times the half-width, the root below stays real: at a corner it is that
    // of 25 - 2 = 23 half-widths squared. So z goes from 0 at the centre to about -0.2
    // half-widths.
    const double half = step.size, radius = 5 * step.size;
    for (unsigned row = 0; row < side; ++row) {
        std::vector<double> xyz;
        const double v = -half + 2 * half * row / (side - 1);
        for (unsigned i = 0; i < side; ++i) {
            // Odd rows run backwards, giving a continuous zigzag path: with side 4, row 1 visits
            // columns 3, 2, 1, 0.
            const unsigned k = row % 2 == 0 ? i : side - 1 - i;
            const double u = -half + 2 * half * k / (side - 1);
            double z;
            {
                std::lock_guard lock(m_mutex);
                z = std::sqrt(radius * radius - u * u - v * v) - radius + step.noise * (double(Next()) / 32767.0 - 0.5);
            }
            xyz.insert(xyz.end(), {step.x + u, step.y + v, step.z + z});
        }
        ITravexOpObserver* op;
        {
            std::lock_guard lock(m_mutex);
            if (m_abort)
                return;
            op = m_opObserver;
        }
        if (op) {
            // Notification 9 precedes each row's data, so an observer can tell where a row begins.
            op->OnNotification(9, nullptr);
            op->OnScanData(xyz.data(), side);
        }
    }
}
