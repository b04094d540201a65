#include "MobrelDiags/Controller/VXEventSinks.h"

#include <cstring>

#include "MobrelDiags/Controller/VXController.h"
#include "MobrelDiags/Controller/VXOperation.h"

namespace ids = vx::ids;
using platform::com::HRESULT;
using platform::com::S_OK;

namespace {
constexpr HRESULT kNoInterface = static_cast<HRESULT>(0x80004002u);

int32_t LongArg(const std::vector<vx::VxArg>& args, std::size_t index)
{
    return index < args.size() ? args[index].l : 0;
}
} // namespace

CVXEventSink::~CVXEventSink() { Unadvise(); }

HRESULT CVXEventSink::QueryInterface(const char* iid, void** out)
{
    if (out == nullptr)
        return platform::com::E_POINTER;
    *out = nullptr;
    if (iid == nullptr)
        return kNoInterface;
    for (const char* mine : {m_eventIid, ids::kUnknown, ids::kDispatch}) {
        if (std::strcmp(iid, mine) == 0) {
            *out = static_cast<vx::IVxEventSink*>(this);
            return S_OK;
        }
    }
    return kNoInterface;
}

bool CVXEventSink::Advise(vx::IVxObject* source)
{
    Unadvise();
    uint32_t cookie = kNotAdvised;
    if (source == nullptr || vx::VxServer::Advise(source, this, &cookie) < 0)
        return false;
    m_source = source;
    m_cookie = cookie;
    return true;
}

void CVXEventSink::Unadvise()
{
    if (m_cookie == kNotAdvised)
        return;
    vx::VxServer::Unadvise(m_source, m_cookie);
    m_cookie = kNotAdvised;
    m_source = nullptr;
}

HRESULT CVXCalibrationEvents::Invoke(int32_t dispid, const std::vector<vx::VxArg>& args)
{
    if (m_owner != nullptr && dispid == 1)
        m_owner->Completed(0);
    else if (m_owner != nullptr && dispid == 2)
        m_owner->Completed(LongArg(args, 0));
    return S_OK;
}

HRESULT CVXDataEvents::Invoke(int32_t dispid, const std::vector<vx::VxArg>& args)
{
    if (dispid == 1)
        m_owner->OnLoggerData(args.empty() ? nullptr : args[0].block);
    else if (dispid == 3)
        m_owner->OnLoggerBufferFull();
    else if (dispid == 5)
        m_owner->OnLoggerFinished();
    return S_OK;
}

HRESULT CVXErrorEvents::Invoke(int32_t dispid, const std::vector<vx::VxArg>& args)
{
    if (dispid == 1)
        m_owner->OnControllerError(LongArg(args, 0), LongArg(args, 1), LongArg(args, 2));
    return S_OK;
}

HRESULT CVXSphereEvents::Invoke(int32_t dispid, const std::vector<vx::VxArg>&)
{
    if (dispid == 1 && m_owner != nullptr)
        m_owner->Completed(0);
    return S_OK;
}

HRESULT CVXMotionEvents::Invoke(int32_t dispid, const std::vector<vx::VxArg>& args)
{
    if (dispid == 2)
        m_owner->OnMoveEnded(LongArg(args, 1));
    return S_OK;
}

HRESULT CVXProbeEvents::Invoke(int32_t, const std::vector<vx::VxArg>&) { return S_OK; }
