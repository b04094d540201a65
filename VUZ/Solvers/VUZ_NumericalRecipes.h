// Numerical workspace and the downhill-simplex minimiser. Vectors and matrices are single precision
// with arbitrary index ranges, taken from the C heap (not the library's counted allocation); the
// simplex routines work 1-based. None of these runs in the standard operation frame.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

// Writes "Numerical Recipes run-time error..." and the text to standard error and throws
// CZPK_Exception ZPK_ALLOCATION_FAILURE with the text as its message. The process goes on.
[[noreturn]] VUZ_API void NR_error(const char* text);

// Elements v[nl] ... v[nh] (one spare float in front of v[nl]).
VUZ_API float* NR_vector(int nl, int nh);
VUZ_API void NR_free_vector(float* v, int nl, int nh);

// Rows nrl ... nrh, columns ncl ... nch; one contiguous data block, row after row.
VUZ_API float** NR_matrix(int nrl, int nrh, int ncl, int nch);
VUZ_API void NR_free_matrix(float** m, int nrl, int nrh, int ncl, int nch);

// Minimises funk over ndim parameters. p holds ndim + 1 vertices (rows 1 ... ndim+1, columns
// 1 ... ndim), y their values. On return vertex 1 and y[1] are the best found; *nfunk counts the
// evaluations (5000 or more: the tolerance was not met).
VUZ_API void NR_amoeba(float** p, float* y, int ndim, float ftol, float (*funk)(float*), int* nfunk);
// One trial point through the face opposite vertex ihi, scaled by fac; replaces ihi when better.
VUZ_API float NR_amotry(float** p, float* y, float* psum, int ndim, float (*funk)(float*), int ihi, float fac);

// Test hook: the allocation after `countdown` further successful ones fails (0: the next one);
// a negative value switches the hook off.
VUZ_API void NR_SetAllocationFailure(int countdown);

namespace detail {

// Indices of the lowest, highest and next-highest of the 1-based vertex values y[1..mpts], with the
// recipe's tie-breaks (both simplex minimisers rank their vertices this way).
inline void RankSimplexVertices(const float* y, int mpts, int& ilo, int& ihi, int& inhi)
{
    ilo = 1;
    if (y[1] > y[2]) {
        ihi = 1;
        inhi = 2;
    } else {
        ihi = 2;
        inhi = 1;
    }
    for (int i = 1; i <= mpts; ++i) {
        if (y[i] <= y[ilo])
            ilo = i;
        if (y[i] > y[ihi]) {
            inhi = ihi;
            ihi = i;
        } else if (y[i] > y[inhi] && i != ihi) {
            inhi = i;
        }
    }
}

} // namespace detail

} // namespace VUZ
