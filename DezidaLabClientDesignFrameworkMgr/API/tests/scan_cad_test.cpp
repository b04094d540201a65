// The CAD hand-over with the stand-in CAD program: readiness, the one argument it is given, the
// framework reload when it ends (also from a return file it still holds), and the export.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "scan_fixtures.h"
#include "testing/beside_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace scan_cad_test {
namespace {

using namespace dezida_scan_fixtures;

// The stand-in CAD program, found from this test program.
std::string CadStubPath() { return suite_testing::BesideTest(CAD_STUB_PROGRAM); }

// A single triangle with its three corners at z = 0 and normals pointing up, enough for a surface
// that can be stored and loaded.
G::CMesh Square()
{
    G::CMesh m(0, 10, 0, 10, 0, 10);
    for (const CPoint3<float>& p : {CPoint3<float>(0, 0, 0), CPoint3<float>(1, 0, 0), CPoint3<float>(1, 1, 0)})
        m.AddVertex(p, CVector3<float>(0, 0, 1));
    m.AddTriangle(0, 1, 2, -1, -1, -1);
    return m;
}

// One complete unit with its stored surface, the stage loaded, the stub as the CAD program.
struct Cad : StageTest {
    // Holds the readiness events in order of arrival; the tests compare it with exact lists.
    std::vector<std::string> exportEvents;
    std::string argvFile;

    // Brings the stage to the point where the CAD program can be started. The root comes first
    // because the manager's paths depend on it, and the surface is stored before Load because
    // loading reads it. The mode tells the stub how to behave.
    void Ready(const std::string& root, const std::string& mode, bool withCadPath = true)
    {
        fs::create_directories(root);
        LC::DezidaFolderStructureWrapper::SetRoot(root);
        framework = FrameworkWith({{0, 3, 5}});
        mgr = std::make_unique<API::ScanFrameworkMgr>(framework);
        mgr->SetJobStopTimeouts(50, 50);
        rec.Attach(*mgr);
        mgr->ReadyForCADExport.Add(
            [this](API::FrameworkMgr*, const API::EventArgs&) { exportEvents.push_back("Ready"); });
        mgr->NotReadyForCADExport.Add(
            [this](API::FrameworkMgr*, const API::EventArgs&) { exportEvents.push_back("NotReady"); });
        fs::create_directories(mgr->GetFrameworkDataPath());
        API::SaveMeshToVUV(Square(), mgr->GetSurfaceFileName(mgr->GetScanUnits()[0]));
        bool loaded = false;
        mgr->LoadComplete.Add([&loaded](API::FrameworkMgr*, const API::EventArgs&) { loaded = true; });
        mgr->Load();
        ASSERT_TRUE(mgr->Control().RunUntil([&] { return loaded; }, 10000));
        // Whatever readiness loading announced is dropped, so the next entry belongs to the CAD
        // run.
        exportEvents.clear();
        if (withCadPath)
            ScanWorld::SetMachineText("Software\\Tavimore\\Dezida", "CADPath", CadStubPath().c_str());
        argvFile = (world.scratch.root / "argv.txt").string();
        // A started program inherits the environment, so these must be set before StartCAD. They
        // tell the stub where to write its arguments and what to do.
        setenv("CAD_STUB_ARGV", argvFile.c_str(), 1);
        setenv("CAD_STUB_MODE", mode.c_str(), 1);
    }
    ~Cad() override
    {
        // The manager belongs to the base fixture and would outlive the members of this one. Its
        // handlers write to exportEvents, so it is destroyed while that list still exists.
        mgr.reset();
        unsetenv("CAD_STUB_ARGV");
        unsetenv("CAD_STUB_MODE");
    }
    std::string Root(const char* name) const { return (world.scratch.root / name).string() + "/"; }
    // Whether an entry of the error store holds the text.
    static bool Logged(const std::string& text)
    {
        for (const auto& r : LC::Data::ErrorsDALC::Records())
            if (r.description.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The events arrive through the manager's control, so waiting means running its loop. True
    // says that either event came, ready or not; the caller has to check which. False means that
    // the limit passed.
    bool PumpUntilExportEvent()
    {
        return mgr->Control().RunUntil([&] { return !exportEvents.empty(); }, 10000);
    }
    // Zero covers two cases: the model has no framework object, or the object has no vertices. The
    // models are kept in a named local because the reference to the objects points into it.
    uint32_t FrameworkVertices()
    {
        const auto models = TheRenderer().Models();
        const auto& objects = models.at(mgr->ModelID()).objects;
        auto it = objects.find(mgr->FrameworkObjectID());
        return it == objects.end() ? 0 : uint32_t(it->second.vertices.size());
    }
};

TEST_F(Cad, WithoutACadProgramTheStageIsNotReady)
{
    Ready(Root("plain"), "stl", false);
    EXPECT_FALSE(mgr->GetIsReadyForCAD());
    EXPECT_THROW(mgr->StartCAD(), std::runtime_error);
    // A configured path to a file that does not exist counts the same as no path at all.
    ScanWorld::SetMachineText("Software\\Tavimore\\Dezida", "CADPath", (world.scratch.root / "missing_cad").string());
    EXPECT_FALSE(mgr->GetIsReadyForCAD());
    EXPECT_THROW(mgr->StartCAD(), std::runtime_error);
    // Neither refused start left an exchange file behind.
    EXPECT_FALSE(fs::exists(fs::path(mgr->GetFrameworkDataPath()) / "DezidaFrameworkOutput.xml"));
}

TEST_F(Cad, TheProgramGetsTheExchangePathAsOneArgumentAndItsFrameworkIsShown)
{
    // With blanks in the folder name, a path that was split on its way to the program would arrive
    // as several arguments, and the count below would not be 1.
    Ready(Root("with blanks in it"), "stl");
    ASSERT_TRUE(mgr->GetIsReadyForCAD());
    mgr->StartCAD();
    ASSERT_TRUE(PumpUntilExportEvent());
    EXPECT_EQ(exportEvents, (std::vector<std::string>{"Ready"}));
    // The stub writes the number of arguments on the first line and the argument on the second.
    std::ifstream in(argvFile);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, (fs::path(mgr->GetFrameworkDataPath()) / "DezidaFrameworkOutput.xml").string());
    ASSERT_GE(mgr->FrameworkObjectID(), 0);
    const auto object = TheRenderer().Models().at(mgr->ModelID()).objects.at(mgr->FrameworkObjectID());
    ASSERT_EQ(object.vertices.size(), 4u);
    EXPECT_EQ(object.vertices[0].colour, API::ScanColours::Framework);
    EXPECT_TRUE(object.shown);

    int exported = 0;
    mgr->ExportCADDataComplete.Add([&](API::FrameworkMgr*, const API::EventArgs&) { ++exported; });
    mgr->ExportCADData();
    ASSERT_TRUE(mgr->Control().RunUntil([&] { return exported == 1; }, 10000));
    // The exported file is read back into a fresh mesh, so the triangle count comes from the file
    // and not from the manager's memory.
    G::CMesh read(0, 10, 0, 10, 0, 10);
    API::LoadMeshFromSTL(read, (fs::path(mgr->GetFrameworkDataPath()) / "exported_framework.stl").string());
    EXPECT_EQ(read.GetTriangles().GetElementCount(), 4u);
}

TEST_F(Cad, AReturnFileHeldBrieflyIsReadOnceItIsLetGo)
{
    // The reload must try again while the file is held. A hold of 500 is outlasted here, and one
    // of 6000 is not in the test that follows.
    Ready(Root("held"), "hold:500");
    mgr->StartCAD();
    ASSERT_TRUE(PumpUntilExportEvent());
    EXPECT_EQ(exportEvents, (std::vector<std::string>{"Ready"}));
    EXPECT_EQ(FrameworkVertices(), 4u);
}

TEST_F(Cad, AReturnFileHeldThroughoutFailsTheReload)
{
    Ready(Root("held_long"), "hold:6000");
    mgr->StartCAD();
    ASSERT_TRUE(PumpUntilExportEvent());
    EXPECT_EQ(exportEvents, (std::vector<std::string>{"NotReady"}));
    // A negative number means that there is no framework object, so a failed reload shows nothing
    // and offers nothing for export.
    EXPECT_LT(mgr->FrameworkObjectID(), 0);
    EXPECT_FALSE(mgr->GetIsReadyForExport());
    EXPECT_TRUE(Logged("could not be read"));
}

TEST_F(Cad, AFrameworkFileWithAnUpperCaseExtensionLeavesTheMeshEmpty)
{
    Ready(Root("upper"), "upper");
    mgr->StartCAD();
    // Either event ends this wait; the test judges the vertex count alone.
    ASSERT_TRUE(PumpUntilExportEvent());
    EXPECT_EQ(FrameworkVertices(), 0u);
}

// The CAD program's return record may name only a framework file of the framework's folder, as
// for the deletion of what it names; a refused record loads nothing.
TEST_F(Cad, AReturnRecordNamingAFileOutsideTheFrameworkFolderLoadsNothing)
{
    const fs::path outside = world.scratch.root / "outside";
    fs::create_directories(outside);
    const std::string victim = (outside / "frame.stl").string();
    API::SaveMeshToSTL(Square(), victim);
    struct Case {
        const char* what;
        std::string folder, name; // the folder relative to the framework's, when not absolute
    };
    // The data folder lies two levels below the scratch root, as in outside_0/<framework ID>. The
    // first "../" therefore leaves the ID folder, the second leaves outside_0, and
    // "outside/frame.stl" then names the file written above.
    const Case cases[] = {
        {"parent component", "", "../../outside/frame.stl"}, {"absolute path", "", victim},
        {"folder elsewhere", outside.string(), "frame.stl"}, {"folder reached by ..", "../../outside", "frame.stl"},
        {"link out of the folder", "", "link.stl"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A root of its own per case keeps the links and records of earlier cases out. The return
        // record is written by the test itself further down.
        Ready(Root(("outside_" + std::to_string(n++)).c_str()), "none");
        // Cleared after the set-up, so the message looked for at the end must come from this case.
        LC::Data::ErrorsDALC::Clear();
        const fs::path data = mgr->GetFrameworkDataPath();
        // The link exists in each case but is named by the last one alone. Its name lies inside
        // the folder and its target outside, so comparing names would not be enough to refuse it.
        fs::create_symlink(victim, data / "link.stl");
        LC::CADComms::InputFileObject record;
        // An empty folder text leaves the data folder itself as the directory.
        record.DataDirectory = fs::path(c.folder).is_absolute() ? c.folder : (data / c.folder).string();
        record.FrameworkFile = c.name;
        // The temporary stream closes at the end of this statement, so the record is complete on
        // disk before the CAD program starts.
        std::ofstream(data / "DezidaFrameworkInput.xml", std::ios::binary) << record.Write();
        mgr->StartCAD();
        ASSERT_TRUE(PumpUntilExportEvent());
        EXPECT_EQ(exportEvents, (std::vector<std::string>{"NotReady"}));
        EXPECT_EQ(FrameworkVertices(), 0u);
        EXPECT_FALSE(mgr->GetIsReadyForExport());
        EXPECT_TRUE(Logged("outside the framework folder; it was not loaded"));
    }
}

// A CAD path without a folder is the working folder's program, checked and started by its full
// path: a program of that name on the search path never runs.
TEST_F(Cad, ACadPathWithoutAFolderNeverStartsAProgramOfTheSearchPath)
{
    Ready(Root("bare"), "none");
    const fs::path here = world.scratch.root / "working";
    const fs::path path = world.scratch.root / "on_path";
    fs::create_directories(here);
    fs::create_directories(path);
    const fs::path marker = world.scratch.root / "search_path_program_ran";
    {
        // The inner block closes the script before it could be run. If it did run, it would leave
        // the marker file.
        std::ofstream script(path / "cad_here");
        script << "#!/bin/sh\necho ran > '" << marker.string() << "'\n";
    }
    fs::permissions(path / "cad_here", fs::perms::owner_all);
    // Copied into a string, because the pointer from getenv may not survive the setenv below.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const fs::path oldHere = fs::current_path();
    // The script's folder goes to the front, so a lookup by bare name would find the script first.
    setenv("PATH", (path.string() + ":" + oldPath).c_str(), 1);
    fs::current_path(here);
    // Replaces the full stub path that Ready stored.
    ScanWorld::SetMachineText("Software\\Tavimore\\Dezida", "CADPath", "cad_here");

    // Not in the working folder: not ready, whatever the search path holds.
    EXPECT_FALSE(mgr->GetIsReadyForCAD());
    EXPECT_THROW(mgr->StartCAD(), std::runtime_error);

    // In the working folder: that one runs.
    fs::create_symlink(CadStubPath(), here / "cad_here");
    ASSERT_TRUE(mgr->GetIsReadyForCAD());
    mgr->StartCAD();
    // The result is kept and asserted after the working folder and PATH are restored. Both belong
    // to the whole process, and a failing ASSERT leaves the test at once.
    const bool ended = PumpUntilExportEvent();
    fs::current_path(oldHere);
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(ended);
    // No marker shows that the script did not run; the argument file read below shows that the
    // stub did.
    EXPECT_FALSE(fs::exists(marker));
    std::ifstream in(argvFile);
    std::string count;
    std::getline(in, count);
    EXPECT_EQ(count, "1") << "the stand-in CAD program ran";
}

// A flat grid of 11 x 11 vertices 0.1 apart from (x, 0, 0).
G::CMesh Grid(float x)
{
    G::CMesh m(0, 200, 0, 400, 0, 10);
    for (int j = 0; j <= 10; ++j)
        for (int i = 0; i <= 10; ++i)
            m.AddVertex(CPoint3<float>(x + 0.1f * float(i), 0.1f * float(j), 0), CVector3<float>(0, 0, 1));
    // Two triangles per cell, 200 in all. Vertices are numbered row by row, 11 to a row, so for a
    // = 0 the triangles are 0, 1, 12 and 0, 12, 11, with 12 the diagonal neighbour.
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i) {
            const uint32_t a = uint32_t(j * 11 + i);
            m.AddTriangle(a, a + 1, a + 12, -1, -1, -1);
            m.AddTriangle(a, a + 12, a + 11, -1, -1, -1);
        }
    return m;
}

// A disc of radius 0.5 around (cx, 0.5, 0): a fan of 72 segments.
G::CMesh Disc(float cx)
{
    G::CMesh m(0, 100, 0, 100, 0, 10);
    m.AddVertex(CPoint3<float>(cx, 0.5f, 0), CVector3<float>(0, 0, 1));
    for (int i = 0; i < 72; ++i) {
        const float a = 6.2831853f * float(i) / 72.0f;
        m.AddVertex(CPoint3<float>(cx + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a), 0), CVector3<float>(0, 0, 1));
    }
    // Vertex 0 is the centre and 1 to 72 are the rim. The remainder closes the fan: for i = 71 the
    // last corner is 1 + 72 % 72 = 1.
    for (uint32_t i = 0; i < 72; ++i)
        m.AddTriangle(0, 1 + i, 1 + (i + 1) % 72, -1, -1, -1);
    return m;
}

// The band of a framework that sits on a disc's rim: radii 0.5 to 0.6.
void AddBand(G::CMesh& m, float cx)
{
    // The band is appended to a mesh that may already hold vertices, so its numbers start after
    // them: 121 after a grid.
    const uint32_t base = m.GetVertices().GetElementCount();
    for (int i = 0; i < 72; ++i) {
        const float a = 6.2831853f * float(i) / 72.0f;
        // The inner circle uses the same formula as the disc's rim, so for an equal centre the two
        // coincide. Inner vertices get even offsets from the base and outer ones odd.
        for (float r : {0.5f, 0.6f})
            m.AddVertex(CPoint3<float>(cx + r * std::cos(a), 0.5f + r * std::sin(a), 0), CVector3<float>(0, 0, 1));
    }
    for (uint32_t i = 0; i < 72; ++i) {
        // Each segment joins two neighbouring inner and outer pairs with two triangles. For i =
        // 71, b is the base again, which closes the ring.
        const uint32_t a = base + 2 * i, b = base + 2 * ((i + 1) % 72);
        m.AddTriangle(a, b, a + 1, -1, -1, -1);
        m.AddTriangle(b, b + 1, a + 1, -1, -1, -1);
    }
}

// Framework units on teeth 3 (unit type 3: a centre only; scanned as a grid) and 5 (type 2: a
// margin line too; scanned as a disc); the imported framework covers the grid and sits on the
// disc's rim.
struct CadImport : Cad {
    // Builds and loads a stage with two units, imports a designed framework and returns the record
    // that the import wrote. It does not use Ready, which sets up a single unit.
    LC::CADComms::InputFileObject Import(int frameworkType)
    {
        LC::DezidaFolderStructureWrapper::SetRoot(Root("import"));
        framework = std::make_shared<LC::Common::Framework>();
        framework->FrameworkDevStage = 1;
        framework->Type = frameworkType;
        for (auto [tooth, type] : {std::pair{3, 3}, std::pair{5, 2}}) {
            LC::Common::FrameworkUnit f(framework->ID, tooth, type);
            LC::Common::ScanUnit s;
            // UnitID ties the scan unit to its framework unit. It is filled in before the unit is
            // pushed, since the list gets a copy.
            s.UnitType = 0, s.Stage = 5, s.UnitID = f.ID, s.Tooth = LC::Common::ToothNumber::GetToothNumber(tooth);
            f.ScanUnits = {s};
            framework->Units.push_back(f);
        }
        mgr = std::make_unique<API::ScanFrameworkMgr>(framework);
        rec.Attach(*mgr);
        fs::create_directories(mgr->GetFrameworkDataPath());
        const auto units = mgr->GetScanUnits();
        // The scan units come in the order of the framework units, so the grid goes to tooth 3 and
        // the disc to tooth 5.
        API::SaveMeshToVUV(Grid(0), mgr->GetSurfaceFileName(units[0]));
        API::SaveMeshToVUV(Disc(2.5f), mgr->GetSurfaceFileName(units[1]));
        bool loaded = false, imported = false;
        mgr->LoadComplete.Add([&](API::FrameworkMgr*, const API::EventArgs&) { loaded = true; });
        mgr->ImportCADDataComplete.Add([&](API::FrameworkMgr*, const API::EventArgs&) { imported = true; });
        mgr->Load();
        EXPECT_TRUE(mgr->Control().RunUntil([&] { return loaded; }, 10000));
        ScanWorld::SetMachineText("Software\\Tavimore\\Dezida", "CADPath", CadStubPath().c_str());
        // The grid spans x from 0 to 1 and the band from 1.9 to 3.1, so the two parts of the
        // imported framework do not touch.
        G::CMesh both = Grid(0);
        AddBand(both, 2.5f);
        const std::string stl = (world.scratch.root / "designed.stl").string();
        API::SaveMeshToSTL(both, stl);
        mgr->ImportCADData(stl);
        // An error ends the wait as well, so a failed import is reported without using up the
        // limit.
        EXPECT_TRUE(mgr->Control().RunUntil([&] { return imported || !rec.Copy(rec.errors).empty(); }, 10000));
        EXPECT_TRUE(rec.Copy(rec.errors).empty());
        for (const auto& r : LC::Data::ErrorsDALC::Records())
            ADD_FAILURE() << r.description;
        std::ifstream in(fs::path(mgr->GetFrameworkDataPath()) / "DezidaFrameworkInput.xml");
        // The extra parentheses keep this from being read as the declaration of a function.
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // A record that cannot be read becomes an empty one, so the tests fail on its values
        // instead of on a missing optional.
        return LC::CADComms::InputFileObject::Read(text).value_or(LC::CADComms::InputFileObject{});
    }
};

TEST_F(CadImport, UnitsGetTheirCentresAndWhereTheyHaveOneTheirMarginLines)
{
    const auto record = Import(0);
    EXPECT_EQ(record.FrameworkFile, "imported_framework.vuv");
    EXPECT_EQ(record.DesignedByDezida, "False");
    ASSERT_EQ(record.Units.size(), 2u);
    // The unit of type 3 has no margin line, and its third field stays empty.
    EXPECT_EQ(record.Units[0], (LC::CADComms::InputUnit{3, "imported_centre_3.dat", ""}));
    EXPECT_EQ(record.Units[1], (LC::CADComms::InputUnit{5, "imported_centre_5.dat", "imported_marginline_5.asd"}));
    const fs::path folder = mgr->GetFrameworkDataPath();
    std::ifstream centre(folder / "imported_centre_3.dat");
    std::string line;
    std::getline(centre, line);
    // The middle of a grid running from 0 to 1 in x and y, at height 0.
    EXPECT_EQ(line, "0.5 0.5 0");
    std::ifstream margin(folder / "imported_marginline_5.asd");
    int lines = 0;
    while (std::getline(margin, line)) {
        ++lines;
        // Finding "X" at position 0 means that the line begins with it. The shapes lie flat, so Z
        // is 0 throughout.
        EXPECT_EQ(line.rfind("X", 0), 0u) << line;
        EXPECT_NE(line.find(" Y"), std::string::npos) << line;
        EXPECT_NE(line.find(" Z0"), std::string::npos) << line;
    }
    // An empty file would skip the loop and its checks, so at least one line is required.
    EXPECT_GT(lines, 0);
    EXPECT_TRUE(fs::exists(folder / "imported_framework.vuv"));
    EXPECT_GE(mgr->FrameworkObjectID(), 0);
}

TEST_F(CadImport, AnImplantBridgeGetsAReturnRecordWithoutUnits)
{
    // Framework type 3 still gets its imported mesh recorded; just the centres and margin lines of
    // the units are left out.
    const auto record = Import(3);
    EXPECT_EQ(record.FrameworkFile, "imported_framework.vuv");
    EXPECT_TRUE(record.Units.empty());
}

} // namespace
} // namespace scan_cad_test
