#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <utility>

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_Skirting.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"

namespace VUZ {

GUI_Triangulation::~GUI_Triangulation() = default;

// ---- shared by the command groups ----

namespace {

constexpr const char* kSegmentRequest = "The triangulation(s) to segment.";

// The verified triangulations of one request (and of a second request of exactly one entity of
// otherKind, when other is given), in the list's order: prepare(list) runs once after the
// verification, then each(list, i, prepared) for every triangulation. False when the selection did
// not verify; meshes treated before a failure keep their changes.
template <class Prepare, class Each>
bool WalkVerifiedMeshes(const char* description, const char* request, CSelectionList::EntityType otherKind,
                        const char* other, Prepare prepare, Each each)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, request, 1, CSelectionList::kNoUpperBound);
    if (other)
        list.SetMultipleEntityRequest(otherKind, other, 1);
    if (!list.VerifyRequestedEntities())
        return false;
    const auto prepared = prepare(list);
    for (int i = 0; i < list.GetTrisListCount(); ++i)
        each(list, i, prepared);
    return true;
}

} // namespace

// ---- extraction ----

#define TRIANGULATION_HANDLER_BEGIN(method)                                                        \
    VUZ_HANDLER_BEGIN("VUZ::GUI_Triangulation::" #method, "Commands\\GUI_Handlers\\GUI_Triangulation")

namespace {

constexpr const char* kSectionDescription =
    "This command will extract the cross sections of the planes defined by the vectors through the triangulations.";
constexpr const char* kSectionRequest = "The triangulation(s) from which to extract the cross section(s).";
constexpr const char* kSectionVectors = "The vector(s) defining the cross sections(s).";

// The plane through the vector's origin with the vector's direction as its normal.
CPlane3f PlaneOf(const CVector& v)
{
    return CPlane3f(CPoint3f(v.GetOrigin()), CPoint3f(v.GetDirection()));
}

// A point set per triangulation, filled by one of the mesh's point extractions.
void MeshPoints(const sExtractEach& how, void (CTriangulation_Extract::*extract)(CPointSet*) const)
{
    ExtractEach<CTriangulation, CPointSet>(
        how, [extract](CTriangulation& t, CScopedEntity<CPointSet>& points) { (t.Extract.*extract)(points.Get()); });
}

// An edge extraction: an empty result is dropped.
template <class Extract>
void MeshEdges(const sExtractEach& how, Extract extract)
{
    ExtractEach<CTriangulation, CPointSet>(how, [&extract](CTriangulation& t, CScopedEntity<CPointSet>& points) {
        extract(t, points.Get());
        if (points->GetNumPts() == 0)
            points.DeleteEntity();
    });
}

constexpr sResultDisplay kSection{1.0f, RENDER_POINTS};

} // namespace

void GUI_Triangulation::ExtractCMass()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractCMass)
    ExtractEach<CTriangulation, CPointSet>(
        {"This command will extract the centre of mass of a triangulation.",
         "The triangulation(s) from which to extract the centre of mass.", {3.0f, -1}},
        [](CTriangulation& t, CScopedEntity<CPointSet>& points) { points->Modify.AddPoint(t.GetCenMass(), false); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractPointSet()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractPointSet)
    MeshPoints({"This command will extract the pointset from the triangulation.",
                "The triangulation(s) from which to extract the pointset(s).", {3.0f, RENDER_POINTS}},
               &CTriangulation_Extract::Vertices);
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractPointSubSet()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractPointSubSet)
    ExtractEach<CTriangulation, CPointSet>(
        {"This command will extract a subset of points from the triangulation.",
         "The triangulation(s) from which to extract the points.", {3.0f, RENDER_POINTS}},
        [] { return Input.GetInt("Enter neighbour point ignore depth"); },
        [](CTriangulation& t, CScopedEntity<CPointSet>& points, int depth) {
            t.Extract.VertexSubset(depth, points.Get());
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractEdgePoints()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractEdgePoints)
    MeshPoints({"This command will extract the points that are on the edge of a triangulation.",
                "The triangulation(s) from which to extract the edge points.", {1.0f, RENDER_POINTS}},
               &CTriangulation_Extract::EdgePoints);
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractEdges()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractEdges)
    MeshEdges({"This command will extract the points that are on the edge of a triangulation.",
               "The triangulation(s) from which to extract the edge points.", {1.0f, RENDER_POLYLINES}},
              [](CTriangulation& t, CPointSet* points) { t.Debug.ExtractEdges(points); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractOrderedEdge()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractOrderedEdge)
    MeshEdges({"This command will extract the points and triangle indices that are on the edge of a triangulation.",
               "The triangulation(s) from which to extract the edges.", {1.0f, RENDER_POLYLINES}},
              [](CTriangulation& t, CPointSet* points) { t.Extract.EdgePointsOrdered(points, false); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractCrossSectionFast()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractCrossSectionFast)
    CSelectionList list(kSectionDescription);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, kSectionRequest, 1, CSelectionList::kNoUpperBound);
    list.SetMultipleEntityRequest(CSelectionList::Vector, kSectionVectors, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // Never reset: each line shows the time since the command began.
    CDiagnostics clock;
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        const CTriangulation& mesh = *list.Tris(i);
        for (int j = 0; j < list.GetVecListCount(); ++j) {
            const CPlane3f plane = PlaneOf(*list.Vecs(j));
            NewResult<CPointSet>(kSection, [&](CScopedEntity<CPointSet>& points) {
                mesh.Extract.OrderedCrossSection(plane, points.Get(), false, nullptr);
            });
        }
        clock.ShowClock("Time taken to extract cross sections: ");
    }
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractClippedCrossSectionFast()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractClippedCrossSectionFast)
    CSelectionList list("This command will extract the clipped cross sections of the plane defined by the vectors "
                        "through the triangulation.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, "The triangulation(s) from which to extract the cross section.",
                                  1, CSelectionList::kNoUpperBound);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "The vectors defining the cross section and clipping plane.", 2);
    if (!list.VerifyRequestedEntities())
        return;
    const CPlane3f cut = PlaneOf(*list.Vecs(0));
    const CPlane3f clip = PlaneOf(*list.Vecs(1));
    CDiagnostics clock;
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        const CTriangulation& mesh = *list.Tris(i);
        NewResult<CPointSet>(kSection, [&](CScopedEntity<CPointSet>& points) {
            mesh.Extract.OrderedCrossSection(cut, points.Get(), false, &clip);
        });
    }
    clock.ShowClock("Time taken to find cross section: ");
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractCylindricalCrossSection()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractCylindricalCrossSection)
    CSelectionList list(kSectionDescription);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, kSectionRequest, 1, CSelectionList::kNoUpperBound);
    list.SetMultipleEntityRequest(CSelectionList::Vector, kSectionVectors, 1);
    if (!list.VerifyRequestedEntities())
        return;
    const double radius = Input.GetFloat("Enter cylinder radius");
    const CVector& axis = *list.Vecs(0);
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        const CTriangulation& mesh = *list.Tris(i);
        NewResult<CPointSet>(kSection, [&](CScopedEntity<CPointSet>& points) {
            mesh.Extract.CrossSectionCylinderIntersection(CPoint3f(axis.GetOrigin()), CPoint3f(axis.GetDirection()),
                                                          radius, points.Get(), nullptr);
        });
    }
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractFlaggedTris()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractFlaggedTris)
    ExtractEach<CTriangulation, CTriangulation>(
        {"This command will extract the triangles with a flagged status.",
         "The triangulation(s) from which to extract the flagged triangles.", {-1.0f, RENDER_SOLID}},
        [](CTriangulation& t, CScopedEntity<CTriangulation>& tris) { t.Extract.FlaggedTriangles(tris.Get()); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractPointMesh()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractPointMesh)
    CSelectionList list("This command will extract a sampled points from the triangulation.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, "The triangulation from which to extract the points.",
                                  1);
    if (!list.VerifyRequestedEntities())
        return;
    const float distance = Input.GetFloat("Please enter the required maximum distance between points");
    if (!(distance > 0.0f)) {
        Output.Warning("Zero tolerance specified within triangulation points creation");
        return;
    }
    const CTriangulation& mesh = *list.Tris(0);
    NewResult<CPointSet>({1.0f, RENDER_POINTS},
                         [&](CScopedEntity<CPointSet>& points) { mesh.Extract.SampledPoints(distance, points.Get()); });
    VUZ_HANDLER_END
}

} // namespace VUZ

// ---- creating and merging ----

namespace VUZ {

namespace {
namespace tris_create {

// The zippers refuse a point set they cannot join (too few sections or points, unequal or empty
// sections) before they touch the mesh: that point set gets no mesh, with the refusal as a
// warning, and the next one is still treated. Other failures end the command.
template <class Zip>
void ZipUnlessRefused(Zip zip)
{
    try {
        zip();
    } catch (const CZPK_Exception& e) {
        if (e.GetReasonCode() != ZPK_INVALID_PARAMETER)
            throw;
        Output.Warning("%s", e.what());
    }
}

// One new model triangulation per verified point set, each let go before the next is made; a
// result that empty(mesh) finds empty is destroyed at once, any other is finished by keep(mesh).
template <class Zip, class Empty, class Keep>
void TriangulateEach(const char* description, const char* request, Zip zip, Empty empty, Keep keep)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        const CPointSet& points = *list.Pts(i);
        CScopedEntity<CTriangulation> mesh(1);
        zip(points, *mesh);
        if (empty(*mesh)) {
            mesh.DeleteEntity();
            continue;
        }
        keep(*mesh);
    }
}

bool HasNoPoints(const CTriangulation& t) { return t.GetNumPts() == 0; }
void ShowRendered(CTriangulation& t) { t.SetRenderType(RENDER_SOLID); }

constexpr const char* kPointSetsToTriangulate = "The pointset(s) to create the triangulation(s) from.";

// The verified triangulations merged into one new rendered mesh; the inputs are destroyed, not
// recycled.
template <class Join>
void MergeSelected(Join join)
{
    CSelectionList list("This command will merge the selected triangulations.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, "The triangulations to merge.", 2,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    CScopedEntity<CTriangulation> merged(1);
    join(*merged, *list.GetTrisList());
    merged->SetRenderType(RENDER_SOLID);
    for (int i = 0; i < list.GetTrisListCount(); ++i)
        list.DestroyVerified(CSelectionList::Triangulation, i);
}

} // namespace tris_create
} // namespace

void GUI_Triangulation::CreateFromOrigAndOffset()
{
    TRIANGULATION_HANDLER_BEGIN(CreateFromOrigAndOffset)
    CSelectionList list("This command will create a new triangulation from an original open triangulation (with a "
                        "single open edge) and an offset copy of the original triangulation.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation,
                                  "The original triangulation and the offsetted triangulation.", 2);
    if (!list.VerifyRequestedEntities())
        return;
    CScopedEntity<CTriangulation> joined(1);
    const int rows = Input.GetInt("Enter number of rows of triangles for join region");
    CDiagnostics clock;
    joined->Create.FromOriginalAndOffsetted(*list.Tris(0), *list.Tris(1), rows);
    joined->SetRenderType(RENDER_SOLID);
    clock.ShowClock("Time to join triangles: ");
    VUZ_HANDLER_END
}

void GUI_Triangulation::TriangulateOrderedSections()
{
    TRIANGULATION_HANDLER_BEGIN(TriangulateOrderedSections)
    using namespace tris_create;
    TriangulateEach(
        "This command will create a new triangulation from the given point sections, respecting the order of those "
        "point sections.",
        kPointSetsToTriangulate,
        [](const CPointSet& p, CTriangulation& t) { ZipUnlessRefused([&] { t.Create.FromOrderedPointSections(p); }); },
        HasNoPoints, ShowRendered);
    VUZ_HANDLER_END
}

void GUI_Triangulation::TriangulateRegularMesh()
{
    TRIANGULATION_HANDLER_BEGIN(TriangulateRegularMesh)
    using namespace tris_create;
    TriangulateEach(
        "This command will create a new triangulation from a direct point correspondence between two or more "
        "matched point sections.",
        kPointSetsToTriangulate,
        [](const CPointSet& p, CTriangulation& t) { ZipUnlessRefused([&] { t.Create.FromRegularPointsSet(p); }); },
        HasNoPoints, ShowRendered);
    VUZ_HANDLER_END
}

void GUI_Triangulation::TriangulateOrderedPointSectionsUsingAnchorPoints()
{
    TRIANGULATION_HANDLER_BEGIN(TriangulateOrderedPointSectionsUsingAnchorPoints)
    using namespace tris_create;
    CDiagnostics clock;
    TriangulateEach(
        "This command will triangulate the pointset.", "The pointset(s) to be triangulated.",
        [&clock](const CPointSet& p, CTriangulation& t) {
            clock.ResetClock();
            t.Create.FromOrderedPointSectionsUsingAnchorPoints(p);
        },
        [](const CTriangulation& t) { return t.GetNumTris() == 0; },
        [&clock](CTriangulation&) { clock.ShowClock("Time to triangulate pointset:"); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::CreateFromExtrudedProfile()
{
    TRIANGULATION_HANDLER_BEGIN(CreateFromExtrudedProfile)
    CSelectionList list("This command will create a new triangulation from an extruded profile of points.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "The profile to extrude.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "The direction in which to extrude the profile.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int sections = Input.GetInt("Please enter the required number of sections");
    if (sections < 2) {
        Output.Warning("Number of sections must be at least two");
        return;
    }
    const CVector& path = *list.Vecs(0);
    // The last copy lies at the vector's full length from the profile.
    const float step = static_cast<float>(path.GetMagnitude() / (sections - 1));
    CScopedEntity<CTriangulation> band(1);
    band->Create.ExtrudeProfile(*list.Pts(0), CPoint3f(path.GetDirection()), static_cast<float>(sections), step);
    band->SetRenderType(RENDER_SOLID);
    VUZ_HANDLER_END
}

void GUI_Triangulation::Merge()
{
    TRIANGULATION_HANDLER_BEGIN(Merge)
    tris_create::MergeSelected(
        [](CTriangulation& merged, const CZPK_ObjectList<CTriangulation>& parts) { merged.Merge.Basic(parts); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::MergeOrdered()
{
    TRIANGULATION_HANDLER_BEGIN(MergeOrdered)
    tris_create::MergeSelected([](CTriangulation& merged, const CZPK_ObjectList<CTriangulation>& parts) {
        merged.Merge.Ordered(parts, true);
    });
    VUZ_HANDLER_END
}

} // namespace VUZ

// ---- segmenting by plane, cylinder and clipping; clean-up and repair ----

namespace VUZ {

namespace {
namespace tris_segment_repair {

constexpr const char* kRemoveRequest = "The triangulation(s) with the triangles to remove.";
constexpr const char* kHoleMeshRequest = "The triangulation from which to extract the edges.";

// The two parts of a cut, made in this order (default names first part, second part).
struct sParts {
    CScopedEntity<CTriangulation> first{1};
    CScopedEntity<CTriangulation> second{1};

    void TakeRenderType(const CTriangulation& source)
    {
        first->SetRenderType(source.GetRenderType());
        second->SetRenderType(source.GetRenderType());
    }
    void Drop()
    {
        first.DeleteEntity();
        second.DeleteEntity();
    }
};

// Every part that a cut of a whole mesh gives; the input stays.
void SegmentEachByPlane(const char* description,
                        void (CTriangulation_Segment::*cut)(const CPlane3f&, CTriangulation*, CTriangulation*) const)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, kSegmentRequest, 1, CSelectionList::kNoUpperBound);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "The vector defining the plane about which to segment.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CPlane3f plane = PlaneOf(*list.Vecs(0));
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        const CTriangulation& mesh = *list.Tris(i);
        sParts parts;
        (mesh.Segment.*cut)(plane, parts.first.Get(), parts.second.Get());
        parts.TakeRenderType(mesh);
    }
}

// A mesh that a cut splits in two gives way to its parts; otherwise the parts go and it stays.
void ReplaceWhenSplit(CSelectionList& list, int i, sParts& parts, bool split)
{
    if (!split) {
        parts.Drop();
        return;
    }
    parts.TakeRenderType(*list.Tris(i));
    list.DestroyVerified(CSelectionList::Triangulation, i);
}

struct sMeshStep {
    const char* description;
    const char* request;
    const char* prompt = nullptr;        // a number asked once after the verification
    const char* vectorRequest = nullptr; // a second request of exactly one vector
};

// op(list, i, answer) on every verified triangulation in turn; false when the verification failed.
template <class Op>
bool ForEachMesh(const sMeshStep& step, Op op)
{
    return WalkVerifiedMeshes(
        step.description, step.request, CSelectionList::Vector, step.vectorRequest,
        [&step](const CSelectionList&) { return step.prompt ? Input.GetFloat(step.prompt) : 0.0f; }, op);
}

// One operation of the mesh's own families on every verified triangulation.
template <class Op>
bool EachMesh(const sMeshStep& step, Op op)
{
    return ForEachMesh(step, [&op](CSelectionList& list, int i, float answer) { op(*list.Tris(i), answer); });
}

// The triangles that the flagging marks go; a new default triangulation holds the rest and the
// mesh itself is destroyed. The new one is made once the flagging has taken its input, so that a
// refused value leaves no empty triangulation behind.
template <class Flag>
void RemoveFlagged(const sMeshStep& step, Flag flag)
{
    ForEachMesh(step, [&flag](CSelectionList& list, int i, float answer) {
        CTriangulation& mesh = *list.Tris(i);
        flag(list, mesh, answer);
        CScopedEntity<CTriangulation> kept(1);
        mesh.Modify.FlipFlags();
        // The copy brings the old mesh's render type; the new one keeps its own defaults.
        const ERenderType fresh = kept->GetRenderType();
        mesh.Extract.FlaggedTriangles(kept.Get());
        kept->SetRenderType(fresh);
        list.DestroyVerified(CSelectionList::Triangulation, i);
    });
}

// The centre of the loop's points as a point set of them gives it.
CPoint3f LoopCentre(const CTriangulation& mesh, const CTriangulation_Extract::sOrderedEdge& loop)
{
    const std::unique_ptr<CPointSet> points(new CPointSet());
    for (int j = 0; j < loop.ptIndices.Count(); ++j)
        points->Modify.AddPoint(mesh.get_Pts(loop.ptIndices[j]), false);
    return points->Extract.CentreOfMass();
}

bool Near(const CPoint3f& a, const CPoint3f& b)
{
    return std::fabs(a.x - b.x) < 0.1 && std::fabs(a.y - b.y) < 0.1 && std::fabs(a.z - b.z) < 0.1;
}

} // namespace tris_segment_repair
} // namespace

#define TRIS_REPAIR_STEP(method, ...)                                                             \
    void GUI_Triangulation::method()                                                               \
    {                                                                                              \
        TRIANGULATION_HANDLER_BEGIN(method)                                                        \
        tris_segment_repair::EachMesh(__VA_ARGS__);                                                \
        VUZ_HANDLER_END                                                                            \
    }

void GUI_Triangulation::SegmentByPlane()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentByPlane)
    tris_segment_repair::SegmentEachByPlane("This command will segment the triangulation about a user defined plane.",
                                            &CTriangulation_Segment::ByPlane);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentByPlaneAndClose()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentByPlaneAndClose)
    tris_segment_repair::SegmentEachByPlane(
        "This command will segment the triangulation about a user defined plane and then close the triangulation.",
        &CTriangulation_Segment::ByPlaneAndClose);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentByCylinder()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentByCylinder)
    using namespace tris_segment_repair;
    CSelectionList list("This command will segment the triangulation about the surface of a cylinder.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, kSegmentRequest, 1, CSelectionList::kNoUpperBound);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "The vector defining the cylinder about which to segment.",
                                  1);
    if (!list.VerifyRequestedEntities())
        return;
    const float radius = Input.GetFloat("Enter cylinder radius");
    const CVector& axis = *list.Vecs(0);
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        sParts parts;
        list.Tris(i)->Segment.ByCylinderBoundary(CPoint3f(axis.GetOrigin()), CPoint3f(axis.GetDirection()), radius,
                                                 parts.first.Get(), parts.second.Get());
        ReplaceWhenSplit(list, i, parts, parts.first->GetNumTris() > 0 && parts.second->GetNumTris() > 0);
    }
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentClipping(int type)
{
    TRIANGULATION_HANDLER_BEGIN(SegmentClipping)
    using namespace tris_segment_repair;
    const bool cutter = type == CTriangulation_Segment::ClipCutter;
    CSelectionList list("This command will segment the triangulation by the given clipping.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, kSegmentRequest, 1, CSelectionList::kNoUpperBound);
    if (cutter)
        list.SetMultipleEntityRequest(CSelectionList::PointSet, "The clipping to segment by.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    if (!cutter && !Viewport.GetSwitches().m_ClippingPlanes.GetState()) {
        Output.Warning("Clipping planes are not active");
        return;
    }
    if (cutter && list.Pts(0)->GetNumSec() != 1) {
        Output.Warning("Point set cutter can only have one section");
        return;
    }
    const CViewport_Orientation& view = Viewport.GetOrientation();
    const double zoom = view.ZoomGetZoom();
    if (std::fabs(zoom) == 0.0) {
        Output.Warning("Zoom value is zero");
        return;
    }
    // Closed only once the command is sure to run, so a refusal leaves the profile as it was.
    CPointSet* profile = cutter ? list.Pts(0) : nullptr;
    if (profile)
        profile->Modify.CloseProfile();
    const float size = static_cast<float>(0.5 / zoom);
    CPoint3f centre;
    view.GetCentrePoint(&centre);
    const CPoint3f vertical = view.GetNormalVertical();
    const CPoint3f horizontal = view.GetNormalHorizontal();
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        sParts parts;
        const bool clipped =
            list.Tris(i)->Segment.ByClipping(static_cast<CTriangulation_Segment::EClippingType>(type), centre, vertical,
                                             horizontal, size, profile, parts.first.Get(), parts.second.Get());
        if (!clipped)
            Output.Warning("Clipping plane doesn't intersect the input triangulation.");
        ReplaceWhenSplit(list, i, parts, clipped);
    }
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentClipHorizontal()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentClipHorizontal)
    SegmentClipping(CTriangulation_Segment::ClipHorizontal);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentClipVertical()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentClipVertical)
    SegmentClipping(CTriangulation_Segment::ClipVertical);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentClipCylindrical()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentClipCylindrical)
    SegmentClipping(CTriangulation_Segment::ClipCylindrical);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentClipCutter()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentClipCutter)
    SegmentClipping(CTriangulation_Segment::ClipCutter);
    VUZ_HANDLER_END
}

TRIS_REPAIR_STEP(MakeBasic,
                   {"This command will free all of the extended information on the triangulation.",
                    "The triangulation(s) to remove the extended information from."},
                   [](CTriangulation& t, float) { t.Modify.MakeBasic(); })

TRIS_REPAIR_STEP(HealTriangulation,
                   {"This command will heal the triangulation by removing all issues mentioned in 'Check Consistency'",
                    "The triangulation(s) to be healed."},
                   [](CTriangulation& t, float) { t.Modify.Heal(); })

TRIS_REPAIR_STEP(SwitchNormals,
                   {"This command will flip the direction of the normals of the triangles within the triangulation.",
                    "The triangulation(s) in which the normals should be switched."},
                   [](CTriangulation& t, float) { t.Modify.SwitchNormals(); })

TRIS_REPAIR_STEP(UnifyNormals,
                   {"This command will unify the normals of the triangulation.",
                    "The triangulation(s) in which the normals should be unified."},
                   [](CTriangulation& t, float) { t.Modify.UnifyNormals(); })

TRIS_REPAIR_STEP(FlipFlags,
                   {"This command will flip the flags of the triangulation.",
                    "The triangulation(s) in which the flags should be flipped."},
                   [](CTriangulation& t, float) { t.Modify.FlipFlags(); })

TRIS_REPAIR_STEP(Subdivide,
                   {"This command will subdivide the triangles that make up the triangulation.",
                    "The triangulations to be subdivided."},
                   [](CTriangulation& t, float) { t.Modify.SubdivideTriangles(1); })

TRIS_REPAIR_STEP(MoveVerticesOfTypeToStart,
                   {"This command will move the vertices of the given type to the start of the triangulation.",
                    "The triangulation(s) with the vertices to move."},
                   [](CTriangulation& t, float) {
                       Output.DebugOut("Number of Inner Vertices: %i", t.Modify.MoveVerticesOfTriangleTypeToStart(1));
                   })

TRIS_REPAIR_STEP(RemoveLargeTris,
                   {"This command will remove all triangles with an edge length longer than the given length from the "
                    "triangulation.",
                    "The triangulation(s) to remove the large triangles from.", "Enter max triangle edge length"},
                   [](CTriangulation& t, float length) { t.Modify.RemoveLargeTriangles(length); })

void GUI_Triangulation::RemoveReentrancy()
{
    TRIANGULATION_HANDLER_BEGIN(RemoveReentrancy)
    const bool ran = tris_segment_repair::EachMesh(
        {"This command will compute and remove all parts of the triangulation that are not accessible to a probe "
         "positioned in the z axis that can move in x,y and z.",
         tris_segment_repair::kRemoveRequest},
        [](CTriangulation& t, float) { t.Modify.RemoveReentrancy(); });
    if (ran)
        Viewport.RequestRedraw();
    VUZ_HANDLER_END
}

// The three removal commands have no frame: what they throw reaches the translator unchanged.
void GUI_Triangulation::RemoveLargeAspectRatioTriangles()
{
    tris_segment_repair::RemoveFlagged(
        {"This command will remove triangles with a large aspect ratio from the triangulation.",
         tris_segment_repair::kRemoveRequest, "Enter min angle (degrees)"},
        [](CSelectionList&, CTriangulation& t, float angle) { t.Modify.FlagLargeAspectRatioTriangles(angle); });
}

void GUI_Triangulation::RemoveEdgeTriangles()
{
    tris_segment_repair::RemoveFlagged(
        {"This command will remove triangles from the edge of the triangulation.", tris_segment_repair::kRemoveRequest},
        [](CSelectionList&, CTriangulation& t, float) { t.Modify.FlagEdgeTriangles(); });
}

void GUI_Triangulation::RemoveTrianglesOppositeVector()
{
    tris_segment_repair::RemoveFlagged(
        {"This command will remove triangles opposite a given vector from the triangulation.",
         tris_segment_repair::kRemoveRequest, nullptr, "The vector defining the triangles to remove."},
        [](CSelectionList& list, CTriangulation& t, float) {
            t.Modify.FlagTrianglesOppositeVector(CPoint3f(list.Vecs(0)->GetDirection()));
        });
}

void GUI_Triangulation::Decimate()
{
    TRIANGULATION_HANDLER_BEGIN(Decimate)
    tris_segment_repair::EachMesh(
        {"This command will decimate the triangulation by a given percentage.", "The triangulation(s) to decimate.",
         "Please enter the Decimation percentage (1 - 99)"},
        [](CTriangulation& t, float percentage) {
            // Worked on a copy, so that a mesh the half-edge form cannot hold is left as it was.
            const std::unique_ptr<CTriMesh> net(new CTriMesh());
            const int before = t.GetNumPts();
            const std::unique_ptr<CTriangulation> copy(new CTriangulation(t));
            net->ConvertFrom(copy.get());
            CDiagnostics watch;
            net->Decimation(percentage);
            const float seconds = watch.GetTime();
            if (!(net->IsMeshnetSane() && percentage > 0.0f && percentage < 100.0f)) {
                Output.ShowText("Cannot decimate the mesh");
                return;
            }
            net->ConvertTo(&t);
            const int after = t.GetNumPts();
            if (after < before) {
                Output.ShowText("Time to decimate\t\t\t\t\t\t: %f seconds", seconds);
                Output.ShowText("Number of Vertexes before decimation\t: %d", before);
                Output.ShowText("Number of Vertexes after decimation\t: %d", after);
            }
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::FillHoles()
{
    TRIANGULATION_HANDLER_BEGIN(FillHoles)
    using namespace tris_segment_repair;
    CSelectionList list("");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, kHoleMeshRequest, 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Pointset corresponding to hole", 1);
    if (!list.VerifyRequestedEntities())
        return;
    CTriangulation& mesh = *list.Tris(0);
    const CPoint3f wanted = list.Pts(0)->Extract.CentreOfMass();
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    mesh.Extract.EdgePointsOrdered(&loops, false, nullptr, false);
    for (int k = 0; k < loops.Count(); ++k) {
        if (!Near(wanted, LoopCentre(mesh, loops[k])))
            continue;
        mesh.Modify.FillHole(loops[k], 4, 4, false);
        return;
    }
    Output.Warning("Could Not find Hole Edge corresponding to the Pointset input");
    VUZ_HANDLER_END
}

void GUI_Triangulation::FillSmallHoles()
{
    TRIANGULATION_HANDLER_BEGIN(FillSmallHoles)
    CSelectionList list("");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, tris_segment_repair::kHoleMeshRequest, 1);
    if (!list.VerifyRequestedEntities())
        return;
    CScopedEntity<CPointSet> skipped(1);
    skipped->SetName("Holes Not Filled");
    list.Tris(0)->Modify.FillSmallHoles(skipped.Get());
    VUZ_HANDLER_END
}

#undef TRIS_REPAIR_STEP

} // namespace VUZ

// ---- segmentation by error value, regions and curvature; tube along a curve; skirts ----

namespace VUZ {

namespace {
namespace segment_regions {


// Every part of a segmentation is drawn the way its source was.
void TakeRenderType(CRealEntity& part, const CRealEntity& source)
{
    part.SetRenderType(source.GetRenderType());
}

// One request of triangulations, ask() once after the verification, then split(source, regions,
// answer) per triangulation into a list of model regions. A source that gave a region goes unless
// it is kept; releasing the list at the end of each iteration unlocks its regions, and a split that
// throws leaves the regions it made, unlocked.
template <class Ask, class Split>
void EachIntoRegions(const char* description, bool keepSource, Ask ask, Split split)
{
    WalkVerifiedMeshes(
        description, kSegmentRequest, CSelectionList::Triangulation, nullptr,
        [&ask](const CSelectionList&) { return ask(); },
        [keepSource, &split](CSelectionList& list, int i, const auto& answer) {
            CTriangulation& source = *list.Tris(i);
            CZPK_ObjectList<CTriangulation> regions(0);
            split(source, &regions, answer);
            // Walked with the cursor: indexing each region would walk the list again.
            for (CTriangulation* region = regions.GetFirst(); region; region = regions.GetNext())
                TakeRenderType(*region, source);
            if (!keepSource && regions.Count() > 0)
                list.DestroyVerified(CSelectionList::Triangulation, i);
            regions.Clear();
        });
}

template <class Split>
void EachIntoRegions(const char* description, bool keepSource, Split split)
{
    EachIntoRegions(
        description, keepSource, [] { return 0; },
        [&split](CTriangulation& source, CZPK_ObjectList<CTriangulation>* regions, int) { split(source, regions); });
}

// The verified triangulation i into the triangles below the value and the rest; it goes only when
// both parts received triangles, else the parts go at once.
void SplitAtErrorValue(CSelectionList& list, int i, float value)
{
    CTriangulation& source = *list.Tris(i);
    if (!source.get_Error()) {
        Output.Warning("Triangulation has no error values");
        return;
    }
    CScopedEntity<CTriangulation> below(1);
    CScopedEntity<CTriangulation> above(1);
    const bool split = source.Segment.ByErrorValue(value, below.Get(), above.Get());
    TakeRenderType(*below, source);
    TakeRenderType(*above, source);
    if (split) {
        list.DestroyVerified(CSelectionList::Triangulation, i);
        return;
    }
    below.DeleteEntity();
    above.DeleteEntity();
}

// One new model skirt per verified triangulation against the first section of the one point set,
// drawn as its mesh; a point set without sections is reason 4 before the operation.
template <class Skirt>
void SkirtEach(const char* description, Skirt skirt)
{
    WalkVerifiedMeshes(
        description, "The triangulation(s) to add the skirt to.", CSelectionList::PointSet,
        "The point set representing the skirt to add.", [](const CSelectionList&) { return CSkirtTris(); },
        [&skirt](CSelectionList& list, int i, const CSkirtTris& skirts) {
            const CTriangulation& mesh = *list.Tris(i);
            CScopedEntity<CTriangulation> result(1);
            CDiagnostics clock;
            const CPointSet_Section& section = list.Pts(0)->GetSection(0);
            skirt(skirts, mesh, section, result.Get());
            clock.ShowClock("Time to add skirt: ");
            ApplyDisplay(*result, {static_cast<float>(mesh.GetRenderSize()), mesh.GetRenderType()});
        });
}

} // namespace segment_regions
} // namespace

void GUI_Triangulation::SegmentErrorValue()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentErrorValue)
    WalkVerifiedMeshes(
        "This command will segment the triangulation based on the associated error value of each point.",
        kSegmentRequest, CSelectionList::Triangulation, nullptr,
        [](const CSelectionList&) { return Input.GetFloat("Please enter the value about which to segment"); },
        segment_regions::SplitAtErrorValue);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentConnectedRegions()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentConnectedRegions)
    segment_regions::EachIntoRegions(
        "This command will segment the triangulation based on what regions are connected.", false,
        [](CTriangulation& t, CZPK_ObjectList<CTriangulation>* regions) { t.Segment.ConnectedRegions(regions); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentColouredRegions()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentColouredRegions)
    segment_regions::EachIntoRegions(
        "This command will segment the triangulation based on the colour of the connected regions.", true,
        [](CTriangulation& t, CZPK_ObjectList<CTriangulation>* regions) { t.Segment.ColouredRegions(regions); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentTypeRegions()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentTypeRegions)
    segment_regions::EachIntoRegions(
        "This command will segment the triangulation based on the type of the connected regions.", false,
        [](CTriangulation& t, CZPK_ObjectList<CTriangulation>* regions) { t.Segment.TypeRegions(regions); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentByCurvature()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentByCurvature)
    segment_regions::EachIntoRegions(
        "This command will segment the triangulation by the curvature of the surface.", false,
        [] {
            const double pi = 4.0 * std::atan(1.0);
            const double degrees = Input.GetFloat("Enter maximum angle between triangles (deg)");
            return static_cast<float>(degrees * (pi / 180.0));
        },
        [](CTriangulation& t, CZPK_ObjectList<CTriangulation>* regions, float radians) {
            t.Segment.ByCurvature(radians, regions);
        });
    VUZ_HANDLER_END
}

// No frame: what the prompts and the tube throw reaches the translator unchanged. The tube is made
// only after the last answer, so a refused answer leaves nothing.
void GUI_Triangulation::CreateFromCurveAndRadii()
{
    CSelectionList list("This command will create a new triangulation from circular pointsets along a curve.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "The curve to generate the triangulation from.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int pointsPerCircle = Input.GetInt("Please enter number of points per circle");
    const float startRadius = Input.GetFloat("Please enter a start radius.");
    const float endRadius = Input.GetFloat("Please enter an end radius.");
    const float spacing = Input.GetFloat("Please enter a max distance between circles");
    CZPK_Array<CTriangulation_Create::sRadiusTransition> transitions;
    for (;;) {
        CTriangulation_Create::sRadiusTransition transition;
        transition.u = Input.GetFloat("Please enter a transition parametric value.");
        transition.radius = Input.GetFloat("Please enter a post transition radius");
        transitions.PushBack(transition);
        const int answer = std::tolower(static_cast<unsigned char>(Input.GetChar("Add another transition? y or n.")));
        if (answer == 'y')
            continue;
        if (answer == 'n')
            break;
        Output.DebugOut("Invalid input!");
        return;
    }
    CScopedEntity<CTriangulation> tube(1);
    tube->Create.UsingVariableRadiusCirclesAlongCurve(pointsPerCircle, spacing, startRadius, endRadius, transitions,
                                                      *list.Crvs(0));
    tube->SetRenderType(RENDER_SOLID);
}

void GUI_Triangulation::SkirtTriangulation()
{
    TRIANGULATION_HANDLER_BEGIN(SkirtTriangulation)
    segment_regions::SkirtEach("This command will take an open triangulation and add a skirt to it.",
                               [](const CSkirtTris& skirts, const CTriangulation& mesh,
                                  const CPointSet_Section& section, CTriangulation* out) {
                                   skirts.SkirtTriangulation(mesh, section, out, 0);
                               });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SkirtTriangulationRadialCentres()
{
    TRIANGULATION_HANDLER_BEGIN(SkirtTriangulationRadialCentres)
    segment_regions::SkirtEach(
        "This command will take an open triangulation and add a skirt to it using radial centres.",
        [](const CSkirtTris& skirts, const CTriangulation& mesh, const CPointSet_Section& section,
           CTriangulation* out) { skirts.SkirtTriangulationRadialCentres(mesh, section, CSkirtTris::SECTION_CENTRE, out); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SkirtTriangulationRadialCentresSmooth()
{
    TRIANGULATION_HANDLER_BEGIN(SkirtTriangulationRadialCentresSmooth)
    segment_regions::SkirtEach(
        "This command will take an open triangulation and add a skirt to it using smoothed radial centres.",
        [](const CSkirtTris& skirts, const CTriangulation& mesh, const CPointSet_Section& section,
           CTriangulation* out) {
            skirts.SkirtTriangulationRadialCentresSmooth(mesh, section, CSkirtTris::SECTION_CENTRE, out);
        });
    VUZ_HANDLER_END
}

} // namespace VUZ

// ---- shape and position; analysis, error values, view, properties and boundary lines ----

namespace VUZ {

namespace {
namespace tris_shape_view {

constexpr int kAny = CSelectionList::kNoUpperBound;
constexpr const char* kIterationsPrompt = "Please enter the number of iterations required";
constexpr const char* kTrisForError = "The triangulation(s) for which the error should be calculated.";
constexpr const char* kRenderTypeRequest = "The triangulations for which the render type should be set.";
constexpr const char* kPropertiesRequest = "To view properties of.";

// A request of one or more triangulations, then, when other is given, exactly one entity of
// that kind.
struct sMeshes {
    const char* description;
    const char* request;
    CSelectionList::EntityType otherKind = CSelectionList::Triangulation;
    const char* other = nullptr;
};

// prepare(list) runs once after the verification (nothing is asked when it fails); its result
// goes with every verified triangulation, in the list's order, to each(mesh, prepared). False
// when the selection did not verify. Meshes treated before a failure keep their changes.
template <class Prepare, class Each>
bool EachMesh(const sMeshes& how, Prepare prepare, Each each)
{
    return WalkVerifiedMeshes(how.description, how.request, how.otherKind, how.other, prepare,
                              [&each](CSelectionList& list, int i, const auto& prepared) { each(*list.Tris(i), prepared); });
}

template <class Each>
bool EachMesh(const sMeshes& how, Each each)
{
    return EachMesh(
        how, [](const CSelectionList&) { return 0; }, [&each](CTriangulation& t, int) { each(t); });
}

// Exactly two triangulations: the older one (changed) and the other.
template <class Pair>
void MeshPair(const char* description, const char* request, Pair pair)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, request, 2);
    if (!list.VerifyRequestedEntities())
        return;
    pair(*list.Tris(0), *list.Tris(1));
}

void ShowErrorScale() { Viewport.GetSwitches().m_ErrorScale.SwitchOn(); }

// The stop-watch runs from before the iteration prompt with clockFromPrompt, else from after the
// prompts; the time of all meshes is shown once.
using Smoother = void (*)(const CTriangulation_Modify&, int iterations, int depth);
void SmoothEach(const char* description, bool clockFromPrompt, bool askDepth, Smoother smooth)
{
    CDiagnostics clock;
    const bool smoothed = EachMesh(
        {description, "The triangulation(s) to be smoothed."},
        [&](const CSelectionList&) {
            if (clockFromPrompt)
                clock.ResetClock();
            const int iterations = Input.GetInt(kIterationsPrompt);
            const int depth = askDepth ? Input.GetInt("Please enter the depth of points to use") : 0;
            if (!clockFromPrompt)
                clock.ResetClock();
            return std::pair<int, int>(iterations, depth);
        },
        [smooth](CTriangulation& t, std::pair<int, int> asked) { smooth(t.Modify, asked.first, asked.second); });
    if (smoothed)
        clock.ShowClock("Time to smooth: ");
}

// Error values against the plane, line or sphere of one vector: measure(vector) is made once,
// then applied to every mesh; the error scale is shown afterwards.
template <class Measure>
void ErrorFromVector(const char* description, const char* vectorRequest, Measure measure)
{
    if (EachMesh({description, kTrisForError, CSelectionList::Vector, vectorRequest},
                 [&measure](const CSelectionList& l) { return measure(*l.Vecs(0)); },
                 [](CTriangulation& t, const auto& against) { against(t.Analyse); }))
        ShowErrorScale();
}

void SetRenderTypes(const char* description, ERenderType type)
{
    EachMesh({description, kRenderTypeRequest}, [type](CTriangulation& t) { t.SetRenderType(type); });
}

// One new line set per mesh, made before the search so that a failing search leaves it in the
// model, unlocked; an empty one is dropped.
using BorderSearch = void (CTriangulation_Debug::*)(CLineSet*, bool) const;
bool BorderLinesEach(const char* description, const char* request, BorderSearch search)
{
    return EachMesh({description, request}, [search](CTriangulation& t) {
        CScopedEntity<CLineSet> lines(1);
        (t.Debug.*search)(lines.Get(), false);
        if (lines->GetNumLines() == 0)
            lines.DeleteEntity();
    });
}

// The integrity report of every mesh in the selection's order; the time goes to the debug channel.
void CheckEach(const char* description, bool duplicates)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, "The triangulation(s) to check.", 1, kAny);
    if (!list.VerifyRequestedEntities())
        return;
    CDiagnostics clock;
    CTriangleCheckerResultsSet results(list.GetTrisListCount());
    CTriangulation_Analyse_Integrity integrity;
    integrity.CheckTriangle(*list.GetTrisList(), &results);
    if (duplicates)
        integrity.CheckForDuplicates(*list.GetTrisList(), &results);
    for (int i = 0; i < results.GetCount(); ++i)
        results.Get(i).DisplayAllErrorsInTriangulation();
    clock.DebugClock("Checking triangulation consistency took = ");
}

// The answer of the direction prompt as the reentrancy test takes it.
CTriangulation_Analyse::EMachiningDirection MachiningDirection(int answer)
{
    if (answer >= 1 && answer <= 3)
        return static_cast<CTriangulation_Analyse::EMachiningDirection>(answer - 1);
    Output.Warning("Unknown input. Using NegZ");
    return static_cast<CTriangulation_Analyse::EMachiningDirection>(0);
}

} // namespace tris_shape_view
} // namespace

// ---- smoothing ----

void GUI_Triangulation::Smooth()
{
    TRIANGULATION_HANDLER_BEGIN(Smooth)
    tris_shape_view::SmoothEach("This command will smooth the triangulation.", true, false,
                                [](const CTriangulation_Modify& m, int iterations, int) { m.Smooth(iterations, false); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SmoothFixedEdges()
{
    TRIANGULATION_HANDLER_BEGIN(SmoothFixedEdges)
    tris_shape_view::SmoothEach("This command will smooth the triangulation using fixed edges.", false, false,
                                [](const CTriangulation_Modify& m, int iterations, int) { m.Smooth(iterations, true); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SmoothUsingNDeep()
{
    TRIANGULATION_HANDLER_BEGIN(SmoothUsingNDeep)
    tris_shape_view::SmoothEach("This command will smooth the triangulation using the given depth of points.", false,
                                true, [](const CTriangulation_Modify& m, int iterations, int depth) {
                                    m.SmoothUsingRecursionDepth(iterations, depth);
                                });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SmoothUsingOnlyNDeep()
{
    TRIANGULATION_HANDLER_BEGIN(SmoothUsingOnlyNDeep)
    tris_shape_view::SmoothEach("This command will smooth the triangulation using only the given depth of points.",
                                false, true, [](const CTriangulation_Modify& m, int iterations, int depth) {
                                    m.SmoothUsingOnlyRecursionDepth(iterations, depth);
                                });
    VUZ_HANDLER_END
}

// ---- offsets: each mesh asks its own distance ----

void GUI_Triangulation::Offset()
{
    TRIANGULATION_HANDLER_BEGIN(Offset)
    tris_shape_view::EachMesh({"This command will offset the triangulation by a given distance.",
                               "The triangulation(s) to be offset."},
                              [](CTriangulation& t) {
                                  const float distance = Input.GetFloat("Please enter the distance to offset");
                                  t.Modify.OffsetTrianglesByDistance(distance, nullptr);
                              });
    VUZ_HANDLER_END
}

void GUI_Triangulation::OffsetUsingProximityCurve()
{
    TRIANGULATION_HANDLER_BEGIN(OffsetUsingProximityCurve)
    tris_shape_view::EachMesh(
        {"This command will offset the triangulation by a given distance.", "The triangulation(s) to be offset.",
         CSelectionList::NURBS_Curve, "The proximity curve."},
        [](const CSelectionList& l) { return l.Crvs(0); },
        [](CTriangulation& t, const CNURBS_Curve* curve) {
            const float distance = Input.GetFloat("Please enter the distance to offset");
            t.Modify.OffsetTrianglesByDistance(distance, curve);
        });
    VUZ_HANDLER_END
}

// ---- projection and registration ----

void GUI_Triangulation::ProjectToTriangulation()
{
    TRIANGULATION_HANDLER_BEGIN(ProjectToTriangulation)
    tris_shape_view::MeshPair("This command will project the first triangulation to the triangulation.",
                              "The triangulations to be projected from/to.",
                              [](CTriangulation& moved, CTriangulation& limit) {
                                  moved.Modify.ProjectToLimitingTriangles(limit);
                              });
    VUZ_HANDLER_END
}

void GUI_Triangulation::RegisterToTriangulation()
{
    TRIANGULATION_HANDLER_BEGIN(RegisterToTriangulation)
    tris_shape_view::MeshPair(
        "This command will register the triangulation with the input triangulation and display the error.",
        "The triangulations which should be registered from/to.", [](CTriangulation& moved, CTriangulation& target) {
            const int iterations = Input.GetInt(tris_shape_view::kIterationsPrompt);
            const float tolerance = ReadIniFloat(IniKey::TriToTriDistTol);
            CMatrix4 motion;
            moved.Modify.RegisterToTriangulation(&target, iterations, motion, tolerance);
            moved.Analyse.ErrorFromTriangulation(target);
            // Only a registration that ran is kept.
            CScopedEntity<CTransform> kept(1);
            kept->AddTransform(&motion);
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SetErrorsSigned()
{
    TRIANGULATION_HANDLER_BEGIN(SetErrorsSigned)
    tris_shape_view::EachMesh({"This command will set the signed errors to true for the triangulation.",
                               "The triangulations for which the signed errors should be set."},
                              [](CTriangulation& t) { t.SetSignedErrors(true); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SetErrorsUnsigned()
{
    TRIANGULATION_HANDLER_BEGIN(SetErrorsUnsigned)
    tris_shape_view::EachMesh({"This command will set the unsigned errors to true for the triangulation.",
                               "The triangulations for which the unsigned errors should be set."},
                              [](CTriangulation& t) { t.SetSignedErrors(false); });
    VUZ_HANDLER_END
}

// ---- measurements and checks ----

void GUI_Triangulation::ComputeArea()
{
    TRIANGULATION_HANDLER_BEGIN(ComputeArea)
    tris_shape_view::EachMesh({"This command will compute the area of the triangulation.",
                               "The triangulation(s) to compute the area(s) of."},
                              [](CTriangulation& t) {
                                  Output.ShowText("Area of triangulation = %f",
                                                  static_cast<double>(t.Analyse.ComputeArea()));
                              });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ComputeVolume()
{
    TRIANGULATION_HANDLER_BEGIN(ComputeVolume)
    tris_shape_view::EachMesh({"This command will compute the volume of the triangulation.",
                               "The triangulation(s) to compute the volume(s) of."},
                              [](CTriangulation& t) {
                                  Output.ShowText("Volume of the triangulation = %.3lf mm^3",
                                                  static_cast<double>(t.Analyse.ComputeVolume()));
                              });
    VUZ_HANDLER_END
}

void GUI_Triangulation::MarkEdgeTriangles()
{
    TRIANGULATION_HANDLER_BEGIN(MarkEdgeTriangles)
    tris_shape_view::EachMesh({"This command will mark the edge triangles of the triangulation.",
                               "The triangulations for which the edge triangles should be marked."},
                              [](CTriangulation& t) { t.Modify.MarkEdgeTriangles(); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::HighlightReentrant()
{
    TRIANGULATION_HANDLER_BEGIN(HighlightReentrant)
    tris_shape_view::EachMesh(
        {"This command will test the triangulation to see if all parts of it are accessible to a probe positioned in "
         "the z axis that can move in x,y and z.",
         "The triangulation(s) to be tested."},
        [](const CSelectionList&) {
            const float tolerance = Input.GetFloat("Please enter the tolerance of the reentrancy (suggested 0.01)");
            const int answer = Input.GetInt("Please enter machining direction (1=NegZ, 2=PosZ, 3=Both)");
            return std::pair<float, CTriangulation_Analyse::EMachiningDirection>(
                tolerance, tris_shape_view::MachiningDirection(answer));
        },
        [](CTriangulation& t, const std::pair<float, CTriangulation_Analyse::EMachiningDirection>& asked) {
            t.Analyse.ComputeReentrancy(asked.second, asked.first);
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::CheckTriangle()
{
    TRIANGULATION_HANDLER_BEGIN(CheckTriangle)
    tris_shape_view::CheckEach("This command will check the details of the triangulation for problems.", false);
    VUZ_HANDLER_END
}

void GUI_Triangulation::FullTest()
{
    TRIANGULATION_HANDLER_BEGIN(FullTest)
    tris_shape_view::CheckEach("This command will check the details of the triangulation for problems and identifies "
                               "all duplicate triangles.",
                               true);
    VUZ_HANDLER_END
}

// ---- error values ----

void GUI_Triangulation::ErrorFromVecPla()
{
    TRIANGULATION_HANDLER_BEGIN(ErrorFromVecPla)
    tris_shape_view::ErrorFromVector(
        "This command will calculate the distance of the triangulation from the closest point on a user defined plane "
        "and set the error property of each point to it.",
        "The vector defining the plane.", [](const CVector& v) {
            const CPlane3f plane = PlaneOf(v);
            return [plane](const CTriangulation_Analyse& a) { a.ErrorFromPlane(plane); };
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ErrorFromVecCyl()
{
    TRIANGULATION_HANDLER_BEGIN(ErrorFromVecCyl)
    tris_shape_view::ErrorFromVector(
        "This command will calculate the distance of the triangulation from the closest point on a user defined "
        "cylinder and set the error property of each point to it.",
        "The vector defining the cylinder.", [](const CVector& v) {
            const CPoint3f origin(v.GetOrigin()), direction(v.GetDirection());
            return [origin, direction](const CTriangulation_Analyse& a) { a.ErrorFromLine(origin, direction); };
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ErrorFromVecSph()
{
    TRIANGULATION_HANDLER_BEGIN(ErrorFromVecSph)
    tris_shape_view::ErrorFromVector(
        "This command will calculate the distance of the triangulation from the closest point on a user defined "
        "sphere and set the error property of each point to it.",
        "The vector defining the sphere.", [](const CVector& v) {
            const CPoint3f centre(v.GetOrigin());
            const float radius = static_cast<float>(v.GetMagnitude());
            return [centre, radius](const CTriangulation_Analyse& a) { a.ErrorFromSphere(centre, radius); };
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ErrorFromTriangulation()
{
    TRIANGULATION_HANDLER_BEGIN(ErrorFromTriangulation)
    tris_shape_view::MeshPair("This command will calculate the distance of the triangulation from the closest point "
                              "on another triangulation and set the error property of each point to it.",
                              "The triangulation for which the error should be calculated and the triangulation to "
                              "calculate it from.",
                              [](CTriangulation& measured, CTriangulation& reference) {
                                  measured.Analyse.ErrorFromTriangulation(reference);
                                  tris_shape_view::ShowErrorScale();
                              });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ErrorFromSurface()
{
    TRIANGULATION_HANDLER_BEGIN(ErrorFromSurface)
    if (tris_shape_view::EachMesh(
            {"This command will calculate the distance of the triangulation from the closest point on a surface and "
             "set the error property of each point to it.",
             "The triangulation for which the error should be calculated.", CSelectionList::NURBS_Surface,
             "The surface for which the error should be calculated from."},
            [](const CSelectionList& l) { return l.Srfs(0); },
            [](CTriangulation& t, const CNURBS_Surface* surface) { t.Analyse.ErrorFromSurface(*surface); }))
        tris_shape_view::ShowErrorScale();
    VUZ_HANDLER_END
}

// ---- display ----

// Without a frame: the dialog is modal and a cancelled one changes nothing.
void GUI_Triangulation::SetColour()
{
    CSelectionList list("This command will set the colour of the triangulation.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, "The triangulation(s) to colour.", 1,
                                  tris_shape_view::kAny);
    if (!list.VerifyRequestedEntities())
        return;
    float rgb[3] = {0.0f, 0.0f, 0.0f};
    bool chosen = false;
    {
        platform::win::ColorDialog dialog(0, 0, nullptr);
        if (dialog.DoModal() == platform::win::IDOK) {
            const platform::win::COLORREF c = dialog.GetColor();
            rgb[0] = static_cast<float>(platform::win::GetRValue(c) / 255.0);
            rgb[1] = static_cast<float>(platform::win::GetGValue(c) / 255.0);
            rgb[2] = static_cast<float>(platform::win::GetBValue(c) / 255.0);
            chosen = true;
        }
    }
    if (!chosen)
        return;
    for (int i = 0; i < list.GetTrisListCount(); ++i)
        list.Tris(i)->SetColour(rgb[0], rgb[1], rgb[2]);
}

void GUI_Triangulation::ViewWireframe()
{
    TRIANGULATION_HANDLER_BEGIN(ViewWireframe)
    tris_shape_view::SetRenderTypes("This command will set the render type to wireframe for the triangulation.",
                                    RENDER_WIREFRAME);
    VUZ_HANDLER_END
}

void GUI_Triangulation::ViewRendered()
{
    TRIANGULATION_HANDLER_BEGIN(ViewRendered)
    tris_shape_view::SetRenderTypes("This command will set the render type to rendered for the triangulation.",
                                    RENDER_SOLID);
    VUZ_HANDLER_END
}

void GUI_Triangulation::ViewRenderedWithWireframe()
{
    TRIANGULATION_HANDLER_BEGIN(ViewRenderedWithWireframe)
    tris_shape_view::SetRenderTypes("This command will set the render type to rendered for the triangulation.",
                                    RENDER_SOLID_WIREFRAME);
    VUZ_HANDLER_END
}

void GUI_Triangulation::ViewDetails()
{
    TRIANGULATION_HANDLER_BEGIN(ViewDetails)
    tris_shape_view::EachMesh({"This command will view the render details for the triangulation.",
                               "The triangulations for which the render details should be viewed."},
                              [](CTriangulation& t) { t.SetRenderDetails(!t.GetRenderDetails()); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ViewTransparent()
{
    TRIANGULATION_HANDLER_BEGIN(ViewTransparent)
    tris_shape_view::EachMesh({"This command will set the view type of the triangles to transparent for the "
                               "triangulation.",
                               "The triangulations for which the triangles should be transparent."},
                              [](CTriangulation& t) { t.SetTransparent(!t.IsTransparent()); });
    VUZ_HANDLER_END
}

// ---- properties ----

void GUI_Triangulation::PropertiesShort()
{
    TRIANGULATION_HANDLER_BEGIN(PropertiesShort)
    tris_shape_view::EachMesh({"This command will display the short properties for the selected triangulations.",
                               tris_shape_view::kPropertiesRequest},
                              [](CTriangulation& t) { t.Properties(false); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::PropertiesLong()
{
    TRIANGULATION_HANDLER_BEGIN(PropertiesLong)
    tris_shape_view::EachMesh({"This command will display the long properties for the selected triangulations.",
                               tris_shape_view::kPropertiesRequest},
                              [](CTriangulation& t) { t.Properties(true); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::Size()
{
    TRIANGULATION_HANDLER_BEGIN(Size)
    tris_shape_view::EachMesh({"This command will display the size for the selected triangulations.",
                               "To view size of."},
                              [](CTriangulation& t) {
                                  Output.ShowText("%s has size(Bytes): %d", t.GetName().GetString(),
                                                  t.Analyse.GetApproxSize());
                              });
    VUZ_HANDLER_END
}

// ---- boundary lines ----

void GUI_Triangulation::FindBoundingLinesFromNullPointers()
{
    TRIANGULATION_HANDLER_BEGIN(FindBoundingLinesFromNullPointers)
    tris_shape_view::BorderLinesEach("This command will find the bounding lines of the triangulation surfaces by "
                                     "looking for pointers to null triangles.",
                                     "The triangulations for which the bounding lines should be found.",
                                     &CTriangulation_Debug::FindBoundingLinesFromNullPointers);
    VUZ_HANDLER_END
}

void GUI_Triangulation::FindNonEdgeBoundingLinesFromNullPointers()
{
    TRIANGULATION_HANDLER_BEGIN(FindNonEdgeBoundingLinesFromNullPointers)
    if (tris_shape_view::BorderLinesEach("This command will find the non edge bounding lines of the triangulation "
                                         "surfaces by looking for pointers to null triangles.",
                                         "The triangulations for which the non edge bounding lines should be found.",
                                         &CTriangulation_Debug::FindNonEdgeBoundingLinesFromNullPointers))
        Viewport.RequestRedraw();
    VUZ_HANDLER_END
}

} // namespace VUZ
