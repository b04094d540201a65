// Closest-parameter minimisers: the parameter of a curve, or (u, v) of a surface, at which a cost
// callback is smallest within the parameter range, by two short bounded downhill-simplex runs with
// a retry from the opposite end of the range. Nothing is allocated and nothing is thrown here; the
// cost is never asked outside the range.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

// Filled by the caller. A one-parameter search uses pCurve, the u fields and CurveCost; a
// two-parameter search pSurface, the u and v fields and SurfaceCost.
struct sParameterSearch {
    void* pCurve = nullptr;   // first argument of CurveCost
    void* pSurface = nullptr; // first argument of SurfaceCost
    int32_t uCount = 0;       // grid steps in u: the last control-point index in u
    int32_t vCount = 0;       // grid steps in v: the last control-point index in v
    float uMin = 0.0f, uMax = 0.0f;
    float vMin = 0.0f, vMax = 0.0f;
    float (*CurveCost)(void* data, double u, CPoint3f* point) = nullptr;
    float (*SurfaceCost)(void* data, double u, double v, CPoint3f* point) = nullptr;
};

// Best u from the start value, clamped to [uMin, uMax], written to *result. Always 0.
VUZ_API int MinimiseOnInterval(sParameterSearch& search, CPoint3f* point, float* start, float* result);
// Best (u, v) from start, clamped to the rectangle, written to *result. Always 0.
VUZ_API int MinimiseOnRectangle(sParameterSearch& search, CPoint3f* point, CPoint2f start, CPoint2f* result);

// Inner steps. Vertex tables are 4 x 3 floats used 1-based: vertex i = 1 ... n+1, coordinate
// j = 1 ... n (n = 1 or 2); values, sums and trial points are used from index 1.
VUZ_API int SearchInterval(sParameterSearch& search, float* u, float* cost, CPoint3f* point);
VUZ_API int SearchRectangle(sParameterSearch& search, float* u, float* v, float* cost, CPoint3f* point);
VUZ_API void BoundedSimplex(sParameterSearch& search, float p[4][3], float y[4], int n, float ftol, int* nfunk,
                            CPoint3f* point);
VUZ_API float BoundedSimplexTry(sParameterSearch& search, float p[4][3], float y[4], float psum[3], int n, int ihi,
                                float fac, float ptry[3], CPoint3f* point);
// Clamps u and v into the rectangle, writes them back and returns the cost there.
VUZ_API float EvaluateInRectangle(sParameterSearch& search, float* u, float* v, CPoint3f* point);

} // namespace VUZ
