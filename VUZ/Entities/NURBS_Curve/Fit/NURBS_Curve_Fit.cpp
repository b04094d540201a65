// The least-squares fits of a curve's control points to a parameterised point set and the degree
// elevation of a single Bézier section (members of CNURBS_Curve).
//
// Precision is part of the result: coefficients, the normal matrix and the iteration are double,
// the right-hand side and the substitution sums single precision.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_Solvers.h"
#include "VUZ/Types/VUZ_CtrlPointAxes.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <cmath>

namespace VUZ {

namespace {

// A table from Alloc2D, freed when it goes out of scope.
class Table {
public:
    Table(int rows, int columns) : m_rows(rows) { Alloc2D(m_p, rows, columns); }
    ~Table() { Release(); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    double** Get() const { return m_p; }
    double* operator[](int i) const { return m_p[i]; }
    void Release()
    {
        if (m_p)
            Free2D(m_p, m_rows);
    }

private:
    double** m_p = nullptr;
    int m_rows;
};

// The normal equations of a fit: N = AᵀA (n x n) and b = Aᵀp (single precision).
struct NormalEquations {
    NormalEquations(int numCtrl) : n(numCtrl), N(numCtrl, numCtrl) {}
    int n;
    Table N;
    CZPK_Array<CPoint3f> b;
};

// Input checks of both fits; false after the warning that ends the fit.
bool FitInputUsable(const CPointSet* points)
{
    if (!points) {
        Output.Warning("NULL point set");
        return false;
    }
    if (points->GetNumSec() == 0) {
        Output.Warning("Point set has no sections");
        return false;
    }
    if (!points->GetHead()->get_CUV()) {
        Output.Warning("Point set has no parameter values - please do the registration first");
        return false;
    }
    return true;
}

// Coefficients, normal matrix and right-hand side, each with its timing line.
void BuildNormalEquations(const CNURBS_Curve& curve, const CPointSet& points, CDiagnostics& clock, NormalEquations& eq)
{
    const int n = eq.n;
    const int k = curve.GetOrder();
    const int m = points.GetNumPts();

    Table A(m, k);
    CZPK_Array<int> first(m);

    clock.ResetClock();
    int row = 0;
    for (int s = 0; s < points.GetNumSec(); ++s) {
        const CPointSet_Section& section = points.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i, ++row) {
            // Checked access: a section without enough parameters fails here, before any change.
            const float u = section.get_CUV(i).u;
            curve.Analyse.CalcCoef(u, A[row], &first[row]);
        }
    }
    clock.ShowClock("Time for coefficient calculation [A] = ");

    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            eq.N[r][c] = 0.0;
    clock.ResetClock();
    for (int i = 0; i < m; ++i) {
        const double* a = A[i];
        const int f = first[i];
        for (int p = 0; p < k; ++p)
            for (int q = p; q < k; ++q)
                eq.N[f + p][f + q] += a[q] * a[p];
    }
    for (int r = 0; r < n; ++r)
        for (int c = r + 1; c < n; ++c)
            eq.N[c][r] = eq.N[r][c];
    clock.ShowClock("Time for multiplication of [A]T[A] = ");

    eq.b.CheckSpace(n);
    for (int i = 0; i < n; ++i)
        eq.b[i].RawSet(CPoint3f(0.0f, 0.0f, 0.0f));
    clock.ResetClock();
    row = 0;
    for (int s = 0; s < points.GetNumSec(); ++s) {
        const CPointSet_Section& section = points.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i, ++row) {
            const CPoint3f& p = section.get_Pts(i);
            const double* a = A[row];
            const int f = first[row];
            for (int q = 0; q < k; ++q) {
                CPoint3f& e = eq.b[f + q];
                e.x = static_cast<float>(a[q] * p.x + e.x);
                e.y = static_cast<float>(a[q] * p.y + e.y);
                e.z = static_cast<float>(a[q] * p.z + e.z);
            }
        }
    }
    clock.ShowClock("Time for multiplication of [A]T{b} = ");
}

// The frame both fits share: the input checks, the curve validated, the normal equations built,
// then the fit's own solution, the closing timing line and a cache that forgets the old points.
template <class Solve>
void FitControlPoints(CNURBS_Curve& curve, const CPointSet* points, const char* lastTiming, Solve solve)
{
    if (!FitInputUsable(points))
        return;
    curve.Validate();
    CDiagnostics clock;
    NormalEquations eq(curve.GetNumCtrl());
    BuildNormalEquations(curve, *points, clock, eq);
    solve(eq, clock);
    clock.ShowClock(lastTiming);
    eq.N.Release();
    curve.Cache.Reset();
}

} // namespace

void CNURBS_Curve::FitToPoints1(const CPointSet* points)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::FitToPoints1")
    FitControlPoints(*this, points, "Time for back substitution = ", [&](NormalEquations& eq, CDiagnostics& clock) {
        const int n = eq.n;
        CZPK_Array<double> diagonal(n);
        clock.ResetClock();
        if (CSolvers::CholeskyDecomp(eq.N.Get(), n, n ? &diagonal[0] : nullptr) != 0) {
            Output.Warning("Cholesky decomposition failure - matrix not positive definite");
        } else {
            clock.ShowClock("Time for Cholesky decomposition solution = ");
            clock.ResetClock();
            double** L = eq.N.Get();
            // Forward then backward substitution straight into the stored x, y, z.
            for (int i = 0; i < n; ++i) {
                float sx = eq.b[i].x, sy = eq.b[i].y, sz = eq.b[i].z;
                for (int j = i - 1; j >= 0; --j) {
                    const CCtrlPoint& pj = get_CtrlPts(j);
                    sx = static_cast<float>(sx - L[i][j] * pj.x);
                    sy = static_cast<float>(sy - L[i][j] * pj.y);
                    sz = static_cast<float>(sz - L[i][j] * pj.z);
                }
                CCtrlPoint& pi = get_CtrlPts(i);
                pi.set_x(sx / diagonal[i]);
                pi.set_y(sy / diagonal[i]);
                pi.set_z(sz / diagonal[i]);
            }
            for (int i = n - 1; i >= 0; --i) {
                CCtrlPoint& pi = get_CtrlPts(i);
                float sx = static_cast<float>(pi.x), sy = static_cast<float>(pi.y), sz = static_cast<float>(pi.z);
                for (int j = i + 1; j < n; ++j) {
                    const CCtrlPoint& pj = get_CtrlPts(j);
                    sx = static_cast<float>(sx - L[j][i] * pj.x);
                    sy = static_cast<float>(sy - L[j][i] * pj.y);
                    sz = static_cast<float>(sz - L[j][i] * pj.z);
                }
                pi.set_x(sx / diagonal[i]);
                pi.set_y(sy / diagonal[i]);
                pi.set_z(sz / diagonal[i]);
            }
        }
    });
    VUZ_FRAME_END
}

void CNURBS_Curve::FitToPoints2(const CPointSet* points)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::FitToPoints2")
    FitControlPoints(*this, points, "Time for iterative solution = ", [&](NormalEquations& eq, CDiagnostics& clock) {
        const int n = eq.n;

        // The smoothing term keeps every row solvable: end points are held in place, inner points
        // near the mean of themselves and their neighbours.
        const double lambda = 50.0;
        for (int i = 0; i < n; ++i)
            eq.N[i][i] += lambda;
        for (int i = 0; i < n; ++i) {
            double tx, ty, tz;
            const CCtrlPoint& p = get_CtrlPts(i);
            if (i == 0 || i == n - 1) {
                tx = p.x;
                ty = p.y;
                tz = p.z;
            } else {
                const CCtrlPoint& a = get_CtrlPts(i - 1);
                const CCtrlPoint& c = get_CtrlPts(i + 1);
                tx = (a.x + p.x + c.x) / 3.0;
                ty = (a.y + p.y + c.y) / 3.0;
                tz = (a.z + p.z + c.z) / 3.0;
            }
            CPoint3f& e = eq.b[i];
            e.x = static_cast<float>(e.x + lambda * tx);
            e.y = static_cast<float>(e.y + lambda * ty);
            e.z = static_cast<float>(e.z + lambda * tz);
        }

        clock.ResetClock();
        const double diagonalThreshold = 1e-4f;
        CZPK_Array<double> solution(n);
        for (int c = 0; c < 3; ++c) {
            for (int i = 0; i < n; ++i)
                solution[i] = CtrlPointCoordinate(get_CtrlPts(i), c);
            bool changed = true;
            for (int sweep = 0; sweep < 300 && changed; ++sweep) {
                changed = false;
                for (int i = 0; i < n; ++i) {
                    const double d = eq.N[i][i];
                    if (!(d > diagonalThreshold))
                        continue;
                    double s = eq.b[i].v(c);
                    for (int j = 0; j < n; ++j)
                        if (j != i)
                            s -= eq.N[i][j] * solution[j];
                    const double old = solution[i];
                    solution[i] = s / d;
                    if (std::fabs(solution[i] - old) > 1e-4 * std::fabs(old))
                        changed = true;
                }
            }
            for (int i = 0; i < n; ++i)
                SetCtrlPointCoordinate(get_CtrlPts(i), c, solution[i]);
        }
    });
    VUZ_FRAME_END
}

void CNURBS_Curve::DegreeElevationBezierSection()
{
    const int k = GetOrder();
    const int n = GetNumCtrl();
    // Only a single Bézier section has the layout the elevation writes; anything else would be
    // read and written outside the arrays.
    if (k < 1 || n != k || GetCtrlPtArray().Count() != n)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Curve::DegreeElevationBezierSection", "",
                    "Curve is not a single Bezier section.");

    // Knots k + 1 zeros and k + 1 ones (no interior knots for a Bézier section), in single precision.
    CZPK_Array<double> knots(n + k + 2);
    int t = 0;
    for (int i = 0; i <= k; ++i)
        knots[t++] = static_cast<double>(0.0f);
    for (int i = k + 1; i <= n; ++i)
        knots[t++] = static_cast<double>(static_cast<float>(i - k) / static_cast<float>(n - k + 1));
    for (int i = 0; i <= k; ++i)
        knots[t++] = static_cast<double>(1.0f);

    CZPK_Array<CCtrlPoint> q(n + 1);
    q[0] = get_CtrlPts(0);
    q[k] = get_CtrlPts(k - 1);
    for (int i = 1; i <= k - 1; ++i) {
        const double alpha = static_cast<double>(i) / k;
        const CCtrlPoint& a = get_CtrlPts(i - 1);
        const CCtrlPoint& b = get_CtrlPts(i);
        q[i] = CCtrlPoint(alpha * a.x + (1.0 - alpha) * b.x, alpha * a.y + (1.0 - alpha) * b.y,
                          alpha * a.z + (1.0 - alpha) * b.z, 1.0);
    }

    CheckSpace(static_cast<unsigned>(n + 1), static_cast<unsigned>(k + 1));
    for (int i = 0; i < n + k + 2; ++i)
        set_Knots(i, knots[i]);
    for (int i = 0; i <= n; ++i)
        set_CtrlPts(i, q[i]);
}

} // namespace VUZ
