// A test's scanner thread: it owns the controller client, and every operation on the
// controller, whoever asks for it, is posted here as a command (code, request record) and runs
// on this thread; the thread then sets the request's completion flag. Codes: 0 Connect(stage),
// 1 Disconnect, 2 home, 3 probe calibration, 4 sphere measurement, 6 move (accepted set),
// 7 and 9 the move-done query (the flag takes the move-done flag), 8 circular move (accepted
// set), 10 abort motion, 11 start logging, 12 stop it (10 and 12 take an optional bare flag),
// 13 enable axes, 14 read position, 15 axis parameter; 5 and codes above 15 do nothing.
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
