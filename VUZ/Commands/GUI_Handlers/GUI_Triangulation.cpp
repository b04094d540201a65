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
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_Skirting.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <cctype>
#include <cmath>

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

// ---- segmentation by error value, regions and curvature; tube along a curve; skirts ----

namespace VUZ {

namespace {
namespace segment_regions {

constexpr const char* kSegmentRequest = "The triangulation(s) to segment.";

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
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, kSegmentRequest, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const auto answer = ask();
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        CTriangulation& source = *list.Tris(i);
        CZPK_ObjectList<CTriangulation> regions(0);
        split(source, &regions, answer);
        // Walked with the cursor: indexing each region would walk the list again.
        for (CTriangulation* region = regions.GetFirst(); region; region = regions.GetNext())
            TakeRenderType(*region, source);
        if (!keepSource && regions.Count() > 0)
            list.DestroyVerified(CSelectionList::Triangulation, i);
        regions.Clear();
    }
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
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, "The triangulation(s) to add the skirt to.", 1,
                                  CSelectionList::kNoUpperBound);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "The point set representing the skirt to add.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CSkirtTris skirts;
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        const CTriangulation& mesh = *list.Tris(i);
        CScopedEntity<CTriangulation> result(1);
        CDiagnostics clock;
        const CPointSet_Section& section = list.Pts(0)->GetSection(0);
        skirt(skirts, mesh, section, result.Get());
        clock.ShowClock("Time to add skirt: ");
        ApplyDisplay(*result, {static_cast<float>(mesh.GetRenderSize()), mesh.GetRenderType()});
    }
}

} // namespace segment_regions
} // namespace

void GUI_Triangulation::SegmentErrorValue()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentErrorValue)
    CSelectionList list(
        "This command will segment the triangulation based on the associated error value of each point.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, segment_regions::kSegmentRequest, 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const float value = Input.GetFloat("Please enter the value about which to segment");
    for (int i = 0; i < list.GetTrisListCount(); ++i)
        segment_regions::SplitAtErrorValue(list, i, value);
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
