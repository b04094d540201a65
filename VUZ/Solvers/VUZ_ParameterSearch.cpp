// Closest-parameter minimisers on a bounded downhill simplex, over the search record's callbacks.
#include "VUZ/Solvers/VUZ_ParameterSearch.h"

#include "VUZ/Solvers/VUZ_ParameterSearchCore.h"

namespace VUZ {

namespace {

using parameter_search::CallbackCosts;
using parameter_search::Searcher;

// The searcher refers to the caller's record and does not copy it. Building one for each call is
// therefore cheap, and no state passes from one call to the next.
Searcher<CallbackCosts> Over(sParameterSearch& search)
{
    return Searcher<CallbackCosts>{search, CallbackCosts{&search}};
}

} // namespace

float EvaluateInRectangle(sParameterSearch& search, float* u, float* v, CPoint3f* point)
{
    return Over(search).EvaluateInRectangle(u, v, point);
}

// ptry is written by every trial, while p, y and psum change only when the trial beats vertex ihi.
// psum must hold the current vertex sums on entry.
float BoundedSimplexTry(sParameterSearch& search, float p[4][3], float y[4], float psum[3], int n, int ihi, float fac,
                        float ptry[3], CPoint3f* point)
{
    return Over(search).BoundedSimplexTry(p, y, psum, n, ihi, fac, ptry, point);
}

void BoundedSimplex(sParameterSearch& search, float p[4][3], float y[4], int n, float ftol, int* nfunk, CPoint3f* point)
{
    Over(search).BoundedSimplex(p, y, n, ftol, nfunk, point);
}

// *u is the start on entry and the best parameter found on return; the start value of *cost is not
// read.
int SearchInterval(sParameterSearch& search, float* u, float* cost, CPoint3f* point)
{
    return Over(search).SearchInterval(u, cost, point);
}

int SearchRectangle(sParameterSearch& search, float* u, float* v, float* cost, CPoint3f* point)
{
    return Over(search).SearchRectangle(u, v, cost, point);
}

int MinimiseOnInterval(sParameterSearch& search, CPoint3f* point, float* start, float* result)
{
    return Over(search).MinimiseOnInterval(point, start, result);
}

int MinimiseOnRectangle(sParameterSearch& search, CPoint3f* point, CPoint2f start, CPoint2f* result)
{
    return Over(search).MinimiseOnRectangle(point, start, result);
}

} // namespace VUZ
