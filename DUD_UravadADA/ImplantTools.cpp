/*
 * Builds pins by revolving a profile and joins them to a framework mesh along a given axis. The
 * three joining methods follow one course: cut the mesh with cylinders round the axis, split the
 * cut into connected regions, pick some by distance or reach, join the pin to an open loop with a
 * skirt, and merge the parts. Triangle types are the working marks that decide what is grown,
 * smoothed, cut out or pushed outwards, so the order of retyping matters. The commands at the end
 * take the selections, and JoinPins hands each result on as the model for the next pin.
 */
#include "DUD_UravadADA/ImplantTools.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_Skirting.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace RuraraZuvoda {

using VUZ::CPoint3d;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;
using VUZ::CVector;

namespace {

using Regions = VUZ::CZPK_ObjectList<CTriangulation>;

// Candidate searches start from these: a centre 100 or more away never counts.
constexpr double kFarSq = 9999.0;

std::unique_ptr<CTriangulation> NewMesh() { return VUZ::Working<CTriangulation>(); }
std::unique_ptr<CPointSet> NewPoints() { return VUZ::Working<CPointSet>(); }

CPoint3f ToFloat(const CPoint3d& p)
{
    return CPoint3f(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

// The components are widened before multiplying, so products and sum are formed in double.
double Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// Returns false after writing the message, so a refusing step can report and leave in one return
// statement.
bool Fails(const char* message)
{
    VUZ::Output.DebugOut("%s", message);
    return false;
}

void TypeEdgeTriangles(CTriangulation& t, int type)
{
    for (int i = 0; i < t.GetNumTris(); ++i)
        if (t.Analyse.IsTriangleOnEdge(t.get_Tris(i)))
            t.get_Tris(i).set_type(type);
}

// The index of the list's entity whose centre of mass lies nearest the point (first of equals),
// -1 when none is nearer than the search's start.
template <class T>
int NearestByCentre(const VUZ::CZPK_ObjectList<T>& list, CPoint3f point, int skip = -1)
{
    double best = kFarSq;
    int found = -1;
    for (int i = 0; i < list.Count(); ++i) {
        if (i == skip)
            continue;
        // Strict comparison keeps the earlier entity on a tie. With squared distances 4, 1 and 1
        // the answer is index 1; with skip set to 1 it is index 2.
        const double d = VUZ::DistanceSquared(list.GetAt(i)->GetCenMass(), point);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

// Healing leaves every type at its default: the triangles whose three corners are all points of
// the part (by position) take the type back.
void RetypePartTriangles(CTriangulation& mesh, const CTriangulation& part, int type)
{
    // The positions are sorted once so that each lookup is a binary search. Matching is exact on
    // all three floats: a point shifted even slightly no longer counts as the part's.
    std::vector<std::array<float, 3>> points;
    points.reserve(static_cast<std::size_t>(part.GetNumPts()));
    for (int i = 0; i < part.GetNumPts(); ++i) {
        const CPoint3f& p = part.get_Pts(i);
        points.push_back({p.x, p.y, p.z});
    }
    std::sort(points.begin(), points.end());
    const auto inPart = [&](const CPoint3f* p) {
        return std::binary_search(points.begin(), points.end(), std::array<float, 3>{p->x, p->y, p->z});
    };
    for (int i = 0; i < mesh.GetNumTris(); ++i) {
        VUZ::CTriangle& tri = mesh.get_Tris(i);
        if (inPart(tri.get_pt(0)) && inPart(tri.get_pt(1)) && inPart(tri.get_pt(2)))
            tri.set_type(type);
    }
}

// The merger takes the part, then every region but the one skipped (none for -1).
void AddAllBut(VUZ::CTriangulation_Merge_Parts& merger, const CTriangulation& part, const Regions& regions, int skip)
{
    merger.Add(part);
    for (int i = 0; i < regions.Count(); ++i)
        if (i != skip)
            merger.Add(*regions.GetAt(i));
}

// The count doubles as the test for closedness: 0 means no open boundary. The ordered points stay
// in loops for the caller.
int OpenLoops(const CTriangulation& t, CPointSet* loops)
{
    t.Extract.EdgePointsOrdered(loops, false);
    return loops->GetNumSec();
}

} // namespace

CImplantTools::CImplantTools() = default;
CImplantTools::CImplantTools(const CImplantTools& other) : ::VUZ::CAbstractEntity(other) {}
CImplantTools& CImplantTools::operator=(const CImplantTools& other) { return AssignToolBase(*this, other); }
CImplantTools::~CImplantTools() = default;

void CImplantTools::BuildPinMesh(const CPointSet& profile, CPoint3f direction, CPoint3f place,
                                 CTriangulation* out) const
{
    // The pin is made about the Z axis at the origin and only then turned and moved. The turn is
    // about the origin, so translating first would swing the pin away from its place.
    out->Create.FromRevolvedProfile(profile, CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f(0.0f, 0.0f, 1.0f), 0.07f);
    out->Modify.SwitchNormals();
    VUZ::CMatrix4 turn;
    VUZ::CQuaternion(CPoint3f(0.0f, 0.0f, 1.0f), direction).ConvertToMatrix(&turn);
    out->Modify.Transform(turn);
    out->Modify.Translate(place.x, place.y, place.z);
}

void CImplantTools::GenerateModelPin(const CPointSet& profile, const CVector& axis, float size,
                                     CTriangulation* output) const
{
    if (!output)
        return;
    // Unlike BuildPinMesh, this revolves straight about the given axis, so the profile must
    // already lie in position beside that axis.
    output->Create.FromRevolvedProfile(profile, ToFloat(axis.GetOrigin()), ToFloat(axis.GetDirection()), size);
    output->Modify.SwitchNormals();
}

bool CImplantTools::CreateNewModelPin()
{
    const float bore = VUZ::Input.GetFloat("Enter Counter Bore Diameter without tolerance: ");
    const float mount = VUZ::Input.GetFloat("Enter Mounting surface diameter without tolerance: ");
    // 0.1 is the fitting tolerance on each diameter.
    const float c = -(bore + 0.1f) / 2.0f, m = -(mount + 0.1f) / 2.0f;
    // Negative half diameters put the outline on the minus X side. For a bore of 4 and a mount of
    // 5, c is -2.05 and m is -2.55: the outline runs at height 0.25 out to -2.55 and then down to
    // 0.
    VUZ::ModelEntity<CPointSet> profile;
    for (const CPoint3f& p :
         {CPoint3f(0.0f, 0.0f, 0.25f), CPoint3f(c, 0.0f, 0.25f), CPoint3f(m, 0.0f, 0.25f), CPoint3f(m, 0.0f, 0.0f)})
        profile->Modify.AddPoint(p.x, p.y, p.z, false);
    return false;
}

void CImplantTools::ExtendTrisByTypeToCylinder(CTriangulation* mesh, const CVector& axis, const float& radius,
                                               const int& type) const
{
    if (!mesh)
        return;
    const CPoint3f origin = ToFloat(axis.GetOrigin()), direction = ToFloat(axis.GetDirection());
    const double r2 = static_cast<double>(radius) * radius;
    for (int i = 0; i < mesh->GetNumTris(); ++i) {
        VUZ::CTriangle& tri = mesh->get_Tris(i);
        if (tri.get_type() != type)
            continue;
        for (int k = 0; k < 3; ++k) {
            CPoint3f& p = *tri.get_pt(k);
            CPoint3f foot;
            // The distance is squared, hence the squared radius. Corners at or beyond the radius
            // stay, so a corner shared by several triangles hardly moves when it is met again.
            if (VUZ::CDistance::PointToLineSq(p, origin, direction, &foot) >= r2)
                continue;
            CPoint3f away = p - foot;
            // The push is radial and keeps the height along the axis: a corner 1.5 away with
            // radius 3 is scaled by 2 and lands 3 away. A corner exactly on the axis has no
            // direction to go, so it stays, which also avoids a division by zero.
            const double length = away.Mag();
            if (length > 0.0)
                p = foot + away * static_cast<float>(radius / length);
        }
    }
}

bool CImplantTools::ExtendAndStitchModelPin(const CTriangulation& model, const CVector& axis, const CPointSet& profile,
                                            const float& holeRadius, const float& joinRadius, CTriangulation* output)
{
    const float r1 = holeRadius, r2 = joinRadius;
    // The negated form refuses equal radii and NaN as well. Output is still untouched here; later
    // failures leave it holding a copy of the model, possibly with small holes filled.
    if (!(r1 < r2) || !output)
        return false;

    // Output is cleared before the model is read, so the two must be different meshes.
    output->Reset();
    output->Copy(model);
    auto loops = NewPoints();
    // The steps below work on the open loops that the cuts make, and a hole already in the model
    // would mix with them. Small holes get one attempt at filling; a model still open after that
    // is refused.
    if (OpenLoops(*output, loops.get()) > 0) {
        output->Modify.FillSmallHoles(nullptr);
        if (OpenLoops(*output, loops.get()) > 0)
            return Fails("Input model contain open edges");
    }

    const CPoint3f axisOrigin = ToFloat(axis.GetOrigin());
    const CPoint3f stored = ToFloat(axis.GetDirection());
    // d is the unit direction for cutting and placing, while stored keeps the axis's own length.
    // Further down o may move along the axis, but pinPlace stays at the axis origin, so the pin
    // does not follow it.
    CPoint3f d = stored;
    d.Normalise();
    const CPoint3f back = stored * -1.0f;
    CPoint3f o = axisOrigin;
    const CPoint3f pinPlace = axisOrigin;

    auto inside = NewMesh(), outside = NewMesh();
    output->Segment.ByCylinderBoundary(axisOrigin, d, (r1 + r2) / 2.0f, inside.get(), outside.get());

    {
        auto vertices = NewPoints();
        inside->Extract.Vertices(vertices.get());
        CPoint3f farBack = vertices->Analyse.ComputeFarthestPointAlongDirection(back);
        const CPoint3f farFront = vertices->Analyse.ComputeFarthestPointAlongDirection(d);
        CPoint3f foot;
        VUZ::CDistance::PointToLineSq(farFront, o, stored, &foot);
        // A negative product means that even the frontmost point of the cut lies behind the
        // origin. o then moves back to that point's foot, so that the nearest-to-o searches start
        // level with the mesh.
        if (Dot(foot - o, stored) < 0.0)
            o = foot;
        // farBack becomes its own foot, so the bottom is looked for from the axis and not from a
        // point off to one side.
        VUZ::CDistance::PointToLineSq(farBack, o, stored, &foot);
        farBack = foot;

        auto regions = std::make_unique<Regions>(1);
        inside->Segment.ConnectedRegions(regions.get());
        // Fewer than two pieces means the cut has not separated the two ends, so narrower
        // cylinders are tried: with radii 1 and 3 the cuts are at 2, 1 and 0.5. inside, outside
        // and regions are rebuilt together, because the merge below needs all three from the same
        // radius.
        for (const float radius : {r1, r1 / 2.0f}) {
            if (regions->Count() >= 2)
                break;
            inside = NewMesh();
            outside = NewMesh();
            output->Segment.ByCylinderBoundary(axisOrigin, d, radius, inside.get(), outside.get());
            regions = std::make_unique<Regions>(1);
            inside->Segment.ConnectedRegions(regions.get());
        }
        if (regions->Count() < 2)
            return Fails("Top and bottom portions are not found");
        const int top = NearestByCentre(*regions, o);
        if (top < 0)
            return Fails("Top edge points not found..");
        // Leaving top out keeps one region from serving as both ends.
        const int bottom = NearestByCentre(*regions, farBack, top);
        if (bottom < 0)
            return Fails("Bottom edge points not found..");

        VUZ::CTriangulation_Merge_Parts kept;
        kept.Add(*outside);
        for (int i = 0; i < regions->Count(); ++i)
            if (i != top && i != bottom)
                kept.Add(*regions->GetAt(i));
        auto merged = NewMesh();
        kept.ConstructTriangulation(merged.get());
        inside = std::move(merged);
    }
    // This refers to the mesh that inside owns, so inside must not be given another mesh from here
    // on.
    CTriangulation& framework = *inside; // "Final": the body with the pin's portions cut away
    framework.SetName("Final");

    auto topEdge = NewPoints();
    topEdge->SetName("Top Edge Pts");
    {
        Regions regions(1);
        framework.Segment.ConnectedRegions(&regions);
        if (regions.Count() == 0)
            return Fails("No tris found");
        // Only the region with the most points goes on as the body; other connected pieces are
        // dropped.
        int largest = 0;
        for (int i = 1; i < regions.Count(); ++i)
            if (regions.GetAt(i)->GetNumPts() > regions.GetAt(largest)->GetNumPts())
                largest = i;
        CTriangulation& region = *regions.GetAt(largest);
        // Two loops are accepted as they are, one for each removed end. With more, small holes are
        // filled and the loops read again, since filling changes them.
        if (OpenLoops(region, topEdge.get()) > 2) {
            region.Modify.FillSmallHoles(nullptr);
            OpenLoops(region, topEdge.get());
        }

        VUZ::CTriangulation_Merge_Parts merger;
        merger.Add(region);
        VUZ::CZPK_ObjectList<CPointSet> perLoop(1);
        topEdge->Segment.ByScans(&perLoop);
        // The loop nearest o stays open to take the pin; the others are each closed with a cap.
        const int open = NearestByCentre(perLoop, o);
        if (open < 0)
            return Fails("No tris found");
        for (int i = 0; i < perLoop.Count(); ++i) {
            if (i == open)
                continue;
            CPointSet& loop = *perLoop.GetAt(i);
            // The centre is taken before the loop is changed, so neither closing it nor adding the
            // point can shift it.
            const CPoint3f centre = loop.GetCenMass();
            loop.Modify.CloseProfile();
            loop.Modify.AddPoint(centre.x, centre.y, centre.z, true);
            auto cap = NewMesh();
            cap->Create.FromOrderedPointSections(loop);
            merger.Add(*cap);
        }
        merger.ConstructTriangulation(&framework);
        // The open loop is copied out because perLoop does not outlive this block.
        topEdge->Copy(*perLoop.GetAt(open));
    }
    if (topEdge->GetNumSec() != 1) {
        framework.Modify.FillSmallHoles(nullptr);
        if (OpenLoops(framework, topEdge.get()) != 1)
            return Fails("Top edge points is not found");
    }

    // From here 30 is the body and 10 a band along the open edge, grown in five single steps. The
    // band is then left out, which moves the edge back from the cut.
    framework.Modify.SetAllTypes(30);
    TypeEdgeTriangles(framework, 10);
    for (int i = 0; i < 5; ++i)
        framework.Modify.ExpandTypeRegion(1, 10, -1);
    {
        const char* noFinal = "Unable to find the required final triangulation";
        Regions byType(1);
        framework.Segment.TypeRegions(&byType);
        // Two regions are expected, the band and the rest. When the band has covered the whole
        // mesh, no region of type 30 is left and the join is refused.
        if (byType.Count() != 2)
            return Fails(noFinal);
        CTriangulation* body = nullptr;
        for (int i = 0; i < byType.Count() && !body; ++i)
            if (byType.GetAt(i)->GetNumTris() > 0 && byType.GetAt(i)->get_Tris(0).get_type() == 30)
                body = byType.GetAt(i);
        if (!body)
            return Fails(noFinal);
        // A triangle with all three corners on the new edge is set apart as 40, so that the copy
        // of the type 30 part leaves it behind. Only types change in this loop, so the edge tests
        // see the same mesh throughout.
        for (int i = 0; i < body->GetNumTris(); ++i) {
            VUZ::CTriangle& tri = body->get_Tris(i);
            if (body->Analyse.IsTriangleOnEdge(tri) && body->Analyse.IsPointOnEdge(tri.get_pt(0)) &&
                body->Analyse.IsPointOnEdge(tri.get_pt(1)) && body->Analyse.IsPointOnEdge(tri.get_pt(2)))
                tri.set_type(40);
        }
        Regions again(1);
        body->Segment.TypeRegions(&again);
        CTriangulation* kept = nullptr;
        for (int i = 0; i < again.Count() && !kept; ++i)
            if (again.GetAt(i)->GetNumTris() > 0 && again.GetAt(i)->get_Tris(0).get_type() == 30)
                kept = again.GetAt(i);
        // Every triangle of the body on the open edge: nothing is left to join the pin to.
        if (!kept)
            return Fails(noFinal);
        framework.Copy(*kept);
    }
    // Trimming has made a new border, so the loop read earlier is out of date. There must be
    // exactly one, as only section 0 is handed to the skirt.
    if (OpenLoops(framework, topEdge.get()) != 1)
        return Fails("Unable to find the top edge points to stitch pin");
    // The earlier type 10 triangles went with the old band, so the new border is marked afresh.
    TypeEdgeTriangles(framework, 10);

    auto pin = NewMesh();
    pin->SetName("Generated Model Pin");
    BuildPinMesh(profile, d, pinPlace, pin.get());
    pin->Modify.SetAllTypes(20);

    topEdge->Modify.CloseProfile();
    auto skirted = NewMesh();
    skirted->SetName("Skirted Pin");
    VUZ::CSkirtTris().SkirtTriangulation(*pin, topEdge->GetSection(0), skirted.get(), 0);
    skirted->Modify.Heal();
    // The pin gets its 20 back first and the border its 10 afterwards, so that 10 wins where both
    // apply. The growth that follows is given 20 as its last argument and so depends on the pin
    // carrying it.
    RetypePartTriangles(*skirted, *pin, 20);
    TypeEdgeTriangles(*skirted, 10);
    for (int i = 0; i < 100; ++i)
        skirted->Modify.ExpandTypeRegion(1, 10, 20);

    // The body's band is grown before the merge, while the mesh holds nothing of the pin. After
    // it, the type 10 areas of both meshes are widened and smoothed as one zone.
    for (int i = 0; i < 20; ++i)
        framework.Modify.ExpandTypeRegion(1, 10, -1);
    framework.Merge.Ordered(*skirted, true);

    // Widening to the join radius comes before the smoothing passes, so they work on the corners
    // in their new places.
    ExtendTrisByTypeToCylinder(&framework, axis, r2, 10);
    framework.Modify.ExpandTypeRegion(5, 10, 20);
    for (int i = 0; i < 10; ++i)
        framework.Modify.SmoothByType(1, 10, true);

    output->Copy(framework);
    output->Modify.UnifyNormals();
    return true;
}

bool CImplantTools::StitchModelPin(const CTriangulation& model, const CVector& axis, const CPointSet& profile,
                                   float holeRadius, float joinRadius, CTriangulation* output) const
{
    if (!output)
        return false;
    // From here on a false result leaves output reset, since only the last merge writes to it. The
    // model must be another mesh, because it is read after this.
    output->Reset();
    const float r1 = holeRadius, r2 = joinRadius;
    if (!(r1 < r2))
        return false;
    const CPoint3f o = ToFloat(axis.GetOrigin());
    CPoint3f d = ToFloat(axis.GetDirection());
    d.Normalise();

    auto body = NewMesh(); // the model without the hole through it
    model.Segment.ByCylinderBoundary(o, d, r1, nullptr, body.get());
    auto ring = NewMesh(), rest = NewMesh();
    // The second cut is made in what the first left over, so ring holds surface between the two
    // radii and rest what lies beyond the join radius.
    body->Segment.ByCylinderBoundary(o, d, r2, ring.get(), rest.get());
    Regions regions(1);
    ring->Segment.ConnectedRegions(&regions);

    // The base ring: of the regions bounded by two loops, the one reaching farthest along the axis.
    int base = -1;
    {
        double best = -1e9;
        auto loops = NewPoints(), vertices = NewPoints();
        for (int i = 0; i < regions.Count(); ++i) {
            CTriangulation& region = *regions.GetAt(i);
            // A ring round the hole has an inner and an outer loop; a piece with another count
            // cannot be the base. The reach may be negative: with rings at -2 and 5 the one at 5
            // is taken, but one at -2 alone also qualifies.
            if (OpenLoops(region, loops.get()) != 2)
                continue;
            region.Extract.Vertices(vertices.get());
            const CPoint3f p = vertices->Analyse.ComputeFarthestPointAlongDirection(d);
            const double t = Dot(p - o, d) / Dot(d, d);
            if (t > best) {
                best = t;
                base = i;
            }
        }
    }
    if (base < 0)
        return false;
    {
        VUZ::CTriangulation_Merge_Parts kept;
        AddAllBut(kept, *rest, regions, base);
        kept.ConstructTriangulation(body.get());
    }

    auto edges = NewPoints();
    // With the base ring gone, a closed model pierced right through has two openings: the wide one
    // where the ring was and the hole's rim at the other end. Another count gives no clear pair to
    // join and cap.
    if (OpenLoops(*body, edges.get()) != 2)
        return Fails("More that two edges found for closing and joining");
    VUZ::CZPK_ObjectList<CPointSet> loops(1);
    edges->Segment.ByScans(&loops);
    // The loop nearer the axis origin takes the pin and the other the cap. On equal distances the
    // second loop counts as near.
    const bool firstNear = (o - loops.GetAt(0)->GetCenMass()).Mag() < (o - loops.GetAt(1)->GetCenMass()).Mag();
    CPointSet& nearLoop = *loops.GetAt(firstNear ? 0 : 1);
    CPointSet& farLoop = *loops.GetAt(firstNear ? 1 : 0);

    auto pin = NewMesh();
    BuildPinMesh(profile, d, o, pin.get());
    auto skirted = NewMesh();
    VUZ::CSkirtTris().SkirtTriangulation(*pin, nearLoop.GetSection(0), skirted.get(), 0);
    const CPoint3f centre = farLoop.GetCenMass();
    farLoop.Modify.AddPoint(centre.x, centre.y, centre.z, true);
    auto cap = NewMesh();
    cap->Create.FromOrderedPointSectionsUsingAnchorPoints(farLoop);

    VUZ::CTriangulation_Merge_Parts joined;
    joined.Add(*body);
    joined.Add(*skirted);
    joined.Add(*cap);
    joined.ConstructTriangulation(output);
    // Body, skirt and cap are made separately, so their facing is brought into line only once they
    // are one mesh.
    output->Modify.UnifyNormals();
    return true;
}

int ModelPinZone(double s, double h, float joinRadius, double reach)
{
    // s is a squared distance, so the 0.1 widens the square and not the radius: a join radius of 3
    // gives 9.1, about 3.02 from the axis. Inside that limit, with a reach of 10, height 6 gives
    // 30, height 4 gives 20 and height 2 gives 10. Exactly half the reach still gives 20.
    const double outer = static_cast<double>(joinRadius) * joinRadius + 0.1;
    if (!(s < outer))
        return 60;
    if (h > 0.5 * reach)
        return 30;
    if (h > 0.3 * reach)
        return 20;
    return 10;
}

namespace {

// The first region whose first triangle has the type; null when none.
CTriangulation* FirstRegionOfType(const Regions& regions, int type)
{
    // The first triangle speaks for the whole region, which relies on regions of a single type.
    // The pointer is borrowed from the list and must not outlive it.
    for (int i = 0; i < regions.Count(); ++i) {
        CTriangulation* region = regions.GetAt(i);
        if (region->GetNumTris() > 0 && region->get_Tris(0).get_type() == type)
            return region;
    }
    return nullptr;
}

CPoint3f AwayFromAxis(const CPoint3f& p, const CPoint3f& foot, float distance)
{
    // This sets the distance from the axis and does not add to it: given 3.1, points 1 and 2.5
    // away both end 3.1 away, each at its own height and angle.
    CPoint3f away = p - foot;
    away.Normalise();
    return foot + away * distance;
}

// Every triangle at the point whose flag is clear takes the type (and the colour, when given).
void TypeTrianglesAtPoint(CTriangulation& t, int point, int type, const VUZ::CZPK_Colour* colour, bool stick)
{
    const VUZ::CPtsToTris_Element& row = t.PtsToTris[point];
    for (int r = 0; r < row.Count(); ++r) {
        VUZ::CTriangle& tri = *row[r];
        if (tri.get_flag())
            continue;
        if (colour)
            tri.SetColour(*colour);
        // Without stick, a triangle ends with the type of whichever of its points is visited last.
        // With stick it is closed to later points: one typed 30 through a first corner can still
        // become 10 through the next, but does not change back.
        tri.set_type(type);
        if (stick)
            tri.set_flag(true);
    }
}

// A base triangle next to the middle zone becomes 50, one next to the outside 70.
void ClassifyBaseTriangles(CTriangulation& t)
{
    for (int i = 0; i < t.GetNumTris(); ++i) {
        VUZ::CTriangle& tri = t.get_Tris(i);
        if (tri.get_type() != 10)
            continue;
        bool done = false;
        for (int k = 0; k < 3 && !done; ++k) {
            const VUZ::CPtsToTris_Element& row = t.PtsToTris[t.Analyse.GetPointIndex(tri.get_pt(k))];
            for (int r = 0; r < row.Count(); ++r) {
                // Only 20 and 60 are looked for, so triangles already turned into 50 or 70 do not
                // spread their new type. At each corner the first 20 or 60 found decides; 50 is
                // final, while 70 can still become 50 through a later corner.
                const int type = row[r]->get_type();
                if (type == 20) {
                    tri.set_type(50);
                    done = true;
                    break;
                }
                if (type == 60) {
                    tri.set_type(70);
                    break;
                }
            }
        }
    }
}

} // namespace

bool CImplantTools::EncompassModelPinWithinFramework(const CTriangulation& framework, const CVector& axis,
                                                     const CPointSet& profile, const float& holeRadius,
                                                     const float& joinRadius, CTriangulation* output)
{
    if (!output)
        return false;
    const float r1 = holeRadius, r2 = joinRadius;
    output->Reset();
    output->Copy(framework);
    const CPoint3f o = ToFloat(axis.GetOrigin());
    const CPoint3f stored = ToFloat(axis.GetDirection());
    CPoint3f d = stored;
    d.Normalise();

    auto inside = NewMesh(), outside = NewMesh();
    output->Segment.ByCylinderBoundary(o, d, r2, inside.get(), outside.get());
    CPoint3f farBack, farFront;
    {
        auto vertices = NewPoints();
        inside->Extract.Vertices(vertices.get());
        farBack = vertices->Analyse.ComputeFarthestPointAlongDirection(stored * -1.0f);
        farFront = vertices->Analyse.ComputeFarthestPointAlongDirection(d);
    }
    // This is the full distance to the farthest point, sideways offset included: 10 back and 2
    // aside gives about 10.2. The zone limits are fractions of it.
    const double reach = (o - farBack).Mag();

    // Zones along the axis; a base triangle keeps its zone (its flag is set).
    output->Modify.SetAllTypes(40);
    // Flags must start clear, or TypeTrianglesAtPoint would pass the triangles over.
    output->Modify.SetAllFlags(false);
    {
        const VUZ::CZPK_Colour base(0.0f, 1.0f, 1.0f), middle(1.0f, 1.0f, 0.0f), top(1.0f, 0.0f, 1.0f);
        const double inner = static_cast<double>(r1) * r1 + 0.1;
        for (int i = 0; i < output->GetNumPts(); ++i) {
            CPoint3f& p = output->get_Pts(i);
            CPoint3f foot;
            const double s = VUZ::CDistance::PointToLineSq(p, axis.GetOrigin(), axis.GetDirection(), &foot);
            // The height is an unsigned distance from o, so points equally far in front of and
            // behind the origin share a zone.
            const int zone = ModelPinZone(s, (foot - o).Mag(), r2, reach);
            if (zone == 60) {
                TypeTrianglesAtPoint(*output, i, 60, nullptr, false);
                continue;
            }
            // Writing through p moves the mesh point itself. Base points all go to just beyond the
            // join radius; points of the other two zones move only when they lie within about the
            // hole radius. With radii 1 and 3 they land 3.1 and 1.1 from the axis.
            if (zone == 10)
                p = AwayFromAxis(p, foot, r2 + 0.1f);
            else if (s < inner)
                p = AwayFromAxis(p, foot, r1 + 0.1f);
            TypeTrianglesAtPoint(*output, i, zone, zone == 10 ? &base : zone == 20 ? &middle : &top, zone == 10);
        }
        // The points were moved in place, so the cache is told once, after the last move.
        output->Cache.OnPtsModify();
    }
    output->Modify.SmoothByType(2, 10, true);
    // Classifying looks for type 20 neighbours, which a loop below turns into 50, so it has to run
    // before that loop.
    ClassifyBaseTriangles(*output);
    output->Modify.ExpandTypeRegion(10, 70, -1);
    output->Modify.SmoothByType(20, 70, false);
    // The middle zone joins the base triangles beside it as 50, so the next passes smooth the two
    // as one zone.
    for (int i = 0; i < output->GetNumTris(); ++i)
        if (output->get_Tris(i).get_type() == 20)
            output->get_Tris(i).set_type(50);
    output->Modify.SmoothByType(25, 50, true);
    output->Modify.SmoothByType(10, 10, true);
    output->Modify.SmoothByType(2, 50, true);
    output->Modify.SmoothByType(10, 30, true);
    output->Modify.SetAllFlags(true);
    for (int i = 0; i < output->GetNumTris(); ++i) {
        VUZ::CTriangle& tri = output->get_Tris(i);
        if (tri.get_type() == 50)
            tri.SetColour(VUZ::CZPK_Colour(1.0f, 0.0f, 0.0f));
        else if (tri.get_type() == 70)
            tri.SetColour(VUZ::CZPK_Colour(0.0f, 1.0f, 0.0f));
    }

    Regions zones(1);
    output->Segment.TypeRegions(&zones);
    // This points into zones, whose remaining regions are also needed for the final merge.
    CTriangulation* baseZone = FirstRegionOfType(zones, 10);
    // No framework point near the base within the joining cylinder: nothing to join the pin to.
    if (!baseZone) {
        output->Reset();
        return false;
    }

    auto topWithPin = NewMesh();
    topWithPin->SetName("Top With Pin");
    {
        inside = NewMesh();
        outside = NewMesh();
        baseZone->Segment.ByCylinderBoundary(o, d, r2, inside.get(), outside.get());
        Regions parts(1);
        inside->Segment.ConnectedRegions(&parts);
        // The part nearest the origin is taken out, and its boundary becomes the loop the pin is
        // skirted to.
        const int edge = NearestByCentre(parts, o);
        VUZ::CTriangulation_Merge_Parts top;
        AddAllBut(top, *outside, parts, edge);
        auto pinEdge = NewPoints();
        pinEdge->SetName("Pin Edge");
        if (edge >= 0)
            OpenLoops(*parts.GetAt(edge), pinEdge.get());

        CPoint3f foot;
        // farFront was measured before any point was moved. The pin stands at its foot on the axis
        // plus 0.01 along the unit direction, just past the original front of the cut.
        VUZ::CDistance::PointToLineSq(farFront, o, d, &foot);
        auto pin = NewMesh();
        BuildPinMesh(profile, d, foot + d * 0.01f, pin.get());
        auto skirted = NewMesh();
        skirted->SetName("Skirted Pin");
        VUZ::CSkirtTris().SkirtTriangulation(*pin, pinEdge->GetSection(0), skirted.get(), 0);
        top.Add(*skirted);
        top.ConstructTriangulation(topWithPin.get());
        topWithPin->Modify.SetAllTypes(10);
    }

    std::unique_ptr<CTriangulation> bottomWithHole;
    // A mesh without a type 30 zone is still accepted: bottomWithHole stays null and the final
    // merge goes without it.
    if (CTriangulation* topZone = FirstRegionOfType(zones, 30)) {
        bottomWithHole = NewMesh();
        bottomWithHole->SetName("Bottom With Hole");
        inside = NewMesh();
        outside = NewMesh();
        topZone->Segment.ByCylinderBoundary(o, d, r1, inside.get(), outside.get());
        Regions parts(1);
        inside->Segment.ConnectedRegions(&parts);
        int chosen = -1;
        // Here the farthest part is wanted, the opposite of the base. Starting below zero lets a
        // squared distance of 0 win too, so a lone part centred on the origin is still chosen.
        double best = -kFarSq;
        for (int i = 0; i < parts.Count(); ++i) {
            const double dist = VUZ::DistanceSquared(parts.GetAt(i)->GetCenMass(), o);
            if (dist > best) {
                best = dist;
                chosen = i;
            }
        }
        VUZ::CTriangulation_Merge_Parts bottom;
        AddAllBut(bottom, *outside, parts, chosen);
        // Nothing of the zone inside the hole radius: there is no hole to close.
        if (chosen >= 0) {
            auto holeEdge = NewPoints();
            holeEdge->SetName("Hole Edge");
            OpenLoops(*parts.GetAt(chosen), holeEdge.get());
            const CPoint3f centre = holeEdge->GetCenMass();
            holeEdge->Modify.AddPoint(centre.x, centre.y, centre.z, true);
            holeEdge->Modify.CloseProfile();
            auto cap = NewMesh();
            cap->Create.FromOrderedPointSectionsUsingAnchorPoints(*holeEdge);
            bottom.Add(*cap);
        }
        bottom.ConstructTriangulation(bottomWithHole.get());
        bottomWithHole->Modify.SetAllTypes(30);
    }

    auto final = NewMesh();
    final->SetName("Final");
    {
        VUZ::CTriangulation_Merge_Parts all;
        all.Add(*topWithPin);
        if (bottomWithHole)
            all.Add(*bottomWithHole);
        for (int i = 0; i < zones.Count(); ++i) {
            const CTriangulation& zone = *zones.GetAt(i);
            // Types 10 and 30 are skipped because their rebuilt versions went in above, and adding
            // the zones as well would double the surface. The -1 keeps an empty zone from being
            // asked for its first triangle.
            const int type = zone.GetNumTris() > 0 ? zone.get_Tris(0).get_type() : -1;
            if (type != 10 && type != 30)
                all.Add(zone);
        }
        all.ConstructTriangulation(final.get());
    }
    // Holes are filled on the healed mesh, and normals are unified last so that the fillings are
    // covered too.
    final->Modify.Heal();
    final->Modify.FillSmallHoles(nullptr);
    final->Modify.UnifyNormals();
    output->Copy(*final);
    output->SetName("Final Stitched framework");
    return true;
}

// ---- commands ----

void CImplantTools::GenerateModelPin_GUI()
{
    const VUZ::CEntityListSelected<CPointSet> sets;
    const VUZ::CEntityListSelected<CVector> vectors;
    if (sets.Size() == 0 || vectors.Size() == 0) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("One point set and one vector expected");
        return;
    }
    // This only warns: the command goes on with the first point set and the first vector.
    if (sets.Size() > 1 || vectors.Size() > 1)
        VUZ::Output.Warning("More than one entity selected");
    // The entity is made outside the try so that the handler can still delete it.
    VUZ::ModelEntity<CTriangulation> pin;
    try {
        GenerateModelPin(*sets[0], *vectors[0], 0.1f, pin.Get());
    } catch (const VUZ::CZPK_Exception& e) {
        // A refused profile leaves no empty pin behind; memory that ran out is no refusal.
        pin.DeleteEntity();
        if (e.GetReasonCode() == VUZ::ZPK_ALLOCATION_FAILURE)
            throw;
        // The warning adds its own full stop, so one at the end of the reason is removed: "Bad
        // profile." would otherwise print two in a row.
        std::string why = VUZ::GetExceptionMessage(e).GetString();
        if (!why.empty() && why.back() == '.')
            why.pop_back();
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        VUZ::Output.Warning("Cannot generate the model pin: %s. Nothing was made.", why.c_str());
    }
}

void CImplantTools::CreateNewModelPin_GUI() { (void)CreateNewModelPin(); }

namespace {

// The frame of the pin-joining commands: each selected vector's pin in turn, a failed pin leaving
// the result as it was before it.
template <class Join>
void JoinPins(const Join& join, const char* resultName)
{
    const VUZ::CEntityListSelected<CTriangulation> tris;
    const VUZ::CEntityListSelected<CPointSet> sets;
    const VUZ::CEntityListSelected<CVector> vectors;
    if (tris.Size() != 1) {
        VUZ::Output.DebugOut("This routine requires one triangulation");
        return;
    }
    if (sets.Size() != 1) {
        VUZ::Output.DebugOut("This routine requires one point set");
        return;
    }
    if (vectors.Size() < 1) {
        VUZ::Output.DebugOut("This routine requires a vector for each pin to be inserted");
        return;
    }
    // The radii are asked for once, so the pins of one run share them.
    const float r1 = VUZ::Input.GetFloat("Enter the pin hole radius (radius through the framework)");
    const float r2 = VUZ::Input.GetFloat("Enter the radius for joining in the base");
    // work is the input and result the output. They stay apart because a join resets its output
    // before reading its model. The selected mesh itself is only copied from.
    auto work = NewMesh();
    work->Copy(*tris[0]);
    VUZ::ModelEntity<CTriangulation> result;
    if (resultName)
        result->SetName(resultName);
    const int count = vectors.Size();
    for (int i = 0; i < count; ++i) {
        // Pins build on each other: when the second of three fails, result goes back to the mesh
        // with the first pin, and the third is added to that.
        if (i > 0)
            work->Copy(*result);
        if (!join(*work, *vectors[i], *sets[0], r1, r2, result.Get())) {
            VUZ::Output.Warning("Failed to stitching pin %d of %d", i + 1, count);
            result->Copy(*work);
        }
    }
}

} // namespace

void CImplantTools::ExtendAndStitchModelPin_GUI()
{
    // Capturing this is enough, since JoinPins calls the lambda before it returns and does not
    // keep it.
    JoinPins([this](const CTriangulation& model, const CVector& axis, const CPointSet& profile, float r1, float r2,
                    CTriangulation* out) { return ExtendAndStitchModelPin(model, axis, profile, r1, r2, out); },
             "Stitched Final Framework");
}

void CImplantTools::StitchModelPin_GUI()
{
    JoinPins([this](const CTriangulation& model, const CVector& axis, const CPointSet& profile, float r1, float r2,
                    CTriangulation* out) { return StitchModelPin(model, axis, profile, r1, r2, out); },
             nullptr);
}

void CImplantTools::EncompassModelPinWithinFramework_GUI()
{
    // No name is passed, as a successful EncompassModelPinWithinFramework names its output itself.
    JoinPins(
        [this](const CTriangulation& model, const CVector& axis, const CPointSet& profile, float r1, float r2,
               CTriangulation* out) { return EncompassModelPinWithinFramework(model, axis, profile, r1, r2, out); },
        nullptr);
}

} // namespace RuraraZuvoda
