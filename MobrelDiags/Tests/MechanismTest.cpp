#include "MobrelDiags/Tests/MechanismTest.h"

#include "MobrelDiags/DiagsApp.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"

namespace pw = platform::win;

void ChainSubTests(std::unique_ptr<CSubTest>* subTests, int count, const std::string& ini, int start)
{
    int progress = start;
    for (int i = 0; i < count; ++i) {
        subTests[i]->ReadSettings(ini, &progress);
        progress = subTests[i]->GetProgressEnd();
    }
}

void ConnectInOneGo(CDiagTest& test, const char* name, int connectPer, int connectTime)
{
    test.LogStarted(name);
    test.ShowStep("Connect", 0, connectPer, connectTime);
    if (CThreadScanner* scanner = test.scannerThread.load())
        scanner->Post(0, 0);
}

void CMechanismTest::Start(pw::HWND wizardWindow, pw::HWND pageWindow)
{
    wizard = wizardWindow;
    page = pageWindow;
    const std::string ini = TheApp().IniPath();
    CDiagsApp::ReadIniInt("Mechanism Test", "Connection Time", connectTime, ini);
    CDiagsApp::ReadIniInt("Mechanism Test", "Connection Per", connectPer, ini);
    StartThreads();
    CThreadProcess* process = processThread.load();
    CThreadScanner* scanner = scannerThread.load();
    subTests[0] = std::make_unique<CSubTestAxesEnable>(this, page, process, scanner);
    subTests[1] = std::make_unique<CSubTestAxisMove>(this, page, process, scanner);
    subTests[2] = std::make_unique<CSubTestPQRHome>(this, page, process, scanner);
    subTests[3] = std::make_unique<CSubTestAxesLength>(this, page, process, scanner);
    subTests[4] = std::make_unique<CSubTestPWMTraverse>(this, page, process, scanner);
    subTests[5] = std::make_unique<CSubTestXYZHome>(this, page, process, scanner);
    subTests[6] = std::make_unique<CSubTestPWMVolume>(this, page, process, scanner);
    ChainSubTests(subTests, kSubTests, ini, connectPer);
    PostBegin();
}

void CMechanismTest::Begin()
{
    ConnectInOneGo(*this, TestNames[1], connectPer, connectTime);
}

void CMechanismTest::OnScannerStatus(int status)
{
    if (status == 7) {
        LogConnectedMachine();
        Run(1);
    } else if (status >= 8 && status <= 10) {
        pw::MessageBoxA(nullptr, "Error:- Invalid Scanner Status", "MobrelDiags", pw::MB_OK);
    } else if (static_cast<unsigned>(status) > 10) {
        ReportConnectionFailure(static_cast<unsigned>(status));
    }
}

void CMechanismTest::OnSubTestEvent(int code)
{
    if (code != 5 && current != nullptr && current->OnMoveDone(code))
        Advance();
}

void CMechanismTest::OnSubTestStep()
{
    if (current != nullptr && current->OnLoggingDone())
        Advance();
}

void CMechanismTest::Run(int next)
{
    if (next < 1 || next > kSubTests)
        return;
    step = next;
    current = subTests[next - 1].get();
    currentSubTest = current;
    current->Start();
}

void CMechanismTest::Advance()
{
    switch (step) {
    case 3:
        if (const double* home = static_cast<CSubTestPQRHome*>(subTests[2].get())->GetHomeValues())
            homeValues = CMaPoint(home[0], home[1], home[2]);
        break;
    case 4: {
        auto* length = static_cast<CSubTestAxesLength*>(subTests[3].get());
        lengthReference = length->GetReferenceValue();
        const CMaPoint position = length->GetStartPosition();
        static_cast<CSubTestPWMTraverse*>(subTests[4].get())->SetReference(&lengthReference, &position);
        break;
    }
    case 5:
        static_cast<CSubTestXYZHome*>(subTests[5].get())->SetReference(&lengthReference, &homeValues);
        break;
    case 6:
        static_cast<CSubTestPWMVolume*>(subTests[6].get())->SetReference(&lengthReference);
        break;
    case 7:
        Finish("", "", true);
        return;
    default:
        break;
    }
    if (step >= 1 && step < kSubTests)
        Run(step + 1);
}
