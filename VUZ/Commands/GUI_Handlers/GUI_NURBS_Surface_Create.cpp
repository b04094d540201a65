// The surface commands: surfaces from points, curves and scans, and the primitives.
#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Surface.h"

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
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
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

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
void SurfacePerCurve(const char* description, const char* vectorRequest, const char* curveRequest, Ask ask, Make make)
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
    ForEachVerified<CPointSet>(description, request, [&](const CPointSet& points) {
        NewSurface([&](CNURBS_Surface& s) { make(s, points); });
    });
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
    if (order > list.GetCrvListCount())
        return FailStep("Too few curves to satisfy the requested order");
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
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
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
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        Output.ShowText("Invalid surface order provided.");
        return;
    }
    const int method = Input.GetInt(
        "Please enter the Parameterisation method (0: Chordal, 1: Centripetal, 2: Greville Points) ");
    if (method < 0 || method > 2) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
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
        "This command will create non rational revolved surface(s) from a curve and vector.", "The axis of revolution.",
        "The profile curve to be revolved.", [] { return 0; },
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
        Working<CPointSet> copy;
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

} // namespace VUZ
