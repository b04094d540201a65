#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Curve.h"

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Window/VUZ_Input.h"
#include "platform/win/Constants.h"
#include "platform/win/win_input.h"

namespace VUZ {

GUI_NURBS_Curve::~GUI_NURBS_Curve() = default;

// ---- extraction ----

#define CURVE_HANDLER_BEGIN(method)                                                                \
    VUZ_HANDLER_BEGIN("VUZ::GUI_NURBS_Curve::" #method, "Commands\\GUI_Handlers\\GUI_NURBS_Curve")

namespace {

// The length of the curve's extent diagonal.
float ExtentDiagonal(CNURBS_Curve& curve)
{
    return (curve.GetMax() - curve.GetMin()).Mag();
}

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
    ExtractEach<CNURBS_Curve, CPointSet>(how, [mesh](CNURBS_Curve& c, CScopedEntity<CPointSet>& points) {
        points->Copy(*(c.Extract.*mesh)());
    });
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
    CurveEndPoint({"This command will extract start point from the selected curve(s).", "To extract the start point.",
                   kPoint3},
                  &CNURBS_Curve::GetStartU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractEndPoint()
{
    CURVE_HANDLER_BEGIN(ExtractEndPoint)
    CurveEndPoint({"This command will extract end point from the selected curve(s).", "To extract the end point.",
                   kPoint3},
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
                  "To extract the tangent direction at the start.", {}},
                 &CNURBS_Curve::GetStartU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Curve::ExtractEndTangent()
{
    CURVE_HANDLER_BEGIN(ExtractEndTangent)
    CurveTangent({"This command will extract tangent direction at the end from the selected curve(s).",
                  "To extract the tangent direction at the end.", {}},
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
    CScopedEntity<CNURBS_Curve> segment(1);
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
    CurveCountedMesh({"This command will extract regular mesh from the selected curve(s).",
                      "To extract the regular mesh.", kPoint1},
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
         "To extract the curvature mesh.", {}},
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
                      "To extract the knot based mesh.", {}},
                     "Number of points per knot span", &CNURBS_Curve_Extract::KnotBasedPointMesh);
    VUZ_HANDLER_END
}

} // namespace VUZ
