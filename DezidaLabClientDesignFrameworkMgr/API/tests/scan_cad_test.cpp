// The CAD hand-over with the stand-in CAD program: readiness, the one argument it is given, the
// framework reload when it ends (also from a return file it still holds), and the export.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "scan_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace scan_cad_test {
namespace {

namespace API = Dezida::LabClient::API;
namespace LC = Dezida::LabClient;
namespace G = Tavimore::Dezida::Graphics;
namespace fs = std::filesystem;
using dezida_scan_fixtures::TheRenderer;

G::CMesh Square()
{
    G::CMesh m(0, 10, 0, 10, 0, 10);
    for (const CPoint3<float>& p : {CPoint3<float>(0, 0, 0), CPoint3<float>(1, 0, 0), CPoint3<float>(1, 1, 0)})
        m.AddVertex(p, CVector3<float>(0, 0, 1));
    m.AddTriangle(0, 1, 2, -1, -1, -1);
    return m;
}

// One complete unit with its stored surface, the stage loaded, the stub as the CAD program.
struct Cad : dezida_scan_fixtures::StageTest {
    std::vector<std::string> exportEvents;
    std::string argvFile;

    void Ready(const std::string& root, const std::string& mode, bool withCadPath = true)
    {
        fs::create_directories(root);
        LC::DezidaFolderStructureWrapper::SetRoot(root);
        framework = dezida_scan_fixtures::FrameworkWith({{0, 3, 5}});
        mgr = std::make_unique<API::ScanFrameworkMgr>(framework);
        mgr->SetJobStopTimeouts(50, 50);
        rec.Attach(*mgr);
        mgr->ReadyForCADExport.Add([this](API::FrameworkMgr*, const API::EventArgs&) { exportEvents.push_back("Ready"); });
        mgr->NotReadyForCADExport.Add(
            [this](API::FrameworkMgr*, const API::EventArgs&) { exportEvents.push_back("NotReady"); });
        fs::create_directories(mgr->GetFrameworkDataPath());
        API::SaveMeshToVUV(Square(), mgr->GetSurfaceFileName(mgr->GetScanUnits()[0]));
        bool loaded = false;
        mgr->LoadComplete.Add([&loaded](API::FrameworkMgr*, const API::EventArgs&) { loaded = true; });
        mgr->Load();
        ASSERT_TRUE(mgr->Control().RunUntil([&] { return loaded; }, 10000));
        exportEvents.clear();
        if (withCadPath)
            dezida_scan_fixtures::ScanWorld::SetMachineText("Software\\Tavimore\\Dezida", "CADPath", CAD_STUB_PATH);
        argvFile = (world.scratch.root / "argv.txt").string();
        setenv("CAD_STUB_ARGV", argvFile.c_str(), 1);
        setenv("CAD_STUB_MODE", mode.c_str(), 1);
    }
    ~Cad() override
    {
        mgr.reset();
        unsetenv("CAD_STUB_ARGV");
        unsetenv("CAD_STUB_MODE");
    }
    std::string Root(const char* name) const { return (world.scratch.root / name).string() + "/"; }
    bool PumpUntilExportEvent() { return mgr->Control().RunUntil([&] { return !exportEvents.empty(); }, 10000); }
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
    dezida_scan_fixtures::ScanWorld::SetMachineText("Software\\Tavimore\\Dezida", "CADPath",
                                                    (world.scratch.root / "missing_cad").string());
    EXPECT_FALSE(mgr->GetIsReadyForCAD());
    EXPECT_THROW(mgr->StartCAD(), std::runtime_error);
    EXPECT_FALSE(fs::exists(fs::path(mgr->GetFrameworkDataPath()) / "DezidaFrameworkOutput.xml"));
}

TEST_F(Cad, TheProgramGetsTheExchangePathAsOneArgumentAndItsFrameworkIsShown)
{
    Ready(Root("with blanks in it"), "stl");
    ASSERT_TRUE(mgr->GetIsReadyForCAD());
    mgr->StartCAD();
    ASSERT_TRUE(PumpUntilExportEvent());
    EXPECT_EQ(exportEvents, (std::vector<std::string>{"Ready"}));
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
    G::CMesh read(0, 10, 0, 10, 0, 10);
    API::LoadMeshFromSTL(read, (fs::path(mgr->GetFrameworkDataPath()) / "exported_framework.stl").string());
    EXPECT_EQ(read.GetTriangles().GetElementCount(), 4u);
}

TEST_F(Cad, AReturnFileHeldBrieflyIsReadOnceItIsLetGo)
{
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
    EXPECT_LT(mgr->FrameworkObjectID(), 0);
    EXPECT_FALSE(mgr->GetIsReadyForExport());
    bool logged = false;
    for (const auto& r : LC::Data::ErrorsDALC::Records())
        logged = logged || r.description.find("could not be read") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(Cad, AFrameworkFileWithAnUpperCaseExtensionLeavesTheMeshEmpty)
{
    Ready(Root("upper"), "upper");
    mgr->StartCAD();
    ASSERT_TRUE(PumpUntilExportEvent());
    EXPECT_EQ(FrameworkVertices(), 0u);
}

} // namespace
} // namespace scan_cad_test
