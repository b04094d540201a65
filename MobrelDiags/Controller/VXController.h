// The client of the machine's controller, as the scanner thread drives it. This build holds
// the operations' shape only: reading the settings and every operation completes at once
// without reaching a controller, so a test that asks to connect hears nothing back. What a
// data-logger run delivers reaches its receiving test through DeliverLoggerData.
#pragma once
#include <atomic>

#include "MobrelDiags/Controller/ControllerRequests.h"

struct IUnknown; // a data block of the controller's data logger

class CThreadProcess;

class CVXController {
public:
    CVXController() = default;
    ~CVXController() = default;

    void LoadSettings();
    bool SettingsLoaded() const { return m_settingsLoaded; }

    void Connect(CThreadProcess* processThread, int stage);
    void Disconnect(CThreadProcess* processThread);
    void HomeAxes(HomeRequest& request);
    void StartProbeCalibration(CalibrationRequest& request, CThreadProcess* processThread);
    void StartSphereMeasurement(SphereRequest& request, CThreadProcess* processThread);
    bool MoveAxes(AxisMoveRequest& request, CThreadProcess* processThread);
    bool MoveXYZ(XYZMoveRequest& request, CThreadProcess* processThread);
    bool IsMotionDone() const { return m_motionDone.load(); }
    void StopMotion();
    void StartDataLogger(DataLoggerRequest& request, CThreadProcess* processThread);
    void StopDataLogger();
    void EnableAxes(bool on, int selector);
    void ReadPositions(PositionRequest& request);
    void AxisParameter(ParameterRequest& request);

    // The data sink: hands a data block to the receiving test, on the scanner thread, unless
    // that test is stopping.
    void DeliverLoggerData(IUnknown* data);

private:
    bool m_settingsLoaded = false;
    std::atomic<bool> m_motionDone{true};
    CDiagTest* m_receiver = nullptr;
};
