/*
 * Checks stylus status against a simulated controller and a calibration store that the tests fill
 * themselves. The fixture installs the simulator, sets up one machine and empties the store; its
 * tests then script the simulator and call GetStyliStatus with a fixed time. The last test needs
 * none of this and compares a message text.
 */
#include "DezidaLabClientDesignFrameworkMgr/API/StylusStatus.h"

#include "outside/labclient/LabClient.h"
#include "outside/travex/TravexSimulator.h"

#include <gtest/gtest.h>

namespace stylus_status_test {
namespace {

namespace API = Dezida::LabClient::API;
namespace LC = Dezida::LabClient;
using Clock = std::chrono::system_clock;
using Days = std::chrono::duration<int, std::ratio<86400>>;

struct Styli : ::testing::Test {
    CTravexSimulator sim;
    // Noon, so that whole days before midnight are plain to count.
    Clock::time_point now = [] {
        std::tm t{};
        // Years count from 1900 and months from 0, so this is 15 June 2026, 12:00 local time; -1
        // lets mktime work out daylight saving.
        t.tm_year = 126, t.tm_mon = 5, t.tm_mday = 15, t.tm_hour = 12, t.tm_isdst = -1;
        return Clock::from_time_t(std::mktime(&t));
    }();
    Styli()
    {
        CTravexFactory::SetInstance(&sim);
        CTravexConfiguration::Set(L"Bench", 60, 0, 0, 100);
        LC::Data::CalibrationDALC::Clear();
    }
    // The factory was given the address of sim, so it is reset here, before the member is
    // destroyed.
    ~Styli() override { CTravexFactory::SetInstance(nullptr); }
};

TEST_F(Styli, CalibratedMeansReportedByTheControllerAndStoredWithinAWeek)
{
    sim.SetStyli({{L"six days", true}, {L"seven days", true}, {L"not by controller", false}, {L"never stored", true}});
    const auto midnight = now - std::chrono::hours(12);
    // Midnight is 15 June 00:00, so this is 9 June 01:00 and still counts; the next one, 8 June
    // 00:00, is already too old.
    LC::Data::CalibrationDALC::Store("six days", "Bench", midnight - Days(6) + std::chrono::hours(1));
    LC::Data::CalibrationDALC::Store("seven days", "Bench", midnight - Days(7));
    LC::Data::CalibrationDALC::Store("not by controller", "Bench", now);
    std::vector<API::StylusStatus> list;
    API::StylusStatus::GetStyliStatus(list, now);
    ASSERT_EQ(list.size(), 4u);
    // The third stylus was stored today but stays uncalibrated, because the controller does not
    // report it so.
    const bool calibrated[] = {true, false, false, false};
    const bool stored[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(list[i].Name);
        EXPECT_EQ(list[i].MachineName, "Bench");
        EXPECT_EQ(list[i].Calibrated, calibrated[i]);
        EXPECT_EQ(list[i].HasBeenCalibrated, stored[i]);
    }
    EXPECT_EQ(list[3].LastCalibratedDate, now) << "without a stored date the start value stays";
}

TEST_F(Styli, AFailingControllerFailsWithItsError)
{
    sim.InjectError(CTravexSimulator::Op::GetStyli, 31);
    std::vector<API::StylusStatus> list;
    try {
        API::StylusStatus::GetStyliStatus(list, now);
        FAIL() << "no exception";
    } catch (const LC::Common::DezidaException& e) {
        // The injected code 31 comes back as text.
        EXPECT_EQ(e.Instructions, "31");
    }
    EXPECT_TRUE(list.empty());
}

TEST(UserFacingText, TheAlignmentMessage)
{
    EXPECT_EQ(API::CUserFacingText::GetText(API::CUserFacingText::TextID::ImplantBridgeAlignError),
              "The implant pins and bridge pins cannot be aligned with sufficient accurracy. Check that the pins are "
              "clean and that they are not moving during scanning.");
}

} // namespace
} // namespace stylus_status_test
