// The scanning stage's import and export of scan data, and surfacing a stored scan file.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkUnitData.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"

#include "platform/file/file_read.h"
#include "platform/file/file_write.h"

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Dezida::LabClient::API {

using Common::Guid;
using Common::ScanUnit;
namespace G = Tavimore::Dezida::Graphics;

namespace {

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

void ScanFrameworkMgr::ReportJobFailure(const JobContext& job, const std::string& failure)
{
    ReportLater(job, [this, job, failure] {
        LogError(failure);
        ErrorOccured(this, ScanErrorEventArgs(""));
        ForgetJob(job);
    });
}

int ScanFrameworkMgr::UnitForNewSurface(const Guid& unit)
{
    EnsureUnitData();
    int index;
    {
        std::lock_guard lock(m_lock);
        index = IndexOfLocked(unit);
    }
    if (index < 0)
        throw std::invalid_argument("The framework has no scan unit " + unit.ToString() + ".");
    if (ScanRequiresFrameworkRedesign({unit})) {
        DeleteFrameworkCADFiles();
        DropFrameworkMesh();
    }
    return index;
}

void ScanFrameworkMgr::ImportScanData(const Guid& unit, const std::string& path)
{
    const int index = UnitForNewSurface(unit);
    StartJob(kImportScanJob, "ImportScanData", index, path, [this](const JobContext& job) { ImportScanJob(job); });
}

void ScanFrameworkMgr::ImportScanJob(const JobContext& job)
{
    if (!job.Go())
        return;
    try {
        const std::string& path = job.params.path;
        if (!IsFile(path) || fs::path(path).extension().string() != ".stl")
            Fail("The scan data to import must be an existing file ending in \".stl\": " + path);
        const int unit = job.params.object;
        ScanUnit u;
        {
            std::lock_guard lock(m_lock);
            u = m_allScanUnits.at(unit);
        }
        auto surface = std::make_shared<G::CSurface>();
        LoadMeshFromSTL(surface->GetMesh(), path);
        ColourSurface(*surface, u.UnitType);
        {
            std::lock_guard lock(m_lock);
            if (!job.Go())
                return;
            m_units.at(unit).surface = surface;
        }
        const std::string surfaceFile = GetSurfaceFileName(u);
        SaveMeshByExtension(surface->GetMesh(), surfaceFile);
        if (u.UnitType == 11)
            SaveMeshByExtension(surface->GetMesh(), InsertFileSuffix(surfaceFile, "_unaligned"));
        ReportNow(job, [this, job] { SurfaceCreated(job); });
        ReportLater(job, [this, job] {
            ForgetJob(job);
            ImportScanDataComplete(this, EventArgs{});
        });
    } catch (const std::exception& e) {
        ReportJobFailure(job, e.what());
    }
}

void ScanFrameworkMgr::ExportScanData()
{
    if (!GetAreAllScanUnitsComplete())
        throw std::runtime_error("Scan data can be exported only when every scan unit is complete.");
    StartJob(kExportScanJob, "ExportScanData", -1, "", [this](const JobContext& job) { ExportScanJob(job); });
}

void ScanFrameworkMgr::ExportScanJob(const JobContext& job)
{
    if (!job.Go())
        return;
    try {
        std::vector<ScanUnit> units;
        {
            std::lock_guard lock(m_lock);
            units = m_allScanUnits;
        }
        const fs::path folder = GetFrameworkDataPath();
        for (const ScanUnit& u : units) {
            if (!job.Go())
                return;
            if (u.Stage != 5 || u.UnitType == 24 || u.IsBridgePin())
                continue;
            const std::string tooth = u.Tooth ? u.Tooth->ID : "";
            if (u.IsImplantPin()) {
                const std::string file = (folder / ("exported_cylinder_" + tooth + ".txt")).string();
                WriteTextLines(file, {std::to_string(u.UnitType),
                                      "Centre " + PointText(CPoint3<float>(u.CentreX, u.CentreY, u.CentreZ)),
                                      "Axis   " + PointText(CPoint3<float>(u.AxisI, u.AxisJ, u.AxisK))});
                continue;
            }
            const fs::path surface = GetSurfaceFileName(u);
            const fs::path exported = surface.parent_path() /
                                      ("exported_" + std::to_string(u.UnitType) + "_" + tooth + ".stl");
            if (exported == surface)
                continue;
            const std::string extension = surface.extension().string();
            if (extension == ".vuv") {
                G::CMesh mesh(0, 1000, 0, 1000, 0, 1000);
                LoadMeshFromVUV(mesh, surface.string());
                SaveMeshToSTL(mesh, exported.string());
            } else if (extension == ".stl") {
                // The copy replaces the old export whole, never through a link.
                std::string bytes, error;
                if (!platform::file::ReadWholeFile(surface.string(), &bytes, std::uint64_t(1) << 31, &error) ||
                    !platform::file::WriteWholeFile(exported.string(), bytes, &error))
                    Fail("The surface could not be exported to " + exported.string() + " (" + error + ").");
            } else {
                Fail("The surface file " + surface.string() + " is neither a VUV nor an STL file.");
            }
        }
        ReportLater(job, [this, job] {
            ForgetJob(job);
            ExportScanDataComplete(this, EventArgs{});
        });
    } catch (const std::exception& e) {
        ReportJobFailure(job, e.what());
    }
}

void ScanFrameworkMgr::SurfaceScanFile(const Guid& unit, const std::string& path)
{
    const int index = UnitForNewSurface(unit);
    StopJob(index);
    RemoveUnitObject(index);
    std::unique_ptr<CScanSet> set;
    LoadScanSetFromVUV(&set, path);
    CPoint3<float> lo, hi;
    if (G::Failed(set->GetBoundingBox(&lo, &hi))) {
        LogError(*set);
        throw std::runtime_error("The scan set of " + path + " has no bounding box.");
    }
    {
        std::lock_guard lock(m_lock);
        m_units.at(index).scanSet = std::move(set);
        m_units[index].pickPointBox = SBox(lo.x, lo.y, lo.z, hi.x, hi.y, hi.z);
    }
    SnapToTopView();
    JobContext job;
    job.key = index;
    job.lock = LockOf(index);
    job.generation = job.lock->Generation();
    job.params.object = index;
    ScanDataSaved(job);
}

} // namespace Dezida::LabClient::API
