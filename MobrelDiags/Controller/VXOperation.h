// The two probe procedures that run inside the controller server. The client creates one for a
// command 3 or 4, hands it the request record (borrowed: the sub-test keeps it alive until the
// operation has finished) and calls Start; the server's completion event comes back through the
// operation's sink as Completed, which posts the notifications for the requesting test.
#pragma once
#include <memory>
#include <string>

#include "MobrelDiags/Controller/ControllerRequests.h"
#include "MobrelDiags/Controller/VxCall.h"

class CThreadProcess;
class CVXController;
class CVXEventSink;

class CVXOperation {
public:
    // Takes its own references to the client's configured group, probe and motion object.
    CVXOperation(CVXController& client, CThreadProcess* requester);
    // Unadvises and deletes the sink, releases the interfaces.
    virtual ~CVXOperation();
    CVXOperation(const CVXOperation&) = delete;
    CVXOperation& operator=(const CVXOperation&) = delete;

    virtual void Completed(int code) = 0;
    // Raises VxComError on a failed server call.
    virtual void Start() = 0;

protected:
    void Post(uintptr_t code, intptr_t payload) const;
    // Unadvises and deletes the sink: derived destructors call it while their source lives.
    void Unhook();

    CThreadProcess* m_requester;
    VxRef<vx::IVXAxisGroup> m_group;
    VxRef<vx::IVXProbe> m_probe;
    VxRef<vx::IVXMotion> m_motion;
    std::string m_controllerId;
    std::unique_ptr<CVXEventSink> m_sink;
};

// An operation on one server object of a procedure, with the request record it was handed.
template <typename Server, typename Record>
class CVXProcedure : public CVXOperation {
public:
    using Request = Record;
    CVXProcedure(CVXController& client, Server* server, CThreadProcess* requester, Record& request)
        : CVXOperation(client, requester), m_request(request)
    {
        m_server.Share(server);
    }
    // The sink is advised on the server object: it goes while the object is still held.
    ~CVXProcedure() override { Unhook(); }

protected:
    VxRef<Server> m_server;
    Record& m_request;
};

class CProbeCalibration : public CVXProcedure<vx::IVXProbeCalibration, CalibrationRequest> {
public:
    using CVXProcedure::CVXProcedure;
    // 6 with 7 for code 0, else 6 with the negated code.
    void Completed(int code) override;
    void Start() override;
};

class CSphereMeasurement : public CVXProcedure<vx::IVXSphereMeasure, SphereRequest> {
public:
    using CVXProcedure::CVXProcedure;
    // 4 with (x, y, z, diameter / 2) of the measured sphere, then 6 with 7.
    void Completed(int code) override;
    void Start() override;
};
