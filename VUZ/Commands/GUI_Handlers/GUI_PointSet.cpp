#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Commands/GUI_Handlers/Placement.h"
#include "VUZ/Commands/GUI_Handlers/ScopedEntity.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Window/VUZ_Input.h"

#define POINTSET_HANDLER_BEGIN(method)                                                             \
    VUZ_HANDLER_BEGIN("VUZ::GUI_PointSet::" #method, "Commands\\GUI_Handlers\\GUI_PointSet")

namespace VUZ {

namespace {

// The pair distance that admits every pair to a registration's fit.
constexpr double kAnyDistance = 1e9;
constexpr const char* kIterationsPrompt = "Please enter the required number of iterations";

// The motion a registration applied, as a new model transform of one matrix.
void KeepMotion(const CMatrix4& motion)
{
    CScopedEntity<CTransform> kept(1);
    kept->AddTransform(&motion);
}

// The registrations onto a curve, a surface or a triangulation: the master is requested first,
// then the point set; the rounds are asked once.
template <class Register>
void RegisterRounds(const char* description, CSelectionList::EntityType masterKind, const char* masterRequest,
                    Register registerOnto)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(masterKind, masterRequest, 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be registered.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int rounds = Input.GetInt(kIterationsPrompt);
    CMatrix4 motion;
    registerOnto(list, *list.Pts(0), rounds, &motion);
    KeepMotion(motion);
}

// How an extracted point set is drawn.
enum class EDisplay {
    Copied,        // the source's render size and type
    Scans,         // size 3, drawn as scans
    Corners,       // size 3, the source's type
    Defaults,      // as a new point set
};

void SetDisplay(CPointSet& result, const CPointSet& source, EDisplay display)
{
    switch (display) {
    case EDisplay::Copied:
        result.SetRenderSize(static_cast<float>(source.GetRenderSize()));
        result.SetRenderType(source.GetRenderType());
        break;
    case EDisplay::Scans:
        result.SetRenderSize(3.0f);
        result.SetRenderType(RENDER_POLYLINES);
        break;
    case EDisplay::Corners:
        result.SetRenderSize(3.0f);
        result.SetRenderType(source.GetRenderType());
        break;
    case EDisplay::Defaults:
        break;
    }
}

struct sExtraction {
    const char* description;
    const char* request;
    const char* prompt;     // an integer asked once before the first source; null: none
    EDisplay display;
};

// One new point set per verified source, in the selection's order. The result exists before the
// operation runs, so a refused operation leaves it (empty) in the model. skip(source, value) drops a
// source with the warning "Point set has to few points".
template <class Extract, class Skip>
void ExtractFromEach(const sExtraction& how, Extract extract, Skip skip)
{
    CSelectionList list(how.description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, how.request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const int value = how.prompt ? Input.GetInt(how.prompt) : 0;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        CPointSet& source = *list.Pts(i);
        if (skip(source, value)) {
            Output.Warning("Point set has to few points");
            continue;
        }
        CScopedEntity<CPointSet> result(1);
        extract(source, value, result.Get());
        SetDisplay(*result, source, how.display);
    }
}

template <class Extract>
void ExtractFromEach(const sExtraction& how, Extract extract)
{
    ExtractFromEach(how, extract, [](const CPointSet&, int) { return false; });
}

// The point of each source farthest along the direction as a one-point set; a point at exactly
// the origin stands for none and leaves nothing.
void ExtractExtreme(const char* description, const char* request, const CPoint3f& direction)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        CPointSet& source = *list.Pts(i);
        CScopedEntity<CPointSet> result(source.Analyse.ComputeFarthestPointAlongDirection(direction));
        result->SetRenderSize(static_cast<float>(source.GetRenderSize()));
        result->SetRenderType(RENDER_POINTS);
    }
}

} // namespace

GUI_PointSet::~GUI_PointSet() = default;

// ---- registration ----

void GUI_PointSet::RegisterToCPoints()
{
    POINTSET_HANDLER_BEGIN(RegisterToCPoints)
    CSelectionList list("This command will align a point set to the master point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Master point set.", 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be registered.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CPointSet& master = *list.Pts(0);
    CPointSet& moved = *list.Pts(1);
    if (moved.GetNumPts() != master.GetNumPts()) {
        Output.Warning("The number of points differs between point sets");
        return;
    }
    CMatrix4 motion;
    // The fit's own warning tells the user why it failed.
    if (moved.Modify.RegisterToCPoints(master, &motion))
        KeepMotion(motion);
    else
        Output.DebugOut("Registration failed");
    VUZ_HANDLER_END
}

void GUI_PointSet::RegisterToPoints()
{
    POINTSET_HANDLER_BEGIN(RegisterToPoints)
    CSelectionList list("This command will align a point set to the master point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Master point set.", 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be registered.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int rounds = Input.GetInt(kIterationsPrompt);
    const float tolerance = Input.GetFloat("Please enter the required proximity tolerance");
    CMatrix4 motion;
    list.Pts(1)->Modify.RegisterToPoints(*list.Pts(0), rounds, &motion, tolerance);
    KeepMotion(motion);
    VUZ_HANDLER_END
}

void GUI_PointSet::RegisterToCurve()
{
    POINTSET_HANDLER_BEGIN(RegisterToCurve)
    RegisterRounds("This command will align a point set to the master NURBS curve.", CSelectionList::NURBS_Curve,
                   "Master NURBS curve.", [](const CSelectionList& list, CPointSet& moved, int rounds, CMatrix4* m) {
                       moved.Modify.RegisterToCurve(*list.Crvs(0), rounds, m, kAnyDistance);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::RegisterToSurface()
{
    POINTSET_HANDLER_BEGIN(RegisterToSurface)
    RegisterRounds("This command will align a point set to the master NURBS surface.", CSelectionList::NURBS_Surface,
                   "Master NURBS surface.", [](const CSelectionList& list, CPointSet& moved, int rounds, CMatrix4* m) {
                       moved.Modify.RegisterToSurface(*list.Srfs(0), rounds, m, kAnyDistance);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::RegisterToTriangulation()
{
    POINTSET_HANDLER_BEGIN(RegisterToTriangulation)
    RegisterRounds("This command will align a point set to the master triangulation.", CSelectionList::Triangulation,
                   "Master triangulation.", [](const CSelectionList& list, CPointSet& moved, int rounds, CMatrix4* m) {
                       moved.Modify.RegisterToTriangulation(*list.Tris(0), rounds, m, kAnyDistance);
                   });
    VUZ_HANDLER_END
}

// ---- extraction ----

void GUI_PointSet::ExtractCrossSection()
{
    POINTSET_HANDLER_BEGIN(ExtractCrossSection)
    CSelectionList list("This command will extract the cross section points from the selected point set and vector(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which the cross section points has to be extracted.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Plane on the cross section points will lie.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const CPointSet& source = *list.Pts(0);
    for (int j = 0; j < list.GetVecListCount(); ++j) {
        CScopedEntity<CPointSet> result(1);
        const CVector& cut = *list.Vecs(j);
        const CPlane3f plane(CPoint3f(cut.GetOrigin()), CPoint3f(cut.GetDirection()));
        source.Extract.CrossSectionPoints(plane, result.Get());
        result->SetRenderSize(static_cast<float>(source.GetRenderSize()));
        result->SetRenderType(RENDER_POLYLINES);
        // A plane that misses the point set leaves nothing.
        if (result->GetNumPts() == 0)
            result.DeleteEntity();
    }
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractRandom()
{
    POINTSET_HANDLER_BEGIN(ExtractRandom)
    ExtractFromEach({"This command will extract random points from the selected point set(s).",
                     "From which the random points has to be extracted.", "Number of points to extract",
                     EDisplay::Copied},
                    [](CPointSet& source, int n, CPointSet* result) { source.Extract.RandomPoints(n, result); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractEveryNthPoint()
{
    POINTSET_HANDLER_BEGIN(ExtractEveryNthPoint)
    ExtractFromEach({"This command will extract nth point from the selected point set(s).",
                     "From which every nth point has to be extracted.", "Please enter the required step over",
                     EDisplay::Copied},
                    [](CPointSet& source, int s, CPointSet* result) { source.Extract.EveryNthPoint(s, result); },
                    [](const CPointSet& source, int s) { return source.GetNumPts() < s; });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractEveryNthScan()
{
    POINTSET_HANDLER_BEGIN(ExtractEveryNthScan)
    ExtractFromEach({"This command will extract nth scan from the selected point set(s).",
                     "From which every nth scan has to be extracted.", "Please enter the required step over",
                     EDisplay::Copied},
                    [](CPointSet& source, int s, CPointSet* result) { source.Extract.EveryNthScan(s, result); },
                    [](const CPointSet& source, int s) { return source.GetNumSec() < s; });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractSubset()
{
    POINTSET_HANDLER_BEGIN(ExtractSubset)
    ExtractFromEach({"This command will extract subset points from the selected point set(s).",
                     "From which the subset points has to be extracted.", "Please enter the required step over",
                     EDisplay::Copied},
                    [](CPointSet& source, int s, CPointSet* result) { source.Extract.SubsetPoints(s, result); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractScanStartAndEnd()
{
    POINTSET_HANDLER_BEGIN(ExtractScanStartAndEnd)
    ExtractFromEach({"This command will extract the start & end point from the selected point set(s).",
                     "From which the start & end point has to be extracted.", nullptr, EDisplay::Scans},
                    [](CPointSet& source, int, CPointSet* result) { source.Extract.ScanStartAndEndPoints(result); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractCMass()
{
    POINTSET_HANDLER_BEGIN(ExtractCMass)
    ExtractFromEach({"This command will extract centre of mass point from the selected point set(s).",
                     "From which the centre of mass has to be extracted.", nullptr, EDisplay::Copied},
                    [](CPointSet& source, int, CPointSet* result) {
                        result->Modify.AddPoint(source.Extract.CentreOfMass(), false);
                    });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractBoundingBoxPts()
{
    POINTSET_HANDLER_BEGIN(ExtractBoundingBoxPts)
    ExtractFromEach({"This command will extract the bounding box points from the selected point set(s).",
                     "From which the bounding box points has to be extracted.", nullptr, EDisplay::Corners},
                    [](CPointSet& source, int, CPointSet* result) { source.Extract.BoundingBoxPoints(result); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractOrientedBoundingBoxPts()
{
    POINTSET_HANDLER_BEGIN(ExtractOrientedBoundingBoxPts)
    ExtractFromEach({"This command will extract the oriented bounding box pts from the selected point set(s).",
                     "From which the oriented bounding box pts have to be extracted.", nullptr, EDisplay::Defaults},
                    [](CPointSet& source, int, CPointSet* result) { source.Extract.OrientedBoundingBoxPts(result); });
    VUZ_HANDLER_END
}

// ---- extreme points ----

void GUI_PointSet::ExtractHighestPtX()
{
    POINTSET_HANDLER_BEGIN(ExtractHighestPtX)
    ExtractExtreme("This command will extract the highest point in x direction from the selected point set(s).",
                   "From which the highest point in x has to be extracted.", CPoint3f::PosX());
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractLowestPtX()
{
    POINTSET_HANDLER_BEGIN(ExtractLowestPtX)
    ExtractExtreme("This command will extract the lowest point in x direction from the selected point set(s).",
                   "From which the lowest point in x has to be extracted.", CPoint3f::NegX());
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractHighestPtY()
{
    POINTSET_HANDLER_BEGIN(ExtractHighestPtY)
    ExtractExtreme("This command will extract the highest point in y direction from the selected point set(s).",
                   "From which the highest point in y has to be extracted.", CPoint3f::PosY());
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractLowestPtY()
{
    POINTSET_HANDLER_BEGIN(ExtractLowestPtY)
    ExtractExtreme("This command will extract the lowest point in y direction from the selected point set(s).",
                   "From which the lowest point in y has to be extracted.", CPoint3f::NegY());
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractHighestPtZ()
{
    POINTSET_HANDLER_BEGIN(ExtractHighestPtZ)
    ExtractExtreme("This command will extract the highest point in z direction from the selected point set(s).",
                   "From which the highest point in z has to be extracted.", CPoint3f::PosZ());
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractLowestPtZ()
{
    POINTSET_HANDLER_BEGIN(ExtractLowestPtZ)
    ExtractExtreme("This command will extract the lowest point in z direction from the selected point set(s).",
                   "From which the lowest point in z has to be extracted.", CPoint3f::NegZ());
    VUZ_HANDLER_END
}

} // namespace VUZ

// ---- Axes, features, segmentation, clipping, arcs and profiles ----

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

namespace VUZ {

namespace {

constexpr const char* kSegmentRequest = "On which segmentation will occur.";

// Every verified point set of a request of one or more, in the selection's order.
template <class Each>
void ForEachPointSet(const char* description, const char* request, Each each)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        each(*list.Pts(i));
}

// A vector at the centre of mass along principal axis k, half the box diagonal long.
void ExtractPrincipalAxis(int k, const char* description, const char* request)
{
    ForEachPointSet(description, request, [k](CPointSet& source) {
        const CPoint3f axis = source.Extract.PrincipalAxis(k);
        CScopedEntity<CVector> vector(1);
        vector->m_Origin = CPoint3d(source.GetCenMass());
        vector->m_Direction = CPoint3d(axis);
        const CPoint3d lo(source.GetMin()), hi(source.GetMax());
        vector->m_dMagnitude = 0.5 * (hi - lo).Mag();
    });
}

// Splits the verified point set i into two new parts (the first made first). When the split
// succeeds the parts take the source's display and the source is destroyed; otherwise both parts
// go at once and the source stays. A split that throws leaves the parts, empty and unlocked.
template <class Split>
void ReplaceByParts(CSelectionList& list, int i, Split split)
{
    CPointSet& source = *list.Pts(i);
    CScopedEntity<CPointSet> first(1);
    CScopedEntity<CPointSet> second(1);
    if (!split(source, first.Get(), second.Get())) {
        second.DeleteEntity();
        first.DeleteEntity();
        return;
    }
    SetDisplay(*first, source, EDisplay::Copied);
    SetDisplay(*second, source, EDisplay::Copied);
    list.DestroyVerified(CSelectionList::PointSet, i);
}

// One point set cut at a value asked once; the message when one side would be empty.
template <class Split>
void SegmentAtValue(const char* description, const char* prompt, const char* failed, Split split)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, kSegmentRequest, 1);
    if (!list.VerifyRequestedEntities())
        return;
    const float value = Input.GetFloat(prompt);
    bool ok = true;
    ReplaceByParts(list, 0, [&](CPointSet& source, CPointSet* first, CPointSet* second) {
        ok = split(source, value, first, second);
        return ok;
    });
    if (!ok)
        Output.ShowText(failed);
}

// The view as the clipping commands use it, read once per run.
struct sClipView {
    CPoint3f centre;
    double zoom;
    CPoint3f horizontal; // normal of the horizontal plane: the view's Y axis
    CPoint3f vertical;   // normal of the vertical plane: the view's X axis
};

sClipView ReadClipView()
{
    const CViewport_Orientation& view = Viewport.GetOrientation();
    sClipView v;
    view.GetCentrePoint(&v.centre);
    v.zoom = view.ZoomGetZoom();
    v.horizontal = view.GetNormalHorizontal();
    v.vertical = view.GetNormalVertical();
    return v;
}

// Horizontal (0), vertical (1) or cylindrical (2) clipping of every selected point set; the
// clipping planes have to be shown.
void ClipEach(int type, const char* description)
{
    if (!Viewport.GetSwitches().m_ClippingPlanes.GetState()) {
        Output.Warning("Clipping planes are not active");
        return;
    }
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, kSegmentRequest, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const sClipView view = ReadClipView();
    // The planes ignore the size; the cylinder's radius shrinks as the view zooms in.
    const float size = static_cast<float>(type == 2 ? 0.5 / view.zoom : view.zoom);
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        ReplaceByParts(list, i, [&](CPointSet& source, CPointSet* first, CPointSet* second) {
            return source.Segment.ByClipping(type, view.centre, view.vertical, view.horizontal, size, first, second,
                                             nullptr);
        });
}

} // namespace

// ---- axes and features ----

void GUI_PointSet::ExtractPrincipalAxes()
{
    POINTSET_HANDLER_BEGIN(ExtractPrincipalAxes)
    ForEachPointSet("This command will extract the principal axes from the selected point set(s).",
                    "From which the principal axes has to be extracted.", [](CPointSet& source) {
                        CScopedEntity<CLineSet> axes(1);
                        source.Extract.PrincipalAxes(axes.Get());
                        axes->SetRenderSize(3.0f);
                    });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractPrincipalPrimary()
{
    POINTSET_HANDLER_BEGIN(ExtractPrincipalPrimary)
    ExtractPrincipalAxis(0, "This command will extract the principal primary axis from the selected point set(s).",
                         "From which the principal primary axis has to be extracted.");
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractPrincipalSecondary()
{
    POINTSET_HANDLER_BEGIN(ExtractPrincipalSecondary)
    ExtractPrincipalAxis(1, "This command will extract the principal secondary axis from the selected point set(s).",
                         "From which the principal secondary axis has to be extracted.");
    VUZ_HANDLER_END
}

// Also "Feature - Plane": the best-fit plane's normal at the centre of mass.
void GUI_PointSet::ExtractPrincipalTertiary()
{
    POINTSET_HANDLER_BEGIN(ExtractPrincipalTertiary)
    ExtractPrincipalAxis(2, "This command will extract the principal tertiary axis from the selected point set(s).",
                         "From which the principal tertiary axis has to be extracted.");
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractCircle()
{
    POINTSET_HANDLER_BEGIN(ExtractCircle)
    ForEachPointSet("This command will try to best fit circle of points from the selected point set(s).",
                    "From which circle of points has to be extracted.", [](CPointSet& source) {
                        if (source.GetNumPts() < 3) {
                            Output.Warning("Too few point in point set to extract circle");
                            return;
                        }
                        CPoint3f centre, normal, inPlane;
                        double radius = 0.0;
                        source.Extract.Circle(&centre, &radius, &normal, &inPlane);
                        {
                            CScopedEntity<CPointSet> circle(1);
                            circle->Create.PitchCircleDiameter(centre, normal, inPlane, radius, 50, TwoPi);
                            circle->SetRenderSize(1.0f);
                            circle->SetRenderType(RENDER_POLYLINES);
                        }
                        const float r = static_cast<float>(radius);
                        { CScopedEntity<CVector> toFirstPoint(centre, centre + inPlane * r); }
                        { CScopedEntity<CVector> alongAxis(centre, centre + normal * r); }
                    });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractSphere()
{
    POINTSET_HANDLER_BEGIN(ExtractSphere)
    ForEachPointSet("This command will try to best fit sphere by extracting centre and radius (display it as "
                    "vector on z-plane) from the selected point set(s).",
                    "From which sphere has to be fit.", [](CPointSet& source) {
                        CPoint3f centre;
                        double radius = 0.0;
                        source.Extract.Sphere(&centre, &radius);
                        CScopedEntity<CVector> sphere(centre, CPoint3f::PosZ(), static_cast<float>(radius));
                    });
    VUZ_HANDLER_END
}

// ---- segmentation: the source is replaced by its two parts ----

void GUI_PointSet::SegmentAtPointNumber()
{
    POINTSET_HANDLER_BEGIN(SegmentAtPointNumber)
    CSelectionList list("This command will segment the selected point set at the specified point index.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, kSegmentRequest, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const int n = Input.GetInt("Please enter the point about which to segment");
    if (n < 1) {
        Output.Warning("Segmentation point number must be greater then zero");
        return;
    }
    const int k = n - 1;
    // All or none: a number that one selected set is too short for changes no set.
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        if (k >= list.Pts(i)->GetNumPts()) {
            Output.Warning("Segmentation point number exceeds number of points");
            return;
        }
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        ReplaceByParts(list, i, [k](CPointSet& source, CPointSet* first, CPointSet* second) {
            // The operation's "above" is the tail: the first part is points 1 to n.
            source.Segment.AtPointNumber(k, second, first);
            return true;
        });
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentErrorValue()
{
    POINTSET_HANDLER_BEGIN(SegmentErrorValue)
    SegmentAtValue("This command will segment the selected point set at the specified error value.",
                   "Please enter the value about which to segment",
                   "No error value or no points lie within error values to segment",
                   [](CPointSet& source, float e, CPointSet* first, CPointSet* second) {
                       return source.Segment.ByErrorValue(e, first, second);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentPlaneInZ()
{
    POINTSET_HANDLER_BEGIN(SegmentPlaneInZ)
    SegmentAtValue("This command will segment the selected point set at the specified z axis value.",
                   "Please enter z value about which to segment", "No points lie on 'z' plane to segment",
                   [](CPointSet& source, float z, CPointSet* first, CPointSet* second) {
                       return source.Segment.ByPlaneInZ(z, first, second);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentClipHorizontal()
{
    POINTSET_HANDLER_BEGIN(SegmentClipHorizontal)
    ClipEach(0, "This command will segment the selected point set(s) horizontally using clipping planes.");
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentClipVertical()
{
    POINTSET_HANDLER_BEGIN(SegmentClipVertical)
    ClipEach(1, "This command will segment the selected point set(s) vertically using clipping planes.");
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentClipCylindrical()
{
    POINTSET_HANDLER_BEGIN(SegmentClipCylindrical)
    ClipEach(2, "This command will segment the selected point set(s) cylindrically using clipping planes.");
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentClipCutter()
{
    POINTSET_HANDLER_BEGIN(SegmentClipCutter)
    CSelectionList list("This command will segment the selected point set using another point set as cutter.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, kSegmentRequest, 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "This point set is used as cutter.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    // The cutter is the one point set viewed as scans, whichever request it answered.
    int cutter = -1;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        if (list.Pts(i)->GetRenderType() != RENDER_POLYLINES)
            continue;
        if (cutter >= 0) {
            Output.Warning("The cutting point set only must be scan viewed");
            return;
        }
        cutter = i;
    }
    if (cutter < 0) {
        Output.Warning("No cutter object available. Cutter points should be viewed as scans");
        return;
    }
    CPointSet& outline = *list.Pts(cutter);
    outline.Modify.CloseProfile();
    const sClipView view = ReadClipView();
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        if (i == cutter)
            continue;
        ReplaceByParts(list, i, [&](CPointSet& source, CPointSet* first, CPointSet* second) {
            return source.Segment.ByClipping(3, view.centre, view.vertical, view.horizontal,
                                             static_cast<float>(view.zoom), first, second, &outline);
        });
    }
    VUZ_HANDLER_END
}

// ---- arcs and profiles ----

void GUI_PointSet::CreateFromThreePointArc()
{
    POINTSET_HANDLER_BEGIN(CreateFromThreePointArc)
    ForEachPointSet("This command will create a point set arc from three points.", "Point set with three points.",
                    [](CPointSet& source) {
                        if (source.GetNumPts() != 3) {
                            Output.Warning("Point set must contain 3 points");
                            return;
                        }
                        // Without a viewport nothing is written: a zero axis, which the arc refuses.
                        CPoint3f under(0.0f), viewing(0.0f);
                        Viewport.GetOrientation().GetNormThroughXY(0, 0, &under, &viewing);
                        CScopedEntity<CPointSet> arc(1);
                        arc->Create.Arc(source, viewing);
                        SetDisplay(*arc, source, EDisplay::Copied);
                    });
    VUZ_HANDLER_END
}

// No frame: what the offset throws reaches the translator with the operation's own location.
void GUI_PointSet::CreateProfileFromPoints()
{
    CSelectionList list(
        "This command will create a profile point set, this profile will lie on the plane of the input vector.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which the profile point set will be created.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Plane on which the profile output will lie.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const float offset = Input.GetFloat("Please enter the offset distance required (mm)");
    CScopedEntity<CPointSet> profile(1);
    const CVector& normal = *list.Vecs(0);
    const CPlane3f plane(CPoint3f(normal.GetOrigin()), CPoint3f(normal.GetDirection()));
    profile->Create.ProfileOffset(*list.Pts(0), plane, offset);
}

void GUI_PointSet::CreateFromProfileScans()
{
    POINTSET_HANDLER_BEGIN(CreateFromProfileScans)
    CSelectionList list("This command will create scan paths as point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "On which the profile scans will be created.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    CPointSet& profile = *list.Pts(0);
    // The scan needs a closed outline; the profile stays closed.
    profile.Modify.CloseProfile();
    CScopedEntity<CPointSet> scans(1);
    scans->Create.ProfileIntersections(profile, CPoint3f::PosZ(), CPoint3f::PosX(), 0.1f);
    scans->SetRenderSize(static_cast<float>(profile.GetRenderSize()));
    scans->SetRenderType(RENDER_POLYLINES);
    VUZ_HANDLER_END
}

} // namespace VUZ

// ---- offsets, view and properties, section edits and explode ----

namespace VUZ {

namespace {

constexpr const char* kOffsetDistancePrompt = "Please enter the required offset distance (mm)";

// Verifies one to any number of point sets (exactly one with single), asks one value once before
// the first, and hands each point set with the value to f in selection order.
template <class Ask, class Each>
void ForEachPointSetAsked(const char* description, const char* request, bool single, Ask ask, Each each)
{
    CSelectionList list(description);
    if (single)
        list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1);
    else
        list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const auto value = ask();
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        each(*list.Pts(i), value);
}

template <class Each>
void ForEachPointSet(const char* description, const char* request, bool single, Each each)
{
    ForEachPointSetAsked(description, request, single, [] { return 0; }, [&each](CPointSet& ps, int) { each(ps); });
}

using GridOffset = void (CPointSet_Create::*)(const CPointSet&, float, float);

// The new point set exists before the offset runs, so a refused distance leaves it, empty.
void ZovTypeOffset(GridOffset offset)
{
    CSelectionList list("This command will offset (tavimore type) the points of the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "For which offset has to happen.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const float distance = Input.GetFloat(kOffsetDistancePrompt);
    const float stepOver = Input.GetFloat("Please enter the required step over (mm)");
    const CPointSet& source = *list.Pts(0);
    CScopedEntity<CPointSet> result(1);
    (result->Create.*offset)(source, distance, stepOver);
    result->SetRenderSize(static_cast<float>(source.GetRenderSize()));
    result->SetRenderType(source.GetRenderType());
}

void SetViewType(const char* description, const char* request, ERenderType type)
{
    ForEachPointSet(description, request, false, [type](CPointSet& ps) { ps.SetRenderType(type); });
}

constexpr const char* kPropertiesRequest = "To view properties of.";

// The kinds a one-point set of an exploded point set carries over: points, normals, closest
// (u, v), colours and errors.
constexpr unsigned long kExplodedKinds = PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_CUV | PTS_DATA_COL | PTS_DATA_ERR;

} // namespace

// ---- offsets ----

void GUI_PointSet::Offset()
{
    POINTSET_HANDLER_BEGIN(Offset)
    CSelectionList list("This command will offset the points with the some specified distance of the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "For which offset has to happen.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const float distance = Input.GetFloat(kOffsetDistancePrompt);
    list.Pts(0)->Modify.Offset(distance);
    VUZ_HANDLER_END
}

void GUI_PointSet::ZovTypeOffsetNegX()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetNegX)
    ZovTypeOffset(&CPointSet_Create::GridOffsetNegX);
    VUZ_HANDLER_END
}

void GUI_PointSet::ZovTypeOffsetNegY()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetNegY)
    ZovTypeOffset(&CPointSet_Create::GridOffsetNegY);
    VUZ_HANDLER_END
}

void GUI_PointSet::ZovTypeOffsetNegZ()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetNegZ)
    ZovTypeOffset(&CPointSet_Create::GridOffsetNegZ);
    VUZ_HANDLER_END
}

void GUI_PointSet::ZovTypeOffsetPosX()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetPosX)
    ZovTypeOffset(&CPointSet_Create::GridOffsetPosX);
    VUZ_HANDLER_END
}

void GUI_PointSet::ZovTypeOffsetPosY()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetPosY)
    ZovTypeOffset(&CPointSet_Create::GridOffsetPosY);
    VUZ_HANDLER_END
}

void GUI_PointSet::ZovTypeOffsetPosZ()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetPosZ)
    ZovTypeOffset(&CPointSet_Create::GridOffsetPosZ);
    VUZ_HANDLER_END
}

// ---- view and properties ----

void GUI_PointSet::ViewPoints()
{
    POINTSET_HANDLER_BEGIN(ViewPoints)
    SetViewType("This command will change the selected point set(s)'s view type as points.", "To be viewed as points.",
                RENDER_POINTS);
    VUZ_HANDLER_END
}

void GUI_PointSet::ViewScans()
{
    POINTSET_HANDLER_BEGIN(ViewScans)
    SetViewType("This command will change the selected point set(s)'s view type as scans.", "To be viewed as scans.",
                RENDER_POLYLINES);
    VUZ_HANDLER_END
}

void GUI_PointSet::ViewConnectedSections()
{
    POINTSET_HANDLER_BEGIN(ViewConnectedSections)
    SetViewType("This command will change the selected point set(s)'s view type as connected sections.",
                "To be viewed as connected sections.", RENDER_POLYLINES_AND_FIRST_POINTS);
    VUZ_HANDLER_END
}

// The row's frame only: it traces and times, nothing more.
void GUI_PointSet::ViewDetails()
{
    POINTSET_HANDLER_BEGIN(ViewDetails)
    VUZ_HANDLER_END
}

void GUI_PointSet::PropertiesShort()
{
    POINTSET_HANDLER_BEGIN(PropertiesShort)
    ForEachPointSet("This command will display the short properties for the selected pointsets.", kPropertiesRequest,
                    false, [](CPointSet& ps) { ps.Properties(false); });
    VUZ_HANDLER_END
}

void GUI_PointSet::PropertiesLong()
{
    POINTSET_HANDLER_BEGIN(PropertiesLong)
    ForEachPointSet("This command will display the long properties for the selected pointsets.", kPropertiesRequest,
                    false, [](CPointSet& ps) { ps.Properties(true); });
    VUZ_HANDLER_END
}

void GUI_PointSet::PropertiesSize()
{
    POINTSET_HANDLER_BEGIN(PropertiesSize)
    ForEachPointSet("This command will display the Size taken by the selected pointsets.", kPropertiesRequest, false,
                    [](CPointSet& ps) {
                        Output.ShowText("%s has size(Bytes): %d", ps.GetName().GetString(), ps.Analyse.GetApproxSize());
                    });
    VUZ_HANDLER_END
}

// ---- section edits ----

void GUI_PointSet::InFillProfile()
{
    POINTSET_HANDLER_BEGIN(InFillProfile)
    ForEachPointSetAsked(
        "This command will fill the selected point set with points.", "For which points has to be filled.", false,
        [] { return Input.GetFloat("Please enter the tolerance required between the points"); },
        [](CPointSet& ps, float tolerance) { ps.Modify.InFillProfile(tolerance); });
    VUZ_HANDLER_END
}

void GUI_PointSet::InFillMaxDistance()
{
    POINTSET_HANDLER_BEGIN(InFillMaxDistance)
    ForEachPointSetAsked(
        "This command will fill the selected point set with points based on the distance.",
        "For which points has to be filled.", true,
        [] { return Input.GetFloat("Please enter the maximum distance between points"); },
        [](CPointSet& ps, float distance) { ps.Modify.InFillMaxDistance(distance); });
    VUZ_HANDLER_END
}

void GUI_PointSet::UnifyScanDirection()
{
    POINTSET_HANDLER_BEGIN(UnifyScanDirection)
    ForEachPointSet("This command will unify the selected point set(s)'s scan direction.",
                    "For which scan(s)'s direction has to be unified.", false,
                    [](CPointSet& ps) { ps.Modify.UnifyScanDirection(); });
    VUZ_HANDLER_END
}

void GUI_PointSet::BiToUniDirection()
{
    POINTSET_HANDLER_BEGIN(BiToUniDirection)
    ForEachPointSet("This command will reverse selected point set(s)'s scan direction for odd scans.",
                    "For which scan(s)'s direction has to be reversed.", false,
                    [](CPointSet& ps) { ps.Modify.BiToUniDirection(); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ReverseScanDirection()
{
    POINTSET_HANDLER_BEGIN(ReverseScanDirection)
    ForEachPointSet("This command will reverse selected point set(s)'s scan direction for all scans.",
                    "For which scan(s)'s direction has to be reversed.", false,
                    [](CPointSet& ps) { ps.Modify.ReverseScanDirection(); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ReverseScanOrder()
{
    POINTSET_HANDLER_BEGIN(ReverseScanOrder)
    ForEachPointSet("This command will reverse selected point set(s)'s scan order.",
                    "For which scan(s)'s order has to be reversed.", false,
                    [](CPointSet& ps) { ps.Modify.ReverseSectionOrder(); });
    VUZ_HANDLER_END
}

void GUI_PointSet::SplitSectionsAboutPlane()
{
    POINTSET_HANDLER_BEGIN(SplitSectionsAboutPlane)
    CSelectionList list("This command will split the selected point set based on the reference plane.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Which has to be splitted.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Reference plane.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    CPointSet& ps = *list.Pts(0);
    if (ps.GetNumSec() != 1) {
        Output.Warning("Single section point set required!");
        return;
    }
    // The plane passes through the vector's origin, not its end.
    const CVector& v = *list.Vecs(0);
    ps.Modify.SplitSectionsAboutPlane(CPlane3f(CPoint3f(v.GetOrigin()), CPoint3f(v.GetDirection())));
    VUZ_HANDLER_END
}

void GUI_PointSet::UnifyNumberOfPoints()
{
    POINTSET_HANDLER_BEGIN(UnifyNumberOfPoints)
    CSelectionList list("This command will unify the number of points in each section of the points.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "For setting the number of points in each section.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const int count = Input.GetInt("Enter the number of points required in each section");
    if (count < 2) {
        Output.DebugOut("At least two points required");
        return;
    }
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        list.Pts(i)->Modify.UnifyNumberOfPoints(count);
    VUZ_HANDLER_END
}

void GUI_PointSet::SortSections()
{
    POINTSET_HANDLER_BEGIN(SortSections)
    ForEachPointSetAsked(
        "This functions will sort the sections in the selected point sets.", "The point set to be sorted", false,
        [] {
            Output.ShowText("Choose the required sort type:");
            Output.ShowText("   1 - Sort by start points");
            Output.ShowText("   2 - Sort by end points");
            Output.ShowText("   3 - Sort by CoM");
            const int key = Input.GetInt("Enter sort type:") - 1;
            if (key >= CPointSet_Modify::SORT_BY_START_POINTS && key <= CPointSet_Modify::SORT_BY_COM)
                return static_cast<CPointSet_Modify::SortType>(key);
            Output.ShowText("Unrecognised input - sorting by start points");
            return CPointSet_Modify::SORT_BY_START_POINTS;
        },
        [](CPointSet& ps, CPointSet_Modify::SortType key) { ps.Modify.SortSections(key); });
    VUZ_HANDLER_END
}

// Each point becomes a one-point set, in section-then-point order; then the source goes. A throw
// part-way leaves the sets made so far and the source as it was.
void GUI_PointSet::Explode()
{
    POINTSET_HANDLER_BEGIN(Explode)
    CSelectionList list("This command will explode/create each point as point set from the selected point set(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be exploded.", 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        const CPointSet& source = *list.Pts(i);
        const CPointSet_Section* head = source.GetHead();
        // Without a first section there is no mask to carry over: the set is left as it is.
        if (!head) {
            Output.Warning("Point set has no sections");
            continue;
        }
        const unsigned long kinds = head->FindFlags() & kExplodedKinds;
        const float size = static_cast<float>(source.GetRenderSize());
        for (int s = 0; s < source.GetNumSec(); ++s) {
            const CPointSet_Section& section = source.GetSection(s);
            for (int p = 0; p < section.GetNumPts(); ++p) {
                CScopedEntity<CPointSet> single(1, 1, static_cast<uint32_t>(kinds));
                single->GetHead()->CopyElement(0, p, &section);
                single->SetRenderSize(size);
                single->SetRenderType(RENDER_POINTS);
            }
        }
        list.DestroyVerified(CSelectionList::PointSet, i);
    }
    VUZ_HANDLER_END
}

} // namespace VUZ

// ---- creation, extraction and fitting, segmentation and merge ----

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

namespace VUZ {

namespace {

// Results of a source take its look: render size first, then render type.
void GiveSourceLook(CRealEntity& result, const CRealEntity& source)
{
    result.SetRenderSize(static_cast<float>(source.GetRenderSize()));
    result.SetRenderType(source.GetRenderType());
}

template <class T>
void GiveSourceLookToAll(const CZPK_ObjectList<T>& results, const CRealEntity& source)
{
    for (int k = 0; k < results.Count(); ++k)
        if (T* r = results.GetAt(k))
            GiveSourceLook(*r, source);
}

template <class T>
void ShowListAs(const CZPK_ObjectList<T>& results, ERenderType type)
{
    for (int k = 0; k < results.Count(); ++k)
        if (T* r = results.GetAt(k))
            r->SetRenderType(type);
}

// A one-point set, shown as a point of size 3.
void MakeOnePointSet(const CPoint3f& point)
{
    CScopedEntity<CPointSet> result(1, 1, PTS_DATA_PTS);
    result->GetHead()->set_Pts(0, point);
    result->SetRenderSize(3.0f);
    result->SetRenderType(RENDER_POINTS);
}

// A defined prismatic: placed by the one selected vector, or by the defaults once the help and
// the shape's note are shown; the values are read in prompt order and make(vector, values, result)
// fills the new point set, which keeps the default look.
struct sPrismatic {
    const char* description;
    const char* request;
    const char* defaultNote;
    const char* prompts[3]; // unused ones null
};

template <class Make>
void DefinedPrismatic(const sPrismatic& how, Make make)
{
    CSelectionList list(how.description);
    list.SetMultipleEntityRequest(CSelectionList::Vector, how.request, 0, 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CVector* vector = PlacingVector(list, how.defaultNote);
    float values[3] = {};
    for (int k = 0; k < 3 && how.prompts[k]; ++k)
        values[k] = Input.GetFloat(how.prompts[k]);
    CScopedEntity<CPointSet> shape(1);
    make(vector, values, *shape);
}

// Base and the end of the axis: the unit direction times the magnitude rounded to float.
void PrismaticAxis(const CVector* vector, CPoint3f* base, CPoint3f* top)
{
    *base = vector ? vector->Extract.GetStartPoint() : CPoint3f::Origin();
    const CPoint3f direction = vector ? CPoint3f(vector->GetDirection()) : CPoint3f::PosZ();
    const float magnitude = vector ? static_cast<float>(vector->GetMagnitude()) : 1.0f;
    *top = *base + direction * magnitude;
}

void PrismaticCentreAndNormal(const CVector* vector, CPoint3f* centre, CPoint3f* normal)
{
    *centre = PlacingCentre(vector);
    *normal = PlacingNormal(vector);
}

// The pattern of the cutting commands: every verified point set in turn, skipped with the warning
// when skip(source) says so, cut into a list of model point sets that take the source's look; a
// replaced source is destroyed before the list lets its results go. A throw leaves the results
// made so far (unlocked by the list) and the source in place.
template <class Skip, class Cut>
void CutEach(CSelectionList& list, bool replace, const char* warning, Skip skip, Cut cut)
{
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        CPointSet& source = *list.Pts(i);
        if (skip(source)) {
            Output.Warning("%s", warning);
            continue;
        }
        CZPK_ObjectList<CPointSet> results(0);
        cut(source, &results);
        GiveSourceLookToAll(results, source);
        if (replace)
            list.DestroyVerified(CSelectionList::PointSet, i);
        results.Clear();
    }
}

template <class Cut>
void CutEach(CSelectionList& list, bool replace, Cut cut)
{
    CutEach(list, replace, "", [](const CPointSet&) { return false; }, cut);
}

// Per verified point set: skipped with the warning when its first section lacks the kind, else
// one line set filled by the debug operation.
template <class Has, class Fill>
void DebugLinesOfEach(const char* description, const char* warning, Has has, Fill fill)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which line set is obtained.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        CPointSet& source = *list.Pts(i);
        const CPointSet_Section* head = source.GetHead();
        if (!head || !has(*head)) {
            Output.Warning("%s", warning);
            continue;
        }
        CScopedEntity<CLineSet> lines(1);
        fill(source, lines.Get());
    }
}

// Per verified point set: one list of model surfaces, shown rendered.
template <class Fill>
void SurfacesOfEach(const char* description, const char* request, Fill fill)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        CZPK_ObjectList<CNURBS_Surface> surfaces(0);
        fill(*list.Pts(i), &surfaces);
        ShowListAs(surfaces, RENDER_SOLID);
    }
}

// Per verified point set: one list of model curves, one curve per section.
template <class Fit>
void CurvesOfEach(CSelectionList& list, Fit fit)
{
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        CZPK_ObjectList<CNURBS_Curve> curves(0);
        fit(*list.Pts(i), &curves);
    }
}

constexpr const char* kNumberOfLayersPrompt = "Please enter the required number of layers";

} // namespace

// ---- creation ----

void GUI_PointSet::CreateFromUserInput()
{
    POINTSET_HANDLER_BEGIN(CreateFromUserInput)
    const float x = Input.GetFloat("Please enter the X coordinate");
    const float y = Input.GetFloat("Please enter the Y coordinate");
    const float z = Input.GetFloat("Please enter the Z coordinate");
    MakeOnePointSet(CPoint3f(x, y, z));
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateFromCurrentOrigin()
{
    POINTSET_HANDLER_BEGIN(CreateFromCurrentOrigin)
    CPoint3f centre;
    Viewport.GetOrientation().GetCentrePoint(&centre);
    MakeOnePointSet(centre);
    VUZ_HANDLER_END
}

void GUI_PointSet::FindScans()
{
    POINTSET_HANDLER_BEGIN(FindScans)
    CSelectionList list("This command will find scans from the selected point set(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which scans has to be determined.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        CPointSet& source = *list.Pts(i);
        for (int s = 0; s < source.GetNumSec(); ++s) {
            CScopedEntity<CPointSet> scans(1);
            source.Segment.MultipleScansOnAverageDist(source.GetSection(s), scans.Get());
            scans->SetRenderSize(2.0f);
            scans->SetRenderType(RENDER_POLYLINES);
        }
    }
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateSphere()
{
    POINTSET_HANDLER_BEGIN(CreateSphere)
    CSelectionList list("This command will create a sphere as point.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Defining the centre point of the sphere.", 0, 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CPoint3f centre = PlacingSphereCentre(list);
    const float radius = Input.GetFloat("Please enter the radius of the Sphere");
    const float spacing = Input.GetFloat("Please enter the point spacing of the Sphere");
    CScopedEntity<CPointSet> sphere(1);
    sphere->Create.Sphere(centre, spacing, radius);
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateCylinder()
{
    POINTSET_HANDLER_BEGIN(CreateCylinder)
    DefinedPrismatic({"This command will create a cylinder as point set.",
                      "The vector defining the base and top centre point of the cylinder.",
                      "No Vector selected for inputing Cylinder Axis. Considering defaults, magnitude(height) is 1, "
                      "origin (0,0,0) & direction (0,0,1)",
                      {"Please enter the radius of the Cylinder", "Please enter the point spacing of the Cylinder"}},
                     [](const CVector* vector, const float* in, CPointSet& shape) {
                         CPoint3f base, top;
                         PrismaticAxis(vector, &base, &top);
                         shape.Create.Cylinder(base, top, in[1], in[0]);
                     });
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateCuboid()
{
    POINTSET_HANDLER_BEGIN(CreateCuboid)
    DefinedPrismatic({"This command will create a cuboid as a point set.",
                      "The vector defining the first and diagonal corner point of the cuboid.",
                      "No Vector selected for inputing cube diagonal. Considering the default diagonal from Pt1 "
                      "(-1,-1,-1) to Pt2 (1,1,1).",
                      {"Please enter the point spacing of the Cuboid"}},
                     [](const CVector* vector, const float* in, CPointSet& shape) {
                         // The corners are the vector's start and end points.
                         shape.Create.Cuboid(vector ? vector->Extract.GetStartPoint() : CPoint3f(-1.0f),
                                             vector ? vector->Extract.GetEndPoint() : CPoint3f(1.0f), in[0]);
                     });
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateCone()
{
    POINTSET_HANDLER_BEGIN(CreateCone)
    DefinedPrismatic({"This command will create a cone as point set.",
                      "The vector defining the base and top centre point of the cone.",
                      "No Vector selected for inputing cone Axis. Considering defaults, magnitude(height) is 1, "
                      "origin (0,0,0) & direction (0,0,1)",
                      {"Please enter the start radius of the cone", "Please enter the point spacing of the cone"}},
                     [](const CVector* vector, const float* in, CPointSet& shape) {
                         CPoint3f base, tip;
                         PrismaticAxis(vector, &base, &tip);
                         shape.Create.Cone(base, tip, in[1], in[0]);
                     });
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateTorus()
{
    POINTSET_HANDLER_BEGIN(CreateTorus)
    DefinedPrismatic({"This command will create a torus as point set.",
                      "The vector defining the centre point of the torus.",
                      "No Vector selected for inputing torus Axis. Considering defaults, origin (0,0,0) & direction "
                      "(0,0,1)",
                      {"Please enter the major radius of the torus", "Please enter the minor radius of the torus",
                       "Please enter the point spacing of the torus"}},
                     [](const CVector* vector, const float* in, CPointSet& shape) {
                         CPoint3f centre, normal;
                         PrismaticCentreAndNormal(vector, &centre, &normal);
                         shape.Create.Torus(centre, normal, in[2], in[0], in[1]);
                     });
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateCircle()
{
    POINTSET_HANDLER_BEGIN(CreateCircle)
    DefinedPrismatic({"This command will create a circle as point set.",
                      "The vector defining the centre and the normal direction of the circle.",
                      "No Vector selected as normal for the circle. Considering default origin (0,0,0) & default "
                      "normal (0,0,1)",
                      {"Please enter the radius of the Circle", "Please enter the point spacing of the Circle"}},
                     [](const CVector* vector, const float* in, CPointSet& shape) {
                         CPoint3f centre, normal;
                         PrismaticCentreAndNormal(vector, &centre, &normal);
                         shape.Create.Circle(centre, normal, in[1], in[0]);
                     });
    VUZ_HANDLER_END
}

// ---- extraction, analysis, debug and curve fitting ----

void GUI_PointSet::ExtractClosestPts()
{
    POINTSET_HANDLER_BEGIN(ExtractClosestPts)
    CSelectionList list("This command will extract the closest points from the selected point set(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which the closest points has to be extracted.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        const CPointSet& source = *list.Pts(i);
        const CPointSet_Section* head = source.GetHead();
        if (!head || !head->get_CPt()) {
            Output.Warning("Point set contains no closest points");
            continue;
        }
        CScopedEntity<CPointSet> closest(1);
        source.Extract.ClosestPoints(closest.Get());
        GiveSourceLook(*closest, source);
    }
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractScansInXYZ()
{
    POINTSET_HANDLER_BEGIN(ExtractScansInXYZ)
    CSelectionList list("This command will extract scans in the specified axis from the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which the scans has to be extracted.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int axis = Input.GetInt("Please enter the axis for the scans(X axis = 0, Y axis = 1, Z axis = 2)  :");
    CZPK_ObjectList<CPointSet> scans(0);
    list.Pts(0)->Extract.ScansInXYZ(axis, &scans);
    ShowListAs(scans, RENDER_POLYLINES);
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractBoundingBoxSurfs()
{
    POINTSET_HANDLER_BEGIN(ExtractBoundingBoxSurfs)
    SurfacesOfEach("This command will extract the bounding box surfaces from the selected point set(s).",
                   "From which the bounding box surfaces has to be extracted.",
                   [](const CPointSet& source, CZPK_ObjectList<CNURBS_Surface>* surfaces) {
                       source.Debug.ExtractBoundingBoxSurfs(surfaces);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractOrientedBoundingBoxSurfs()
{
    POINTSET_HANDLER_BEGIN(ExtractOrientedBoundingBoxSurfs)
    SurfacesOfEach("This command will extract the Oriented bounding box surfaces from the selected point set(s).",
                   "From which the Oriented bounding box surfaces has to be extracted.",
                   [](const CPointSet& source, CZPK_ObjectList<CNURBS_Surface>* surfaces) {
                       source.Debug.ExtractOrientedBoundingBoxSurfs(surfaces);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::ClosestPointsBetweenSections()
{
    POINTSET_HANDLER_BEGIN(ClosestPointsBetweenSections)
    CSelectionList list("This command will determine closest points between sections for the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which closest points between sections is determined.",
                                  1);
    if (!list.VerifyRequestedEntities())
        return;
    const CPointSet& source = *list.Pts(0);
    if (source.GetNumSec() != 2) {
        Output.Warning("Pointset should have 2 sections");
        return;
    }
    int first = 0, second = 0;
    source.Analyse.ComputeClosestPointsBetweenSections(0, 1, &first, &second);
    CScopedEntity<CLineSet> line(1);
    line->Modify.AddLine(source.GetSection(0).get_Pts(first), source.GetSection(1).get_Pts(second));
    VUZ_HANDLER_END
}

void GUI_PointSet::DebugClosestPoints()
{
    POINTSET_HANDLER_BEGIN(DebugClosestPoints)
    DebugLinesOfEach(
        "This command will construct lines between the selected point set(s)'s point and its associated closest point.",
        "There are no closest points in the point set",
        [](const CPointSet_Section& head) { return head.get_CPt() != nullptr; },
        [](const CPointSet& source, CLineSet* lines) { source.Debug.ClosestPoints(lines); });
    VUZ_HANDLER_END
}

void GUI_PointSet::DebugNormals()
{
    POINTSET_HANDLER_BEGIN(DebugNormals)
    DebugLinesOfEach(
        "This command will construct lines between the selected point set(s)'s point and its associated normals.",
        "There are no normals in the point set",
        [](const CPointSet_Section& head) { return head.get_Nms() != nullptr; },
        [](const CPointSet& source, CLineSet* lines) { source.Debug.Normals(lines); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ApproximateScans()
{
    POINTSET_HANDLER_BEGIN(ApproximateScans)
    CSelectionList list(
        "This command will create NURBS-curve(s)(approximately close to point set) for the selected point set(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which NURBS-curve is created.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const int controlPoints = Input.GetInt("Please enter the number of control points required");
    const int degree = Input.GetInt("Please enter the desired degree");
    CurvesOfEach(list, [&](const CPointSet& source, CZPK_ObjectList<CNURBS_Curve>* curves) {
        CNURBS_Curve_Create::ApproximateScans(source, controlPoints, curves, degree);
    });
    VUZ_HANDLER_END
}

void GUI_PointSet::InterpolateScans()
{
    POINTSET_HANDLER_BEGIN(InterpolateScans)
    CSelectionList list("This command will create NURBS-curve(s)(interpolating/passing through all points) for the "
                        "selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which NURBS-curve is created.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // Both values go on to the fitting as entered; the fitting refuses what it cannot use.
    const int degree = Input.GetInt("Please enter the degree of the curve (degree > 0) ");
    if (degree < 1)
        Output.ShowText("Invalid curve degree provided.");
    const int type = Input.GetInt("Please enter the parametrisation type (0: Chordal, 1: Centripetal, 2: Universal, "
                                  "3: Uniform, 4: Greville abscissae) ");
    if (type < 0 || type > 4)
        Output.ShowText("Invalid parametrisation type provided.");
    CurvesOfEach(list, [&](const CPointSet& source, CZPK_ObjectList<CNURBS_Curve>* curves) {
        CNURBS_Curve_Create::InterpolateScans(source, curves, degree, type);
    });
    VUZ_HANDLER_END
}

// ---- segmentation and merge ----

void GUI_PointSet::SegmentScans()
{
    POINTSET_HANDLER_BEGIN(SegmentScans)
    CSelectionList list("This command will segment the selected point set(s) based on the sections.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "On which segmentation will occur.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    CutEach(
        list, true, "Point set has fewer than two sections", [](const CPointSet& s) { return s.GetNumSec() < 2; },
        [](CPointSet& source, CZPK_ObjectList<CPointSet>* results) { source.Segment.ByScans(results); });
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentOctants()
{
    POINTSET_HANDLER_BEGIN(SegmentOctants)
    CSelectionList list("This command will segment the selected point set(s) based on the octants.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "On which segmentation will occur.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    CutEach(list, false,
            [](CPointSet& source, CZPK_ObjectList<CPointSet>* results) { source.Segment.Octants(results); });
    VUZ_HANDLER_END
}

void GUI_PointSet::FindPatches()
{
    POINTSET_HANDLER_BEGIN(FindPatches)
    CSelectionList list("This command will determine patches from the selected point set(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Which patches has to be determined.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // The number is asked for each point set that can be searched.
    CutEach(
        list, false, "This routine works with single sectioned point set(s) only",
        [](const CPointSet& s) { return s.GetNumSec() != 1; },
        [](CPointSet& source, CZPK_ObjectList<CPointSet>* results) {
            const int patches = Input.GetInt("Enter the number of patches to find");
            source.Segment.ByPatches(patches, results);
        });
    VUZ_HANDLER_END
}

// The number of layers is asked before the selection is checked, so a script line of a layer
// command always gives its number.
void GUI_PointSet::SegmentLayersX()
{
    POINTSET_HANDLER_BEGIN(SegmentLayersX)
    SegmentLayers(0, Input.GetInt(kNumberOfLayersPrompt));
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentLayersY()
{
    POINTSET_HANDLER_BEGIN(SegmentLayersY)
    SegmentLayers(1, Input.GetInt(kNumberOfLayersPrompt));
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentLayersZ()
{
    POINTSET_HANDLER_BEGIN(SegmentLayersZ)
    SegmentLayers(2, Input.GetInt(kNumberOfLayersPrompt));
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentLayersByVector()
{
    POINTSET_HANDLER_BEGIN(SegmentLayersByVector)
    SegmentLayers(3, Input.GetInt(kNumberOfLayersPrompt));
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentLayers(int axis, int layers)
{
    POINTSET_HANDLER_BEGIN(SegmentLayers)
    CSelectionList list("This command will segment the selected point set(s) into layers.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "On which segmentation will occur.", 1,
                                  CSelectionList::kNoUpperBound);
    if (axis == 3)
        list.SetMultipleEntityRequest(CSelectionList::Vector, "Segment along this vector.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CVector* along = axis == 3 ? list.Vecs(0) : nullptr;
    CutEach(list, true, [&](CPointSet& source, CZPK_ObjectList<CPointSet>* results) {
        if (along) {
            const CPlane3f plane(CPoint3f(along->GetOrigin()), CPoint3f(along->GetDirection()));
            source.Segment.ByLayers(axis, layers, results, &plane);
        } else {
            source.Segment.ByLayers(axis, layers, results, nullptr);
        }
    });
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentByVectors()
{
    POINTSET_HANDLER_BEGIN(SegmentByVectors)
    CSelectionList list("This command will segment the selected point set based on the vectors.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "On which segmentation will occur.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Plane along which segmentation will occur.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const CPointSet& source = *list.Pts(0);
    CScopedEntity<CPointSet> external(1);
    CScopedEntity<CPointSet> internal(1);
    CZPK_Array<CPlane3f> planes;
    for (int j = 0; j < list.GetVecListCount(); ++j) {
        const CVector& cut = *list.Vecs(j);
        planes.PushBack(CPlane3f(CPoint3f(cut.GetOrigin()), CPoint3f(cut.GetDirection())));
    }
    if (!source.Segment.ByPlanes(planes, external.Get(), internal.Get())) {
        external.DeleteEntity();
        internal.DeleteEntity();
        return;
    }
    GiveSourceLook(*external, source);
    GiveSourceLook(*internal, source);
    list.DestroyVerified(CSelectionList::PointSet, 0);
    VUZ_HANDLER_END
}

// The sources go only once the merged point set is complete: a failure on the way leaves every
// source, and the merged point set made so far, in the model.
void GUI_PointSet::Merge()
{
    POINTSET_HANDLER_BEGIN(Merge)
    CSelectionList list("This command will merge all the selected point sets to one.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be merged.", 2, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    CZPK_ObjectList<CPointSet> sources(1);
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        sources.Add(list.Pts(i), OBJLIST_KEEP);
    {
        CScopedEntity<CPointSet> merged(1);
        merged->Merge.Basic(sources);
        GiveSourceLook(*merged, *list.Pts(0));
        bool singlePoints = true;
        for (int s = 0; s < merged->GetNumSec() && singlePoints; ++s)
            singlePoints = merged->GetSection(s).GetNumPts() == 1;
        // Single points (as Explode leaves them) become one scan.
        if (singlePoints)
            merged->Merge.Sections();
    }
    sources.Clear();
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        list.DestroyVerified(CSelectionList::PointSet, i);
    VUZ_HANDLER_END
}

} // namespace VUZ

// Analysis, edits, projection, smoothing and reduction

#include <cmath>
#include <optional>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

namespace VUZ {

namespace {

constexpr int kAny = CSelectionList::kNoUpperBound;

// A vector entity's origin and direction as the plane, line and point operations take them.
CPoint3f OriginOf(const CVector& v) { return CPoint3f(v.GetOrigin()); }
CPoint3f DirectionOf(const CVector& v) { return CPoint3f(v.GetDirection()); }
CPlane3f PlaneOf(const CVector& v) { return CPlane3f(OriginOf(v), DirectionOf(v)); }

void ShowErrorScale() { Viewport.GetSwitches().m_ErrorScale.SwitchOn(); }

// The value a command asks once before the first point set; nullopt ends the command unchanged.
std::optional<int> AskNothing() { return 0; }

auto AskInt(const char* prompt)
{
    return [prompt]() -> std::optional<int> { return Input.GetInt(prompt); };
}

auto AskFloat(const char* prompt)
{
    return [prompt]() -> std::optional<float> { return Input.GetFloat(prompt); };
}

// Every verified point set in the selection's order, with the one value asked beforehand.
// Point sets treated before a refused one keep their changes.
template <class Ask, class Edit>
void EditEach(const char* description, const char* request, int maximum, Ask ask, Edit edit)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1, maximum);
    if (!list.VerifyRequestedEntities())
        return;
    const auto value = ask();
    if (!value)
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        edit(*list.Pts(i), *value);
}

template <class Edit>
void EditEach(const char* description, const char* request, Edit edit)
{
    EditEach(description, request, kAny, AskNothing, [&edit](CPointSet& ps, int) { edit(ps); });
}

// One modify operation without arguments on every verified point set.
void ModifyEach(const char* description, const char* request, void (CPointSet_Modify::*modify)())
{
    EditEach(description, request, [modify](CPointSet& ps) { (ps.Modify.*modify)(); });
}

template <class Edit>
void EditEachBy(const char* description, const char* request, const char* prompt, Edit edit)
{
    EditEach(description, request, kAny, AskFloat(prompt), edit);
}

// One point set measured against one vector that stands for a plane, a line or a point; the
// error scale is left as it is.
template <class Measure>
void ErrorFromVector(const char* description, const char* reference, Measure measure)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "For which error and colour values to be filled.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, reference, 1);
    if (!list.VerifyRequestedEntities())
        return;
    measure(list.Pts(0)->Analyse, *list.Vecs(0));
}

// Every point set measured against one curve, surface or triangulation; then the error scale is shown.
template <class Measure>
void ErrorFromEntity(const char* description, CSelectionList::EntityType kind, Measure measure)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Master point set(s).", 1, kAny);
    list.SetMultipleEntityRequest(kind, "To be tested with.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        measure(list.Pts(i)->Analyse, list);
    ShowErrorScale();
}

// A float read where an integer is wanted, truncated toward zero; what no int holds (or NaN)
// becomes 0, which the count checks of the operations refuse.
int Truncated(float value)
{
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return static_cast<int>(value);
}

float Radians(float degrees)
{
    const float pi = 4.0f * std::atan(1.0f);
    return degrees * (pi / 180.0f);
}

constexpr const char* kForced = "Points to be forced.";

// One coordinate of every point clamped to the value asked.
void ForceEach(const char* description, const char* prompt, void (CPointSet_Modify::*force)(float))
{
    EditEachBy(description, kForced, prompt, [force](CPointSet& ps, float value) { (ps.Modify.*force)(value); });
}

constexpr const char* kProjected = "Points to be projected.";
constexpr const char* kSmoothened = "Points to be smoothened.";
constexpr const char* kSpaced = "To be uniformly spaced.";
constexpr const char* kReduced = "To remove certain points.";
constexpr const char* kFilled = "For which points has to be filled.";
constexpr const char* kNoise = "Standard deviation of the noise (um)";

} // namespace

// ---- analysis ----

void GUI_PointSet::ComputeOrientedBoundingBox()
{
    POINTSET_HANDLER_BEGIN(ComputeOrientedBoundingBox)
    CSelectionList list("This command will determine the Oriented Bounding Box for the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "For which the Oriented Bounding Box is to be determined.",
                                  1);
    if (!list.VerifyRequestedEntities())
        return;
    // Made first: a refused point set leaves them in the model with their default data.
    CScopedEntity<CVector> side1(1), side2(1), side3(1);
    list.Pts(0)->Analyse.ComputeOrientedBoundingBox(side1.Get(), side2.Get(), side3.Get());
    VUZ_HANDLER_END
}

void GUI_PointSet::ErrorFromPoints()
{
    POINTSET_HANDLER_BEGIN(ErrorFromPoints)
    CSelectionList list("This command will compute spatial error between the points.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Master point set.", 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be filled with error values.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CPointSet& master = *list.Pts(0);
    CPointSet& measured = *list.Pts(1);
    if (master.GetNumSec() != 1 || measured.GetNumSec() != 1) {
        Output.Warning("Single section point sets only");
        return;
    }
    measured.Analyse.ErrorFromPoints(master);
    CScopedEntity<CLineSet> lines(1);
    measured.Debug.ClosestPoints(lines.Get());
    ShowErrorScale();
    VUZ_HANDLER_END
}

void GUI_PointSet::ParameteriseFromVecPla()
{
    POINTSET_HANDLER_BEGIN(ParameteriseFromVecPla)
    ErrorFromVector("This command will fill error and colour values of all points based on spatial distance from the "
                    "reference plane.",
                    "Reference plane.",
                    [](CPointSet_Analyse& a, const CVector& v) { a.ErrorFromPlane(PlaneOf(v)); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ParameteriseFromVecCyl()
{
    POINTSET_HANDLER_BEGIN(ParameteriseFromVecCyl)
    ErrorFromVector("This command will fill error and colour values of all points based on spatial distance from the "
                    "reference line.",
                    "Reference line.",
                    [](CPointSet_Analyse& a, const CVector& v) { a.ErrorFromLine(OriginOf(v), DirectionOf(v)); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ParameteriseFromVecSph()
{
    POINTSET_HANDLER_BEGIN(ParameteriseFromVecSph)
    ErrorFromVector("This command will fill error and colour values of all points based on spatial distance from the "
                    "reference sphere.",
                    "Reference sphere.",
                    [](CPointSet_Analyse& a, const CVector& v) { a.ErrorFromPoint(OriginOf(v)); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ErrorFromCurve()
{
    POINTSET_HANDLER_BEGIN(ErrorFromCurve)
    ErrorFromEntity("This command will compute spatial error between the points and the NURBS curve.",
                    CSelectionList::NURBS_Curve,
                    [](CPointSet_Analyse& a, const CSelectionList& l) { a.ErrorFromCurve(*l.Crvs(0)); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ErrorFromSurface()
{
    POINTSET_HANDLER_BEGIN(ErrorFromSurface)
    ErrorFromEntity("This command will compute spatial error between the points and the NURBS surface.",
                    CSelectionList::NURBS_Surface,
                    [](CPointSet_Analyse& a, const CSelectionList& l) { a.ErrorFromSurface(*l.Srfs(0)); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ErrorFromTriangulation()
{
    POINTSET_HANDLER_BEGIN(ErrorFromTriangulation)
    ErrorFromEntity("This command will compute spatial error between the points and the triangulation.",
                    CSelectionList::Triangulation,
                    [](CPointSet_Analyse& a, const CSelectionList& l) { a.ErrorFromTriangulation(*l.Tris(0)); });
    VUZ_HANDLER_END
}

// ---- edits, noise, start index and in-fill ----

void GUI_PointSet::MakeBasic()
{
    POINTSET_HANDLER_BEGIN(MakeBasic)
    ModifyEach("This command will covert the selected point set(s) to basic by merging all sections \t\t\t\t\t\t\t"
               "to one and deleting all the properties of points like error values, colours, etc.,.",
               "To be converted to basic.", &CPointSet_Modify::MakeBasic);
    VUZ_HANDLER_END
}

void GUI_PointSet::MergeSections()
{
    POINTSET_HANDLER_BEGIN(MergeSections)
    EditEach("This command will merge all the selected point set(s)'s sections to one.", "All it sections to be merged.",
             [](CPointSet& ps) { ps.Merge.Sections(); });
    VUZ_HANDLER_END
}

void GUI_PointSet::CloseProfile()
{
    POINTSET_HANDLER_BEGIN(CloseProfile)
    ModifyEach("This command will close the selected point set(s) (by creating the copy of first point to the last).",
               "To be closed.", &CPointSet_Modify::CloseProfile);
    VUZ_HANDLER_END
}

void GUI_PointSet::RemoveIndenticalConsecutive()
{
    POINTSET_HANDLER_BEGIN(RemoveIndenticalConsecutive)
    EditEach("This command will remove consecutive identical points from the selected point set(s).",
             "From which consecutive identical points to be removed.", [](CPointSet& ps) {
                 Output.DebugOut("Number of points removed: %d", ps.Modify.RemoveIdenticalConsecutive());
             });
    VUZ_HANDLER_END
}

void GUI_PointSet::AddNoiseXYZ()
{
    POINTSET_HANDLER_BEGIN(AddNoiseXYZ)
    EditEachBy("This command will add noise to all points of the selected point set(s).",
               "To which noise has to be added.", kNoise,
               [](CPointSet& ps, float deviation) { ps.Modify.AddNoiseXYZGaussian(deviation, false); });
    VUZ_HANDLER_END
}

void GUI_PointSet::AddNoiseNormal()
{
    POINTSET_HANDLER_BEGIN(AddNoiseNormal)
    EditEachBy("This command will noise to all point's normal of the selected point set(s).",
               "To which noise has to be added.", kNoise,
               [](CPointSet& ps, float deviation) { ps.Modify.AddNoiseNormal(deviation, false); });
    VUZ_HANDLER_END
}

void GUI_PointSet::SetStartPoint()
{
    POINTSET_HANDLER_BEGIN(SetStartPoint)
    CSelectionList list("This command will change the start point of the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To the starting point.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    CPointSet& ps = *list.Pts(0);
    // Numbers count from 1; they are compared before 1 is taken off, so no answer overflows.
    int section = 1;
    if (ps.GetNumSec() > 1) {
        section = Input.GetInt("Enter the section number on which to modify the start point");
        if (section < 1) {
            Output.Warning("Section number must be 1 or greater");
            return;
        }
        if (section > ps.GetNumSec()) {
            Output.Warning("Section number must be equal to or smaller than the number of sections");
            return;
        }
    }
    const int point = Input.GetInt("Enter the point number to start the section at");
    if (point < 1) {
        Output.Warning("Point number must be 1 or greater");
        return;
    }
    if (point > ps.GetNumPts()) {
        Output.Warning("Point number must be equal to or smaller than the number of points");
        return;
    }
    ps.Modify.SetStartPoint_ForSection(section - 1, point - 1);
    VUZ_HANDLER_END
}

void GUI_PointSet::RemoveSelfIntersections()
{
    POINTSET_HANDLER_BEGIN(RemoveSelfIntersections)
    ModifyEach("This command will remove self intersections of the selected point set(s).",
               "To remove self intersections.", &CPointSet_Modify::RemoveSelfIntersections);
    VUZ_HANDLER_END
}

void GUI_PointSet::InFillSections()
{
    POINTSET_HANDLER_BEGIN(InFillSections)
    EditEach("This command will fill the selected point set with points based on the in-fill tolerance.", kFilled, 1,
             AskFloat("Please enter the in-filling tolerance (mm)"), [](CPointSet& ps, float tolerance) {
                 ps.Modify.RemoveSelfIntersections();
                 ps.Modify.InFillSections(tolerance);
             });
    VUZ_HANDLER_END
}

void GUI_PointSet::InFillSectionsSpiral()
{
    POINTSET_HANDLER_BEGIN(InFillSectionsSpiral)
    EditEach("This command will fill the selected point set with points.", kFilled, 1, AskNothing,
             [](CPointSet& ps, int) { ps.Modify.InFillSectionsSpiral(0.1f, 1.0f, true); });
    VUZ_HANDLER_END
}

void GUI_PointSet::InFillSpiral()
{
    POINTSET_HANDLER_BEGIN(InFillSpiral)
    EditEach("This command will fill the selected point set with points.", kFilled, 1, AskNothing,
             [](CPointSet& ps, int) { ps.Modify.InFillSpiral(0.1f, CPoint3f::Origin(), CPoint3f::PosX(), true); });
    VUZ_HANDLER_END
}

// ---- projection, restriction and trimming ----

void GUI_PointSet::ProjectToPlaneXY()
{
    POINTSET_HANDLER_BEGIN(ProjectToPlaneXY)
    ModifyEach("This command will project all points of the selected point set(s) to XY plane.", kProjected,
               &CPointSet_Modify::ProjectToPlaneXY);
    VUZ_HANDLER_END
}

void GUI_PointSet::ProjectToPlaneYZ()
{
    POINTSET_HANDLER_BEGIN(ProjectToPlaneYZ)
    ModifyEach("This command will project all points of the selected point set(s) to YZ plane.", kProjected,
               &CPointSet_Modify::ProjectToPlaneYZ);
    VUZ_HANDLER_END
}

void GUI_PointSet::ProjectToPlaneZX()
{
    POINTSET_HANDLER_BEGIN(ProjectToPlaneZX)
    ModifyEach("This command will project all points of the selected point set(s) to ZX plane.", kProjected,
               &CPointSet_Modify::ProjectToPlaneZX);
    VUZ_HANDLER_END
}

void GUI_PointSet::ProjectToVector()
{
    POINTSET_HANDLER_BEGIN(ProjectToVector)
    CSelectionList list("This command will project all points of the selected point set(s) to a plane.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, kProjected, 1, kAny);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Points will lie on this plane.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CPlane3f plane = PlaneOf(*list.Vecs(0));
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        list.Pts(i)->Modify.ProjectToPlane(plane);
    VUZ_HANDLER_END
}

void GUI_PointSet::ForceMinX()
{
    POINTSET_HANDLER_BEGIN(ForceMinX)
    ForceEach("This command will force all points of the selected point set(s) to a minimum x value.",
              "Please enter the minimum X value within the point set", &CPointSet_Modify::ForceMinX);
    VUZ_HANDLER_END
}

void GUI_PointSet::ForceMaxX()
{
    POINTSET_HANDLER_BEGIN(ForceMaxX)
    ForceEach("This command will force all points of the selected point set(s) to a maximum x value.",
              "Please enter the maximum X value within the point set", &CPointSet_Modify::ForceMaxX);
    VUZ_HANDLER_END
}

void GUI_PointSet::ForceMinY()
{
    POINTSET_HANDLER_BEGIN(ForceMinY)
    ForceEach("This command will force all points of the selected point set(s) to a minimum y value.",
              "Please enter the minimum Y value within the point set", &CPointSet_Modify::ForceMinY);
    VUZ_HANDLER_END
}

void GUI_PointSet::ForceMaxY()
{
    POINTSET_HANDLER_BEGIN(ForceMaxY)
    ForceEach("This command will force all points of the selected point set(s) to a maximum y value.",
              "Please enter the maximum Y value within the point set", &CPointSet_Modify::ForceMaxY);
    VUZ_HANDLER_END
}

void GUI_PointSet::ForceMinZ()
{
    POINTSET_HANDLER_BEGIN(ForceMinZ)
    ForceEach("This command will force all points of the selected point set(s) to a minimum z value.",
              "Please enter the minimum Z value within the point set", &CPointSet_Modify::ForceMinZ);
    VUZ_HANDLER_END
}

void GUI_PointSet::ForceMaxZ()
{
    POINTSET_HANDLER_BEGIN(ForceMaxZ)
    ForceEach("This command will force all points of the selected point set(s) to a maximum z value.",
              "Please enter the maximum Z value within the point set", &CPointSet_Modify::ForceMaxZ);
    VUZ_HANDLER_END
}

void GUI_PointSet::TrimByVectors()
{
    POINTSET_HANDLER_BEGIN(TrimByVectors)
    CSelectionList list("This command will remove all points of the selected point set below the plane(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Points to be trimmed.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Points to be trimmed below this plane.", 1, kAny);
    if (!list.VerifyRequestedEntities())
        return;
    CPointSet& ps = *list.Pts(0);
    for (int j = 0; j < list.GetVecListCount(); ++j)
        ps.Modify.TrimByPlane(PlaneOf(*list.Vecs(j)));
    // Nothing left: it leaves the model for good, not through the recycle layer.
    if (ps.GetNumPts() == 0)
        list.DestroyVerified(CSelectionList::PointSet, 0);
    VUZ_HANDLER_END
}

// ---- smoothing, spacing and data reduction ----

void GUI_PointSet::SmoothScansAve()
{
    POINTSET_HANDLER_BEGIN(SmoothScansAve)
    EditEach("This command will smoothen the sections of the selected point set(s) using average distance technique.",
             kSmoothened, kAny, AskInt(kIterationsPrompt),
             [](CPointSet& ps, int passes) { ps.Modify.SmoothScansAve(passes); });
    VUZ_HANDLER_END
}

void GUI_PointSet::SmoothMinAngle()
{
    POINTSET_HANDLER_BEGIN(SmoothMinAngle)
    const auto askAngle = []() -> std::optional<float> {
        const float degrees = Input.GetFloat("Please enter the minimum allowable angle within the point set (deg)");
        if (!(degrees > 0.0f && degrees < 180.0f)) {
            Output.Warning("Angle must be greater than 0 and less then 180 degrees");
            return std::nullopt;
        }
        return Radians(degrees);
    };
    EditEach("This command will smoothen the selected point set(s) using minimum angle technique.", kSmoothened, kAny,
             askAngle, [](CPointSet& ps, float radians) { ps.Modify.SmoothMinAngle(radians, false); });
    VUZ_HANDLER_END
}

void GUI_PointSet::SmoothNormals()
{
    POINTSET_HANDLER_BEGIN(SmoothNormals)
    EditEach("This command will smoothen the selected point set(s) using point's normal.", kSmoothened, kAny,
             AskInt(kIterationsPrompt), [](CPointSet& ps, int passes) { ps.Modify.SmoothNormals(passes); });
    VUZ_HANDLER_END
}

void GUI_PointSet::SpacePointsUniformly()
{
    POINTSET_HANDLER_BEGIN(SpacePointsUniformly)
    ModifyEach("This command will unify the space between point for the selected point set(s).", kSpaced,
               &CPointSet_Modify::SpacePointsUniformly);
    VUZ_HANDLER_END
}

void GUI_PointSet::UniformSpacingN()
{
    POINTSET_HANDLER_BEGIN(UniformSpacingN)
    EditEach("This command will unify the space between point for the selected point set.", kSpaced, 1,
             AskFloat("Please enter the number of points required per section"),
             [](CPointSet& ps, float count) { ps.Modify.SpacePointsUniformly(Truncated(count)); });
    VUZ_HANDLER_END
}

void GUI_PointSet::PerformDataReductionDist()
{
    POINTSET_HANDLER_BEGIN(PerformDataReductionDist)
    EditEachBy("This command will remove points for the selected point set.", kReduced,
               "Please enter the minimum distance between points (mm)", [](CPointSet& ps, float distance) {
                   Output.ShowText("%d points removed", ps.Modify.ReduceDataDistBased(distance));
               });
    VUZ_HANDLER_END
}

void GUI_PointSet::PerformDataReductionChord()
{
    POINTSET_HANDLER_BEGIN(PerformDataReductionChord)
    EditEachBy("This command will remove points for the selected point set.", kReduced,
               "Please enter the maximum chordal distance (mm)", [](CPointSet& ps, float tolerance) {
                   Output.ShowText("%d points removed", ps.Modify.ReduceDataChordBased(tolerance));
               });
    VUZ_HANDLER_END
}

void GUI_PointSet::ReverseDataReduction()
{
    POINTSET_HANDLER_BEGIN(ReverseDataReduction)
    ModifyEach("This command will add points for the selected point set(s).", "To add certain points.",
               &CPointSet_Modify::ReverseDataReduction);
    VUZ_HANDLER_END
}

} // namespace VUZ
