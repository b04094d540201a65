#include "MobrelDiags/Controller/VXController.h"

#include "MobrelDiags/Tests/DiagTest.h"

void ClearDataLoggerRequest(DataLoggerRequest& request)
{
    request.channelCount = 0;
    for (int& kind : request.channelKinds)
        kind = 0;
    for (double& s : request.settings)
        s = 0.0;
    request.receiver = nullptr;
    request.done = false;
}

void CVXController::LoadSettings()
{
    m_settingsLoaded = true;
}

void CVXController::Connect(CThreadProcess*, int) {}

void CVXController::Disconnect(CThreadProcess*)
{
    m_receiver = nullptr;
}

void CVXController::HomeAxes(HomeRequest&) {}

void CVXController::StartProbeCalibration(CalibrationRequest&, CThreadProcess*) {}

void CVXController::StartSphereMeasurement(SphereRequest&, CThreadProcess*) {}

bool CVXController::MoveAxes(AxisMoveRequest&, CThreadProcess*)
{
    m_motionDone = true;
    return true;
}

bool CVXController::MoveXYZ(XYZMoveRequest&, CThreadProcess*)
{
    m_motionDone = true;
    return true;
}

void CVXController::StopMotion()
{
    m_motionDone = true;
}

void CVXController::StartDataLogger(DataLoggerRequest& request, CThreadProcess*)
{
    m_receiver = request.receiver;
}

void CVXController::StopDataLogger()
{
    m_receiver = nullptr;
}

void CVXController::EnableAxes(bool, int) {}

void CVXController::ReadPositions(PositionRequest&) {}

void CVXController::AxisParameter(ParameterRequest&) {}

void CVXController::DeliverLoggerData(IUnknown* data)
{
    if (m_receiver != nullptr && !m_receiver->Stopping())
        m_receiver->OnDataReady(data);
}
