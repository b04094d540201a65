/*
 * Drives the scanner hardware through a set of connected objects and reports back to a requester
 * thread by posted messages. Connect walks numbered stages from the USB server to a booted
 * machine, and its last stage creates and attaches the objects that the motion, homing, parameter
 * and logging calls work on, so those calls need a completed connection. Moves and logging runs
 * only start here: their ends arrive later through the On... handlers, which post to the requester
 * remembered at the start. Disconnect undoes this in order, letting go of sinks and operations
 * before the objects they use.
 */
#include "MobrelDiags/Controller/VXController.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "MobrelDiags/Controller/VXEventSinks.h"
#include "MobrelDiags/Controller/VXOperation.h"
#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/Tests/DiagTest.h"
#include "MobrelDiags/Threads/ThreadProcess.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_thread.h"

namespace pw = platform::win;
using vx::Role;

namespace {

// The order is a contract: m_axes is attached in this order, and AxesOf, Move and
// OnControllerError index by it, so 0 to 2 must stay P, Q, R and 3 to 5 must stay X, Y, Z.
const char* const kAxisNames[6] = {"P", "Q", "R", "X", "Y", "Z"};
constexpr const char* kGroupPQR = "GroupPQR";
constexpr const char* kProbeName = "Orvo5";

// Axis indices of a selector: 1 P, 2 Q, 3 R, 4 P, Q and R, 5 X, Y and Z.
std::vector<int> AxesOf(int32_t selector)
{
    switch (selector) {
    case 1: return {0};
    case 2: return {1};
    case 3: return {2};
    case 4: return {0, 1, 2};
    case 5: return {3, 4, 5};
    // An unlisted selector yields no axes, so the loops of the callers touch none rather than
    // failing.
    default: return {};
    }
}

// A null requester is allowed and makes this a no-op, which is how the destructor disconnects
// silently. The result of the post is dropped, so a payload that owns memory must not go this way;
// Connect posts the identity directly for that reason.
void Post(CThreadProcess* thread, uintptr_t code, intptr_t payload)
{
    if (thread != nullptr)
        thread->Post(code, payload);
}

// A failed creation shows a box but does not stop the caller, so one missing object still lets the
// others be created.
template <typename T>
void CreateOrWarn(VxRef<T>& ref, Role role)
{
    if (!ref.Create(role))
        ShowVxBox(vxtext::kNoConnection);
}

// A sink advised on its source, or deleted with the connection message.
template <typename Sink>
void AdviseOrWarn(std::unique_ptr<Sink>& slot, CVXController* owner, vx::IVxObject* source)
{
    // The sink stays in a local until its source accepts it, so a filled slot means an advised
    // sink and DropSink can unadvise whatever it finds.
    auto sink = std::make_unique<Sink>(owner);
    if (sink->Advise(source))
        slot = std::move(sink);
    else
        ShowVxBox(vxtext::kNoConnection);
}

template <typename Sink>
void DropSink(std::unique_ptr<Sink>& slot)
{
    // Unadvising comes before destruction, since the source could otherwise still call a deleted
    // sink. An empty slot is accepted, which lets this run on a controller that was never
    // connected.
    if (slot)
        slot->Unadvise();
    slot.reset();
}

// Text that is empty or not a number converts to 0 and counts as zero, so "1" is true while "0.0"
// and "" are false. WaitHomed therefore keeps polling on an unreadable value.
bool NonZero(const std::string& text) { return std::strtod(text.c_str(), nullptr) != 0.0; }

} // namespace

// The log entry is written in either case; the box is optional because it holds the calling thread
// until someone closes it. Connect passes false and tells its requester by status 11 instead.
void ReportVxError(const VxComError& error, bool box)
{
    const std::string quoted = "VX Exception \"" + error.description + "\"";
    DiagLog("VX Error", quoted);
    if (box)
        ShowVxBox("Erro:- " + quoted);
}

void ReportSystemError(bool box)
{
    DiagLog("VX Error", "System Exception");
    if (box)
        ShowVxBox("Erro:- System Exception");
}

void ShowVxBox(const std::string& text) { pw::MessageBoxA(nullptr, text.c_str(), "MobrelDiags", pw::MB_OK); }

void ClearDataLoggerRequest(DataLoggerRequest& request)
{
    // With the count at zero, StartLogging adds no channels, so names left over from an earlier
    // run have no effect until a new count is set.
    request.channelCount = 0;
    for (int& kind : request.channelKinds)
        kind = 0;
    request.sampleCount = 0;
    request.samplePeriod = 0;
    request.spare = 0.0;
    request.receiver = nullptr;
    // The flag must be lowered again before the record is reused, or a requester polling it would
    // take the earlier completion for the new one.
    request.done = false;
}

CVXController::CVXController() = default;

CVXController::~CVXController()
{
    // A destructor that lets an exception escape ends the program, so everything is swallowed
    // here.
    try {
        Disconnect(nullptr);
    } catch (...) {
        // Releasing never reports.
    }
    // ReleaseAll leaves these two objects alone, so they survive a plain Disconnect and are
    // released only here. Disconnect has already destroyed the operations built on them.
    m_sphereMeasure.Release();
    m_probeCalibration.Release();
}

// Has to run before Connect, whose stages use the controller ID, the probe and group names and the
// three timeouts read here.
void CVXController::LoadSettings()
{
    const std::string ini = TheApp().IniPath();
    CDiagsApp::ReadIniString("Vexmar Controller", "Controller ID", controllerId, ini);
    CDiagsApp::ReadIniString("Vexmar Controller", "Probe Name", probeName, ini);
    CDiagsApp::ReadIniString("Vexmar Controller", "Axis Group Name", axisGroupName, ini);
    CDiagsApp::ReadIniInt("Connection", "Mac Timeout", macTimeout, ini);
    CDiagsApp::ReadIniInt("Connection", "Info Timeout", infoTimeout, ini);
    CDiagsApp::ReadIniInt("Connection", "Boot Timeout", bootTimeout, ini);
    m_settingsLoaded = true;
}

// Stage 0 runs the whole chain; 1 to 4 runs that stage alone and relies on objects made by the
// earlier ones, for example stage 4 on the device info from stage 3. Each stage returns the number
// of the next, so 2, 3, 4 leads on to the boot, while a failure such as 11, 12 or 13 matches no
// later stage and ends the chain.
void CVXController::Connect(CThreadProcess* requester, int stage)
{
    int status = 0;
    auto runs = [&](int s) { return stage == s || (stage == 0 && status == s); };
    try {
        if (stage == 0 || stage == 1) {
            status = StageUsbServer();
            Post(requester, 1, status);
        }
        if (runs(2)) {
            status = StageMachines(requester);
            Post(requester, 1, status);
        }
        if (runs(3)) {
            status = StageDeviceInfo();
            Post(requester, 1, status);
        }
        if (runs(4)) {
            // StageBoot posts its own statuses as it polls, so its result is not posted again
            // here.
            status = StageBoot(requester);
            if (status == 6) {
                CreateAndAttachAll();
                if (!ReadIdentity()) {
                    Post(requester, 1, 13);
                    return;
                }
                auto* identity = new ScannerIdentity;
                identity->serialNumber = serialNumber;
                identity->controllerVersion = controllerVersion;
                identity->configVersion = configVersion;
                // Ownership of the identity passes to the requester only if the post succeeds;
                // with no requester or a refused post it is deleted here, or it would leak. It
                // goes out before status 7, so a requester that sees 7 has already been sent the
                // identity.
                if (requester == nullptr || !requester->Post(3, reinterpret_cast<intptr_t>(identity)))
                    delete identity;
                Post(requester, 1, 7);
            }
        }
    } catch (const VxComError& e) {
        ReportVxError(e, false);
        Post(requester, 1, 11);
    } catch (const std::exception&) {
        ReportSystemError(false);
        Post(requester, 1, 11);
    }
}

int CVXController::StageUsbServer() { return m_usbServer.Create(Role::UsbServer) ? 2 : 11; }

int CVXController::StageMachines(CThreadProcess* requester)
{
    int32_t count = 0;
    int32_t ignored = 0;
    VX_CALL(m_usbServer, MachineCount(&count, &ignored));
    // The count has been read once already, so a timeout of 30 means up to 31 reads over about 30
    // seconds. A timeout of zero or less leaves just the first read.
    for (int attempt = 0; count < 1 && attempt < macTimeout; ++attempt) {
        pw::Sleep(1000);
        VX_CALL(m_usbServer, MachineCount(&count, &ignored));
    }
    // The count is posted even when it is zero, under code 2 to keep it apart from the statuses
    // under code 1.
    Post(requester, 2, count);
    return count >= 1 ? 3 : 12;
}

int CVXController::StageDeviceInfo()
{
    // A missing count still makes one attempt: no attempt would post no status at all.
    const int attempts = infoTimeout > 0 ? infoTimeout : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!m_deviceInfo.Create(Role::DeviceInfo))
            return 13;
        VX_CALL(m_deviceInfo, Attach(controllerId));
        return 4;
    }
    return 13;
}

// Asks for the boot and reads its state about once a second: state 0 is still booting (5), 1 is
// ready (6) and any other value is a failure (14). Each result is posted, so the requester sees a
// run of 5s before the outcome. If the attempts run out, 15 follows the last 5.
int CVXController::StageBoot(CThreadProcess* requester)
{
    const int attempts = bootTimeout > 0 ? bootTimeout : 1;
    int status = 5;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        VX_CALL(m_deviceInfo, Boot());
        int32_t state = 0;
        VX_CALL(m_deviceInfo, BootState(&state));
        if (state == 0) {
            pw::Sleep(1000);
            status = 5;
        } else {
            status = state == 1 ? 6 : 14;
        }
        Post(requester, 1, status);
        if (status != 5)
            return status;
    }
    Post(requester, 1, 15);
    return 15;
}

void CVXController::CreateAndAttachAll()
{
    // A second connection replaces the objects: the sinks and operations of the first let go
    // of them before they are released.
    DropSinksAndOperations();
    CreateOrWarn(m_controller, Role::Controller);
    CreateOrWarn(m_motion, Role::Motion);
    CreateOrWarn(m_groupPQR, Role::AxisGroup);
    CreateOrWarn(m_group, Role::AxisGroup);
    for (VxRef<vx::IVXAxis>& axis : m_axes)
        CreateOrWarn(axis, Role::Axis);
    // The probe is optional: with any other configured name m_probe stays empty, and the attach,
    // the sink and the homing preparation are skipped by testing it.
    if (probeName == kProbeName)
        CreateOrWarn(m_probe, Role::Probe);
    else
        m_probe.Release();
    CreateOrWarn(m_system, Role::System);
    CreateOrWarn(m_dataLogger, Role::DataLogger);
    CreateOrWarn(m_channelSet, Role::ChannelSet);
    CreateOrWarn(m_sphereMeasure, Role::SphereMeasure);
    CreateOrWarn(m_probeCalibration, Role::ProbeCalibration);

    VX_CALL(m_controller, Attach(controllerId));
    VX_CALL(m_motion, Attach(controllerId));
    VX_CALL(m_system, Attach(controllerId));
    VX_CALL(m_groupPQR, Attach(kGroupPQR, controllerId));
    VX_CALL(m_group, Attach(axisGroupName, controllerId));
    for (int i = 0; i < 6; ++i)
        VX_CALL(m_axes[i], Attach(kAxisNames[i], controllerId));
    if (m_probe)
        VX_CALL(m_probe, Attach(probeName, controllerId));
    VX_CALL(m_dataLogger, Attach(controllerId));

    // Sinks are advised only after the attaches, so the source objects are already bound to the
    // controller when events can start to arrive.
    AdviseOrWarn(m_errorSink, this, m_controller.get());
    if (m_probe)
        AdviseOrWarn(m_probeSink, this, m_probe.get());
    AdviseOrWarn(m_motionSink, this, m_motion.get());
    AdviseOrWarn(m_dataSink, this, m_dataLogger.get());

    CreateOrWarn(m_scannerId, Role::ScannerId);
    VX_CALL(m_scannerId, Attach(controllerId));
}

bool CVXController::ReadIdentity()
{
    VX_CALL(m_scannerId, RequestIdentity(131240, 6));
    // A machine that never answers would hold the test here for good.
    const uint32_t start = pw::GetTickCount();
    for (;;) {
        int16_t ready = 0;
        VX_CALL(m_scannerId, IdentityReady(&ready));
        // Only -1 counts as ready; any other value keeps the loop waiting until the time limit,
        // after which Connect posts 13 in place of the identity.
        if (ready == -1)
            break;
        if (pw::GetTickCount() - start >= vxtext::kIdentityLimitMs)
            return false;
        pw::Sleep(100);
    }
    VX_CALL(m_deviceInfo, ControllerVersion(&controllerVersion));
    std::string configName;
    VX_CALL(m_deviceInfo, ConfigurationName(&configName));
    TheApp().controllerConfigFile = TheApp().controllerFolder + "/config/" + configName + ".ini";
    // Cleared first so that a version from an earlier connection cannot be shown for a
    // configuration that has none.
    configVersion.clear();
    CDiagsApp::ReadIniString("ConfigVersion", "Version", configVersion, TheApp().controllerConfigFile);
    VX_CALL(m_scannerId, SerialNumber(&serialNumber));
    return true;
}

// Must run while the source objects still exist, because unadvising needs them. Empty slots are
// fine, so both a first connection and a repeated disconnect may call it.
void CVXController::DropSinksAndOperations()
{
    DropSink(m_errorSink);
    DropSink(m_probeSink);
    DropSink(m_dataSink);
    m_calibration.reset();
    m_sphere.reset();
    DropSink(m_motionSink);
}

void CVXController::Disconnect(CThreadProcess* requester)
{
    DropSinksAndOperations();
    ReleaseAll();
    ForgetLogging();
    Post(requester, 1, 12);
}

void CVXController::ReleaseAll()
{
    m_usbServer.Release();
    m_motion.Release();
    m_system.Release();
    for (VxRef<vx::IVXAxis>& axis : m_axes)
        axis.Release();
    m_group.Release();
    m_groupPQR.Release();
    m_controller.Release();
    m_probe.Release();
    m_scannerId.Release();
    m_channelSet.Release();
    m_dataLogger.Release();
    m_deviceInfo.Release();
}

void CVXController::Home(int32_t selector, bool wait)
{
    Guarded([&] {
        EnableAxes(true, selector);
        if (m_probe)
            VX_CALL(m_probe, PrepareHoming());
        // Selector 5 enables X, Y and Z above but homes index 5, Z, alone; the other selectors
        // home each axis they enable.
        const std::vector<int> axes = selector == 5 ? std::vector<int>{5} : AxesOf(selector);
        for (std::size_t i = 0; i < axes.size(); ++i) {
            VxRef<vx::IVXAxis>& axis = m_axes[axes[i]];
            // Parameter 403 is the one WaitHomed polls. It must be zeroed before the homing
            // command, or a non-zero value from an earlier homing would end the wait at once.
            VX_CALL(axis, WriteParameter(403, "0"));
            int16_t ignored = 0;
            VX_CALL(axis, Command(148, 3, &ignored));
            // Axes are homed one after another when waiting: the first is polled every 500 ms,
            // later ones every 10 ms. A timeout leaves the remaining axes unhomed. Without
            // waiting, the commands go out back to back.
            if (wait && !WaitHomed(axis, i == 0 ? 500 : 10)) {
                DiagLog("VX Error", "Homing Timed Out");
                return;
            }
        }
    });
}

bool CVXController::WaitHomed(const VxRef<vx::IVXAxis>& axis, uint32_t interval)
{
    // An axis that never reports home would hold the test for good.
    const uint32_t start = pw::GetTickCount();
    for (;;) {
        std::string homed;
        VX_CALL(axis, ReadParameter(403, &homed));
        if (NonZero(homed))
            return true;
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
        // 0x00000100 gives 0x200, or 512 ms. The limit is tested after the read, so at least one
        // read takes place.
        if (pw::GetTickCount() - start >= vxtext::kHomingLimitMs)
            return false;
        pw::Sleep(interval);
    }
}

void CVXController::EnableAxes(bool on, int32_t selector)
{
    Guarded([&] {
        for (int index : AxesOf(selector)) {
            if (on) {
                int16_t ignored = 0;
                VX_CALL(m_axes[index], Command(99, 3, &ignored));
                VX_CALL(m_axes[index], Servo(-1));
            } else {
                VX_CALL(m_axes[index], Servo(0));
            }
        }
        // One pause covers all the axes of the selector, after the last servo call.
        pw::Sleep(200);
    });
}

template <typename Op, typename Server>
void CVXController::RunOperation(std::unique_ptr<Op>& slot, Server* server, typename Op::Request& request,
                                 CThreadProcess* requester)
{
    const bool started = Guarded([&] {
        // The previous operation is destroyed before the next is built; assigning directly would
        // have both alive on the same server for a moment.
        slot.reset();
        slot = std::make_unique<Op>(*this, server, requester, request);
        slot->Start();
    });
    // Without a completion the probe test would wait for good: it hears the command failed.
    if (!started)
        Post(requester, 6, -0x80);
}

void CVXController::StartProbeCalibration(CalibrationRequest& request, CThreadProcess* requester)
{
    RunOperation(m_calibration, m_probeCalibration.get(), request, requester);
}

void CVXController::StartSphereMeasurement(SphereRequest& request, CThreadProcess* requester)
{
    RunOperation(m_sphere, m_sphereMeasure.get(), request, requester);
}

bool CVXController::Move(const MoveRequest& r, CThreadProcess* requester)
{
    // The flag and requester are set before the move is executed, so that a move ending at once
    // finds them ready and its completion is not overwritten. A true result means that the move
    // was handed over, not that it has finished.
    m_moveDone = false;
    m_moveRequester = requester;
    VxRef<vx::IVXMove> move;
    if (!move.Create(Role::Move)) {
        ShowVxBox(vxtext::kNoConnection);
        return false;
    }
    return Guarded([&] {
        auto target = [&](int axis, double value) { VX_CALL(move, SetTarget(kAxisNames[axis], value)); };
        switch (r.type) {
        case 1: target(0, r.p1); break;
        case 2: target(1, r.p2); break;
        case 3: target(2, r.p3); break;
        case 4: target(0, r.p1), target(1, r.p2), target(2, r.p3); break;
        case 5: target(3, r.p1), target(4, r.p2), target(5, r.p3); break;
        case 6:
        case 7: {
            // The axes to be kept get their present position as target. At (1, 2, 3), type 6 with
            // p1 = 10 and p2 = 20 targets (10, 20, 3), and type 7 with p3 = 30 targets (1, 2, 30).
            // This needs the configured group to report X, Y, Z in that order.
            double now[3] = {};
            int32_t ignored = 0;
            VX_CALL(m_group, Position(now, 3, &ignored));
            target(3, r.type == 6 ? r.p1 : now[0]);
            target(4, r.type == 6 ? r.p2 : now[1]);
            target(5, r.type == 6 ? now[2] : r.p3);
            break;
        }
        default: break;
        }
        VX_CALL(move, SetAcceleration(r.acceleration));
        VX_CALL(move, SetSpeed(r.speed));
        VX_CALL(m_motion, Execute(move.get()));
    });
}

bool CVXController::MoveCircle(const CircleMoveRequest& r, CThreadProcess* requester)
{
    m_moveDone = false;
    m_moveRequester = requester;
    VxRef<vx::IVXCircleMove> move;
    if (!move.Create(Role::CircleMove)) {
        ShowVxBox(vxtext::kNoConnection);
        return false;
    }
    return Guarded([&] {
        VX_CALL(move, SetAxisPoints(22, "X", r.first.x(), r.second.x()));
        VX_CALL(move, SetAxisPoints(23, "Y", r.first.y(), r.second.y()));
        VX_CALL(move, SetAxisPoints(24, "Z", r.first.z(), r.second.z()));
        VX_CALL(move, SetVector(r.vector[0], r.vector[1], r.vector[2]));
        VX_CALL(move, SetMode(-1));
        VX_CALL(move, SetSpeed(r.speed));
        VX_CALL(move, SetAcceleration(r.acceleration));
        VX_CALL(m_motion, ExecuteCircle(move.get()));
    });
}

void CVXController::AbortMotion()
{
    Guarded([&] { VX_CALL(m_motion, Abort()); });
}

void CVXController::ReadPosition(int32_t kind, double out[3])
{
    Guarded([&] {
        int32_t ignored = 0;
        VX_CALL(kind == 5 ? m_group : m_groupPQR, Position(out, 3, &ignored));
    });
}

void CVXController::AxisParameter(ParameterRequest& r)
{
    Guarded([&] {
        if (r.read) {
            // Reading takes one axis: 1 to 3 map to indices 0 to 2, 4 to P and 5 to X. Selector 0
            // gives -1 and 9 gives 8, both refused before they can index m_axes.
            const int index = r.axis == 4 ? 0 : r.axis == 5 ? 3 : r.axis - 1;
            if (index < 0 || index > 5)
                throw VxComError(platform::com::E_INVALIDARG, "axis", "", "No such axis");
            VX_CALL(m_axes[index], ReadParameter(r.parameterId, &r.result));
        }
        // A record with both flags set returns the value from before the write, and the write
        // reaches every axis of the selector.
        if (r.write)
            for (int index : AxesOf(r.axis))
                VX_CALL(m_axes[index], WriteParameter(r.parameterId, r.value));
    });
}

void CVXController::StartLogging(const DataLoggerRequest& r, CThreadProcess* requester)
{
    m_logRequester = requester;
    m_receiver = r.receiver;
    Guarded([&] {
        // The first run uses the channel set made while connecting; each later run replaces it
        // with a new one.
        if (m_channelSetUsed)
            CreateOrWarn(m_channelSet, Role::ChannelSet);
        m_channelSetUsed = true;
        VX_CALL(m_channelSet, Reset(-1));
        VX_CALL(m_channelSet, SetSampleCount(r.sampleCount));
        // The buffer holds twice the requested samples, so 500 samples give a buffer of 1000.
        VX_CALL(m_channelSet, SetBufferSize(2 * r.sampleCount));
        VX_CALL(m_channelSet, SetPeriod(r.samplePeriod));
        // Keeps the loop inside the fixed arrays of the record: a count of -1 becomes 0 and 20
        // becomes 12.
        const int channels = std::min(std::max(r.channelCount, 0), DataLoggerRequest::kChannels);
        for (int i = 0; i < channels; ++i)
            VX_CALL(m_channelSet, AddChannel(r.channelKinds[i], r.channelNames[i]));
        VX_CALL(m_dataLogger, SetFile(r.name));
        VX_CALL(m_dataLogger, UseChannelSet(m_channelSet.get()));
        VX_CALL(m_dataLogger, Start());
    });
}

// The requester and receiver stay set, so that OnLoggerFinished can still post the end of the run
// after a stop.
void CVXController::StopLogging()
{
    Guarded([&] { VX_CALL(m_dataLogger, Stop()); });
}

// From here on, late logger events do no harm: data is dropped for lack of a receiver and posts go
// to a null requester.
void CVXController::ForgetLogging()
{
    m_logRequester = nullptr;
    m_receiver = nullptr;
}

void CVXController::OnLoggerData(vx::IVxDataBlock* block)
{
    // Data is handed straight to the test on the calling thread, not posted; a test that is
    // stopping gets no more of it.
    if (m_receiver != nullptr && !m_receiver->Stopping())
        m_receiver->OnDataReady(block);
}

void CVXController::OnLoggerFinished()
{
    CThreadProcess* requester = m_logRequester;
    Guarded([&] { VX_CALL(m_dataLogger, EndRun()); });
    pw::Sleep(200);
    Post(requester, 7, 0);
    ForgetLogging();
}

void CVXController::OnLoggerBufferFull()
{
    // Copied first because the box below stays open until dismissed, and the member could be
    // cleared meanwhile.
    CThreadProcess* requester = m_logRequester;
    ShowVxBox(vxtext::kBufferFull);
    Guarded([&] { VX_CALL(m_dataLogger, EndRun()); });
    Post(requester, 8, 0);
    ForgetLogging();
}

void CVXController::OnMoveEnded(int32_t status)
{
    // The post comes before the flag, so the status has been sent by the time m_moveDone reads
    // true.
    Post(m_moveRequester, 6, status);
    m_moveDone = true;
}

void CVXController::OnControllerError(int32_t severity, int32_t source, int32_t description)
{
    // The fixed text takes 49 characters and three 32-bit numbers at most 11 each, so 82 plus the
    // terminator fits.
    char text[128];
    std::snprintf(text, sizeof text, "Error:- VX Error severity=%d, source=%d, description=%d", severity, source,
                  description);
    DiagLog("VX Error", text);
    if (source != 1)
        return;
    const char* const titles[3] = {"P Axis Errors", "Q Axis Errors", "R Axis Errors"};
    for (int i = 0; i < 3; ++i) {
        std::string value;
        // Each axis has its own guarded read, so if one fails its title is logged with an empty
        // value and the next axis is still tried.
        Guarded([&] { VX_CALL(m_axes[i], ReadParameter(11, &value)); }, false);
        DiagLog(titles[i], value);
    }
}
