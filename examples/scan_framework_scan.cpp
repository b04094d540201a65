// The scan framework manager tried on the simulated scanner controller: a framework of one scan
// unit goes through the scanning stage (pick points, the scan, the save of its scan set, the
// surfacing of its mesh) and the finished surface is handed over as STL.
//
//   scan_framework_scan OUT_FOLDER
//
// The controller is the suite's simulator, playing a raster scan of 900 points over a dome of
// 4 x 4 mm; the lab client's store and folders are its stand-ins, with the case folders below
// OUT_FOLDER. It prints the stages as the manager raises them and the files it wrote.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include "DezidaLabClientDesignFrameworkMgr/API/ScanConfiguration.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkMgr.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "outside/labclient/LabClient.h"
#include "outside/travex/TravexSimulator.h"

namespace {

namespace fs = std::filesystem;

// A writer's temporary (".NAME.tmp..."), another run's file not yet renamed into place: not written.
bool IsTemporary(const fs::path& path)
{
    const std::string name = path.filename().string();
    return name.size() > 1 && name[0] == '.' && name.find(".tmp") != std::string::npos;
}

namespace API = Dezida::LabClient::API;
namespace LC = Dezida::LabClient;
using Sim = CTravexSimulator;

constexpr int kUnitType = 0; // a preparation
constexpr int kTooth = 7;
constexpr int kSurfaced = 5; // the unit's stage once its surface is stored

const char* UnitStageText(int stage)
{
    switch (stage) {
    case 0: return "not scanned";
    case 1: return "scanning";
    case 3: return "scanned, saving its scan set";
    case 4: return "scan set saved, surfacing";
    case 5: return "surfaced";
    default: return "other";
    }
}

const char* ScanStageText(API::ScanStage stage)
{
    switch (stage) {
    case API::ScanStage::Idle: return "idle";
    case API::ScanStage::PerformingScan: return "performing the scan";
    case API::ScanStage::ScannerMoving: return "scanner moving";
    case API::ScanStage::ActioningPickPoint: return "taking a pick point";
    default: return "waiting for the user";
    }
}

std::mutex g_print;

template <class... A>
void Say(const char* format, A... args)
{
    std::lock_guard<std::mutex> hold(g_print);
    std::printf(format, args...);
    std::fflush(stdout);
}

int Run(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder);
    // The manager's registry and case folders stay below the folder.
    setenv("VUZ_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
    LC::DezidaFolderStructureWrapper::SetRoot(folder.string() + "/");
    std::set<fs::path> before;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        before.insert(entry.path());

    // The machine: the simulator with two calibrated styli; the unit type scans a raster.
    Sim sim(7);
    CTravexConfiguration::Set(L"Simulated scanner", 60, 0, 0, 100);
    CTravexFactory::SetInstance(&sim);
    sim.SetStyli({{L"Stylus 0", true}, {L"Stylus 1", true}});
    for (const char* stylus : {"Stylus 0", "Stylus 1"})
        LC::Data::CalibrationDALC::Store(stylus, "Simulated scanner", std::chrono::system_clock::now());
    API::CScanConfiguration::GetInstance().AddScanUnitOverrides(
        {std::to_string(kUnitType), {std::make_shared<const API::SSetting>(API::SSetting{"ScanType", "1"})}});

    auto framework = std::make_shared<LC::Common::Framework>();
    framework->FrameworkDevStage = 1;
    LC::Common::ScanUnit unit;
    unit.UnitType = kUnitType;
    unit.Tooth = LC::Common::ToothNumber::GetToothNumber(kTooth);
    framework->ScanUnits.push_back(unit);

    int status = 1;
    {
        API::ScanFrameworkMgr mgr(framework);
        mgr.ScanStageChanged.Add([](API::FrameworkMgr*, const API::ScanStageChangedEventArgs& e) {
            Say("Scan stage %d: %s\n", static_cast<int>(e.NewScanStage()), ScanStageText(e.NewScanStage()));
        });
        mgr.ScanUnitStageChanged.Add([](API::FrameworkMgr*, const API::ScanUnitEventArgs& e) {
            const int stage = e.AssociatedScanUnit().Stage;
            Say("Unit of tooth %d: stage %d, %s\n", kTooth, stage, UnitStageText(stage));
        });
        mgr.ErrorOccured.Add([](API::FrameworkMgr*, const API::ScanErrorEventArgs& e) {
            Say("Error: %s\n",
                e.Instructions().empty() ? "(see the lab client's error log)" : e.Instructions().c_str());
        });
        bool exported = false;
        mgr.ExportScanDataComplete.Add([&exported](API::FrameworkMgr*, const API::EventArgs&) { exported = true; });
        fs::create_directories(mgr.GetFrameworkDataPath());
        mgr.Load();

        // Three pick points at the corners, the scan of 30 rows of 30 points, done.
        sim.SetScanScript({Sim::NotifyPickPoint(4, -2, -2, 0, 0, 0), Sim::NotifyPickPoint(4, 2, -2, 0, 0, 1),
                           Sim::NotifyPickPoint(4, 2, 2, 0, 0, 2), Sim::Notify(12), Sim::NotifyScanStarted(0),
                           Sim::Points(Sim::Pattern::SphereCapRows, 900, 30, 2), Sim::Notify(6), Sim::Succeed()});
        Say("Scanning the unit of tooth %d on the simulated controller\n", kTooth);
        mgr.ScanUnits({mgr.GetScanUnits().at(0).ID});
        const auto surfaced = [&] { return mgr.GetScanUnits().at(0).Stage == kSurfaced; };
        if (!sim.WaitIdle() || !mgr.Control().RunUntil(surfaced, 20000)) {
            Say("The unit was not surfaced\n");
        } else {
            Say("Surfaced: %s\n", mgr.GetSurfaceFileName(mgr.GetScanUnits().at(0)).c_str());
            mgr.ExportScanData();
            const fs::path stl = fs::path(mgr.GetFrameworkDataPath()) /
                                 ("exported_" + std::to_string(kUnitType) + "_" + std::to_string(kTooth) + ".stl");
            if (mgr.Control().RunUntil([&] { return exported; }, 20000)) {
                Tavimore::Dezida::Graphics::CMesh mesh(0, 1000, 0, 1000, 0, 1000);
                API::LoadMeshFromSTL(mesh, stl.string());
                Say("Handed over as STL: %s, %u triangles\n", stl.c_str(), mesh.GetTriangles().GetElementCount());
                status = 0;
            } else {
                Say("The surface was not handed over\n");
            }
        }
        for (const auto& record : LC::Data::ErrorsDALC::Records())
            Say("Logged: %s\n", record.description.c_str());
    }
    sim.WaitIdle();
    CTravexFactory::SetInstance(nullptr);

    std::string written;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && !before.count(entry.path()) && !IsTemporary(entry.path()) &&
            entry.path().string().rfind((folder / "registry").string(), 0) != 0)
            written += (written.empty() ? "" : " ") + entry.path().string();
    Say("Files written: %s\n", written.empty() ? "none" : written.c_str());
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::string(argv[1]) == "--help") {
        const bool asked = argc == 2;
        std::fprintf(asked ? stdout : stderr, "usage: scan_framework_scan OUT_FOLDER\n");
        return asked ? 0 : 2;
    }
    try {
        return Run(fs::absolute(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
