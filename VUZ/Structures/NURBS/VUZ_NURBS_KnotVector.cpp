/*
 * Locates a parameter in a knot vector and evaluates the B-spline basis functions and their
 * derivatives there. SpanOf searches bare knots; FindKnotSpan puts the size check and the
 * exception around it. Both basis routines start from the span it returns, because that index
 * decides which k functions can be non-zero at u. They write to the caller's buffers and to local
 * scratch and leave the knots as they were.
 */
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotVector.h"

#include "VUZ/Algorithms/VUZ_SortedSearch.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "platform/win/win_thread.h"

#include <cstddef>
#include <memory>

namespace VUZ {

namespace {

// An absolute distance in parameter units, not scaled by the domain: on [0, 1] a u of -5e-7 still
// counts as the start.
constexpr double kSpanTol = 1e-6;

// Working storage of the basis routines: on the stack up to the usual orders, on the heap for the
// rare larger order read from model data.
template <std::size_t N>
class Workspace {
public:
    // The block is uninitialised and lives as long as the workspace; a second heap request frees
    // the first. With N = 100, order 50 (100 doubles) stays local and order 51 (102) goes to the
    // heap.
    double* Get(std::size_t n)
    {
        if (n <= N)
            return m_local;
        m_heap.reset(new double[n]);
        return m_heap.get();
    }

private:
    double m_local[N];
    std::unique_ptr<double[]> m_heap;
};

constexpr std::size_t kStackOrder = 50;

} // namespace

CNURBS_KnotVector::~CNURBS_KnotVector() = default;

// The checked access throws for a bad index before any notice goes out.
void CNURBS_KnotVector::Set(int i, double value)
{
    (*this)[i] = value;
    if (!CHaltUpdate::HaltUpdate(platform::win::GetCurrentThreadId()))
        SetModified();
}

int CNURBS_KnotVector::SpanOf(const double* U, int m, int k, double u)
{
    // Steps over repeated start knots, so that the span returned has some width for the basis
    // divisions. With knots 0 0 0 0.5 1 1 1 and k = 3, u = 0 gives span 2.
    if (CMisc::IsZero(u - U[k - 1], kSpanTol)) {
        int j = k - 1;
        while (j < m - k - 1 && CMisc::IsZero(u - U[j + 1], kSpanTol))
            ++j;
        return j;
    }
    // The end lies in no half-open span of the domain, so it is settled before the bisection,
    // walking down past knots equal to it. In the same example u = 1 gives span 3.
    if (CMisc::IsZero(u - U[m - k], kSpanTol)) {
        int j = m - k - 1;
        if (j < k - 1)
            return j;
        for (; j >= k - 1; --j)
            if (!CMisc::IsZero(U[j] - u, kSpanTol))
                return j;
        return m - k - 1;
    }
    if (!CMisc::IsInRange(u, U[k - 1], U[m - k]))
        return -1;

    int low = k - 1;
    int high = m - k;
    int mid = (low + high) / 2;
    // The half-open test puts an interior knot in the span it opens: u = 0.5 gives mid = (2 + 4) /
    // 2 = 3.
    while (!(U[mid] <= u && u < U[mid + 1])) {
        if (u < U[mid])
            high = mid;
        else
            low = mid;
        mid = (low + high) / 2;
    }
    return mid;
}

int CNURBS_KnotVector::FindKnotSpan(double u) const
{
    // Every knot the search reads lies between k - 1 and m - k, inside the vector once it holds
    // k knots or more; a shorter one gets the array's own range error, as checked reads gave it.
    const int k = m_iOrder;
    const int m = Count();
    if (k < 1 || m < k) {
        const CNURBS_KnotVector& U = *this;
        (void)U[k - 1];
        (void)U[m - k];
    }
    const int span = SpanOf(GetArray(), m, k, u);
    if (span < 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_KnotVector::FindKnotSpan", "",
                    "Parametric value out of range.");
    return span;
}

int CNURBS_KnotVector::CalcBasisFuns(double u, double* N) const
{
    if (!N)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_KnotVector::CalcBasisFuns", "pBasisCoefficients", "Null Pointer");
    // Runs before the scratch is sized, so an order below 1 has already been refused when k
    // becomes a size.
    const int span = FindKnotSpan(u);
    const int k = m_iOrder;
    Workspace<2 * kStackOrder> work;
    double* left = work.Get(2 * static_cast<std::size_t>(k));
    BasisAt(GetArray(), k, span, u, N, left, left + k);
    return span;
}

int CNURBS_KnotVector::CalcBasisFunsAndDerivs(double u, int n, double** ders) const
{
    const int k = m_iOrder;
    const int p = k - 1;
    // An unset order of -1 gives p = -2, so every n is refused here.
    if (n < 0 || n > p)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CNURBS_KnotVector::CalcBasisFunsAndDerivs", "num_derivs",
                    "Parameter out of range");
    if (!ders)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_KnotVector::CalcBasisFunsAndDerivs", "ders", "Null Pointer");
    const int span = FindKnotSpan(u);
    const CNURBS_KnotVector& U = *this;

    const std::size_t kk = static_cast<std::size_t>(k);
    Workspace<kStackOrder * kStackOrder + 4 * kStackOrder> work;
    double* store = work.Get(kk * kk + 4 * kk);
    double* left = store;
    double* right = left + kk;
    double* a0 = right + kk;
    double* a1 = a0 + kk;
    double* nduStore = a1 + kk;
    auto ndu = [nduStore, kk](int r, int c) -> double& {
        return nduStore[static_cast<std::size_t>(r) * kk + static_cast<std::size_t>(c)];
    };
    double* a[2] = {a0, a1};

    // ndu packs two triangles: column j holds the basis values of degree j on and above the
    // diagonal, and the knot differences that divided them lie below it. The derivative pass reads
    // both.
    ndu(0, 0) = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = u - U[span + 1 - j];
        right[j] = U[span + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            ndu(j, r) = right[r + 1] + left[j - r];
            const double temp = ndu(r, j - 1) / ndu(j, r);
            ndu(r, j) = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu(j, j) = saved;
    }
    for (int j = 0; j <= p; ++j)
        ders[0][j] = ndu(j, p);

    // For function r, the derivative of order kd is a weighted sum of basis values of degree p -
    // kd. Its weights need only those of order kd - 1, so two rows of a suffice and swap roles.
    for (int r = 0; r <= p; ++r) {
        int s1 = 0;
        int s2 = 1;
        a[0][0] = 1.0;
        for (int kd = 1; kd <= n; ++kd) {
            double d = 0.0;
            const int rk = r - kd;
            const int pk = p - kd;
            if (r >= kd) {
                a[s2][0] = a[s1][0] / ndu(pk + 1, rk);
                d = a[s2][0] * ndu(rk, pk);
            }
            // These bounds keep rk + j within 0 ... pk. For p = 3, r = 0, kd = 2 they are 2 and 1,
            // so there is no middle term.
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = (r - 1 <= pk) ? kd - 1 : p - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu(pk + 1, rk + j);
                d += a[s2][j] * ndu(rk + j, pk);
            }
            if (r <= pk) {
                a[s2][kd] = -a[s1][kd - 1] / ndu(pk + 1, r);
                d += a[s2][kd] * ndu(r, pk);
            }
            ders[kd][r] = d;
            const int t = s1;
            s1 = s2;
            s2 = t;
        }
    }
    // The sums still lack the factor p (p - 1) ... (p - kd + 1); for a cubic the rows are scaled
    // by 3, 6 and 6.
    double factor = p;
    for (int kd = 1; kd <= n; ++kd) {
        for (int j = 0; j <= p; ++j)
            ders[kd][j] *= factor;
        factor *= p - kd;
    }
    return span;
}

int CNURBS_KnotVector::ComputeMultiplicity(double u) const
{
    if (u < GetStart() || u > GetEnd())
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CNURBS_KnotVector::ComputeMultiplicity", "parameter_value",
                    "Parameter out of range");
    const CNURBS_KnotVector& U = *this;
    const int m = Count();
    const int i = LowerBoundIndex<double>(u, GetArray(), m);
    int count = 0;
    // Counting both ways from i covers the whole run of equal knots; a u that matches none gives
    // 0.
    for (int j = i; j < m && U[j] == u; ++j)
        ++count;
    for (int j = i - 1; j >= 0 && U[j] == u; --j)
        ++count;
    return count;
}

bool IsInInterval(const double* value, const double* low, const double* high)
{
    // Written as two negated comparisons, since both are false for a NaN, which therefore passes.
    return !(*value < *low) && !(*value > *high);
}

} // namespace VUZ
