#include "DUD_UravadADA/RidgeLap.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/GeneralTools.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SurfaceFaults.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_MeshFaults.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_PointExClaim.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "VUZ/Support/General/Intersection/TriangulationIntersection.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CPoint3f;
using VUZ::CTriangulation;

namespace {

constexpr float kBand = 0.02f;
constexpr float kBoxMargin = 0.5f;
constexpr int kTypeSmooth = 1;
constexpr int kTypeBorder = VUZ::TRI_SEAM_BAND;
const CPoint3f kUp(0.0f, 0.0f, 1.0f);
const CPoint3f kDown(0.0f, 0.0f, -1.0f);

const char* const kTwoMeshes =
    "Please select two triangulations - the first should be the ridge, the second the pontic";
const char* const kOneRidge = "Please select a single ridge triangulation";
const char* const kOffsetPrompt = "Enter ridge offset(mm)";

// A mesh's faults with its pairs of triangles that cross, to hold a reshaped or widened mesh to
// the one it came from.
VUZ::sSurfaceFaults FaultsOf(const CTriangulation& m)
{
    VUZ::sSurfaceFaults f = VUZ::SurfaceFaultsOf(m, false);
    f.crossings = VUZ::CountCrossingPairs(m, [](const VUZ::CTriangle&) { return true; });
    return f;
}

// The loop's points as the walk of the widening sees them: the last entry repeats the first and
// is never visited by the successor and predecessor rules.
class RidgeLoop {
public:
    RidgeLoop(const VUZ::CPointSet_Section& section, float zmin)
        : m_pts(section.get_Pts(), section.get_Pts() + section.GetNumPts()), m_zmin(zmin)
    {}
    int Size() const { return static_cast<int>(m_pts.size()); }
    const CPoint3f& operator[](int i) const { return m_pts[static_cast<std::size_t>(i)]; }
    bool InBand(int i) const
    {
        const float z = (*this)[i].z;
        return z > m_zmin - kBand && z < m_zmin + kBand;
    }
    int Next(int i) const { return i == Size() - 2 ? 0 : i + 1; }
    int Prev(int i) const { return i == 0 ? Size() - 2 : i - 1; }

    // p(i), then its successors up to and including the first in the band; the index reached.
    int Arc(int i, VUZ::CPointSet& arc) const
    {
        arc.Reset();
        arc.Modify.AddPoint((*this)[i], true);
        int j = i;
        for (int steps = 0; steps < Size(); ++steps) {
            j = Next(j);
            arc.Modify.AddPoint((*this)[j], false);
            if (InBand(j))
                break;
        }
        return j;
    }

private:
    std::vector<CPoint3f> m_pts;
    float m_zmin;
};

CPoint3f Flat(CPoint3f p)
{
    p.z = 0.0f;
    return p;
}

// The sweep of the arc outward to the box's far side plus 1 mm, merged into out.
void SweepArc(VUZ::CPointSet& arc, CPoint3f ridgeCentre, CPoint3f lo, CPoint3f hi, CTriangulation& out)
{
    CPoint3f d = Flat(arc.Extract.PrincipalAxis(2)).GetNormalised();
    const CPoint3f c = arc.GetCenMass();
    if (ProjectOntoAxis(ridgeCentre, d, c) > 0.0)
        d = -d;
    const CPoint3f r(d.x > 0.0f ? hi.x : lo.x, d.y > 0.0f ? hi.y : lo.y, 0.0f);
    const double reach = 1.0 + ProjectOntoAxis(r, d, c);
    if (reach <= 0.0)
        return;
    const VUZ::CPointSet_Section& a = *arc.GetHead();
    const int n = a.GetNumPts();
    double length = 0.0;
    for (int i = 1; i < n; ++i)
        length += (a.get_Pts(i) - a.get_Pts(i - 1)).Mag();
    const double spacing = n > 1 ? length / (n - 1) : 0.0;
    int k = spacing > 0.0 ? static_cast<int>(std::trunc(std::trunc(reach) / spacing)) : 0;
    if (k <= 0)
        k = 1;
    const double step = reach / k;

    VUZ::CPointSet moving(VUZ::kFreeEntity);
    moving.Modify.AddSection(a, nullptr);
    VUZ::CPointSet sweep(VUZ::kFreeEntity);
    sweep.Modify.AddSection(a, nullptr);
    for (int i = 0; i < k; ++i) {
        moving.Modify.Translate(d.x * step, d.y * step, 0.0);
        sweep.Modify.AddSection(*moving.GetHead(), nullptr);
    }
    CTriangulation strip(VUZ::kFreeEntity);
    strip.Create.FromRegularPointsSet(sweep);
    out.Merge.Ordered(strip, true);
}

// Casts from p along the direction; moves p to the hit and answers whether there was one.
bool CastTo(VUZ::CTriIntersectOrtho& rays, CPoint3f& p, const CPoint3f& direction)
{
    VUZ::sIntersect hit{};
    if (!rays.GetClosestIntersection(p, direction, &hit))
        return false;
    p = hit.point;
    return true;
}

// Twenty passes: every listed point to the mean of its neighbours as they stood at the pass's
// start; neighbours outside the list are read, never moved.
void AverageOver(CTriangulation& mesh, const std::vector<int>& listed)
{
    std::vector<CPoint3f> means(listed.size());
    for (int pass = 0; pass < 20; ++pass) {
        for (std::size_t m = 0; m < listed.size(); ++m) {
            const VUZ::CPtsToPts_Element& row = mesh.PtsToPts[listed[m]];
            if (row.Count() == 0) {
                means[m] = mesh.get_Pts(listed[m]);
                continue;
            }
            CPoint3f sum(0.0f, 0.0f, 0.0f);
            for (int k = 0; k < row.Count(); ++k)
                sum += *row[k];
            means[m] = sum / static_cast<float>(row.Count());
        }
        for (std::size_t m = 0; m < listed.size(); ++m)
            mesh.get_Pts(listed[m]) = means[m];
    }
    mesh.Cache.OnPtsModify();
}

void TypeTrianglesAt(CTriangulation& mesh, const std::vector<int>& points, int type)
{
    for (int i : points) {
        const VUZ::CPtsToTris_Element& row = mesh.PtsToTris[i];
        for (int r = 0; r < row.Count(); ++r)
            row[r]->set_type(type);
    }
}

// The ridge triangles inside the box, into kept; the ridge's flags come back as they were.
void KeepTrianglesInBox(CTriangulation& ridge, CPoint3f lo, CPoint3f hi, CTriangulation& kept)
{
    const int n = ridge.GetNumTris();
    std::vector<char> before(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t) {
        VUZ::CTriangle& tri = ridge.get_Tris(t);
        before[static_cast<std::size_t>(t)] = tri.get_flag() ? 1 : 0;
        for (int c = 0; c < 3; ++c) {
            const CPoint3f& p = *tri.get_pt(c);
            if (p.x < lo.x || p.y < lo.y || p.z < lo.z || p.x > hi.x || p.y > hi.y || p.z > hi.z)
                tri.set_flag(false);
        }
    }
    ridge.Extract.FlaggedTriangles(&kept);
    for (int t = 0; t < n; ++t)
        ridge.get_Tris(t).set_flag(before[static_cast<std::size_t>(t)] != 0);
}

} // namespace

CRidgeLap::CRidgeLap() = default;
CRidgeLap::CRidgeLap(const CRidgeLap& other) : ::VUZ::CAbstractEntity(other) {}
CRidgeLap& CRidgeLap::operator=(const CRidgeLap& other) { return AssignToolBase(*this, other); }
CRidgeLap::~CRidgeLap() = default;

bool CRidgeLap::RidgeLapPontic(CTriangulation& ridge, float offset, CTriangulation* pontic)
{
    CTriangulation widened(VUZ::kFreeEntity);
    ExtrapolateRidge(ridge, pontic->GetMin(), pontic->GetMax(), &widened);
    SmoothAndOffSetRidge(offset, &widened);
    return ModifyPontic(widened, pontic);
}

void CRidgeLap::ExtrapolateRidge(CTriangulation& ridge, CPoint3f lo, CPoint3f hi, CTriangulation* out)
{
    out->Copy(ridge);
    VUZ::CPointSet loops(VUZ::kFreeEntity);
    ridge.Extract.EdgePointsOrdered(&loops, false);
    const VUZ::CPointSet_Section* first = loops.GetHead();
    if (!first || first->GetNumPts() < 2)
        throw CDezidaException(eDezidaRidgeNotFound);
    const RidgeLoop loop(*first, loops.GetMin().z);
    const int n = loop.Size();

    // The bottom run: it must end before the loop's last index.
    int i = 0;
    while (i < n - 1 && !loop.InBand(i))
        ++i;
    if (i >= n - 1)
        throw CDezidaException(eDezidaRidgeNotFound);
    while (loop.InBand(i))
        if (++i == n - 1)
            throw CDezidaException(eDezidaRidgeNotFound);
    --i;

    VUZ::CPointSet arc0(VUZ::kFreeEntity);
    int j = loop.Arc(i, arc0);
    for (int steps = 0; steps < n && loop.InBand(j); ++steps)
        j = loop.Next(j);
    j = loop.Prev(j);
    VUZ::CPointSet arc1(VUZ::kFreeEntity);
    loop.Arc(j, arc1);

    const CPoint3f ridgeCentre = ridge.GetCenMass();
    SweepArc(arc0, ridgeCentre, lo, hi, *out);
    SweepArc(arc1, ridgeCentre, lo, hi, *out);
    out->Modify.UnifyNormals();
}

void CRidgeLap::SmoothAndOffSetRidge(float offset, CTriangulation* mesh)
{
    mesh->Modify.Smooth(5, true);
    mesh->AllocPtx();
    mesh->Analyse.ComputeSmoothNormals(12, true, false);
    const int n = mesh->GetNumPts();
    for (int i = 0; i < n; ++i)
        mesh->get_Pts(i) = mesh->get_Pts(i) + mesh->get_Ptx(i).p1 * offset;
    mesh->Cache.OnPtsModify();
    mesh->Modify.Smooth(6, true);
}

bool CRidgeLap::ModifyPontic(CTriangulation& ridge, CTriangulation* pontic)
{
    // Reshaped apart, and given to the pontic only where that leaves it as sound as it was: a
    // pontic that lies wholly below the ridge's top, or a ridge that is no gum surface under it,
    // drops both sides of the pontic onto one surface.
    CTriangulation p(VUZ::kFreeEntity);
    p.Copy(*pontic);
    if (!Reshape(ridge, p))
        return false;
    if (const std::string added = VUZ::FaultsAddedInWords(FaultsOf(p), FaultsOf(*pontic)); !added.empty()) {
        VUZ::Output.Warning("The pontic cannot be fitted to this ridge: the fit would leave %s. The pontic was "
                            "left as it was.",
                            added.c_str());
        return false;
    }
    pontic->SwapMesh(p);
    return true;
}

bool CRidgeLap::Reshape(CTriangulation& ridge, CTriangulation& p)
{
    const CPoint3f margin(kBoxMargin, kBoxMargin, kBoxMargin);
    CTriangulation kept(VUZ::kFreeEntity);
    KeepTrianglesInBox(ridge, p.GetMin() - margin, p.GetMax() + margin, kept);
    if (kept.GetNumTris() == 0)
        return false;
    const float zTop = kept.GetMax().z;

    std::vector<int> low;
    for (int i = 0; i < p.GetNumPts(); ++i)
        if (p.get_Pts(i).z < zTop)
            low.push_back(i);
    if (low.empty())
        return false;

    CTriangulation* keptList[] = {&kept};
    VUZ::CTriIntersectOrtho rays(keptList, 1);

    // Drop: points the upward ray misses take no further part.
    std::vector<int> dropped;
    for (int i : low)
        if (CastTo(rays, p.get_Pts(i), kUp))
            dropped.push_back(i);
    p.Cache.OnPtsModify();

    for (int cycle = 0; cycle < 4; ++cycle) {
        AverageOver(p, dropped);
        for (int i : dropped)
            if (!CastTo(rays, p.get_Pts(i), kUp) && !CastTo(rays, p.get_Pts(i), kDown))
                VUZ::Output.Warning("No intersection found!");
        p.Cache.OnPtsModify();
    }

    // The dropped region, then its seam, then the border ring of the seam's region.
    p.Modify.SetAllTypes(0);
    TypeTrianglesAt(p, dropped, kTypeSmooth);
    p.Modify.ExpandTypeRegion(4, kTypeSmooth, 2);
    p.Modify.SmoothByType(10, kTypeSmooth, false);
    p.Modify.SetAllTypes(0);

    p.AllocPtx();
    std::vector<int> seam;
    {
        // i1: 1 marks a dropped point.
        const VUZ::CPointExClaim marks(p, {VUZ::PTX_I1}, "RuraraZuvoda::CRidgeLap::ModifyPontic");
        for (int i = 0; i < p.GetNumPts(); ++i)
            p.get_Ptx(i).i1 = 0;
        for (int i : dropped)
            p.get_Ptx(i).i1 = 1;
        const CPoint3f* pts = p.get_Pts();
        for (int i : dropped) {
            const VUZ::CPtsToPts_Element& row = p.PtsToPts[i];
            for (int k = 0; k < row.Count(); ++k)
                if (p.get_Ptx(static_cast<int>(row[k] - pts)).i1 != 1) {
                    seam.push_back(i);
                    break;
                }
        }
    }
    TypeTrianglesAt(p, seam, kTypeSmooth);
    p.Modify.ExpandTypeRegion(15, kTypeSmooth, -1);
    p.Modify.SmoothByType(25, kTypeSmooth, false);

    // Retyped in place: a triangle retyped earlier in the pass already counts as another type. A
    // missing neighbour (an open pontic) counts as one of another type.
    for (int t = 0; t < p.GetNumTris(); ++t) {
        VUZ::CTriangle& tri = p.get_Tris(t);
        if (tri.get_type() != kTypeSmooth)
            continue;
        for (int e = 0; e < 3; ++e) {
            const VUZ::CTriangle* nb = tri.get_t(e);
            if (!nb || nb->get_type() != kTypeSmooth) {
                tri.set_type(kTypeBorder);
                break;
            }
        }
    }
    p.Modify.ExpandTypeRegion(5, kTypeBorder, -1);
    p.Modify.SmoothByType(5, kTypeBorder, false);
    p.Modify.SetAllTypes(0);

    VUZ::CTriMesh net(VUZ::kFreeEntity);
    net.ConvertFrom(&p);
    net.PerformAllEdgeFlips();
    net.ConvertTo(&p);
    p.Modify.SetAllTypes(0);
    return true;
}

// ---- commands ----

namespace {

// The selection of the commands that take the ridge, then the pontic; false after the warning
// for any other count.
bool RidgeThenPontic(const VUZ::CEntityListSelected<CTriangulation>& tris)
{
    if (tris.Size() == 2)
        return true;
    const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
    VUZ::Output.Warning(kTwoMeshes);
    return false;
}

// Runs the step on the new mesh; a step that throws takes the mesh out of the model again, so
// that no half-made ridge or pontic is left beside the error it reports.
template <class Step>
void OnlyWhole(VUZ::ModelEntity<CTriangulation>& result, Step step)
{
    try {
        step();
    } catch (...) {
        result.DeleteEntity();
        throw;
    }
}

} // namespace

void CRidgeLap::RidgeLapPonticFullProcess()
{
    VUZ::CEntityListSelected<CTriangulation> tris;
    if (!RidgeThenPontic(tris))
        return;
    const float offset = VUZ::Input.GetFloat(kOffsetPrompt);
    VUZ::ModelEntity<CTriangulation> result;
    result->Copy(*tris[1]);
    VUZ::CDiagnostics clock;
    OnlyWhole(result, [&] { RidgeLapPontic(*tris[0], offset, result.Get()); });
    clock.ShowClock("Time for ridge lap: ");
}

void CRidgeLap::ExtrapolateRidge()
{
    VUZ::CEntityListSelected<CTriangulation> tris;
    if (!RidgeThenPontic(tris))
        return;
    VUZ::ModelEntity<CTriangulation> result;
    OnlyWhole(result, [&] { ExtrapolateRidge(*tris[0], tris[1]->GetMin(), tris[1]->GetMax(), result.Get()); });
    // The sweeps of the loop's arcs can run back over the ridge they start from.
    if (const std::string added = VUZ::FaultsAddedInWords(FaultsOf(*result), FaultsOf(*tris[0])); !added.empty()) {
        result.DeleteEntity();
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("The ridge cannot be widened soundly: the widened ridge would have %s. Nothing was made.",
                            added.c_str());
    }
}

void CRidgeLap::SmoothAndOffSetRidge()
{
    VUZ::CEntityListSelected<CTriangulation> tris;
    if (tris.Size() != 1) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning(kOneRidge);
        return;
    }
    const float offset = VUZ::Input.GetFloat(kOffsetPrompt);
    VUZ::ModelEntity<CTriangulation> result;
    result->Copy(*tris[0]);
    OnlyWhole(result, [&] { SmoothAndOffSetRidge(offset, result.Get()); });
    // Where the ridge is concave or thinner than the offset, or too coarse for its smoothing, the
    // smoothed normals run faces through each other or flatten them: refused, no ridge kept.
    const VUZ::sSurfaceFaults broke = VUZ::NewSurfaceFaults(*result, *tris[0]);
    if (!broke.None()) {
        result.DeleteEntity();
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Cannot offset the ridge by %g mm: the smoothed and offset ridge would have %s that the "
                            "ridge does not have. No ridge was made.",
                            static_cast<double>(offset), broke.Words().c_str());
    }
}

void CRidgeLap::ModifyPontic()
{
    VUZ::CEntityListSelected<CTriangulation> tris;
    if (!RidgeThenPontic(tris))
        return;
    // Worked on a copy: a step that throws leaves the pontic as it was.
    VUZ::Working<CTriangulation> pontic;
    pontic->Copy(*tris[1]);
    ModifyPontic(*tris[0], pontic.Get());
    tris[1]->Copy(*pontic);
}

} // namespace RuraraZuvoda
