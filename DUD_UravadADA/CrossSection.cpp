#include "DUD_UravadADA/CrossSection.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

CCrossSection::CCrossSection() = default;
CCrossSection::CCrossSection(const CCrossSection& other) : ::VUZ::CAbstractEntity(other) {}
CCrossSection& CCrossSection::operator=(const CCrossSection& other) { return AssignToolBase(*this, other); }
CCrossSection::~CCrossSection() = default;

namespace {

// The slab's half width over the mesh's bounding-box diagonal: 0.01 on a die of 20 mm, and the
// same slab on a scan in metres.
constexpr double kSlabPerDiagonal = 5e-4;

double Diagonal(const CTriangulation& mesh)
{
    const int n = mesh.GetNumPts();
    if (n == 0)
        return 0.0;
    double lo[3], hi[3];
    for (int i = 0; i < n; ++i) {
        const CPoint3f& p = mesh.get_Pts(i);
        const double c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = i == 0 ? c[k] : std::min(lo[k], c[k]);
            hi[k] = i == 0 ? c[k] : std::max(hi[k], c[k]);
        }
    }
    return std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                     (hi[2] - lo[2]) * (hi[2] - lo[2]));
}

void AddSection(const std::vector<CPoint3f>& pts, CPointSet& result)
{
    auto* section = new VUZ::CPointSet_Section(static_cast<int>(pts.size()), VUZ::PTS_DATA_PTS, nullptr, nullptr);
    for (std::size_t i = 0; i < pts.size(); ++i)
        section->set_Pts(static_cast<int>(i), pts[i]);
    result.Modify.InsertSection(section, nullptr);
}

// The cut edge of the mesh's part on the plane's positive side that lies strictly within the slab
// about the plane: each open-edge loop of the part gives its runs of points within the slab as
// sections of their own (a run across the loop's start joined), so that the loops of a section with
// several never run into one line.
void AddCut(const CTriangulation& mesh, const VUZ::CPlane3f& cut, CPointSet& result)
{
    CTriangulation upper(VUZ::kFreeEntity), lower(VUZ::kFreeEntity);
    mesh.Segment.ByPlane(cut, &upper, &lower);
    CPointSet edge(VUZ::kFreeEntity);
    upper.Extract.EdgePointsOrdered(&edge, false);
    const double half = kSlabPerDiagonal * Diagonal(mesh);
    const CPoint3f origin = cut.GetOrigin(), n = cut.GetNormal();
    const auto within = [&](const CPoint3f& p) {
        const double d = VUZ::CVectorOps::Dot(p - origin, n);
        return d > -half && d < half;
    };
    for (int s = 0; s < edge.GetNumSec(); ++s) {
        const VUZ::CPointSet_Section& loop = edge.GetSection(s);
        const int count = loop.GetNumPts();
        std::vector<std::vector<CPoint3f>> runs(1);
        for (int i = 0; i < count; ++i) {
            if (within(loop.get_Pts(i)))
                runs.back().push_back(loop.get_Pts(i));
            else if (!runs.back().empty())
                runs.emplace_back();
        }
        if (runs.back().empty())
            runs.pop_back();
        if (runs.empty())
            continue;
        const bool whole = runs.size() == 1 && static_cast<int>(runs[0].size()) == count;
        const bool closed = count > 1 && loop.get_Pts(0) == loop.get_Pts(count - 1);
        // A loop left within the slab at both ends: its last run goes on into its first (past the
        // closing repeat of the first point).
        if (!whole && closed && runs.size() > 1 && within(loop.get_Pts(0)) && within(loop.get_Pts(count - 1))) {
            std::vector<CPoint3f>& last = runs.back();
            last.insert(last.end(), runs.front().begin() + 1, runs.front().end());
            runs.front().swap(last);
            runs.pop_back();
        }
        for (const std::vector<CPoint3f>& run : runs)
            AddSection(run, result);
    }
}

} // namespace

void CCrossSection::PerformCrossSection_GUI()
{
    const VUZ::CEntityListSelected<VUZ::CVector> vecs;
    if (vecs.Size() != 1) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("This routine requires one vector");
        return;
    }
    const VUZ::CEntityListSelected<CTriangulation> tris;
    VUZ::CDiagnostics clock;
    const CPoint3f origin(vecs[0]->GetOrigin());
    const CPoint3f n = CPoint3f(vecs[0]->GetDirection()).GetNormalised();
    const VUZ::CPlane3f cut(origin, n);

    // A failing cut ends the command; the sections gathered so far stay.
    VUZ::ModelEntity<CPointSet> result;
    for (int i = 0; i < tris.Size(); ++i)
        AddCut(*tris[i], cut, *result);
    clock.StopClock();
    clock.ShowClock("Time to find Crossection: ");
}

} // namespace RuraraZuvoda
