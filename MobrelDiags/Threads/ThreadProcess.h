// A test's process thread: every notification for the test arrives here as a thread message
// and becomes a call on the test, so all of the test's own logic runs on this one thread.
//   0 Begin, 1 OnScannerStatus(status), 2 deviceCount, 3 the identity record (freed),
//   4 four doubles of a measured sphere (freed), 6 OnSubTestEvent(code), 7 OnSubTestStep;
//   every other code is ignored.
#pragma once
#include <string>

#include "MobrelDiags/Threads/MessageThread.h"

class CDiagTest;

// Payload of code 3, on the heap; the process thread deletes it.
struct ScannerIdentity {
    virtual ~ScannerIdentity() = default;
    std::string serialNumber;
    std::string controllerVersion;
    std::string configVersion;
};

class CThreadProcess : public MessageThread {
public:
    CThreadProcess();
    ~CThreadProcess() override;
    // While the thread is still suspended.
    void SetTest(CDiagTest* test) { m_test = test; }

protected:
    void OnMessage(uintptr_t code, intptr_t payload) override;
    void OnDiscard(uintptr_t code, intptr_t payload) override;

private:
    CDiagTest* m_test = nullptr;
};
