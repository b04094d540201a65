// Saving a crown and bridge case on a temporary case folder: the meta file's records, the clean-up
// of files the design no longer lists (and what it must leave), the saving of a pontic into a
// library, and the temporary margin copies at disposal.
#include "support/case_folder.h"

namespace saving_test {
namespace {

using namespace bridge_test;

// The common case is a bridge over 11, 12 and 13 with a pontic in the middle, plus tooth 14
// standing alone without a connector. Expected records and deletions below are worked out from
// this layout.
class Saving : public CaseFolderTest {
protected:
    void SetUp() override
    {
        CaseFolderTest::SetUp();
        // The second number of a pair selects the kind of tooth: 0 gives one with a coping and a
        // margin line, 2 one with a pontic.
        file = Open({{11, 0}, {12, 2}, {13, 0}, {14, 0}});
        for (int n : {11, 13, 14})
            Dental().GetTooth(n)->GetCoping()->SetDefined(true);
        // Tooth 14 is left out: its coping is defined but its margin line is not, which the bridge
        // case relies on.
        for (int n : {11, 13}) {
            // As the element observer names a line once its points arrive.
            rzf::testing::AttachMeta(*Dental().GetTooth(n)->GetMarginLine(), rzf::eLineStripData);
            Dental().GetTooth(n)->GetMarginLine()->SetDefined(true);
        }
        Dental().GetTooth(12)->GetPontic()->SetDefined(true);
        // Connecting needs the opened teeth. The 11-12 connector ends up on the coping of 11 and
        // the 12-13 connector on the pontic of 12.
        Connect(11, 12);
        Connect(12, 13);
        // The three handlers append to one list, so the order between different events can be
        // checked, not just their number.
        facade->m_CaptureOperationStarted.Add([this](rzm::eOperationInProgress op) {
            events.push_back("OnStartOperation(" + std::to_string(static_cast<int>(op)) + ")");
        });
        facade->m_CaptureSaveFramework.Add([this] { events.push_back("OnSaveFramework"); });
        facade->m_CaptureOperationEnded.Add([this] { events.push_back("OnEndOperation"); });
    }

    // A defined connector owned by the lower tooth's coping or pontic.
    void Connect(int lower, int upper)
    {
        rzf::ITooth* a = Dental().GetTooth(lower);
        // The fixture owns the connectors and the coping or pontic gets a plain pointer. Growing
        // the vector moves only the owning pointers, so pointers handed out earlier stay valid.
        connectors.push_back(std::make_unique<rzf::IConnector>(a, Dental().GetTooth(upper)));
        rzf::IConnector* c = connectors.back().get();
        c->SetDefined(true);
        // The name carries the lower tooth only: the connector 12-13 is Connector_12.vuv, and no
        // connector here is named Connector_13.vuv.
        c->SetFilePath((Folder() + "Connector_" + std::to_string(lower) + ".vuv").c_str());
        if (a->GetCoping())
            a->GetCoping()->SetConnector(c);
        else
            a->GetPontic()->SetConnector(c);
    }

    // An unreadable meta file fails the test and gives an empty record, so later size checks fail
    // cleanly.
    rzm::MetaFile Saved() const
    {
        auto record = rzm::FileReaderWriter::ReadMetaFile(Folder() + "RodereRADMetaData.xml");
        EXPECT_TRUE(record);
        return record ? *record : rzm::MetaFile();
    }

    std::shared_ptr<rzm::DezidaFile> file;
    std::vector<std::unique_ptr<rzf::IConnector>> connectors;
    std::vector<std::string> events;
};

TEST_F(Saving, BridgeRecordsWhatIsDesignedAndDeletesWhatIsNoLongerListed)
{
    rzf::IMarginLine& line11 = *Dental().GetTooth(11)->GetMarginLine();
    line11.SetCollarZone({3, 9, 0.4f, 0.6f});
    rzf::IMarginLine& line14 = *Dental().GetTooth(14)->GetMarginLine();
    // This line is not defined and gets no record, but saving must still reset its changed mark.
    line14.SetChanged(true);
    // The names mix files the saved design lists, files it no longer lists, and files that the
    // clean-up must not claim, all present before the save.
    for (const char* name : {"Coping_14.vuv", "Coping_11.vuv", "Centre_11.dat", "Centre_12.dat", "Bridge.vuv",
                             "~$notes.txt", "~$MarginLine_11.asd", "Coping_old.vuv", "MarginLine_11.asd",
                             "MarginLine_14.asd", "Connector_12.vuv", "Connector_13.vuv", "gen_wax_surface_11.vuv"})
        Touch(name);

    EXPECT_TRUE(facade->SaveFramework());

    const rzm::MetaFile saved = Saved();
    // Three copings are defined but only 11 and 13 are recorded. Tooth 14 is missing, and its
    // Coping_14.vuv is accordingly among the deleted files.
    ASSERT_EQ(saved.Copings.size(), 2u);
    EXPECT_EQ(saved.Copings[0].ToothNumber, 11);
    EXPECT_EQ(saved.Copings[0].FilePath, "Coping_11.vuv");
    EXPECT_EQ(saved.Copings[1].ToothNumber, 13);
    ASSERT_EQ(saved.Pontics.size(), 1u);
    EXPECT_EQ(saved.Pontics[0].FilePath, "Pontic_12.vuv");
    ASSERT_EQ(saved.Connectors.size(), 2u);
    EXPECT_EQ(saved.Connectors[0].ToothNumberA, 11);
    EXPECT_EQ(saved.Connectors[0].ToothNumberB, 12);
    EXPECT_EQ(saved.Connectors[1].ToothNumberA, 12);
    EXPECT_EQ(saved.Connectors[1].ToothNumberB, 13);
    ASSERT_EQ(saved.MarginLines.size(), 2u); // not 14: its line is not defined
    EXPECT_EQ(saved.MarginLines[0].FilePath, "MarginLine_11.asd");
    EXPECT_EQ(saved.MarginLines[0].CollarInfo, rzm::CollarMetaData(3, 9, 0.4f, 0.6f));
    // Tooth 13 never had a collar zone, so its record holds -1 for both indices and 0 for both
    // distances.
    EXPECT_EQ(saved.MarginLines[1].CollarInfo, rzm::CollarMetaData(-1, -1, 0.0f, 0.0f));
    EXPECT_TRUE(saved.WaxSurfaces.empty());
    EXPECT_FALSE(saved.PartitionSet);
    EXPECT_FALSE(line14.IsChanged());

    // The temporary copy ~$MarginLine_11.asd goes although MarginLine_11.asd itself stays. The
    // centre files and Bridge.vuv go because no final framework is defined in this case.
    for (const char* gone : {"Coping_14.vuv", "Centre_11.dat", "Centre_12.dat", "Bridge.vuv", "~$MarginLine_11.asd",
                             "MarginLine_14.asd", "Connector_13.vuv", "gen_wax_surface_11.vuv"})
        EXPECT_FALSE(Exists(gone)) << gone;
    // Other programs' files and a name whose number does not read stay.
    for (const char* kept : {"Coping_11.vuv", "~$notes.txt", "Coping_old.vuv", "MarginLine_11.asd", "Connector_12.vuv"})
        EXPECT_TRUE(Exists(kept)) << kept;
    // The save event must fall between the start and the end of the operation.
    EXPECT_EQ(events, (std::vector<std::string>{"OnStartOperation(12)", "OnSaveFramework", "OnEndOperation"}));

    // The disposal of the facade keeps other programs' files too.
    Touch("~$MarginLine_13.asd");
    // The temporary copy was created after the save, so only this disposal can have removed it.
    facade->ClearRodereRAD();
    EXPECT_FALSE(Exists("~$MarginLine_13.asd"));
    EXPECT_TRUE(Exists("~$notes.txt"));
}

TEST_F(Saving, FailedElementSaveKeepsTheResultButDeletesNothing)
{
    for (const char* name : {"Coping_14.vuv", "Bridge.vuv", "~$MarginLine_11.asd"})
        Touch(name);
    // Scripts the adaptor's element save to report failure; the facade's own call of the same name
    // must still return true and write the meta file.
    rza::Spy::Answer("SaveFramework", false);
    EXPECT_TRUE(facade->SaveFramework());
    EXPECT_TRUE(Exists("RodereRADMetaData.xml"));
    // With no reliable element save behind it, the clean-up is skipped, even for names it deletes
    // in the bridge case.
    for (const char* kept : {"Coping_14.vuv", "Bridge.vuv", "~$MarginLine_11.asd"})
        EXPECT_TRUE(Exists(kept)) << kept;
}

TEST_F(Saving, GeneratedFinalFrameworkDecidesTheResultAndKeepsTheCentresOfItsTeeth)
{
    // Once the final framework is defined, saving it decides the result of the whole call, unlike
    // the element save in the case above.
    Dental().GetFinalFramework()->SetDefined(true);
    facade->GetDesignProcess();
    for (const char* name : {"Centre_11.dat", "Centre_20.dat", "Bridge.vuv"})
        Touch(name);
    // The framework was not saved: no clean-up.
    EXPECT_FALSE(facade->SaveFramework());
    EXPECT_TRUE(Exists("Centre_20.dat"));

    // The same call is repeated with the framework save succeeding, which turns the result to true
    // and lets the clean-up run.
    rza::Spy::Answer("CFrameDesign::SaveFinalFramework", true);
    EXPECT_TRUE(facade->SaveFramework());
    // Tooth 11 belongs to the case and 20 does not, so only Centre_20.dat is removed. Without a
    // final framework Centre_11.dat would go too, as in the bridge case.
    EXPECT_TRUE(Exists("Centre_11.dat"));
    EXPECT_TRUE(Exists("Bridge.vuv"));
    EXPECT_FALSE(Exists("Centre_20.dat"));
}

TEST_F(Saving, FullWaxupCaseRecordsEveryToothsSurfaceAndThePartitionSet)
{
    // The facade and case from SetUp are disposed of first, since this case needs other teeth, 11
    // and 13 only, and a final framework in place before opening.
    facade->ClearRodereRAD();
    facade = Facade();
    Dental().SetFinalFramework(new rzf::IElement(rzf::eFinalBridge));
    Open({{11, 0}, {13, 6}});
    rzf::IFullWaxup* waxup = Dental().SetFullWaxup(new rzf::IFullWaxup());
    waxup->SetPartitionSet(new rzf::IElement(rzf::ePartitionSetElement));
    waxup->GetPartitionSet()->SetDefined(true);
    waxup->GetPartitionSet()->SetFilePath((Folder() + "Partition.vuv").c_str());
    Dental().GetTooth(13)->GetWaxPreparation()->SetDefined(true);
    // The two answers are used in order: false for the first record of tooth 13, true for the
    // second. A question asked for tooth 11 before them would shift both.
    rza::Spy::Answer("IsPartitionSetLockedForTooth", false);
    rza::Spy::Answer("IsPartitionSetLockedForTooth", true);

    facade->SaveFramework();
    const rzm::MetaFile saved = Saved();
    // Two teeth give three records: one for 11, with an empty path, and two for 13 that name the
    // same file and differ in their lock.
    ASSERT_EQ(saved.WaxSurfaces.size(), 3u);
    EXPECT_EQ(saved.WaxSurfaces[0].ToothNumber, 11);
    EXPECT_EQ(saved.WaxSurfaces[0].FilePath, "");
    EXPECT_EQ(saved.WaxSurfaces[1].ToothNumber, 13); // the anatomical tooth's own
    EXPECT_EQ(saved.WaxSurfaces[1].FilePath, "gen_wax_surface_13.vuv");
    EXPECT_FALSE(saved.WaxSurfaces[1].Lock);
    EXPECT_EQ(saved.WaxSurfaces[2].ToothNumber, 13);
    EXPECT_EQ(saved.WaxSurfaces[2].FilePath, "gen_wax_surface_13.vuv");
    EXPECT_TRUE(saved.WaxSurfaces[2].Lock);
    ASSERT_TRUE(saved.PartitionSet);
    // The element holds the full path, but the record keeps only the file name, without the case
    // folder.
    EXPECT_EQ(saved.PartitionSet->FilePath, "Partition.vuv");
}

TEST_F(Saving, PonticGoesToTheLibraryAndKeepsItsLibraryPath)
{
    rzf::IPontic& pontic = *Dental().GetTooth(12)->GetPontic();
    const std::string before = pontic.GetLibraryPath();
    std::string during;
    // The hook reads the path while the manager's call is running. That is the only moment the new
    // path can be seen, because it is put back before the facade returns.
    rza::Spy::OnCall("SavePonticToLibrary",
                     [&](const rza::Call&) { during = Dental().GetTooth(12)->GetPontic()->GetLibraryPath(); });

    // Tooth 11 has a coping and no pontic, so there is nothing to save and the call raises reason
    // 0.
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->SaveCurrentPonticAsCustomPontic(11, "/lib/mine.vuv"); })), 0);
    EXPECT_FALSE(facade->SaveCurrentPonticAsCustomPontic(12, "/lib/mine.vuv"));
    EXPECT_EQ(during, "/lib/mine.vuv");
    EXPECT_EQ(pontic.GetLibraryPath(), before);
    // The manager now throws in the middle of the save. The old path must be restored on this way
    // out as well, and the model's exception must arrive as a DezidaException.
    rza::Spy::FailNext("SavePonticToLibrary", rzf::eInvalidOperation);
    EXPECT_THROW(facade->SaveCurrentPonticAsCustomPontic(12, "/lib/other.vuv"), mx::DezidaException);
    EXPECT_EQ(pontic.GetLibraryPath(), before);
}

TEST_F(Saving, OpeningJoinsTheCaseToTheMarginProcessesRejectedCopings)
{
    std::vector<int> rejected;
    file->OnRejectUnit = [&](int n) { rejected.push_back(n); };
    rzf::ICoping& coping = *Dental().GetTooth(11)->GetCoping();
    // Data must be attached before it can be detached; a detach with nothing attached tells the
    // observers nothing.
    rzf::testing::AttachMeta(coping, rzf::eInterMainMeshData);
    // Emptied so that the entry searched for below can only come from the detach.
    log.clear();
    rzf::testing::DetachMeta(coping, rzf::eInterMainMeshData);
    // One detach has two effects: the model file's hook receives the tooth number and the facade
    // raises its reject event, seen in the log.
    EXPECT_EQ(rejected, std::vector<int>{11});
    EXPECT_NE(std::find(log.begin(), log.end(), "Event::FireOnRejectCoping(11)"), log.end());
}

} // namespace
} // namespace saving_test
