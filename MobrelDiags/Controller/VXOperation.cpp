#include "MobrelDiags/Controller/VXOperation.h"

#include "MobrelDiags/Controller/VXController.h"
#include "MobrelDiags/Controller/VXEventSinks.h"
#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/Threads/ThreadProcess.h"
#include "platform/win/win_thread.h"

CVXOperation::CVXOperation(CVXController& client, CThreadProcess* requester)
    : m_requester(requester), m_controllerId(client.controllerId)
{
    m_group.Share(client.m_group.get());
    m_probe.Share(client.m_probe.get());
    m_motion.Share(client.m_motion.get());
}

CVXOperation::~CVXOperation() { Unhook(); }

void CVXOperation::Unhook()
{
    if (m_sink)
        m_sink->Unadvise();
    m_sink.reset();
}

void CVXOperation::Post(uintptr_t code, intptr_t payload) const
{
    if (m_requester != nullptr)
        m_requester->Post(code, payload);
}

void CProbeCalibration::Completed(int code) { Post(6, code == 0 ? 7 : -code); }

void CProbeCalibration::Start()
{
    CalibrationRequest& r = m_request;
    VX_CALL(m_probe, SetBallRadius(r.stylusBallDia / 2.0));
    VX_CALL(m_probe, ResetReadings());
    VX_CALL(m_probe, SetOffset(0.0, 0.0, 0.0));
    VX_CALL(m_probe, SetMode(1));
    VX_CALL(m_probe, SetSettleTime(r.settleTime));
    platform::win::Sleep(static_cast<uint32_t>(std::max(0, r.settleTime)) + 100);
    VX_CALL(m_probe, ReadDeflection(r.results));
    VX_CALL(m_probe, EndCalibrationRead());

    auto sink = std::make_unique<CVXCalibrationEvents>(this);
    if (sink->Advise(m_server.get()))
        m_sink = std::move(sink);
    else
        ShowVxBox("Error:- Unable to connect to probe calibration events");

    VX_CALL(m_server, SetAxisGroup(m_group.get()));
    VX_CALL(m_server, SetProbe(m_probe.get()));
    VX_CALL(m_server, SetMotion(m_motion.get()));
    VX_CALL(m_server, SetControllerId(m_controllerId));
    VX_CALL(m_server, SetValue(27, r.accel));
    VX_CALL(m_server, SetValue(25, r.vel));
    VX_CALL(m_server, SetValue(47, r.rapidAccel));
    VX_CALL(m_server, SetValue(45, r.rapidVel));
    VX_CALL(m_server, SetValue(49, r.pitchLimit));
    VX_CALL(m_server, SetValue(58, r.clearanceAngle));
    VX_CALL(m_server, SetTriple(52, r.stemVector[0], r.stemVector[1], r.stemVector[2]));
    VX_CALL(m_server, SetTriple(54, r.stylusStem[0], r.stylusStem[1], r.stylusStem[2]));
    VX_CALL(m_server, SetTriple(56, r.aproxPos.x(), r.aproxPos.y(), r.aproxPos.z()));
    VX_CALL(m_server, SetValue(39, r.aproxPos.z() - 10.0));
    VX_CALL(m_server, SetValue(51, r.fixedRadius ? (r.stylusBallDia + r.ballDiameter) / 2.0 : 0.0));
    VX_CALL(m_server, SetShowProgress(r.showProgress ? -1 : 0));
    const std::string& results = TheApp().resultsFolder;
    VX_CALL(m_server, SetResultsFile(results + "/results"));
    VX_CALL(m_server,
            Start(results + "/calib", r.order, r.ballDiameter / 2.0, r.stemRadius, r.deflectionA, r.deflectionB));
}

void CSphereMeasurement::Completed(int)
{
    Guarded([&] {
        double diameter = 0.0;
        double centre[3] = {};
        VX_CALL(m_server, Diameter(&diameter));
        VX_CALL(m_server, Centre(centre));
        // The tests keep a radius: the diameter read is halved here.
        auto* sphere = new double[4]{centre[0], centre[1], centre[2], diameter / 2.0};
        if (m_requester == nullptr || !m_requester->Post(4, reinterpret_cast<intptr_t>(sphere)))
            delete[] sphere;
        Post(6, 7);
    });
}

void CSphereMeasurement::Start()
{
    auto sink = std::make_unique<CVXSphereEvents>();
    if (sink->Advise(m_server.get())) {
        sink->SetOwner(this);
        m_sink = std::move(sink);
    } else {
        ShowVxBox(vxtext::kNoConnection);
    }
    SphereRequest& r = m_request;
    VX_CALL(m_server, SetAxisGroup(m_group.get()));
    VX_CALL(m_server, SetProbe(m_probe.get()));
    VX_CALL(m_server, SetMotion(m_motion.get()));
    VX_CALL(m_server, SetValue(33, r.rapidVel));
    VX_CALL(m_server, SetValue(11, r.vel));
    VX_CALL(m_server, SetValue(13, r.accel));
    VX_CALL(m_server, SetValue(22, r.clearance));
    VX_CALL(m_server, SetValue(18, r.ballDiameter / 2.0));
    VX_CALL(m_server, SetTriple(15, r.aproxPos.x(), r.aproxPos.y(), r.aproxPos.z()));
    VX_CALL(m_server, SetTriple(25, r.stemVector[0], r.stemVector[1], r.stemVector[2]));
    VX_CALL(m_server, SetTriple(27, r.stylusStem[0], r.stylusStem[1], r.stylusStem[2]));
    VX_CALL(m_server, SetValue(24, r.clearanceAngle));
    VX_CALL(m_server, SetValue(20, r.stemRadius));
    VX_CALL(m_server, Start());
}
