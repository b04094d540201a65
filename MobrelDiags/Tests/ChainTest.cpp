/*
 * Prepares a chain of sub-tests behind a connection step and runs them one at a time by number.
 */
#include "MobrelDiags/Tests/ChainTest.h"

#include "MobrelDiags/DiagsApp.h"

void CChainTest::Start(platform::win::HWND wizardWindow, platform::win::HWND pageWindow)
{
    wizard = wizardWindow;
    page = pageWindow;
    const std::string ini = TheApp().IniPath();
    const char* section = TestNames[m_index];
    CDiagsApp::ReadIniInt(section, "Connection Time", connectTime, ini);
    CDiagsApp::ReadIniInt(section, "Connection Per", connectPer, ini);
    StartThreads();
    // Must follow StartThreads, which publishes these pointers.
    CreateSubTests(processThread.load(), scannerThread.load());
    // With connectPer at 10 and a first sub-test whose share ends at 30, the second one is handed
    // 30 as its start.
    int progress = connectPer;
    for (const std::unique_ptr<CSubTest>& sub : subTests) {
        sub->ReadSettings(ini, &progress);
        progress = sub->GetProgressEnd();
    }
    PostBegin();
}

void CChainTest::Begin()
{
    LogStarted(TestNames[m_index]);
    ShowStep("Connect", 0, connectPer, connectTime);
    if (CThreadScanner* scanner = scannerThread.load())
        scanner->Post(0, 0);
}

void CChainTest::Run(int next)
{
    if (next < 1 || next > static_cast<int>(subTests.size()))
        return;
    step = next;
    // Steps count from 1 and the vector from 0, so step 1 runs subTests[0].
    current = subTests[static_cast<std::size_t>(next) - 1].get();
    currentSubTest = current;
    current->Start();
}
