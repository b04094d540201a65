// What the process interfaces hold themselves: the view control, disposal once, the collar
// record's defaults, and the member names of the enumerations the front end passes.
#include "support/bridge_fixture.h"
#include "support/null_processes.h"

namespace interfaces_test {
namespace {

using namespace bridge_test;

// A process starts without a view, and handing it a host is what turns the state; nothing needs to
// be drawn for that.
TEST(ProcessInterfaces, ViewIsInitialisedOnceAControlIsGiven)
{
    NullElementProcess process;
    EXPECT_FALSE(process.IsViewInitialised());
    auto host = std::make_shared<platform::dotnet::ViewHost>();
    host->Handle = 42;
    process.InitializeView(host);
    EXPECT_TRUE(process.IsViewInitialised());
}

TEST(ProcessInterfaces, DisposalRunsTheCleanUpOnce)
{
    // The spy's log is shared by all tests, so it is emptied here and again at the end.
    rza::Spy::Reset();
    {
        NullElementProcess process;
        process.Dispose();
        process.Dispose();
        EXPECT_TRUE(process.IsDisposed());
    }
    // Destroyed without disposal: no clean-up.
    {
        NullElementProcess never;
    }
    // Read after both blocks have closed, so the destructors have run too. Two Dispose calls and
    // two destructions leave a single entry.
    EXPECT_EQ(rza::Spy::Log(), (std::vector<std::string>{"ElementProcess::Dispose"}));
    rza::Spy::Reset();
}

// An index of -1 marks a span that is not set. 0.5 is exact in binary, so plain equality needs no
// tolerance.
TEST(ProcessInterfaces, DefaultCollarReadsUnsetSpanAndHalfMillimetres)
{
    const mx::sCollarZone zone;
    EXPECT_EQ(zone.StartIndex, -1);
    EXPECT_EQ(zone.EndIndex, -1);
    EXPECT_EQ(zone.Height, 0.5f);
    EXPECT_EQ(zone.Width, 0.5f);
}

// The numbers are pinned because other tests cast plain integers to these types, as with
// eChangeSpan. A value without an enumerator is named by its number: eGridState(9) gives "9".
TEST(ProcessInterfaces, EnumerationsKeepTheirNumbersAndNames)
{
    EXPECT_EQ(static_cast<int>(mx::eISTProcess::eSTATE_NO_PROCESS), -1);
    EXPECT_EQ(static_cast<int>(mx::eISTProcess::eSTATE_ZUDE_PROCESS), 3);
    EXPECT_EQ(static_cast<int>(mx::ePreDefinedView::eIsometricView), 6);
    EXPECT_EQ(static_cast<int>(mx::eChangeSpan::eMoveToRight), 3);
    EXPECT_EQ(static_cast<int>(mx::eGridState::eVisibleAtForeground), 2);
    EXPECT_EQ(static_cast<int>(mx::eNudgeType::eDown), 1);
    EXPECT_EQ(mx::NameOf(mx::eISTProcess::eSTATE_DESIGN_PROCESS), "eSTATE_DESIGN_PROCESS");
    EXPECT_EQ(mx::NameOf(mx::ePreDefinedView::eBackView), "eBackView");
    EXPECT_EQ(mx::NameOf(mx::eChangeSpan::eDecreaseSpan), "eDecreaseSpan");
    EXPECT_EQ(mx::NameOf(mx::eNudgeType::eUp), "eUp");
    EXPECT_EQ(mx::NameOf(mx::eGridState(9)), "9");
}

} // namespace
} // namespace interfaces_test
