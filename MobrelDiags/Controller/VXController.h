// The program's one client of the machine's controller server. It lives on the scanner thread,
// which calls one operation per command and marks the command's request done afterwards;
// results reach the requesting test as thread messages (notifications):
//   1 connection status, 2 machine count, 3 identity record (heap), 4 sphere (heap, four
//   doubles), 6 end of a move or of a probe operation, 7 end of a logging run, 8 full buffer.
//
// Connect runs in four observable stages (statuses 2 to 7 and 11 to 15). Every operation
// catches its errors: a server error is logged as "VX Error" / "VX Exception \"...\"" and shown
// as "Erro:- VX Exception \"...\"" (Connect shows nothing and posts 11); anything else is
// logged as "System Exception". The waits that could last for ever are bounded on
// GetTickCount: the identity (10 s, then status 13) and each axis's homing (60 s).
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "MobrelDiags/Controller/ControllerRequests.h"
#include "MobrelDiags/Controller/VxCall.h"

class CThreadProcess;
class CVXErrorEvents;
class CVXProbeEvents;
class CVXMotionEvents;
class CVXDataEvents;
class CProbeCalibration;
class CSphereMeasurement;

// The failure texts of the controller link.
namespace vxtext {
inline constexpr const char* kNoConnection = "Erro:- Unable to open a conection";
inline constexpr const char* kBufferFull = "Error:- CVXDataEvents::OnBufferFull";
inline constexpr uint32_t kIdentityLimitMs = 10000;
inline constexpr uint32_t kHomingLimitMs = 60000;
} // namespace vxtext

// The two reports of a failure; box false in Connect.
void ReportVxError(const VxComError& error, bool box);
void ReportSystemError(bool box);
// A message box of the controller link.
void ShowVxBox(const std::string& text);

// Runs an operation, reporting its failure; false when it failed.
template <typename F>
bool Guarded(F&& operation, bool box = true)
{
    try {
        operation();
        return true;
    } catch (const VxComError& e) {
        ReportVxError(e, box);
    } catch (const std::exception&) {
        ReportSystemError(box);
    }
    return false;
}

class CVXController {
public:
    CVXController();
    // Releases every object without posting anything.
    virtual ~CVXController();
    CVXController(const CVXController&) = delete;
    CVXController& operator=(const CVXController&) = delete;

    // From the program's "MobrelDiags.ini": [Vexmar Controller] Controller ID, Probe Name,
    // Axis Group Name; [Connection] Mac Timeout, Info Timeout, Boot Timeout.
    void LoadSettings();
    bool SettingsLoaded() const { return m_settingsLoaded; }

    // Stage 0 runs stages 1 to 4 in turn while their statuses allow, 1 to 4 only that stage.
    virtual void Connect(CThreadProcess* requester, int stage);
    // Releases the objects; posts notification 1 with 12 when there is a requester.
    virtual void Disconnect(CThreadProcess* requester);

    void Home(int32_t selector, bool wait);
    void StartProbeCalibration(CalibrationRequest& request, CThreadProcess* requester);
    void StartSphereMeasurement(SphereRequest& request, CThreadProcess* requester);
    bool Move(const MoveRequest& request, CThreadProcess* requester);
    bool MoveCircle(const CircleMoveRequest& request, CThreadProcess* requester);
    bool IsMoveDone() const { return m_moveDone.load(); }
    void AbortMotion();
    void StartLogging(const DataLoggerRequest& request, CThreadProcess* requester);
    void StopLogging();
    void EnableAxes(bool on, int32_t selector);
    void ReadPosition(int32_t kind, double out[3]);
    void AxisParameter(ParameterRequest& request);

    // Events, on the scanner thread.
    void OnLoggerData(vx::IVxDataBlock* block);
    void OnLoggerFinished();
    void OnLoggerBufferFull();
    void OnMoveEnded(int32_t status);
    void OnControllerError(int32_t severity, int32_t source, int32_t description);

    std::string serialNumber;
    std::string configVersion;
    std::string controllerVersion;
    std::string controllerId;
    std::string probeName;
    std::string axisGroupName;
    int macTimeout = 0;
    int infoTimeout = 0;
    int bootTimeout = 0;

private:
    friend class CVXOperation;
    int StageUsbServer();
    int StageMachines(CThreadProcess* requester);
    int StageDeviceInfo();
    int StageBoot(CThreadProcess* requester);
    void CreateAndAttachAll();
    bool ReadIdentity();
    // In Disconnect's order: the error, probe and data sinks, the operations, the motion sink.
    void DropSinksAndOperations();
    void ReleaseAll();
    void ForgetLogging();
    // False when the axis did not report home within the limit.
    bool WaitHomed(const VxRef<vx::IVXAxis>& axis, uint32_t interval);
    template <typename Op, typename Server>
    void RunOperation(std::unique_ptr<Op>& slot, Server* server, typename Op::Request& request,
                      CThreadProcess* requester);

    bool m_settingsLoaded = false;
    VxRef<vx::IVXUsbServer> m_usbServer;
    VxRef<vx::IVXDeviceInfo> m_deviceInfo;
    VxRef<vx::IVXScannerId> m_scannerId;
    VxRef<vx::IVXController> m_controller;
    VxRef<vx::IVXMotion> m_motion;
    VxRef<vx::IVXSystem> m_system;
    VxRef<vx::IVXDataLogger> m_dataLogger;
    VxRef<vx::IVXChannelSet> m_channelSet;
    VxRef<vx::IVXSphereMeasure> m_sphereMeasure;
    VxRef<vx::IVXProbeCalibration> m_probeCalibration;
    VxRef<vx::IVXAxisGroup> m_groupPQR;
    VxRef<vx::IVXAxisGroup> m_group;
    VxRef<vx::IVXAxis> m_axes[6]; // P, Q, R, X, Y, Z
    VxRef<vx::IVXProbe> m_probe;
    std::unique_ptr<CVXErrorEvents> m_errorSink;
    std::unique_ptr<CVXProbeEvents> m_probeSink;
    std::unique_ptr<CVXMotionEvents> m_motionSink;
    std::unique_ptr<CVXDataEvents> m_dataSink;
    std::unique_ptr<CProbeCalibration> m_calibration;
    std::unique_ptr<CSphereMeasurement> m_sphere;
    CThreadProcess* m_moveRequester = nullptr;
    std::atomic<bool> m_moveDone{true};
    CThreadProcess* m_logRequester = nullptr;
    CDiagTest* m_receiver = nullptr;
    bool m_channelSetUsed = false;
};
