// The third top-level test: connects to the machine and runs the four probe
// sub-tests. Between them it reads the calibration's results file, logs the
// calibration, the sphere found, the damping figures and the sphere form
// errors, and hands the stylus radius and the sphere to the later sub-tests.
//
// The server's procedures report with event 7 (done) or a negative code (the
// calibration's error bits); event 7 advances without asking the sub-test.
// A procedure that has not reported after kProcedureTimeoutMs counts as the
// command failure bit.
#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

#include "MobrelDiags/SubTests/ProbeSubTests.h"
#include "MobrelDiags/Tests/ChainTest.h"

// The calibration results: the line after the first one that holds the header
// "X","Y","Z","R" gives X, Y, Z and R, read from its start and after each of
// the next three commas. Values the text does not supply stay 0.
void ReadCalibrationResults(std::istream& in, double out[4]);

// The texts of the calibration error bits in the order they are reported, and
// whether each also shows a box. Bits not listed have no text.
struct CalibrationBitText {
    int32_t bit;
    const char* text;
    bool box;
};
extern const CalibrationBitText kCalibrationBits[13];

class CProbeTest : public CChainTest {
public:
    static constexpr int kSubTests = 4;
    static constexpr uint32_t kProcedureTimeoutMs = 600000;

    CProbeTest() : CChainTest(2) {}
    void OnScannerStatus(int status) override;
    void OnSubTestEvent(int code) override;
    void OnSubTestStep() override;

protected:
    void CreateSubTests(CThreadProcess* process, CThreadScanner* scanner) override;
    // A box (when asked) and the "Probe Calibration" entry.
    virtual void ReportCalibrationError(const std::string& text, bool showBox);

private:
    void Advance();
    // Runs a step; the server's own procedures (steps 1 and 2) are watched.
    void RunWatched(int next);
    // Re-posts itself on the process thread until the step moves on, or turns
    // the step's silence into the command failure once the time is up.
    void Watch(int watched, uint32_t began);

    CDampingSubTest* Damping() const { return static_cast<CDampingSubTest*>(subTests[2].get()); }
    CMeasureSphereXYSubTest* Measure() const { return static_cast<CMeasureSphereXYSubTest*>(subTests[3].get()); }
};
