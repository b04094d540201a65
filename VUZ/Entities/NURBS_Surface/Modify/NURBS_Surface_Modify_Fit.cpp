#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_RangeTests.h"
#include "VUZ/Solvers/VUZ_SurfaceFit.h"

namespace VUZ {

namespace {

// The checks both fits share, in their order; nothing is changed by them.
void CheckFitArguments(const CNURBS_Surface& surface, const CPointSet* points, int iterations, const char* func)
{
    surface.Validate();
    static const int kMin = 0;
    static const int kMax = 1000000000;
    if (!IsInRange(&iterations, &kMin, &kMax))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, "num_fitting_iterations", "Parameter out of range");
    if (!points)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "pPointsToFitTo", "Null Pointer");
    if (!IsPointSetObject(points))
        VUZ_THROW_P(ZPK_INVALID_POINTER, func, "pPointsToFitTo", "Invalid Pointer");
    if (points->GetNumPts() <= 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "pPointsToFitTo", "No points in pointset");
}

// The solver's record over the surface as it stands and the points of one section; it points into
// both and owns nothing.
sSurfaceFitData FitRecord(CNURBS_Surface& surface, CPointSet_Section& section, bool weighted)
{
    sSurfaceFitData d{};
    d.upperIndexU = surface.GetUpperIndexU();
    d.upperIndexV = surface.GetUpperIndexV();
    d.orderU = surface.GetOrderU();
    d.orderV = surface.GetOrderV();
    d.closedU = surface.IsClosedU();
    d.closedV = surface.IsClosedV();
    d.nonRational = surface.IsNonRational();
    d.periodicU = surface.IsPeriodicInU();
    d.periodicV = surface.IsPeriodicInV();
    d.knotsU = surface.GetKnotVectorU().GetArray();
    d.knotsV = surface.GetKnotVectorV().GetArray();
    d.startU = static_cast<float>(surface.GetStartU());
    d.endU = static_cast<float>(surface.GetEndU());
    d.startV = static_cast<float>(surface.GetStartV());
    d.endV = static_cast<float>(surface.GetEndV());
    if (weighted) {
        d.alpha = static_cast<float>(surface.GetAlpha());
        d.beta = static_cast<float>(surface.GetBeta());
    }
    d.ctrlPts = surface.get_CtrlPts();
    // The solver only reads the abscissae; the cache keeps them across a control-point change.
    d.nodeParamsU = const_cast<float*>(surface.Cache.GetGrevPtsU().GetArray());
    d.nodeParamsV = const_cast<float*>(surface.Cache.GetGrevPtsV().GetArray());
    d.numPoints = section.GetNumPts();
    d.points = section.get_Pts();
    d.params = section.get_CUV();
    d.basisContext = &surface;
    d.basisFunction = &CNURBS_Surface::CalcCoefUnweightedStatic;
    return d;
}

// Whether the net matches worse across its u seam than across its v seam, measured as the closed
// solver measures it (stored x, y, z); such a net the closed solver leaves alone.
bool WrappedInVRatherThanU(const CNURBS_Surface& surface)
{
    const int ku = surface.GetOrderU();
    const int kv = surface.GetOrderV();
    const int dU = surface.GetUpperIndexU() + 2 - ku;
    const int dV = surface.GetUpperIndexV() + 2 - kv;
    if (dU < 0 || dU > surface.GetUpperIndexU() || dV < 0 || dV > surface.GetUpperIndexV())
        return false;
    auto sq = [](const CCtrlPoint& a, const CCtrlPoint& b) {
        const double dx = a.get_x() - b.get_x(), dy = a.get_y() - b.get_y(), dz = a.get_z() - b.get_z();
        return dx * dx + dy * dy + dz * dz;
    };
    double seamU = 0.0;
    for (int j = 0; j <= surface.GetUpperIndexV(); ++j)
        seamU += sq(surface.get_CtrlPts(0, j), surface.get_CtrlPts(dU, j));
    double seamV = 0.0;
    for (int i = 0; i <= surface.GetUpperIndexU(); ++i)
        seamV += sq(surface.get_CtrlPts(i, 0), surface.get_CtrlPts(i, dV));
    return seamU > seamV;
}

// The open fit; without the last parameterisation the points keep the (u, v) of the last solve.
void FitOpen(CNURBS_Surface& surface, CPointSet* pPointsToFitTo, int num_fitting_iterations, bool parameteriseLast,
             const char* func)
{
    CheckFitArguments(surface, pPointsToFitTo, num_fitting_iterations, func);
    pPointsToFitTo->Analyse.ParameteriseFromSurface(surface);
    for (int iteration = 0; iteration < num_fitting_iterations; ++iteration) {
        // All points in one section of a working copy; the caller's sections stay. A failed merge
        // ends the fit: going on with a half-merged copy would fit the wrong points.
        Working<CPointSet> work;
        work->Copy(*pPointsToFitTo);
        work->Merge.Sections();
        sSurfaceFitData data = FitRecord(surface, *work->GetHead(), true);
        {
            // One notice after the solve instead of one per coordinate written.
            CHaltUpdate halt;
            FitOpenSurfaceSolve(data);
        }
        surface.Cache.OnModify_CtrlPts();
        if (parameteriseLast || iteration + 1 < num_fitting_iterations)
            pPointsToFitTo->Analyse.ParameteriseFromSurface(surface);
        Output.Redraw();
    }
}

} // namespace

void CNURBS_Surface_Modify::FitOpenSurfaceToPoints(CPointSet* pPointsToFitTo, int num_fitting_iterations)
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Surface_Modify::FitOpenSurfaceToPoints";
    VUZ_FRAME_BEGIN(kFunc)
    FitOpen(m_surface, pPointsToFitTo, num_fitting_iterations, true, kFunc);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::FitOpenSurfaceShapeToPoints(CPointSet* pPointsToFitTo, int num_fitting_iterations)
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Surface_Modify::FitOpenSurfaceShapeToPoints";
    VUZ_FRAME_BEGIN(kFunc)
    FitOpen(m_surface, pPointsToFitTo, num_fitting_iterations, false, kFunc);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::FitClosedSurfaceToPoints(CPointSet* pPointsToFitTo, int num_fitting_iterations)
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Surface_Modify::FitClosedSurfaceToPoints";
    VUZ_FRAME_BEGIN(kFunc)
    CheckFitArguments(m_surface, pPointsToFitTo, num_fitting_iterations, kFunc);
    if (!m_surface.IsClosedU())
        VUZ_THROW_P(ZPK_INVALID_SURFACE, kFunc, "", "Surface not closed in u");
    pPointsToFitTo->Analyse.ParameteriseFromSurface(m_surface);
    // The solver refuses such a net silently, in every iteration; say so once.
    if (num_fitting_iterations > 0 && WrappedInVRatherThanU(m_surface))
        Output.Warning("Closed fit: control net not wrapped in u, nothing changed");
    for (int iteration = 0; iteration < num_fitting_iterations; ++iteration) {
        sSurfaceFitData data = FitRecord(m_surface, *pPointsToFitTo->GetHead(), false);
        {
            CHaltUpdate halt;
            FitClosedSurfaceSolve(data);
        }
        m_surface.Cache.OnModify_CtrlPts();
        pPointsToFitTo->Analyse.ParameteriseFromSurface(m_surface);
        Output.Redraw();
    }
    VUZ_FRAME_END
}

} // namespace VUZ
