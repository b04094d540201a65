// The second top-level test: connects to the machine in one go, then runs the
// seven mechanism sub-tests one after another, chaining their shares of the
// progress bar, routing the process thread's notifications to the running one
// and handing measured values on: the PQR home position, the length run's
// saved monitoring window and start position.
//
// A sub-test that fails ends the whole test itself; after the seventh the test
// passes.
#pragma once
#include <memory>

#include "MobrelDiags/SubTests/MechanismSubTests.h"
#include "MobrelDiags/Tests/DiagTest.h"

class CMechanismTest : public CDiagTest {
public:
    static constexpr int kSubTests = 7;

    CSubTest* current = nullptr;
    std::unique_ptr<CSubTest> subTests[kSubTests];
    int connectTime = 0;
    int connectPer = 0;
    int step = 0; // 1 to 7 while a sub-test runs
    double lengthReference = 0.0;
    CMaPoint homeValues;

    void Start(platform::win::HWND wizardWindow, platform::win::HWND pageWindow) override;
    void Begin() override;
    void OnScannerStatus(int status) override;
    // Status 5 is dropped; otherwise the running sub-test's move end.
    void OnSubTestEvent(int code) override;
    void OnSubTestStep() override;

private:
    void Advance();
    void Run(int next);
};

// Creates the sub-tests of the table order with (test, page, process thread,
// scanner thread) and reads their settings, each starting where the previous
// one's share ends; the first starts at start.
void ChainSubTests(std::unique_ptr<CSubTest>* subTests, int count, const std::string& ini, int start);

// Posts scanner command 0 with stage 0 after the "Connect" progress step.
void ConnectInOneGo(CDiagTest& test, const char* name, int connectPer, int connectTime);
