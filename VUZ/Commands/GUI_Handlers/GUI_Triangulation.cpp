#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Window/VUZ_Input.h"

namespace VUZ {

GUI_Triangulation::~GUI_Triangulation() = default;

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
