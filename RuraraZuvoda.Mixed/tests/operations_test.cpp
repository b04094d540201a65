// The facade's unit, element and view operations: what reaches the design manager and the case
// object, the element tables, the paired operation events, counting and the refusals.
#include "support/bridge_fixture.h"

namespace operations_test {
namespace {

using namespace bridge_test;
using mx::eExceptionReason;

// Each test starts with a defined framework without teeth of its own, a case object with an empty
// unit list and a fresh spy log. The spy stands in for the design manager and records what the
// facade asks of it.
class Operations : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        facade = Facade();
        file = std::make_shared<rzm::DezidaFile>();
        // Units is put in place as an empty list, so tests can append to it through the arrow and
        // a lookup finds no unit instead of no list.
        file->Units.emplace();
        mx::CRodereRADProbe::SetCase(*facade, file);
        mx::CRodereRADProbe::SetFrameworkDefined(*facade, true);
        // This comes last so that calls made while setting up do not show in ManagerCalls().
        rza::Spy::Reset();
    }

    static rzf::IFramework& Framework() { return *rzf::IFramework::GetFramework(); }
    // The manager's calls without the fetches.
    static std::vector<std::string> ManagerCalls()
    {
        std::vector<std::string> out;
        for (const std::string& c : rza::Spy::Log())
            if (c != "FetchDentalManager")
                out.push_back(c);
        return out;
    }
    std::vector<std::string> Events() const
    {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.rfind("Event::", 0) == 0)
                out.push_back(line);
        return out;
    }

    std::shared_ptr<mx::CRodereRAD> facade;
    // Shared with the facade, so units or callbacks a test adds after SetUp are seen by it.
    std::shared_ptr<rzm::DezidaFile> file;
};

TEST_F(Operations, ForwardedOperationsPassTheirArgumentsAndAnswers)
{
    rza::Spy::Answer("IsCopingGenerated", true);
    rza::Spy::Answer("CurrentFrameworkHeight", 7.5f);
    // The colours arrive as decimal numbers: 0xFF0000 is 16711680 and 0x00FF00 is 65280.
    facade->SetBackGroundColor(0xFF0000u, 0x00FF00u);
    EXPECT_TRUE(facade->SetStandardView(mx::ePreDefinedView::eIsometricView));
    EXPECT_EQ(facade->CurrentFrameworkHeight(), 7.5f);
    EXPECT_TRUE(facade->IsCopingGenerated(11));
    EXPECT_FALSE(facade->IsPonticGenerated(12));
    facade->LockPartitionSetForTooth(13);
    facade->UnLockPartitionSetForTooth(13);
    facade->SwitchPlatform(14, 0.75f);
    // Lock and unlock both pass True as a second argument that the caller does not give.
    // IsPonticGenerated is false because no answer was set for it.
    EXPECT_EQ(ManagerCalls(), (std::vector<std::string>{
                                  "SetBackGroundColor(16711680,65280)", "SetStandardView(6)", "CurrentFrameworkHeight",
                                  "IsCopingGenerated(11)", "IsPonticGenerated(12)", "LockPartitionSetForTooth(13,True)",
                                  "UnLockPartitionSetForTooth(13,True)", "SwitchPlatform(14,0.75)"}));
    rza::Spy::SetDentalManagerAvailable(false);
    EXPECT_EQ(CatchDezida([&] { facade->GeneratePontic(12); }).GetReason(), eExceptionReason::eUnknownError);
}

TEST_F(Operations, VisibilityGoesToTheManagerAndAlwaysToTheCaseObject)
{
    std::vector<std::string> told;
    file->OnVisibilityChanged = [&](rzm::eDentalElement e, bool on) {
        told.push_back(std::to_string(static_cast<int>(e)) + (on ? " on" : " off"));
    };
    // Elements 9 and 20 are told to the case object but cause no manager call, 3 and 19 do both,
    // and 0 reaches neither. Five calls therefore give four entries in told and two manager calls.
    facade->SetVisibility(rzm::eDentalElement(9), true);
    facade->SetVisibility(rzm::eDentalElement(0), true);
    facade->SetVisibility(rzm::eDentalElement(3), false);
    facade->SetVisibility(rzm::eDentalElement(19), true);
    facade->SetVisibility(rzm::eDentalElement(20), true);
    EXPECT_EQ(told, (std::vector<std::string>{"9 on", "3 off", "19 on", "20 on"}));
    EXPECT_EQ(ManagerCalls(),
              (std::vector<std::string>{"SetCopingVisibility(False)", "SetFinalBridgeVisibility(True)"}));

    // Before a defined framework nothing happens at all.
    mx::CRodereRADProbe::SetFrameworkDefined(*facade, false);
    // The spy is cleared but told is kept, so its size must stay at 4 to show that the last call
    // was ignored.
    rza::Spy::Reset();
    facade->SetVisibility(rzm::eDentalElement(3), true);
    EXPECT_EQ(told.size(), 4u);
    EXPECT_TRUE(rza::Spy::Log().empty());
}

TEST_F(Operations, TransparencyAndNudgingNameTheElementType)
{
    // Front end numbers on the left, the model's element types on the right. Elements without a
    // type, such as 9, 12 or 25, are passed on as 0 and not refused. This is no mirror of the
    // visibility mapping: type 9 is shown as 3, but 3 leads back to 7.
    const std::vector<std::pair<int, int>> rows = {{1, 14},  {2, 13},  {3, 7},  {4, 4},   {5, 1},  {6, 24},
                                                   {7, 11},  {8, 2},   {9, 0},  {11, 15}, {12, 0}, {15, 3},
                                                   {16, 12}, {17, 10}, {18, 0}, {19, 17}, {0, 0},  {25, 0}};
    for (const auto& [element, type] : rows) {
        SCOPED_TRACE(element);
        rza::Spy::Reset();
        facade->SetElementTransparency(rzm::eDentalElement(element), true);
        facade->NudgeElement(rzm::eDentalElement(element), mx::eNudgeType::eDown, 0.5f);
        EXPECT_EQ(ManagerCalls(), (std::vector<std::string>{"SetElementTransparency(" + std::to_string(type) + ",True)",
                                                            "NudgeElement(" + std::to_string(type) + ",1,0.5)"}));
    }
    // Unlike SetVisibility, which returns quietly without a defined framework, these two throw.
    mx::CRodereRADProbe::SetFrameworkDefined(*facade, false);
    EXPECT_EQ(CatchDezida([&] { facade->SetElementTransparency(rzm::eDentalElement(3), true); }).GetReason(),
              eExceptionReason::eInvalidFramework);
    EXPECT_EQ(CatchDezida([&] { facade->NudgeElement(rzm::eDentalElement(3), mx::eNudgeType::eUp, 1.0f); }).GetReason(),
              eExceptionReason::eInvalidFramework);
}

TEST_F(Operations, ResetMovesOnlyTheBiteIndexWithinPairedOperationEvents)
{
    std::vector<std::string> seen;
    facade->m_CaptureOperationStarted.Add(
        [&](rzm::eOperationInProgress op) { seen.push_back("start " + std::to_string(static_cast<int>(op))); });
    WatchFailureEvents(*facade, seen);
    facade->m_CaptureRefreshRequired.Add([&] { seen.push_back("refresh"); });
    rzm::Decimation d;
    d.BiteIndxDecFactor = 4;
    // The settings are shared by the whole process, so they are put back at the end of the test to
    // keep the factor out of other tests.
    rzm::Settings::SetDecimation(d);

    facade->ResetElementPosition(rzm::eDentalElement(1));
    // The 14 here is the operation's number. In the manager call below, 14 is the element type for
    // element 1, and 4 is the factor set above.
    EXPECT_EQ(seen, (std::vector<std::string>{"start 14", "refresh", "OnEndOperation"}));
    EXPECT_EQ(ManagerCalls(), std::vector<std::string>{"ResetElementPosition(14,4)"});

    seen.clear();
    rza::Spy::Reset();
    // The start event goes out before the element is checked. The refusal therefore reports 42 and
    // still ends the operation, so a listener never waits for an end that does not come, but there
    // is no refresh and no manager call.
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->ResetElementPosition(rzm::eDentalElement(3)); })), 42);
    EXPECT_EQ(seen, (std::vector<std::string>{"start 14", "OnException(42)", "OnEndOperation"}));
    EXPECT_TRUE(ManagerCalls().empty());
    rzm::Settings::SetDecimation({});
}

TEST_F(Operations, VerticalOffsetAndMarginRegenerationRefreshTheView)
{
    facade->SetVerticalOffset(11, 0.25f);
    facade->RegenerateMarginLines(12);
    // The first three events belong to the offset, which refreshes after its operation has ended,
    // whereas a position reset refreshes before the end. Regenerating margin lines adds the last
    // refresh and no operation events.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Event::FireOnOperatonStarted(15)", "Event::FireOnOperatonEnded",
                                                  "Event::FireOnRefreshRequired", "Event::FireOnRefreshRequired"}));
    EXPECT_EQ(ManagerCalls(), (std::vector<std::string>{"SetVerticalOffset(11,0.25)", "RegenerateMarginLines(12)"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "CRodereRAD::RegenerateMarginLines()"), log.end());
}

TEST_F(Operations, AccessRadiusIsHalfTheHoleOfTheFirstUnitOfTheTooth)
{
    rzm::Unit unit;
    unit.ToothNumber = 11;
    unit.AccessHoleDiameter = 2.5f;
    file->Units->push_back(unit);
    unit.AccessHoleDiameter = 9.0f;
    file->Units->push_back(unit);
    // The first matching unit wins: 2.5 / 2 = 1.25, where the second unit would give 4.5. Tooth 12
    // has no unit, so the answer is 0 and the manager is not called, which leaves one entry in its
    // log.
    EXPECT_EQ(facade->PopulateAccessRadius(11), 1.25f);
    EXPECT_EQ(facade->PopulateAccessRadius(12), 0.0f);
    EXPECT_EQ(ManagerCalls(), std::vector<std::string>{"SetAccessRadius(11,1.25)"});
}

TEST_F(Operations, OffsetAndReductionOfUnits)
{
    Framework().AddTooth(rzf::ePrepCopingTooth, 11);
    // Tooth 0 is turned down with false before the manager is involved, while a number with no
    // tooth in the framework, such as 12, throws.
    EXPECT_FALSE(facade->OffsetUnit(0, 0.1f));
    EXPECT_TRUE(ManagerCalls().empty());
    EXPECT_TRUE(facade->OffsetUnit(11, 0.1f));
    EXPECT_EQ(ManagerCalls(), std::vector<std::string>{"OffsetUnit(11,0.1)"});
    EXPECT_EQ(CatchDezida([&] { facade->OffsetUnit(12, 0.1f); }).GetReason(), eExceptionReason::eUnknownError);
    EXPECT_EQ(facade->GetReductionOnUnit(11), 0.0f);
}

TEST_F(Operations, CountsAndCaseQuestions)
{
    EXPECT_EQ(facade->GetPrepTeethCount(), 0);
    // Without any teeth the question throws; once teeth exist but none has an outer surface, it
    // answers false.
    EXPECT_EQ(CatchDezida([&] { facade->IsAnyOuterSurfacePresent(); }).GetReason(), eExceptionReason::eUnknownError);
    rzf::ITooth* a = Framework().AddTooth(rzf::ePrepCopingTooth, 11);
    Framework().AddTooth(rzf::eRidgePonticTooth, 12);
    Framework().AddTooth(rzf::eCustomWaxAbutmentTooth, 13);
    Framework().AddTooth(rzf::eReferenceTooth, 21);
    // Teeth 11 and 13 count as prepared, 12 is the one pontic, and the reference tooth 21 counts
    // in neither group.
    EXPECT_EQ(facade->GetPrepTeethCount(), 2);
    EXPECT_EQ(facade->GetPonticTeethCount(), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "CRodereRAD::GetPrepTeethCout()"), log.end());

    EXPECT_FALSE(facade->IsAnyOuterSurfacePresent());
    a->SetUnitElement(new rzf::IElement(rzf::eOuterSurface, a))->SetDefined(true);
    EXPECT_TRUE(facade->IsAnyOuterSurfacePresent());

    // Three cases are kept apart: no margin line throws, a margin line without a collar zone gives
    // false, and one with a zone gives true.
    EXPECT_EQ(CatchDezida([&] { facade->IsCollarDefined(11); }).GetReason(), eExceptionReason::eUnknownError);
    rzf::IMarginLine* margin = a->SetMarginLine(new rzf::IMarginLine(a));
    EXPECT_FALSE(facade->IsCollarDefined(11));
    margin->SetCollarZone(rzf::sCollarZone{2, 9});
    EXPECT_TRUE(facade->IsCollarDefined(11));
}

TEST_F(Operations, PartitionSetNeedsAFullWaxup)
{
    EXPECT_FALSE(facade->IsPartitionSetDefined());
    // Asking is harmless without a wax-up, but generating is refused with reason 29 before the
    // manager is called.
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->GeneratePartitionSet(); })), 29);
    EXPECT_TRUE(ManagerCalls().empty());
    rzf::IFullWaxup* waxup = Framework().SetFullWaxup(new rzf::IFullWaxup());
    // A wax-up alone is not enough: the answer turns true after it has received a partition set
    // that is marked as defined.
    EXPECT_FALSE(facade->IsPartitionSetDefined());
    waxup->SetPartitionSet(new rzf::IElement(rzf::ePartitionSetElement));
    waxup->GetPartitionSet()->SetDefined(true);
    EXPECT_TRUE(facade->IsPartitionSetDefined());
    EXPECT_TRUE(facade->GeneratePartitionSet());
    EXPECT_EQ(ManagerCalls(), std::vector<std::string>{"GeneratePartitionSet"});
}

} // namespace
} // namespace operations_test
