// Stand-in for the machine's controller server, the "Vexmar Controller" COM server: its objects,
// their interfaces, their event connection points and, since no such server exists here, a
// deterministic simulator that serves them.
//
// Objects are reference counted (AddRef, Release; Release is recorded). VxServer::Create(role)
// takes the place of creating the class, running it and asking for its interface: null on
// failure. Methods keep the server's interface positions in their comments and return
// HRESULTs; the caller raises a negative one as an error. Events reach a sink through
// Invoke(dispid, args) on the thread that created the source object, from that thread's
// queue, the way a single-threaded apartment delivers them.
//
// The program serves SimScenario::Default() (one machine, booted, every operation succeeding, a
// well-behaved mechanism and probe that pass every diagnostic sub-test with the sample settings);
// tests install their own scenario. Logging runs sample the simulated machine (VxSimMachine.h) in
// real time. The simulator records every call, create and release.
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/com/com_init.h"

namespace vx {

using platform::com::HRESULT;

// Class and interface identifiers of the server (documentation: nothing looks them up).
namespace ids {
inline constexpr const char* kUsbServer[2] = {"{C093D9C3-4908-11D7-A184-444553540000}",
                                              "{C093D9C2-4908-11D7-A184-444553540000}"};
inline constexpr const char* kDeviceInfo[2] = {"{988CE91E-A996-11D4-AC41-00105A303B33}",
                                               "{988CE91D-A996-11D4-AC41-00105A303B33}"};
inline constexpr const char* kScannerId[2] = {"{022ED60F-3806-11D6-BCFF-005004674EF2}",
                                              "{022ED60E-3806-11D6-BCFF-005004674EF2}"};
inline constexpr const char* kController[2] = {"{A7DB484E-C50A-11D4-B1FC-0050DA07D6CF}",
                                               "{B34D20AD-C50E-11D4-B1FC-0050DA07D6CF}"};
inline constexpr const char* kMotion[2] = {"{1F5110CE-2FEA-11D4-BF97-005004674EEE}",
                                           "{1F5110CD-2FEA-11D4-BF97-005004674EEE}"};
inline constexpr const char* kMove[2] = {"{1F5110D5-2FEA-11D4-BF97-005004674EEE}",
                                         "{1F5110D4-2FEA-11D4-BF97-005004674EEE}"};
inline constexpr const char* kCircleMove[2] = {"{DC964963-512A-11D4-A183-444553540000}",
                                               "{DC964962-512A-11D4-A183-444553540000}"};
inline constexpr const char* kAxisGroup[2] = {"{835E1361-7776-11D5-AD21-00105A303B33}",
                                              "{835E1360-7776-11D5-AD21-00105A303B33}"};
inline constexpr const char* kAxis[2] = {"{A38AD546-40F9-11D4-B143-0050DA07D6CF}",
                                         "{A38AD545-40F9-11D4-B143-0050DA07D6CF}"};
inline constexpr const char* kProbe[2] = {"{4F11452E-99FF-11D4-A411-0050045536CF}",
                                          "{4F11452D-99FF-11D4-A411-0050045536CF}"};
inline constexpr const char* kSystem[2] = {"{711FA6D0-3C7D-11D4-B13C-0050DA07D6CF}",
                                           "{711FA6CF-3C7D-11D4-B13C-0050DA07D6CF}"};
inline constexpr const char* kDataLogger[2] = {"{D3054C7E-3080-11D4-A369-0050045536CF}",
                                               "{D3054C7D-3080-11D4-A369-0050045536CF}"};
inline constexpr const char* kChannelSet[2] = {"{D3054C82-3080-11D4-A369-0050045536CF}",
                                               "{D3054C81-3080-11D4-A369-0050045536CF}"};
inline constexpr const char* kSphereMeasure[2] = {"{28834EFF-85EA-49AE-BA96-81990446DE40}",
                                                  "{53427BCE-110D-40AF-8797-AC70CA3455E2}"};
inline constexpr const char* kProbeCalibration[2] = {"{C7E85A8E-A68C-11D5-AC69-0050045533D2}",
                                                     "{C7E85A8D-A68C-11D5-AC69-0050045533D2}"};
inline constexpr const char* kDataBlock = "{14306902-03E7-11D5-A47A-0050045536CF}";
inline constexpr const char* kUnknown = "{00000000-0000-0000-C000-000000000046}";
inline constexpr const char* kDispatch = "{00020400-0000-0000-C000-000000000046}";
// Event interfaces and the type libraries that describe them (version 1.0).
inline constexpr const char* kCalibrationEvents[2] = {"{C7E85A8F-A68C-11D5-AC69-0050045533D2}",
                                                      "{C7E85A80-A68C-11D5-AC69-0050045533D2}"};
inline constexpr const char* kDataEvents[2] = {"{D3054C7F-3080-11D4-A369-0050045536CF}",
                                               "{D3054C70-3080-11D4-A369-0050045536CF}"};
inline constexpr const char* kErrorEvents[2] = {"{B34D20AE-C50E-11D4-B1FC-0050DA07D6CF}",
                                                "{B34D20A0-C50E-11D4-B1FC-0050DA07D6CF}"};
inline constexpr const char* kSphereEvents[2] = {"{BDC81529-FDB6-45E9-8B17-26FB3860179D}",
                                                 "{EE08BA40-5299-11D6-AE3B-00105A303B33}"};
inline constexpr const char* kMotionEvents[2] = {"{1F5110CF-2FEA-11D4-BF97-005004674EEE}",
                                                 "{1F5110C0-2FEA-11D4-BF97-005004674EEE}"};
inline constexpr const char* kProbeEvents[2] = {"{4F11452F-99FF-11D4-A411-0050045536CF}",
                                                "{4F114520-99FF-11D4-A411-0050045536CF}"};
} // namespace ids

// The objects the program creates, one class each.
enum class Role {
    UsbServer,
    DeviceInfo,
    ScannerId,
    Controller,
    Motion,
    Move,
    CircleMove,
    AxisGroup,
    Axis,
    Probe,
    System,
    DataLogger,
    ChannelSet,
    SphereMeasure,
    ProbeCalibration
};
// "usbserver", "deviceinfo", ... as the record and the knobs name them.
const char* RoleName(Role role);

class IVxObject {
public:
    virtual uint32_t AddRef() = 0;
    // Recorded as "release <role>" or "release <role>[<name>]" (the name given at attach).
    virtual uint32_t Release() = 0;
    virtual Role GetRole() const = 0;
    // The interface identifier it was asked for.
    virtual const char* Iid() const = 0;

protected:
    virtual ~IVxObject() = default;
};

// A logged block: rows of samples, one column per channel.
class IVxDataBlock : public IVxObject {
public:
    virtual HRESULT CopyValues(double* out, int32_t capacity) = 0; // 7: rows × columns, row by row
    virtual HRESULT Rows(int32_t* rows) = 0;                       // 8
    virtual HRESULT Columns(int32_t* columns) = 0;                 // 9
};

// One event argument.
struct VxArg {
    int32_t l = 0;
    double d = 0.0;
    IVxDataBlock* block = nullptr; // borrowed for the length of the call
};

// A dispatch event interface as the program implements it.
class IVxEventSink {
public:
    virtual HRESULT QueryInterface(const char* iid, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual HRESULT Invoke(int32_t dispid, const std::vector<VxArg>& args) = 0;

protected:
    virtual ~IVxEventSink() = default;
};

class IVXUsbServer : public IVxObject {
public:
    virtual HRESULT MachineCount(int32_t* count, int32_t* ignored) = 0; // 7
};

class IVXDeviceInfo : public IVxObject {
public:
    virtual HRESULT Attach(const std::string& controllerId) = 0; // 7
    virtual HRESULT ConfigurationName(std::string* name) = 0;    // 8
    virtual HRESULT ControllerVersion(std::string* version) = 0; // 16
    virtual HRESULT Boot() = 0;                                  // 17
    virtual HRESULT BootState(int32_t* state) = 0;               // 26: 0 booting, 1 booted, 2 error
};

class IVXScannerId : public IVxObject {
public:
    virtual HRESULT RequestIdentity(int32_t a, int32_t b) = 0;   // 7
    virtual HRESULT Attach(const std::string& controllerId) = 0; // 8
    virtual HRESULT SerialNumber(std::string* serial) = 0;       // 10
    virtual HRESULT IdentityReady(int16_t* ready) = 0;           // 17: -1 when ready
};

class IVXController : public IVxObject {
public:
    virtual HRESULT Attach(const std::string& controllerId) = 0; // 7
};

class IVXMove : public IVxObject {
public:
    virtual HRESULT SetTarget(const std::string& axis, double target) = 0; // 7
    virtual HRESULT SetSpeed(double speed) = 0;                            // 9
    virtual HRESULT SetAcceleration(double acceleration) = 0;              // 11
};

class IVXCircleMove : public IVxObject {
public:
    // 22, 23, 24 for "X", "Y", "Z": the coordinate of the first point, then of the second.
    virtual HRESULT SetAxisPoints(int position, const std::string& axis, double first, double second) = 0;
    virtual HRESULT SetVector(double a, double b, double c) = 0; // 21
    virtual HRESULT SetMode(int32_t mode) = 0;                   // 14
    virtual HRESULT SetSpeed(double speed) = 0;                  // 16
    virtual HRESULT SetAcceleration(double acceleration) = 0;    // 18
};

class IVXMotion : public IVxObject {
public:
    virtual HRESULT Execute(IVXMove* move) = 0;                  // 7
    virtual HRESULT Attach(const std::string& controllerId) = 0; // 8
    virtual HRESULT Abort() = 0;                                 // 9
    virtual HRESULT ExecuteCircle(IVXCircleMove* move) = 0;      // 13
};

class IVXAxisGroup : public IVxObject {
public:
    virtual HRESULT Attach(const std::string& name, const std::string& controllerId) = 0; // 9
    virtual HRESULT Position(double out[3], int32_t count, int32_t* ignored) = 0;         // 13
};

class IVXAxis : public IVxObject {
public:
    virtual HRESULT WriteParameter(int32_t number, const std::string& value) = 0;         // 7
    virtual HRESULT ReadParameter(int32_t number, std::string* value) = 0;                // 8
    virtual HRESULT Attach(const std::string& name, const std::string& controllerId) = 0; // 9
    virtual HRESULT Servo(int16_t on) = 0;                                                // 10
    virtual HRESULT Command(int32_t a, int32_t b, int16_t* out) = 0;                      // 14
};

class IVXProbe : public IVxObject {
public:
    virtual HRESULT Attach(const std::string& name, const std::string& controllerId) = 0; // 7
    virtual HRESULT PrepareHoming() = 0;                                                  // 8
    virtual HRESULT EndCalibrationRead() = 0;                                             // 9
    virtual HRESULT SetSettleTime(int32_t milliseconds) = 0;                              // 10
    virtual HRESULT ResetReadings() = 0;                                                  // 21
    virtual HRESULT SetOffset(double x, double y, double z) = 0;                          // 37
    virtual HRESULT ReadDeflection(double out[3]) = 0;                                    // 38
    virtual HRESULT SetBallRadius(double radius) = 0;                                     // 39
    virtual HRESULT SetMode(int32_t mode) = 0;                                            // 50
};

class IVXSystem : public IVxObject {
public:
    virtual HRESULT Attach(const std::string& controllerId) = 0; // 9
};

class IVXChannelSet : public IVxObject {
public:
    virtual HRESULT Reset(int32_t value) = 0;          // 12
    virtual HRESULT SetSampleCount(int32_t count) = 0; // 8
    virtual HRESULT SetBufferSize(int32_t count) = 0;  // 29
    virtual HRESULT SetPeriod(int32_t period) = 0;     // 10
    // 13 axis parameter, 19 probe, 21 drive output, 20 analogue input (kinds 1 to 4).
    virtual HRESULT AddChannel(int kind, const std::string& name) = 0;
};

class IVXDataLogger : public IVxObject {
public:
    virtual HRESULT UseChannelSet(IVXChannelSet* set) = 0;       // 7
    virtual HRESULT Start() = 0;                                 // 8
    virtual HRESULT Stop() = 0;                                  // 9
    virtual HRESULT Attach(const std::string& controllerId) = 0; // 10
    virtual HRESULT SetFile(const std::string& path) = 0;        // 12
    virtual HRESULT EndRun() = 0;                                // 13
};

class IVXSphereMeasure : public IVxObject {
public:
    virtual HRESULT SetMotion(IVXMotion* motion) = 0;      // 7
    virtual HRESULT SetAxisGroup(IVXAxisGroup* group) = 0; // 8
    virtual HRESULT SetProbe(IVXProbe* probe) = 0;         // 9
    // 11 Vel, 13 Accel, 18 half the ball diameter, 20 stem radius, 22 clearance,
    // 24 clearance angle, 33 rapid velocity.
    virtual HRESULT SetValue(int position, double value) = 0;
    // 15 approximate position, 25 ball stem vector, 27 stylus stem.
    virtual HRESULT SetTriple(int position, double a, double b, double c) = 0;
    virtual HRESULT Start() = 0;                    // 29
    virtual HRESULT Centre(double out[3]) = 0;      // 16
    virtual HRESULT Diameter(double* diameter) = 0; // 34
};

class IVXProbeCalibration : public IVxObject {
public:
    virtual HRESULT SetControllerId(const std::string& controllerId) = 0; // 29
    virtual HRESULT SetProbe(IVXProbe* probe) = 0;                        // 35
    virtual HRESULT SetMotion(IVXMotion* motion) = 0;                     // 36
    virtual HRESULT SetAxisGroup(IVXAxisGroup* group) = 0;                // 37
    // 25 Vel, 27 Accel, 39 approximate z, 45 rapid velocity, 47 rapid acceleration, 49 pitch
    // limit, 51 fixed radius, 58 clearance angle.
    virtual HRESULT SetValue(int position, double value) = 0;
    virtual HRESULT SetShowProgress(int32_t show) = 0;           // 41
    virtual HRESULT SetResultsFile(const std::string& path) = 0; // 43
    // 52 ball stem vector, 54 stylus stem, 56 approximate position.
    virtual HRESULT SetTriple(int position, double a, double b, double c) = 0;
    // 33: starts the calibration.
    virtual HRESULT Start(const std::string& calibFile, int32_t order, double ballRadius, double stemRadius,
                          double deflectionA, double deflectionB) = 0;
};

// One recorded step: "create motion", "motion.8(C1)", "axis[P].7(403,0)", "release axis[P]",
// "advise controller", "unadvise motion"; a failed one ends in " failed". The polls of an
// identity and of a homing are recorded once each.
using VxRecord = std::vector<std::string>;

// A script for the simulator. Lists indexed by attempt repeat their last entry.
struct SimScenario {
    std::set<Role> createFails; // Create gives null
    std::set<Role> adviseFails; // Advise on an object of that role fails
    std::set<Role> unadviseFails;
    // "role.position" (for example "axis.14", "deviceinfo.7") returns E_FAIL with a description.
    std::set<std::string> callFails;
    std::vector<int32_t> machineCounts{1}; // per call of the USB server's 7
    std::vector<int32_t> bootStates{1};    // per call of 26
    int identityPolls = 0;                 // 17 gives -1 after this many polls; < 0 never
    std::string serialNumber = "SIM0001";
    std::string controllerVersion = "4.2.0";
    std::string configName = "MOBREL";
    std::string homeDir;                                              // where config/<name>.ini is written; empty: none
    std::string configVersion = "1.0";                                // written into that file; empty: no Version key
    std::map<std::string, std::map<int32_t, std::string>> parameters; // axis → number → text
    int homePolls = 2;                                                // reads of 403 before it turns "1"; < 0 never
    double positionPQR[3] = {0, 0, 0};
    double positionXYZ[3] = {10, 20, 30};
    int moveMs = 20; // real time from a move to its end event; < 0 never ends
    int32_t moveStatus = 1;
    // 0: a logging run samples the simulated machine, a block every logBlockMs, until its sample
    // count or a stop; above 0: that many blocks of seeded random values at once.
    int loggerBlocks = 0;
    bool loggerBufferFull = false; // event 3 instead of 5 after the blocks
    uint32_t seed = 1;             // the random values
    int logBlockMs = 10;
    double sampleMs = 1.0;            // real time of one unit of the sample period
    int32_t calibrationErrorBits = 0; // 0: event 1; else event 2 with the bits
    double sphereCentre[3] = {1.5, -2.5, 3.25};
    double sphereDiameter = 12.0;
    // The machine the logged channels show.
    double travel[3] = {120, 120, 120}; // P, Q, R stop there
    double moveError = 0.0;             // added to every P, Q, R target: moves of wrong length
    double followingError = 0.002;      // column 47 minus 51 while an axis moves
    int driftSpikeRows = 0;             // the first rows of a run add driftSpike to P.51
    double driftSpike = 1.0;
    double driveCentre = 2048.0; // drive outputs swing about it
    double driveSwing = 200.0;
    double encoderAmplitude = 1638.4; // of the encoder sine and cosine
    double settleMs = 20.0;           // of the probe's ring down on channel 3
    // Written with the configuration: [<driveOutputName>] OutputLimit, and config/Pravik90M.ini.
    std::string driveOutputName = "PWM Drive";
    double outputLimit = 50.0;

    static SimScenario Default();
};

class VxServer {
public:
    // A new object of the role, with one reference; null when it cannot be created.
    static IVxObject* Create(Role role);
    template <typename T>
    static T* CreateAs(Role role)
    {
        return static_cast<T*>(Create(role));
    }

    // Connection points. The cookie is never 0. Advise fails for a null source or sink, a
    // sink that does not answer the source's event interface, or a knob.
    static HRESULT Advise(IVxObject* source, IVxEventSink* sink, uint32_t* cookie);
    static HRESULT Unadvise(IVxObject* source, uint32_t cookie);

    // Replaces the scenario and clears the record; live objects keep their state.
    static void SetScenario(const SimScenario& scenario);
    static void ResetToDefault();
    static VxRecord Record();
    static void ClearRecord();
    // Raises the controller's error event 1 on every live controller object.
    static void RaiseError(int32_t severity, int32_t source, int32_t description);
    // Objects created and not yet released to zero.
    static int LiveObjects();
    // The description of the calling thread's last failed call, then empty (the error object
    // a failing server method leaves behind).
    static std::string TakeErrorDescription();
};

} // namespace vx
