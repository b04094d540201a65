#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Curve.h"

#include <string>

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "platform/win/Constants.h"
#include "platform/win/win_input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

GUI_NURBS_Curve::~GUI_NURBS_Curve() = default;

// ---- extraction ----

#define CURVE_HANDLER_BEGIN(method) VUZ_GUI_HANDLER_BEGIN(GUI_NURBS_Curve, method)

namespace {

// The length of the curve's extent diagonal.
float ExtentDiagonal(CNURBS_Curve& curve) { return (curve.GetMax() - curve.GetMin()).Mag(); }

// A point set per curve, filled by one of the curve's point extractions.
void CurvePoints(const sExtractEach& how, void (CNURBS_Curve_Extract::*extract)(CPointSet*) const)
{
    ExtractEach<CNURBS_Curve, CPointSet>(
        how, [extract](CNURBS_Curve& c, CScopedEntity<CPointSet>& points) { (c.Extract.*extract)(points.Get()); });
}

// A one-point set per curve at the parameter that where() picks.
void CurveEndPoint(const sExtractEach& how, double (CNURBS_Curve::*where)() const)
{
    ExtractEach<CNURBS_Curve, CPointSet>(how, [where](CNURBS_Curve& c, CScopedEntity<CPointSet>& points) {
        points->Modify.AddPoint(c.Analyse.ComputePoint((c.*where)()), false);
    });
}

// A copy of one of the curve's cached meshes per curve.
void CurveMeshCopy(const sExtractEach& how, CPointSet* (CNURBS_Curve_Extract::*mesh)() const)
{
    ExtractEach<CNURBS_Curve, CPointSet>(
        how, [mesh](CNURBS_Curve& c, CScopedEntity<CPointSet>& points) { points->Copy(*(c.Extract.*mesh)()); });
}

// A line set per curve, filled by one of the curve's debug nets.
void CurveLines(const sExtractEach& how, void (CNURBS_Curve_Debug::*net)(CLineSet*) const)
{
    ExtractEach<CNURBS_Curve, CLineSet>(
        how, [net](CNURBS_Curve& c, CScopedEntity<CLineSet>& lines) { (c.Debug.*net)(lines.Get()); });
}

// A vector per curve at the parameter that where() picks: the curve point, the unit tangent, a
// tenth of the curve's extent diagonal.
void CurveTangent(const sExtractEach& how, double (CNURBS_Curve::*where)() const)
{
    ExtractEach<CNURBS_Curve, CVector>(how, [where](CNURBS_Curve& c, CScopedEntity<CVector>& vector) {
        const double u = (c.*where)();
        vector->m_Origin = CPoint3d(c.Analyse.ComputePoint(u));
        vector->m_Direction = CPoint3d(c.Analyse.ComputeTangent(u).GetNormalised());
        vector->m_dMagnitude = ExtentDiagonal(c) / 10.0;
    });
}

// A point set per curve from a mesh of n points (per curve or per knot span), n asked once.
void CurveCountedMesh(const sExtractEach& how, const char* prompt,
                      void (CNURBS_Curve_Extract::*mesh)(int, CPointSet*) const)
{
    ExtractEach<CNURBS_Curve, CPointSet>(
        how, [prompt] { return Input.GetInt(prompt); },
        [mesh](CNURBS_Curve& c, CScopedEntity<CPointSet>& points, int n) { (c.Extract.*mesh)(n, points.Get()); });
}

constexpr sResultDisplay kPoint3{3.0f, RENDER_POINTS};
constexpr sResultDisplay kPoint2{2.0f, RENDER_POINTS};
constexpr sResultDisplay kPoint1{1.0f, RENDER_POINTS};
constexpr sResultDisplay kLines2{2.0f, -1};
constexpr float kNoValue = 1e9f; // the curvature mesh's "not given"

} // namespace

void GUI_NURBS_Curve::ExtractStartPoint()
{
    CURVE_HANDLER_BEGIN(ExtractStartPoint)
    CurveEndPoint(
        {"This command will extract start point from the selected curve(s).", "To extract the start point.", kPoint3},
        &CNURBS_Curve::GetStartU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractEndPoint()
{
    CURVE_HANDLER_BEGIN(ExtractEndPoint)
    CurveEndPoint(
        {"This command will extract end point from the selected curve(s).", "To extract the end point.", kPoint3},
        &CNURBS_Curve::GetEndU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractControlPoints()
{
    CURVE_HANDLER_BEGIN(ExtractControlPoints)
    CurvePoints({"This command will extract control points from the selected curve(s).",
                 "To extract the control points.", kPoint2},
                &CNURBS_Curve_Extract::CtrlPoints);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractGrevillePoints()
{
    CURVE_HANDLER_BEGIN(ExtractGrevillePoints)
    CurvePoints({"This command will extract greville points as point set(s).", "To extract greville points.", kPoint2},
                &CNURBS_Curve_Extract::GrevillePoints);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractInflexionPoints()
{
    CURVE_HANDLER_BEGIN(ExtractInflexionPoints)
    ExtractEach<CNURBS_Curve, CPointSet>(
        {"This command will extract inflexion points as point set(s).", "To extract inflexion points.", kPoint2},
        [](CNURBS_Curve& c, CScopedEntity<CPointSet>& points) {
            c.Extract.InflexionPoints(points.Get());
            if (points->GetNumPts() == 0) {
                Output.Warning("Curve has no inflection points");
                points.DeleteEntity();
            }
        });
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractMesh()
{
    CURVE_HANDLER_BEGIN(ExtractMesh)
    CurveMeshCopy({"This command will extract mesh points as point set(s).", "To extract mesh points.", kPoint1},
                  &CNURBS_Curve_Extract::GetMesh);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractRenderMesh()
{
    CURVE_HANDLER_BEGIN(ExtractRenderMesh)
    CurveMeshCopy({"This command will extract render mesh as point set(s).", "To extract render.", kPoint1},
                  &CNURBS_Curve_Extract::GetRenderMesh);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractStartTangent()
{
    CURVE_HANDLER_BEGIN(ExtractStartTangent)
    CurveTangent({"This command will extract tangent direction at the start from the selected curve(s).",
                  "To extract the tangent direction at the start.",
                  {}},
                 &CNURBS_Curve::GetStartU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractEndTangent()
{
    CURVE_HANDLER_BEGIN(ExtractEndTangent)
    CurveTangent({"This command will extract tangent direction at the end from the selected curve(s).",
                  "To extract the tangent direction at the end.",
                  {}},
                 &CNURBS_Curve::GetEndU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractSegment()
{
    CURVE_HANDLER_BEGIN(ExtractSegment)
    CSelectionList list("This command will extract segment of the curve within the given parametric range.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "To extract segment of the curve.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const double start = Input.GetFloat("please enter the segment's starting u");
    const double end = Input.GetFloat("please enter the segment's ending u");
    ModelEntity<CNURBS_Curve> segment;
    list.Crvs(0)->Extract.CurveSegment(start, end, segment.Get());
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractControlNet()
{
    CURVE_HANDLER_BEGIN(ExtractControlNet)
    CurveLines({"This command will extract control net as line set(s).", "To extract control net(s).", kLines2},
               &CNURBS_Curve_Debug::ControlNet);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractGrevilleNet()
{
    CURVE_HANDLER_BEGIN(ExtractGrevilleNet)
    CurveLines({"This command will extract greville net as line set(s).", "To extract greville net(s).", kLines2},
               &CNURBS_Curve_Debug::GrevilleNet);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractVectorNormals()
{
    CURVE_HANDLER_BEGIN(ExtractVectorNormals)
    CurveLines({"This command will extract vector normals as line set(s).", "To extract vector normal(s).", kLines2},
               &CNURBS_Curve_Debug::VectorNormals);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::CreateRegularMesh()
{
    CURVE_HANDLER_BEGIN(CreateRegularMesh)
    CurveCountedMesh(
        {"This command will extract regular mesh from the selected curve(s).", "To extract the regular mesh.", kPoint1},
        "Number of points required", &CNURBS_Curve_Extract::RegularPointMesh);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::CreateCurvatureMesh()
{
    CURVE_HANDLER_BEGIN(CreateCurvatureMesh)
    struct sLimits {
        float tolerance = kNoValue;
        float distance = kNoValue;
    };
    ExtractEach<CNURBS_Curve, CPointSet>(
        {"This command will extract a curvature based mesh from the selected curve(s).",
         "To extract the curvature mesh.",
         {}},
        [] {
            sLimits limits;
            if (platform::win::GetKeyState(platform::win::VK_CONTROL) < 0) {
                limits.tolerance = Input.GetFloat("Please enter the required chordal tolerance");
                limits.distance = Input.GetFloat("Please enter the maximum distance between any two points");
            }
            return limits;
        },
        [](CNURBS_Curve& c, CScopedEntity<CPointSet>& points, sLimits limits) {
            // Not given (or typed as the default): follow the curve's own size.
            const float tolerance = limits.tolerance == kNoValue ? static_cast<float>(ExtentDiagonal(c) / 500.0)
                                                                 : limits.tolerance;
            c.Extract.CurvaturePointMesh(tolerance, limits.distance, points.Get());
        });
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::CreateKnotBasedMesh()
{
    CURVE_HANDLER_BEGIN(CreateKnotBasedMesh)
    CurveCountedMesh({"This command will extract knot based mesh from the selected curve(s).",
                      "To extract the knot based mesh.",
                      {}},
                     "Number of points per knot span", &CNURBS_Curve_Extract::KnotBasedPointMesh);
    VUZ_HANDLER_END
}

} // namespace VUZ

// ---- creation, fitting, modification, analysis, merge, split, view and properties ----

namespace VUZ {

namespace {
namespace curve_commands {

// A command on the verified curves: what it does, what it asks of the selection, and whether it
// takes exactly one curve or one or more.
struct sOnCurves {
    const char* description;
    const char* request;
    bool single;
};

// ask() runs once after the verification (nothing is asked when it fails); apply(curve, answer)
// then runs on each verified curve in selection order. A curve that throws ends the command there:
// the curves before it keep their changes.
template <class Ask, class Apply>
void OnCurves(const sOnCurves& how, Ask ask, Apply apply)
{
    CSelectionList list(how.description);
    if (how.single)
        list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, how.request, 1);
    else
        list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, how.request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const auto answer = ask();
    for (int i = 0; i < list.GetCrvListCount(); ++i)
        apply(*list.Crvs(i), answer);
}

template <class Apply>
void OnCurves(const sOnCurves& how, Apply apply)
{
    OnCurves(
        how, [] { return 0; }, [&](CNURBS_Curve& c, int) { apply(c); });
}

// One modification without a value on each verified curve.
void Modify(const sOnCurves& how, void (CNURBS_Curve_Modify::*op)())
{
    OnCurves(how, [op](CNURBS_Curve& c) { (c.Modify.*op)(); });
}

// One modification with a value typed once (single precision, widened where the operation takes
// a double).
template <class V>
void ModifyBy(const sOnCurves& how, const char* prompt, void (CNURBS_Curve_Modify::*op)(V))
{
    OnCurves(
        how, [prompt] { return Input.GetFloat(prompt); },
        [op](CNURBS_Curve& c, float value) { (c.Modify.*op)(static_cast<V>(value)); });
}

// The control points of the verified curves held on one side of a value of one axis, the value
// typed once: bound "minimum" or "maximum", axis 'X', 'Y' or 'Z'.
void ForceBound(const char* bound, char axis, void (CNURBS_Curve_Modify::*op)(float))
{
    const char lower = static_cast<char>(axis - 'X' + 'x');
    const std::string description = std::string("This command will force the ") + bound + " " + axis +
                                    " value of the control points of the selected curve(s) to a specified " + axis +
                                    " value.";
    std::string request = "For whom ";
    request.append(bound, 3).append(1, ' ').append(1, lower).append(" is to be set.");
    const std::string prompt = std::string("Please enter the ") + bound + " " + axis + " value";
    ModifyBy<float>({description.c_str(), request.c_str(), false}, prompt.c_str(), op);
}

// The first n points of the verified point sets (selection order, sections and points in order)
// into points; the number of points there were in all.
int GatherPoints(const CSelectionList& list, int n, CZPK_Array<CPoint3f>& points)
{
    int count = 0;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        const CPointSet& ps = *list.Pts(i);
        for (int s = 0; s < ps.GetNumSec(); ++s) {
            const CPointSet_Section& section = ps.GetSection(s);
            for (int k = 0; k < section.GetNumPts(); ++k, ++count)
                if (count < n)
                    points[count] = section.get_Pts(k);
        }
    }
    return count;
}

// A new curve made from exactly n points of the verified point sets; any other count warns.
template <class Make>
void FromPoints(const char* description, const char* request, int n, const char* refusal, Make make)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    CZPK_Array<CPoint3f> points(n);
    if (GatherPoints(list, n, points) != n)
        return FailStep(refusal);
    ModelEntity<CNURBS_Curve> curve;
    make(*curve, points);
}

// The longest or shortest knot span by arc length of one curve, written with its index.
void ExtremeKnotSpan(const sOnCurves& how, const char* format, double (CNURBS_Curve_Analyse::*find)(int*, double) const)
{
    OnCurves(how, [find, format](CNURBS_Curve& c) {
        int index = 0;
        const double length = (c.Analyse.*find)(&index, 1e-6);
        Output.ShowText(format, index, length);
    });
}

// A new curve joining the two verified curves (the older first); no frame, so what the join
// throws passes unchanged and the curve stays as far as it was filled.
void Merge(bool atClosestPoints)
{
    CSelectionList list(atClosestPoints ? "This command will merge the two curves into one using the closest points."
                                        : "This command will merge the two curves into one.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "To be merged.", 2);
    if (!list.VerifyRequestedEntities())
        return;
    ModelEntity<CNURBS_Curve> merged;
    merged->Merge.Basic(*list.Crvs(0), *list.Crvs(1), atClosestPoints);
}

void Properties(const char* description, bool full)
{
    OnCurves({description, "To view properties of.", false}, [full](CNURBS_Curve& c) { c.Properties(full); });
}

} // namespace curve_commands
} // namespace

// ---- creation and fitting ----

void GUI_NURBS_Curve::CreateCurvTwoPoints()
{
    CURVE_HANDLER_BEGIN(CreateCurvTwoPoints)
    curve_commands::FromPoints("This command will create a curve from the 2 points.",
                               "Two points in a point set or in a group of point sets.", 2,
                               "Function requires 2 points",
                               [](CNURBS_Curve& c, const CZPK_Array<CPoint3f>& p) { c.Create.FromTwoPoints(p, 4, 3); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::CreateCurvFourPoints()
{
    CURVE_HANDLER_BEGIN(CreateCurvFourPoints)
    curve_commands::FromPoints("This command will create a curve from the 4 points.",
                               "Four points in a point set or in a group of point sets.", 4,
                               "Function requires 4 points",
                               [](CNURBS_Curve& c, const CZPK_Array<CPoint3f>& p) { c.Create.FromFourPoints(p, 3); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::CreateCurvControlNet()
{
    CURVE_HANDLER_BEGIN(CreateCurvControlNet)
    CSelectionList list("This command will create a curve from a control net.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Control net as a point set.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int order = Input.GetInt("Enter required order");
    ModelEntity<CNURBS_Curve> curve;
    curve->Create.FromCtrlNet(*list.Pts(0), order - 1);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::CreateCircularArc()
{
    CURVE_HANDLER_BEGIN(CreateCircularArc)
    // The curve exists before the prompts: an arc that fails leaves it empty in the model.
    ModelEntity<CNURBS_Curve> arc;
    const float start = Input.GetFloat("Enter the starting angle");
    const float end = Input.GetFloat("Enter the ending angle");
    const float radius = Input.GetFloat("Enter the radius");
    arc->Create.CircularArc(CPoint3f::Origin(), CPoint3f::PosX(), CPoint3f::PosY(), radius, start, end);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::FitToPoints(int method)
{
    CURVE_HANDLER_BEGIN(FitToPoints)
    CSelectionList list("This command will fits the curve to the points.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "Defines the curve for fitting", 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Defines the points for the curve to fit", 1);
    if (!list.VerifyRequestedEntities())
        return;
    if (method == 1)
        list.Crvs(0)->FitToPoints1(list.Pts(0));
    else if (method == 2)
        list.Crvs(0)->FitToPoints2(list.Pts(0));
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::FitToPoints1()
{
    CURVE_HANDLER_BEGIN(FitToPoints1)
    FitToPoints(1);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::FitToPoints2()
{
    CURVE_HANDLER_BEGIN(FitToPoints2)
    FitToPoints(2);
    VUZ_HANDLER_END
}

// ---- modification ----

void GUI_NURBS_Curve::Smooth()
{
    CURVE_HANDLER_BEGIN(Smooth)
    curve_commands::OnCurves(
        {"This command will smooths the irregularities in the curve.", "To be smoothened", true},
        [] { return Input.GetInt("Please enter the number of iterations"); },
        [](CNURBS_Curve& c, int iterations) { c.Modify.Smooth(iterations); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::Reverse()
{
    CURVE_HANDLER_BEGIN(Reverse)
    curve_commands::Modify({"This command will reverse the curve.", "To be reversed", true},
                           &CNURBS_Curve_Modify::Reverse);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::InsertKnot()
{
    CURVE_HANDLER_BEGIN(InsertKnot)
    curve_commands::OnCurves(
        {"This command will insert a knot at the given value for the selected curve.",
         "For which knot to be inserted at.", true},
        [] { return Input.GetFloat("Insert knot at"); }, [](CNURBS_Curve& c, float u) { c.Modify.InsertKnot(u, 1); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::RemoveKnot()
{
    CURVE_HANDLER_BEGIN(RemoveKnot)
    curve_commands::ModifyBy<double>(
        {"This command will remove an existing knot at the given value for the selected curve.",
         "For which knot to be removed at.", true},
        "Remove knot at", &CNURBS_Curve_Modify::RemoveKnot);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::Clamp()
{
    CURVE_HANDLER_BEGIN(Clamp)
    curve_commands::Modify({"This command will clamp the selected curve at the end points.", "To be clamped.", true},
                           &CNURBS_Curve_Modify::Clamp);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::Unclamp()
{
    CURVE_HANDLER_BEGIN(Unclamp)
    curve_commands::Modify(
        {"This command will unclamp the selected curve at the end points.", "To be unclamped.", true},
        &CNURBS_Curve_Modify::Unclamp);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::Rebuild()
{
    CURVE_HANDLER_BEGIN(Rebuild)
    // The same number of control points for every curve, whatever its degree.
    curve_commands::OnCurves(
        {"This command will rebuilds the curve(s) with new number of knot spans", "To be re-built.", false},
        [] { return Input.GetInt("Enter the number of control points"); },
        [](CNURBS_Curve& c, int n) { c.Modify.Rebuild(n - c.GetDegree()); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::Reparameterise()
{
    CURVE_HANDLER_BEGIN(Reparameterise)
    struct sRange {
        float start, end;
    };
    curve_commands::OnCurves(
        {"This command will re-parameterise the selected curve(s).", "To be re-parameterised.", false},
        [] {
            sRange r;
            r.start = Input.GetFloat("Please enter the starting parameter value");
            r.end = Input.GetFloat("Please enter the ending parameter value");
            return r;
        },
        [](CNURBS_Curve& c, sRange r) { c.Modify.Reparameterise(r.start, r.end); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::CloseSmooth()
{
    CURVE_HANDLER_BEGIN(CloseSmooth)
    curve_commands::Modify({"This command will close an open curve.", "To be closed.", false},
                           &CNURBS_Curve_Modify::CloseSmooth);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::Close()
{
    CURVE_HANDLER_BEGIN(Close)
    curve_commands::Modify({"This command will close a curve with C0 continuity.", "To be closed.", false},
                           &CNURBS_Curve_Modify::Close);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::Open()
{
    CURVE_HANDLER_BEGIN(Open)
    curve_commands::Modify({"This command will open a curve.", "To be opened.", false}, &CNURBS_Curve_Modify::Open);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::DegreeElevation()
{
    CURVE_HANDLER_BEGIN(DegreeElevation)
    curve_commands::Modify(
        {"This command will elevates the degree of the curve(s).", "For which the degree to be elevated.", false},
        &CNURBS_Curve_Modify::ElevateDegree);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::DegreeReduction()
{
    CURVE_HANDLER_BEGIN(DegreeReduction)
    curve_commands::Modify(
        {"This command will reduce the degree of the curve(s).", "For which the degree to be reduced.", false},
        &CNURBS_Curve_Modify::ReduceDegree);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::RemoveRedundantKnots()
{
    CURVE_HANDLER_BEGIN(RemoveRedundantKnots)
    curve_commands::Modify(
        {"This command will remove as many knots as possible without changing the shape of the curve(s)",
         "To remove all knots.", false},
        &CNURBS_Curve_Modify::RemoveRedundantKnots);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::RemoveMultipleKnots()
{
    CURVE_HANDLER_BEGIN(RemoveMultipleKnots)
    curve_commands::Modify({"This command will multiple knots from the curve(s)", "To remove multiple knots.", false},
                           &CNURBS_Curve_Modify::RemoveKnotMultiplicities);
    VUZ_HANDLER_END
}

// No frame: what the extension throws passes unchanged.
void GUI_NURBS_Curve::ExtrapolateStart()
{
    curve_commands::ModifyBy<double>({"This command will extend the curve at the start.", "To be extended.", false},
                                     "Please enter the distance to which to extend",
                                     &CNURBS_Curve_Modify::ExtrapolateStart);
}

// No frame: what the extension throws passes unchanged.
void GUI_NURBS_Curve::ExtrapolateEnd()
{
    curve_commands::ModifyBy<double>({"This command will extend the curve at the end.", "To be extended.", false},
                                     "Please enter the distance to which to extend",
                                     &CNURBS_Curve_Modify::ExtrapolateEnd);
}

void GUI_NURBS_Curve::ProjectToPlaneXY()
{
    CURVE_HANDLER_BEGIN(ProjectToPlaneXY)
    curve_commands::Modify({"This command will project a curve to the XY plane.", "To be projected.", false},
                           &CNURBS_Curve_Modify::ProjectToPlaneXY);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ProjectToPlaneYZ()
{
    CURVE_HANDLER_BEGIN(ProjectToPlaneYZ)
    curve_commands::Modify({"This command will project a curve to the YZ plane.", "To be projected.", false},
                           &CNURBS_Curve_Modify::ProjectToPlaneYZ);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ProjectToPlaneZX()
{
    CURVE_HANDLER_BEGIN(ProjectToPlaneZX)
    curve_commands::Modify({"This command will project a curve to the ZX plane.", "To be projected.", false},
                           &CNURBS_Curve_Modify::ProjectToPlaneZX);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ProjectToPlane()
{
    CURVE_HANDLER_BEGIN(ProjectToPlane)
    CSelectionList list("This command will project a curve to a plane.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "To be projected.", 1, CSelectionList::kNoUpperBound);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "The vector defining the plane to project to", 1);
    if (!list.VerifyRequestedEntities())
        return;
    // Built once: a vector without direction is refused before any curve changes.
    const CVector& v = *list.Vecs(0);
    const CPlane3f plane(CPoint3f(v.GetOrigin()), CPoint3f(v.GetDirection()));
    for (int i = 0; i < list.GetCrvListCount(); ++i)
        list.Crvs(i)->Modify.ProjectToPlane(plane);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ForceMinX()
{
    CURVE_HANDLER_BEGIN(ForceMinX)
    curve_commands::ForceBound("minimum", 'X', &CNURBS_Curve_Modify::ForceMinX);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ForceMinY()
{
    CURVE_HANDLER_BEGIN(ForceMinY)
    curve_commands::ForceBound("minimum", 'Y', &CNURBS_Curve_Modify::ForceMinY);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ForceMinZ()
{
    CURVE_HANDLER_BEGIN(ForceMinZ)
    curve_commands::ForceBound("minimum", 'Z', &CNURBS_Curve_Modify::ForceMinZ);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ForceMaxX()
{
    CURVE_HANDLER_BEGIN(ForceMaxX)
    curve_commands::ForceBound("maximum", 'X', &CNURBS_Curve_Modify::ForceMaxX);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ForceMaxY()
{
    CURVE_HANDLER_BEGIN(ForceMaxY)
    curve_commands::ForceBound("maximum", 'Y', &CNURBS_Curve_Modify::ForceMaxY);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ForceMaxZ()
{
    CURVE_HANDLER_BEGIN(ForceMaxZ)
    curve_commands::ForceBound("maximum", 'Z', &CNURBS_Curve_Modify::ForceMaxZ);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::MakeCurvesCompatible()
{
    CURVE_HANDLER_BEGIN(MakeCurvesCompatible)
    CSelectionList list("This command will makes a set of curves compatible for performing compound operations.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "To be made compatible.", 2,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // The operation changes the listed curves; this list only borrows the verified ones.
    CZPK_ObjectList<CNURBS_Curve> curves(0);
    for (int i = 0; i < list.GetCrvListCount(); ++i)
        curves.Add(list.Crvs(i), OBJLIST_KEEP);
    CNURBS_Curve_Modify::MakeCurvesCompatible(&curves);
    Output.ShowText("%d curves are made compatible now", list.GetCrvListCount());
    VUZ_HANDLER_END
}

// No frame. The value is stored as typed, also outside the range the prompt names: a negative or
// not-a-number tolerance only makes later knot removal and degree reduction refuse.
void GUI_NURBS_Curve::SetMaximumDeviation()
{
    CNURBS_Curve_Base::SetMaxDeviation(Input.GetFloat(
        "Please enter the maximum allowed deviation for the curve modification routines (range: 0 to 1)"));
}

// ---- analysis, merge, split, view and properties ----

void GUI_NURBS_Curve::ComputeDistanceAlongCurve()
{
    CURVE_HANDLER_BEGIN(ComputeDistanceAlongCurve)
    struct sMeasure {
        float tolerance, start, end;
    };
    curve_commands::OnCurves(
        {"This command calculate the distance along the curve selected curve.",
         "The curve along which the distance should be calculated.", true},
        [] {
            sMeasure m;
            m.tolerance = Input.GetFloat("Please enter the chordal tolerance");
            m.start = Input.GetFloat("Please enter the start U value");
            m.end = Input.GetFloat("Please enter the end U value");
            return m;
        },
        [](CNURBS_Curve& c, sMeasure m) {
            Output.ShowText("The distance along the curve is: %f",
                            c.Analyse.ComputeDistanceAlongCurve(m.tolerance, m.start, m.end));
        });
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ComputeKnotSpan()
{
    CURVE_HANDLER_BEGIN(ComputeKnotSpan)
    // The index is computed (and the curve validated) but not shown.
    curve_commands::OnCurves(
        {"This command will compute the knot span at the specified u location on the curve.",
         "The curve to compute the knot span on.", true},
        [] { return Input.GetFloat("Please enter the u value at which to calculate the knot span"); },
        [](CNURBS_Curve& c, float u) { (void)c.Analyse.ComputeKnotSpan(u); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::FindMaxLengthKnotSpan()
{
    CURVE_HANDLER_BEGIN(FindMaxLengthKnotSpan)
    curve_commands::ExtremeKnotSpan({"This command will find the maximum curve lenght knot span.",
                                     "The curve to compute the max length knot span.", true},
                                    "max length knot span index is %d and curve length is %lf",
                                    &CNURBS_Curve_Analyse::FindMaxLengthKnotSpan);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::FindMinLengthKnotSpan()
{
    CURVE_HANDLER_BEGIN(FindMinLengthKnotSpan)
    curve_commands::ExtremeKnotSpan({"This command will find the minimum curve lenght knot span.",
                                     "The curve to compute the min length knot span.", true},
                                    "min length knot span index is %d and curve length is %lf",
                                    &CNURBS_Curve_Analyse::FindMinLengthKnotSpan);
    VUZ_HANDLER_END
}

// No frame.
void GUI_NURBS_Curve::MergeRegular() { curve_commands::Merge(false); }

// No frame.
void GUI_NURBS_Curve::MergeAtClosestPoints() { curve_commands::Merge(true); }

// No frame: what the split throws passes unchanged, and the two new curves stay as far as they
// were filled.
void GUI_NURBS_Curve::SplitCurveAtU()
{
    CSelectionList list("This command will split the curve at the u parametric value.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "To be split.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const float u = Input.GetFloat("Please enter the u value to split at");
    ModelEntity<CNURBS_Curve> first;
    ModelEntity<CNURBS_Curve> second;
    const CNURBS_Curve& source = *list.Crvs(0);
    source.Segment.AtUValue(u, first.Get(), second.Get());
    if (first->GetUpperIndex() == 0 && second->GetUpperIndex() == 0) {
        first.DeleteEntity();
        second.DeleteEntity();
        Output.Warning("Curve could not be split properly");
        return;
    }
    // The parts are drawn as their curve was.
    const sResultDisplay look{static_cast<float>(source.GetRenderSize()), source.GetRenderType()};
    ApplyDisplay(*first, look);
    ApplyDisplay(*second, look);
}

void GUI_NURBS_Curve::ViewDetails()
{
    CURVE_HANDLER_BEGIN(ViewDetails)
    curve_commands::OnCurves(
        {"This command will set the property of curve to be viewed as detailed.", "To be viewed as detailed.", false},
        [](CNURBS_Curve& c) {
            c.Details();
            c.SetRenderDetails(!c.GetRenderDetails());
        });
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::PropertiesShort()
{
    CURVE_HANDLER_BEGIN(PropertiesShort)
    curve_commands::Properties("This command will display the short properties for the selected curves.", false);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::PropertiesLong()
{
    CURVE_HANDLER_BEGIN(PropertiesLong)
    curve_commands::Properties("This command will display the long properties for the selected curves.", true);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::Size()
{
    CURVE_HANDLER_BEGIN(Size)
    curve_commands::OnCurves(
        {"This command will display the size in bytes for the selected curves.", "To view size of.", false},
        [](CNURBS_Curve& c) {
            Output.ShowText("%s has size(Bytes): %d", c.GetName().GetString(), c.Analyse.GetApproxSize());
        });
    VUZ_HANDLER_END
}

} // namespace VUZ
