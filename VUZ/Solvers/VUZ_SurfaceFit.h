// The least-squares engine behind fitting a NURBS surface's control points to points: one pass
// moves the stored (weighted) x, y, z of every control point so that the surface passes close to
// the points at their (u, v), while a smoothing and a closeness term keep the net regular.
// The engine sees the surface only through the record and its basis-coefficient function; it
// throws nothing and reports nothing.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_CtrlPoint.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

// Writes the kv x ku coefficients at (u, v) in v-major order (coefficient a * ku + b belongs to
// control point *firstIndex + a * (nu + 1) + b) and the index of the control point of coefficient 0.
using SurfaceBasisFunction = void (*)(void* context, double u, double v, double* coefficients, int* firstIndex);

struct VUZ_API sSurfaceFitData {
    int32_t upperIndexU;                                      // control points in u minus 1 (nu)
    int32_t upperIndexV;                                      // control points in v minus 1 (nv)
    int32_t orderU;                                           // ku
    int32_t orderV;                                           // kv
    bool closedU, closedV, nonRational, periodicU, periodicV; // not read by the engine
    double* knotsU;                                           // not read by the engine
    double* knotsV;                                           // not read by the engine
    float startU, endU, startV, endV;                         // not read by the engine
    float alpha;                                              // smoothing weight, open form only
    float beta;                                               // closeness weight, open form only
    CCtrlPoint* ctrlPts;                                      // (nu + 1)(nv + 1) points, (iu, iv) at iv (nu + 1) + iu
    float* nodeParamsU;                                       // nu + 1 parameters, one per control column
    float* nodeParamsV;                                       // nv + 1 parameters, one per control row
    int32_t numPoints;
    CPoint3f* points;
    CPoint2f* params;
    void* basisContext;
    SurfaceBasisFunction basisFunction;
};

// What one worker of the open form solves: one coordinate's solution and right-hand side against
// the shared band matrix.
struct VUZ_API sCoordinateSolveData {
    sSurfaceFitData* data;
    const double* A;
    double* x;
    const double* rhs;
};

// One pass of the open fit; x, y and z are solved on three worker threads. Nets with fewer than
// 2 ku - 1 control points per row (or an incomplete record) are left alone.
VUZ_API void FitOpenSurfaceSolve(sSurfaceFitData& data);
// One pass of the fit of a net closed in u: the repeated seam columns are folded onto the columns
// they repeat, solved on the calling thread and copied back. A net that matches worse across its
// u seam than across its v seam, or has fewer than 2 ku - 1 distinct columns, is left alone.
VUZ_API void FitClosedSurfaceSolve(sSurfaceFitData& data);
// The open form's worker: Gauss-Seidel for one coordinate. Returns 0.
VUZ_API unsigned int SolveCoordinateThread(sCoordinateSolveData* block);

} // namespace VUZ
