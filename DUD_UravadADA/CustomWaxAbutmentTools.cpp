/*
 * Builds the surfaces of an abutment from a model mesh and a margin line: an upper part cut from
 * the model, a skirt from its rim down to the margin, a flat lower cap and, for a positive
 * vertical offset, a platform between the two. Each surface has its own method, and the two
 * GenerateCustomAbutment overloads chain them, one cutting at a height and the other along a
 * second line. The skirt must exist before the platform, which is built from its rims. Failure
 * comes back as false or as an eDezidaSkirtNotSound exception, depending on the method. The
 * commands at the end gather the selection and input and decide what stays in the model.
 */
#include "DUD_UravadADA/CustomWaxAbutmentTools.h"
#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/GeneralTools.h"
#include "DUD_UravadADA/ToolSelection.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_Skirting.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;
using VUZ::CVectorOps;

namespace {

using Regions = VUZ::CZPK_ObjectList<CTriangulation>;

// Heights, cutting planes and raised margins are all measured along z, so the model and the margin
// must already stand upright.
const CPoint3f kUp(0.0f, 0.0f, 1.0f);
// Farthest-candidate searches start from this.
constexpr double kNoneYet = -9999.0;

std::unique_ptr<CTriangulation> NewMesh() { return VUZ::Working<CTriangulation>(); }

// The steps that follow close, flatten or strip a point set in place, so they work on a copy and
// the caller's line stays as it was.
std::unique_ptr<CPointSet> CopyOf(const CPointSet& source)
{
    VUZ::Working<CPointSet> copy;
    copy->Copy(source);
    return copy;
}

std::unique_ptr<CPointSet> ClosedCopy(const CPointSet& source)
{
    auto copy = CopyOf(source);
    copy->Modify.CloseProfile();
    return copy;
}

// Marked noreturn so that code after a failed test, such as the use of an index that must not be
// -1, is known to be unreachable.
[[noreturn]] void SkirtNotSound() { throw CDezidaException(eDezidaSkirtNotSound); }

// Good for comparing distances only, since no root is taken: points 3 and 4 apart along two axes
// give 25, not 5.
double SquaredDistance(const CPoint3f& a, const CPoint3f& b)
{
    const CPoint3f d = a - b;
    return CVectorOps::Dot(d, d);
}

// The skirt from the mesh's open rim down to the first section of the closed margin, in its own
// triangle type, split by type.
void SkirtRegions(const CTriangulation& mesh, const CPointSet& closedMargin, CTriangulation* skirted, Regions* regions)
{
    // Only the first section of the margin is used. The new triangles get a type of their own, and
    // that is what lets the next step tell the skirt from the mesh it hangs on.
    VUZ::CSkirtTris().SkirtTriangulationRadialCentres(mesh, closedMargin.GetSection(0), VUZ::CSkirtTris::OWN_CENTRES,
                                                      skirted);
    skirted->Segment.TypeRegions(regions);
}

// The model's part inside the line, all of type 1, skirted down to the margin and split by type;
// answers that part's centre of mass.
CPoint3f SkirtInsideLine(CTriangulation* model, const CPointSet* line, const CPointSet* margin, CTriangulation* skirted,
                         Regions* regions)
{
    // The cut line is passed on as a modifiable point set, hence the copy.
    auto cut = CopyOf(*line);
    auto inside = NewMesh(), rest = NewMesh();
    CGeneralTools::SplitTrisByPts(model, cut.get(), inside.get(), rest.get());
    auto closed = ClosedCopy(*margin);
    // Taken before the skirt is added, so it is the centre of the inner part alone. Callers
    // measure from it to tell that part's region from the skirt's.
    const CPoint3f g = inside->GetCenMass();
    // The model may carry several types of its own. Without this the inner part would fall into
    // several regions, and callers that expect exactly two would refuse it.
    inside->Modify.SetAllTypes(1);
    SkirtRegions(*inside, *closed, skirted, regions);
    return g;
}

// Where a built surface breaks: pairs of its triangles that cross, and edges run by more than two
// triangles or twice the same way, and triangles without area. A skirt ruled from a rim that the
// margin's centre does not see whole folds through itself; such a surface is refused, not kept.
int SurfaceFaults(const CTriangulation& mesh)
{
    // Corners are stored as indices into this array, so that triangles sharing a point can be
    // matched by number.
    const CPoint3f* pts = mesh.get_Pts();
    std::vector<std::array<int, 3>> corners(static_cast<std::size_t>(mesh.GetNumTris()));
    std::map<std::pair<int, int>, int> runs; // directed edge -> uses
    int faults = 0;
    for (int t = 0; t < mesh.GetNumTris(); ++t) {
        const VUZ::CTriangle& tri = mesh.get_Tris(t);
        std::array<int, 3>& c = corners[static_cast<std::size_t>(t)];
        for (int k = 0; k < 3; ++k)
            c[k] = tri.get_pt(k) ? static_cast<int>(tri.get_pt(k) - pts) : -1;
        // A triangle with a missing or repeated corner counts as one fault and is left out of the
        // area and edge tests, which need three distinct points.
        if (c[0] < 0 || c[1] < 0 || c[2] < 0 || c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) {
            ++faults;
            continue;
        }
        const VUZ::CFoldGuard::Vec n = VUZ::CFoldGuard::Normal(pts[c[0]], pts[c[1]], pts[c[2]]);
        // Only an area of exactly zero counts; a thin sliver passes.
        if (VUZ::CFoldGuard::Dot(n, n) == 0.0)
            ++faults;
        // Two neighbours that face the same way run their shared edge in opposite directions.
        // Triangles 0,1,2 and 0,2,3 use 2 to 0 and 0 to 2, once each. Were the second one 0,3,2,
        // it would run 2 to 0 again, and that second use is a fault.
        for (int k = 0; k < 3; ++k)
            if (++runs[{c[k], c[(k + 1) % 3]}] > 1)
                ++faults;
    }
    // Adds up both directions of an edge, looking at it from its lower index so that it is not
    // counted from both ends. Two uses of 0 to 1 and one of 1 to 0 make three triangles on one
    // edge: one fault here, on top of the one already counted for the repeated direction. The
    // total is thus a measure of damage rather than an exact number of places.
    for (const auto& [edge, uses] : runs) {
        const auto back = runs.find({edge.second, edge.first});
        if (edge.first < edge.second && uses + (back == runs.end() ? 0 : back->second) > 2)
            ++faults;
    }
    // The filter accepts every triangle, so the whole mesh is tested against itself, and each
    // crossing pair reported adds one fault.
    VUZ::ForEachCrossing(
        corners, [pts](int i) -> const CPoint3f& { return pts[i]; }, [](int) { return true; },
        [&faults](int, int) { ++faults; });
    return faults;
}

void Refuse(const char* words)
{
    // The object lives until the end of the function, so the warning is given while the step is
    // marked as failed.
    const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
    VUZ::Output.Warning("%s", words);
}

// Refuses a broken surface in words: the output is emptied and the step fails. A surface cut
// from the model may keep the faults the model had (`inherited`), no more.
bool KeptSound(CTriangulation* out, const char* what, int inherited = 0)
{
    const int faults = SurfaceFaults(*out);
    if (faults <= inherited)
        return true;
    // Emptied before the warning, so the caller never sees the broken surface; KeepIfMade then
    // finds no triangles and drops the entity.
    out->Reset();
    const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
    VUZ::Output.Warning("The %s would cross itself or fold at %d places: no surface made", what, faults);
    return false;
}

// A command's new surface stays in the model only when it holds triangles.
void KeepIfMade(VUZ::ModelEntity<CTriangulation>& out, bool answer, const char* emptyWords)
{
    // The triangle count decides, not the answer: a mesh that holds triangles stays.
    if (out->GetNumTris() > 0)
        return;
    // An empty mesh with a true answer has not been explained to the user yet. After a false
    // answer no words are added here, since the method may already have given its own.
    if (answer)
        Refuse(emptyWords);
    out.Abandon();
}

// The index of the region whose centre of mass lies farthest from the point (first of equals);
// -1 when there is none.
int FarthestRegion(const Regions& regions, const CPoint3f& point)
{
    // Squared distances are never negative, so the first region wins over this start value even
    // when it lies right on the point.
    double best = kNoneYet;
    int found = -1;
    for (int i = 0; i < regions.Count(); ++i) {
        const double d = SquaredDistance(regions.GetAt(i)->GetCenMass(), point);
        if (d > best) {
            best = d;
            found = i;
        }
    }
    return found;
}

// The planar polygon of the section's points (bare), triangulated and written to out.
void FlatCap(const CPointSet& loop, CTriangulation* out, float refineLength)
{
    // Works on a bare copy of the loop, and only its first section is triangulated.
    auto bare = CopyOf(loop);
    bare->Modify.MakeBasic();
    const VUZ::CPointSet_Section& s = bare->GetSection(0);
    VUZ::Working<VUZ::CTriMesh> net;
    net->Triangulate2D(s.GetNumPts(), s.get_Pts(), nullptr, true);
    // A length of 0 switches the refinement off and leaves the plain triangulation of the outline.
    // A mean spacing of 0.1 passes 0.5 and 0.2 as the two lengths.
    if (refineLength > 0.0f)
        net->EdgeBreaker2D(5.0f * refineLength, 2.0f * refineLength, false);
    net->ConvertTo(out);
}

// Reverses the mesh when its first triangle's normal points towards the point.
void FaceAwayFrom(CTriangulation& mesh, const CPoint3f& point)
{
    if (mesh.GetNumTris() == 0)
        return;
    // The first triangle speaks for the whole mesh, so its triangles must already face one way. On
    // a flat cap any point lies in the plane of that triangle, so point 0 will do as the foot of
    // the test.
    const CPoint3f p0 = mesh.get_Pts(0);
    const CPoint3f normal = VUZ::CTrisNms(mesh)[0];
    if (CVectorOps::Dot(point - p0, normal) > 0.0)
        mesh.Modify.SwitchNormals();
}

// The cut of the model at the emergence height over the margin's centre: plane point and normal.
struct HeightPlane {
    CPoint3f point, normal;
};

HeightPlane SplitAtHeight(CTriangulation* model, CPointSet* margin, float emergence, CTriangulation* above,
                          CTriangulation* below)
{
    // The height is counted from the centre of the margin, not from its lowest or highest point: a
    // centre at z = 2 and an emergence of 1.5 put the plane at z = 3.5.
    const CPoint3f c = margin->GetCenMass();
    HeightPlane plane{CPoint3f(c.x, c.y, c.z + emergence), kUp};
    // With no emergence the plane point coincides with the centre and their difference has no
    // direction; the upright normal set above then stands.
    if (emergence > 0.0f)
        plane.normal = (plane.point - c).GetNormalised();
    CGeneralTools::SegmentTrisByPlane(model, plane.point, plane.normal, above, below);
    return plane;
}

} // namespace

CCustomWaxAbutmentTools::CCustomWaxAbutmentTools() = default;
CCustomWaxAbutmentTools::CCustomWaxAbutmentTools(const CCustomWaxAbutmentTools& other) : ::VUZ::CAbstractEntity(other) {}
CCustomWaxAbutmentTools& CCustomWaxAbutmentTools::operator=(const CCustomWaxAbutmentTools& other) { return AssignToolBase(*this, other); }
CCustomWaxAbutmentTools::~CCustomWaxAbutmentTools() = default;

bool CCustomWaxAbutmentTools::GenerateUpperSurface(CTriangulation* model, CPointSet* margin, const float& emergence,
                                                   CTriangulation* out)
{
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // heights.
    if (!model || !margin || !out || !(emergence > 0.0f))
        return false;
    auto rest = NewMesh();
    // The wanted part goes straight into the output; the part below the plane is needed only to
    // complete the split and is dropped on return.
    SplitAtHeight(model, margin, emergence, out, rest.get());
    return true;
}

bool CCustomWaxAbutmentTools::GenerateUpperSurface(CTriangulation* model, CPointSet* limit, CTriangulation* out)
{
    if (!model || !limit || !out)
        return false;
    // This overload follows a drawn line instead of a height. The model's own faults are counted
    // only after the split has succeeded, and the piece may have as many as the model, because it
    // takes its triangles from there.
    auto line = CopyOf(*limit);
    auto rest = NewMesh();
    return CGeneralTools::SplitTrisByPts(model, line.get(), out, rest.get()) &&
           KeptSound(out, "upper surface", SurfaceFaults(*model));
}

bool CCustomWaxAbutmentTools::GenerateSkirtSurface(CTriangulation* model, CPointSet* margin, const float& emergence,
                                                   CTriangulation* out)
{
    if (!model || !margin || !out)
        return false;
    auto above = NewMesh(), rest = NewMesh();
    // Unlike the upper surface, the skirt accepts an emergence of zero or less; the cut then keeps
    // its upright normal.
    const HeightPlane plane = SplitAtHeight(model, margin, emergence, above.get(), rest.get());
    auto closed = ClosedCopy(*margin);
    auto skirted = NewMesh();
    Regions regions(1);
    SkirtRegions(*above, *closed, skirted.get(), &regions);
    bool answer = false;
    // The part cut from the model lies above the plane and the skirt hangs below it, so the first
    // region with its centre on the negative side is taken as the skirt.
    for (int i = 0; i < regions.Count() && !answer; ++i)
        if (CVectorOps::Dot(regions.GetAt(i)->GetCenMass() - plane.point, plane.normal) < 0.0) {
            out->Copy(*regions.GetAt(i));
            answer = true;
        }
    out->Modify.Heal();
    if (!answer)
        Refuse("No part of the model lies above the emergence height over the margin: no surface made");
    // No faults are allowed for here, since the skirt is newly built and inherits none from the
    // model.
    return answer && KeptSound(out, "skirt");
}

bool CCustomWaxAbutmentTools::GenerateSkirtSurface(CTriangulation* model, CPointSet* limit, CPointSet* margin,
                                                   CTriangulation* out)
{
    if (!model || !limit || !margin || !out)
        return false;
    auto skirted = NewMesh();
    Regions regions(1);
    const CPoint3f g = SkirtInsideLine(model, limit, margin, skirted.get(), &regions);
    // The region of the inner part has its centre at or near g, so the farthest region is the
    // skirt. With no regions at all the index is -1 and the method gives up.
    const int far = FarthestRegion(regions, g);
    if (far < 0)
        return false;
    out->Copy(*regions.GetAt(far));
    return KeptSound(out, "skirt");
}

bool CCustomWaxAbutmentTools::GenerateSkirtAndUpperSurfaces(CTriangulation* model, CPointSet* secondMargin,
                                                            CPointSet* baseMargin, CTriangulation* skirt,
                                                            CTriangulation* upper)
{
    // Whatever goes wrong inside, a failed count or an exception from a library call, leaves as
    // the one eDezidaSkirtNotSound. The method therefore returns true or throws, and never answers
    // false.
    try {
        auto skirted = NewMesh();
        Regions regions(1);
        const CPoint3f g = SkirtInsideLine(model, secondMargin, baseMargin, skirted.get(), &regions);
        // One region for the inner part and one for the skirt; with any other number the choice by
        // distance below would have no clear meaning.
        if (regions.Count() != 2)
            SkirtNotSound();
        // With d0 = 0 and d1 = 9, region 0 becomes the upper surface and region 1 the skirt. Equal
        // distances make region 1 the upper one.
        const double d0 = SquaredDistance(regions.GetAt(0)->GetCenMass(), g);
        const double d1 = SquaredDistance(regions.GetAt(1)->GetCenMass(), g);
        // The region nearer the inner part's centre is the upper surface.
        const int upperAt = d1 > d0 ? 0 : 1;
        upper->Copy(*regions.GetAt(upperAt));
        skirt->Copy(*regions.GetAt(1 - upperAt));
        skirt->Modify.Heal();
        upper->Modify.Heal();
        // Both outputs are emptied before the throw, so the caller is not left with an upper
        // surface that has no skirt to go with it.
        if (SurfaceFaults(*skirt) > 0) {
            skirt->Reset();
            upper->Reset();
            SkirtNotSound();
        }
        return true;
    } catch (...) {
        SkirtNotSound();
    }
}

bool CCustomWaxAbutmentTools::GenerateLowerSurface(CPointSet* margin, CTriangulation* out)
{
    if (!margin || !out)
        return false;
    auto copy = CopyOf(*margin);
    // A flat cap needs a single outline of at least three points; several sections or a mere
    // segment are refused.
    if (copy->GetNumSec() != 1 || copy->GetSection(0).GetNumPts() <= 2)
        return false;
    copy->Modify.MakeBasic();
    const VUZ::CPointSet_Section& s = copy->GetSection(0);
    const int n = s.GetNumPts();
    // Mean spacing of consecutive points; the closing segment does not count.
    double sum = 0.0;
    // For the four corners of a unit square the three steps add up to 3 and are divided by 3,
    // giving 1. The result sets the lengths for the cap's refinement, so the triangles follow the
    // density of the margin.
    for (int i = 1; i < n; ++i)
        sum += (s.get_Pts(i) - s.get_Pts(i - 1)).Mag();
    FlatCap(*copy, out, static_cast<float>(sum / (n - 1)));
    out->Modify.Heal();
    return true;
}

bool CCustomWaxAbutmentTools::GeneratePlatformSurface(CPointSet* profile, const float& height, CTriangulation* out)
{
    if (!profile || !out || !(height > 0.0f))
        return false;
    // Closed before it is copied, so that top and bottom have the same number of points in the
    // same order, as the wall between them needs.
    auto bottom = ClosedCopy(*profile);
    auto top = CopyOf(*bottom);
    // The top is laid flat at the absolute height z = height, whatever the z of the profile.
    top->Modify.ProjectToPlane(VUZ::CPlane3f(CPoint3f(0.0f, 0.0f, height), kUp));
    VUZ::Working<CPointSet> both;
    {
        // The list only refers to the two point sets, which stay owned by their pointers. Top goes
        // first, and this order becomes the order of the sections from which the wall is made.
        VUZ::CZPK_ObjectList<CPointSet> order(0);
        order.Add(top.get(), VUZ::OBJLIST_KEEP);
        order.Add(bottom.get(), VUZ::OBJLIST_KEEP);
        both->Merge.Basic(order);
    }
    out->Create.FromOrderedPointSections(*both);
    // Seen from its own centre the wall must face outwards. This is settled on the coarse wall,
    // before the refinement below.
    FaceAwayFrom(*out, out->GetCenMass());

    VUZ::Working<VUZ::CTriMesh> net;
    net->ConvertFrom(out);
    for (int i = 0; i < 3; ++i)
        net->SplitAllEdges(false, 0.5f);
    // Smoothing moves the points and can make a flipped edge a poor choice again, so the flips are
    // repeated after it in each round.
    for (int i = 0; i < 5; ++i) {
        net->PerformAllEdgeFlips();
        net->Smooth(1, true, VUZ::CTriMesh::SMOOTH_FACE_CENTRES);
        net->PerformAllEdgeFlips();
    }
    net->ConvertTo(out);
    return true;
}

bool CCustomWaxAbutmentTools::GeneratePlatformSurface(CTriangulation* skirt, CPointSet* margin, const float& offset,
                                                      const CPoint3f& centre, CTriangulation* out)
{
    // The offset serves only as a condition here; the height itself is already in the skirt, whose
    // lower rim lies on the raised margin.
    if (!skirt || !margin || !out || !(offset > 0.0f))
        return false;
    VUZ::Working<CPointSet> rims;
    skirt->Extract.EdgePointsOrdered(rims.Get(), false);
    // A sound skirt is an open tube with an upper and a lower rim. Any other number of loops means
    // it is torn or closed, and no platform can be built from it.
    if (rims->GetNumSec() != 2)
        SkirtNotSound();
    VUZ::CZPK_ObjectList<CPointSet> loops(1);
    rims->Segment.ByScans(&loops);
    if (loops.Count() != 2)
        SkirtNotSound();
    // Callers pass the centre of the raised margin, where the lower rim lies, so the farthest loop
    // is the skirt's upper rim.
    int far = -1;
    double best = kNoneYet;
    for (int i = 0; i < loops.Count(); ++i) {
        const double d = SquaredDistance(loops.GetAt(i)->GetCenMass(), centre);
        if (d > best) {
            best = d;
            far = i;
        }
    }
    if (far < 0)
        SkirtNotSound();
    auto cap = NewMesh();
    // The cap closes the upper opening, so that the lower rim is the one left for the new skirt to
    // start from. It is not refined.
    FlatCap(*loops.GetAt(far), cap.get(), 0.0f);

    auto capped = NewMesh();
    capped->Copy(*skirt);
    capped->Merge.Ordered(*cap, true);
    // Makes skirt and cap one region, so that the split below yields exactly two: this body and
    // the new piece down to the margin.
    capped->Modify.SetAllTypes(1);
    auto closed = ClosedCopy(*margin);
    Regions regions(1);
    SkirtRegions(*capped, *closed, out, &regions);
    if (regions.Count() != 2)
        SkirtNotSound();
    // The platform hangs under the capped skirt, so the region with the lower centre is taken;
    // equal heights give region 0.
    const int lower = regions.GetAt(1)->GetCenMass().z < regions.GetAt(0)->GetCenMass().z ? 1 : 0;
    // Up to here the output held the whole skirted body; this replaces it with the platform alone.
    out->Copy(*regions.GetAt(lower));
    out->Modify.Heal();
    return true;
}

namespace {

// The margin for the skirt and upper surface: raised to z = v when there is a platform.
std::unique_ptr<CPointSet> RaisedMargin(const CPointSet& margin, float verticalOffset)
{
    auto raised = CopyOf(margin);
    // Every point is laid on the plane z = v, so a margin that rises and falls becomes flat.
    // Without an offset the copy keeps its shape.
    if (verticalOffset > 0.0f)
        raised->Modify.ProjectToPlane(VUZ::CPlane3f(CPoint3f(0.0f, 0.0f, verticalOffset), kUp));
    return raised;
}

bool HasSurfaceMeshes(const sCustomWaxAbutment* record)
{
    // The platform is left out of the test because it is needed only with a positive offset, and
    // the two callers treat a missing one differently.
    return record && record->pSkirt && record->pUpper && record->pLower;
}

} // namespace

bool CCustomWaxAbutmentTools::GenerateCustomAbutment(CPointSet* margin, CTriangulation* model, const float& emergence,
                                                     const float& verticalOffset, sCustomWaxAbutment* record)
{
    if (!margin || !model || !HasSurfaceMeshes(record))
        return false;
    auto raised = RaisedMargin(*margin, verticalOffset);
    // Skirt and upper surface start from the raised margin, the lower cap from the original one;
    // the platform fills the gap between. The chain stops at the first failure and leaves the
    // later meshes untouched.
    bool answer = GenerateSkirtSurface(model, raised.get(), emergence, record->pSkirt) &&
                  GenerateUpperSurface(model, raised.get(), emergence, record->pUpper) &&
                  GenerateLowerSurface(margin, record->pLower);
    if (answer)
        FaceAwayFrom(*record->pLower, record->pUpper->GetCenMass());
    // Runs last because it reads the finished skirt. A positive offset without a platform mesh
    // makes the answer false here.
    if (verticalOffset > 0.0f)
        answer = answer && record->pPlatform &&
                 GeneratePlatformSurface(record->pSkirt, margin, verticalOffset, raised->GetCenMass(), record->pPlatform);
    return answer;
}

bool CCustomWaxAbutmentTools::GenerateCustomAbutment(CPointSet* baseMargin, CTriangulation* model,
                                                     CPointSet* secondMargin, const float& verticalOffset,
                                                     sCustomWaxAbutment* record)
{
    if (!baseMargin || !model || !secondMargin || !HasSurfaceMeshes(record))
        return false;
    auto raised = RaisedMargin(*baseMargin, verticalOffset);
    // A skirt that is not sound leaves this overload as an exception, not as a false answer, so
    // callers must be ready for both.
    bool answer = GenerateSkirtAndUpperSurfaces(model, secondMargin, raised.get(), record->pSkirt, record->pUpper) &&
                  GenerateLowerSurface(baseMargin, record->pLower);
    if (answer)
        FaceAwayFrom(*record->pLower, record->pUpper->GetCenMass());
    // Here a missing platform mesh just skips the step and keeps the answer, unlike in the
    // overload with an emergence height.
    if (verticalOffset > 0.0f && record->pPlatform)
        answer = answer && GeneratePlatformSurface(record->pSkirt, baseMargin, verticalOffset, raised->GetCenMass(),
                                                   record->pPlatform);
    return answer;
}

bool CCustomWaxAbutmentTools::MergeAllAbutmentSurfaces(sCustomWaxAbutment* record, CTriangulation* out)
{
    if (!record || !out)
        return false;
    VUZ::CZPK_ObjectList<CTriangulation> parts(0);
    // Null parts are passed over, so a record without a platform still merges. The parts stay with
    // their owners and the output gets the joined mesh.
    for (CTriangulation* part : {record->pUpper, record->pSkirt, record->pPlatform, record->pLower})
        if (part)
            parts.Add(part, VUZ::OBJLIST_KEEP);
    out->Merge.Ordered(parts, true);
    // The surfaces are made apart and may face opposite ways where they meet.
    if (SurfaceFaults(*out) > 0)
        out->Modify.UnifyNormals();
    return true;
}

// ---- commands ----

namespace {

bool SinglePointSet(const VUZ::CEntityListSelected<CPointSet>& sets)
{
    return SelectedOne(sets, "No point set selected", "Single point set only");
}

} // namespace

void CCustomWaxAbutmentTools::GeneratePlatformSurface_GUI()
{
    const VUZ::CEntityListSelected<CPointSet> sets;
    if (!SinglePointSet(sets))
        return;
    const float h = VUZ::Input.GetFloat("Enter the vertical offset distance");
    VUZ::ModelEntity<CTriangulation> out;
    GeneratePlatformSurface(sets[0], h, out.Get());
}

void CCustomWaxAbutmentTools::GenerateSkirtSurface_GUI()
{
    const VUZ::CEntityListSelected<CPointSet> sets;
    const VUZ::CEntityListSelected<CTriangulation> tris;
    if (!SinglePointSet(sets) || !SingleMesh(tris))
        return;
    const float e = VUZ::Input.GetFloat("Enter the vertical Emergence length");
    VUZ::ModelEntity<CTriangulation> out;
    // The surface is built while the arguments are evaluated, so KeepIfMade already sees the
    // finished or emptied mesh.
    KeepIfMade(out, GenerateSkirtSurface(tris[0], sets[0], e, out.Get()), "The skirt is empty: no surface made");
}

void CCustomWaxAbutmentTools::GenerateUpperSurface_GUI()
{
    const VUZ::CEntityListSelected<CPointSet> sets;
    const VUZ::CEntityListSelected<CTriangulation> tris;
    if (!SinglePointSet(sets) || !SingleMesh(tris))
        return;
    VUZ::ModelEntity<CTriangulation> out;
    // The command uses the overload with a line, so it asks for no height.
    KeepIfMade(out, GenerateUpperSurface(tris[0], sets[0], out.Get()),
               "No part of the model lies inside the line: no surface made");
}

void CCustomWaxAbutmentTools::GenerateLowerSurface_GUI()
{
    const VUZ::CEntityListSelected<CPointSet> sets;
    if (!SinglePointSet(sets))
        return;
    VUZ::ModelEntity<CTriangulation> out;
    GenerateLowerSurface(sets[0], out.Get());
}

void CCustomWaxAbutmentTools::GenerateCustomAbutment_GUI()
{
    const VUZ::CEntityListSelected<CPointSet> sets;
    const VUZ::CEntityListSelected<CTriangulation> tris;
    if (sets.Size() == 0 || sets.Size() > 2) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("%s", sets.Size() == 0 ? "No point set selected" : "Max 2 point sets only");
        return;
    }
    if (!SingleMesh(tris))
        return;
    // The holders unlock the five on every way out, a passing eDezidaSkirtNotSound included: they stay in
    // the model as after a false answer.
    VUZ::ModelEntity<CTriangulation> upper, skirt, platform, lower, merged;
    // The record only borrows the meshes; the holders above own them and must outlive its use.
    sCustomWaxAbutment record;
    record.pPlatform = platform.Get();
    record.pSkirt = skirt.Get();
    record.pUpper = upper.Get();
    record.pLower = lower.Get();
    const float v = VUZ::Input.GetFloat("Enter vertical offset");
    // The order of selection decides the roles: the first set is the base margin and the second
    // the line that cuts the model. With one set the cut is made at a height, which only then has
    // to be asked for.
    if (sets.Size() == 2) {
        VUZ::Output.Warning("The points order is assumed as base followed by sec margin");
        GenerateCustomAbutment(sets[0], tris[0], sets[1], v, &record);
    } else {
        const float e = VUZ::Input.GetFloat("Enter emergence length");
        GenerateCustomAbutment(sets[0], tris[0], e, v, &record);
    }
    upper->SetName("Upper Surface");
    skirt->SetName("Skirted Surface");
    platform->SetName("Platform Surface");
    lower->SetName("Lower Surface");
    merged->SetName("Custom Wax Abutment");
    MergeAllAbutmentSurfaces(&record, merged.Get());
    // Surfaces sound each on its own may still pass through one another; such an abutment is
    // refused whole. What the model itself had may stay.
    const int faults = SurfaceFaults(*merged.Get());
    // The merged mesh contains triangles from the model, so it is measured against the model's own
    // fault count and refused only when it has more.
    if (faults > SurfaceFaults(*tris[0])) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("The abutment's surfaces would cross one another or fold at %d places: no surface made",
                            faults);
        // The single surfaces go together with the merged one, so a refused abutment leaves none
        // of its pieces behind in the model.
        for (VUZ::ModelEntity<CTriangulation>* made : {&upper, &skirt, &platform, &lower, &merged})
            made->Abandon();
    }
}

} // namespace RuraraZuvoda
