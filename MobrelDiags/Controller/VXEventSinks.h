// The receivers of the controller server's events. Each sink is bound to one source object and
// one owner, answers only its event interface, IUnknown and IDispatch, keeps no reference count
// (AddRef and Release return 1) and turns a few dispatch identifiers into calls on its owner;
// every other identifier is accepted and ignored. The owner creates it, advises it, and at the
// end unadvises it (the cookie returns to kNotAdvised) and deletes it.
#pragma once
#include <cstdint>

#include "outside/vxcontroller/VxServer.h"

class CVXController;
class CVXOperation;

class CVXEventSink : public vx::IVxEventSink {
public:
    static constexpr uint32_t kNotAdvised = 0;
    CVXEventSink(const char* eventIid, const char* typeLibrary) : m_eventIid(eventIid), m_typeLibrary(typeLibrary) {}
    ~CVXEventSink() override;

    platform::com::HRESULT QueryInterface(const char* iid, void** out) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    // False when the source refuses it.
    bool Advise(vx::IVxObject* source);
    void Unadvise();
    uint32_t Cookie() const { return m_cookie; }
    const char* EventIid() const { return m_eventIid; }
    const char* TypeLibrary() const { return m_typeLibrary; }
    static constexpr int kTypeLibraryMajor = 1;
    static constexpr int kTypeLibraryMinor = 0;

private:
    const char* m_eventIid;
    const char* m_typeLibrary;
    vx::IVxObject* m_source = nullptr; // borrowed while advised
    uint32_t m_cookie = kNotAdvised;
};

// A sink whose events go to one owner (borrowed; null leaves them unanswered where the sink says
// so). Each member names its interface by the pair of identifiers of vx::ids and says which
// events it turns into calls.
template <typename Owner>
class CVXOwnedSink : public CVXEventSink {
public:
    CVXOwnedSink(const char* const (&ids)[2], Owner* owner) : CVXEventSink(ids[0], ids[1]), m_owner(owner) {}

protected:
    Owner* m_owner;
};

// 1 completion with 0, 2 completion with its code.
class CVXCalibrationEvents : public CVXOwnedSink<CVXOperation> {
public:
    explicit CVXCalibrationEvents(CVXOperation* owner) : CVXOwnedSink(vx::ids::kCalibrationEvents, owner) {}
    platform::com::HRESULT Invoke(int32_t dispid, const std::vector<vx::VxArg>& args) override;
};

// 1 a data block, 3 the buffer is full, 5 the run ended; 2, 4, 6 ignored.
class CVXDataEvents : public CVXOwnedSink<CVXController> {
public:
    explicit CVXDataEvents(CVXController* owner) : CVXOwnedSink(vx::ids::kDataEvents, owner) {}
    platform::com::HRESULT Invoke(int32_t dispid, const std::vector<vx::VxArg>& args) override;
};

// 1 (severity, source, description) the client's error report; 2 ignored.
class CVXErrorEvents : public CVXOwnedSink<CVXController> {
public:
    explicit CVXErrorEvents(CVXController* owner) : CVXOwnedSink(vx::ids::kErrorEvents, owner) {}
    platform::com::HRESULT Invoke(int32_t dispid, const std::vector<vx::VxArg>& args) override;
};

// 1 (one value) the owner's completion, once an owner is set.
class CVXSphereEvents : public CVXOwnedSink<CVXOperation> {
public:
    CVXSphereEvents() : CVXOwnedSink(vx::ids::kSphereEvents, nullptr) {}
    void SetOwner(CVXOperation* owner) { m_owner = owner; }
    platform::com::HRESULT Invoke(int32_t dispid, const std::vector<vx::VxArg>& args) override;
};

// 2 (value, status) the end of a move; 1 ignored.
class CVXMotionEvents : public CVXOwnedSink<CVXController> {
public:
    explicit CVXMotionEvents(CVXController* owner) : CVXOwnedSink(vx::ids::kMotionEvents, owner) {}
    platform::com::HRESULT Invoke(int32_t dispid, const std::vector<vx::VxArg>& args) override;
};

// Every event of the probe (1 to 6) is ignored.
class CVXProbeEvents : public CVXOwnedSink<CVXController> {
public:
    explicit CVXProbeEvents(CVXController* owner) : CVXOwnedSink(vx::ids::kProbeEvents, owner) {}
    platform::com::HRESULT Invoke(int32_t dispid, const std::vector<vx::VxArg>& args) override;
};
