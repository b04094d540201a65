/*
 * Exercises what the stage managers inherit from their common base, through a subclass whose
 * overrides return fixed answers: file naming, deletion on disk, error logging and the raising of
 * events. The deletion tests fill a framework's data folder under a scratch root, usually write a
 * return record there, call a delete method and look at what is left. The folder path comes from
 * the root in force, so the scratch root must be set up before a manager is asked for it. The
 * error store is reached through static calls, so exact counts are taken after clearing it.
 */
#include "DezidaLabClientDesignFrameworkMgr/API/FrameworkMgr.h"

#include "api_fixtures.h"
#include "outside/dezida_errors/ErrorImpl.h"

#include <gtest/gtest.h>

namespace framework_mgr_test {
namespace {

using namespace dezida_api_fixtures;

// Supplies the overrides needed to create an object of the base class. The tests do not look at
// the returned values.
struct Manager : API::FrameworkMgr {
    using FrameworkMgr::FrameworkMgr;
    bool Load() override { return false; }
    bool Save(bool) override { return false; }
    bool DestroyStageData() override { return false; }
    void RefreshStageData() override {}
    bool GetPrevStageAvailability() override { return false; }
    bool GetNextStageAvailability() override { return true; }
};

// The order of the members matters: they are initialised as declared, the folder asks the manager
// for its path, and that path lies below the scratch root.
struct CadFolder : ::testing::Test {
    ScratchRoot scratch;
    Manager mgr{std::make_shared<LC::Common::Framework>()};
    fs::path folder = mgr.GetFrameworkDataPath();

    void WriteReturn(LC::CADComms::InputFileObject record)
    {
        Touch(folder / "DezidaFrameworkInput.xml", record.Write());
    }
    // An empty argument stands for the framework's own folder. The record names five files: the
    // framework and two for each of two units.
    LC::CADComms::InputFileObject Record(std::string dataDirectory = {})
    {
        LC::CADComms::InputFileObject r;
        r.DataDirectory = dataDirectory.empty() ? folder.string() : dataDirectory;
        r.FrameworkFile = "framework.stl";
        r.Units = {{3, "com_3.txt", "curve_3.txt"}, {4, "com_4.txt", "curve_4.txt"}};
        return r;
    }
};

TEST(FrameworkMgrNames, PrefixesAndFileNamesFollowTheScanUnitType)
{
    // The last four rows are types without a prefix; they give an empty text, the negative one
    // included, instead of failing.
    const std::pair<int, const char*> table[] = {
        {0, "prep"},
        {1, "ridge"},
        {2, "ref"},
        {3, "bite_index"},
        {4, "wax_pontic"},
        {5, "prep_wax"},
        {6, "abutment"},
        {7, "abutment_wax"},
        {8, "link"},
        {9, "link_abutment"},
        {10, "full_wax_bridge"},
        {11, "implant_bridge"},
        {24, "full_wax_bridge_initial"},
        {12, ""},
        {15, ""},
        {-1, ""},
        {93, ""},
    };
    for (const auto& [type, prefix] : table)
        EXPECT_EQ(API::FrameworkMgr::GetScanUnitPrefix(type), prefix) << type;

    ScratchRoot scratch;
    Manager mgr(std::make_shared<LC::Common::Framework>());
    // The data path ends in a slash, so file names are appended to it directly.
    const std::string dir = scratch.root.string() + "/" + mgr.AssociatedFramework()->ID.ToString() + "/";
    EXPECT_EQ(mgr.GetFrameworkDataPath(), dir);
    LC::Common::ScanUnit bite;
    bite.UnitType = 3;
    // No tooth was set on this unit, and the number in the name is then 0.
    EXPECT_EQ(mgr.GetScanFileName(bite), dir + "bite_index_0_scan.vuv");
    LC::Common::ScanUnit prep;
    prep.Tooth = LC::Common::ToothNumber::GetToothNumber(14);
    // The type was left at its default, which yields the prefix of type 0; tooth 14 supplies the
    // number.
    EXPECT_EQ(mgr.GetSurfaceFileName(prep), dir + "prep_14_surface.vuv");
}

// The return record decides what is deleted. Without it even the metadata file, whose name is
// fixed, stays.
TEST_F(CadFolder, WithoutAReturnFileNothingIsDeleted)
{
    Touch(folder / "RodereRADMetaData.xml");
    Touch(folder / "framework.stl");
    mgr.DeleteFrameworkCADFiles();
    EXPECT_TRUE(fs::exists(folder / "RodereRADMetaData.xml"));
    EXPECT_TRUE(fs::exists(folder / "framework.stl"));
}

TEST_F(CadFolder, TheReturnRecordsFilesGoEvenWhenSomeAreMissing)
{
    for (const char* name :
         {"framework.stl", "com_3.txt", "com_4.txt", "curve_3.txt", "RodereRADMetaData.xml", "keep.vuv"})
        Touch(folder / name);
    WriteReturn(Record()); // curve_4.txt does not exist
    mgr.DeleteFrameworkCADFiles();
    for (const char* name : {"framework.stl", "com_3.txt", "com_4.txt", "curve_3.txt", "RodereRADMetaData.xml",
                             "DezidaFrameworkInput.xml"})
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::exists(folder / "keep.vuv"));
    // A named file that does not exist is passed over without an error entry.
    EXPECT_TRUE(LC::Data::ErrorsDALC::Records().empty());

    // The deletion above removed the return file, so it is put back to show that DeleteInputFile
    // works by itself.
    Touch(folder / "DezidaFrameworkInput.xml");
    mgr.DeleteInputFile();
    EXPECT_FALSE(fs::exists(folder / "DezidaFrameworkInput.xml"));
}

TEST_F(CadFolder, NamesLeadingOutOfTheFrameworkFolderAreNotFollowed)
{
    // The framework folder sits directly below the scratch root, so "../victim.txt" taken from it
    // means this file.
    const fs::path victim = scratch.root / "victim.txt";
    const fs::path other = scratch.root / "other";
    struct Case {
        const char* what;
        std::string dataDirectory, name;
    };
    const Case cases[] = {
        {"parent component", folder.string(), "../victim.txt"},
        {"absolute path", folder.string(), victim.string()},
        {"folder elsewhere", other.string(), "victim.txt"},
        {"folder reached by ..", (folder / "..").string(), "victim.txt"},
    };
    // Both files are written anew for each case, so their survival is judged separately every
    // time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LC::Data::ErrorsDALC::Clear();
        Touch(victim);
        Touch(other / "victim.txt");
        LC::CADComms::InputFileObject r = Record(c.dataDirectory);
        r.FrameworkFile = c.name;
        // The record holds one bad name as the framework file and again as the unit's first file,
        // which makes the two entries expected below. The empty third field adds none.
        r.Units = {{1, c.name, ""}};
        WriteReturn(r);
        mgr.DeleteFrameworkCADFiles();
        EXPECT_TRUE(fs::exists(victim));
        EXPECT_TRUE(fs::exists(other / "victim.txt"));
        EXPECT_FALSE(fs::exists(folder / "DezidaFrameworkInput.xml")) << "the return file itself still goes";
        EXPECT_EQ(LC::Data::ErrorsDALC::Records().size(), 2u) << "one entry per refused name";
    }
}

TEST_F(CadFolder, ASubfolderOfTheFrameworkFolderIsFollowed)
{
    Touch(folder / "cad" / "framework.stl");
    // The data directory need not equal the framework folder; lying below it is enough. The units
    // are dropped so that the framework file is the one name to follow.
    LC::CADComms::InputFileObject r = Record((folder / "cad").string());
    r.Units.clear();
    WriteReturn(r);
    mgr.DeleteFrameworkCADFiles();
    EXPECT_FALSE(fs::exists(folder / "cad" / "framework.stl"));
}

TEST_F(CadFolder, DeleteFrameworkFilesRemovesTheWholeFolder)
{
    Touch(folder / "a" / "b.txt");
    mgr.DeleteFrameworkFiles();
    EXPECT_FALSE(fs::exists(folder));
    mgr.DeleteFrameworkFiles(); // no folder: nothing to do
    EXPECT_TRUE(LC::Data::ErrorsDALC::Records().empty());
}

TEST(FrameworkMgrLog, ErrorsReachTheStoreWithTheLibrarysName)
{
    LC::Data::ErrorsDALC::Clear();
    // Three kinds of argument are accepted: a text, a standard exception, whose message becomes
    // the description, and an error object, whose appended text must appear within it.
    API::FrameworkMgr::LogError("plain");
    API::FrameworkMgr::LogError(std::runtime_error("thrown"));
    CErrorImpl description;
    description.AppendDescription("Failed to add point.", "ScanSet", "CScanSet::AddPoint");
    API::FrameworkMgr::LogError(description);
    const auto records = LC::Data::ErrorsDALC::Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].source, "DezidaLabClientDesignFrameworkMgr");
    EXPECT_FALSE(records[0].version.empty());
    EXPECT_EQ(records[1].description, "thrown");
    EXPECT_NE(records[2].description.find("Failed to add point."), std::string::npos);
}

TEST(FrameworkMgrEvents, RaisersReachAttachedHandlersOnly)
{
    // Calls the base's raisers from inside a derived class, so the test can trigger them directly.
    struct Raising : Manager {
        using Manager::Manager;
        void RaiseAll()
        {
            RaiseLoadComplete();
            // No handler is attached to this event, so raising it must pass without effect.
            RaiseSaveFailed();
            RaiseStageAvailabilityChanged(true, false);
        }
    } mgr(std::make_shared<LC::Common::Framework>());
    int loads = 0;
    // Both start as the opposite of what is raised, so a handler that never ran fails both checks
    // below.
    bool back = false, next = true;
    // A call counts only if the sender is this manager.
    mgr.LoadComplete.Add([&](API::FrameworkMgr* sender, const API::EventArgs&) { loads += sender == &mgr; });
    mgr.StageAvailabilityChanged.Add([&](API::FrameworkMgr*, const API::StageAvailabilityEventArgs& a) {
        back = a.BackAvailable();
        next = a.NextAvailable();
    });
    mgr.RaiseAll();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(back);
    EXPECT_FALSE(next);
}

} // namespace
} // namespace framework_mgr_test
