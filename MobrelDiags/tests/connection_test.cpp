/*
 * Runs CConnectionTest against the simulated controller and checks what it shows on the page, what
 * it writes to the log and what it reads from its settings. A run goes through the fixture: driver
 * keys are registered first, then the settings file and the scenario are put in place, the test is
 * started on the recorded page, and the caller blocks until the page has its end record. The
 * assertions then read the page records and the log text. One test works without a page and posts
 * statuses straight to the process thread; another calls ReadSettings on its own.
 */
#include <gtest/gtest.h>

#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/Tests/ConnectionTest.h"
#include "controller_fixture.h"
#include "platform/registry/registry.h"

namespace connection_test {
namespace {

namespace pr = platform::reg;
using diags_test::PageRecord;
using diags_test::PageRecorder;
using vx::Role;

class ConnectionTest : public diags_test::ControllerLink {
protected:
    // Creates one empty key per name below UsbDeviceKey(); the key's name is the driver name. A
    // failed ASSERT returns from this helper alone: the test is marked as failed, but the caller
    // goes on.
    static void RegisterDrivers(const std::vector<const char*>& names)
    {
        for (const char* name : names) {
            pr::HKEY key = nullptr;
            ASSERT_EQ(pr::RegCreateKeyExA(pr::HKEY_LOCAL_MACHINE, (UsbDeviceKey() + "\\" + name).c_str(), 0, nullptr, 0,
                                          pr::KEY_WRITE, nullptr, &key, nullptr),
                      pr::ERROR_SUCCESS);
            pr::RegCloseKey(key);
        }
    }
    // Runs a Connection Test on the page until it ends.
    DiagTestPtr Run(const vx::SimScenario& scenario, const std::string& ini = diags_test::kControllerIni)
    {
        // Settings and scenario have to be there before Start, because the run reads them from
        // then on.
        diags_test::WriteWhole(work / "MobrelDiags.ini", ini);
        vx::VxServer::SetScenario(scenario);
        DiagTestPtr test(new CConnectionTest);
        test->Start(nullptr, Page());
        // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(PageRecorder::Get().WaitEnded());
        return test;
    }
    static std::vector<PageRecord> Records() { return PageRecorder::Get().Records(); }
};

TEST_F(ConnectionTest, APassingRunLogsEveryStageInOrder)
{
    // Names of six and five characters. The log must list AbC123 with its case kept; the failure
    // table below shows that names of 5 and 7 characters count as no driver.
    RegisterDrivers({"AbC123", "Xyz12"});
    vx::SimScenario scenario = Scenario();
    scenario.serialNumber = "654321";
    DiagTestPtr test = Run(scenario);
    const std::vector<PageRecord> records = Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().code, kPageEnded);
    EXPECT_EQ(records.back().value, 1) << "passed";
    // The end record was checked above, so it is left out here. The rest is compared as one exact
    // list: an extra or missing title fails as much as a wrong one.
    std::vector<std::string> shown;
    for (const PageRecord& r : records)
        if (r.code != kPageEnded)
            shown.push_back(r.text);
    EXPECT_EQ(shown, (std::vector<std::string>{LoadDiagString(1209), LoadDiagString(1200), "VXUSB",
                                               "Scanner Connection", LoadDiagString(1201), "Controller Info", "Boot"}));
    EXPECT_EQ(test->serialNumber, "654321");
    EXPECT_EQ(test->configVersion, "1.0");

    const std::string log = LogText();
    // Each search starts one character behind the start of the last hit, which checks the order
    // and not just the presence. "VXUSB LOG" occurs twice in the list; the second search cannot
    // find the first block again, as that lies before "at".
    std::size_t at = 0;
    for (const std::string& title :
         {"] Connection Test Started  " + std::string(70, '*') + ":-", std::string("] VXUSB LOG:-\r\nUSB server"),
          std::string("] VX DEVICE DRIVERS:-\r\nRegistered Driver For :- AbC123"), std::string("] TEST START TIME:-"),
          std::string("] Sub Test \"USB Driver\":-\r\nPassed\r\n"), std::string("] TEST MAC FOUND TIME:-"),
          std::string("] NUMBER OF DEVICES:-\r\nCount = 1\r\n"), std::string("] TEST INFO FOUND TIME:-"),
          std::string("] TEST CONNECTED TIME:-"), std::string("] CONNECTED SCANNER:-\r\nSN = 654321\r\n"),
          std::string("] VXUSB LOG:-\r\nMachine booted"),
          std::string("] Sub Test \"Scanner Flash\":-\r\nPassed\r\n  654321\r\n"),
          std::string("] CONNECTION TEST:-\r\nConnection Test = Success\r\n")}) {
        const std::size_t found = log.find(title, at);
        ASSERT_NE(found, std::string::npos) << title << "\n" << log;
        at = found + 1;
    }
}

// One way for a run to fail: script edits the scenario, drivers are the keys to register, problem
// is the string id of the action text, and logged is a fragment that the log must contain.
struct FailureCase {
    const char* name;
    std::function<void(vx::SimScenario&)> script;
    std::vector<const char*> drivers;
    int problem;
    std::string instructions;
    const char* logged;
};

TEST_F(ConnectionTest, EachFailureEndsWithItsTexts)
{
    // Low timeouts keep the cases short that end by waiting in vain.
    const std::string quickIni = "[Vexmar Controller]\nController ID=C1\nProbe Name=Orvo5\nAxis Group Name=G\n"
                                 "[Connection]\nMac Timeout=0\nInfo Timeout=1\nBoot Timeout=1\n";
    const FailureCase cases[] = {
        {"driver names of 5 and 7 characters",
         [](vx::SimScenario&) {},
         {"ABCDE", "ABCDEFG"},
         1101,
         LoadDiagString(1001),
         "Sub Test \"USB Driver\":-\r\nFailed\r\n  No USB Drivers"},
        {"no USB server",
         [](vx::SimScenario& s) { s.createFails = {Role::UsbServer}; },
         {"ABC123"},
         1100,
         LoadDiagString(1000),
         "No VXUSB"},
        {"no machine",
         [](vx::SimScenario& s) { s.machineCounts = {0}; },
         {"ABC123"},
         1105,
         LoadDiagString(1005) + LoadDiagString(1001),
         "No scanning machine Found"},
        {"no controller answer",
         [](vx::SimScenario& s) { s.createFails = {Role::DeviceInfo}; },
         {"ABC123"},
         1102,
         LoadDiagString(1002),
         "ControllerInfo Timed Out"},
        {"boot error",
         [](vx::SimScenario& s) { s.bootStates = {2}; },
         {"ABC123"},
         1102,
         LoadDiagString(1002),
         "Boot Error"},
        {"boot timed out",
         [](vx::SimScenario& s) { s.bootStates = {0}; },
         {"ABC123"},
         1102,
         LoadDiagString(1002),
         "Booting Timed Out"},
        {"erased flash",
         [](vx::SimScenario& s) { s.serialNumber = "\xFF\xFF"; },
         {"ABC123"},
         1103,
         LoadDiagString(1003),
         "Sub Test \"Scanner Flash\":-\r\nFailed\r\n  \xFF\xFF"},
    };
    for (const FailureCase& c : cases) {
        // The cases share one SetUp, so the page records of the case before are dropped; WaitEnded
        // must not see its end record.
        PageRecorder::Get().Reset();
        // Deleting comes before registering; the other way round would take away the case's own
        // names.
        pr::RegDeleteKeyA(pr::HKEY_LOCAL_MACHINE, UsbDeviceKey().c_str());
        RegisterDrivers(c.drivers);
        vx::SimScenario scenario = Scenario();
        c.script(scenario);
        DiagTestPtr test = Run(scenario, quickIni);
        const std::vector<PageRecord> records = Records();
        // A failed run ends with an action record and then the end record. With fewer than two,
        // the unsigned index size() - 2 below would wrap around.
        ASSERT_GE(records.size(), 2u) << c.name;
        EXPECT_EQ(records.back().value, 0) << c.name;
        const PageRecord& action = records[records.size() - 2];
        EXPECT_EQ(action.code, kPageAction) << c.name;
        EXPECT_EQ(action.text, LoadDiagString(c.problem)) << c.name;
        EXPECT_EQ(action.instructions, c.instructions) << c.name;
        EXPECT_NE(LogText().find(c.logged), std::string::npos) << c.name;
    }
}

TEST_F(ConnectionTest, InvalidStatusesAreShownAndTheTestGoesOn)
{
    diags_test::WriteWhole(work / "MobrelDiags.ini", diags_test::kControllerIni);
    DiagTestPtr test(new CConnectionTest);
    // There is no page window here, so the message boxes are what the test can observe.
    test->Start(nullptr, nullptr);
    CThreadProcess* process = test->processThread.load();
    for (int status : {8, 9, 10, 0, 5, 6})
        process->Post(1, status);
    // Post does not wait. The task queued behind the six statuses runs once they are handled, so
    // the boxes are complete when the promise is set.
    std::promise<void> reached;
    ASSERT_TRUE(process->PostTask([&reached] { reached.set_value(); }));
    reached.get_future().wait();
    // Six statuses go in and exactly three boxes come out; none of the six may end the run, which
    // the process thread still being there shows.
    EXPECT_EQ(Boxes(), std::vector<std::string>(3, "Error:- Invalid Scanner Status"));
    EXPECT_NE(test->processThread.load(), nullptr) << "not finished";
}

TEST_F(ConnectionTest, SettingsAreReadInSecondsAndPercent)
{
    // Nine different values, so two keys mixed up would show in the comparison. The delay of 9 is
    // stored as 9000, a thousand to the second, while the other values stay as written.
    diags_test::WriteWhole(work / "MobrelDiags.ini",
                           "[Connection Test]\nVXUSB Time=1\nVXUSB Per=2\nMac Time=3\nMac Per=4\n"
                           "Info Time=5\nInfo Per=6\nBoot Time=7\nBoot Per=8\nDisconnection Delay=9\n");
    CConnectionTest all;
    all.ReadSettings();
    EXPECT_EQ((std::vector<int>{all.usbServerTime, all.usbServerPer, all.machineTime, all.machinePer, all.infoTime,
                                all.infoPer, all.bootTime, all.bootPer, all.disconnectionDelay}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9000}));
    diags_test::WriteWhole(work / "MobrelDiags.ini", "[Connection Test]\n");
    // A new object, so nothing from the first read can linger and the zeros come from the missing
    // keys.
    CConnectionTest none;
    none.ReadSettings();
    EXPECT_EQ(none.disconnectionDelay, 0) << "the first stage is asked for at once";
    EXPECT_EQ(none.bootPer, 0);
}

} // namespace
} // namespace connection_test
