// The surface commands: extraction of points, lines, curves and meshes.
// The other command groups are in the GUI_NURBS_Surface_*.cpp files beside this one.
#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Surface.h"

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Surface_Internal.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "platform/win/Constants.h"
#include "platform/win/win_input.h"

namespace VUZ {

GUI_NURBS_Surface::~GUI_NURBS_Surface() = default;

namespace {

constexpr float kNoValue = 1e9f; // the curvature mesh's "not given"
// The point meshes sample the whole parameter rectangle.
constexpr int kFrom = 0;
constexpr int kTo = 100;

// A point set per surface, filled by one of the surface's point extractions.
void SurfacePoints(const sExtractEach& how, void (CNURBS_Surface_Extract::*extract)(CPointSet*) const)
{
    ExtractEach<CNURBS_Surface, CPointSet>(
        how, [extract](CNURBS_Surface& s, CScopedEntity<CPointSet>& points) { (s.Extract.*extract)(points.Get()); });
}

void SurfaceLines(const sExtractEach& how, void (CNURBS_Surface_Extract::*extract)(CLineSet*) const)
{
    ExtractEach<CNURBS_Surface, CLineSet>(
        how, [extract](CNURBS_Surface& s, CScopedEntity<CLineSet>& lines) { (s.Extract.*extract)(lines.Get()); });
}

// The curve at one parameter value of the one selected surface.
void CurveAt(const char* description, const char* request, const char* prompt,
             void (CNURBS_Surface_Extract::*extract)(double, CNURBS_Curve*) const)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, request, 1);
    if (!list.VerifyRequestedEntities())
        return;
    const double at = Input.GetFloat(prompt);
    ModelEntity<CNURBS_Curve> curve;
    (list.Srfs(0)->Extract.*extract)(at, curve.Get());
}

// The knot-line curves of each selected surface; the list makes them model curves and unlocks
// them when it ends.
void Wireframe(const char* description, const char* request,
               void (CNURBS_Surface_Extract::*extract)(CZPK_ObjectList<CNURBS_Curve>*) const)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetSurfListCount(); ++i) {
        CZPK_ObjectList<CNURBS_Curve> curves(0);
        (list.Srfs(i)->Extract.*extract)(&curves);
    }
}

// The plain point meshes: no trace, timing or catch clauses of their own.
template <class Ask, class Fill>
void PlainMesh(const char* description, const char* request, Ask ask, Fill fill)
{
    ExtractEach<CNURBS_Surface, CPointSet>({description, request, {}}, ask, fill);
}

constexpr sResultDisplay kLines2{2.0f, -1};

} // namespace

void GUI_NURBS_Surface::ExtractControlPoints()
{
    SURFACE_HANDLER_BEGIN(ExtractControlPoints)
    SurfacePoints({"This command will extract control points from the selected surface(s).",
                   "To extract the control points.",
                   {3.0f, RENDER_POLYLINES}},
                  &CNURBS_Surface_Extract::CtrlPoints);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractGrevillePoints()
{
    SURFACE_HANDLER_BEGIN(ExtractGrevillePoints)
    SurfacePoints({"This command will extract greville points as point set(s).",
                   "To extract greville points.",
                   {5.0f, RENDER_POINTS}},
                  &CNURBS_Surface_Extract::GrevillePoints);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractMesh()
{
    SURFACE_HANDLER_BEGIN(ExtractMesh)
    ExtractEach<CNURBS_Surface, CPointSet>(
        {"This command will extract mesh points as point set(s).", "To extract mesh points.", {2.0f, RENDER_POINTS}},
        [](CNURBS_Surface& s, CScopedEntity<CPointSet>& points) {
            s.Extract.PointMesh_KnotBased(1, 1, points.Get(), true);
        });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractRenderMesh()
{
    SURFACE_HANDLER_BEGIN(ExtractRenderMesh)
    SurfacePoints(
        {"This command will extract render mesh as point set(s).", "To extract render.", {2.0f, RENDER_POINTS}},
        &CNURBS_Surface_Extract::RenderingPointMesh);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractRegistrationMesh()
{
    SURFACE_HANDLER_BEGIN(ExtractRegistrationMesh)
    SurfacePoints({"This command will extract registration mesh as point set(s).",
                   "To extract registration mesh.",
                   {3.0f, RENDER_POINTS}},
                  &CNURBS_Surface_Extract::RegistrationPointMesh);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractKnotLinesU()
{
    SURFACE_HANDLER_BEGIN(ExtractKnotLinesU)
    SurfacePoints({"This command will extract knot lines at U as point set(s).",
                   "To extract knot lines at U.",
                   {1.0f, RENDER_POINTS}},
                  &CNURBS_Surface_Extract::KnotLinesInU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractKnotLinesV()
{
    SURFACE_HANDLER_BEGIN(ExtractKnotLinesV)
    SurfacePoints({"This command will extract knot lines at V as point set(s).",
                   "To extract knot lines at V.",
                   {1.0f, RENDER_POINTS}},
                  &CNURBS_Surface_Extract::KnotLinesInV);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractCrossSection()
{
    SURFACE_HANDLER_BEGIN(ExtractCrossSection)
    CSelectionList list("This command will extract cross section points.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, "To extract cross section points.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Defines the section plane.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const CNURBS_Surface& surface = *list.Srfs(0);
    for (int j = 0; j < list.GetVecListCount(); ++j) {
        const CVector& cut = *list.Vecs(j);
        const CPlane3f plane(CPoint3f(cut.GetOrigin()), CPoint3f(cut.GetDirection()));
        NewResult<CPointSet>({1.0f, RENDER_POINTS}, [&](CScopedEntity<CPointSet>& points) {
            surface.Extract.CrossSection(plane, 0.1f, 1e-5f, points.Get());
        });
    }
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractCurveAtU()
{
    SURFACE_HANDLER_BEGIN(ExtractCurveAtU)
    CurveAt("This command will extract a curve at specified U value.", "To extract a curve at U.", "Extract curve at u",
            &CNURBS_Surface_Extract::CurveAtU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractCurveAtV()
{
    SURFACE_HANDLER_BEGIN(ExtractCurveAtV)
    CurveAt("This command will extract a curve at specified V value.", "To extract a curve at V.", "Extract curve at v",
            &CNURBS_Surface_Extract::CurveAtV);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractWireframeU()
{
    SURFACE_HANDLER_BEGIN(ExtractWireframeU)
    Wireframe("This command will extract wireframe as curves at specified U value.", "To extract curve(s) at U.",
              &CNURBS_Surface_Extract::WireframeCurvesInU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractWireframeV()
{
    SURFACE_HANDLER_BEGIN(ExtractWireframeV)
    Wireframe("This command will extract wireframe as curves at specified V value.", "To extract curve(s) at V.",
              &CNURBS_Surface_Extract::WireframeCurvesInV);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractWireframeUV()
{
    SURFACE_HANDLER_BEGIN(ExtractWireframeUV)
    ExtractWireframeU();
    ExtractWireframeV();
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractControlNet()
{
    SURFACE_HANDLER_BEGIN(ExtractControlNet)
    SurfaceLines({"This command will extract control net as line set(s).", "To extract control net(s).", kLines2},
                 &CNURBS_Surface_Extract::CtrlNetLines);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractGrevilleNet()
{
    SURFACE_HANDLER_BEGIN(ExtractGrevilleNet)
    SurfaceLines({"This command will extract greville net as line set(s).", "To extract greville net(s).", kLines2},
                 &CNURBS_Surface_Extract::GrevilleNetLines);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractPatch()
{
    SURFACE_HANDLER_BEGIN(ExtractPatch)
    CSelectionList list("This command will extract a surface patch between the specified u and v range.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, "To extract a patch.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const double startU = Input.GetFloat("Patch start u ");
    const double endU = Input.GetFloat("Patch end u ");
    const double startV = Input.GetFloat("Patch start v ");
    const double endV = Input.GetFloat("Patch end v ");
    ModelEntity<CNURBS_Surface> patch;
    try {
        list.Srfs(0)->Extract.Patch(startU, endU, startV, endV, patch.Get());
    } catch (...) {
        // A refused range leaves no half-made surface behind.
        patch.DeleteEntity();
        throw;
    }
    if (patch->GetNumKnotsU() == 0 || patch->GetNumKnotsV() == 0)
        patch.DeleteEntity();
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractTriangulation()
{
    SURFACE_HANDLER_BEGIN(ExtractTriangulation)
    ExtractEach<CNURBS_Surface, CTriangulation>(
        {"This command will extract triangles as triangulation(s).",
         "To extract as triangulation(s).",
         {-1.0f, RENDER_SOLID}},
        [](CNURBS_Surface& s, CScopedEntity<CTriangulation>& tris) { s.Extract.Triangulation(tris.Get()); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateRegularMesh()
{
    struct sCounts {
        int u, v;
    };
    PlainMesh(
        "This command will extract regular mesh from the selected surface.", "To extract the regular mesh.",
        [] {
            sCounts n;
            n.u = Input.GetInt("Number of points in u");
            n.v = Input.GetInt("Number of points in v");
            return n;
        },
        [](CNURBS_Surface& s, CScopedEntity<CPointSet>& points, sCounts n) {
            s.Extract.PointMesh_Regular(n.u, n.v, points.Get(), kFrom, kTo, kFrom, kTo, true);
        });
}

void GUI_NURBS_Surface::CreateCurvatureMesh()
{
    struct sLimits {
        float tolerance = kNoValue;
        float spacingU = kNoValue;
        float spacingV = kNoValue;
    };
    PlainMesh(
        "This command will extract a curvature based mesh from the selected surface.", "To extract the curvature mesh.",
        [] {
            sLimits limits;
            if (platform::win::GetKeyState(platform::win::VK_CONTROL) < 0) {
                limits.tolerance = Input.GetFloat("Please enter the required chordal tolerance");
                limits.spacingU = Input.GetFloat("Please enter the maximum distance between any two points in u");
                limits.spacingV = Input.GetFloat("Please enter the maximum distance between any two points in v");
            }
            return limits;
        },
        [](CNURBS_Surface& s, CScopedEntity<CPointSet>& points, sLimits limits) {
            // Not given (or typed as the default): follow the surface's own size.
            const float tolerance = limits.tolerance == kNoValue
                                        ? static_cast<float>((s.GetMax() - s.GetMin()).Mag() / 500.0)
                                        : limits.tolerance;
            s.Extract.PointMesh_Curvature(tolerance, limits.spacingU, limits.spacingV, points.Get(), kFrom, kTo, kFrom,
                                          kTo, true);
        });
}

void GUI_NURBS_Surface::CreateRandomMesh()
{
    SURFACE_HANDLER_BEGIN(CreateRandomMesh)
    CSelectionList list("This command will extract random mesh from the selected surface.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, "To extract the random mesh.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int count = Input.GetInt("Number of points");
    const CNURBS_Surface& surface = *list.Srfs(0);
    NewResult<CPointSet>({1.0f, RENDER_POINTS}, [&](CScopedEntity<CPointSet>& points) {
        surface.Extract.PointMesh_Random(count, points.Get(), false);
    });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateKnotBasedMesh()
{
    PlainMesh(
        "This command will extract knot based mesh from the selected surface.", "To extract the knot based mesh.",
        [] { return Input.GetInt("Number of points per knot span"); },
        [](CNURBS_Surface& s, CScopedEntity<CPointSet>& points, int n) {
            s.Extract.PointMesh_KnotBased(n, n, points.Get(), true);
        });
}

} // namespace VUZ
