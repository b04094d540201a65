#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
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
