// The element process: the view's few forwards, its constant answers and life with the facade.
#include "RuraraZuvoda.Mixed/CElementProcess.h"
#include "support/bridge_fixture.h"

namespace element_process_test {
namespace {

using namespace bridge_test;

using ElementProcess = BridgeTest;

TEST_F(ElementProcess, AnswersFalseForWhatTheViewLacksAndForwardsResizes)
{
    // Built directly rather than through the facade. The spy is reset afterwards, so its log holds
    // nothing from before the calls under test.
    RuraraZuvoda::Obscure::CElementProcess process;
    rza::Spy::Reset();
    EXPECT_FALSE(process.PerformUndo());
    EXPECT_FALSE(process.CanPerformRedo());
    EXPECT_FALSE(process.EnableClippingPlane());
    EXPECT_FALSE(process.SetMeasurementGrid(mx::eGridState::eVisibleAtForeground));
    // The label log is compared as a whole, so anything the four questions above left in it has to
    // go first.
    log.clear();
    process.Invalidate();
    EXPECT_EQ(log, std::vector<std::string>{"CElementProcess::Invalidate()"});
    process.Resize(640, 480);
    EXPECT_EQ(rza::Spy::Log(), std::vector<std::string>{"CElementDesign::ResizeView(640,480)"});
}

TEST_F(ElementProcess, FacadeMakesItAndDisposalLetsTheControllerGo)
{
    RuraraZuvoda::Obscure::CElementProcess::Register();
    auto facade = Facade();
    // The facade's accessors answer null until its framework counts as defined, so the probe sets
    // that state without opening a case.
    mx::CRodereRADProbe::SetFrameworkDefined(*facade, true);
    auto process = facade->GetElementProcess();
    ASSERT_NE(std::dynamic_pointer_cast<RuraraZuvoda::Obscure::CElementProcess>(process), nullptr);
    rza::Spy::Answer("CElementDesign::IsActiveView", true);
    EXPECT_TRUE(process->IsActiveProcess());
    process->Dispose();
    // With the spy emptied after disposal, its empty log shows that the answer false was given
    // without asking the view. Resize, by contrast, throws.
    rza::Spy::Reset();
    EXPECT_FALSE(process->IsActiveProcess());
    EXPECT_TRUE(rza::Spy::Log().empty());
    EXPECT_THROW(process->Resize(1, 1), mx::DezidaException);
}

} // namespace
} // namespace element_process_test
