// The crown and bridge facade: one object per process until it is cleared, its process
// accessors, the order in which clearing lets go of the outside singletons, and the operations
// still to come failing through the frame.
#include "support/bridge_fixture.h"
#include "support/null_processes.h"

namespace facade_test {
namespace {

using namespace bridge_test;
using mx::eExceptionReason;

class FacadeLife : public BridgeTest {};

// Checks identity across two lifetimes. Clearing gives up both the facade and the framework it
// made, so the next request has to go through the same two construction calls again.
TEST_F(FacadeLife, OneObjectUntilClearedThenANewOneWithANewFramework)
{
    // Tracing is asked for before the first request, because making the facade is what produces
    // the calls compared below. One pair of entries for two requests shows that the second one
    // made nothing.
    TraceModelCalls();
    auto first = mx::RodereRAD::RodereRADInterface();
    EXPECT_EQ(mx::RodereRAD::RodereRADInterface(), first);
    EXPECT_EQ(rza::Spy::Log(), (std::vector<std::string>{"InitFramework", "FetchDentalManager"}));
    ASSERT_NE(rzf::IFramework::GetFramework(), nullptr);
    EXPECT_EQ(rzf::IFramework::GetFramework()->GetFrameworkType().ToInt(), 0);

    first->ClearRodereRAD();
    EXPECT_EQ(rzf::IFramework::GetFramework(), nullptr);
    rza::Spy::Reset();
    TraceModelCalls();
    auto second = mx::RodereRAD::RodereRADInterface();
    // The first pointer still keeps the old object alive, so the new one cannot have been given
    // its address and the comparison is meaningful.
    EXPECT_NE(second, first);
    EXPECT_EQ(rza::Spy::Log(), (std::vector<std::string>{"InitFramework", "FetchDentalManager"}));
    EXPECT_NE(rzf::IFramework::GetFramework(), nullptr);
}

TEST_F(FacadeLife, AFrameworkAlreadyThereIsNotTheFacadesToRelease)
{
    // A framework made beforehand leaves the facade with no framework of its own. Clearing then
    // deletes the manager but makes no release call, and the framework is still there afterwards.
    rzf::IFramework::InitFramework(rzf::eStandardFramework);
    auto facade = Facade();
    EXPECT_EQ(mx::CRodereRADProbe::Framework(*facade), nullptr);
    rza::Spy::Reset();
    TraceModelCalls();
    facade->ClearRodereRAD();
    EXPECT_EQ(rza::Spy::Log(), (std::vector<std::string>{"DeleteDentalManager"}));
    EXPECT_NE(rzf::IFramework::GetFramework(), nullptr);
}

TEST_F(FacadeLife, ConstructionFailureArrivesConvertedWithoutEvents)
{
    // The failure is armed for the one call made during construction. The caller sees the
    // converted reason, and the label log stays empty.
    rzf::testing::FailNextCall("InitFramework", rzf::eInvalidFramework);
    EXPECT_EQ(CatchDezida([] { mx::RodereRAD::RodereRADInterface(); }).GetReason(),
              eExceptionReason::eInvalidFramework);
    EXPECT_TRUE(log.empty());
    // Nothing was kept: the next call makes the facade.
    EXPECT_NE(mx::RodereRAD::RodereRADInterface(), nullptr);
}

TEST_F(FacadeLife, ProcessAccessorsAnswerNullBeforeACaseIsOpen)
{
    int made = 0;
    // The counting factory shows that the accessor answers null before it tries to make anything,
    // rather than making a process and holding it back.
    mx::SetMarginProcessFactory([&] {
        ++made;
        return std::make_shared<NullMarginProcess>();
    });
    auto facade = mx::RodereRAD::RodereRADInterface();
    EXPECT_EQ(facade->GetMarginProcess(), nullptr);
    EXPECT_EQ(facade->GetDesignProcess(), nullptr);
    EXPECT_EQ(facade->GetElementProcess(), nullptr);
    EXPECT_EQ(facade->GetDezidaFile(), nullptr);
    EXPECT_EQ(made, 0);
    // Four accessors were called but three labels are expected, as asking for the case file logs
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"CRodereRAD::GetMarginProcess()", "CRodereRAD::GetDesignProcess()",
                                             "CRodereRAD::GetElementProcess()"}));
}

TEST_F(FacadeLife, ProcessIsMadeOnceTheFrameworkIsDefinedAndKept)
{
    int made = 0;
    mx::SetElementProcessFactory([&] {
        ++made;
        return std::make_shared<NullElementProcess>();
    });
    auto facade = Facade();
    mx::CRodereRADProbe::SetFrameworkDefined(*facade, true);
    auto process = facade->GetElementProcess();
    ASSERT_NE(process, nullptr);
    // The same pointer and a count of one show that the first process is kept and handed out
    // again.
    EXPECT_EQ(facade->GetElementProcess(), process);
    EXPECT_EQ(made, 1);
}

TEST_F(FacadeLife, ClearingLetsGoOfManagerFrameworkOptionsFacadeAndProcessesInOrder)
{
    mx::SetMarginProcessFactory([] { return std::make_shared<NullMarginProcess>(); });
    auto facade = Facade();
    // The facade has to hold the options before it can release them; without this step the release
    // would be missing from the expected order.
    mx::CRodereRADProbe::TakeOptions(*facade);
    mx::CRodereRADProbe::SetFrameworkDefined(*facade, true);
    // Processes are made on request, so one has to be asked for now or clearing would have none to
    // dispose of.
    auto margin = facade->GetMarginProcess();
    ASSERT_NE(margin, nullptr);

    rza::Spy::Reset();
    TraceModelCalls();
    facade->ClearRodereRAD();
    // The outside singletons go first and the process last, and the process removes its temporary
    // files before it is disposed.
    EXPECT_EQ(rza::Spy::Log(),
              (std::vector<std::string>{"DeleteDentalManager", "ReleaseFramework", "ReleaseDezidaOptions",
                                        "MarginProcess::RemoveAllTempFiles", "MarginProcess::Dispose"}));
    EXPECT_TRUE(facade->IsDisposed());
    EXPECT_TRUE(margin->IsDisposed());
    // Only the last label is compared, because the accessor called earlier has already written its
    // own.
    EXPECT_EQ(log.back(), "CRodereRAD::ClearRodereRAD()");

    // The old facade no longer holds the singletons: clearing it again only deletes the manager.
    rza::Spy::Reset();
    TraceModelCalls();
    facade->ClearRodereRAD();
    EXPECT_EQ(rza::Spy::Log(), (std::vector<std::string>{"DeleteDentalManager"}));
}

TEST_F(FacadeLife, FailingReleaseEndsTheClearingWithItsReason)
{
    auto facade = Facade();
    std::vector<std::string> seen;
    WatchFailureEvents(*facade, seen);
    // The release comes after the manager is deleted and before the facade is given up, so a
    // failure here stops the clearing halfway.
    rzf::testing::FailNextCall("ReleaseFramework", rzf::eInvalidFramework);
    EXPECT_EQ(CatchDezida([&] { facade->ClearRodereRAD(); }).GetReason(), eExceptionReason::eInvalidFramework);
    // The number in the first event is the reason: 2 for an invalid framework, where the unknown
    // error of other tests shows as 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"OnException(2)", "OnEndOperation"}));
    // Not yet cleared: the same facade is still the one.
    EXPECT_EQ(mx::RodereRAD::RodereRADInterface(), facade);
}

} // namespace
} // namespace facade_test
