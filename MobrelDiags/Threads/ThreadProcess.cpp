#include "MobrelDiags/Threads/ThreadProcess.h"

#include <memory>

#include "MobrelDiags/Tests/DiagTest.h"

namespace {

// Frees the heap payloads of codes 3 and 4 whoever handles them.
void FreePayload(uintptr_t code, intptr_t payload)
{
    if (code == 3)
        delete reinterpret_cast<ScannerIdentity*>(payload);
    else if (code == 4)
        delete[] reinterpret_cast<double*>(payload);
}

} // namespace

CThreadProcess::CThreadProcess() : MessageThread("CThreadProcess") {}

CThreadProcess::~CThreadProcess() { Stop(); }

void CThreadProcess::OnMessage(uintptr_t code, intptr_t payload)
{
    CDiagTest* test = m_test;
    if (test == nullptr) {
        FreePayload(code, payload);
        return;
    }
    switch (code) {
    case 0: test->Begin(); break;
    case 1: test->OnScannerStatus(static_cast<int>(payload)); break;
    case 2: test->deviceCount = static_cast<int>(payload); break;
    case 3:
        if (auto* identity = reinterpret_cast<ScannerIdentity*>(payload)) {
            test->serialNumber = identity->serialNumber;
            test->controllerVersion = identity->controllerVersion;
            test->configVersion = identity->configVersion;
        }
        FreePayload(code, payload);
        break;
    case 4:
        if (const auto* sphere = reinterpret_cast<const double*>(payload)) {
            test->sphereX = sphere[0];
            test->sphereY = sphere[1];
            test->sphereZ = sphere[2];
            test->sphereRadius = sphere[3];
        }
        FreePayload(code, payload);
        break;
    case 6: test->OnSubTestEvent(static_cast<int>(payload)); break;
    case 7: test->OnSubTestStep(); break;
    default: break; // 5, and 8 of a full logger buffer, upward
    }
}

void CThreadProcess::OnDiscard(uintptr_t code, intptr_t payload) { FreePayload(code, payload); }
