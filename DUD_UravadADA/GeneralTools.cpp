/*
 * Carries out single-step geometry jobs on triangle meshes and point profiles: extracting points,
 * measuring a section, merging, splitting and sorting by angle. The free functions and class
 * methods take everything through their arguments and keep no state between calls; the methods
 * ending in _GUI fetch the selection or typed values, call one of them and print or hand over the
 * result. Bad input is answered in three ways, by an exception, by false or by a quiet return, so
 * a caller has to know which one its method uses. Several methods build their result in a scratch
 * entity first, but MergeAndSmoothCorners and SplitTrisByPts also change some of their input
 * arguments.
 */
#include "DUD_UravadADA/GeneralTools.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/ToolSelection.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment_Splitter.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "VUZ/Support/General/Intersection/ProfileIntersection.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangle;
using VUZ::CTriangulation;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Used both as the spacing between sampled strips and as the thickness each one contributes, so
// the two uses in the moment sum must stay equal. It is an absolute length in the mesh's units,
// not a fraction of the section's depth: halving it doubles the number of cuts.
constexpr double kStrip = 0.05;

bool IsLimitingType(const CTriangle& t) { return VUZ::IsInnerOrSkirt(t.get_type()); }

// Exchanges the contents of two meshes, either of which may be empty.
void SwapMeshes(CTriangulation& a, CTriangulation& b)
{
    // The full three-copy exchange runs only when both meshes hold triangles. With one side empty
    // the filled mesh is copied over and its source reset, so Copy is not asked to read an empty
    // mesh; with both empty nothing happens.
    if (a.GetNumTris() > 0 && b.GetNumTris() > 0) {
        CTriangulation keep(VUZ::kFreeEntity);
        keep.Copy(a);
        a.Copy(b);
        b.Copy(keep);
    } else if (a.GetNumTris() > 0) {
        b.Copy(a);
        a.Reset();
    } else if (b.GetNumTris() > 0) {
        a.Copy(b);
        b.Reset();
    }
}

// The summed widths of the strip through point across the axis: the distances between the
// crossings 0 and 1, 2 and 3, ... ordered along across. -1 when the strip meets nothing.
double StripWidth(const CPointSet& section, CPoint3f point, CPoint3f axis, CPoint3f across)
{
    // Crossings are taken in pairs as entering and leaving the material, which holds only because
    // they come ordered along across. Crossings at 0, 2, 5 and 6 give 2 + 1 = 3, leaving out the
    // hollow from 2 to 5. An unpaired last crossing adds nothing, so a single crossing returns 0,
    // which the caller must keep apart from -1.
    VUZ::CProfileIntersection cut;
    cut.CalcIntersections(&section, point, axis, across);
    const int n = cut.GetNumIntersections();
    if (n == 0)
        return -1.0;
    double width = 0.0;
    for (int i = 0; i + 1 < n; i += 2)
        width += (cut.GetIntersection(i + 1) - cut.GetIntersection(i)).Mag();
    return width;
}

} // namespace

double ProjectOntoAxis(CPoint3f point, const VUZ::CPoint3d& axis, const VUZ::CPoint3d& centre)
{
    // Widened before subtracting, so the difference is not rounded to float.
    const double dx = static_cast<double>(point.x) - centre.x;
    const double dy = static_cast<double>(point.y) - centre.y;
    const double dz = static_cast<double>(point.z) - centre.z;
    // Dividing by the squared length makes the result a multiple of the axis vector, not a
    // distance: with axis (0,0,2) a point 6 above the centre gives 12 / 4 = 3. Only a unit axis
    // yields a length, which is why ComputeSecondMomentOfArea normalises its axis first.
    const double sq = axis.x * axis.x + axis.y * axis.y + axis.z * axis.z;
    if (sq == 0.0)
        return 0.0;
    return (dx * axis.x + dy * axis.y + dz * axis.z) / sq;
}

double ProjectOntoAxis(CPoint3f point, CPoint3f axis, CPoint3f centre)
{
    return ProjectOntoAxis(point, VUZ::CPoint3d(axis.x, axis.y, axis.z), VUZ::CPoint3d(centre.x, centre.y, centre.z));
}

CGeneralTools::CGeneralTools() = default;
CGeneralTools::CGeneralTools(const CGeneralTools& other) : ::VUZ::CAbstractEntity(other) {}
CGeneralTools& CGeneralTools::operator=(const CGeneralTools& other) { return AssignToolBase(*this, other); }
CGeneralTools::~CGeneralTools() = default;

void CGeneralTools::ShortLimitingSetFromFullSet(const CTriangulation& unit, const CPointSet& full, CPointSet* out)
{
    // Both argument checks come before any work, so out is untouched when they throw. The full set
    // has to match the unit point for point because its points are later fetched by the unit's
    // vertex numbers.
    const int nv = unit.GetNumPts();
    const VUZ::CPointSet_Section* fullHead = full.GetHead();
    if (!fullHead || fullHead->GetNumPts() != nv)
        throw CDezidaException(eDezidaLimitingCount);
    if (!out)
        throw CDezidaException(eDezidaNullOutput);

    std::vector<char> inner(static_cast<std::size_t>(nv), 0);
    // The corners point into the mesh's own point array, so subtracting its start gives the vertex
    // number.
    const CPoint3f* pts = unit.get_Pts();
    for (int i = 0; i < unit.GetNumTris(); ++i) {
        const CTriangle& t = unit.get_Tris(i);
        if (!IsLimitingType(t))
            continue;
        for (int k = 0; k < 3; ++k)
            inner[static_cast<std::size_t>(t.get_pt(k) - pts)] = 1;
    }
    // Counts the inner vertices k and insists that they fill the numbers 0 to k - 1. Marks 1,1,0,0
    // give k = 2; marks 1,0,1 throw at the third vertex. The copy at the end relies on this order,
    // since it treats the outer vertices as one trailing block.
    int k = 0;
    bool outerSeen = false;
    for (int i = 0; i < nv; ++i) {
        if (!inner[static_cast<std::size_t>(i)])
            outerSeen = true;
        else if (outerSeen)
            throw CDezidaException(eDezidaLimitingOrder);
        else
            ++k;
    }
    const int m = nv - k;

    // Flags are cleared on a copy because the unit is const. Outer triangles keep the flag they
    // came with, so one that was not flagged beforehand stays out of the extraction too.
    CTriangulation work(VUZ::kFreeEntity);
    work.Copy(unit);
    for (int i = 0; i < work.GetNumTris(); ++i)
        if (IsLimitingType(work.get_Tris(i)))
            work.get_Tris(i).set_flag(false);
    CTriangulation flagged(VUZ::kFreeEntity);
    work.Extract.FlaggedTriangles(&flagged);
    flagged.Extract.Vertices(out);
    // The last m extracted points are overwritten by the full set's points k to nv - 1. With nv =
    // 10, k = 6 and n = 7, m is 4 and positions 3 to 6 receive full points 6 to 9. This needs the
    // extraction to keep the vertex order and to include every outer vertex. With m = 0 the
    // extracted points stay as they are.
    if (m > 0) {
        VUZ::CPointSet_Section& s = out->GetSection(0);
        const int n = flagged.GetNumPts();
        for (int j = 0; j < m; ++j)
            s.set_Pts(n - m + j, fullHead->get_Pts(k + j));
        out->OnModify();
    }
}

bool CGeneralTools::ComputeSecondMomentOfArea(const CTriangulation& mesh, const VUZ::CPlane3f& refPlane,
                                              CPoint3f loadingAxisDir, double* secondMoment, double* halfDepth1,
                                              double* halfDepth2, CPointSet* section) const
{
    const char* func = "RuraraZuvoda::CGeneralTools::ComputeSecondMomentOfArea";
    const CPoint3f normal = refPlane.GetNormal().GetNormalised();
    const CPoint3f axis = loadingAxisDir.GetNormalised();
    // The comparison is with exactly zero, after both vectors are normalised, so even a tiny
    // remainder is refused.
    if (VUZ::CVectorOps::Dot(normal, axis) != 0.0)
        VUZ_THROW_P(VUZ::ZPK_INVALID_PARAMETER, func, "refPlane, loadingAxisDir",
                    "Load axis is not perpendicular to plane direction.");
    if (!secondMoment)
        VUZ_THROW_P(VUZ::ZPK_NULL_PARAMETER, func, "secondMoment", "Null Pointer");

    CPointSet cut(VUZ::kFreeEntity);
    mesh.Extract.OrderedCrossSection(VUZ::CPlane3f(refPlane.GetOrigin(), normal), &cut, false, nullptr);
    // Serves as parameter 0 for the extents below. Both extremes start there, so an empty cut ends
    // with half depths of 0.
    const CPoint3f c = cut.GetCenMass();

    // Every polyline takes part in the extents, as in the strip widths.
    double largest = 0.0, smallest = 0.0;
    for (int s = 0; s < cut.GetNumSec(); ++s) {
        const VUZ::CPointSet_Section& sec = cut.GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            const double t = ProjectOntoAxis(sec.get_Pts(i), axis, c);
            largest = std::max(largest, t);
            smallest = std::min(smallest, t);
        }
    }
    if (halfDepth1)
        *halfDepth1 = (largest - smallest) / 2.0;
    if (halfDepth2)
        *halfDepth2 = (largest - smallest) / 2.0;
    // The neutral line lies midway between the two extremes, not at the centre of mass. Extremes
    // of 3 and -1 move it 1 along the axis from the centre, and both half depths are 2.
    const CPoint3f neutral = c + axis * static_cast<float>((largest + smallest) / 2.0);
    const CPoint3f across = VUZ::CVectorOps::Cross(axis, normal);

    double sum = 0.0;
    if (cut.GetNumPts() > 0) {
        // Walks outwards from the neutral line, first one way along the axis and then the other,
        // each walk ending at the first strip that meets nothing. Strips add y * y * width *
        // thickness: for k = 3 and a width of 2, y is 0.15 and the share is 0.0225 * 2 * 0.05 =
        // 0.00225. The line itself, at y = 0, would add nothing and is not sampled. The test for
        // points above skips the walk on an empty cut.
        for (const double side : {1.0, -1.0}) {
            for (int k = 1;; ++k) {
                const double y = side * kStrip * k;
                const double w = StripWidth(cut, neutral + axis * static_cast<float>(y), axis, across);
                if (w < 0.0)
                    break;
                sum += y * y * w * kStrip;
            }
        }
    }
    // An empty cut leaves section as it was, while the moment is still written as 0 and the method
    // returns true.
    if (cut.GetNumPts() > 0 && section)
        section->Copy(cut);
    *secondMoment = sum;
    return true;
}

bool CGeneralTools::MergeAndSmoothCorners(CTriangulation* first, CTriangulation* second, const int& depthFirst,
                                          const int& depthSecond, const int& smoothIterations, CTriangulation* out)
{
    if (!first || !second || !out)
        return false;
    // The types of both inputs are overwritten here and their status below, so callers lose
    // whatever they had stored in them.
    first->Modify.SetAllTypes(VUZ::TRI_UNTYPED);
    second->Modify.SetAllTypes(VUZ::TRI_UNTYPED);
    out->Modify.SetAllTypes(VUZ::TRI_UNTYPED);
    first->Modify.MarkEdgeTriangles();
    second->Modify.MarkEdgeTriangles();
    // Turns the marked rim triangles into the seam band and stamps each triangle with the mesh it
    // came from, 1 or 2. The rim type is thereby free to be marked afresh after the merge, and the
    // status tells the two sides apart in the merged mesh.
    const auto retype = [](CTriangulation& t, int status) {
        for (int i = 0; i < t.GetNumTris(); ++i) {
            CTriangle& tri = t.get_Tris(i);
            if (tri.get_type() == VUZ::TRI_EDGE)
                tri.set_type(VUZ::TRI_SEAM_BAND);
            tri.set_status(status);
        }
    };
    retype(*first, 1);
    retype(*second, 2);
    first->Modify.ExpandTypeRegion(depthFirst, VUZ::TRI_SEAM_BAND, -1);
    second->Modify.ExpandTypeRegion(depthSecond, VUZ::TRI_SEAM_BAND, -1);

    // The list only lends the meshes to the merge; they belong to the caller, hence the keep flag.
    VUZ::CZPK_ObjectList<CTriangulation> parts;
    parts.Add(second, VUZ::OBJLIST_KEEP);
    parts.Add(first, VUZ::OBJLIST_KEEP);
    out->Merge.Ordered(parts, true);
    out->Modify.MarkEdgeTriangles();

    // Gathers the rim triangles of the merged mesh that touch a non-rim triangle not stamped as
    // coming from first. They are collected before any is changed because the scan reads the same
    // types that SetTriangleType writes; doing both in one loop would let early changes sway later
    // tests.
    std::vector<CTriangle*> seams;
    for (int i = 0; i < out->GetNumTris(); ++i) {
        CTriangle& tri = out->get_Tris(i);
        if (tri.get_type() != VUZ::TRI_EDGE)
            continue;
        for (int k = 0; k < 3; ++k) {
            const CTriangle* nb = tri.get_t(k);
            if (nb && nb->get_type() != VUZ::TRI_EDGE && nb->get_status() != 1) {
                seams.push_back(&tri);
                break;
            }
        }
    }
    for (CTriangle* tri : seams)
        tri->SetTriangleType(depthSecond, VUZ::TRI_EDGE, -1);

    for (int i = 0; i < out->GetNumTris(); ++i)
        if (out->get_Tris(i).get_type() == VUZ::TRI_SEAM_BAND)
            out->get_Tris(i).SetColour(VUZ::CZPK_Colour(1.0f, 0.0f, 1.0f));
    // On a coarse part the band's smoothing can fold the join or push it through the other mesh:
    // such moves are held back and counted.
    const int held = out->Modify.SmoothByTypeHoldingFolds(smoothIterations, VUZ::TRI_SEAM_BAND, true);
    out->Modify.UnifyNormals();
    if (held > 0)
        VUZ::Output.ShowText("%d points of the smoothed join were held where they stood, so that no triangle turns "
                             "over or crosses another",
                             held);
    return true;
}

void CGeneralTools::SegmentTrisByPlane(CTriangulation* mesh, CPoint3f origin, CPoint3f normal, CTriangulation* front,
                                       CTriangulation* back)
{
    if (!mesh || !front || !back)
        return;
    mesh->Segment.ByPlane(VUZ::CPlane3f(origin, normal), front, back);
    // Without triangles in front there is no centre to test, so the parts stay as the split left
    // them.
    if (front->GetNumTris() == 0)
        return;
    // Only the sign of the dot product matters. With normal (0,0,1) and front's centre 2 below the
    // origin it is -1, and the two parts change places.
    const CPoint3f towards = (front->GetCenMass() - origin).GetNormalised();
    if (VUZ::CVectorOps::Dot(towards, normal) < 0.0)
        SwapMeshes(*front, *back);
}

bool CGeneralTools::SplitTrisByPts(CTriangulation* mesh, CPointSet* line, CTriangulation* flagged,
                                   CTriangulation* unflagged)
{
    if (!mesh || !line || !flagged || !unflagged)
        return false;
    CTriangulation work(VUZ::kFreeEntity);
    // The mesh itself is spared by the copy, but line is closed and joined in place, so the
    // caller's profile comes back changed.
    work.Copy(*mesh);
    line->Modify.CloseProfile();
    line->Modify.MakeBasic();

    work.Modify.MakeBasic();
    const int held = work.Modify.SmoothHoldingFolds(1, false);
    work.Analyse.ComputeSmoothNormals(6, true, false);
    // The split pulls points onto the line and the averaging moves those beside it: on a coarse
    // part either can fold the surface or push it through itself, so the moves that do go back.
    const int np = work.GetNumPts(), nt = work.GetNumTris();
    // The positions and the guard are taken together, after the smoothing and before the split, so
    // both describe the surface to which moves may be taken back.
    const std::vector<CPoint3f> was(work.get_Pts(), work.get_Pts() + np);
    const VUZ::CFoldGuard guard(work, VUZ::sAreaFloor::OfOwnArea(1e-6));
    const VUZ::CEdgeFolds edges(guard);
    (void)VUZ::CTriangulationSplitter().SplitSurface(&work, line);

    // Moves only the points whose i1 is 1, each to the mean of itself and the points in its row;
    // counting itself keeps the divisor above zero. A point at x = 0 with row points at 1, 2 and 5
    // goes to 8 / 4 = 2. The update is made in place, so later points read neighbours that have
    // already moved.
    if (work.get_Ptx()) {
        CPoint3f* pts = work.get_Pts();
        for (int i = 0; i < work.GetNumPts(); ++i) {
            if (work.get_Ptx(i).i1 != 1)
                continue;
            const VUZ::CPtsToPts_Element& row = work.PtsToPts[i];
            CPoint3f sum = pts[i];
            for (int k = 0; k < row.Count(); ++k)
                sum += *row[k];
            pts[i] = sum / static_cast<float>(row.Count() + 1);
        }
        // The positions were written straight into the array, so the cache has to be told.
        work.Cache.SetModified();
    }
    int back = 0;
    // The saved positions are matched by index, which is meaningful only while the split has kept
    // the number of points and triangles. Otherwise nothing is taken back and back stays 0.
    if (work.GetNumPts() == np && work.GetNumTris() == nt) {
        back = VUZ::TakeBackCrossings(guard, was.data(), work.get_Pts(), np, &edges);
        if (back > 0)
            work.Cache.SetModified();
    }
    if (held + back > 0)
        VUZ::Output.ShowText("%d points were left where they stood, so that no triangle turns over or crosses another",
                             held + back);
    work.Analyse.ComputeSmoothNormals(6, false, true);
    // The flagged part must be taken before the flip; afterwards the same call yields the
    // remaining triangles.
    work.Extract.FlaggedTriangles(flagged);
    work.Modify.FlipFlags();
    work.Extract.FlaggedTriangles(unflagged);
    return true;
}

bool CGeneralTools::ArePointsRegular(CPointSet* points)
{
    if (!points)
        return false;
    // Each section is tested by itself, as last starts again below any chord length. Equal
    // neighbours pass: 0, 1.5, 1.5, 4 is regular, while 0, 2, 1 fails at the third point. A set
    // without sections counts as regular, a null one does not.
    points->Analyse.ParameteriseLinearDistance();
    for (int s = 0; s < points->GetNumSec(); ++s) {
        const VUZ::CPointSet_Section& sec = points->GetSection(s);
        float last = -9999.0f;
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            const float u = sec.get_CUV(i).u;
            if (u < last)
                return false;
            last = u;
        }
    }
    return true;
}

void CGeneralTools::MakeRegular(CPointSet* points, const CPoint3f& centre, const CPoint3f& axis)
{
    if (!points || points->GetNumPts() == 0)
        return;
    CPointSet ordered(VUZ::kFreeEntity);
    for (int s = 0; s < points->GetNumSec(); ++s) {
        const VUZ::CPointSet_Section& sec = points->GetSection(s);
        const int n = sec.GetNumPts();
        if (n == 0)
            continue;
        // Angles are measured from the section's first point, whose own angle is set to 0
        // outright, since rounding might otherwise give it a small angle or one near 360 and move
        // it from the front.
        const CPoint3f reference = sec.get_Pts(0) - centre;
        std::vector<float> angle(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            angle[static_cast<std::size_t>(i)] = i == 0 ? 0.0f : AngleWith(reference, sec.get_Pts(i) - centre, axis);
        // Sorts indices rather than points. The stable sort keeps points of equal angle in their
        // old order: angles 0, 200, 90, 200 give the order 0, 2, 1, 3.
        std::vector<int> order(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&angle](int a, int b) {
            return angle[static_cast<std::size_t>(a)] < angle[static_cast<std::size_t>(b)];
        });
        // The first point of each section opens a new one in the result; empty sections were
        // skipped and so disappear.
        for (int i = 0; i < n; ++i)
            ordered.Modify.AddPoint(sec.get_Pts(order[static_cast<std::size_t>(i)]), i == 0);
    }
    // Replaced only after the loop, because sec refers into points while it is being read.
    points->Copy(ordered);
}

float CGeneralTools::AngleWith(const CPoint3f& a, const CPoint3f& b, const CPoint3f& normal)
{
    const CPoint3f ua = a.GetNormalised();
    const CPoint3f ub = b.GetNormalised();
    const CPoint3f un = normal.GetNormalised();
    // Rounding can take the dot product of two unit vectors just past 1.
    const double dot = std::clamp(VUZ::CVectorOps::Dot(ua, ub), -1.0, 1.0);
    // The arc cosine covers only 0 to 180 degrees; the side on which the cross product falls
    // decides the rest. From (1,0,0) to (0,-1,0) about (0,0,1) it gives 90, the cross product
    // points along -z, and the result is 360 - 90 = 270. Reversing the normal would give 90.
    double theta = std::acos(dot);
    if (VUZ::CVectorOps::Dot(un, VUZ::CVectorOps::Cross(ua, ub).GetNormalised()) < 0.0)
        theta = 2.0 * kPi - theta;
    return static_cast<float>(theta * 180.0 / kPi);
}

// ---- commands ----

namespace {
constexpr const char* kNeedsMeshAndPoints = "This function requires one triangulation and one pointset";

// A failed step with the warning unless the selection holds one mesh and one point set.
bool OneMeshAndPoints(const VUZ::CEntityListSelected<CTriangulation>& tris,
                      const VUZ::CEntityListSelected<CPointSet>& pts)
{
    if (tris.Size() == 1 && pts.Size() == 1)
        return true;
    // A named object, so it lives until the return and spans the warning; an unnamed temporary
    // would end on its own line.
    const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
    VUZ::Output.Warning("%s", kNeedsMeshAndPoints);
    return false;
}
} // namespace

void CGeneralTools::ShortLimitingSetFromFullSet_GUI()
{
    const VUZ::CEntityListSelected<CTriangulation> tris;
    const VUZ::CEntityListSelected<CPointSet> pts;
    if (!OneMeshAndPoints(tris, pts))
        return;
    // The new set stays locked and owned by this command until the extraction succeeds. Both
    // handlers delete it, the first turning the two expected reasons into warnings and the second
    // passing any other exception on.
    CPointSet* out = new CPointSet();
    try {
        ShortLimitingSetFromFullSet(*tris[0], *pts[0], out);
    } catch (const CDezidaException& e) {
        delete out;
        if (e.GetReason() == eDezidaLimitingCount)
            VUZ::Output.Warning("Unit and limiting pointset do not have corresponding points");
        else if (e.GetReason() == eDezidaLimitingOrder)
            VUZ::Output.Warning("Unit points are not ordered inner first then outer");
        return;
    } catch (...) {
        delete out;
        throw;
    }
    out->UnlockIfCreator();
}

void CGeneralTools::ComputeSecondMomentOfArea_GUI()
{
    const VUZ::CEntityListSelected<CTriangulation> tris;
    if (!SingleMesh(tris))
        return;
    CTriangulation& mesh = *tris[0];
    // The plane's normal is y and the load axis z, so their dot product is exactly 0 and the
    // perpendicularity check passes.
    const VUZ::CPlane3f plane(mesh.GetCenMass(), CPoint3f(0.0f, 1.0f, 0.0f));
    double moment = 0.0;
    ComputeSecondMomentOfArea(mesh, plane, CPoint3f(0.0f, 0.0f, 1.0f), &moment, nullptr, nullptr, nullptr);
    VUZ::Output.DebugOut("Second Moment of Area is: %f", moment);
}

void CGeneralTools::SegmentByPts_GUI()
{
    const VUZ::CEntityListSelected<CTriangulation> tris;
    const VUZ::CEntityListSelected<CPointSet> pts;
    if (!OneMeshAndPoints(tris, pts))
        return;
    // Both parts reach the model, unlocked, unless the split throws.
    VUZ::ModelEntity<CTriangulation> flagged, unflagged;
    try {
        SplitTrisByPts(tris[0], pts[0], flagged.Get(), unflagged.Get());
    } catch (...) {
        // Neither part is kept after a failure, even if one was already filled; the exception then
        // goes on unchanged.
        flagged.DeleteEntity();
        unflagged.DeleteEntity();
        throw;
    }
}

void CGeneralTools::MakeRegular_GUI()
{
    const VUZ::CEntityListSelected<CPointSet> pts;
    if (pts.Size() != 1) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("%s", kNeedsMeshAndPoints);
        return;
    }
    CPointSet& points = *pts[0];
    const CPoint3f centre = points.GetCenMass();
    const VUZ::CPointSet_Section& first = points.GetSection(0);
    const CPoint3f axis = VUZ::CVectorOps::Cross(first.get_Pts(0) - centre, first.get_Pts(5) - centre);
    MakeRegular(&points, centre, axis);
}

void CGeneralTools::AngleWith_GUI()
{
    // Each component is read in its own statement, which fixes the order of the prompts as i, j,
    // k. Inside a constructor call in parentheses C++ would leave that order open.
    const auto vector = [](const char* which) {
        const std::string tail = std::string("' for ") + which + " vector";
        const float i = VUZ::Input.GetFloat(("Enter 'i" + tail).c_str());
        const float j = VUZ::Input.GetFloat(("Enter 'j" + tail).c_str());
        const float k = VUZ::Input.GetFloat(("Enter 'k" + tail).c_str());
        return CPoint3f(i, j, k);
    };
    const CPoint3f a = vector("1st");
    const CPoint3f b = vector("2nd");
    const CPoint3f n = vector("normal");
    VUZ::Output.DebugOut("Angle is %f", static_cast<double>(AngleWith(a, b, n)));
}

} // namespace RuraraZuvoda
