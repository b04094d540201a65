#include "MobrelDiags/SubTests/MechanismSubTests.h"
#include "MobrelDiags/Tests/DiagTest.h"

namespace {

constexpr int32_t kAllPQR = 4;

} // namespace

void CMechanismSubTest::ReadFrame(const char* displayName, const std::string& ini, int* start,
                                  const char* progressSection)
{
    name = displayName;
    CSubTest::ReadSettings(ini, start);
    if (progressSection != nullptr)
        ReadIniKeys(progressSection, ini, {{"Progress Time", &progressTime}, {"Progress Size", &progressSize}});
}

bool CMechanismSubTest::OnLoggingDone()
{
    if (m_finished)
        return false;
    m_loggingEnded = true;
    return m_moveEnded && StepDone();
}

bool CMechanismSubTest::OnMoveDone(long)
{
    if (m_finished)
        return false;
    m_moveEnded = true;
    return m_loggingEnded && StepDone();
}

void CMechanismSubTest::KeepWindow(const double* monitoringWindow)
{
    if (monitoringWindow != nullptr)
        m_window = *monitoringWindow;
}

bool CMechanismSubTest::Conclude(bool passed, const std::string& reports, int title)
{
    m_finished = true;
    if (test != nullptr)
        test->LogSubTestNote(name, passed, m_details + reports);
    WriteMonitoringWindow(m_window);
    if ((!passed && failThenStop) || m_rejected) {
        EnableServos(false, kAllPQR);
        EndTest(title, false);
        return false;
    }
    return true;
}
