#include "DUD_UravadADA/WaxBridgeTools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <memory>
#include <string>
#include <vector>

#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/GeneralTools.h"
#include "DUD_UravadADA/ToolSelection.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_MeshFaults.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Stitching.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CPoint3d;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;
using VUZ::CTriMesh;

namespace {

constexpr double kOnPlane = 1e-5;

std::unique_ptr<CTriangulation> NewMesh() { return VUZ::Working<CTriangulation>(); }
std::unique_ptr<CPointSet> NewPoints() { return VUZ::Working<CPointSet>(); }
std::unique_ptr<CTriMesh> NewHalfEdge() { return VUZ::Working<CTriMesh>(); }

[[noreturn]] void Fail(EDezidaException reason) { throw CDezidaException(reason); }

// The open-edge loop of the side without its closing repeat, started at a point off the plane so
// that the cut's points run in one stretch.
std::unique_ptr<CPointSet> CutLoop(const CTriangulation& side, CPoint3f origin, CPoint3f normal, int searchFrom)
{
    auto loop = NewPoints();
    side.Extract.EdgePointsOrdered(loop.get(), true);
    if (loop->GetNumPts() > 0)
        loop->Modify.RemovePoint(loop->GetNumPts() - 1);
    const int n = loop->GetNumPts();
    if (n == 0)
        return loop;
    const VUZ::CPointSet_Section& s = loop->GetSection(0);
    if (ProjectOntoAxis(s.get_Pts(0), normal, origin) < kOnPlane)
        for (int i = searchFrom; i < n; ++i)
            if (std::fabs(ProjectOntoAxis(s.get_Pts(i), normal, origin)) > kOnPlane) {
                if (i != 0)
                    loop->Modify.SetStartPoint(i);
                break;
            }
    return loop;
}

// The cut's points in loop order with the gap from the last back to the first filled at the
// mean spacing, as one plain section; r receives the length the cap's edges are broken to.
std::unique_ptr<CPointSet> CutProfile(const CPointSet& loop, CPoint3f origin, CPoint3f normal, float* r)
{
    auto profile = NewPoints();
    loop.Extract.PointsOnPlane(VUZ::CPlane3f(origin, normal), static_cast<float>(kOnPlane), profile.get());
    const int n = profile->GetNumPts();
    if (n < 3)
        Fail(eDezidaCapFailed);
    std::vector<CPoint3f> pts;
    for (int k = 0; k < profile->GetNumSec(); ++k) {
        const VUZ::CPointSet_Section& s = profile->GetSection(k);
        for (int i = 0; i < s.GetNumPts(); ++i)
            pts.push_back(s.get_Pts(i));
    }
    double sum = 0.0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        sum += (pts[i] - pts[i - 1]).Mag();
    const double spacing = sum / n;
    *r = static_cast<float>(3.0 * sum / (n - 1));
    const CPoint3f last = pts.back();
    const CPoint3f gap = pts.front() - last;
    const double gapLength = gap.Mag();
    // Where the whole opening lies on the plane, the way back to the first point is an edge of the
    // opening: points put on it would be rim the side does not have, and the seam would stay open.
    const bool wholeOpening = n == loop.GetNumPts();
    if (!wholeOpening && spacing > 0.0 && gapLength > 0.0) {
        const CPoint3f step = gap * static_cast<float>(spacing / gapLength);
        // A point that would land on the first one is left out.
        for (int k = 1; k * spacing < gapLength; ++k)
            pts.push_back(last + step * static_cast<float>(k));
    }
    auto plain = NewPoints();
    for (std::size_t i = 0; i < pts.size(); ++i)
        plain->Modify.AddPoint(pts[i], i == 0);
    plain->Modify.MakeBasic();
    return plain;
}

// A flat, refined cap over the profile, as a triangulation.
std::unique_ptr<CTriangulation> BuildCap(const CPointSet& profile, float r)
{
    std::vector<CPoint3f> pts;
    const VUZ::CPointSet_Section& s = profile.GetSection(0);
    for (int i = 0; i < s.GetNumPts(); ++i)
        pts.push_back(s.get_Pts(i));
    auto cap = NewHalfEdge();
    if (!cap->Triangulate2D(static_cast<int>(pts.size()), pts.data(), nullptr, true) || !cap->IsMeshnetSane())
        Fail(eDezidaCapFailed);
    const auto smooth = [&cap](int n) { return cap->Smooth(n, true, CTriMesh::SMOOTH_NEIGHBOUR_MEAN); };
    if (!cap->SplitAllEdges(false, 0.5f) || !smooth(10) || !cap->PerformAllEdgeFlips() || !smooth(10) ||
        !cap->PerformAllEdgeFlips() || !smooth(20))
        Fail(eDezidaCapFailed);
    for (int i = 0; i < 3; ++i)
        (void)cap->PerformAllEdgeFlips();
    if (!cap->EdgeBreaker2D(2.0f * r, r, false))
        Fail(eDezidaCapFailed);
    auto out = NewMesh();
    cap->ConvertTo(out.get());
    return out;
}

// How many triangles of the mesh have no area against the square of its size.
int WithoutArea(CTriangulation& mesh)
{
    const CPoint3f size = mesh.GetMax() - mesh.GetMin();
    const double least = 1e-12 * static_cast<double>(VUZ::CVectorOps::Dot(size, size));
    int count = 0;
    for (int i = 0; i < mesh.GetNumTris(); ++i) {
        const VUZ::CTriangle& t = mesh.get_Tris(i);
        const VUZ::CFoldGuard::Vec n = VUZ::CFoldGuard::Normal(*t.get_pt1(), *t.get_pt2(), *t.get_pt3());
        count += !(std::sqrt(VUZ::CFoldGuard::Dot(n, n)) / 2 > least);
    }
    return count;
}

// The pairs of the side's triangles that pass through each other by more than a billionth of its
// size, with equal points joined: triangles that meet at a point the merges left twice, or only
// graze, do not cross.
int ClearCrossings(const CTriangulation& side)
{
    VUZ::CTriangulation_Merge_Parts merger;
    merger.Add(side);
    auto joined = NewMesh();
    merger.ConstructTriangulation(joined.get());
    const CPoint3f* pts = joined->get_Pts();
    std::vector<std::array<int, 3>> corners(static_cast<std::size_t>(joined->GetNumTris()));
    for (int t = 0; t < joined->GetNumTris(); ++t)
        for (int k = 0; k < 3; ++k) {
            const CPoint3f* c = joined->get_Tris(t).get_pt(k);
            corners[static_cast<std::size_t>(t)][k] = c ? static_cast<int>(c - pts) : -1;
        }
    const auto at = [pts](int i) -> const CPoint3f& { return pts[i]; };
    const CPoint3f size = joined->GetMax() - joined->GetMin();
    const double tol = 1e-9 * std::sqrt(static_cast<double>(VUZ::CVectorOps::Dot(size, size)));
    return static_cast<int>(
        VUZ::ClearlyCrossing(corners, at, VUZ::CrossingPairs(corners, at, [](int) { return true; }), tol).size());
}

// How far from the plane the smoothed band of a joined side reaches: the farthest corner of its
// triangles of the smoothed type.
double SmoothedReach(const CTriangulation& joined, const CPoint3f& origin, const CPoint3f& normal)
{
    const CPoint3f n = normal.GetNormalised();
    double reach = 0;
    for (int i = 0; i < joined.GetNumTris(); ++i) {
        const VUZ::CTriangle& t = joined.get_Tris(i);
        if (t.get_type() != VUZ::TRI_SEAM_BAND)
            continue;
        for (int k = 0; k < 3; ++k)
            reach = std::max(reach, std::fabs(static_cast<double>(VUZ::CVectorOps::Dot(*t.get_pt(k) - origin, n))));
    }
    return reach;
}

// One piece without holes; an empty side is no piece.
bool IsSoundSide(const CTriangulation& side)
{
    if (side.GetNumTris() == 0)
        return false;
    auto half = NewHalfEdge();
    half->ConvertFrom(&side);
    return half->IsMeshSinglyConnected() && half->GetNumOfHolesInMesh() == 0;
}

} // namespace

CWaxBridgeTools::CWaxBridgeTools() = default;
CWaxBridgeTools::CWaxBridgeTools(const CWaxBridgeTools& other) : ::VUZ::CAbstractEntity(other) {}
CWaxBridgeTools& CWaxBridgeTools::operator=(const CWaxBridgeTools& other) { return AssignToolBase(*this, other); }
CWaxBridgeTools::~CWaxBridgeTools() = default;

bool CWaxBridgeTools::SegmentMeshAndCap(CTriangulation* mesh, CPoint3f origin, CPoint3f normal, CTriangulation* front,
                                        CTriangulation* back, int* crossed)
{
    if (!mesh)
        return false;
    CGeneralTools::SegmentTrisByPlane(mesh, origin, normal, front, back);
    if (!front || !back || !IsSoundSide(*front) || !IsSoundSide(*back))
        Fail(eDezidaSegmentNotSound);

    // What crosses in the cut sides is the mesh's own.
    const int own = crossed ? ClearCrossings(*front) + ClearCrossings(*back) : 0;
    const std::unique_ptr<CPointSet> frontLoop = CutLoop(*front, origin, normal, 1);
    const std::unique_ptr<CPointSet> backLoop = CutLoop(*back, origin, normal, 0);
    float frontR = 0.0f, backR = 0.0f;
    const std::unique_ptr<CPointSet> frontProfile = CutProfile(*frontLoop, origin, normal, &frontR);
    const std::unique_ptr<CPointSet> backProfile = CutProfile(*backLoop, origin, normal, &backR);
    const std::unique_ptr<CTriangulation> frontCap = BuildCap(*frontProfile, frontR);
    const std::unique_ptr<CTriangulation> backCap = BuildCap(*backProfile, backR);

    auto frontJoined = NewMesh();
    auto backJoined = NewMesh();
    CGeneralTools::MergeAndSmoothCorners(frontCap.get(), front, 3, 10, 20, frontJoined.get());
    CGeneralTools::MergeAndSmoothCorners(backCap.get(), back, 3, 10, 20, backJoined.get());
    // The join is smoothed over ten rings of each side: on a coarse mesh they reach far from the cut.
    const CPoint3f size = mesh->GetMax() - mesh->GetMin();
    const double diagonal = std::sqrt(static_cast<double>(VUZ::CVectorOps::Dot(size, size)));
    const double reach = std::max(SmoothedReach(*frontJoined, origin, normal),
                                  SmoothedReach(*backJoined, origin, normal));
    if (reach > 0.05 * diagonal)
        VUZ::Output.ShowText("The caps' joins are smoothed over the ten rings of each side next to the cut: up to %g "
                             "from the plane (%.0f%% of the part's size); beyond that each side is the part as it was",
                             reach, 100.0 * reach / diagonal);
    // The smoothing holds back the moves it sees fold the join, but a cap and a side that run
    // close can still end up through one another.
    if (crossed)
        *crossed = std::max(0, ClearCrossings(*frontJoined) + ClearCrossings(*backJoined) - own);
    front->Copy(*frontJoined);
    back->Copy(*backJoined);
    return true;
}

void CWaxBridgeTools::FindClosestPairs(const CPointSet* profile, const VUZ::CZPK_Array<CPoint3f>& seeds,
                                       VUZ::CZPK_Array<int>& out)
{
    if (!profile || seeds.Count() < 2)
        return;
    const VUZ::CPointSet_Section* head = profile->GetHead();
    if (!head || head->GetNumPts() == 0)
        return;
    std::vector<CPoint3f> firstSection;
    for (int i = 0; i < head->GetNumPts(); ++i)
        firstSection.push_back(head->get_Pts(i));
    const VUZ::CClosestPointVector search(firstSection.data(), static_cast<int>(firstSection.size()), 0);
    for (int k = 0; k + 1 < seeds.Count(); ++k) {
        auto copy = NewPoints();
        copy->Copy(*profile);
        CPoint3f pa, pb;
        // A failed pair is recorded as such, never as the points nearest some stand-in.
        if (!FindClosestPairBetweenSeedPts(copy.get(), seeds[k], seeds[k + 1], &pa, &pb)) {
            out.PushBack(-1, 2);
            continue;
        }
        int hint = -1;
        out.PushBack(search.FindClosestQuick(pa, &hint));
        hint = -1;
        out.PushBack(search.FindClosestQuick(pb, &hint));
    }
}

bool CWaxBridgeTools::FindClosestPairBetweenSeedPts(CPointSet* copy, CPoint3f a, CPoint3f b, CPoint3f* pa, CPoint3f* pb)
{
    const auto tooMany = [] {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Too many sections encountered!");
        return false;
    };
    // A point on the plane is behind it, as the split counts it.
    const auto behind = [copy](int section, const VUZ::CVector& v) {
        return ProjectOntoAxis(copy->GetSection(section).get_Pts(0), v.GetDirection(), v.GetOrigin()) <= 0.0;
    };
    if (copy->GetNumSec() != 1)
        return tooMany();
    VUZ::CVector v(VUZ::kFreeEntity);
    v.SetVector(a, b);
    copy->Modify.SplitSectionsAboutPlane(VUZ::CPlane3f(a, CPoint3f(v.GetDirection())));
    if (copy->GetNumSec() != 2)
        return tooMany();
    copy->Modify.RemoveSection(behind(0, v) ? 0 : 1);

    v.SetVector(b, a);
    copy->Modify.SplitSectionsAboutPlane(VUZ::CPlane3f(b, CPoint3f(v.GetDirection())));
    if (copy->GetNumSec() != 3)
        return tooMany();
    copy->Modify.RemoveSection(behind(0, v) ? 0 : behind(1, v) ? 1 : 2);

    int i0 = 0, i1 = 0;
    copy->Analyse.ComputeClosestPointsBetweenSections(0, 1, &i0, &i1);
    *pa = copy->GetSection(0).get_Pts(i0);
    *pb = copy->GetSection(1).get_Pts(i1);
    return true;
}

void CWaxBridgeTools::FindProfile(const CTriangulation* mesh, VUZ::CVector vector, CPointSet* out, float offset)
{
    if (!mesh || !out)
        return;
    auto vertices = NewPoints();
    mesh->Extract.Vertices(vertices.get());
    // The outline is the offset of points: on a coarse mesh (a CAD part's long faces) its vertices
    // alone stand farther apart than the offset and leave no one outline, so every edge adds
    // points no farther apart than the offset. Where many long edges cross one spot of the plane,
    // one added point per spot a quarter of the offset wide is enough: the discs still overlap,
    // and the points stay bounded by the plane's area instead of by the edges' length.
    const VUZ::CPlane3f plane{CPoint3f(vector.GetOrigin()), CPoint3f(vector.GetDirection())};
    CPoint3f n(vector.GetDirection());
    n = n / std::max(n.Mag(), 1e-30f);
    CPoint3f u = std::fabs(n.x) < 0.9f ? CPoint3f(0.0f, -n.z, n.y) : CPoint3f(-n.z, 0.0f, n.x);
    u = u / std::max(u.Mag(), 1e-30f);
    const CPoint3f w(n.y * u.z - n.z * u.y, n.z * u.x - n.x * u.z, n.x * u.y - n.y * u.x);
    const double spot = 0.25 * static_cast<double>(offset);
    std::unordered_set<std::uint64_t> taken;
    const auto firstInSpot = [&](const CPoint3f& p) {
        const auto cell = [&](const CPoint3f& axis) {
            const double d = (static_cast<double>(p.x) * axis.x + static_cast<double>(p.y) * axis.y +
                              static_cast<double>(p.z) * axis.z) /
                             spot;
            return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(d)));
        };
        return taken.insert((static_cast<std::uint64_t>(cell(u)) << 32) | cell(w)).second;
    };
    const CPoint3f* pts = mesh->get_Pts();
    for (int i = 0; i < mesh->GetNumPts(); ++i)
        firstInSpot(pts[i]);
    for (int t = 0; t < mesh->GetNumTris(); ++t) {
        const VUZ::CTriangle& tri = mesh->get_Tris(t);
        for (int k = 0; k < 3; ++k) {
            const CPoint3f *a = tri.get_pt(k), *b = tri.get_pt((k + 1) % 3);
            if (!a || !b || a - pts > b - pts) // each shared edge once
                continue;
            const int steps = static_cast<int>(std::ceil((*b - *a).Mag() / offset));
            for (int i = 1; i < steps; ++i) {
                const CPoint3f p = *a + (*b - *a) * (static_cast<float>(i) / static_cast<float>(steps));
                if (firstInSpot(p))
                    vertices->Modify.AddPoint(p, false);
            }
        }
    }
    out->Create.ProfileOffset(*vertices, plane, offset);
}

// ---- commands ----

void CWaxBridgeTools::FindClosestPairs_GUI()
{
    const VUZ::CEntityListSelected<CPointSet> sets;
    const VUZ::CEntityListSelected<CTriangulation> tris;
    const VUZ::CEntityListSelected<VUZ::CVector> vectors;
    if (sets.Size() < 1) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Please select a seed point set");
        return;
    }
    if (tris.Size() < 1) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Please select an input triangulation");
        return;
    }
    if (vectors.Size() < 1) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Please select a vector for the profile direction");
        return;
    }
    CPointSet& seedSet = *sets[0];
    seedSet.Modify.MakeBasic();
    VUZ::CZPK_Array<CPoint3f> seeds;
    if (seedSet.GetNumSec() > 0) {
        const VUZ::CPointSet_Section& s = seedSet.GetSection(0);
        for (int i = 0; i < s.GetNumPts(); ++i)
            seeds.PushBack(s.get_Pts(i));
    }
    VUZ::ModelEntity<CPointSet> profile;
    // A tenth of a millimetre, less on a small mesh or one in metres; on a mesh wider than 40 mm a
    // four-hundredth of its size, as the outline's field has cells of a fifth of the offset and a
    // field of more than 2,000 cells across takes more memory than a lab's machine has to spare.
    const CPoint3f extent = tris[0]->GetMax() - tris[0]->GetMin();
    const float offset = std::max(std::min(0.1f, 0.005f * extent.Mag()), extent.Mag() / 400.0f);
    try {
        FindProfile(tris[0], *vectors[0], profile.Get(), offset);
    } catch (const VUZ::CZPK_Exception&) {
        profile.Abandon();
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("The mesh has no single outline in the plane of the vector: no points made");
        return;
    }
    VUZ::CZPK_Array<int> indices;
    FindClosestPairs(profile.Get(), seeds, indices);
    VUZ::ModelEntity<CPointSet> pairs;
    const VUZ::CPointSet_Section* head = profile.Get()->GetHead();
    bool first = true;
    for (int i = 0; i < indices.Count(); ++i) {
        VUZ::Output.DebugOut("Index value - %d", indices[i]);
        if (indices[i] < 0 || !head)
            continue;
        pairs.Get()->Modify.AddPoint(head->get_Pts(indices[i]), first);
        first = false;
    }
    pairs.Get()->SetRenderSize(2.0f);
}

void CWaxBridgeTools::SegmentTrisByPlaneAndClose_GUI()
{
    const VUZ::CEntityListSelected<CTriangulation> tris;
    const VUZ::CEntityListSelected<VUZ::CVector> vectors;
    if (!SingleMesh(tris) || !SelectedOne(vectors, "No vector selected", "Single vector only"))
        return;
    // The sides are worked on outside the model; only two closed sides reach it. A refused cut
    // says why and leaves the model as it was, not two open halves.
    const int open = tris[0]->Analyse.ComputeNumberOfOpenEdges();
    if (open > 0) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Cannot segment and close: the mesh has %d open edges, and only a closed mesh can be cut "
                            "and closed. Nothing was made.",
                            open);
        return;
    }
    auto front = NewMesh();
    auto back = NewMesh();
    int crossed = 0;
    const VUZ::CVector& v = *vectors[0];
    try {
        SegmentMeshAndCap(tris[0], CPoint3f(v.GetOrigin()), CPoint3f(v.GetDirection()), front.get(), back.get(),
                          &crossed);
    } catch (const CDezidaException& e) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        if (e.GetReason() == eDezidaSegmentNotSound)
            VUZ::Output.Warning("Cannot segment and close: each side of the cut must be one piece with one opening "
                                "and no hole through it. Nothing was made.");
        else
            VUZ::Output.Warning("Cannot segment and close: the opening the plane cuts could not be capped. Nothing "
                                "was made.");
        return;
    }
    // Closed this way, a side may still keep gaps in its seam or triangles without area, where the
    // plane runs through the mesh's points or the cut runs straight: no closed side is made then.
    const int gaps = front->Analyse.ComputeNumberOfOpenEdges() + back->Analyse.ComputeNumberOfOpenEdges();
    const int flat = WithoutArea(*front) + WithoutArea(*back);
    if (gaps > 0 || flat > 0) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Cannot segment and close: closed along this plane the two sides would keep %d open "
                            "edges and %d triangles without area, where the plane runs through points of the mesh "
                            "or the cut runs straight; try a plane moved or turned a little. Nothing was made.",
                            gaps, flat);
        return;
    }
    if (crossed > 0) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Cannot segment and close: the smoothed joins of the caps would pass through the sides in "
                            "%d pairs of triangles; try a plane moved or turned a little. Nothing was made.",
                            crossed);
        return;
    }
    VUZ::ModelEntity<CTriangulation> frontResult, backResult;
    frontResult->Copy(*front);
    backResult->Copy(*back);
}

void CWaxBridgeTools::StitchAllUnits()
{
    const VUZ::CEntityListSelected<CTriangulation> tris;
    if (tris.Size() == 0) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("No triangulation selected");
        return;
    }
    // Every mesh of a pass that this command made; the selected meshes are only read.
    std::vector<std::unique_ptr<CTriangulation>> made;
    std::vector<CTriangulation*> pass;
    for (int i = 0; i < tris.Size(); ++i)
        pass.push_back(tris[i]);
    std::unique_ptr<CTriangulation> result;
    if (pass.size() == 1) {
        result = NewMesh();
        result->Copy(*pass[0]);
    } else {
        VUZ::CStitching stitching;
        stitching.SetIgnoreTriStatus(1);
        stitching.SetTerminateTriStatus(5);
        bool firstPass = true;
        while (pass.size() > 1) {
            std::vector<CTriangulation*> next;
            std::vector<std::unique_ptr<CTriangulation>> nextMade;
            for (std::size_t i = 0; i + 1 < pass.size(); i += 2) {
                auto joined = NewMesh();
                if (stitching.StitchTriangulations(*pass[i], *pass[i + 1], VUZ::STITCH_EXTERNAL, joined.get(), true, 0,
                                                   0) != VUZ::STITCH_OK)
                    return;
                next.push_back(joined.get());
                nextMade.push_back(std::move(joined));
            }
            if (pass.size() % 2 == 1) {
                CTriangulation* last = pass.back();
                if (firstPass) {
                    auto copy = NewMesh();
                    copy->Copy(*last);
                    last = copy.get();
                    nextMade.push_back(std::move(copy));
                } else {
                    for (auto& m : made)
                        if (m.get() == last)
                            nextMade.push_back(std::move(m));
                }
                next.push_back(last);
            }
            made = std::move(nextMade);
            pass = std::move(next);
            firstPass = false;
        }
        for (auto& m : made)
            if (m.get() == pass[0])
                result = std::move(m);
    }

    CTriangulation& r = *result;
    if (r.GetNumTris() == 0) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Stitching the units left no triangles: no result was made.");
        return;
    }
    for (int i = 0; i < r.GetNumTris(); ++i)
        if (r.get_Tris(i).get_type() == VUZ::TRI_CONNECTOR)
            r.get_Tris(i).set_type(VUZ::TRI_JOIN);
    r.Modify.ExpandTypeRegion(6, VUZ::TRI_JOIN, VUZ::TRI_SKIRT);
    r.Modify.SmoothByType(20, VUZ::TRI_JOIN, false);
    for (int k = 0; k < 5; ++k) {
        r.Modify.ExpandTypeRegion(1, VUZ::TRI_JOIN, VUZ::TRI_SKIRT);
        r.Modify.SmoothByType(3, VUZ::TRI_JOIN, false);
    }
    // The smoothing of the joins can fold a small or coarse join onto itself or through its sides.
    VUZ::sSurfaceFaults allowed, faults = VUZ::SurfaceFaultsOf(r, false);
    for (int i = 0; i < tris.Size(); ++i)
        allowed += VUZ::SurfaceFaultsOf(*tris[i], false);
    faults.crossings = VUZ::CountCrossingPairs(r,
                                               [](const VUZ::CTriangle& t) { return t.get_type() == VUZ::TRI_JOIN; });
    if (const std::string added = VUZ::FaultsAddedInWords(faults, allowed); !added.empty()) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("The stitched units would have %s: no result was made.", added.c_str());
        return;
    }
    for (int i = 0; i < r.GetNumTris(); ++i) {
        VUZ::CTriangle& t = r.get_Tris(i);
        t.set_type(VUZ::IsInnerOrSkirt(t.get_type()) ? VUZ::TRI_INNER : VUZ::TRI_OUTER);
    }
    r.Modify.MoveVerticesOfTriangleTypeToStart(VUZ::TRI_INNER);
    VUZ::ModelEntity<CTriangulation> listed;
    listed.Get()->Copy(r);
}

void CWaxBridgeTools::MergeAndSmoothCorners_GUI()
{
    const VUZ::CEntityListSelected<CTriangulation> tris;
    if (tris.Size() < 2) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Two triangulation are required");
        return;
    }
    if (tris.Size() > 2) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Two triangulation only");
        return;
    }
    const int depthFirst = VUZ::Input.GetInt("Enter depth for 1st Triangulation");
    const int depthSecond = VUZ::Input.GetInt("Enter depth for 2nd Triangulation");
    const int iterations = VUZ::Input.GetInt("Enter No. of smooth iteration");
    VUZ::ModelEntity<CTriangulation> out;
    CGeneralTools::MergeAndSmoothCorners(tris[0], tris[1], depthFirst, depthSecond, iterations, out.Get());
}

} // namespace RuraraZuvoda
