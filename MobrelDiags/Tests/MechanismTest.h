// The second top-level test: connects to the machine in one go, then runs the
// seven mechanism sub-tests one after another, chaining their shares of the
// progress bar, routing the process thread's notifications to the running one
// and handing measured values on: the PQR home position, the length run's
// saved monitoring window and start position.
//
// A sub-test that fails ends the whole test itself; after the seventh the test
// passes.
#pragma once
#include "MobrelDiags/SubTests/MechanismSubTests.h"
#include "MobrelDiags/Tests/ChainTest.h"

class CMechanismTest : public CChainTest {
public:
    static constexpr int kSubTests = 7;

    CMechanismTest() : CChainTest(1) {}
    double lengthReference = 0.0;
    CMaPoint homeValues;

    void OnScannerStatus(int status) override;
    // Status 5 is dropped; otherwise the running sub-test's move end.
    void OnSubTestEvent(int code) override;
    void OnSubTestStep() override;

protected:
    void CreateSubTests(CThreadProcess* process, CThreadScanner* scanner) override;

private:
    void Advance();
};
