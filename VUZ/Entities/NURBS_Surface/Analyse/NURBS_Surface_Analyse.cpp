/*
 * Evaluates a rational tensor-product surface: points, first derivatives, normals and basis
 * coefficients, plus the searches built on them. An evaluation finds the knot span in each
 * direction, computes the basis values there and accumulates the order-by-order block of control
 * points into a SurfaceSums, which then divides by the weight. Sum does this for any order through
 * the knot vectors and the grid; SearchSurface does it on bare arrays for order 4 in both
 * directions and declines otherwise, so its callers need a checked fallback. The closest-point
 * searches take a start from the cached mesh or the caller and minimise squared distance with
 * SearchSurface as the cost. Both paths must keep the same order of operations, since a search and
 * a plain evaluation are expected to agree to the last bit.
 */
#include "VUZ/Entities/NURBS_Surface/Analyse/NURBS_Surface_Analyse.h"

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Solvers/VUZ_ParameterSearch.h"
#include "VUZ/Solvers/VUZ_ParameterSearchCore.h"

#include <cmath>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace VUZ {

namespace {

// Basis values (and first derivatives) of one direction: on the stack for orders up to 50.
class DirectionBasis {
public:
    // Leaves both rows uninitialised; the knot vector calls fill them. The row pointers may point
    // into the object itself, so it has to stay where it was built: a moved one would still refer
    // to the old object's local array.
    explicit DirectionBasis(int order)
    {
        // Above the local limit one block holds both rows, so order 60 allocates 120 doubles with
        // the derivatives starting at element 60.
        if (order > kLocal) {
            m_heap.reset(new double[2 * static_cast<std::size_t>(order)]);
            m_rows[0] = m_heap.get();
            m_rows[1] = m_heap.get() + order;
        } else {
            m_rows[0] = m_local;
            m_rows[1] = m_local + kLocal;
        }
    }
    double* Values() { return m_rows[0]; }
    double* Derivs() { return m_rows[1]; }
    // The row table in the form CalcBasisFunsAndDerivs fills: row 0 the values, row 1 the first
    // derivatives.
    double** Rows() { return m_rows; }

private:
    static constexpr int kLocal = 50;
    double m_local[2 * kLocal];
    std::unique_ptr<double[]> m_heap;
    double* m_rows[2];
};

// Each factor is widened before the multiplication, so the products and the sum keep double
// precision although the inputs are floats.
double Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// Both ends count as inside. A NaN fails both comparisons and is therefore reported as outside.
bool Inside(double value, double low, double high) { return value >= low && value <= high; }

} // namespace

namespace {

// The tensor-product sums of one evaluation: A and W, with d also the first-derivative sums.
struct SurfaceSums {
    // The sums must start at zero because AddTerm only accumulates; one object serves one
    // evaluation.
    double A[3] = {0.0, 0.0, 0.0}, W = 0.0;
    double Au[3] = {0.0, 0.0, 0.0}, Wu = 0.0;
    double Av[3] = {0.0, 0.0, 0.0}, Wv = 0.0;

    CPoint3f Point() const
    {
        // Control points are stored already multiplied by their weight, so dividing by W gives the
        // Cartesian point: a lone term (2, 4, 6) with weight 2 and basis 1 gives (1, 2, 3).
        return CPoint3f(static_cast<float>(A[0] / W), static_cast<float>(A[1] / W), static_cast<float>(A[2] / W));
    }
    // The quotient rule of the rational surface, rounded to float.
    void Derivatives(CPoint3f* Su, CPoint3f* Sv) const
    {
        // Both numerators share the divisor W squared. With A = 2, W = 2, Au = 4 and Wu = 1 a
        // component becomes (2 * 4 - 1 * 2) / 4 = 1.5.
        const double q = 1.0 / (W * W);
        *Su = CPoint3f(static_cast<float>((W * Au[0] - Wu * A[0]) * q), static_cast<float>((W * Au[1] - Wu * A[1]) * q),
                       static_cast<float>((W * Au[2] - Wu * A[2]) * q));
        *Sv = CPoint3f(static_cast<float>((W * Av[0] - Wv * A[0]) * q), static_cast<float>((W * Av[1] - Wv * A[1]) * q),
                       static_cast<float>((W * Av[2] - Wv * A[2]) * q));
    }
};

// One control point's terms: its basis product b, and with d the two derivative products.
inline void AddTerm(SurfaceSums& s, const CCtrlPoint& P, double b, bool d, double bU, double bV)
{
    // No factor P.w appears here because x, y and z already carry it; multiplying again would
    // apply the weight twice.
    s.A[0] += b * P.x;
    s.A[1] += b * P.y;
    s.A[2] += b * P.z;
    s.W += b * P.w;
    if (d) {
        s.Au[0] += bU * P.x;
        s.Au[1] += bU * P.y;
        s.Au[2] += bU * P.z;
        s.Wu += bU * P.w;
        s.Av[0] += bV * P.x;
        s.Av[1] += bV * P.y;
        s.Av[2] += bV * P.z;
        s.Wv += bV * P.w;
    }
}

// v outer, u inner: the summation order belongs to the rounding of the result.
void Sum(const CNURBS_Surface& surface, double u, double v, bool d, SurfaceSums& s)
{
    const CNURBS_KnotVector& KU = surface.GetKnotVectorU();
    const CNURBS_KnotVector& KV = surface.GetKnotVectorV();
    const int ku = KU.GetOrder(), kv = KV.GetOrder();
    DirectionBasis bu(ku), bv(kv);
    int su, sv;
    // The derivative rows are written only in this branch, which is why the loop below substitutes
    // 0.0 for them when d is false instead of reading them.
    if (d) {
        su = KU.CalcBasisFunsAndDerivs(u, 1, bu.Rows());
        sv = KV.CalcBasisFunsAndDerivs(v, 1, bv.Rows());
    } else {
        su = KU.CalcBasisFuns(u, bu.Values());
        sv = KV.CalcBasisFuns(v, bv.Values());
    }
    // In span s only the control points s - (order - 1) to s have non-zero basis functions: order
    // 4 and span 5 use points 2 to 5.
    const int fu = su - (ku - 1), fv = sv - (kv - 1);
    const double* Nu = bu.Values();
    const double* Nv = bv.Values();
    const double* Du = bu.Derivs();
    const double* Dv = bv.Derivs();
    const CCtrlPtsCollection2D& grid = surface.GetCtrlPtGrid();
    for (int j = 0; j < kv; ++j) {
        for (int i = 0; i < ku; ++i) {
            const CCtrlPoint& P = grid(fu + i, fv + j);
            AddTerm(s, P, Nu[i] * Nv[j], d, d ? Du[i] * Nv[j] : 0.0, d ? Nu[i] * Dv[j] : 0.0);
        }
    }
}

// The basis products over the weighted sum; weighted also multiplies each by its weight.
void Coefficients(const CNURBS_Surface& surface, const char* where, double u, double v, double* coef, int* index,
                  bool weighted)
{
    // Validation comes before the pointer check, so an invalid surface is reported ahead of a null
    // coef.
    surface.Validate();
    if (!coef)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, where, "coef", "Null Pointer");
    const CNURBS_KnotVector& KU = surface.GetKnotVectorU();
    const CNURBS_KnotVector& KV = surface.GetKnotVectorV();
    const int ku = KU.GetOrder(), kv = KV.GetOrder();
    DirectionBasis bu(ku), bv(kv);
    // Span and basis values come from the same call, so fu and Nu always belong together. The
    // caller's array needs ku * kv doubles.
    const int fu = KU.CalcBasisFuns(u, bu.Values()) - (ku - 1);
    const int fv = KV.CalcBasisFuns(v, bv.Values()) - (kv - 1);
    const double* Nu = bu.Values();
    const double* Nv = bv.Values();
    const CCtrlPtsCollection2D& grid = surface.GetCtrlPtGrid();

    // The whole weighted sum has to be known before the first coefficient can be divided, hence
    // two passes over the same block.
    double W = 0.0;
    for (int j = 0; j < kv; ++j)
        for (int i = 0; i < ku; ++i)
            W += grid(fu + i, fv + j).w * Nu[i] * Nv[j];
    // The weighted coefficients add up to 1, because W is the sum of their numerators. The
    // unweighted ones add up to 1 / W, as the basis products themselves sum to 1. With all weights
    // 1 the two kinds agree apart from rounding.
    for (int j = 0; j < kv; ++j)
        for (int i = 0; i < ku; ++i)
            coef[j * ku + i] = weighted ? grid(fu + i, fv + j).w * Nu[i] * Nv[j] / W : Nu[i] * Nv[j] / W;
    // The index is optional. With fu = 2, fv = 1 and 10 control points in u it is 12.
    if (index)
        *index = fv * surface.GetNumCtrlU() + fu;
}

// The surface as the point evaluation and the closest-point search read it: bare knots and control
// points, so that a point takes no checks. Span, basis, sums and distance are those of
// FindKnotSpan, CalcBasisFuns, Sum and DistToSurfaceStatic operation for operation, so every
// value rounds as theirs does.
class SearchSurface {
public:
    // Holds a reference and bare pointers into the surface's arrays, so it must not outlive the
    // surface or be used after its knots or net change. It also remembers spans between calls,
    // even const ones, so threads must not share one object.
    explicit SearchSurface(const CNURBS_Surface& surface) : m_surface(surface)
    {
        const CNURBS_KnotVector& KU = surface.GetKnotVectorU();
        const CNURBS_KnotVector& KV = surface.GetKnotVectorV();
        const CCtrlPtsCollection2D& grid = surface.GetCtrlPtGrid();
        m_ku = KU.GetOrder();
        m_kv = KV.GetOrder();
        m_numU = grid.GetNumPtsU();
        m_mU = KU.Count();
        m_mV = KV.Count();
        // Bicubic nets, the usual kind, are read bare with the loops unrolled; anything else goes
        // through the checked evaluation.
        m_fast = m_ku == kOrder && m_kv == kOrder && m_mU == m_numU + m_ku && m_mV == grid.GetNumPtsV() + m_kv &&
                 grid.Count() == m_numU * grid.GetNumPtsV() && grid.Count() > 0;
        // The count conditions tie knots and net together, so that a valid span cannot index
        // outside the array: 7 points of order 4 need 11 knots, and the last span, 6, reads points
        // 3 to 6. The pointers stay null otherwise, and m_fast guards each use of them.
        if (m_fast) {
            m_U = KU.GetArray();
            m_V = KV.GetArray();
            m_P = grid.GetArray();
        }
    }

    // The point at (u, v) as ComputePointAtUV gives it; false where only the checked evaluation
    // may answer (an order or net the bare reads do not take, a parameter outside the knots).
    bool Point(double u, double v, CPoint3f* out) const
    {
        SurfaceSums s;
        if (!Sums<false>(u, v, s))
            return false;
        // Stored bare: a point's setters look up the tracked array that may hold it, and this
        // one is a value on its way out.
        out->x = static_cast<float>(s.A[0] / s.W);
        out->y = static_cast<float>(s.A[1] / s.W);
        out->z = static_cast<float>(s.A[2] / s.W);
        return true;
    }

    // The sums Sum makes, with d also those of the first derivatives; false where only the
    // checked evaluation may answer.
    template <bool d>
    bool Sums(double u, double v, SurfaceSums& s) const
    {
        // A false return happens before s is touched, so the caller can hand the same zeroed sums
        // to Sum afterwards.
        if (!m_fast)
            return false;
        const int su = Span(m_U, m_mU, u, m_lastU);
        const int sv = Span(m_V, m_mV, v, m_lastV);
        // A negative span means the parameter was not accepted; the checked evaluation then
        // decides how to report it.
        if (su < 0 || sv < 0)
            return false;
        double Nu[kOrder], Nv[kOrder], Du[kOrder], Dv[kOrder];
        if constexpr (d) {
            BasisAndDerivatives(m_U, su, u, Nu, Du);
            BasisAndDerivatives(m_V, sv, v, Nv, Dv);
        } else {
            // Scratch space for BasisAt, reused by the second call because nothing in it is needed
            // after the first.
            double left[kOrder], right[kOrder];
            CNURBS_KnotVector::BasisAt(m_U, kOrder, su, u, Nu, left, right);
            CNURBS_KnotVector::BasisAt(m_V, kOrder, sv, v, Nv, left, right);
        }
        const int fu = su - (kOrder - 1), fv = sv - (kOrder - 1);
#if defined(__SSE2__)
        if constexpr (!d) {
            // x with y and z with w in one register each: every lane takes the products and
            // sums of the scalar terms in their order, so the sums round as AddTerm's do.
            static_assert(sizeof(CCtrlPoint) == 4 * sizeof(double), "x, y, z and w side by side");
            __m128d xy = _mm_setzero_pd(), zw = _mm_setzero_pd();
#pragma GCC unroll 4
            for (int j = 0; j < kOrder; ++j) {
                // The u index runs fastest in the array: with 7 points per row, v index 2 and fu =
                // 1 the row starts at element 15. The row product is formed in ptrdiff_t so that
                // it does not overflow an int.
                const CCtrlPoint* row = m_P + static_cast<std::ptrdiff_t>(fv + j) * m_numU + fu;
#pragma GCC unroll 4
                for (int i = 0; i < kOrder; ++i) {
                    const __m128d b = _mm_set1_pd(Nu[i] * Nv[j]);
                    // Loading from x takes x and y, loading from z takes z and w. Multiply and add
                    // stay separate steps, since a fused operation would round differently. The
                    // unaligned loads ask nothing of the array's alignment.
                    xy = _mm_add_pd(xy, _mm_mul_pd(b, _mm_loadu_pd(&row[i].x)));
                    zw = _mm_add_pd(zw, _mm_mul_pd(b, _mm_loadu_pd(&row[i].z)));
                }
            }
            _mm_storeu_pd(s.A, xy);
            double tail[2];
            // A[2] and W are separate members, so the pair goes through a small array rather than
            // being stored across both.
            _mm_storeu_pd(tail, zw);
            s.A[2] = tail[0];
            s.W = tail[1];
            return true;
        }
#endif
#pragma GCC unroll 4
        // Serves the derivative sums, and the point sums too where SSE2 is not available.
        for (int j = 0; j < kOrder; ++j) {
            const CCtrlPoint* row = m_P + static_cast<std::ptrdiff_t>(fv + j) * m_numU + fu;
#pragma GCC unroll 4
            for (int i = 0; i < kOrder; ++i)
                AddTerm(s, row[i], Nu[i] * Nv[j], d, d ? Du[i] * Nv[j] : 0.0, d ? Nu[i] * Dv[j] : 0.0);
        }
        return true;
    }

    // Matches the search record's cost callback, so data must point to a SearchSurface and not to
    // the surface itself. Returns the squared distance: a point (1, 2, 2) from the origin costs 9,
    // not 3. A null p or a declined evaluation goes to the surface's own cost function.
    static float Cost(void* data, double u, double v, CPoint3f* p)
    {
        const SearchSurface& s = *static_cast<const SearchSurface*>(data);
        CPoint3f q;
        if (!p || !s.Point(u, v, &q))
            return CNURBS_Surface::DistToSurfaceStatic(const_cast<CNURBS_Surface*>(&s.m_surface), u, v, p);
        // The subtraction happens in float and only its result is widened; casting the operands
        // first would change the rounding.
        const double dx = p->x - q.x;
        const double dy = p->y - q.y;
        const double dz = p->z - q.z;
        return static_cast<float>(dx * dx + dy * dy + dz * dz);
    }

private:
    static constexpr int kOrder = 4;
    static constexpr double kSpanTol = 1e-6; // SpanOf's end tolerance

    // SpanOf's span, taken from the last one when u lies inside it: away from both ends SpanOf
    // gives the one span with U[s] <= u < U[s + 1], which is where the search steps stay.
    static int Span(const double* U, int m, double u, int& last)
    {
        // The parameter domain runs from U[3] to U[m - 4]; with 11 knots that is U[3] to U[7].
        const double first = U[kOrder - 1], end = U[m - kOrder];
        // The test of last comes first because it starts at -1 and would index before the array.
        // Near either end the remembered span is not trusted, since SpanOf treats values within
        // the tolerance as the end itself.
        if (last >= 0 && U[last] <= u && u < U[last + 1] && !CMisc::IsZero(u - first, kSpanTol) &&
            !CMisc::IsZero(u - end, kSpanTol))
            return last;
        const int span = CNURBS_KnotVector::SpanOf(U, m, kOrder, u);
        // A negative result is remembered as well, which simply forces a full lookup on the next
        // call.
        last = span;
        return span;
    }

    // CalcBasisFunsAndDerivs with one derivative, its table and steps unrolled for order 4.
    static void BasisAndDerivatives(const double* U, int span, double u, double* N, double* D)
    {
        // Builds the cubic basis from degree 0 upwards in one table. On and above the diagonal,
        // column j holds the degree j values; below it, row j holds the knot differences they were
        // divided by. The derivatives reuse both.
        constexpr int p = kOrder - 1;
        double left[kOrder], right[kOrder], ndu[kOrder][kOrder];
        ndu[0][0] = 1.0;
#pragma GCC unroll 4
        for (int j = 1; j <= p; ++j) {
            left[j] = u - U[span + 1 - j];
            right[j] = U[span + j] - u;
            double saved = 0.0;
#pragma GCC unroll 4
            for (int r = 0; r < j; ++r) {
                ndu[j][r] = right[r + 1] + left[j - r];
                // The divisor is a knot difference that covers the current span, so it is positive
                // as long as the span is not empty.
                const double temp = ndu[r][j - 1] / ndu[j][r];
                // Each lower-degree value is split between two neighbours, saved carrying the
                // second share forward. Halfway through a span, degree 1 gives 0.5 and 0.5.
                ndu[r][j] = saved + right[r + 1] * temp;
                saved = left[j - r] * temp;
            }
            ndu[j][j] = saved;
        }
        const double factor = p;
#pragma GCC unroll 4
        // A derivative is 3 times the difference of two neighbouring degree 2 values, each over
        // its knot difference. With knots 0, 0, 0, 0, 1, 1, 1, 1 at u = 0, N is 1, 0, 0, 0 and D
        // is -3, 3, 0, 0.
        for (int r = 0; r <= p; ++r) {
            N[r] = ndu[r][p];
            double d = 0.0;
            // The first function has no left neighbour of degree 2 and the last no right one, so
            // each end takes a single term.
            if (r >= 1) {
                const double a = 1.0 / ndu[p][r - 1];
                d = a * ndu[r - 1][p - 1];
            }
            if (r <= p - 1) {
                const double a = -1.0 / ndu[p][r];
                d += a * ndu[r][p - 1];
            }
            D[r] = d * factor;
        }
    }

    const CNURBS_Surface& m_surface;
    bool m_fast = false;
    int m_ku = 0, m_kv = 0, m_numU = 0, m_mU = 0, m_mV = 0;
    const double* m_U = nullptr;
    const double* m_V = nullptr;
    const CCtrlPoint* m_P = nullptr;
    // The spans of the last evaluation: a search's steps mostly stay in one.
    mutable int m_lastU = -1, m_lastV = -1;
};

} // namespace

int CNURBS_Surface_Analyse::ComputeKnotSpanU(double u) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Surface_Analyse::ComputeKnotSpanU")
    m_surface.Validate();
    return m_surface.GetKnotVectorU().FindKnotSpan(u);
}

int CNURBS_Surface_Analyse::ComputeKnotSpanV(double v) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Surface_Analyse::ComputeKnotSpanV")
    m_surface.Validate();
    return m_surface.GetKnotVectorV().FindKnotSpan(v);
}

int CNURBS_Surface_Analyse::ComputeKnotMultiplicityU(double u) const
{
    // Asks the knot vector directly; unlike the span queries this does not validate the surface
    // first.
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Surface_Analyse::ComputeKnotMultiplicityU")
    return m_surface.GetKnotVectorU().ComputeMultiplicity(u);
}

int CNURBS_Surface_Analyse::ComputeKnotMultiplicityV(double v) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Surface_Analyse::ComputeKnotMultiplicityV")
    return m_surface.GetKnotVectorV().ComputeMultiplicity(v);
}

CPoint3f CNURBS_Surface_Analyse::ComputePointAtUV(double u, double v, CPoint3f* normal) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Surface_Analyse::ComputePointAtUV")
    m_surface.Validate();
    // Without a normal the bare evaluation usually answers alone. If it declines, control falls
    // through to Sum, which also raises the error for a parameter outside the domain.
    if (!normal) {
        CPoint3f p;
        if (SearchSurface(m_surface).Point(u, v, &p))
            return p;
    }
    SurfaceSums s;
    // With a null normal the bare path has already declined, so the short circuit goes straight to
    // Sum. With a normal the bare derivative sums are tried first.
    if (!normal || !SearchSurface(m_surface).Sums<true>(u, v, s))
        Sum(m_surface, u, v, normal != nullptr, s);
    if (normal) {
        CPoint3f Su, Sv;
        s.Derivatives(&Su, &Sv);
        // The normal is Su x Sv, taken from the float-rounded derivatives but multiplied in
        // double. Su = (2, 0, 0) and Sv = (0, 3, 0) give (0, 0, 6), hence the normal (0, 0, 1), or
        // (0, 0, -1) when reversed.
        const double cx = static_cast<double>(Su.y) * Sv.z - static_cast<double>(Su.z) * Sv.y;
        const double cy = static_cast<double>(Su.z) * Sv.x - static_cast<double>(Su.x) * Sv.z;
        const double cz = static_cast<double>(Su.x) * Sv.y - static_cast<double>(Su.y) * Sv.x;
        const double len = std::sqrt(cx * cx + cy * cy + cz * cz);
        // Only an exactly zero length is treated as degenerate; it would otherwise divide by zero.
        // A very short product is still scaled to unit length.
        if (len == 0.0) {
            *normal = CPoint3f(0.0f, 0.0f, 0.0f);
        } else {
            const double f = m_surface.IsNormalsReversed() ? -1.0 / len : 1.0 / len;
            *normal = CPoint3f(static_cast<float>(cx * f), static_cast<float>(cy * f), static_cast<float>(cz * f));
        }
    }
    return s.Point();
}

void CNURBS_Surface_Analyse::ComputeFirstDerivativesAtUV(double u, double v, CPoint3f* pUFirstDeriv,
                                                         CPoint3f* pVFirstDeriv) const
{
    static constexpr const char* kWhere = "VUZ::CNURBS_Surface_Analyse::ComputeFirstDerivativesAtUV";
    VUZ_FRAME_TRACE_ONLY(kWhere)
    m_surface.Validate();
    if (!pUFirstDeriv)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kWhere, "pUFirstDeriv", "Null Pointer");
    if (!pVFirstDeriv)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kWhere, "pVFirstDeriv", "Null Pointer");
    SurfaceSums s;
    Sum(m_surface, u, v, true, s);
    s.Derivatives(pUFirstDeriv, pVFirstDeriv);
}

void CNURBS_Surface_Analyse::ComputePointAndDerivatives(double u, double v, CPoint3f* pPt, CPoint3f* pUDeriv,
                                                        CPoint3f* pVDeriv) const
{
    static constexpr const char* kWhere = "VUZ::CNURBS_Surface_Analyse::ComputePointAndDerivatives";
    VUZ_FRAME_TRACE_ONLY(kWhere)
    m_surface.Validate();
    if (!pPt)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kWhere, "pPt", "Null Pointer");
    if (!pUDeriv)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kWhere, "pUDeriv", "Null Pointer");
    if (!pVDeriv)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kWhere, "pVDeriv", "Null Pointer");
    // One pass of sums yields the point and both derivatives, so all three belong to the same span
    // and basis values.
    SurfaceSums s;
    Sum(m_surface, u, v, true, s);
    s.Derivatives(pUDeriv, pVDeriv);
    *pPt = s.Point();
}

void CNURBS_Surface_Analyse::ComputeCoefficiantUnweighted(double u, double v, double* coef, int* index) const
{
    static constexpr const char* kWhere = "VUZ::CNURBS_Surface_Analyse::ComputeCoefficiantUnweighted";
    VUZ_FRAME_TRACE_ONLY(kWhere)
    Coefficients(m_surface, kWhere, u, v, coef, index, false);
}

void CNURBS_Surface_Analyse::ComputeCoefficiantWeighted(double u, double v, double* coef, int* index) const
{
    static constexpr const char* kWhere = "VUZ::CNURBS_Surface_Analyse::ComputeCoefficiantWeighted";
    VUZ_FRAME_TRACE_ONLY(kWhere)
    Coefficients(m_surface, kWhere, u, v, coef, index, true);
}

CPoint3f CNURBS_Surface_Analyse::ComputeClosestPoint(CPoint3f point, CPoint3f* normal) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Surface_Analyse::ComputeClosestPoint")
    m_surface.Validate();
    // The typed null selects the overload that takes a hint, which picks its own start from the
    // cached mesh.
    const CPoint2f uv = ComputeClosestUV(point, static_cast<int*>(nullptr));
    return ComputePointAtUV(uv.u, uv.v, normal);
}

CPoint2f CNURBS_Surface_Analyse::ComputeClosestUV(CPoint3f point, CPoint2f start) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Surface_Analyse::ComputeClosestUV")
    m_surface.Validate();
    SearchSurface fast(m_surface);
    sParameterSearch search;
    // SearchSurface::Cost casts this pointer back, so it has to be the wrapper. Both it and the
    // record live on the stack and are valid only until the search returns.
    search.pSurface = &fast;
    search.uCount = m_surface.GetUpperIndexU();
    search.vCount = m_surface.GetUpperIndexV();
    search.uMin = static_cast<float>(m_surface.GetStartU());
    // The search works on float parameters, so the double domain limits are narrowed here.
    search.uMax = static_cast<float>(m_surface.GetEndU());
    search.vMin = static_cast<float>(m_surface.GetStartV());
    search.vMax = static_cast<float>(m_surface.GetEndV());
    search.SurfaceCost = &SearchSurface::Cost;
    // The record's search with its cost in line: the same steps and values.
    struct Costs {
        SearchSurface* surface;
        float Curve(double, CPoint3f*) const { return 0.0f; } // not asked by a (u, v) search
        float Surface(double u, double v, CPoint3f* p) const { return SearchSurface::Cost(surface, u, v, p); }
    };
    CPoint2f result(0.0f, 0.0f);
    parameter_search::MinimiseOnRectangle(search, Costs{&fast}, &point, start, &result);
    return result;
}

CPoint2f CNURBS_Surface_Analyse::ComputeClosestUV(CPoint3f point, int* hint) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CNURBS_Surface_Analyse::ComputeClosestUV")
    m_surface.Validate();
    CPointSet* mesh = m_surface.Cache.GetRegistrationMesh();
    CClosestPointVector* search = m_surface.Cache.GetSearchVector();
    // The start needs a mesh with at least one entry as well as its search vector; without them
    // there is no sample to begin from.
    if (!mesh || !search || !mesh->GetHead())
        VUZ_THROW(ZPK_STD_EXCEPTION, "VUZ::CNURBS_Surface_Analyse::ComputeClosestUV");
    // The index found in the search vector is used directly on the mesh's head, so both must list
    // the same samples in the same order.
    const int i = search->FindClosestQuick(point, hint);
    const CPoint2f start = mesh->GetHead()->get_CUV(i);
    return ComputeClosestUV(point, start);
}

void CNURBS_Surface_Analyse::ComputeClosestPointWithinTol(double tol, double start_u, double start_v, double* pEndU,
                                                          double* pEndV, double min_dist_between_two_pts) const
{
    static constexpr const char* kWhere = "VUZ::CNURBS_Surface_Analyse::ComputeClosestPointWithinTol";
    VUZ_FRAME_TRACE_ONLY(kWhere)
    m_surface.Validate();
    if (!pEndU)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kWhere, "pEndU", "Null Pointer");
    if (!pEndV)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kWhere, "pEndV", "Null Pointer");
    // The domain is read once; halving changes only the end parameters, never these limits.
    const double u0 = m_surface.GetStartU(), u1 = m_surface.GetEndU();
    const double v0 = m_surface.GetStartV(), v1 = m_surface.GetEndV();
    // ComputePointAtUV without a normal, the surface read once for all the halvings.
    const SearchSurface fast(m_surface);
    // Falls back to the checked evaluation point by point, so surfaces of other orders take the
    // same steps, only more slowly.
    const auto at = [&](double u, double v) {
        CPoint3f p;
        return fast.Point(u, v, &p) ? p : ComputePointAtUV(u, v, nullptr);
    };
    bool started = false;
    CPoint3f P0;
    // Each round tests the current segment and halves it if it fails: from start 0 an end of 8
    // becomes 4, then 2. The result is left in *pEndU and *pEndV, which stay unchanged if the
    // first segment already passes. Equal start and end return at once, as the chord and the
    // deviations are all zero.
    for (;;) {
        if (!Inside(start_u, u0, u1))
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kWhere, "start_u", "Parameter out of range");
        if (!Inside(start_v, v0, v1))
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kWhere, "start_v", "Parameter out of range");
        if (!Inside(*pEndU, u0, u1))
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kWhere, "*pEndU", "Parameter out of range");
        if (!Inside(*pEndV, v0, v1))
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kWhere, "*pEndV", "Parameter out of range");
        // Written as a negated comparison so that a NaN is rejected too.
        if (!(tol > 0.0))
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, kWhere, "tol", "tol must be greater than 0");
        if (!(min_dist_between_two_pts > 0.0))
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, kWhere, "min_dist_between_two_pts",
                        "min_distance must be greater than 0");

        const double eu = *pEndU, ev = *pEndV;
        if (!started) {
            P0 = at(start_u, start_v); // the start stays while the end is halved
            started = true;
        }
        const CPoint3f P1 = at(eu, ev);
        const CPoint3f Pm = at((start_u + eu) * 0.5, (start_v + ev) * 0.5);
        // The third points catch a surface line that crosses its chord near the middle, where the
        // midpoint alone would show almost no deviation.
        const CPoint3f Pa = at(start_u + (eu - start_u) / 3.0, start_v + (ev - start_v) / 3.0);
        const CPoint3f Pb = at(start_u + (eu - start_u) * 2.0 / 3.0, start_v + (ev - start_v) * 2.0 / 3.0);

        // The chord and the feet in float, component by component as the point operators round
        // them; these working values belong to no tracked array, so they are written bare.
        CPoint3f d;
        d.x = P1.x - P0.x;
        d.y = P1.y - P0.y;
        d.z = P1.z - P0.z;
        const float length = d.Mag();
        const double h = 0.5 * length;
        // A chord this short is not normalised, which avoids dividing by zero. The direction then
        // stays tiny, so deviation measures practically the distance from P0.
        if (!CMisc::IsZero(length, 1e-6)) {
            d.x = d.x / length;
            d.y = d.y / length;
            d.z = d.z / length;
        }
        // Distance of X from the line through P0 along d: project, find the foot, measure the
        // rest. With P0 at the origin, d = (1, 0, 0) and X = (3, 4, 0), t is 3, the foot (3, 0, 0)
        // and the result 4.
        auto deviation = [&](const CPoint3f& X) {
            CPoint3f off;
            off.x = X.x - P0.x;
            off.y = X.y - P0.y;
            off.z = X.z - P0.z;
            const float t = static_cast<float>(Dot(d, off));
            CPoint3f r;
            r.x = X.x - (P0.x + d.x * t);
            r.y = X.y - (P0.y + d.y * t);
            r.z = X.z - (P0.z + d.z * t);
            return static_cast<double>(r.Mag());
        };
        const double em = deviation(Pm);
        const double ea = deviation(Pa);
        const double eb = deviation(Pb);
        // The midpoint and at least one third point must lie within tol, and half the chord within
        // the distance limit. A chord of 10 with a limit of 4 is halved however flat the surface
        // is, because 5 exceeds 4.
        if (em <= tol && (ea <= tol || eb <= tol) && h <= min_dist_between_two_pts)
            return;
        *pEndU = (*pEndU + start_u) * 0.5;
        *pEndV = (*pEndV + start_v) * 0.5;
    }
}

} // namespace VUZ
