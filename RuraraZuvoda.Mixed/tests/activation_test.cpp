// Activating the design stages of a case on a temporary case folder: the first activation's reload
// of a saved case from its meta file (what is applied, a corrupt file set aside, paths taken by
// their bare names), the margin stage's events, the stage suggestion and the completeness
// questions.
#include "support/case_folder.h"

namespace activation_test {
namespace {

using namespace bridge_test;

// The tests look at the facade from three sides: the spy lists the calls that reached the
// managers, the events list holds the operation and exception events, and the inherited log holds
// the labels of the call frames.
class Activation : public CaseFolderTest {
protected:
    void SetUp() override
    {
        // Must come first, because the handlers below are added to the facade it provides.
        CaseFolderTest::SetUp();
        // Gives the design view event a listener that creates no view. The margin view event gets
        // none here; the test that activates that stage adds its own.
        facade->m_CaptureInitializeDesignView.Add([] {});
        // The enumeration value is recorded as a number, so an expected entry reads
        // "OnStartOperation(10)".
        facade->m_CaptureOperationStarted.Add([this](rzm::eOperationInProgress op) {
            events.push_back("OnStartOperation(" + std::to_string(static_cast<int>(op)) + ")");
        });
        facade->m_CaptureOperationEnded.Add([this] { events.push_back("OnEndOperation"); });
        facade->m_CaptureExceptionOccurred.Add([this](mx::eExceptionReason r) {
            events.push_back("OnException(" + std::to_string(static_cast<int>(r)) + ")");
        });
    }

    // Copings on 11 and 13, a pontic on 12.
    void OpenBridge()
    {
        Open({{11, 0}, {12, 2}, {13, 0}});
        // The answer is dropped: the call is here so that the design process is there before a
        // test activates its stage.
        facade->GetDesignProcess();
    }
    // Puts a meta file in the case folder without going through the facade's save, so a test can
    // give records that a save would not write.
    void WriteMeta(const rzm::MetaFile& record) const
    {
        rzm::FileReaderWriter::WriteMetaFile(Folder() + "RodereRADMetaData.xml", record);
    }
    // R appears in no parameter, so callers have to name the record type. The path is stored as
    // given, and the record's other members keep their defaults.
    template <class R>
    static R Rec(int tooth, const std::string& path)
    {
        R r;
        r.ToothNumber = tooth;
        r.FilePath = path;
        return r;
    }
    static rzm::MetaMarginLine Line(int tooth, const std::string& path, rzm::CollarMetaData collar = {})
    {
        auto r = Rec<rzm::MetaMarginLine>(tooth, path);
        r.CollarInfo = collar;
        return r;
    }
    static rzm::MetaConnector Connector(int a, int b)
    {
        rzm::MetaConnector c;
        c.ToothNumberA = a, c.ToothNumberB = b, c.FilePath = "Connector_" + std::to_string(a) + ".vuv";
        return c;
    }

    std::vector<std::string> events;
};

// A round trip: one facade saves the case, it is cleared, and a new one has to load each element
// back from the folder.
TEST_F(Activation, SavedCaseReopensOnAFreshFacadeWithEveryElement)
{
    OpenBridge();
    for (int n : {11, 13}) {
        rzf::ITooth* t = Dental().GetTooth(n);
        rzf::testing::AttachMeta(*t->GetMarginLine(), rzf::eLineStripData);
        t->GetMarginLine()->SetDefined(true);
        t->GetCoping()->SetDefined(true);
    }
    // Start 2, end 8, height 0.3. Tooth 13 gets no collar, so the same reload also shows how a
    // line without one comes back.
    Dental().GetTooth(11)->GetMarginLine()->SetCollarZone({2, 8, 0.3f, 0.7f});
    Dental().GetTooth(12)->GetPontic()->SetDefined(true);
    // A local object that the coping merely points to, so it has to outlive the save and be
    // detached afterwards.
    rzf::IConnector connector(Dental().GetTooth(11), Dental().GetTooth(12));
    connector.SetDefined(true);
    connector.SetFilePath((Folder() + "Connector_11.vuv").c_str());
    Dental().GetTooth(11)->GetCoping()->SetConnector(&connector);
    ASSERT_TRUE(facade->SaveFramework());
    // Detached before the facade is cleared; otherwise the coping would go on pointing to an
    // object that belongs to this test.
    Dental().GetTooth(11)->GetCoping()->SetConnector(nullptr);

    facade->ClearRodereRAD();
    facade = Facade();
    Dental().SetFinalFramework(new rzf::IElement(rzf::eFinalBridge));
    // The new facade has none of the handlers from SetUp. The recording ones are not added again,
    // so the events list says nothing about this reload.
    facade->m_CaptureInitializeDesignView.Add([] {});
    Open({{11, 0}, {12, 2}, {13, 0}});
    facade->GetDesignProcess();
    // Forgets the calls made by saving and opening, so the lists below hold what the activation
    // alone causes.
    rza::Spy::Reset();
    // Opening a case applies nothing yet; the first activation does.
    EXPECT_FALSE(facade->HasLoadCompleted());
    EXPECT_TRUE(facade->ActivateDesignProcess());

    const std::string f = Folder();
    // The file's path is not among the arguments: it is set on the line element before the call,
    // as the test of record paths shows.
    EXPECT_EQ(Calls("LoadMarginLine"),
              (std::vector<std::string>{"LoadMarginLine(11,True,)", "LoadMarginLine(13,True,)"}));
    EXPECT_EQ(Calls("LoadCoping"), (std::vector<std::string>{"LoadCoping(11," + f + "Coping_11.vuv)",
                                                             "LoadCoping(13," + f + "Coping_13.vuv)"}));
    EXPECT_EQ(Calls("LoadPontic"), std::vector<std::string>{"LoadPontic(12," + f + "Pontic_12.vuv)"});
    EXPECT_EQ(Calls("LoadConnector"), std::vector<std::string>{"LoadConnector(11,12," + f + "Connector_11.vuv)"});
    // Once for the whole reload, not once per element.
    EXPECT_EQ(Calls("FinaliseLoad").size(), 1u);
    const rzf::sCollarZone zone = Dental().GetTooth(11)->GetMarginLine()->GetCollarZone();
    EXPECT_EQ(zone.StartIndex, 2);
    EXPECT_EQ(zone.EndIndex, 8);
    EXPECT_EQ(zone.Height, 0.3f);
    EXPECT_EQ(Dental().GetTooth(13)->GetMarginLine()->GetCollarZone().StartIndex, -1); // saved without a collar
    // The line keeps its working file, not the record's path.
    EXPECT_EQ(std::string(Dental().GetTooth(11)->GetMarginLine()->GetFilePath()), f + "MarginLine_11.asd");
    EXPECT_TRUE(facade->HasLoadCompleted());

    // Applied once per opened case.
    rza::Spy::Reset();
    EXPECT_TRUE(facade->ActivateDesignProcess());
    EXPECT_TRUE(Calls("LoadCoping").empty());
}

// Checks that the locks of wax surface records are applied apart from the loading of the surfaces,
// and that loading a surface brings back the tooth's secondary margin line.
TEST_F(Activation, WaxSurfacesLoadWithTheirLocksAndBringTheSecondaryLineBack)
{
    Open({{11, 1}, {13, 6}});
    rzf::IFullWaxup* waxup = Dental().SetFullWaxup(new rzf::IFullWaxup());
    waxup->SetPartitionSet(new rzf::IElement(rzf::ePartitionSetElement));
    waxup->GetPartitionSet()->SetDefined(true);
    Dental().GetTooth(13)->GetWaxPreparation()->SetDefined(true);
    std::vector<int> locked, unlocked;
    facade->m_CapturePartitionSetLocked.Add([&](int n) { locked.push_back(n); });
    facade->m_CapturePartitionSetUnLocked.Add([&](int n) { unlocked.push_back(n); });
    rzm::MetaFile record;
    // Two records for one tooth: the one whose file name starts with an underscore is loaded as
    // the secondary line, which shows as False in the expected calls.
    record.MarginLines = {Line(13, "MarginLine_13.asd"), Line(13, "_MarginLine_13.asd")};
    record.WaxSurfaces = {Rec<rzm::MetaSurface>(13, "gen_wax_surface_13.vuv"), Rec<rzm::MetaSurface>(11, "")};
    record.WaxSurfaces[0].Lock = true; // an anatomical tooth's surface loads unlocked all the same
    record.WaxSurfaces[1].Lock = true;
    record.PartitionSet = std::make_shared<rzm::MetaPartitionSet>();
    record.PartitionSet->FilePath = "Partition.vuv";
    WriteMeta(record);

    // The probe runs the reload without activating a stage. True means that a meta file was
    // applied.
    EXPECT_TRUE(mx::CRodereRADProbe::PostProcess(*facade));
    const std::string f = Folder();
    EXPECT_EQ(Calls("LoadPartitionSet"), std::vector<std::string>{"LoadPartitionSet(" + f + "Partition.vuv)"});
    EXPECT_EQ(Calls("LoadWaxSurface"),
              std::vector<std::string>{"LoadWaxSurface(13," + f + "gen_wax_surface_13.vuv,False)"});
    // The secondary line is loaded twice, once for its own record and once more because of the wax
    // surface.
    EXPECT_EQ(Calls("LoadMarginLine"),
              (std::vector<std::string>{"LoadMarginLine(13,True,)", "LoadMarginLine(13,False,)",
                                        "LoadMarginLine(13,False,)"}));
    // Both teeth get their locks although just one surface was loaded, and in the order of the
    // records, 13 before 11, not of the tooth numbers.
    EXPECT_EQ(Calls("LockPartitionSetForTooth"),
              (std::vector<std::string>{"LockPartitionSetForTooth(13,False)", "LockPartitionSetForTooth(11,False)"}));
    EXPECT_EQ(locked, (std::vector<int>{13, 11}));
    EXPECT_TRUE(unlocked.empty());
}

// The jaw curve and the final framework are found by their file names in the folder, so they need
// no record.
TEST_F(Activation, CaseWithoutMetaFileStillImportsJawCurveAndFinalFramework)
{
    OpenBridge();
    Touch("JawCurve.vuv");
    Touch("Bridge.vuv");
    rza::Spy::Reset();
    // False although two files were imported: the answer tells whether a meta file was applied.
    EXPECT_FALSE(mx::CRodereRADProbe::PostProcess(*facade));
    EXPECT_EQ(Calls("LoadJawCurve"), std::vector<std::string>{"LoadJawCurve(" + Folder() + "JawCurve.vuv)"});
    EXPECT_EQ(Calls("ImportFinalFramework").size(), 1u);
    // No start event comes before this end, since there was no meta file to work on.
    EXPECT_EQ(events, std::vector<std::string>{"OnEndOperation"});
    EXPECT_TRUE(facade->HasLoadCompleted());
    // Nothing is left to apply.
    EXPECT_FALSE(mx::CRodereRADProbe::PostProcess(*facade));
}

// A coping record is valid only if the margin line of its tooth was loaded. A manager that refuses
// the line therefore makes the whole meta file count as corrupt.
TEST_F(Activation, CopingWithoutLoadedMarginLineSetsTheMetaFileAsideUnderAFreeName)
{
    OpenBridge();
    rzm::MetaFile record;
    record.MarginLines.push_back(Line(11, "MarginLine_11.asd"));
    record.Copings.push_back(Rec<rzm::MetaCoping>(11, "Coping_11.vuv"));
    // Two rounds on one folder: in the second the first name is already taken, so the file has to
    // become "-Corrupt2" and not replace the earlier one.
    for (const char* target : {"RodereRADMetaData.xml-Corrupt", "RodereRADMetaData.xml-Corrupt2"}) {
        WriteMeta(record);
        // Arms the reload again. The first round ended with the load completed, and without this
        // the second activation would not look at the meta file.
        mx::CRodereRADProbe::SetProcessMetaXML(*facade, true);
        events.clear();
        // Queues an answer for the next call of that name; later calls get the usual one.
        rza::Spy::Answer("LoadMarginLine", false);
        EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->ActivateDesignProcess(); })), 13);
        EXPECT_TRUE(Exists(target)) << target;
        EXPECT_FALSE(Exists("RodereRADMetaData.xml"));
        // The one failure is reported twice, each time with an exception event followed by an end.
        EXPECT_EQ(events, (std::vector<std::string>{"OnStartOperation(10)", "OnException(13)", "OnEndOperation",
                                                    "OnException(13)", "OnEndOperation"}));
        // Setting the file aside finishes the load, so the case can be worked on without its
        // records.
        EXPECT_TRUE(facade->HasLoadCompleted());
        EXPECT_TRUE(Calls("LoadCoping").empty());
    }
    EXPECT_EQ(Dental().GetCorruptMetaFileCount(), 0); // rule A does not tell the framework
}

// Separators of both kinds are cut off whatever the platform, and what remains is looked up in the
// case folder. The second half sorts failures into those that set the meta file aside and those
// that keep it.
TEST_F(Activation, RecordPathsAreTakenByTheirBareNamesInTheCaseFolder)
{
    OpenBridge();
    rzm::MetaFile record;
    // A collar from 4 to -1 is no range, so it has to be dropped without costing the line.
    record.MarginLines.push_back(Line(11, "C:\\old\\case\\MarginLine_11.asd", rzm::CollarMetaData(4, -1, 0.5f, 0.5f)));
    record.Copings.push_back(Rec<rzm::MetaCoping>(11, "/elsewhere/Coping_11.vuv"));
    record.Pontics.push_back(Rec<rzm::MetaPontic>(12, "..\\Pontic_12.vuv"));
    WriteMeta(record);
    std::string loadedFrom;
    // Reads the path while the manager is being called, because after the load the line holds its
    // working file.
    rza::Spy::OnCall("LoadMarginLine",
                     [&](const rza::Call&) { loadedFrom = Dental().GetTooth(11)->GetMarginLine()->GetFilePath(); });
    EXPECT_TRUE(mx::CRodereRADProbe::PostProcess(*facade));
    EXPECT_EQ(loadedFrom, Folder() + "MarginLine_11.asd");
    EXPECT_EQ(Calls("LoadCoping"), std::vector<std::string>{"LoadCoping(11," + Folder() + "Coping_11.vuv)"});
    EXPECT_EQ(Calls("LoadPontic"), std::vector<std::string>{"LoadPontic(12," + Folder() + "Pontic_12.vuv)"});
    // The collar was not valid: the line loads without one.
    EXPECT_EQ(Dental().GetTooth(11)->GetMarginLine()->GetCollarZone().StartIndex, -1);

    // A name that cannot be a file of the folder sets the meta file aside.
    for (const char* bad : {"..", "/cases/..", "C:\\x\\", "."}) {
        // Just the pontic is replaced; the records for tooth 11 stay valid, so the failure can
        // come from the bad name alone.
        record.Pontics = {Rec<rzm::MetaPontic>(12, bad)};
        WriteMeta(record);
        mx::CRodereRADProbe::SetProcessMetaXML(*facade, true);
        rza::Spy::Reset();
        EXPECT_EQ(ReasonOf(CatchDezida([&] { mx::CRodereRADProbe::PostProcess(*facade); })), 13) << bad;
        EXPECT_TRUE(Calls("LoadPontic").empty()) << bad;
        EXPECT_FALSE(Exists("RodereRADMetaData.xml")) << bad;
    }
    // One for each bad name. A missing margin line leaves this count alone, as the previous test
    // shows.
    EXPECT_EQ(Dental().GetCorruptMetaFileCount(), 4);
    EXPECT_TRUE(Exists("RodereRADMetaData.xml-Corrupt4"));

    // So does a manager that finds no file; any other failure leaves the file to be tried again.
    record.Pontics = {Rec<rzm::MetaPontic>(12, "Pontic_12.vuv")};
    WriteMeta(record);
    mx::CRodereRADProbe::SetProcessMetaXML(*facade, true);
    // This failure says nothing about the meta file itself, so it keeps its name, the load stays
    // open and the reason is 0.
    rza::Spy::FailNext("LoadPontic", rzf::eInvalidOperation);
    EXPECT_EQ(ReasonOf(CatchDezida([&] { mx::CRodereRADProbe::PostProcess(*facade); })), 0);
    EXPECT_TRUE(Exists("RodereRADMetaData.xml"));
    EXPECT_FALSE(facade->HasLoadCompleted());
    // The file is not written again and the reload not armed again: the failed attempt before left
    // both as they were, which this second attempt depends on.
    rza::Spy::FailNext("LoadPontic", rzf::eFileNotFoundInPath);
    EXPECT_EQ(ReasonOf(CatchDezida([&] { mx::CRodereRADProbe::PostProcess(*facade); })), 13);
    EXPECT_EQ(Dental().GetCorruptMetaFileCount(), 5);
    EXPECT_TRUE(Exists("RodereRADMetaData.xml-Corrupt5"));

    // So does a file that does not read as a meta file.
    Touch("RodereRADMetaData.xml");
    mx::CRodereRADProbe::SetProcessMetaXML(*facade, true);
    EXPECT_EQ(ReasonOf(CatchDezida([&] { mx::CRodereRADProbe::PostProcess(*facade); })), 13);
    EXPECT_TRUE(Exists("RodereRADMetaData.xml-Corrupt6"));
}

// The offset from the options is taken up to and including 1: 1.0 replaces the platform's 0.25,
// while 1.5 is ignored and 0.25 stays.
TEST_F(Activation, CustomWaxAbutmentWithoutRecordTakesTheOptionsOffsetUpToOne)
{
    OpenBridge();
    rzf::ITooth& abutment = *Dental().AddTooth(rzf::eCustomWaxAbutmentTooth, 15);
    for (const auto& [option, expected] : {std::pair{1.0f, 1.0f}, std::pair{1.5f, 0.25f}}) {
        // Set anew in each round, or the second would start from the 1.0 that the first left
        // behind.
        abutment.GetCustomWaxAbutmentPlatform()->SetVerticalOffset(0.25f);
        rzf::DezidaOptions::InitDezidaOptions()->SetVerticalOffsetDist(option);
        mx::CRodereRADProbe::SetProcessMetaXML(*facade, true);
        rza::Spy::Reset();
        mx::CRodereRADProbe::PostProcess(*facade);
        EXPECT_EQ(abutment.GetCustomWaxAbutmentPlatform()->GetVerticalOffset(), expected) << option;
        // The secondary margin line is generated in both rounds, whether or not the offset was
        // taken.
        EXPECT_EQ(Calls("AutoGenerateCustAbutmentSecML"),
                  std::vector<std::string>{"AutoGenerateCustAbutmentSecML(15)"});
    }
}

// Follows one custom abutment through the save, the record in the file and the reload, with values
// that differ from each other so that a mix-up of offset and reduction would show.
TEST_F(Activation, CustomAbutmentIsSavedAndReappliedWithItsPlatform)
{
    Open({{11, 0}});
    rzf::ITooth& t = *Dental().AddTooth(rzf::eCustomWaxAbutmentTooth, 15);
    t.GetMarginLine()->SetFilePath((Folder() + "MarginLine_15.asd").c_str());
    t.GetMarginLine()->SetDefined(true);
    t.GetCustomAbutment()->SetDefined(true);
    t.GetCustomAbutment()->SetFilePath((Folder() + "Abutment_15.vuv").c_str());
    t.GetCustomAbutment()->SetSecMLChangedAfterReduction(true);
    t.GetCustomWaxAbutmentPlatform()->SetVerticalOffset(0.75f);
    t.GetCustomAbutmentBase()->SetPlatFormReductionLength(1.25f);
    Touch("Abutment_15.vuv");
    ASSERT_TRUE(facade->SaveFramework());
    const auto saved = rzm::FileReaderWriter::ReadMetaFile(Folder() + "RodereRADMetaData.xml");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->CustomAbutments.size(), 1u);
    // The file by its bare name, the tooth, the vertical offset 0.75, the reduction length 1.25
    // and the flag for the changed secondary line.
    EXPECT_EQ(saved->CustomAbutments[0], (rzm::MetaCustomAbutment{{"Abutment_15.vuv"}, 15, 0.75f, 1.25f, true}));
    // The coping on tooth 11 was never defined, so it gets no record.
    EXPECT_TRUE(saved->Copings.empty());
    EXPECT_TRUE(Exists("Abutment_15.vuv"));

    rza::Spy::Reset();
    // The reload needs no arming here: the case was opened and saved but not yet loaded, and
    // saving does not count as loading.
    EXPECT_TRUE(mx::CRodereRADProbe::PostProcess(*facade));
    EXPECT_EQ(Calls("SetVerticalOffset"), std::vector<std::string>{"SetVerticalOffset(15,0.75)"});
    EXPECT_EQ(Calls("SwitchPlatform"), std::vector<std::string>{"SwitchPlatform(15,1.25)"});
    EXPECT_EQ(Calls("LoadCustomAbutment"),
              std::vector<std::string>{"LoadCustomAbutment(15," + Folder() + "Abutment_15.vuv)"});
    // A record was applied: the abutments without one are left alone.
    EXPECT_TRUE(Calls("AutoGenerateCustAbutmentSecML").empty());

    // Without its margin line the record makes the meta file corrupt.
    mx::CRodereRADProbe::SetProcessMetaXML(*facade, true);
    rza::Spy::Answer("LoadMarginLine", false);
    EXPECT_EQ(ReasonOf(CatchDezida([&] { mx::CRodereRADProbe::PostProcess(*facade); })), 13);
}

TEST_F(Activation, MarginStageInitialisesItsViewAndChecksCopiesWhateverTheManagerSays)
{
    OpenBridge();
    std::vector<std::string> seen;
    facade->m_CaptureInitializeMarginView.Add([&] { seen.push_back("init"); });
    facade->m_CaptureActivateMarginView.Add([&](int n) { seen.push_back("active(" + std::to_string(n) + ")"); });
    // Holds for the first activation only; the second one below gets the manager's usual answer
    // and succeeds.
    rza::Spy::Answer("ActivateMarginProcess", false);
    // Drops the frames of opening the case, so the log can be compared as a whole.
    log.clear();
    EXPECT_FALSE(facade->ActivateMarginProcess(11));
    EXPECT_EQ(seen, std::vector<std::string>{"init"});
    EXPECT_EQ(log,
              (std::vector<std::string>{"CRodereRAD::ActivateMarginProcess(11)", "Event::OnInitializeMarginView(11)",
                                        "CMarginProcess::CheckMarginTempFileExists(11)"}));
    seen.clear();
    EXPECT_TRUE(facade->ActivateMarginProcess(11));
    // The handler gives the process no control, so the view still counts as not initialised and
    // the event comes again.
    EXPECT_EQ(seen, (std::vector<std::string>{"init", "active(11)"}));
    EXPECT_EQ(log.back(), "Event::OnActivateMarginView(11)");

    // The front end must be able to initialise the view.
    facade->m_CaptureInitializeMarginView.Clear();
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->ActivateMarginProcess(11); })), 0);
}

TEST_F(Activation, ElementStageAlsoAppliesTheMetaFileAndTellsTheFrontEnd)
{
    OpenBridge();
    // A meta file without records: there is nothing to load, yet the reload runs and raises its
    // start and end.
    WriteMeta(rzm::MetaFile());
    std::vector<std::string> seen;
    facade->m_CaptureLoadTeethAssembly.Add([&] { seen.push_back("assembly"); });
    facade->m_CapturePostProcessFileLoad.Add([&] { seen.push_back("loaded"); });
    facade->m_CaptureActivateDesignView.Add([&] { seen.push_back("design"); });
    EXPECT_TRUE(facade->ActivateElementProcess(11));
    // The order matters to the front end: it hears that the files are loaded before the view is
    // reported active.
    EXPECT_EQ(seen, (std::vector<std::string>{"assembly", "loaded", "design"}));
    EXPECT_EQ(events, (std::vector<std::string>{"OnStartOperation(10)", "OnEndOperation"}));
    EXPECT_EQ(Calls("ActivateElementProcess"), std::vector<std::string>{"ActivateElementProcess(11)"});
}

TEST_F(Activation, SuggestionAndCompletenessFollowTheTeeth)
{
    // An arbitrary start value, to show that the call overwrites it with -1 even when no case is
    // open.
    int tooth = 7;
    EXPECT_EQ(facade->SuggestProcess(tooth), mx::eISTProcess::eSTATE_NO_PROCESS);
    EXPECT_EQ(tooth, -1);

    OpenBridge();
    EXPECT_EQ(facade->SuggestProcess(tooth), mx::eISTProcess::eSTATE_MARGIN_PROCESS);
    EXPECT_EQ(tooth, 11);
    Dental().GetTooth(11)->GetCoping()->SetDefined(true);
    EXPECT_EQ(facade->SuggestProcess(tooth), mx::eISTProcess::eSTATE_MARGIN_PROCESS);
    EXPECT_EQ(tooth, 13);
    EXPECT_EQ(facade->GetFirstIncompletePrepToothNum(), 13);
    Dental().GetTooth(13)->GetCoping()->SetDefined(true);
    EXPECT_EQ(facade->SuggestProcess(tooth), mx::eISTProcess::eSTATE_DESIGN_PROCESS);
    EXPECT_EQ(tooth, -1);

    rza::Spy::Reset();
    // Two queued answers, used in order: true for 11, false for 13. The pontic on 12 has no margin
    // and is not asked about.
    rza::Spy::Answer("IsMarginProcessComplete", true);
    rza::Spy::Answer("IsMarginProcessComplete", false);
    EXPECT_FALSE(facade->IsEachMarginProcessComplete());
    EXPECT_EQ(Calls("IsMarginProcessComplete"),
              (std::vector<std::string>{"IsMarginProcessComplete(11)", "IsMarginProcessComplete(13)"}));
}

// With a pontic alone there is nothing that could be incomplete, so the answer is true without a
// question to the manager.
TEST_F(Activation, EveryMarginProcessIsCompleteWithoutPrepTeeth)
{
    Open({{12, 2}});
    EXPECT_TRUE(facade->IsEachMarginProcessComplete());
    EXPECT_TRUE(Calls("IsMarginProcessComplete").empty());
}

} // namespace
} // namespace activation_test
