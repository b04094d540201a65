// A test's scanner thread: it owns the controller client, and every operation on the
// controller, whoever asks for it, is posted here as a command (code, request record) and runs
// on this thread; the thread then sets the request's completion flag. Codes: 0 Connect(stage),
// 1 Disconnect, 2 home, 3 probe calibration, 4 sphere measurement, 6 axis move, 7 and 9 the
// motion-done query, 8 XYZ move, 10 stop motion, 11 start the data logger, 12 stop it,
// 13 enable axes, 14 read positions, 15 axis parameter; 5 and codes above 15 do nothing.
#pragma once
#include <memory>

#include "MobrelDiags/Controller/VXController.h"
#include "MobrelDiags/Threads/MessageThread.h"

class CThreadProcess;

class CThreadScanner : public MessageThread {
public:
    CThreadScanner();
    ~CThreadScanner() override;
    // While the thread is still suspended.
    void SetProcessThread(CThreadProcess* processThread) { m_processThread = processThread; }
    // The controller client; only on this thread, between InitInstance and ExitInstance.
    CVXController* Controller() { return m_controller.get(); }

protected:
    bool InitInstance() override;
    int ExitInstance() override;
    void OnMessage(uintptr_t code, intptr_t payload) override;

private:
    std::unique_ptr<CVXController> m_controller;
    CThreadProcess* m_processThread = nullptr;
};
