// The ZUDE facade: setting a case up (meta file, scan path, model pins), its refusals, the view
// settings' element tables, loading to completion and saving.
#include "RuraraZuvoda.Mixed/CDezidaZUDE.h"
#include "support/bridge_fixture.h"

#include <cmath>
#include <fstream>

namespace zude_facade_test {
namespace {

using namespace bridge_test;
namespace fs = std::filesystem;
using mx::eExceptionReason;

// Each test gets its own folder and its own facade. Several tests call Fresh again midway to open
// a second case in the same folder, which keeps the files written so far.
class ZudeFacade : public BridgeTest {
protected:
    // The process id and the test's name go into the folder name, so test programs running side by
    // side do not share files.
    void SetUp() override
    {
        BridgeTest::SetUp();
        folder = fs::path(::testing::TempDir()) / ("zude_" + std::to_string(::getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left under the same name; a stale meta file would
        // change how the case is opened.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Fresh();
    }
    void TearDown() override
    {
        BridgeTest::TearDown();
        // This overload throws when the removal fails, so a folder that cannot be deleted shows up
        // as a failed test.
        fs::remove_all(folder);
    }

    // A new facade over a new ZUDE framework with its ZUDE element and final framework.
    void Fresh()
    {
        // The facade and the framework are reached through static accessors, so the old ones must
        // be gone before the next request can create new ones.
        ClearEverything();
        mx::CDezidaZUDE::Register();
        facade = std::dynamic_pointer_cast<mx::CDezidaZUDE>(mx::DezidaZUDE::DezidaZUDEInterface());
        // A failed ASSERT leaves only this helper, not the test that called it. The check catches
        // both a missing facade and one of another type, since the cast gives null for either.
        ASSERT_TRUE(facade);
        Framework().SetZudeElement(new rzf::IZudeElement());
        Framework().SetFinalFramework(new rzf::IElement(rzf::eFinalBridge));
    }

    // Looks the framework up at every call, so the reference is right after Fresh; one stored
    // before Fresh would refer to the old framework.
    static rzf::IFramework& Framework() { return *rzf::IFramework::GetFramework(); }
    static rzf::IZudeElement& Zude() { return *rzf::IFramework::GetFramework()->GetZudeElement(); }

    // The stream is a temporary that is closed at the end of its statement, so the content is on
    // disk before the path is returned.
    std::string File(const std::string& name, const std::string& text = "x") const
    {
        const std::string path = (folder / name).string();
        std::ofstream(path) << text;
        return path;
    }

    // One surface of type 6 carries the scan path. No test creates that scan: opening the case
    // only has to take the path over.
    std::shared_ptr<rzm::DezidaFile> Case() const
    {
        auto file = std::make_shared<rzm::DezidaFile>();
        file->SaveFilePath = (folder / "case.xml").string();
        file->Surfaces.emplace();
        file->Surfaces->push_back({rzm::eSurfaceType(6), "/scans/zude.stl"});
        return file;
    }

    // The name the facade itself looks for beside the case file, so a record written here is found
    // when the case is opened.
    std::string Meta() const { return (folder / "RodereRADMetaData.xml").string(); }

    static std::vector<std::string> ManagerCalls()
    {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start of the text, which makes
        // it a prefix test.
        for (const std::string& c : rza::Spy::Log())
            if (c.rfind("Zude::", 0) == 0)
                out.push_back(c);
        return out;
    }

    std::shared_ptr<mx::CDezidaZUDE> facade;
    fs::path folder;
};

TEST_F(ZudeFacade, CaseTakesTheScanPathAndLoadsToCompletion)
{
    // With no case there is nothing to wait for, so loading counts as complete. Setting the case
    // turns this to false and activating the process turns it back to true.
    EXPECT_TRUE(facade->HasLoadCompleted());
    auto file = Case();
    facade->SetDezidaFile(file);
    EXPECT_FALSE(facade->HasLoadCompleted());
    EXPECT_EQ(facade->GetDezidaFile(), file);
    EXPECT_STREQ(Zude().GetFilePath(), "/scans/zude.stl");
    EXPECT_STREQ(Zude().GetOriginalFilePath(), "/scans/zude.stl");
    // The final framework's file gets a fixed name in the folder of the case file, although no
    // such file exists yet.
    EXPECT_EQ(std::string(Framework().GetFinalFramework()->GetFilePath()), (folder / "Bridge.vuv").string());
    EXPECT_EQ(Zude().GetNumOfObservers(), 1);

    ASSERT_TRUE(facade->GetZudeProcess());
    int initialised = 0;
    // Activation has to raise this event exactly once, as it tells the front end to set up its
    // view.
    facade->m_CaptureInitializeZudeView.Add([&] { ++initialised; });
    EXPECT_TRUE(facade->ActivateZudeProcess());
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(facade->HasLoadCompleted());
}

TEST_F(ZudeFacade, MetaFileNamingAMissingFileIsSetAside)
{
    rzm::MetaFile record;
    record.ZUDE = std::make_shared<rzm::MetaZUDE>();
    // An absolute path from another machine. No file of that name is in the case folder, so
    // opening the case fails with reason 13.
    record.ZUDE->FilePath = "C:\\old\\gone.vuv";
    rzm::FileReaderWriter::WriteMetaFile(Meta(), record);
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->SetDezidaFile(Case()); })), 13);
    // The meta file is renamed, not deleted: its content is kept, while the original name becomes
    // free for the next opening.
    EXPECT_TRUE(fs::exists(Meta() + "-Corrupt"));
    EXPECT_FALSE(fs::exists(Meta()));
    // The refused case must not stay behind as the current one.
    EXPECT_FALSE(facade->GetDezidaFile());

    // The next opening finds no meta file and takes the scan path.
    Fresh();
    facade->SetDezidaFile(Case());
    EXPECT_STREQ(Zude().GetFilePath(), "/scans/zude.stl");

    // A second corrupt file does not replace the first one set aside.
    Fresh();
    rzm::FileReaderWriter::WriteMetaFile(Meta(), record);
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->SetDezidaFile(Case()); })), 13);
    // The number is added because "-Corrupt" is still there from the first refusal.
    EXPECT_TRUE(fs::exists(Meta() + "-Corrupt2"));

    // A name that climbs out of the case folder counts as missing.
    Fresh();
    // ".." does exist as a directory, so a bare test for existence would accept it; it has to be
    // refused as a name.
    record.ZUDE->FilePath = "..";
    rzm::FileReaderWriter::WriteMetaFile(Meta(), record);
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->SetDezidaFile(Case()); })), 13);
}

TEST_F(ZudeFacade, MetaFileNamesTheZudeFileInTheCaseFolder)
{
    // The file has to be there before the case is opened, or the record would be set aside as in
    // the test above.
    const std::string saved = File("Zude_saved.vuv");
    rzm::MetaFile record;
    record.ZUDE = std::make_shared<rzm::MetaZUDE>();
    record.ZUDE->FilePath = "Zude_saved.vuv";
    rzm::FileReaderWriter::WriteMetaFile(Meta(), record);
    facade->SetDezidaFile(Case());
    // The saved file replaces the scan as the file to load, while the original path below still
    // names the scan.
    EXPECT_EQ(std::string(Zude().GetFilePath()), saved);
    EXPECT_STREQ(Zude().GetOriginalFilePath(), "/scans/zude.stl");
}

TEST_F(ZudeFacade, ShrinkageFactorAndSavePathAreChecked)
{
    const struct {
        float factor;
        // Both ends of the range from 0 to 2 are accepted. NaN makes every ordered comparison
        // false, so a check written as "below 0 or above 2" would let it through; it must be
        // refused like 2.01.
        bool accepted;
    } rows[] = {{2.0f, true}, {0.0f, true}, {2.01f, false}, {-0.01f, false}, {std::nanf(""), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.factor);
        // A new facade for each row, so that an accepted case does not affect the next one.
        Fresh();
        auto file = Case();
        file->ShrinkageFactor = row.factor;
        if (row.accepted)
            EXPECT_NO_THROW(facade->SetDezidaFile(file));
        else
            EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->SetDezidaFile(file); })), 30);
    }
    Fresh();
    auto file = Case();
    // The folder "none" is not created, so the path to save to has no place to go and the case is
    // refused with reason 5.
    file->SaveFilePath = (folder / "none" / "case.xml").string();
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->SetDezidaFile(file); })), 5);
    // The save path is still wrong, yet the reason changes from 5 to 28, which shows that validity
    // is tested before the path.
    file->Valid = false;
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->SetDezidaFile(file); })), 28);
}

TEST_F(ZudeFacade, ModelPinsComeFromUnitsWithADirection)
{
    auto file = Case();
    file->Units.emplace();
    rzm::Unit flat;
    // This unit has no direction set, so it is not taken as a pin and its file name does not
    // matter.
    flat.FilePath = "nothing.vuv";
    file->Units->push_back(flat);
    rzm::Unit pin;
    pin.FilePath = "missing_pin_for_test.vuv";
    // One direction component other than zero makes the unit a pin. Its file is then looked for,
    // and its absence gives reason 4.
    pin.PinDirectionK = 1.0f;
    file->Units->push_back(pin);
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->SetDezidaFile(file); })), 4);
    EXPECT_EQ(Zude().GetNumOfModelPins(), 0);
    // The working directory is already set when the pin fails, and it ends with a slash.
    EXPECT_EQ(std::string(Framework().GetWorkingDirectory()), folder.string() + "/");
}

TEST_F(ZudeFacade, AModelPinNameWithAFolderInItIsAnInvalidPath)
{
    // Climbing, nested, absolute, drive-relative and backslash forms must all be refused, whatever
    // the platform's own separator. The last name holds a null character: read as a C string it
    // would be the harmless "pin.vuv", so the check must look at its full length.
    for (const std::string& name : {std::string("../../x/pin.vuv"), std::string("sub/pin.vuv"),
                                    std::string("..\\pin.vuv"), std::string("/etc/hostname"), std::string("C:pin.vuv"),
                                    std::string(".."), std::string("pin.vuv") + '\0' + "/../../x"}) {
        SCOPED_TRACE(name);
        Fresh();
        auto file = Case();
        file->Units.emplace();
        rzm::Unit pin;
        pin.FilePath = name;
        pin.PinDirectionK = 1.0f;
        file->Units->push_back(pin);
        // Reason 5 and not the 4 of a missing file: the name is refused before anything is looked
        // up.
        EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->SetDezidaFile(file); })), 5);
        EXPECT_EQ(Zude().GetNumOfModelPins(), 0);
    }
}

TEST_F(ZudeFacade, ViewSettingsNameTheElementKinds)
{
    // Without a case the call is ignored and not refused, so the front end may set its view early.
    facade->SetVisibility(rzm::eDentalElement(1), true); // before a case: nothing
    EXPECT_TRUE(ManagerCalls().empty());
    facade->SetDezidaFile(Case());
    rza::Spy::Reset();
    // The manager receives its own element numbers: kind 9 becomes 0, kind 13 becomes 16 and, for
    // transparency, kind 19 becomes 17. Kinds 0 and 14 leave no call in this list.
    facade->SetVisibility(rzm::eDentalElement(9), true);
    facade->SetVisibility(rzm::eDentalElement(13), false);
    facade->SetVisibility(rzm::eDentalElement(0), true);
    facade->SetVisibility(rzm::eDentalElement(14), false);
    EXPECT_FALSE(rzf::IZudeFramework::GetFramework()->IsShown());
    facade->SetElementTransparency(rzm::eDentalElement(19), true);
    EXPECT_EQ(ManagerCalls(), (std::vector<std::string>{"Zude::SetVisibility(0,True)", "Zude::SetVisibility(16,False)",
                                                        "Zude::SetElementTransparency(17,True)"}));
    for (int element : {2, 3, 4, 5, 7, 8, 11}) {
        SCOPED_TRACE(element);
        // The element model's invalid element operation has no reason of its own at the front end.
        EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->SetVisibility(rzm::eDentalElement(element), true); })), 0);
    }
    // Resetting kind 19 has a reason of its own, 42, unlike the nudge of kind 2 below, which gives
    // the general 0.
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->ResetElementPosition(rzm::eDentalElement(19)); })), 42);
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->NudgeElement(rzm::eDentalElement(2), mx::eNudgeType::eUp, 1.0f); })),
              0);
}

TEST_F(ZudeFacade, SavingWithoutAFinalFrameworkDeletesItsFile)
{
    facade->SetDezidaFile(Case());
    // The same name that opening a case gives the final framework, so this plays the file of an
    // earlier save.
    const std::string bridge = File("Bridge.vuv");
    // Only the ZUDE element is marked as defined. The final framework is not, so saving still
    // succeeds but removes its file.
    Zude().SetDefined(true);
    // A Windows path with a very long name: only the part after the last backslash may reach the
    // record, and no fixed-size buffer may cut it short.
    Zude().SetSaveFilePath(("C:\\cases\\" + std::string(3000, 'z') + ".vuv").c_str());
    int saved = 0;
    facade->m_CaptureSaveFramework.Add([&] { ++saved; });
    EXPECT_TRUE(facade->SaveFramework());
    EXPECT_FALSE(fs::exists(bridge));
    EXPECT_EQ(saved, 1);
    const auto record = rzm::FileReaderWriter::ReadMetaFile(Meta());
    // Stops the test here if there is no record, as the next check reads through both pointers.
    ASSERT_TRUE(record && record->ZUDE);
    // The whole name, however long the path.
    EXPECT_EQ(record->ZUDE->FilePath, std::string(3000, 'z') + ".vuv");
}

TEST_F(ZudeFacade, ClearingForgetsFacadeFrameworkAndProcess)
{
    facade->SetDezidaFile(Case());
    ASSERT_TRUE(facade->GetZudeProcess());
    facade->ClearRodereRAD();
    // Asked before the facade is requested again, because that request creates a new framework, as
    // the last line shows.
    EXPECT_FALSE(rzf::IFramework::GetFramework());
    auto again = mx::DezidaZUDE::DezidaZUDEInterface();
    // The fixture still holds the old facade, so a new one cannot have been given the same address
    // and the comparison is reliable.
    EXPECT_NE(again, facade);
    EXPECT_TRUE(rzf::IFramework::GetFramework());
}

} // namespace
} // namespace zude_facade_test
