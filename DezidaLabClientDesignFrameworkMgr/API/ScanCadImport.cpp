// Importing a framework designed elsewhere: the framework mesh, each unit's margin line (where the
// unit's surface meets the framework) and centre, and the return record.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkUnitData.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Point2DOffsetter.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/PointVolumetricIndex.h"

#include "platform/file/file_write.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Dezida::LabClient::API {

using Common::ScanUnit;
namespace G = Tavimore::Dezida::Graphics;

namespace {

using P = CPoint3<float>;

// Decides whether DeriveUnitFiles writes a margin line for a unit: type 22 gets one, while type 3
// gets only a centre file and keeps CurveFile unset.
bool HasMarginLine(int frameworkUnitType)
{
    switch (frameworkUnitType) {
    case 7:
    case 8:
    case 10:
    case 1:
    case 9:
    case 2:
    case 22:
    case 13: return true;
    default: return false;
    }
}

// Whether a point of the index lies within 0.05 of p, searched in p's cell and its neighbours.
bool Overlaps(G::CPointVolumetricIndex& index, const P& p)
{
    uint32_t ix, iy, iz;
    bool in = false;
    index.GetIndicesOfPoint(&p.x, &p.y, &p.z, &ix, &iy, &iz, &in);
    // The caller's cells are 0.1 wide and the reach is 0.05, so a point within reach is at most
    // one cell away on each axis and these 27 cells are enough. A reach larger than the cell would
    // need a wider search.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                // Signed 64-bit sums keep the border cases honest: 0 - 1 becomes -1 and is
                // rejected below instead of wrapping to a huge index, and an index of 0xFFFFFFFF
                // counts as -1.
                const int64_t x = int64_t(int32_t(ix)) + dx, y = int64_t(int32_t(iy)) + dy,
                              z = int64_t(int32_t(iz)) + dz;
                if (x < 0 || y < 0 || z < 0 || x >= index.GetXCount() || y >= index.GetYCount() ||
                    z >= index.GetZCount())
                    continue;
                const uint32_t cx = uint32_t(x), cy = uint32_t(y), cz = uint32_t(z);
                G::CPointVolumetricIndex::Cell* cell = nullptr;
                bool inside = false;
                if (G::Failed(index.GetCell(&cx, &cy, &cz, &cell, &inside)) || !cell)
                    continue;
                for (const P* q : *cell) {
                    const float ddx = q->x - p.x, ddy = q->y - p.y, ddz = q->z - p.z;
                    // The tests per axis discard most distant points before any squaring; 0.0025
                    // is 0.05 squared. Differences of 0.04, 0.04 and 0 pass the axis tests, but
                    // their sum 0.0032 fails the last one.
                    if (std::abs(ddx) <= 0.05f && std::abs(ddy) <= 0.05f && std::abs(ddz) <= 0.05f &&
                        ddx * ddx + ddy * ddy + ddz * ddz < 0.0025f)
                        return true;
                }
            }
    return false;
}

// A cell index of the coordinate, clamped to the grid.
uint32_t Clamped(float value, float origin, float cell, uint32_t count)
{
    const float f = std::floor((value - origin) / cell);
    // Written as a negation so that NaN also gives 0; converting NaN or a negative value to
    // uint32_t would be undefined.
    if (!(f >= 0))
        return 0;
    // With origin 0, cell 0.1 and count 20, the value 1.25 gives 12 and the value 5 is held at 19.
    // The count must be at least 1, since 0 - 1 would wrap.
    return f >= float(count) ? count - 1 : uint32_t(f);
}

} // namespace

// Only the completeness of the scan units is checked on the caller's thread. A bad path is found
// in the job and comes back through ReportJobFailure, not as an exception here.
void ScanFrameworkMgr::ImportCADData(const std::string& stlPath)
{
    if (!GetAreAllScanUnitsComplete())
        throw std::runtime_error("A framework can be imported only when every scan unit is complete.");
    StartJob(kImportCADJob, "ImportCADData", -1, stlPath, [this](const JobContext& job) { ImportCADJob(job); });
}

// The mesh stays local until all files are written. Stopping at either later Go test, or failing
// before the swap, leaves m_pFinalSurface as it was, though files already saved remain in the
// folder.
void ScanFrameworkMgr::ImportCADJob(const JobContext& job)
{
    if (!job.Go())
        return;
    try {
        const std::string& path = job.params.path;
        if (!GetIsReadyForCAD())
            Fail("The framework is not ready for the CAD program.");
        std::error_code ec;
        // The comparison is exact, so a file ending in ".STL" is refused.
        if (!fs::is_regular_file(path, ec) || fs::path(path).extension().string() != ".stl")
            Fail("The framework to import must be an existing file ending in \".stl\": " + path);
        auto mesh = std::make_unique<G::CMesh>(10000, 10000, 10000, 10000, 10000, 10000);
        LoadMeshFromSTL(*mesh, path);
        Check(*mesh, mesh->DetermineBoundingBox(), "The imported framework has no bounding box.");
        if (!job.Go())
            return;
        const fs::path folder = GetFrameworkDataPath();
        SaveMeshToVUV(*mesh, (folder / "imported_framework.vuv").string());
        CADComms::InputFileObject record;
        // A framework of type 3 gets a record without units, and no margin line or centre files
        // are derived.
        if (m_framework->Type != 3)
            DeriveUnitFiles(*mesh, record);
        if (!job.Go())
            return;
        // The record is written after the files it names, so a reader that finds it can open them.
        // It names the folder and file in the form ReloadFramework checks before loading.
        record.DataDirectory = folder.string();
        record.FrameworkFile = "imported_framework.vuv";
        record.DesignedByDezida = "False";
        if (std::string error; !platform::file::WriteWholeFile(ReturnFilePath(), record.Write(), &error))
            Fail("The return record " + ReturnFilePath() + " could not be written (" + error + ").");
        {
            // The move leaves mesh null, so it must stay after the last use of the local mesh.
            std::lock_guard lock(m_lock);
            m_pFinalSurface = std::move(mesh);
        }
        ReportNow(job, [this] { CreateFrameworkObject(); });
        ReportLater(job, [this, job] {
            ForgetJob(job);
            ImportCADDataComplete(this, EventArgs{});
        });
    } catch (const std::exception& e) {
        ReportJobFailure(job, e.what());
    }
}

// Puts the framework's points into a grid, then finds for each unit where its surface meets them
// and where their centre lies over it. One unit that fails ends the whole import, and files of
// earlier units stay on disk. The code after each Fail relies on that call not returning.
void ScanFrameworkMgr::DeriveUnitFiles(G::CMesh& F, CADComms::InputFileObject& record)
{
    const P lo = F.GetMinimum(), hi = F.GetMaximum();
    // The origin lies half a cell below the minimum, so the lowest points fall inside the first
    // cells and not on their edge: a minimum x of 10 gives an origin of 9.95.
    G::CPointVolumetricIndex index(P(lo.x - 0.05f, lo.y - 0.05f, lo.z - 0.05f), 0.1f, hi.x - lo.x + 0.05f,
                                   hi.y - lo.y + 0.05f, hi.z - lo.z + 0.05f);
    Check(index, index.Initialise(), "The index of the imported framework could not be made.");
    // The index gives out pointers to points, so this array stays in scope and unaltered for as
    // long as the index is used.
    CDynamicArray<P> points(F.GetVertices().GetElementCount(), 1000);
    Check(F, F.ExtractInfilledPointSet(3.4028235e38f, points), "The imported framework's points could not be taken.");
    Check(index, index.AddPointArray(points), "The imported framework's points could not be indexed.");
    const fs::path folder = GetFrameworkDataPath();

    std::vector<Common::FrameworkUnit> units;
    std::vector<ScanUnit> all;
    std::vector<std::shared_ptr<G::CSurface>> surfaces;
    {
        // Copies are taken under the lock so the long work below runs without it. The shared
        // pointers keep the surfaces alive even if m_units changes meanwhile.
        std::lock_guard lock(m_lock);
        units = m_framework->Units;
        all = m_allScanUnits;
        for (const UnitData& d : m_units)
            surfaces.push_back(d.surface);
    }
    for (const Common::FrameworkUnit& f : units) {
        // Units of these types are passed over entirely and get no entry in the record.
        if (f.UnitType == 0 || f.UnitType == 5 || f.UnitType == 6)
            continue;
        const std::string tooth = std::to_string(f.ToothId);
        std::shared_ptr<G::CSurface> surface;
        // Only the first scan unit of an accepted type is looked up; the break ends the search
        // even if that one has no surface.
        for (const ScanUnit& s : f.ScanUnits)
            if (s.UnitType == 6 || s.UnitType == 9 || s.UnitType == 0 || s.UnitType == 1) {
                // Both lists are matched by position: entry i of m_allScanUnits belongs to entry i
                // of m_units. The double bound covers lists of unequal length.
                for (std::size_t i = 0; i < all.size() && i < surfaces.size(); ++i)
                    if (all[i].ID == s.ID)
                        surface = surfaces[i];
                break;
            }
        if (!surface)
            Fail("Framework unit " + tooth + " has no scanned surface to derive from.");
        G::CMesh& M = surface->GetMesh();

        CADComms::InputUnit unit;
        unit.ToothNumber = f.ToothId;
        if (HasMarginLine(f.UnitType)) {
            CDynamicArray<P> overlap(0, 1000);
            // The unit's own vertices are collected, not the framework's points, so the margin
            // line will lie on the scanned surface.
            for (const G::CVertex& v : M.GetVertices())
                if (Overlaps(index, v.position))
                    overlap.AddElement(v.position);
            if (overlap.GetElementCount() == 0)
                Fail("The surface of unit " + tooth + " does not meet the imported framework.");
            G::CPoint2DOffsetter offsetter;
            CDynamicArray<P> offset(0, 1000);
            Check(offsetter, offsetter.OffsetPointsXY(overlap, 0.25f, 0.1f, offset),
                  "The margin line could not be offset.");
            if (offset.GetElementCount() == 0)
                Fail("The margin line of unit " + tooth + " is empty.");
            std::vector<std::string> lines;
            // The offset works in x and y, so each offset point is replaced by the overlap point
            // nearest to it in that plane, which supplies a measured z. Neighbouring offset points
            // may pick the same overlap point and repeat a line.
            for (const P& o : offset) {
                uint32_t best = 0;
                // A negative value marks that nothing is chosen yet, as squared distances are
                // never below 0. For an offset point at 0, 0 the overlap point 3, 4 gives 25 and
                // is then replaced by 1, 1 with 2; on a tie the earlier one stays.
                float bestD = -1;
                for (uint32_t i = 0; i < overlap.GetElementCount(); ++i) {
                    const float dx = overlap[i].x - o.x, dy = overlap[i].y - o.y, d = dx * dx + dy * dy;
                    if (bestD < 0 || d < bestD)
                        bestD = d, best = i;
                }
                const P& p = overlap[best];
                lines.push_back("X" + NumberText(p.x) + " Y" + NumberText(p.y) + " Z" + NumberText(p.z));
            }
            unit.CurveFile = "imported_marginline_" + tooth + ".asd";
            WriteTextLines((folder / unit.CurveFile).string(), lines);
        }
        Check(M, M.DetermineBoundingBox(), "The unit's surface has no bounding box.");
        const P mlo = M.GetMinimum(), mhi = M.GetMaximum();
        const P o = index.GetOrigin();
        const float c = index.GetCellSize();
        const uint32_t x0 = Clamped(mlo.x, o.x, c, index.GetXCount()), x1 = Clamped(mhi.x, o.x, c, index.GetXCount());
        const uint32_t y0 = Clamped(mlo.y, o.y, c, index.GetYCount()), y1 = Clamped(mhi.y, o.y, c, index.GetYCount());
        // The x and y ranges come from the unit's box but z spans the framework's full height, so
        // the centre is that of the framework's points in the column over the unit. Whole cells
        // count, so points slightly outside the box can contribute.
        const uint32_t z0 = Clamped(lo.z, o.z, c, index.GetZCount()), z1 = Clamped(hi.z, o.z, c, index.GetZCount());
        // Summed in double because adding very many float coordinates in float would lose
        // precision.
        double sx = 0, sy = 0, sz = 0;
        uint64_t n = 0;
        // Both ends are included; Clamped keeps them at count - 1 or less, so no index passes the
        // grid.
        for (uint32_t x = x0; x <= x1; ++x)
            for (uint32_t y = y0; y <= y1; ++y)
                for (uint32_t z = z0; z <= z1; ++z) {
                    G::CPointVolumetricIndex::Cell* cell = nullptr;
                    bool inside = false;
                    if (G::Failed(index.GetCell(&x, &y, &z, &cell, &inside)) || !cell)
                        continue;
                    for (const P* q : *cell)
                        sx += q->x, sy += q->y, sz += q->z, ++n;
                }
        // Without this test the mean would divide by zero and write a centre that is not a number.
        if (n == 0)
            Fail("The imported framework has no points over unit " + tooth + ".");
        unit.CoMFile = "imported_centre_" + tooth + ".dat";
        WriteTextLines((folder / unit.CoMFile).string(),
                       {PointText(P(float(sx / double(n)), float(sy / double(n)), float(sz / double(n))))});
        // The unit joins the record only after its files are written.
        record.Units.push_back(unit);
    }
}

} // namespace Dezida::LabClient::API
