#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Surface.h"

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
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

// ---- extraction ----

#define SURFACE_HANDLER_BEGIN(method)                                                              \
    VUZ_HANDLER_BEGIN("VUZ::GUI_NURBS_Surface::" #method, "Commands\\GUI_Handlers\\GUI_NURBS_Surface")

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
    CScopedEntity<CNURBS_Curve> curve(1);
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
                   "To extract the control points.", {3.0f, RENDER_POLYLINES}},
                  &CNURBS_Surface_Extract::CtrlPoints);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractGrevillePoints()
{
    SURFACE_HANDLER_BEGIN(ExtractGrevillePoints)
    SurfacePoints({"This command will extract greville points as point set(s).", "To extract greville points.",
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
    SurfacePoints({"This command will extract render mesh as point set(s).", "To extract render.",
                   {2.0f, RENDER_POINTS}},
                  &CNURBS_Surface_Extract::RenderingPointMesh);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractRegistrationMesh()
{
    SURFACE_HANDLER_BEGIN(ExtractRegistrationMesh)
    SurfacePoints({"This command will extract registration mesh as point set(s).", "To extract registration mesh.",
                   {3.0f, RENDER_POINTS}},
                  &CNURBS_Surface_Extract::RegistrationPointMesh);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractKnotLinesU()
{
    SURFACE_HANDLER_BEGIN(ExtractKnotLinesU)
    SurfacePoints({"This command will extract knot lines at U as point set(s).", "To extract knot lines at U.",
                   {1.0f, RENDER_POINTS}},
                  &CNURBS_Surface_Extract::KnotLinesInU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractKnotLinesV()
{
    SURFACE_HANDLER_BEGIN(ExtractKnotLinesV)
    SurfacePoints({"This command will extract knot lines at V as point set(s).", "To extract knot lines at V.",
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
    CurveAt("This command will extract a curve at specified U value.", "To extract a curve at U.",
            "Extract curve at u", &CNURBS_Surface_Extract::CurveAtU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ExtractCurveAtV()
{
    SURFACE_HANDLER_BEGIN(ExtractCurveAtV)
    CurveAt("This command will extract a curve at specified V value.", "To extract a curve at V.",
            "Extract curve at v", &CNURBS_Surface_Extract::CurveAtV);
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
    CScopedEntity<CNURBS_Surface> patch(1);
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
        {"This command will extract triangles as triangulation(s).", "To extract as triangulation(s).",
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
        "This command will extract a curvature based mesh from the selected surface.",
        "To extract the curvature mesh.",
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

// ---- creation and shape ----

namespace {
namespace surface_create_shape {

constexpr sResultDisplay kRendered{-1.0f, RENDER_SOLID};

// One new model surface made by make(surface), drawn rendered; a throwing make leaves it unlocked
// as far as it got.
template <class Make>
void NewSurface(Make&& make)
{
    NewResult<CNURBS_Surface>(kRendered, [&](CScopedEntity<CNURBS_Surface>& s) { make(*s); });
}

// The first four points over all verified point sets (set, section, point order); false when the
// sets hold other than exactly four points in all.
bool FourCorners(const CSelectionList& list, CPoint3f (&corners)[4])
{
    int count = 0;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        const CPointSet& set = *list.Pts(i);
        for (int s = 0; s < set.GetNumSec(); ++s) {
            const CPointSet_Section& section = set.GetSection(s);
            for (int k = 0; k < section.GetNumPts(); ++k, ++count)
                if (count < 4)
                    corners[count] = section.get_Pts(k);
        }
    }
    return count == 4;
}

// A vector and one or more curves; ask() once, then one new surface per curve from
// make(surface, curve, vector, answer).
template <class Ask, class Make>
void SurfacePerCurve(const char* description, const char* vectorRequest, const char* curveRequest, Ask ask,
                     Make make)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::Vector, vectorRequest, 1);
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, curveRequest, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const auto answer = ask();
    const CVector& vector = *list.Vecs(0);
    for (int i = 0; i < list.GetCrvListCount(); ++i) {
        const CNURBS_Curve& curve = *list.Crvs(i);
        NewSurface([&](CNURBS_Surface& s) { make(s, curve, vector, answer); });
    }
}

// One new surface per verified point set.
template <class Make>
void SurfacePerPointSet(const char* description, const char* request, Make make)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        const CPointSet& points = *list.Pts(i);
        NewSurface([&](CNURBS_Surface& s) { make(s, points); });
    }
}

// The loft of three or more curves; false from check(list, order) ends the command.
void Loft(const char* description, bool approximate)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "Lofted curves.", 3, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const int order = Input.GetInt("Required order of surface in lofting direction");
    double factor = 0.0;
    if (approximate)
        factor = Input.GetFloat(
            "Required knot reduction factor (0-1) more that 1 will largely change the shape of the surface");
    if (order > list.GetCrvListCount()) {
        Output.Warning("Too few curves to satisfy the requested order");
        return;
    }
    NewSurface([&](CNURBS_Surface& s) { s.Create.Lofted(*list.GetCrvList(), order, factor); });
}

struct sAxis {
    CPoint3f from, to; // start and end point (cylinder, cone); origin and direction (torus)
};

// The optional vector of the primitives: without one the help message, the default text and the
// Z axis from the origin; with one what take(vector) gives.
template <class Take>
bool PrimitiveAxis(CSelectionList& list, const char* request, const char* defaultText, sAxis fallback, Take take,
                   sAxis& axis)
{
    list.SetMultipleEntityRequest(CSelectionList::Vector, request, 0, 1);
    if (!list.VerifyRequestedEntities())
        return false;
    if (list.GetVecListCount() == 0) {
        list.PrintHelpMessage();
        Output.ShowText("%s", defaultText);
        axis = fallback;
    } else {
        axis = take(*list.Vecs(0));
    }
    return true;
}

sAxis StartToEnd(const CVector& v) { return {v.Extract.GetStartPoint(), v.Extract.GetEndPoint()}; }

const sAxis kZ3{CPoint3f(0, 0, 0), CPoint3f(0, 0, 3)};

// The plain primitives on an axis of two points. The surface is held from its making on, so a
// throwing operation leaves it unlocked.
void PlainPrimitive(const char* description, const char* request, const char* defaultText, const char* prompt,
                    void (CNURBS_Surface_Create::*make)(CPoint3f, CPoint3f, float))
{
    CSelectionList list(description);
    sAxis axis;
    if (!PrimitiveAxis(list, request, defaultText, kZ3, StartToEnd, axis))
        return;
    const float radius = Input.GetFloat(prompt);
    NewSurface([&](CNURBS_Surface& s) { (s.Create.*make)(axis.from, axis.to, radius); });
}

// ---- shape ----

// The surfaces of one request (exactly one, or one or more); ask() once after the verification,
// then apply(surface, answer) on each in selection order.
template <class Ask, class Apply>
void EachSurface(const char* description, const char* request, bool many, Ask ask, Apply apply)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, request, 1,
                                  many ? CSelectionList::kNoUpperBound : 1);
    if (!list.VerifyRequestedEntities())
        return;
    const auto answer = ask();
    for (int i = 0; i < list.GetSurfListCount(); ++i)
        apply(*list.Srfs(i), answer);
}

template <class Apply>
void EachSurface(const char* description, const char* request, Apply apply)
{
    EachSurface(
        description, request, true, [] { return 0; }, [&](CNURBS_Surface& s, int) { apply(s.Modify); });
}

void EachSurfaceByValue(const char* description, const char* request, const char* prompt,
                        void (CNURBS_Surface_Modify::*modify)(double))
{
    EachSurface(
        description, request, true, [prompt] { return static_cast<double>(Input.GetFloat(prompt)); },
        [modify](CNURBS_Surface& s, double value) { (s.Modify.*modify)(value); });
}

void Smooth(const char* description, void (CNURBS_Surface_Modify::*smooth)(int))
{
    EachSurface(
        description, "To be smoothened.", true,
        [] { return Input.GetInt("Please enter the number of iterations required"); },
        [smooth](CNURBS_Surface& s, int iterations) { (s.Modify.*smooth)(iterations); });
}

// One surface and one point set; apply(surface, points) after the verification.
template <class Apply>
void SurfaceToPoints(const char* description, const char* surfaceRequest, const char* pointRequest, Apply apply)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, surfaceRequest, 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, pointRequest, 1);
    if (!list.VerifyRequestedEntities())
        return;
    apply(*list.Srfs(0), *list.Pts(0));
}

void IterativeFitting(void (CNURBS_Surface_Modify::*fit)(CPointSet*, int))
{
    SurfaceToPoints("This command will fit the surface to a point set.", "To be fitted.",
                    "On which surface will be fitted upon.", [fit](CNURBS_Surface& s, CPointSet& points) {
                        const int iterations = Input.GetInt("Please specify the number of iterations");
                        if (iterations < 1) {
                            Output.Warning("Number of iterations should be 1 or higher");
                            return;
                        }
                        (s.Modify.*fit)(&points, iterations);
                    });
}

// Knot spans from a typed number of control points less the surface's degree in the direction.
int SpansU(const CNURBS_Surface& s, int controlPoints) { return controlPoints - s.GetDegreeU(); }
int SpansV(const CNURBS_Surface& s, int controlPoints) { return controlPoints - s.GetDegreeV(); }

void Rebuild(const char* description, const char* request, const char* prompt,
             void (CNURBS_Surface_Modify::*rebuild)(int), int (*spans)(const CNURBS_Surface&, int))
{
    EachSurface(
        description, request, false, [prompt] { return Input.GetInt(prompt); },
        [rebuild, spans](CNURBS_Surface& s, int n) { (s.Modify.*rebuild)(spans(s, n)); });
}

struct sRange {
    double start, end;
};

void Reparameterise(const char* description, const char* request,
                    void (CNURBS_Surface_Modify::*reparameterise)(double, double))
{
    EachSurface(
        description, request, true,
        [] {
            sRange r;
            r.start = Input.GetFloat("Please enter the starting parameter value");
            r.end = Input.GetFloat("Please enter the ending parameter value");
            return r;
        },
        [reparameterise](CNURBS_Surface& s, sRange r) { (s.Modify.*reparameterise)(r.start, r.end); });
}

void Extrapolate(const char* description, void (CNURBS_Surface_Modify::*extend)(double))
{
    EachSurfaceByValue(description, "To be extended.", "Please enter the distance to which to extend", extend);
}

constexpr double kAnyPairDistance = 1e9;

} // namespace surface_create_shape
} // namespace

void GUI_NURBS_Surface::CreateSurfFourPts()
{
    SURFACE_HANDLER_BEGIN(CreateSurfFourPts)
    CSelectionList list("This command will create a surface from point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Four points in a point set or in a group of point sets.",
                                  1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    CPoint3f c[4];
    if (!surface_create_shape::FourCorners(list, c)) {
        Output.ShowText("Function requires four corner points");
        return;
    }
    surface_create_shape::NewSurface(
        [&](CNURBS_Surface& s) { s.Create.FromFourPoints(c[0], c[1], c[2], c[3], 8, 3, false); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfTwoCurves()
{
    SURFACE_HANDLER_BEGIN(CreateSurfTwoCurves)
    CSelectionList list("This command will create a surface from two curves.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "Clamped curves.", 2);
    if (!list.VerifyRequestedEntities())
        return;
    surface_create_shape::NewSurface([&](CNURBS_Surface& s) { s.Create.FromTwoCurves(*list.GetCrvList()); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfFourCurves()
{
    SURFACE_HANDLER_BEGIN(CreateSurfFourCurves)
    CSelectionList list("This command will create a surface from four curves.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "Edge curves.", 4);
    if (!list.VerifyRequestedEntities())
        return;
    surface_create_shape::NewSurface([&](CNURBS_Surface& s) { s.Create.FromFourCurves(*list.GetCrvList()); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfInterpolate()
{
    SURFACE_HANDLER_BEGIN(CreateSurfInterpolate)
    CSelectionList list("This command will create a surface by interpolating a pointset.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Pointset to interpolate.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int order = Input.GetInt("Please enter the order of the surface (order > 1) ");
    if (order < 2) {
        Output.ShowText("Invalid surface order provided.");
        return;
    }
    const int method =
        Input.GetInt("Please enter the Parameterisation method (0: Chordal, 1: Centripetal, 2: Greville Points) ");
    if (method < 0 || method > 2) {
        Output.ShowText("Invalid parameterisation method provided.");
        return;
    }
    const CPointSet& scans = *list.Pts(0);
    surface_create_shape::NewSurface([&](CNURBS_Surface& s) { s.Create.InterpolateScans(scans, order - 1, method); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfExtrude()
{
    SURFACE_HANDLER_BEGIN(CreateSurfExtrude)
    surface_create_shape::SurfacePerCurve(
        "This command will create a surface by sweeping a vector along selected profile curves.",
        "A vector to be swept.", "The rail curves on which to sweep along.",
        [] { return Input.GetInt("Please provide the desired order of surface in V direction "); },
        [](CNURBS_Surface& s, const CNURBS_Curve& c, const CVector& v, int order) {
            s.Create.Extruded(c, v.Extract.GetStartPoint(), v.Extract.GetEndPoint(), order);
        });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfRevolve()
{
    SURFACE_HANDLER_BEGIN(CreateSurfRevolve)
    surface_create_shape::SurfacePerCurve(
        "This command will create a revolved surface(s) from a curve and vector.", "The axis of revolution.",
        "The profile curve to be revolved.",
        [] { return Input.GetFloat("Please provide the angle of revolution(0-360 degrees)"); },
        [](CNURBS_Surface& s, const CNURBS_Curve& c, const CVector& v, float angle) {
            s.Create.Revolved(c, v.Extract.GetStartPoint(), CPoint3f(v.GetDirection()), angle);
        });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfRevolveNonRational()
{
    SURFACE_HANDLER_BEGIN(CreateSurfRevolveNonRational)
    surface_create_shape::SurfacePerCurve(
        "This command will create non rational revolved surface(s) from a curve and vector.",
        "The axis of revolution.", "The profile curve to be revolved.", [] { return 0; },
        [](CNURBS_Surface& s, const CNURBS_Curve& c, const CVector& v, int) {
            s.Create.RevolvedNonRational(c, v.Extract.GetStartPoint(), CPoint3f(v.GetDirection()));
        });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfSweep1Curve()
{
    SURFACE_HANDLER_BEGIN(CreateSurfSweep1Curve)
    CSelectionList list("This command will create surface(s) by sweeping a section curve along a profile curve.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "A rail curve to sweep along.", 1);
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "The profile curve to be swept.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CNURBS_Curve& rail = *list.Crvs(0);
    const CNURBS_Curve& profile = *list.Crvs(1);
    surface_create_shape::NewSurface([&](CNURBS_Surface& s) { s.Create.SweptOnOneRail(profile, rail); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfLoft()
{
    SURFACE_HANDLER_BEGIN(CreateSurfLoft)
    surface_create_shape::Loft("This command will create a surface from lofted curves.", false);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfApproxLoft()
{
    SURFACE_HANDLER_BEGIN(CreateSurfApproxLoft)
    surface_create_shape::Loft("This command will create a surface approximately lofted from section curves.", true);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfPlanarPoints()
{
    SURFACE_HANDLER_BEGIN(CreateSurfPlanarPoints)
    surface_create_shape::SurfacePerPointSet(
        "This command will create a surface from planar points using best fit approximation.",
        "Planar point(s) as a point set.",
        [](CNURBS_Surface& s, const CPointSet& points) { s.Create.FromPlanarPoints(points); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfControlNet()
{
    SURFACE_HANDLER_BEGIN(CreateSurfControlNet)
    surface_create_shape::SurfacePerPointSet(
        "This command will create surface(s) from the selected control net(s).", "Control net as a point set.",
        [](CNURBS_Surface& s, const CPointSet& net) { s.Create.FromControlNet(net, 3); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSurfApproximateScans()
{
    SURFACE_HANDLER_BEGIN(CreateSurfApproximateScans)
    CSelectionList list("This command will create a surface approximately lofted from section curves.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "multi section points.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int controlPoints = Input.GetInt("Number of control points");
    const int curveOrder = Input.GetInt("Required order for the curve to approximation");
    const int surfaceOrder = Input.GetInt("Required order of surface in lofting direction");
    surface_create_shape::NewSurface([&](CNURBS_Surface& s) {
        // The selected set stays untouched: the operation reads a copy that leaves with the handler.
        CScopedEntity<CPointSet> copy(0);
        copy->Copy(*list.Pts(0));
        s.Create.ApproximateScans(*copy, controlPoints, curveOrder, surfaceOrder);
    });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateSphere()
{
    SURFACE_HANDLER_BEGIN(CreateSphere)
    const float radius = Input.GetFloat("Please enter the radius of the Sphere");
    surface_create_shape::NewSurface([&](CNURBS_Surface& s) { s.Create.Sphere(CPoint3f(0, 0, 0), radius); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateTorus()
{
    SURFACE_HANDLER_BEGIN(CreateTorus)
    CSelectionList list("This command will create a NURBS Surface Torus.");
    surface_create_shape::sAxis axis;
    if (!surface_create_shape::PrimitiveAxis(
            list, "The vector defining the origin and the axis of the Torus.",
            "No Vector selected for inputing Torus axis. defaulting origin (0,0,0) & direction (0,0,1)",
            {CPoint3f(0, 0, 0), CPoint3f(0, 0, 1)},
            [](const CVector& v) {
                return surface_create_shape::sAxis{v.Extract.GetStartPoint(), CPoint3f(v.GetDirection())};
            },
            axis))
        return;
    const float outer = Input.GetFloat("Please enter the outer radius of the Torus");
    const float inner = Input.GetFloat("Please enter the inner radius of the Torus");
    surface_create_shape::NewSurface([&](CNURBS_Surface& s) { s.Create.Torus(axis.from, axis.to, outer, inner); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::CreateCylinder()
{
    surface_create_shape::PlainPrimitive(
        "This command will create a NURBS Surface Cylinder.",
        "The vector defining the bottom centre and top centre of the Cylinder.",
        "No Vector selected for inputing Cylinder axis. defaulting magnitude (height) is 3, origin (0,0,0) & "
        "direction (0,0,1)",
        "Please enter the radius of the Cylinder (mm)", &CNURBS_Surface_Create::Cylinder);
}

void GUI_NURBS_Surface::CreateCone()
{
    surface_create_shape::PlainPrimitive(
        "This command will create a NURBS Surface Cone.", "The vector defining the centre and tip point of the Cone.",
        "No Vector selected for inputing Cone axis. defaulting magnitude (height) is 3, origin (0,0,0) & direction "
        "(0,0,1)",
        "Please enter the radius of the Cone (mm)", &CNURBS_Surface_Create::Cone);
}

void GUI_NURBS_Surface::SmoothMoveAve()
{
    SURFACE_HANDLER_BEGIN(SmoothMoveAve)
    surface_create_shape::Smooth("This command will smoothen the surface(s).",
                                 &CNURBS_Surface_Modify::SmoothUsingMovingAverage);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::SmoothMoveAveW()
{
    SURFACE_HANDLER_BEGIN(SmoothMoveAveW)
    surface_create_shape::Smooth("This command will smoothen the surface(s) using average weighted.",
                                 &CNURBS_Surface_Modify::SmoothUsingMovingAverageWeighted);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ProjectToPointSet()
{
    SURFACE_HANDLER_BEGIN(ProjectToPointSet)
    surface_create_shape::SurfaceToPoints(
        "This command will project the surface to a point set.", "To be projected.",
        "On which surface will be projected upon.",
        [](CNURBS_Surface& s, const CPointSet& points) { s.Modify.ProjectToPointSet(points); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::AddNoise()
{
    surface_create_shape::EachSurface(
        "This command will add noise to the control points of the selected surface.", "To add noise.", false,
        [] { return Input.GetFloat("Standard deviation of the noise in microns"); },
        // Not seeded from the clock: the same value gives the same noise.
        [](CNURBS_Surface& s, float sd) { s.Modify.AddNoiseToControlPoints(sd, false); });
}

void GUI_NURBS_Surface::SwitchNormal()
{
    surface_create_shape::EachSurface("This command will flip the normals of the selected surface(s).",
                                      "Surface(s) normal to be flipped.",
                                      [](CNURBS_Surface_Modify& m) { m.FlipNormals(); });
}

void GUI_NURBS_Surface::RebuildU()
{
    surface_create_shape::Rebuild("This command will rebuild the selected surface in U direction.",
                                  "To be re-built in U direction.", "Enter the new number of control points for u",
                                  &CNURBS_Surface_Modify::RebuildSurfaceInU, &surface_create_shape::SpansU);
}

void GUI_NURBS_Surface::RebuildV()
{
    surface_create_shape::Rebuild("This command will rebuild the selected surface in V direction.",
                                  "To be re-built in V direction.", "Enter the new number of control points for v",
                                  &CNURBS_Surface_Modify::RebuildSurfaceInV, &surface_create_shape::SpansV);
}

void GUI_NURBS_Surface::RebuildUV()
{
    CSelectionList list("This command will rebuild the selected surface in U & V direction.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, "To be re-built in U & V direction.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    CNURBS_Surface& s = *list.Srfs(0);
    const int spansU = surface_create_shape::SpansU(s, Input.GetInt("Enter the new number of control points for u"));
    const int spansV = surface_create_shape::SpansV(s, Input.GetInt("Enter the new number of control points for v"));
    s.Modify.RebuildSurfaceInUV(spansU, spansV);
}

void GUI_NURBS_Surface::SwapUV()
{
    surface_create_shape::EachSurface("This command will swap the order of U & V of the selected surface(s).",
                                      "Surface(s) order of U & V to be swapped.",
                                      [](CNURBS_Surface_Modify& m) { m.SwapUV(); });
}

void GUI_NURBS_Surface::ReverseU()
{
    surface_create_shape::EachSurface("This command will reverse the direction of U of the selected surface(s).",
                                      "Surface(s) direction of U to be reversed.",
                                      [](CNURBS_Surface_Modify& m) { m.ReverseU(); });
}

void GUI_NURBS_Surface::ReverseV()
{
    surface_create_shape::EachSurface("This command will reverse the direction of V of the selected surface(s).",
                                      "Surface(s) direction of V to be reversed.",
                                      [](CNURBS_Surface_Modify& m) { m.ReverseV(); });
}

void GUI_NURBS_Surface::ReparameteriseU()
{
    surface_create_shape::Reparameterise("This command will re-parameterise the selected surface(s) in U direction.",
                                         "To be re-parameterised in U direction.",
                                         &CNURBS_Surface_Modify::ReparameteriseU);
}

void GUI_NURBS_Surface::ReparameteriseV()
{
    surface_create_shape::Reparameterise("This command will re-parameterise the selected surface(s) in V direction.",
                                         "To be re-parameterised in V direction.",
                                         &CNURBS_Surface_Modify::ReparameteriseV);
}

void GUI_NURBS_Surface::SetMaxDeviation()
{
    // Stored as typed: a value the later reductions cannot use only makes them refuse.
    CNURBS_Surface_Base::SetMaxDeviation(Input.GetFloat(
        "Please enter the maximum allowed deviation for the surface modification routines (range: 0 to 1)"));
}

void GUI_NURBS_Surface::IterativeFittingOpen()
{
    surface_create_shape::IterativeFitting(&CNURBS_Surface_Modify::FitOpenSurfaceToPoints);
}

void GUI_NURBS_Surface::IterativeFittingClosed()
{
    surface_create_shape::IterativeFitting(&CNURBS_Surface_Modify::FitClosedSurfaceToPoints);
}

void GUI_NURBS_Surface::ExtrapolateStartU()
{
    surface_create_shape::Extrapolate("This command will extend the surface at the start in U.",
                                      &CNURBS_Surface_Modify::ExtrapolateStartU);
}

void GUI_NURBS_Surface::ExtrapolateEndU()
{
    surface_create_shape::Extrapolate("This command will extend the surface at the end in U.",
                                      &CNURBS_Surface_Modify::ExtrapolateEndU);
}

void GUI_NURBS_Surface::ExtrapolateStartV()
{
    surface_create_shape::Extrapolate("This command will extend the surface at the start in V.",
                                      &CNURBS_Surface_Modify::ExtrapolateStartV);
}

void GUI_NURBS_Surface::ExtrapolateEndV()
{
    surface_create_shape::Extrapolate("This command will extend the surface at the end in V.",
                                      &CNURBS_Surface_Modify::ExtrapolateEndV);
}

void GUI_NURBS_Surface::RegisterToPoints()
{
    surface_create_shape::SurfaceToPoints(
        "This command will register the surface to a point set.", "To be registered.",
        "On which surface will register upon.", [](CNURBS_Surface& s, const CPointSet& points) {
            const int iterations = Input.GetInt("Number of iterations");
            s.Modify.RegisterToPoints(points, iterations, nullptr, surface_create_shape::kAnyPairDistance);
        });
}

void GUI_NURBS_Surface::OffsetApproximate()
{
    SURFACE_HANDLER_BEGIN(OffsetApproximate)
    CSelectionList list("This command will offset the surface to a specified distance");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, "To be offsetted", 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const float distance = Input.GetFloat("Enter an offset distance");
    // Only the first: the others pass the request and stay as they are.
    list.Srfs(0)->Modify.ApproximateOffset(distance);
    VUZ_HANDLER_END
}

// ---- knots, degree, clamping and closure; analysis, merge, split, view and properties ----

namespace {
namespace surface_edit {

constexpr int kExactlyOne = 1;
constexpr int kAny = CSelectionList::kNoUpperBound;

// The verified surfaces of one request, in selection order, each given to act(surface, answer);
// ask() runs once after the verification. An exception ends the walk at that surface (those
// before it keep their changes) and leaves once the list has released its entities.
template <class Ask, class Act>
void OnEach(const char* description, const char* request, int maximum, Ask ask, Act act)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, request, 1, maximum);
    if (!list.VerifyRequestedEntities())
        return;
    const auto answer = ask();
    for (int i = 0; i < list.GetSurfListCount(); ++i)
        act(*list.Srfs(i), answer);
}

template <class Act>
void OnEach(const char* description, const char* request, Act act)
{
    OnEach(description, request, kAny, [] { return 0; }, [&](CNURBS_Surface& s, int) { act(s); });
}

// One modification without arguments on every verified surface.
void ModifyEach(const char* description, const char* request, void (CNURBS_Surface_Modify::*op)())
{
    OnEach(description, request, [op](CNURBS_Surface& s) { (s.Modify.*op)(); });
}

// One typed value, asked once, for every verified surface (at most `maximum` of them).
template <class Act>
void ModifyAt(const char* description, const char* request, int maximum, const char* prompt, Act act)
{
    OnEach(description, request, maximum, [prompt] { return static_cast<double>(Input.GetFloat(prompt)); }, act);
}

void ShowKnotSpan(const char* description, const char* prompt, const char* shown,
                  int (CNURBS_Surface_Analyse::*span)(double) const)
{
    ModifyAt(description, "The surface to compute the knot span on.", kExactlyOne, prompt,
             [shown, span](CNURBS_Surface& s, double at) {
                 Output.ShowText(shown, static_cast<double>((s.Analyse.*span)(at)));
             });
}

// The longest or shortest knot span: curve index, span index and length, on U or on V.
void ShowLengthSpan(const char* description, const char* request, const char* onU, const char* onV,
                    double (CNURBS_Surface_Analyse::*find)(int*, int*, bool*, double))
{
    OnEach(description, request, kExactlyOne, [] { return 0; }, [=](CNURBS_Surface& s, int) {
        int span = 0;
        int curve = 0;
        bool foundOnU = false;
        const double length = (s.Analyse.*find)(&span, &curve, &foundOnU, 1e-6);
        Output.ShowText(foundOnU ? onU : onV, curve, span, length);
    });
}

// The selected surface replaced by its two parts at a value strictly inside the range. The parts
// exist before the split; a split that throws takes them with it and leaves the selected surface
// as it was.
void SplitAt(const char* description, const char* request, const char* prompt, bool inU)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, request, kExactlyOne);
    if (!list.VerifyRequestedEntities())
        return;
    const double at = Input.GetFloat(prompt);
    const CNURBS_Surface& source = *list.Srfs(0);
    const double start = inU ? source.GetStartU() : source.GetStartV();
    const double end = inU ? source.GetEndU() : source.GetEndV();
    if (!(start < at && at < end)) {
        Output.Warning("Parametric value out of range");
        return;
    }
    // Declared below first, so that the part above is unlocked first.
    CScopedEntity<CNURBS_Surface> below(1);
    CScopedEntity<CNURBS_Surface> above(1);
    try {
        if (inU)
            source.Segment.SplitAtU(at, below.Get(), above.Get());
        else
            source.Segment.SplitAtV(at, below.Get(), above.Get());
    } catch (...) {
        above.DeleteEntity();
        below.DeleteEntity();
        throw;
    }
    below->SetRenderType(source.GetRenderType());
    above->SetRenderType(source.GetRenderType());
    detail::EntityAccessGuard access;
    list.DestroyVerified(CSelectionList::NURBS_Surface, 0);
}

void Render(const char* description, const char* request, ERenderType type)
{
    OnEach(description, request, [type](CNURBS_Surface& s) { s.SetRenderType(type); });
}

constexpr const char* kPropertiesRequest = "To view properties of.";

} // namespace surface_edit
} // namespace

void GUI_NURBS_Surface::InsertKnotAtU()
{
    surface_edit::ModifyAt("This command will insert a knot at U for the selected surface.",
                           "For which knot to be inserted at U.", surface_edit::kExactlyOne, "Insert knot at u",
                           [](CNURBS_Surface& s, double u) { s.Modify.InsertKnotAtU(u, 1); });
}

void GUI_NURBS_Surface::InsertKnotAtV()
{
    surface_edit::ModifyAt("This command will insert a knot at V for the selected surface.",
                           "For which knot to be inserted at V.", surface_edit::kExactlyOne, "Insert knot at v",
                           [](CNURBS_Surface& s, double v) { s.Modify.InsertKnotAtV(v, 1); });
}

void GUI_NURBS_Surface::RemoveKnotAtU()
{
    surface_edit::ModifyAt("This command will remove a knot at U for the selected surface.",
                           "For which knot to be removed at U.", surface_edit::kExactlyOne, "Remove at u",
                           [](CNURBS_Surface& s, double u) { s.Modify.RemoveKnotAtU(u); });
}

void GUI_NURBS_Surface::RemoveKnotAtV()
{
    surface_edit::ModifyAt("This command will remove a knot at V for the selected surface.",
                           "For which knot to be removed at V.", surface_edit::kExactlyOne, "Remove at v",
                           [](CNURBS_Surface& s, double v) { s.Modify.RemoveKnotAtV(v); });
}

void GUI_NURBS_Surface::RemoveAllKnotsU()
{
    surface_edit::ModifyEach("This command will remove all knots of the selected surface(s) in U direction.",
                             "To remove all knots in U direction.", &CNURBS_Surface_Modify::RemoveRedundantKnotsInU);
}

void GUI_NURBS_Surface::RemoveAllKnotsV()
{
    surface_edit::ModifyEach("This command will remove all knots of the selected surface(s) in V direction.",
                             "To remove all knots in V direction.", &CNURBS_Surface_Modify::RemoveRedundantKnotsInV);
}

void GUI_NURBS_Surface::RemoveAllKnotsUV()
{
    surface_edit::ModifyEach("This command will remove all knots of the selected surface(s) in U & V direction.",
                             "To remove all knots in U & V direction.",
                             &CNURBS_Surface_Modify::RemoveRedundantKnotsInUV);
}

void GUI_NURBS_Surface::RemoveMultiU()
{
    surface_edit::ModifyEach("This command will remove multiplicities of the selected surface(s) in U direction.",
                             "To remove multiplicities in U direction.",
                             &CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInU);
}

void GUI_NURBS_Surface::RemoveMultiV()
{
    surface_edit::ModifyEach("This command will remove multiplicities of the selected surface(s) in V direction.",
                             "To remove multiplicities in V direction.",
                             &CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInV);
}

void GUI_NURBS_Surface::RemoveMultiUV()
{
    surface_edit::ModifyEach(
        "This command will remove multiplicities of the selected surface(s) in U & V direction.",
        "To remove multiplicities in U & V direction.", &CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInUV);
}

void GUI_NURBS_Surface::LowerMultiAtU()
{
    surface_edit::ModifyAt("This command will lower the multiplicities of the selected surface(s) in U direction.",
                           "To lower multiplicities in U direction.", surface_edit::kAny, "Enter a u parameter value",
                           [](CNURBS_Surface& s, double u) { s.Modify.LowerKnotMultiplicityAtU(u); });
}

void GUI_NURBS_Surface::LowerMultiAtV()
{
    surface_edit::ModifyAt("This command will lower the multiplicities of the selected surface(s) in V direction.",
                           "To lower multiplicities in V direction.", surface_edit::kAny, "Enter a v parameter value",
                           [](CNURBS_Surface& s, double v) { s.Modify.LowerKnotMultiplicityAtV(v); });
}

void GUI_NURBS_Surface::ElevateDegreeU()
{
    surface_edit::ModifyEach("This command will increase the degree of the selected surface(s) by one",
                             "To be degree elevated", &CNURBS_Surface_Modify::ElevateDegreeU);
}

void GUI_NURBS_Surface::ElevateDegreeV()
{
    surface_edit::ModifyEach("This command will increase the degree of the selected surface(s) by one",
                             "To be degree elevated", &CNURBS_Surface_Modify::ElevateDegreeV);
}

void GUI_NURBS_Surface::ReduceDegreeU()
{
    surface_edit::ModifyEach("This command will reduce the degree of the selected surface(s) by one",
                             "To be degree reduced", &CNURBS_Surface_Modify::ReduceDegreeU);
}

void GUI_NURBS_Surface::ReduceDegreeV()
{
    surface_edit::ModifyEach("This command will reduce the degree of the selected surface(s) by one",
                             "To be degree reduced", &CNURBS_Surface_Modify::ReduceDegreeV);
}

void GUI_NURBS_Surface::ClampU()
{
    surface_edit::ModifyEach("This command will clamp the selected surface(s) in U direction.",
                             "To be clamped in U direction.", &CNURBS_Surface_Modify::ClampInU);
}

void GUI_NURBS_Surface::ClampV()
{
    surface_edit::ModifyEach("This command will clamp the selected surface(s) in V direction.",
                             "To be clamped in V direction.", &CNURBS_Surface_Modify::ClampInV);
}

void GUI_NURBS_Surface::ClampUV()
{
    surface_edit::ModifyEach("This command will clamp the selected surface(s) in U & V direction.",
                             "To be clamped in U & V direction.", &CNURBS_Surface_Modify::ClampInUV);
}

void GUI_NURBS_Surface::UnclampU()
{
    surface_edit::ModifyEach("This command will un-clamp the selected surface(s) in U direction.",
                             "To be un-clamped in U direction.", &CNURBS_Surface_Modify::UnclampInU);
}

void GUI_NURBS_Surface::UnclampV()
{
    surface_edit::ModifyEach("This command will un-clamp the selected surface(s) in V direction.",
                             "To be un-clamped in V direction.", &CNURBS_Surface_Modify::UnclampInV);
}

void GUI_NURBS_Surface::UnclampUV()
{
    surface_edit::ModifyEach("This command will un-clamp the selected surface(s) in U & V direction.",
                             "To be un-clamped in U & V direction.", &CNURBS_Surface_Modify::UnclampInUV);
}

void GUI_NURBS_Surface::OpenU()
{
    surface_edit::ModifyEach("This command will Open the selected closed surface(s) in U direction.",
                             "To be openend in U direction.", &CNURBS_Surface_Modify::OpenInU);
}

void GUI_NURBS_Surface::OpenV()
{
    surface_edit::ModifyEach("This command will Open the selected closed surface(s) in V direction.",
                             "To be openend in V direction.", &CNURBS_Surface_Modify::OpenInV);
}

void GUI_NURBS_Surface::CloseU()
{
    surface_edit::ModifyEach("This command will close the selected closed surface(s) in U direction.",
                             "To be closed in U direction.", &CNURBS_Surface_Modify::CloseInU);
}

void GUI_NURBS_Surface::CloseV()
{
    surface_edit::ModifyEach("This command will close the selected closed surface(s) in V direction.",
                             "To be closed in V direction.", &CNURBS_Surface_Modify::CloseInV);
}

void GUI_NURBS_Surface::ComputeKnotSpanU()
{
    SURFACE_HANDLER_BEGIN(ComputeKnotSpanU)
    surface_edit::ShowKnotSpan("This command will compute the knot span at the specified u location on the surface.",
                               "Please enter the u value at which to calculate the knot span", "The u knot span is: %f",
                               &CNURBS_Surface_Analyse::ComputeKnotSpanU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ComputeKnotSpanV()
{
    SURFACE_HANDLER_BEGIN(ComputeKnotSpanV)
    surface_edit::ShowKnotSpan("This command will compute the knot span at the specified v location on the surface.",
                               "Please enter the v value at which to calculate the knot span", "The v knot span is: %f",
                               &CNURBS_Surface_Analyse::ComputeKnotSpanV);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::FindMaxLengthKnotSpan()
{
    SURFACE_HANDLER_BEGIN(FindMaxLengthKnotSpan)
    surface_edit::ShowLengthSpan("This command will find the maximum surface length knot span.",
                                 "The surface to compute the max length knot span.",
                                 "max length span found on curve %d on U in span index %d and length is %lf",
                                 "max length span found on curve %d on V in span index %d and length is %lf",
                                 &CNURBS_Surface_Analyse::FindMaxLengthKnotSpan);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::FindMinLengthKnotSpan()
{
    SURFACE_HANDLER_BEGIN(FindMinLengthKnotSpan)
    surface_edit::ShowLengthSpan("This command will find the minimum surface length knot span.",
                                 "The surface to compute the min length knot span.",
                                 "min length span found on curve %d on U in span index %d and length is %lf",
                                 "min length span found on curve %d on V in span index %d and length is %lf",
                                 &CNURBS_Surface_Analyse::FindMinLengthKnotSpan);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::Merge()
{
    SURFACE_HANDLER_BEGIN(Merge)
    CSelectionList list("This command will merge two surfaces.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, "To be merged.", 2);
    if (!list.VerifyRequestedEntities())
        return;
    // A refused merge leaves the new surface in the model as the operation left it.
    NewResult<CNURBS_Surface>({-1.0f, RENDER_SOLID}, [&](CScopedEntity<CNURBS_Surface>& merged) {
        merged->Merge.Basic(*list.Srfs(0), *list.Srfs(1));
    });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::SplitAtU()
{
    surface_edit::SplitAt("This command will split the selected surface at U.", "To be split at U.", "Split at u",
                          true);
}

void GUI_NURBS_Surface::SplitAtV()
{
    surface_edit::SplitAt("This command will split the selected surface at V.", "To be split at V.", "Split at v",
                          false);
}

void GUI_NURBS_Surface::ViewWireFrame()
{
    surface_edit::Render("This command will set the property of surface to be viewed as wire frame.",
                         "To be viewed as wire frame.", RENDER_WIREFRAME);
}

void GUI_NURBS_Surface::ViewRendered()
{
    surface_edit::Render("This command will set the property of surface to be viewed as rendered.",
                         "To be viewed as rendered.", RENDER_SOLID);
}

void GUI_NURBS_Surface::ViewDetails()
{
    surface_edit::OnEach(
        "This command will print the details of the selected surface(s) and switch their detailed display.",
        "To be viewed as detailed.", [](CNURBS_Surface& s) {
            s.Details();
            s.SetRenderDetails(!s.GetRenderDetails());
        });
}

void GUI_NURBS_Surface::PropertiesShort()
{
    SURFACE_HANDLER_BEGIN(PropertiesShort)
    surface_edit::OnEach("This command will display the short properties for the selected surfaces.",
                         surface_edit::kPropertiesRequest, [](CNURBS_Surface& s) { s.Properties(false); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::PropertiesLong()
{
    SURFACE_HANDLER_BEGIN(PropertiesLong)
    surface_edit::OnEach("This command will display the long properties for the selected surfaces.",
                         surface_edit::kPropertiesRequest, [](CNURBS_Surface& s) { s.Properties(true); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::Size()
{
    SURFACE_HANDLER_BEGIN(Size)
    surface_edit::OnEach("This command will display the size in bytes for the selected surfaces.", "To view size of.",
                         [](CNURBS_Surface& s) {
                             Output.ShowText("%s has size(Bytes): %d", s.GetName().GetString(),
                                             s.Analyse.GetApproxSize());
                         });
    VUZ_HANDLER_END
}

} // namespace VUZ
