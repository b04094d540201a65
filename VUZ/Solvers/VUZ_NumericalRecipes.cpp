// Numerical workspace and downhill simplex.
#include "VUZ/Solvers/VUZ_NumericalRecipes.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "VUZ/Misc/VUZ_Exception.h"

namespace VUZ {

namespace {

// The budget is tested once per pass, so the count can end above it: 4999 plus a shrinking pass
// with ndim 3 ends at 5004.
constexpr int kEvaluationBudget = 5000;

// -1 means off. A countdown of 2 lets two allocations through, fails the third and is then back at
// -1, so one setting fails one allocation.
std::atomic<int> g_failCountdown{-1};

void* HeapAlloc(int64_t count, std::size_t elementSize)
{
    // A negative or absurd count cannot be served either: it is an allocation failure.
    if (count < 1 || static_cast<uint64_t>(count) > SIZE_MAX / elementSize)
        return nullptr;
    // A failed exchange reloads expected and tries again, so concurrent allocations each take
    // their own tick of the countdown. Counts refused above take none.
    int expected = g_failCountdown.load();
    while (expected >= 0) {
        if (g_failCountdown.compare_exchange_weak(expected, expected - 1)) {
            if (expected == 0)
                return nullptr;
            break;
        }
    }
    return std::malloc(static_cast<std::size_t>(count) * elementSize);
}

// Offset handed-out pointers by address arithmetic: the index ranges may start anywhere.
template <class T>
T* Shift(T* p, int64_t elements)
{
    // The arithmetic is done on integers because the shifted pointer may lie outside its block,
    // where ordinary pointer arithmetic is undefined.
    return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(p) +
                                static_cast<uintptr_t>(elements * static_cast<int64_t>(sizeof(T))));
}

// Frees a vector on every way out of a scope (the user function may throw).
class CVectorGuard {
public:
    CVectorGuard(float* v, int nl, int nh) : m_v(v), m_nl(nl), m_nh(nh) {}
    ~CVectorGuard() { NR_free_vector(m_v, m_nl, m_nh); }
    // A copy would free the same vector twice.
    CVectorGuard(const CVectorGuard&) = delete;
    CVectorGuard& operator=(const CVectorGuard&) = delete;

private:
    float* m_v;
    int m_nl, m_nh;
};

void SumVertices(float** p, float* psum, int ndim)
{
    for (int j = 1; j <= ndim; ++j) {
        float sum = 0.0f;
        for (int i = 1; i <= ndim + 1; ++i)
            sum += p[i][j];
        psum[j] = sum;
    }
}

void MoveToFront(float** p, float* y, int ndim, int ilo)
{
    float t = y[1];
    y[1] = y[ilo];
    y[ilo] = t;
    for (int j = 1; j <= ndim; ++j) {
        t = p[1][j];
        p[1][j] = p[ilo][j];
        p[ilo][j] = t;
    }
}

} // namespace

void NR_SetAllocationFailure(int countdown) { g_failCountdown.store(countdown < 0 ? -1 : countdown); }

void NR_error(const char* text)
{
    std::fprintf(stderr, "Numerical Recipes run-time error...\n");
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
    VUZ_THROW_P(ZPK_ALLOCATION_FAILURE, "VUZ::NR_error", "", text);
}

float* NR_vector(int nl, int nh)
{
    // The size is computed in 64 bits so that extreme bounds cannot overflow int. For 5 ... 7 it
    // asks for 4 floats and shifts by -4, which puts v[5] on the second float of the block.
    float* v = static_cast<float*>(HeapAlloc(static_cast<int64_t>(nh) - nl + 2, sizeof(float)));
    if (!v)
        NR_error("allocation failure in vector()");
    return Shift(v, 1 - static_cast<int64_t>(nl));
}

// Undoes the shift of NR_vector, so nl must be the value used at allocation.
void NR_free_vector(float* v, int nl, int /*nh*/) { std::free(Shift(v, static_cast<int64_t>(nl) - 1)); }

float** NR_matrix(int nrl, int nrh, int ncl, int nch)
{
    const int64_t nrow = static_cast<int64_t>(nrh) - nrl + 1;
    const int64_t ncol = static_cast<int64_t>(nch) - ncl + 1;

    float** m = static_cast<float**>(HeapAlloc(nrow + 1, sizeof(float*)));
    if (!m)
        NR_error("allocation failure 1 in matrix()");
    float* data = nullptr;
    // The division tests for overflow before the product is formed. An empty row or column range
    // leaves data null and ends in the second error.
    if (nrow >= 1 && ncol >= 1 && nrow <= INT64_MAX / ncol)
        data = static_cast<float*>(HeapAlloc(nrow * ncol + 1, sizeof(float)));
    if (!data) {
        // NR_error throws, so the row table has to be released first.
        std::free(m);
        NR_error("allocation failure 2 in matrix()");
    }

    m = Shift(m, 1 - static_cast<int64_t>(nrl));
    // With columns 1 ... 3 and rows 1 ... 2, m[1][1] is data[1] and m[2][1] is data[4]; data[0]
    // stays spare.
    m[nrl] = Shift(data, 1 - static_cast<int64_t>(ncl));
    for (int i = nrl + 1; i <= nrh; ++i)
        m[i] = Shift(m[i - 1], ncol);
    return m;
}

void NR_free_matrix(float** m, int nrl, int /*nrh*/, int ncl, int /*nch*/)
{
    // The data block goes first, because its address is read from the row table.
    std::free(Shift(m[nrl], static_cast<int64_t>(ncl) - 1));
    std::free(Shift(m, static_cast<int64_t>(nrl) - 1));
}

float NR_amotry(float** p, float* y, float* psum, int ndim, float (*funk)(float*), int ihi, float fac)
{
    float* ptry = NR_vector(1, ndim);
    CVectorGuard guard(ptry, 1, ndim);

    // The trial is c + fac * (p[ihi] - c), where c is the mean of the other vertices: -1 reflects,
    // 2 expands, 0.5 contracts. In one dimension, with p[ihi] = 4 and the other vertex at 1, these
    // give -2, 7 and 2.5.
    const float fac1 = (1.0f - fac) / static_cast<float>(ndim);
    const float fac2 = fac1 - fac;
    for (int j = 1; j <= ndim; ++j)
        ptry[j] = psum[j] * fac1 - p[ihi][j] * fac2;
    const float ytry = funk(ptry);
    if (ytry < y[ihi]) {
        y[ihi] = ytry;
        for (int j = 1; j <= ndim; ++j) {
            // The sum is corrected while p[ihi] still holds the old coordinate; this keeps psum
            // valid without a new summation.
            psum[j] += ptry[j] - p[ihi][j];
            p[ihi][j] = ptry[j];
        }
    }
    return ytry;
}

void NR_amoeba(float** p, float* y, int ndim, float ftol, float (*funk)(float*), int* nfunk)
{
    const int mpts = ndim + 1;
    float* psum = NR_vector(1, ndim);
    CVectorGuard guard(psum, 1, ndim);

    *nfunk = 0;
    SumVertices(p, psum, ndim);
    for (;;) {
        int ilo, ihi, inhi;
        detail::RankSimplexVertices(y, mpts, ilo, ihi, inhi);

        // No guard term in the denominator: two zero values give 0/0 and never converge.
        const float rtol = 2.0f * std::fabs(y[ihi] - y[ilo]) / (std::fabs(y[ihi]) + std::fabs(y[ilo]));
        if (rtol < ftol || *nfunk >= kEvaluationBudget) {
            MoveToFront(p, y, ndim, ilo);
            break;
        }

        *nfunk += 2;
        float ytry = NR_amotry(p, y, psum, ndim, funk, ihi, -1.0f);
        if (ytry <= y[ilo]) {
            // An accepted reflection already sits in row ihi, so factor 2 goes further in the same
            // direction.
            NR_amotry(p, y, psum, ndim, funk, ihi, 2.0f);
        } else if (ytry >= y[inhi]) {
            // Read after the reflection, which may have replaced vertex ihi by a better but still
            // worst point; the contraction has to beat that value.
            const float ysave = y[ihi];
            ytry = NR_amotry(p, y, psum, ndim, funk, ihi, 0.5f);
            if (ytry >= ysave) {
                for (int i = 1; i <= mpts; ++i) {
                    if (i == ilo)
                        continue;
                    // No trial helped, so every vertex except the best moves halfway towards it.
                    // psum serves as the argument vector of funk here, so the sums must be rebuilt
                    // afterwards.
                    for (int j = 1; j <= ndim; ++j)
                        p[i][j] = psum[j] = 0.5f * (p[i][j] + p[ilo][j]);
                    y[i] = funk(psum);
                }
                *nfunk += ndim;
                SumVertices(p, psum, ndim);
            }
        } else {
            // Two evaluations were booked in advance, but this branch made only the reflection.
            --*nfunk;
        }
    }
}

} // namespace VUZ
