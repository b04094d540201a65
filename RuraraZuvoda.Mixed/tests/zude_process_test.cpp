// The ZUDE process: forwards to the ZUDE view controller under their labels, selection by unique
// id, the revert announced on the ZUDE facade, and a cleared process.
#include "RuraraZuvoda.Mixed/CZudeProcess.h"
#include "support/bridge_fixture.h"

namespace zude_process_test {
namespace {

using namespace bridge_test;
using mx::eExceptionReason;

// Supplies the two things the process reaches through static accessors: a ZUDE framework and a
// ZUDE facade.
class ZudeProcess : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        rzf::IFramework::InitFramework(rzf::eZUDEFramework);
        // The process announces on whatever facade the interface returns, so a test facade is
        // supplied before the first request.
        mx::DezidaZUDE::SetInterfaceFactory([] { return std::make_shared<TestZude>(); });
    }
    // Keeps the spy's entries of the ZUDE view controller in call order and drops the rest.
    static std::vector<std::string> ControllerCalls()
    {
        std::vector<std::string> out;
        for (const std::string& c : rza::Spy::Log())
            if (c.rfind("CZudeDesign::", 0) == 0)
                out.push_back(c);
        return out;
    }
};

TEST_F(ZudeProcess, ForwardsToTheViewControllerUnderItsLabels)
{
    mx::CZudeProcess process;
    rza::Spy::Answer("CZudeDesign::PerformUndo", true);
    auto host = std::make_shared<platform::dotnet::ViewHost>();
    // The view is created from the origin: Top does not become an offset but is added to the
    // height, 20 + 480 = 500, as the expected CreateView(77,0,0,640,500) shows.
    host->Handle = 77, host->Width = 640, host->Top = 20, host->Height = 480;
    // Cleared after the process is built, so entry 0 belongs to InitializeView and the entries 1
    // and 2 checked below to Resize and PerformUndo.
    log.clear();
    process.InitializeView(host);
    process.Resize(800, 600);
    EXPECT_TRUE(process.PerformUndo());
    // No answer is set for this call, so false is the controller's result; the call must be
    // forwarded all the same.
    EXPECT_FALSE(process.SetMeasurementGrid(mx::eGridState(1)));
    process.SetInfluenceMagnitude(0.5f);
    EXPECT_TRUE(process.IsViewInitialised());
    // IsViewInitialised is missing from the list, as the process answers it without a controller
    // call.
    EXPECT_EQ(ControllerCalls(),
              (std::vector<std::string>{"CZudeDesign::CreateView(77,0,0,640,500)", "CZudeDesign::ResizeView(800,600)",
                                        "CZudeDesign::PerformUndo", "CZudeDesign::SetMeasurementGrid(1)",
                                        "CZudeDesign::SetInfluenceMagnitude(0.5)"}));
    EXPECT_EQ(log[1], "CZudeProcess::Resize(800,600)");
    EXPECT_EQ(log[2], "CZudeProcess::PerformUndo()");
}

TEST_F(ZudeProcess, SelectsTheZudeElementAndTheFinalFrameworkOnly)
{
    rzf::IFramework& fw = *rzf::IFramework::GetFramework();
    rzf::IZudeElement* zude = fw.SetZudeElement(new rzf::IZudeElement());
    rzf::IElement* final = fw.SetFinalFramework(new rzf::IElement(rzf::eFinalBridge));
    mx::CZudeProcess process;
    // Kind 13 stands for the ZUDE element and 19 for the final framework. The controller gets
    // their unique ids, not the kinds, and -1 for a deselection.
    process.SelectEntity(rzm::eDentalElement(13));
    process.SelectEntity(rzm::eDentalElement(19));
    process.DeselectEntity();
    EXPECT_EQ(ControllerCalls(),
              (std::vector<std::string>{"CZudeDesign::SetSelectedEntity(" + std::to_string(zude->GetUniqueID()) + ")",
                                        "CZudeDesign::SetSelectedEntity(" + std::to_string(final->GetUniqueID()) + ")",
                                        "CZudeDesign::SetSelectedEntity(-1)"}));
    // Any kind outside those two is refused with reason 11; these three are samples.
    for (int element : {1, 3, 0}) {
        SCOPED_TRACE(element);
        EXPECT_EQ(ReasonOf(CatchDezida([&] { process.SelectEntity(rzm::eDentalElement(element)); })), 11);
    }
}

// Differs from the bridge, where a failed revert still asks for a redraw: here a failure must stay
// silent, as the model has not changed.
TEST_F(ZudeProcess, RevertIsAnnouncedOnlyWhenTheControllerAccepts)
{
    int reverted = 0;
    mx::DezidaZUDE::DezidaZUDEInterface()->m_CaptureRevertToInitialState.Add([&] { ++reverted; });
    mx::CZudeProcess process;
    EXPECT_FALSE(process.RevertToInitialState());
    EXPECT_EQ(reverted, 0);
    // The only difference from the first attempt is the controller's answer, so the count of 1
    // belongs to the accepted revert.
    rza::Spy::Answer("CZudeDesign::RevertToInitialState", true);
    EXPECT_TRUE(process.RevertToInitialState());
    EXPECT_EQ(reverted, 1);
}

TEST_F(ZudeProcess, ClearedProcessIsInactiveAndRefusesControllerCalls)
{
    mx::CZudeProcess process;
    // After disposal the process can still be asked whether it is active, but a call that needs
    // the controller throws and does not pass silently.
    process.Dispose();
    EXPECT_FALSE(process.IsActiveProcess());
    EXPECT_EQ(CatchDezida([&] { process.Invalidate(); }).GetReason(), eExceptionReason::eUnknownError);

    rza::Spy::SetZudeManagerAvailable(false);
    // The lambda does nothing but construct, so the exception comes from the constructor: without
    // the manager no half-built process is left.
    EXPECT_EQ(CatchDezida([] { mx::CZudeProcess missing; }).GetReason(), eExceptionReason::eUnknownError);
}

} // namespace
} // namespace zude_process_test
