// File naming of design cases: folders cut from paths, decimated twins by their write times, the
// files every kind of unit gets, the failures that stop the naming, and the predicates that
// recognise the bridge's own files.
#include "support/bridge_fixture.h"

#include "RuraraZuvoda.Mixed/FileNaming.h"
#include "outside/design_element_model/testing/CaseBuilder.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace naming_test {
namespace {

using namespace bridge_test;
namespace fs = std::filesystem;
using mx::eExceptionReason;
using rzf::testing::CaseBuilder;

// Takes the surface type as a plain number, so that the tables below can list types without a
// cast.
rzm::Surface SurfaceOf(int type, std::string path) { return rzm::Surface{rzm::eSurfaceType(type), std::move(path)}; }

// Sets just the tooth number, type and surfaces. Tests that need spacing values or a pin file fill
// them in on the returned unit.
rzm::Unit UnitOf(int tooth, int type, std::vector<rzm::Surface> surfaces)
{
    rzm::Unit u;
    u.ToothNumber = tooth;
    u.Type = rzm::eUnitType(type);
    u.Surfaces = std::move(surfaces);
    return u;
}

// Each test starts with an empty element model, a case without units, known decimation factors and
// an empty folder on disk. Names in the C: folder are only compared as text, while tests that need
// real files and write times put them in the temporary folder.
class FileNaming : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        Rebuild();
        file = std::make_shared<rzm::DezidaFile>();
        // The unit list is optional, so it is given an empty value here; the tests that add units
        // with push_back rely on it being there.
        file->Units.emplace();
        file->SaveFilePath = "C:\\cases\\A\\case.xml";
        file->PonticLibraryPath = "/opt/suite/Pontics/";
        file->AnatomicalLibraryPath = "/opt/suite/Anatomicals/";
        // Three different factors, so the number found on an element tells which setting was used:
        // 3 for a base preparation, 4 for a wax preparation and 5 for a ridge.
        rzm::Decimation d;
        d.PrepDecFactor = 3;
        d.WaxPrepDecFactor = 4;
        d.RidgeDecFactor = 5;
        rzm::Settings::SetDecimation(d);
        folder = fs::path(::testing::TempDir()) /
                 ("naming_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is named after the running test, so tests do not share files. It is emptied
        // first, because files left by an interrupted run could pass for twins.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // The elements and their framework go before the base fixture is torn down. The decimation
        // settings are shared by the whole process, so they are put back to their defaults for the
        // tests that follow.
        builder.reset();
        rzm::Settings::SetDecimation({});
        fs::remove_all(folder);
        BridgeTest::TearDown();
    }

    // A fresh case; the old builder goes first, as it frees the one framework when it goes.
    void Rebuild()
    {
        // Assigning the new builder alone would not do: it would be constructed before the old one
        // is destroyed, and two builders would exist for a moment.
        builder.reset();
        builder = std::make_unique<CaseBuilder>();
    }
    // A coping tooth with base and wax-up preparations and a coping.
    rzf::ITooth* CopingTooth(int n, rzf::eToothTypeValue kind = rzf::ePrepCopingTooth)
    {
        rzf::ITooth* t = builder->Tooth(kind, n);
        builder->Preparation(t);
        builder->Preparation(t, rzf::eWaxPrepOfTooth);
        builder->Coping(t);
        return t;
    }
    // The counterpart for pontics, with a ridge, a pontic and a pontic top but neither preparation
    // nor coping. A unit of the wrong kind for its tooth therefore finds its elements missing.
    rzf::ITooth* PonticTooth(int n, rzf::eToothTypeValue kind = rzf::eRidgePonticTooth)
    {
        rzf::ITooth* t = builder->Tooth(kind, n);
        t->SetRidge(new rzf::IElement(rzf::eRidgeOrSaddle, t));
        builder->Pontic(t);
        t->SetPonticTop(new rzf::IPonticTop(t));
        return t;
    }
    // A new manager is made for each call, so a test can replace the unit list or the save path
    // between calls and name again.
    void Name() { mx::CFilePathManager(file).SetFilePathForAllUnits(); }
    // Naming inside a frame, as the case opening runs it: the reason the front end would see.
    int NamingReason()
    {
        // The frame turns the element model's own exceptions into the bridge's exception, which is
        // the type the catching helper hands back.
        return ReasonOf(CatchDezida([this] { mx::Framed("Test::Naming()", [this] { Name(); }); }));
    }
    // The name may include a subfolder, but that folder has to exist already, as opening a stream
    // does not create it. An existing file is overwritten and gets a new write time.
    std::string Write(const std::string& name)
    {
        const fs::path p = folder / name;
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement. A write time set afterwards is not disturbed by a late flush.
        std::ofstream(p) << "x";
        return p.string();
    }

    std::unique_ptr<CaseBuilder> builder;
    std::shared_ptr<rzm::DezidaFile> file;
    fs::path folder;
};

TEST_F(FileNaming, DirectoryIsCutAfterTheLastSeparatorOfEitherKind)
{
    // The separator is kept and the last one of either kind counts: "C:\a/b\c.xml" is cut after
    // the second backslash. A bare file name gives an empty folder, and a path that ends in a
    // separator comes back whole.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\cases\\A\\case.xml", "C:\\cases\\A\\"},
        {"/cases/A/case.xml", "/cases/A/"},
        {"case.xml", ""},
        {"C:\\a/b\\c.xml", "C:\\a/b\\"},
        {"/cases/A\\x/", "/cases/A\\x/"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(mx::GetDirectoryPath(path), expected) << path;
    const std::string program = mx::GetProgramDirectory();
    // Has to stop the test on failure, because reading the last character of an empty string is
    // undefined.
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.back(), '/');
    EXPECT_TRUE(fs::is_directory(program));
}

TEST_F(FileNaming, PlainCopingUnitGetsCopingCentreAndConnectorInTheCaseFolder)
{
    // The same names are expected behind each kind of folder. For the bare "case.xml" the folder
    // is empty, so the coping becomes just "Coping_7.vuv".
    for (const char* save : {"C:\\cases\\A\\case.xml", "/cases/A/case.xml", "case.xml"}) {
        // A new model for each round, or a name set in the round before could hide one that was
        // not set in this one.
        Rebuild();
        file->SaveFilePath = save;
        const std::string dir = mx::GetDirectoryPath(save);
        rzf::ITooth* t7 = CopingTooth(7);
        rzf::ITooth* t8 = CopingTooth(8);
        // The connector lives on the stack while the tooth belongs to the builder, which outlives
        // it. It is therefore taken off the coping again at the end of the round.
        rzf::IConnector connector(t7, t8);
        t7->GetCoping()->SetConnector(&connector);
        // The order of surfaces does not decide: type 1 comes first, yet the type 4 surface
        // becomes the base preparation. The wax preparation stays empty although there are two
        // surfaces, because this is a plain coping unit.
        rzm::Unit unit = UnitOf(7, 0, {SurfaceOf(1, "/scans/wax.stl"), SurfaceOf(4, "/scans/prep7.stl")});
        unit.CementSpacing = 0.1f;
        unit.ContactDistance = 0.5f;
        file->Units = std::vector<rzm::Unit>{unit};

        Name();
        EXPECT_EQ(std::string(t7->GetCoping()->GetFilePath()), dir + "Coping_7.vuv");
        EXPECT_EQ(std::string(t7->GetCoping()->GetCOMPath()), dir + "Centre_7.dat");
        EXPECT_EQ(t7->GetCoping()->GetCopingGenParams().CementSpacing, 0.1f);
        EXPECT_EQ(t7->GetCoping()->GetCopingGenParams().ContactDistance, 0.5f);
        EXPECT_EQ(std::string(t7->GetBasePreparation()->GetFilePath()), "/scans/prep7.stl");
        // No decimated twin exists for this path, so the source itself is used together with the
        // factor 3 from the settings.
        EXPECT_EQ(t7->GetBasePreparation()->GetDecimationFactor(), 3);
        EXPECT_EQ(std::string(t7->GetWaxPreparation()->GetFilePath()), "");
        EXPECT_EQ(std::string(connector.GetFilePath()), dir + "Connector_7.vuv");
        t7->GetCoping()->SetConnector(nullptr);
    }
}

TEST_F(FileNaming, OneUnitCaseNamesNoConnector)
{
    rzf::ITooth* t7 = CopingTooth(7);
    // The second tooth is a mere reference tooth and the connector has nothing at its other end.
    // The connector path stays empty, unlike in the test above with its two coping teeth.
    builder->Tooth(rzf::eReferenceTooth, 9);
    rzf::IConnector connector(t7, nullptr);
    t7->GetCoping()->SetConnector(&connector);
    file->Units->push_back(UnitOf(7, 0, {SurfaceOf(0, "/scans/prep.stl")}));
    Name();
    EXPECT_EQ(std::string(connector.GetFilePath()), "");
    t7->GetCoping()->SetConnector(nullptr);
}

TEST_F(FileNaming, DecimatedTwinIsNamedBesideTheSourceAndUsedOnlyWhenNewer)
{
    std::string twin = "untouched";
    // The twin's name is given back even when no such file exists: "prep.stl" becomes
    // "dc_prep.vuv" in the same folder. A false answer therefore does not mean that the string was
    // left alone.
    EXPECT_FALSE(mx::IsDecimatedFilePresent("C:\\scans\\prep.stl", twin));
    EXPECT_EQ(twin, "C:\\scans\\dc_prep.vuv");

    twin = "untouched";
    EXPECT_FALSE(mx::IsDecimatedFilePresent("", twin));
    EXPECT_EQ(twin, "untouched");
    // A source without an extension has no twin. The file "dc_vuv" beside it is neither taken for
    // one nor deleted, and the output keeps its old value.
    const std::string bare = Write("prep");
    const std::string bareTwin = Write("dc_vuv");
    EXPECT_FALSE(mx::IsDecimatedFilePresent(bare, twin));
    EXPECT_EQ(twin, "untouched");
    EXPECT_TRUE(fs::exists(bareTwin));

    // Both write times are set from this one moment, so their difference is exactly the number in
    // the table and does not depend on how fast the test runs.
    const auto now = fs::file_time_type::clock::now();
    const std::string source = Write("prep.stl");
    const std::string expected = (folder / "dc_prep.vuv").string();
    struct Case {
        int twinAgeSeconds; // against the source; positive: written after it
        bool used;
    };
    // A twin written ten seconds later is used. One of the same age or older is not, as it has to
    // be strictly newer.
    for (const Case c : {Case{10, true}, Case{0, false}, Case{-10, false}}) {
        // A twin that is not used is deleted by the call, so it has to be written anew for each
        // round.
        Write("dc_prep.vuv");
        fs::last_write_time(source, now);
        fs::last_write_time(expected, now + std::chrono::seconds(c.twinAgeSeconds));
        EXPECT_EQ(mx::IsDecimatedFilePresent(source, twin), c.used) << c.twinAgeSeconds;
        EXPECT_EQ(twin, expected);
        // The file remains exactly when it was used, which shows that the check itself clears away
        // a stale twin.
        EXPECT_EQ(fs::exists(expected), c.used) << c.twinAgeSeconds;
    }
    // A missing source counts as older than its twin.
    Write("dc_gone.vuv");
    EXPECT_TRUE(mx::IsDecimatedFilePresent((folder / "gone.stl").string(), twin));
}

// A surface path of the case record names the twin: only a file of the source's own folder is
// used or deleted.
TEST_F(FileNaming, ATwinOutsideItsSourcesFolderIsNeitherUsedNorDeleted)
{
    // The system reads a path only up to a NUL: this one would name the victim and delete it.
    const std::string victim = Write("victim");
    std::string twin = "untouched";
    EXPECT_FALSE(mx::IsDecimatedFilePresent(victim + '\0' + "/../prep.stl", twin));
    EXPECT_TRUE(fs::exists(victim));
    EXPECT_EQ(twin, "untouched");

    fs::create_directories(folder / "scans");
    fs::create_directories(folder / "outside");
    const std::string source = (folder / "scans" / "prep.stl").string();
    std::ofstream(source) << "x";
    const fs::path target = folder / "outside" / "model.vuv";
    const fs::path link = folder / "scans" / "dc_prep.vuv";
    // The link has the name of a proper twin but leads out of the source's folder. Its target need
    // not exist yet; it is written at the start of each round below.
    fs::create_symlink(target, link);
    // Both ages matter: ten seconds newer would tempt the check to use the twin, ten seconds older
    // to delete it.
    for (int ageSeconds : {10, -10}) {
        SCOPED_TRACE(ageSeconds);
        std::ofstream(target) << "outside";
        fs::last_write_time(target, fs::last_write_time(source) + std::chrono::seconds(ageSeconds));
        twin = "untouched";
        EXPECT_FALSE(mx::IsDecimatedFilePresent(source, twin));
        EXPECT_EQ(twin, "untouched");
        // The link and its target are checked separately, because removing a link leaves the file
        // behind it in place.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::exists(target));
    }
    // A link to a file beside it is a twin of that folder.
    fs::remove(link);
    // The target now lies in the same folder as the source and is ten seconds newer, so the link
    // is accepted. The path handed back is that of the link, not of the file it leads to.
    const std::string inside = Write("scans/model.vuv");
    fs::last_write_time(inside, fs::last_write_time(source) + std::chrono::seconds(10));
    fs::create_symlink(inside, link);
    EXPECT_TRUE(mx::IsDecimatedFilePresent(source, twin));
    EXPECT_EQ(twin, link.string());
}

// A case record may name a surface anywhere: its twin is taken, or deleted when stale, only inside
// the case folder; elsewhere it is left as it is and the surface itself is used.
TEST_F(FileNaming, ATwinOutsideTheCaseFolderIsNeitherUsedNorDeleted)
{
    const std::string caseFolder = (folder / "case").string() + "/";
    fs::create_directories(folder / "case");
    fs::create_directories(folder / "elsewhere");
    struct Case {
        const char* source;
        int twinAgeSeconds;
        bool used, kept;
    };
    // Used and kept are separate columns because they part ways for a stale twin: outside the case
    // folder it stays on disk although it is not used, inside it is deleted.
    for (const Case c : {Case{"elsewhere/prep.stl", -10, false, true}, Case{"elsewhere/prep.stl", 10, false, true},
                         Case{"case/prep.stl", -10, false, false}, Case{"case/prep.stl", 10, true, true}}) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.twinAgeSeconds));
        const std::string source = Write(c.source);
        const std::string twinPath = (fs::path(source).parent_path() / "dc_prep.vuv").string();
        // The helper puts its own folder in front of the name, so the full twin path is first made
        // relative to that folder.
        Write(fs::relative(twinPath, folder).string());
        fs::last_write_time(twinPath, fs::last_write_time(source) + std::chrono::seconds(c.twinAgeSeconds));
        std::string twin = "untouched";
        // The third argument brings in the limit to the case folder. The calls in the tests above
        // leave it out and accept twins in the source's own folder.
        EXPECT_EQ(mx::IsDecimatedFilePresent(source, twin, caseFolder), c.used);
        EXPECT_EQ(fs::exists(twinPath), c.kept);
        // The first letter tells the two folders apart. In "elsewhere" the output is not touched,
        // while in "case" it receives the twin's name even when the twin was stale and has just
        // been deleted.
        EXPECT_EQ(twin, c.source[0] == 'e' ? std::string("untouched") : twinPath);
    }
}

TEST_F(FileNaming, NewerTwinBecomesTheFileAndTheFactorIsLeftAlone)
{
    rzf::ITooth* t = CopingTooth(3);
    // The value 9 matches none of the three factors in the settings, so finding it again shows
    // that nothing was written over it.
    t->GetBasePreparation()->SetDecimationFactor(9);
    const std::string source = Write("prep3.stl");
    const std::string twin = Write("dc_prep3.vuv");
    // Five seconds newer than its source is enough for the twin to take the source's place.
    fs::last_write_time(twin, fs::last_write_time(source) + std::chrono::seconds(5));
    file->Units->push_back(UnitOf(3, 0, {SurfaceOf(0, source)}));
    Name();
    EXPECT_EQ(std::string(t->GetBasePreparation()->GetFilePath()), twin);
    EXPECT_EQ(t->GetBasePreparation()->GetDecimationFactor(), 9);
}

TEST_F(FileNaming, WaxUpPreparationIsNamedOnlyForTwoSurfacesWithoutFullWaxup)
{
    struct Case {
        std::vector<rzm::Surface> surfaces;
        bool fullWaxup;
        const char* expected;
    };
    // "kept" means that the path was not written at all, while an empty string means that it was
    // written without a wax surface having been found. The fourth row shows the difference: two
    // surfaces call for a wax-up, but the second is a ridge. One surface, three surfaces or a full
    // wax-up leave the path alone.
    const Case cases[] = {
        {{SurfaceOf(0, "/s/base.stl")}, false, "kept"},
        {{SurfaceOf(0, "/s/base.stl"), SurfaceOf(5, "/s/wax.stl")}, false, "/s/wax.stl"},
        {{SurfaceOf(0, "/s/base.stl"), SurfaceOf(5, "/s/wax.stl")}, true, "kept"},
        {{SurfaceOf(0, "/s/base.stl"), SurfaceOf(2, "/s/ridge.stl")}, false, ""},
        {{SurfaceOf(0, "/s/base.stl"), SurfaceOf(1, "/s/w.stl"), SurfaceOf(1, "/s/w2.stl")}, false, "kept"},
    };
    // Both unit types that can have a wax-up preparation go through the whole table, each on a
    // tooth of the matching kind.
    for (int type : {1, 13})
        for (const Case& c : cases) {
            Rebuild();
            rzf::ITooth* t = CopingTooth(5, type == 1 ? rzf::eWaxPrepCopingTooth : rzf::eImplantLinkTooth);
            // A marker set in advance, without which an untouched path could not be told from one
            // set to empty.
            t->GetWaxPreparation()->SetFilePath("kept");
            file->FullWaxup = c.fullWaxup;
            file->Units = std::vector<rzm::Unit>{UnitOf(5, type, c.surfaces)};
            Name();
            EXPECT_EQ(std::string(t->GetWaxPreparation()->GetFilePath()), c.expected) << type;
            EXPECT_EQ(std::string(t->GetBasePreparation()->GetFilePath()), "/s/base.stl");
        }
}

TEST_F(FileNaming, AnatomicalCopingTakesItsLibraryShapeAndGeneratedSurface)
{
    rzf::ITooth* t = CopingTooth(14, rzf::eAnatomCopingTooth);
    // The single surface serves as the base preparation. The wax preparation gets its file from
    // the library by tooth number, "a14.vuv", and its generated surface goes to the case folder.
    file->Units->push_back(UnitOf(14, 6, {SurfaceOf(0, "/s/base.stl")}));
    Name();
    EXPECT_EQ(std::string(t->GetWaxPreparation()->GetFilePath()), "/opt/suite/Anatomicals/a14.vuv");
    EXPECT_EQ(std::string(t->GetWaxPreparation()->GetGeneratedSurfacePath()), "C:\\cases\\A\\gen_wax_surface_14.vuv");
}

TEST_F(FileNaming, RidgePonticGetsItsFilesAndTheLibraryShapeUnlessWaxedUp)
{
    // Two teeth in one case, so the library pontic and the waxed-up one are named in the same run
    // and neither may take over the other's settings.
    rzf::ITooth* t = PonticTooth(12);
    rzf::ITooth* waxed = PonticTooth(13, rzf::eRidgeWaxPonticTooth);
    file->Units->push_back(UnitOf(12, 2, {SurfaceOf(2, "/s/ridge12.stl")}));
    file->Units->push_back(UnitOf(13, 3, {SurfaceOf(2, "/s/ridge13.stl"), SurfaceOf(3, "/s/top13.stl")}));
    Name();
    rzf::IPontic* p = t->GetPontic();
    EXPECT_EQ(std::string(p->GetFilePath()), "C:\\cases\\A\\Pontic_12.vuv");
    EXPECT_EQ(std::string(p->GetLibraryPath()), "/opt/suite/Pontics/p12.vuv");
    // The flag goes with the library path: set for tooth 12, which has "p12.vuv", and off for the
    // waxed-up tooth 13, whose path stays empty.
    EXPECT_TRUE(p->IsLibraryPontic());
    EXPECT_EQ(std::string(p->GetCOMPath()), "C:\\cases\\A\\Centre_12.dat");
    EXPECT_EQ(std::string(t->GetRidge()->GetFilePath()), "/s/ridge12.stl");
    EXPECT_EQ(t->GetRidge()->GetDecimationFactor(), 5);
    EXPECT_EQ(std::string(t->GetPonticTop()->GetFilePath()), "");

    EXPECT_EQ(std::string(waxed->GetPontic()->GetLibraryPath()), "");
    EXPECT_FALSE(waxed->GetPontic()->IsLibraryPontic());
    // The type 3 surface of the unit becomes the pontic top. The plain ridge pontic has no such
    // surface, so its top keeps an empty path.
    EXPECT_EQ(std::string(waxed->GetPonticTop()->GetFilePath()), "/s/top13.stl");
    EXPECT_EQ(std::string(waxed->GetPonticTop()->GetGeneratedSurfacePath()), "C:\\cases\\A\\gen_wax_surface_13.vuv");
}

TEST_F(FileNaming, CustomAbutmentNamesPinPreparationAndAbutment)
{
    rzf::ITooth* t = CopingTooth(6, rzf::eCustomWaxAbutmentTooth);
    t->SetCustomAbutmentPin(new rzf::IElement(rzf::eCustomAbutmentPin, t));
    builder->CustomAbutment(t);
    // The pin is looked up in this folder under the file name given by the unit, so the folder is
    // passed with its closing separator.
    builder->Framework().SetAnalogPinsPath((folder.string() + "/").c_str());
    // A real file is needed, because naming fails when the pin does not exist.
    const std::string pin = Write("pin6.vuv");
    rzm::Unit unit = UnitOf(6, 15, {SurfaceOf(2, "/s/abut-prep.stl")});
    unit.FilePath = "pin6.vuv";
    file->Units->push_back(unit);
    Name();
    EXPECT_EQ(std::string(t->GetCustomAbutmentPin()->GetFilePath()), pin);
    EXPECT_EQ(std::string(t->GetWaxPreparation()->GetFilePath()), "/s/abut-prep.stl");
    // The type 2 surface is used as the wax preparation here, so the factor is 4 and not the 5
    // that a ridge would get.
    EXPECT_EQ(t->GetWaxPreparation()->GetDecimationFactor(), 4);
    EXPECT_EQ(std::string(t->GetCustomAbutment()->GetFilePath()), "C:\\cases\\A\\Abutment_6.vuv");
    EXPECT_EQ(std::string(t->GetCustomAbutment()->GetCOMPath()), "C:\\cases\\A\\Centre_6.dat");

    // A missing pin fails at once with the bridge's own reason.
    (*file->Units)[0].FilePath = "none.vuv";
    // Called without a frame: the bridge throws its own exception type for a missing pin, so no
    // conversion is needed for the helper to catch it.
    EXPECT_EQ(ReasonOf(CatchDezida([this] { Name(); })), static_cast<int>(eExceptionReason::eFileNotFoundInPath));
}

TEST_F(FileNaming, APinNameWithAFolderInItIsAnInvalidPathAndNothingIsNamed)
{
    rzf::ITooth* t = CopingTooth(6, rzf::eCustomWaxAbutmentTooth);
    t->SetCustomAbutmentPin(new rzf::IElement(rzf::eCustomAbutmentPin, t));
    builder->CustomAbutment(t);
    fs::create_directories(folder / "lib" / "pins");
    fs::create_directories(folder / "x");
    // The pins lie two levels down, so "../../x/pin.vuv" leads to a file that does exist. Its
    // refusal is thus due to the name and not to a missing file.
    builder->Framework().SetAnalogPinsPath(((folder / "lib" / "pins").string() + "/").c_str());
    const std::string outside = Write("x/pin.vuv");
    Write("lib/pins/pin.vuv");
    // The rule is about the name, not about where it ends up: "../pins/pin.vuv" leads straight
    // back to a pin in the right folder and is refused too. So are an absolute path, a backslash,
    // a drive prefix, a bare ".." and a valid name followed by a NUL and more text.
    for (const std::string& name :
         {std::string("../../x/pin.vuv"), std::string("../pins/pin.vuv"), outside, std::string("sub\\pin.vuv"),
          std::string("C:pin.vuv"), std::string(".."), std::string("pin.vuv") + '\0' + "/../../../x/pin.vuv"}) {
        SCOPED_TRACE(name);
        rzm::Unit unit = UnitOf(6, 15, {SurfaceOf(2, "/s/abut-prep.stl")});
        unit.FilePath = name;
        file->Units = std::vector<rzm::Unit>{unit};
        EXPECT_EQ(NamingReason(), static_cast<int>(eExceptionReason::eInvalidFilePath));
        // The three empty paths show that the pin name is checked before anything of the unit is
        // named, so a refused unit is not left half done.
        EXPECT_EQ(std::string(t->GetCustomAbutmentPin()->GetFilePath()), "");
        EXPECT_EQ(std::string(t->GetWaxPreparation()->GetFilePath()), "");
        EXPECT_EQ(std::string(t->GetCustomAbutment()->GetFilePath()), "");
    }
}

TEST_F(FileNaming, NamingStopsAtTheFirstFailingUnitWithItsReason)
{
    struct Case {
        int type;
        std::vector<rzm::Surface> surfaces;
        std::string pinFile;
        eExceptionReason reason;
    };
    // Each row fails for its own reason: type 16 is a feature still to come even with a pin name,
    // type 15 lacks the pin name it needs, and type 4 does not suit the elements of this tooth.
    const Case cases[] = {
        {16, {SurfaceOf(0, "/s/a.stl")}, "pin.vuv", eExceptionReason::eToDoFeature},
        {15, {SurfaceOf(0, "/s/a.stl")}, "", eExceptionReason::eInvalidFilePath},
        {4, {SurfaceOf(0, "/s/a.stl")}, "", eExceptionReason::eUnknownError},
    };
    for (const Case& c : cases) {
        // The first tooth is expected to be named in each round, so the model is made anew;
        // otherwise a name from an earlier round would pass for a new one.
        Rebuild();
        rzf::ITooth* first = CopingTooth(2);
        rzf::ITooth* abutment = CopingTooth(3, rzf::eCustomAbutmentTooth);
        abutment->SetCustomAbutmentPin(new rzf::IElement(rzf::eCustomAbutmentPin, abutment));
        builder->CustomAbutment(abutment);
        rzf::ITooth* last = CopingTooth(4);
        rzm::Unit bad = UnitOf(3, c.type, c.surfaces);
        bad.FilePath = c.pinFile;
        // The failing unit stands between two good ones. Tooth 2 keeps its name, as nothing is
        // rolled back, and tooth 4 is not reached.
        file->Units = std::vector<rzm::Unit>{UnitOf(2, 0, {SurfaceOf(0, "/s/2.stl")}), bad,
                                             UnitOf(4, 0, {SurfaceOf(0, "/s/4.stl")})};
        EXPECT_EQ(NamingReason(), static_cast<int>(c.reason)) << c.type;
        EXPECT_EQ(std::string(first->GetCoping()->GetFilePath()), "C:\\cases\\A\\Coping_2.vuv");
        EXPECT_EQ(std::string(abutment->GetCustomAbutmentPin()->GetFilePath()), "");
        EXPECT_EQ(std::string(abutment->GetWaxPreparation()->GetFilePath()), "");
        EXPECT_EQ(std::string(abutment->GetCustomAbutment()->GetFilePath()), "");
        EXPECT_EQ(std::string(last->GetCoping()->GetFilePath()), "");
    }
}

TEST_F(FileNaming, UnitsThatCannotBeNamedFailByTheElementModelsCodes)
{
    CopingTooth(2);
    PonticTooth(3);
    // In order: a coping with no base surface, one whose base path is empty, a pontic unit on a
    // coping tooth, a pontic without a ridge surface, and a tooth that is not in the model.
    // Surfaces that are absent or empty give an invalid path, missing elements or teeth the
    // unknown error.
    const std::pair<rzm::Unit, eExceptionReason> cases[] = {
        {UnitOf(2, 0, {SurfaceOf(1, "/s/wax.stl")}), eExceptionReason::eInvalidFilePath},
        {UnitOf(2, 0, {SurfaceOf(0, "")}), eExceptionReason::eInvalidFilePath},
        {UnitOf(2, 2, {SurfaceOf(0, "/s/a.stl")}), eExceptionReason::eUnknownError},
        {UnitOf(3, 2, {SurfaceOf(0, "/s/a.stl")}), eExceptionReason::eInvalidFilePath},
        {UnitOf(9, 0, {SurfaceOf(0, "/s/a.stl")}), eExceptionReason::eUnknownError},
    };
    for (const auto& [unit, reason] : cases) {
        // The list holds one unit at a time, because naming stops at the first failure and a
        // second unit would not be tried.
        file->Units = std::vector<rzm::Unit>{unit};
        EXPECT_EQ(NamingReason(), static_cast<int>(reason)) << unit.ToothNumber << "/" << static_cast<int>(unit.Type);
    }
    // A manager without a case is made inside the frame as well, so the reason is converted
    // whether the constructor or the call fails.
    EXPECT_EQ(ReasonOf(CatchDezida([] {
                  mx::Framed("Test::NoCase()", [] { mx::CFilePathManager(nullptr).SetFilePathForAllUnits(); });
              })),
              static_cast<int>(eExceptionReason::eInvalidSituation));
}

TEST_F(FileNaming, PredicatesRecogniseTheBridgesFilesInTheWorkingDirectory)
{
    // Sets the working folder that the predicates compare with; the same file name under
    // "C:\cases\B\" is not recognised.
    builder->Folder("C:\\cases\\A\\");
    using P = bool (*)(const std::string&);
    struct Case {
        const char* path;
        P predicate;
        bool expected;
    };
    namespace ob = RuraraZuvoda::Obscure;
    // The name has to begin with the exact prefix, in the same case, and end with the extension;
    // what stands between may be empty, as in "MarginLine_.asd". The leading underscore separates
    // secondary margin files from primary ones, and "~$" in front rules out both. The path
    // "C:\cases" is shorter than the working folder and has to be handled without a match. The
    // waxed surface check is the exception, as it ignores the folder and accepts a file on another
    // drive.
    const Case cases[] = {
        {"C:\\cases\\A\\MarginLine_12.asd", ob::IsMarginFile, true},
        {"C:\\cases\\A\\MarginLine_.asd", ob::IsMarginFile, true},
        {"C:\\cases\\A\\_MarginLine_12.asd", ob::IsMarginFile, false},
        {"C:\\cases\\A\\_MarginLine_12.asd", ob::IsSecondaryMarginFile, true},
        {"C:\\cases\\A\\~$MarginLine_12.asd", ob::IsMarginFile, false},
        {"C:\\cases\\A\\~$MarginLine_12.asd", ob::IsSecondaryMarginFile, false},
        {"C:\\cases\\A\\Coping_", ob::IsCopingFile, false},
        {"C:\\cases\\A\\Coping_7.vuv", ob::IsCopingFile, true},
        {"C:\\cases\\A\\coping_7.vuv", ob::IsCopingFile, false},
        {"C:\\cases\\A\\Connector_7.vuv", ob::IsConnectorFile, true},
        {"C:\\cases\\A\\Pontic_12.vuv", ob::IsPonticFile, true},
        {"C:\\cases\\A\\Centre_12.dat", ob::IsCentreOfMassFile, true},
        {"C:\\cases\\A\\Abutment_6.vuv", ob::IsCustomWaxAbutmentFile, true},
        {"C:\\cases\\A\\Abutment_6", ob::IsCustomWaxAbutmentFile, false},
        {"C:\\cases\\B\\Coping_7.vuv", ob::IsCopingFile, false},
        {"C:\\cases", ob::IsCopingFile, false},
        {"D:\\elsewhere\\gen_wax_surface_3.vuv", ob::IsWaxedSurfaceFile, true},
        {"C:\\cases\\A\\wax_surface_3.vuv", ob::IsWaxedSurfaceFile, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.predicate(c.path), c.expected) << c.path;
}

} // namespace
} // namespace naming_test
