// The margin process on a temporary case folder: its margin-line files (temporary copies written,
// reported, restored and removed; saved lines loaded), the editing rule, the sketching units,
// spans, collars and coping generation, as the manager spy and the element model see them.
#include "RuraraZuvoda.Mixed/CMarginProcess.h"
#include "support/bridge_fixture.h"

#include <fstream>

namespace margin_process_test {
namespace {

using namespace bridge_test;
namespace fs = std::filesystem;
using mx::eExceptionReason;
using RuraraZuvoda::Obscure::CMarginProcess;

// A case folder with a prep tooth 11 (coping not defined) and a wax-up prep tooth 13 whose wax-up
// preparation is defined.
class MarginFiles : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        folder = fs::path(::testing::TempDir()) / ("margin_" + std::to_string(::getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Has to come before the first use of Dental(), which dereferences the framework pointer
        // unchecked. The assertion ends the set-up if there is no framework.
        ASSERT_TRUE(rzf::IFramework::InitFramework(rzf::eBridgeFramework));
        Dental().SetWorkingDirectory(Folder().c_str());
        AddPrep(11, rzf::ePrepCopingTooth);
        AddPrep(13, rzf::eWaxPrepCopingTooth);
        process = std::make_shared<CMarginProcess>();
    }
    void TearDown() override
    {
        // The process goes first, while the framework and the folder it works on still exist; the
        // base fixture follows and the folder goes last.
        process.reset();
        BridgeTest::TearDown();
        fs::remove_all(folder);
    }

    static rzf::IDentalFramework& Dental() { return *rzf::IDentalFramework::GetFramework(); }

    // Builds a tooth whose base preparation and tooth share one primary margin line. Wax-up and
    // anatomical teeth also get a wax preparation with a secondary line that is marked as not
    // primary. Tests rely on these links, since they read paths through the tooth and flags
    // through the preparations.
    rzf::ITooth& AddPrep(int n, rzf::eToothType type)
    {
        rzf::ITooth& t = *Dental().AddTooth(type, n);
        auto* base = t.SetBasePreparation(new rzf::IPreparation(rzf::ePrepStdTooth, &t));
        base->SetMarginLine(t.SetMarginLine(new rzf::IMarginLine(&t)));
        if (t.GetToothType() == rzf::eWaxPrepCopingTooth || t.GetToothType() == rzf::eAnatomCopingTooth) {
            auto* wax = t.SetWaxPreparation(new rzf::IPreparation(rzf::eWaxPrepOfTooth, &t));
            auto* second = t.SetSecondaryMarginLine(new rzf::IMarginLine(&t));
            second->SetPrimary(false);
            wax->SetMarginLine(second);
            // The flag matters to loading: with it off, a secondary path loads nothing.
            wax->SetDefined(true);
        }
        // The coping exists but is not set as defined here. Tests that need a defined one set it
        // themselves, because that decides whether left-over copies are reported or deleted.
        t.SetCoping(new rzf::ICoping(rzf::eCopingOnPrep, &t));
        return t;
    }

    // Ends in a slash because callers append file names directly.
    std::string Folder() const { return folder.string() + "/"; }
    // The two copies of a tooth differ by one underscore: tooth 13 gives "~$MarginLine_13.asd" for
    // the primary line and "~$_MarginLine_13.asd" for the secondary one.
    std::string Temp(int n, bool primary) const
    {
        return Folder() + (primary ? "~$MarginLine_" : "~$_MarginLine_") + std::to_string(n) + ".asd";
    }
    void Touch(const std::string& path) const { std::ofstream(path) << "x"; }
    bool Exists(const std::string& path) const { return fs::exists(path); }
    // Returns the logged calls that begin with the name, in order. Searching backwards from
    // position 0 can only match at the start, so arguments may follow freely, and a short name
    // such as "CPrepMargin::Clean" catches every call that starts with it.
    std::vector<std::string> Calls(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const std::string& c : rza::Spy::Log())
            if (c.rfind(name, 0) == 0)
                out.push_back(c);
        return out;
    }

    fs::path folder;
    std::shared_ptr<CMarginProcess> process;
};

TEST_F(MarginFiles, TemporarySaveWritesPrimaryFirstAndPutsPathAndStateBack)
{
    rzf::ITooth& t = *Dental().GetTooth(13);
    // A path of more than 3000 characters shows that it is put back in full and not cut to some
    // buffer length.
    const std::string longPath = Folder() + std::string(3000, 'p');
    t.GetMarginLine()->SetFilePath(longPath.c_str());
    t.GetMarginLine()->SetChanged(true);
    std::vector<std::string> savedTo;
    // The path is read while the save is running, because the temporary name is on the line only
    // for that time; after the call the old path is back. The second argument is "True" for the
    // primary line.
    rza::Spy::OnCall("SaveMarginLine", [&](const rza::Call& c) {
        savedTo.push_back((c.args[1] == "True" ? t.GetMarginLine() : t.GetSecondaryMarginLine())->GetFilePath());
    });
    rza::Spy::Answer("IsMarginLineLoaded", true);
    // Generating a coping writes the temporary copies on the way, so this one call covers both
    // saves, primary first.
    EXPECT_TRUE(process->GenerateCoping(13));
    EXPECT_EQ(savedTo, (std::vector<std::string>{Temp(13, true), Temp(13, false)}));
    EXPECT_EQ(t.GetMarginLine()->GetFilePath(), longPath);
    EXPECT_TRUE(t.GetMarginLine()->IsChanged());
    // The secondary line had no path before, so it gets the empty one back and not the temporary
    // name.
    EXPECT_STREQ(t.GetSecondaryMarginLine()->GetFilePath(), "");
    // The flags mark the copies as written by this process. CheckMarginTempFileExists goes by the
    // base preparation's flag and does not report such a copy as a find.
    EXPECT_TRUE(t.GetBasePreparation()->GetTempFileFlag());
    EXPECT_TRUE(t.GetWaxPreparation()->GetTempFileFlag());

    // A failed primary save writes no secondary copy; a throwing one still puts the path back.
    rza::Spy::Reset();
    savedTo.clear();
    // Records which line is saved instead of its path. A single "True" then proves that the
    // secondary save was not tried after the primary one answered false.
    rza::Spy::OnCall("SaveMarginLine", [&](const rza::Call& c) { savedTo.push_back(c.args[1]); });
    rza::Spy::Answer("IsMarginLineLoaded", true);
    rza::Spy::Answer("SaveMarginLine", false);
    process->GenerateCoping(13);
    EXPECT_EQ(savedTo, std::vector<std::string>{"True"});
    rza::Spy::Answer("IsMarginLineLoaded", true);
    // Makes the save throw instead of answering false. The error reaches the caller as a
    // DezidaException, and the path has to be restored on this way out as well.
    rza::Spy::FailNext("SaveMarginLine", rzf::eInvalidOperation);
    EXPECT_THROW(process->GenerateCoping(13), mx::DezidaException);
    EXPECT_EQ(t.GetMarginLine()->GetFilePath(), longPath);
}

TEST_F(MarginFiles, OpeningTheViewReportsOrDeletesLeftOverCopies)
{
    std::vector<std::string> found;
    // Writes the event's flag as a sign, so "11-" stands for tooth 11 reported with false.
    process->m_CaptureFoundTempMargin.Add(
        [&](int n, bool coping) { found.push_back(std::to_string(n) + (coping ? "+" : "-")); });
    rzf::ITooth& t = *Dental().GetTooth(11);

    Touch(Temp(11, true));
    process->CheckMarginTempFileExists(11);
    // The second check reports again: reporting neither deletes the copy nor marks it as the
    // process's own.
    process->CheckMarginTempFileExists(11);
    EXPECT_EQ(found, (std::vector<std::string>{"11-", "11-"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "Event::OnFoundTempMargin(11,False)"), log.end());
    EXPECT_TRUE(Exists(Temp(11, true)));

    // A copy this process wrote is its own.
    t.GetBasePreparation()->SetTempFileFlag(true);
    found.clear();
    process->CheckMarginTempFileExists(11);
    EXPECT_TRUE(found.empty());

    // Beside a defined coping the copies go silently.
    Touch(Temp(13, true));
    Touch(Temp(13, false));
    // From here on the tooth has a defined coping, which turns the same check from reporting into
    // deleting both copies.
    Dental().GetTooth(13)->GetCoping()->SetDefined(true);
    process->CheckMarginTempFileExists(13);
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(Exists(Temp(13, true)));
    EXPECT_FALSE(Exists(Temp(13, false)));

    // An anatomical tooth is not reported, its copy stays.
    AddPrep(15, rzf::eAnatomCopingTooth);
    Touch(Temp(15, true));
    process->CheckMarginTempFileExists(15);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(Exists(Temp(15, true)));
}

TEST_F(MarginFiles, RestoringTakesWhatCopiesThereAre)
{
    rzf::ITooth& t = *Dental().GetTooth(13);
    // With neither copy on disk the call throws instead of answering false, so false is left for a
    // restore that was only partly done.
    EXPECT_EQ(CatchDezida([&] { process->LoadTempMarginLine(13); }).GetReason(), eExceptionReason::eFileNotFoundInPath);

    // Only the secondary copy: the primary restore answers false, the secondary one runs.
    Touch(Temp(13, false));
    std::vector<std::string> loadedFrom;
    rza::Spy::OnCall("LoadMarginLine", [&](const rza::Call& c) {
        loadedFrom.push_back((c.args[1] == "True" ? t.GetMarginLine() : t.GetSecondaryMarginLine())->GetFilePath());
    });
    // False does not mean that nothing was restored. The secondary line has been loaded, as the
    // recorded path shows, and only the primary part is missing.
    EXPECT_FALSE(process->LoadTempMarginLine(13));
    EXPECT_EQ(loadedFrom, std::vector<std::string>{Temp(13, false)});
    // After the restore the line carries its working name without the "~$" mark, so its path no
    // longer points at the temporary copy.
    EXPECT_EQ(t.GetSecondaryMarginLine()->GetFilePath(), Folder() + "_MarginLine_13.asd");
    // Only the preparation whose line was restored is flagged: the wax one here, while the base
    // one stays as it was.
    EXPECT_TRUE(t.GetWaxPreparation()->GetTempFileFlag());
    EXPECT_FALSE(t.GetBasePreparation()->GetTempFileFlag());

    // An anatomical tooth's secondary restore is refused and its copy deleted.
    AddPrep(15, rzf::eAnatomCopingTooth);
    Touch(Temp(15, true));
    Touch(Temp(15, false));
    loadedFrom.clear();
    // The one load is the primary line's, and the answer is still false because the secondary part
    // was refused.
    EXPECT_FALSE(process->LoadTempMarginLine(15));
    EXPECT_EQ(loadedFrom.size(), 1u);
    EXPECT_FALSE(Exists(Temp(15, false)));
    EXPECT_TRUE(Exists(Temp(15, true)));

    // A line already loaded is cleaned first, which needs it to be the active tooth.
    rza::Spy::Answer("IsMarginLineLoaded", true);
    // The spy has not been told that tooth 15 is active, so cleaning is refused and the restore
    // ends with this reason.
    EXPECT_EQ(CatchDezida([&] { process->LoadTempMarginLine(15); }).GetReason(), eExceptionReason::eInvalidToothNumber);
    // No temporary name is left behind: without a path before, the working name.
    EXPECT_EQ(Dental().GetTooth(15)->GetMarginLine()->GetFilePath(), Folder() + "MarginLine_15.asd");
}

TEST_F(MarginFiles, RemovingAllTakesOnlyMarginCopies)
{
    for (const char* name :
         {"~$MarginLine_11.asd", "~$_MarginLine_13.asd", "~$notes.txt", "~$MarginLine_x.asd", "MarginLine_11.asd"})
        Touch(Folder() + name);
    // Only the first two names are deleted. "~$notes.txt" has just the mark, "~$MarginLine_x.asd"
    // has no number, and "MarginLine_11.asd" is the working file itself.
    EXPECT_TRUE(process->RemoveAllTempFiles());
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder))
        left.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted first. The capital M comes
    // before the small n, which puts "~$MarginLine_x.asd" ahead of "~$notes.txt".
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"MarginLine_11.asd", "~$MarginLine_x.asd", "~$notes.txt"}));
    // With no copies left the call still answers true: having nothing to delete is no failure.
    EXPECT_TRUE(process->RemoveAllTempFiles());

    // The whole name has to match, with at least one digit. A missing number, a minus sign, a
    // longer extension or a character in front each rule a name out.
    for (const auto& [name, match] : std::vector<std::pair<std::string, bool>>{{"~$MarginLine_7.asd", true},
                                                                               {"~$_MarginLine_123.asd", true},
                                                                               {"~$MarginLine_.asd", false},
                                                                               {"~$MarginLine_1.asdx", false},
                                                                               {"~$MarginLine_-1.asd", false},
                                                                               {"x~$MarginLine_1.asd", false}})
        EXPECT_EQ(CMarginProcess::IsTempMarginFileName(name), match) << name;
}

TEST_F(MarginFiles, RemovingOneToothsCopies)
{
    Touch(Temp(13, true));
    Touch(Temp(13, false));
    Touch(Temp(11, true));
    // One call takes both of the tooth's copies, and the copy of tooth 11 has to stay.
    EXPECT_TRUE(process->RemoveTempMarginLine(13));
    EXPECT_FALSE(Exists(Temp(13, true)));
    EXPECT_FALSE(Exists(Temp(13, false)));
    EXPECT_TRUE(Exists(Temp(11, true)));
}

TEST_F(MarginFiles, LoadingASavedLineUsesItsPathAndLeavesTheWorkingName)
{
    rzf::ITooth& t = *Dental().GetTooth(13);
    std::string seenPath;
    rza::Spy::OnCall("LoadMarginLine", [&](const rza::Call& c) {
        seenPath = (c.args[1] == "True" ? t.GetMarginLine() : t.GetSecondaryMarginLine())->GetFilePath();
    });
    // The file name picks the line: "MarginLine_13.asd" goes to the primary and
    // "_MarginLine_13.asd" to the secondary one.
    EXPECT_TRUE(process->LoadMarginLine(13, "/saved/MarginLine_13.asd"));
    EXPECT_EQ(seenPath, "/saved/MarginLine_13.asd");
    // The given path is on the line only during the load. Afterwards it has the working name in
    // the case folder, so the line no longer points at the file it was loaded from.
    EXPECT_EQ(t.GetMarginLine()->GetFilePath(), Folder() + "MarginLine_13.asd");
    EXPECT_TRUE(process->LoadMarginLine(13, "/saved/_MarginLine_13.asd"));
    EXPECT_EQ(seenPath, "/saved/_MarginLine_13.asd");
    EXPECT_EQ(t.GetSecondaryMarginLine()->GetFilePath(), Folder() + "_MarginLine_13.asd");

    // A secondary path on a tooth without a defined wax-up preparation loads nothing.
    t.GetWaxPreparation()->SetDefined(false);
    rza::Spy::Reset();
    // The answer is true although no load took place, so true alone is no proof that a line was
    // read.
    EXPECT_TRUE(process->LoadMarginLine(13, "/saved/_MarginLine_13.asd"));
    EXPECT_TRUE(Calls("LoadMarginLine").empty());
}

TEST_F(MarginFiles, FacadeDisposalRemovesCopiesBeforeTheProcessGoes)
{
    // Has to come before the facade is asked for its margin process; the cast below checks that it
    // really hands out a CMarginProcess.
    CMarginProcess::Register();
    auto facade = Facade();
    mx::CRodereRADProbe::SetFrameworkDefined(*facade, true);
    // This shared pointer keeps the process alive beyond ClearRodereRAD, so its disposed state can
    // still be read at the end.
    auto margin = facade->GetMarginProcess();
    ASSERT_NE(std::dynamic_pointer_cast<CMarginProcess>(margin), nullptr);
    Touch(Temp(11, true));
    Touch(Folder() + "~$notes.txt");
    facade->ClearRodereRAD();
    EXPECT_FALSE(Exists(Temp(11, true)));
    EXPECT_TRUE(Exists(Folder() + "~$notes.txt"));
    EXPECT_TRUE(margin->IsDisposed());
}

// The margin process's own edits, on the same case.
using MarginEditing = MarginFiles;

// The controller would answer tooth 11, but without an active view the process reports -1.
// Smoothing then fails on looking up tooth -1, before the controller is asked to smooth anything.
// The call is still logged, so the entry is written ahead of the failure.
TEST_F(MarginEditing, InactiveViewHasNoActiveToothAndSmoothingLooksUpMinusOne)
{
    rza::Spy::Answer("CPrepMargin::GetActiveTooth", 11);
    EXPECT_EQ(process->GetActiveTooth(), -1);
    EXPECT_THROW(process->SmoothMargin(), mx::DezidaException);
    EXPECT_TRUE(Calls("CPrepMargin::SmoothMarginLine").empty());
    EXPECT_NE(std::find(log.begin(), log.end(), "CMarginProcess::SmoothMargin()"), log.end());
}

TEST_F(MarginEditing, SketchingUnitsTranslateBothWays)
{
    std::vector<std::string> changed;
    process->m_CaptureSketchingUnitChanged.Add(
        [&](int n, rzm::eSurfaceType s) { changed.push_back(std::to_string(n) + ":" + std::to_string(int(s))); });
    // Each pair holds the front end's number and the controller's number for the same unit; 5 in
    // the front end is 1 in the controller.
    const std::vector<std::pair<int, int>> rows = {{4, 0}, {5, 1}, {0, 2}, {1, 3}, {9, 4}};
    for (const auto& [front, controller] : rows) {
        SCOPED_TRACE(front);
        rza::Spy::Reset();
        // Unit 7 is none of the controller's five numbers, so every setting below counts as a
        // change and raises the event.
        rza::Spy::Answer("CPrepMargin::GetActiveSketchingUnit", 7);
        rza::Spy::Answer("CPrepMargin::GetActiveTooth", 11);
        changed.clear();
        process->SetActiveSketchingUnit(rzm::eSurfaceType(front));
        EXPECT_EQ(Calls("CPrepMargin::SetActiveSketchingUnit"),
                  std::vector<std::string>{"CPrepMargin::SetActiveSketchingUnit(" + std::to_string(controller) + ")"});
        // The event carries the active tooth and the front end's number, not the controller's:
        // "11:5" for the second pair.
        EXPECT_EQ(changed, std::vector<std::string>{"11:" + std::to_string(front)});
        rza::Spy::Answer("CPrepMargin::GetActiveSketchingUnit", controller);
        // The way back is not the exact inverse. Controller unit 4 was set through front value 9
        // but reads back as 2; the other four return the value they were set with.
        EXPECT_EQ(int(process->GetActiveSketchingUnit()), controller == 4 ? 2 : front);
    }
    // The same unit again raises nothing.
    changed.clear();
    // Front value 0 translates to controller unit 2, which is already the active one, so there is
    // no change to report.
    rza::Spy::Answer("CPrepMargin::GetActiveSketchingUnit", 2);
    process->SetActiveSketchingUnit(rzm::eSurfaceType(0));
    EXPECT_TRUE(changed.empty());
}

TEST_F(MarginEditing, EditingRuleByLineAndState)
{
    AddPrep(16, rzf::eCustomWaxAbutmentTooth);
    struct Row {
        const char* what;
        int tooth;
        int unit;
        bool complete;
        bool copingGenerated;
        bool allowed;
    };
    // The units are controller numbers. On tooth 11, unit 0 may be edited when the margin process
    // is complete but not once a coping is generated, while unit 1 is refused as soon as the
    // process is complete. On the custom abutment tooth 16 it is the other way round for the
    // units: 0 is refused and 1 allowed, even when complete.
    const std::vector<Row> rows = {
        {"clean", 11, 0, false, false, true},  {"clean", 11, 2, true, false, false},
        {"clean", 11, 3, false, false, true},  {"clean", 11, 4, false, false, false},
        {"nudge", 11, 0, true, false, true},   {"nudge", 11, 0, false, true, false},
        {"smooth", 11, 2, false, true, false}, {"nudge", 16, 0, false, false, false},
        {"nudge", 16, 1, true, false, true},   {"nudge", 11, 1, true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.what) + " " + std::to_string(r.tooth) + " unit " + std::to_string(r.unit));
        rza::Spy::Reset();
        // The answers are given four times over, because a single edit may ask for the active
        // tooth and unit more than once.
        for (int i = 0; i < 4; ++i) {
            rza::Spy::Answer("CPrepMargin::GetActiveTooth", r.tooth);
            rza::Spy::Answer("CPrepMargin::GetActiveSketchingUnit", r.unit);
        }
        rza::Spy::Answer("IsMarginLineLoaded", true);
        rza::Spy::Answer("IsSecondaryMarginLineLoaded", true);
        rza::Spy::Answer("IsMarginProcessComplete", r.complete);
        rza::Spy::Answer("IsCopingGenerated", r.copingGenerated);
        // Without an active view the process would report tooth -1, and the rows would fail for
        // that reason instead of by the rule.
        rza::Spy::Answer("CPrepMargin::IsActiveView", true);
        const std::string what = r.what;
        // Cleaning is asked for the row's own tooth, which is also the active one. The check for a
        // wrong tooth therefore passes, and only the editing rule decides.
        const auto run = [&] {
            if (what == "clean")
                process->CleanMarginLineInfo(r.tooth);
            else if (what == "nudge")
                process->NudgeMargin(true);
            else
                process->SmoothMargin();
        };
        if (r.allowed) {
            EXPECT_NO_THROW(run());
            EXPECT_FALSE(Calls(what == "clean"   ? "CPrepMargin::Clean"
                               : what == "nudge" ? "CPrepMargin::NudgeMargin"
                                                 : "CPrepMargin::SmoothMarginLine")
                             .empty());
        } else {
            // A refusal has the reason mapped from the framework's eInvalidElementOperation, and
            // no clean or nudge may have reached the controller by then.
            EXPECT_EQ(CatchDezida(run).GetReason(), mx::GetDezidaException(rzf::eInvalidElementOperation));
            EXPECT_TRUE(Calls("CPrepMargin::Clean").empty());
            EXPECT_TRUE(Calls("CPrepMargin::NudgeMargin").empty());
        }
    }
    // Cleaning another tooth than the active one.
    rza::Spy::Reset();
    rza::Spy::Answer("CPrepMargin::GetActiveTooth", 13);
    // The active tooth is compared with the one asked for, 13 against 11, and the mismatch has its
    // own reason, different from that of the editing rule.
    EXPECT_EQ(CatchDezida([&] { process->CleanMarginLineInfo(11); }).GetReason(),
              eExceptionReason::eInvalidToothNumber);
    rza::Spy::Answer("CPrepMargin::GetActiveTooth", 13);
    EXPECT_EQ(CatchDezida([&] { process->CleanSecondaryMarginLineInfo(11); }).GetReason(),
              eExceptionReason::eInvalidToothNumber);
}

TEST_F(MarginEditing, CollarValuesSpansAndDisplay)
{
    rzf::IMarginLine& line = *Dental().GetTooth(11)->GetMarginLine();
    // Sizes have to be above zero to be taken over. A height of 0 and a width of -1 both leave 0.5
    // to be read, while 0.3 is stored.
    process->SetCollarHeight(11, 0.0f);
    EXPECT_FLOAT_EQ(process->GetCollarHeight(11), 0.5f);
    process->SetCollarHeight(11, 0.3f);
    process->SetCollarWidth(11, -1.0f);
    // Read from the margin line itself, which shows that the process keeps the value there and
    // that the refused width did not disturb the height.
    EXPECT_FLOAT_EQ(line.GetCollarZone().Height, 0.3f);
    EXPECT_FLOAT_EQ(process->GetCollarWidth(11), 0.5f);

    rza::Spy::Reset();
    process->OpenCollar(11);
    process->CloseCollar(11);
    // Opening and closing both ask for the span to be displayed; what tells them apart is the
    // closed state checked next.
    EXPECT_EQ(
        Calls("CPrepMargin::DisplayCollarSpan"),
        (std::vector<std::string>{"CPrepMargin::DisplayCollarSpan(True)", "CPrepMargin::DisplayCollarSpan(True)"}));
    EXPECT_TRUE(process->IsCollarClosed(11));

    rza::Spy::Reset();
    // Values 0 and 1 become a modify call with True and False, 2 and 3 a shift call with True and
    // False. 7 is no known change and forwards nothing, so ten calls leave eight entries.
    for (int v : {0, 1, 2, 3, 7}) {
        process->ModifySpan(mx::eChangeSpan(v));
        process->ModifyCollarSpan(mx::eChangeSpan(v));
    }
    EXPECT_EQ(rza::Spy::Log(),
              (std::vector<std::string>{"CPrepMargin::ModifySpan(True)", "CPrepMargin::ModifyCollarSpan(True)",
                                        "CPrepMargin::ModifySpan(False)", "CPrepMargin::ModifyCollarSpan(False)",
                                        "CPrepMargin::ShiftSpan(True)", "CPrepMargin::ShiftCollarSpan(True)",
                                        "CPrepMargin::ShiftSpan(False)", "CPrepMargin::ShiftCollarSpan(False)"}));

    // Not on a pontic tooth.
    Dental().AddTooth(rzf::eRidgePonticTooth, 12);
    EXPECT_THROW(process->SetCollarHeight(12, 1.0f), mx::DezidaException);
}

TEST_F(MarginEditing, CopingGenerationClearsStacksOnlyWhileActive)
{
    // The spy has not been told that a line is loaded, so generation stops with its own reason
    // before any coping is made.
    EXPECT_EQ(CatchDezida([&] { process->GenerateCoping(11); }).GetReason(), eExceptionReason::eMarginLineNotPresent);
    // The undo stack is cleared in the active round even though generation answers false, so the
    // clearing depends on the view and not on success.
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        rza::Spy::Reset();
        rza::Spy::Answer("IsMarginLineLoaded", true);
        rza::Spy::Answer("GenerateCoping", false);
        rza::Spy::Answer("CPrepMargin::IsActiveView", active);
        EXPECT_FALSE(process->GenerateCoping(11));
        EXPECT_EQ(Calls("CPrepMargin::ClearUndoRedoStack").size(), active ? 1u : 0u);
    }
    // Both attempts above answered false, and rejecting the coping of tooth 11 is then refused as
    // an invalid tooth operation.
    EXPECT_EQ(CatchDezida([&] { process->RejectCoping(11); }).GetReason(),
              mx::GetDezidaException(rzf::eInvalidToothOperation));
}

} // namespace
} // namespace margin_process_test
