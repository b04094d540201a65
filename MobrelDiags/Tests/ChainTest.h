// The frame of the two tests that run a chain of sub-tests (Mechanism Test,
// Probe Test): "Connection Time" and "Connection Per" from the test's own
// section, the sub-tests created once the threads run, their progress chained
// from the connection share (each starts where the previous one's share ends),
// the connection in one go, and the running of one step.
#pragma once
#include <memory>
#include <vector>

#include "MobrelDiags/SubTests/SubTest.h"
#include "MobrelDiags/Tests/DiagTest.h"

class CChainTest : public CDiagTest {
public:
    CSubTest* current = nullptr;
    std::vector<std::unique_ptr<CSubTest>> subTests; // in running order
    int connectTime = 0;
    int connectPer = 0;
    int step = 0; // the running sub-test, from 1; 0 before the first

    void Start(platform::win::HWND wizardWindow, platform::win::HWND pageWindow) override;
    // The test's start entry, the "Connect" progress step, scanner command 0 with stage 0.
    void Begin() override;

protected:
    // index: the test's entry of TestNames, also its ini section.
    explicit CChainTest(int index) : m_index(index) {}
    // Creates the sub-tests, in order, with (this, page, process thread, scanner thread).
    virtual void CreateSubTests(CThreadProcess* process, CThreadScanner* scanner) = 0;
    // Sets the step and the current sub-test and starts it; a step outside the chain does nothing.
    void Run(int next);
    template <typename T>
    void Add(CThreadProcess* process, CThreadScanner* scanner)
    {
        subTests.push_back(std::make_unique<T>(this, page, process, scanner));
    }

private:
    int m_index;
};
