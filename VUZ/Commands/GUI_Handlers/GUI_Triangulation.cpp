// The triangulation commands: extraction of points, edges, cross sections and flagged triangles.
// The other command groups are in the GUI_Triangulation_*.cpp files beside this one.
#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <utility>

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation_Internal.h"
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
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

// Each handler asks for its entities, runs an extraction on the verified triangulations and puts
// the outcome into new entities. The simple ones give ExtractEach the dialogue texts, the display
// settings and a callback that fills the result for one mesh, often through MeshPoints or
// MeshEdges. The cross sections and the sampled points build their own CSelectionList, since they
// need vectors or exactly one mesh, and make their results with NewResult. The handlers share
// constants but no mutable state, so they can run in any order.
GUI_Triangulation::~GUI_Triangulation() = default;

namespace {

// Shared by the plane and the cylinder handlers, so a change of wording shows in both; the clipped
// section has its own text.
constexpr const char* kSectionDescription =
    "This command will extract the cross sections of the planes defined by the vectors through the triangulations.";
constexpr const char* kSectionRequest = "The triangulation(s) from which to extract the cross section(s).";
constexpr const char* kSectionVectors = "The vector(s) defining the cross sections(s).";

// A point set per triangulation, filled by one of the mesh's point extractions.
void MeshPoints(const sExtractEach& how, void (CTriangulation_Extract::*extract)(CPointSet*) const)
{
    // The parentheses around t.Extract.*extract are needed: a call binds tighter than .*, so
    // without them the line would not compile.
    ExtractEach<CTriangulation, CPointSet>(
        how, [extract](CTriangulation& t, CScopedEntity<CPointSet>& points) { (t.Extract.*extract)(points.Get()); });
}

// An edge extraction: an empty result is dropped.
template <class Extract>
void MeshEdges(const sExtractEach& how, Extract extract)
{
    // Captures extract by reference, so the callback must not be kept beyond this call. Extract is
    // a template parameter because the edge extractions differ in owner and arguments and don't
    // fit the one member pointer type that MeshPoints takes. The emptiness test has to follow the
    // extraction, and points must not be used after DeleteEntity. A mesh that yields no edge
    // points thus leaves no empty point set behind.
    ExtractEach<CTriangulation, CPointSet>(how, [&extract](CTriangulation& t, CScopedEntity<CPointSet>& points) {
        extract(t, points.Get());
        if (points->GetNumPts() == 0)
            points.DeleteEntity();
    });
}

// Used by all three cross section handlers, so that their results look alike.
constexpr sResultDisplay kSection{1.0f, RENDER_POINTS};

} // namespace

void GUI_Triangulation::ExtractCMass()
{
    // Each triangulation gets a point set of its own holding a single point: three selected meshes
    // give three sets, not one set of three points.
    TRIANGULATION_HANDLER_BEGIN(ExtractCMass)
    ExtractEach<CTriangulation, CPointSet>(
        {"This command will extract the centre of mass of a triangulation.",
         "The triangulation(s) from which to extract the centre of mass.",
         {3.0f, -1}},
        [](CTriangulation& t, CScopedEntity<CPointSet>& points) { points->Modify.AddPoint(t.GetCenMass(), false); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractPointSet()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractPointSet)
    MeshPoints({"This command will extract the pointset from the triangulation.",
                "The triangulation(s) from which to extract the pointset(s).",
                {3.0f, RENDER_POINTS}},
               &CTriangulation_Extract::Vertices);
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractPointSubSet()
{
    // The first callback obtains the depth and the second receives it as its last argument, which
    // keeps the question to the user apart from the work on a mesh.
    TRIANGULATION_HANDLER_BEGIN(ExtractPointSubSet)
    ExtractEach<CTriangulation, CPointSet>(
        {"This command will extract a subset of points from the triangulation.",
         "The triangulation(s) from which to extract the points.",
         {3.0f, RENDER_POINTS}},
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
                "The triangulation(s) from which to extract the edge points.",
                {1.0f, RENDER_POINTS}},
               &CTriangulation_Extract::EdgePoints);
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractEdges()
{
    // Goes through t.Debug rather than t.Extract, hence the lambda in place of a member pointer.
    TRIANGULATION_HANDLER_BEGIN(ExtractEdges)
    MeshEdges({"This command will extract the points that are on the edge of a triangulation.",
               "The triangulation(s) from which to extract the edge points.",
               {1.0f, RENDER_POLYLINES}},
              [](CTriangulation& t, CPointSet* points) { t.Debug.ExtractEdges(points); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractOrderedEdge()
{
    // Differs from ExtractEdges in calling the ordered extraction, whose additional flag the
    // lambda fixes to false.
    TRIANGULATION_HANDLER_BEGIN(ExtractOrderedEdge)
    MeshEdges({"This command will extract the points and triangle indices that are on the edge of a triangulation.",
               "The triangulation(s) from which to extract the edges.",
               {1.0f, RENDER_POLYLINES}},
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
    // Every mesh is cut by every vector's plane, and each pair gets its own point set: 2 meshes
    // and 3 vectors give 6 sets, the first mesh's three coming first.
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        const CTriangulation& mesh = *list.Tris(i);
        for (int j = 0; j < list.GetVecListCount(); ++j) {
            // The vector is the plane's normal, so the section runs across the vector through its
            // origin, not along it.
            const CPlane3f plane = PlaneOf(*list.Vecs(j));
            NewResult<CPointSet>(kSection, [&](CScopedEntity<CPointSet>& points) {
                mesh.Extract.OrderedCrossSection(plane, points.Get(), false, nullptr);
            });
        }
        // Shown once per mesh, after all its planes: if two meshes take 2 seconds each, the lines
        // read about 2 and then 4.
        clock.ShowClock("Time taken to extract cross sections: ");
    }
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractClippedCrossSectionFast()
{
    TRIANGULATION_HANDLER_BEGIN(ExtractClippedCrossSectionFast)
    CSelectionList list("This command will extract the clipped cross sections of the plane defined by the vectors "
                        "through the triangulation.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation,
                                  "The triangulation(s) from which to extract the cross section.", 1,
                                  CSelectionList::kNoUpperBound);
    // With no upper bound given, the count is exact: one vector for the cut and one for the clip.
    list.SetMultipleEntityRequest(CSelectionList::Vector, "The vectors defining the cross section and clipping plane.",
                                  2);
    if (!list.VerifyRequestedEntities())
        return;
    // The order of selection matters: the first vector cuts and the second clips. Both planes are
    // the same for all meshes, so they are built once before the loop.
    const CPlane3f cut = PlaneOf(*list.Vecs(0));
    const CPlane3f clip = PlaneOf(*list.Vecs(1));
    CDiagnostics clock;
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        const CTriangulation& mesh = *list.Tris(i);
        NewResult<CPointSet>(kSection, [&](CScopedEntity<CPointSet>& points) {
            // Same extraction as in ExtractCrossSectionFast, which passes nullptr here to leave
            // the section unclipped.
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
    // Asked only after the selection has verified, and once, so a single radius serves all the
    // meshes.
    const double radius = Input.GetFloat("Enter cylinder radius");
    const CVector& axis = *list.Vecs(0);
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        const CTriangulation& mesh = *list.Tris(i);
        NewResult<CPointSet>(kSection, [&](CScopedEntity<CPointSet>& points) {
            // Here the vector is not a plane's normal but the cylinder's axis: its origin gives a
            // point on the axis and its direction the way the axis runs.
            mesh.Extract.CrossSectionCylinderIntersection(CPoint3f(axis.GetOrigin()), CPoint3f(axis.GetDirection()),
                                                          radius, points.Get(), nullptr);
        });
    }
    VUZ_HANDLER_END
}

void GUI_Triangulation::ExtractFlaggedTris()
{
    // Source and result are both triangulations here, so the result is shown solid rather than as
    // points.
    TRIANGULATION_HANDLER_BEGIN(ExtractFlaggedTris)
    ExtractEach<CTriangulation, CTriangulation>(
        {"This command will extract the triangles with a flagged status.",
         "The triangulation(s) from which to extract the flagged triangles.",
         {-1.0f, RENDER_SOLID}},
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
    // Written as a negated comparison so that NaN is refused too, which distance <= 0 would let
    // through: 0, -2 and NaN fail, 0.5 passes. The test stands before NewResult, so a refused
    // distance creates no entity.
    if (!(distance > 0.0f))
        return FailStep("Zero tolerance specified within triangulation points creation");
    const CTriangulation& mesh = *list.Tris(0);
    NewResult<CPointSet>({1.0f, RENDER_POINTS},
                         [&](CScopedEntity<CPointSet>& points) { mesh.Extract.SampledPoints(distance, points.Get()); });
    VUZ_HANDLER_END
}

} // namespace VUZ
