// The design processes of a single unit and of a bridge: element selection by the two tables, the
// final framework's precondition, the single unit's refusals, the pontic replacement, and which
// process the facade hands out.
#include "support/case_folder.h"

namespace unit_process_test {
namespace {

using namespace bridge_test;
using mx::eExceptionReason;
using RuraraZuvoda::Obscure::CMultipleUnit;
using RuraraZuvoda::Obscure::CSingleUnit;

// Inherits the fresh case folder and the opened facade. The tests build the processes directly on
// the stack, except the last one, which asks the facade for them.
class UnitProcess : public CaseFolderTest {
protected:
    // The unique id of an element as the controller is told it.
    static std::string Id(const rzf::IElement* e) { return std::to_string(e->GetUniqueID()); }
    // Lets the tables below hold plain numbers; the cast does no range check, so a kind the
    // process does not take can be passed too.
    static rzm::eDentalElement Kind(int k) { return rzm::eDentalElement(k); }
};

TEST_F(UnitProcess, SingleUnitSelectsTheElementsOfItsOneTooth)
{
    // The case is opened before the process is built and before tooth 11 is looked up, as opening
    // it is what brings the tooth and its elements into the framework.
    Open({{11, 6}}); // an anatomical coping
    CSingleUnit unit;
    rzf::ITooth& t = *Dental().GetTooth(11);
    // Pairs each element kind with the element whose id the controller must be given: 3 is the
    // coping, 5 the base preparation, 8 the wax preparation and 19 the final framework.
    const std::pair<int, const rzf::IElement*> selects[] = {{3, t.GetCoping()},
                                                            {5, t.GetBasePreparation()},
                                                            {8, t.GetWaxPreparation()},
                                                            {19, Dental().GetFinalFramework()}};
    for (const auto& [kind, element] : selects) {
        // Empties the spy's log for each row, so the comparison below sees the calls of this
        // selection alone.
        rza::Spy::Reset();
        // Any valid tooth number names the one unit.
        unit.SelectEntity(Kind(kind), 30);
        // Comparing the whole list proves two things at once: the id is the right one, and the
        // controller was told exactly once.
        EXPECT_EQ(Calls("CUnitDesign::SetSelectedEntity"),
                  std::vector<std::string>{"CUnitDesign::SetSelectedEntity(" + Id(element) + ")"})
            << kind;
    }
    // The final framework whatever the number; every other kind needs a valid one.
    rza::Spy::Reset();
    // 0 is no valid tooth number, yet kind 19 goes through because the number is not looked at for
    // it.
    unit.SelectEntity(Kind(19), 0);
    EXPECT_EQ(Calls("CUnitDesign::SetSelectedEntity").size(), 1u);
    // 33 is refused with reason 1 while 30 was accepted above, although the case has only tooth
    // 11: the number is checked for validity, not for being in the case.
    EXPECT_EQ(ReasonOf(CatchDezida([&] { unit.SelectEntity(Kind(3), 33); })), 1);
    // The tooth number is valid here, so reason 12 comes from the kind itself.
    EXPECT_EQ(ReasonOf(CatchDezida([&] { unit.SelectEntity(Kind(4), 11); })), 12); // not a single-unit element

    // The anatomical wax-up needs its mesh first.
    EXPECT_EQ(ReasonOf(CatchDezida([&] { unit.SelectEntity(Kind(15), 11); })), 16);
    // The same call failed with reason 16 a moment ago; attaching the mesh data is the only thing
    // that changes before it succeeds.
    rzf::testing::AttachMeta(*t.GetWaxPreparation(), rzf::eMeshNetData);
    rza::Spy::Reset();
    unit.SelectEntity(Kind(15), 11);
    EXPECT_EQ(Calls("CUnitDesign::SetSelectedEntity"),
              std::vector<std::string>{"CUnitDesign::SetSelectedEntity(" + Id(t.GetWaxPreparation()) + ")"});

    rza::Spy::Reset();
    // A deselection is sent as a selection of the id -1, not as a call of its own.
    unit.DeselectEntity();
    EXPECT_EQ(Calls("CUnitDesign::SetSelectedEntity"), std::vector<std::string>{"CUnitDesign::SetSelectedEntity(-1)"});
}

// When several conditions fail at once, the reason tells which was tested first, so these
// expectations fix the order of the checks.
TEST_F(UnitProcess, AnatomicalKindsTestTheToothKindBeforeAnythingElse)
{
    // One tooth for each branch: 11 is a coping tooth that is not anatomical, 12 is neither, and
    // 13 is an anatomical pontic.
    Open({{11, 0}, {12, 2}, {13, 7}});
    CMultipleUnit bridge;
    CSingleUnit unit;
    // (process, kind, tooth, reason)
    struct Case {
        // Points to the shared interface so that the single unit and the bridge fit in one table;
        // both processes outlive it.
        mx::IDesignProcess* process;
        int kind;
        int tooth;
        int reason;
    };
    // Kind 15 shows the order. Tooth 12 fails both tests and gives 20, so the anatomical test
    // comes first; tooth 13 passes that one and fails the coping test, which gives 19. Kind 16 on
    // tooth 13 gets past the tooth kind and stops at the missing mesh with 16.
    const Case cases[] = {
        {&unit, 15, 11, 20},                          // the first tooth is not anatomical
        {&bridge, 15, 11, 20},                        // not anatomical, although a coping tooth
        {&bridge, 15, 12, 20},                        // neither anatomical nor a coping tooth
        {&bridge, 15, 13, 19},                        // anatomical but a pontic
        {&bridge, 16, 11, 20}, {&bridge, 16, 13, 16}, // the pontic top has no mesh yet
        {&bridge, 11, 12, 11},                        // the full wax-up is no tooth's
        {&bridge, 8, 11, 11},
    };
    for (const Case& c : cases) {
        rza::Spy::Reset();
        EXPECT_EQ(ReasonOf(CatchDezida([&] { c.process->SelectEntity(Kind(c.kind), c.tooth); })), c.reason)
            << c.kind << " on " << c.tooth;
        // For the bridge rows, a refusal has to come before the controller is told anything, so
        // that the current selection stays as it was.
        EXPECT_TRUE(Calls("CFrameDesign::SetSelectedEntity").empty());
    }
    // Removes the cause of the reason 16 in the table above, so that the same selection of kind 16
    // on tooth 13 now succeeds.
    rzf::testing::AttachMeta(*Dental().GetTooth(13)->GetPonticTop(), rzf::eMeshNetData);
    rza::Spy::Reset();
    bridge.SelectEntity(Kind(16), 13);
    bridge.SelectEntity(Kind(4), 12);
    // As with the single unit, the final framework is selected whatever the number, here even a
    // negative one.
    bridge.SelectEntity(Kind(19), -5);
    // The list is compared in call order, so it also shows that each selection is forwarded at
    // once and none is merged or dropped.
    EXPECT_EQ(
        Calls("CFrameDesign::SetSelectedEntity"),
        (std::vector<std::string>{"CFrameDesign::SetSelectedEntity(" + Id(Dental().GetTooth(13)->GetPonticTop()) + ")",
                                  "CFrameDesign::SetSelectedEntity(" + Id(Dental().GetTooth(12)->GetPontic()) + ")",
                                  "CFrameDesign::SetSelectedEntity(" + Id(Dental().GetFinalFramework()) + ")"}));
}

// Kind 11 belongs to the whole bridge and not to a tooth: with the valid number 12 the table above
// expects reason 11, with -1 it succeeds here.
TEST_F(UnitProcess, BridgeSelectsTheFullWaxupOnlyWithoutAToothNumber)
{
    Open({{11, 0}, {12, 2}});
    CMultipleUnit bridge;
    // Reason 1 covers two situations: no full wax-up in the framework, and in the next line a
    // tooth number out of range.
    EXPECT_EQ(ReasonOf(CatchDezida([&] { bridge.SelectEntity(Kind(11), 0); })), 1); // no full wax-up
    EXPECT_EQ(ReasonOf(CatchDezida([&] { bridge.SelectEntity(Kind(3), 40); })), 1);
    // Set after the bridge process was built, so the process has to look the wax-up up at the time
    // of the selection.
    Dental().SetFullWaxup(new rzf::IFullWaxup());
    rza::Spy::Reset();
    bridge.SelectEntity(Kind(11), -1);
    EXPECT_EQ(Calls("CFrameDesign::SetSelectedEntity"),
              std::vector<std::string>{"CFrameDesign::SetSelectedEntity(" + Id(Dental().GetFullWaxup()) + ")"});
}

// Three outcomes in turn: the precondition fails, the controller fails, and both succeed. Only the
// last may empty the undo and redo stacks, since after a failure the user's earlier steps must
// still be undoable.
TEST_F(UnitProcess, FinalFrameworkNeedsItsPreconditionAndEmptiesTheStacksOnlyWhenMade)
{
    Open({{11, 0}});
    CSingleUnit unit;
    rza::Spy::Answer("IsMarginProcessComplete", false);
    EXPECT_EQ(ReasonOf(CatchDezida([&] { unit.CreateFinalFramework(); })), 16);
    // The margin process is asked once, for the one tooth of the case; the "no" must stop the work
    // before the controller is reached.
    EXPECT_EQ(Calls("IsMarginProcessComplete"), std::vector<std::string>{"IsMarginProcessComplete(11)"});
    EXPECT_TRUE(Calls("CUnitDesign::CreateFinalFramework").empty());
    EXPECT_TRUE(Calls("CUnitDesign::ClearUndoRedoStacks").empty());

    rza::Spy::Reset();
    // The precondition now holds but no answer is set for the controller's own call, which
    // therefore reports failure.
    rza::Spy::Answer("IsMarginProcessComplete", true);
    EXPECT_FALSE(unit.CreateFinalFramework()); // the controller failed: the stacks stay
    EXPECT_TRUE(Calls("CUnitDesign::ClearUndoRedoStacks").empty());
    // The answer is set again before the second attempt, so the result does not rest on whether
    // the earlier one still holds.
    rza::Spy::Answer("IsMarginProcessComplete", true);
    rza::Spy::Answer("CUnitDesign::CreateFinalFramework", true);
    EXPECT_TRUE(unit.CreateFinalFramework());
    // The spy's log was last reset before the failed attempt, so a count of 1 covers both attempts
    // and belongs to the successful one.
    EXPECT_EQ(Calls("CUnitDesign::ClearUndoRedoStacks").size(), 1u);
    // This is the fixture's log of process labels, separate from the spy's log of controller
    // calls. It is searched, not compared, because the earlier calls of this test are still in it.
    EXPECT_NE(std::find(log.begin(), log.end(), "CSingleUnit::ClearUndoRedoStacks()"), log.end());

    // A bridge asks the framework.
    CMultipleUnit bridge;
    // The bridge's precondition is the framework's own flag and not the margin process's answer,
    // but a refusal carries the same reason 16.
    Dental().SetCanCreateFinalFramework(false);
    EXPECT_EQ(ReasonOf(CatchDezida([&] { bridge.CreateFinalFramework(); })), 16);
    Dental().SetCanCreateFinalFramework(true);
    rza::Spy::Answer("CFrameDesign::CreateFinalFramework", true);
    EXPECT_TRUE(bridge.CreateFinalFramework());
}

TEST_F(UnitProcess, SingleUnitRefusesWhatOnlyABridgeHasAndCallsNothing)
{
    Open({{11, 0}});
    CSingleUnit unit;
    // Each call is paired with the label it must log. The labels are compared letter for letter: a
    // bool is written as True, 0.5f as 0.5, and some labels carry no brackets or arguments.
    const std::pair<std::function<void()>, std::string> refused[] = {
        {[&] { unit.EnableConnectorStrength(); }, "CSingleUnit::EnableConnectorStrength()"},
        {[&] { unit.SelectConnector(11, 12); }, "CSingleUnit::SelectConnector(11,12)"},
        {[&] { unit.ReplacePontic(12, Folder() + "case.xml"); },
         "CSingleUnit::ReplacePontic(12," + Folder() + "case.xml)"},
        {[&] { unit.AreNeighbourCopingsDefinedForPontic(12); }, "CSingleUnit::AreNeighbourCopingsDefinedForPontic(12)"},
        {[&] { unit.RidgeLapPontic(12, 0.5f); }, "CSingleUnit::RidgeLapPontic(12,0.5)"},
        {[&] { unit.SetPartitionSetVisibility(true); }, "CSingleUnit::SetPartitionSetVisibility(True)"},
        {[&] { unit.EnableEditOnPartitionSet(); }, "CSingleUnit::EnableEditOnPartitionSet"},
        {[&] { unit.CanGenerateAnatomicalPontic(12); }, "CSingleUnit::CanGenerateAnatomicalPontic"},
        {[&] { unit.GenerateAnatomicalPontic(12); }, "CSingleUnit::GenerateAnatomicalPontic(12)"},
        {[&] { unit.EnableTransformationMode(); }, "CSingleUnit::EnableTransformationMode()"}, // no anatomical tooth
    };
    for (const auto& [call, label] : refused) {
        rza::Spy::Reset();
        // Both logs are emptied for each row, otherwise the front entry would still be the label
        // of the first call.
        log.clear();
        // A refusal is an exception with reason 10, not a false result, and the label must already
        // be logged when it is thrown.
        EXPECT_EQ(ReasonOf(CatchDezida(call)), 10) << label;
        EXPECT_EQ(log.front(), label);
        // The prefix has no "::" and so matches any call of the single unit's controller.
        EXPECT_TRUE(Calls("CUnitDesign").empty()) << label;
    }
    log.clear();
    // The exception to the rule above: this question is answered with false, without a throw and
    // without a label.
    EXPECT_FALSE(unit.IsLastStrengthRatioAdequate());
    EXPECT_TRUE(log.empty());
}

TEST_F(UnitProcess, BridgeForwardsAndReplacesOnlyAPonticThatExists)
{
    Open({{11, 0}, {12, 2}});
    CMultipleUnit bridge;
    // The file does not exist yet. The process finds that out itself, throws with reason 0 and
    // does not bother the controller.
    EXPECT_EQ(ReasonOf(CatchDezida([&] { bridge.ReplacePontic(12, Folder() + "p12.vuv"); })), 0);
    EXPECT_TRUE(Calls("CFrameDesign::ReplacePontic").empty());
    // The file holds a single character, so the process can be checking no more than its presence
    // before it forwards the path.
    Touch("p12.vuv");
    bridge.ReplacePontic(12, Folder() + "p12.vuv");
    bridge.EnableConnectorStrength();
    bridge.SelectConnector(11, 12);
    bridge.DeselectEntity();
    EXPECT_EQ(Calls("CFrameDesign::ReplacePontic"),
              std::vector<std::string>{"CFrameDesign::ReplacePontic(12," + Folder() + "p12.vuv)"});
    // The process's call has no argument; the True is added on the way to the controller.
    EXPECT_EQ(Calls("CFrameDesign::EnableConnectorStrength"),
              std::vector<std::string>{"CFrameDesign::EnableConnectorStrength(True)"});
    EXPECT_EQ(Calls("SelectConnector"), std::vector<std::string>{"SelectConnector(11,12)"});
    EXPECT_EQ(Calls("CFrameDesign::SetSelectedEntity"),
              std::vector<std::string>{"CFrameDesign::SetSelectedEntity(-1)"});

    // An accepted or refused revert asks for a redraw.
    int refreshes = 0;
    // The handler refers to a local variable, so the event must not be raised once this test body
    // has ended.
    facade->m_CaptureRefreshRequired.Add([&] { ++refreshes; });
    // No answer is set for the controller, so the revert fails, and the redraw is still asked for
    // exactly once.
    EXPECT_FALSE(bridge.RevertFinalFramework());
    EXPECT_EQ(refreshes, 1);
    log.clear();
    bridge.EnableEditOnPartitionSet();
    // The whole log is compared: the call leaves its label and nothing else.
    EXPECT_EQ(log, std::vector<std::string>{"CMultipleUnit::EnableEditOnPartitionSet"});
}

// The kind of process is settled at the first request and then kept, so a case must be complete
// before anyone asks for it.
TEST_F(UnitProcess, FacadeChoosesTheProcessByTheUnitsOnceAtTheFirstRequest)
{
    Open({{11, 0}});
    auto first = facade->GetDesignProcess();
    EXPECT_NE(dynamic_cast<CSingleUnit*>(first.get()), nullptr);
    // A second tooth would call for a bridge process if the choice were made again; the next line
    // shows that the first one is returned.
    Dental().AddTooth(rzf::ePrepCopingTooth, 13);
    EXPECT_EQ(facade->GetDesignProcess(), first);

    // A new choice needs a new facade. The framework is new as well, so the final framework that
    // SetUp supplied has to be given again before the next case is opened.
    facade->ClearRodereRAD();
    facade = Facade();
    Dental().SetFinalFramework(new rzf::IElement(rzf::eFinalBridge));
    Open({{11, 0}, {12, 2}});
    EXPECT_NE(dynamic_cast<CMultipleUnit*>(facade->GetDesignProcess().get()), nullptr);
}

} // namespace
} // namespace unit_process_test
