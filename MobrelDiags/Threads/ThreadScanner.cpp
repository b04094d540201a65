#include "MobrelDiags/Threads/ThreadScanner.h"

#include "platform/win/win_event.h"

namespace {

template <typename Request>
Request* As(intptr_t payload)
{
    return reinterpret_cast<Request*>(payload);
}

void SetDone(intptr_t payload)
{
    if (auto* request = As<ScannerRequest>(payload))
        request->done = true;
}

// Codes 10 and 12 take a bare flag, or none.
void SetFlag(intptr_t payload)
{
    if (auto* flag = reinterpret_cast<std::atomic<bool>*>(payload))
        *flag = true;
}

} // namespace

CThreadScanner::CThreadScanner() : MessageThread("CThreadScanner") {}

CThreadScanner::~CThreadScanner() { Stop(); }

bool CThreadScanner::InitInstance()
{
    platform::win::CoInitialize(nullptr);
    m_controller = std::make_unique<CVXController>();
    m_controller->LoadSettings();
    return true;
}

int CThreadScanner::ExitInstance()
{
    m_controller.reset();
    platform::win::CoUninitialize();
    return 0;
}

void CThreadScanner::OnMessage(uintptr_t code, intptr_t payload)
{
    CVXController* c = m_controller.get();
    if (c == nullptr)
        return;
    switch (code) {
    case 0: c->Connect(m_processThread, static_cast<int>(payload)); return;
    case 1: c->Disconnect(m_processThread); return;
    case 2:
        if (auto* r = As<HomeRequest>(payload))
            c->Home(r->selector, r->wait);
        break;
    case 3:
        if (auto* r = As<CalibrationRequest>(payload))
            c->StartProbeCalibration(*r, m_processThread);
        break;
    case 4:
        if (auto* r = As<SphereRequest>(payload))
            c->StartSphereMeasurement(*r, m_processThread);
        break;
    case 6:
        if (auto* r = As<MoveRequest>(payload))
            r->accepted = c->Move(*r, m_processThread);
        break;
    case 8:
        if (auto* r = As<CircleMoveRequest>(payload))
            r->accepted = c->MoveCircle(*r, m_processThread);
        break;
    case 7:
    case 9:
        // The requester re-posts this every 20 ms until the flag is set.
        if (auto* r = As<ScannerRequest>(payload))
            r->done = c->IsMoveDone();
        return;
    case 10:
        c->AbortMotion();
        SetFlag(payload);
        return;
    case 11:
        if (auto* r = As<DataLoggerRequest>(payload))
            c->StartLogging(*r, m_processThread);
        break;
    case 12:
        c->StopLogging();
        SetFlag(payload);
        return;
    case 13:
        if (auto* r = As<AxisEnableRequest>(payload))
            c->EnableAxes(r->on, r->selector);
        break;
    case 14:
        if (auto* r = As<PositionRequest>(payload))
            c->ReadPosition(r->kind, r->values);
        break;
    case 15:
        if (auto* r = As<ParameterRequest>(payload))
            c->AxisParameter(*r);
        break;
    default: return;
    }
    SetDone(payload);
}
