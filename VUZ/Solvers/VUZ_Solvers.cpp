// Root formulas, Cholesky factorisations on plain arrays, root finders, golden section, Ridders'
// derivative and the Jacobi eigen decomposition. The constants and tie-breaks are the library's own
// settings: results must stay bit-for-bit what earlier releases computed.
#include "VUZ/Solvers/VUZ_Solvers.h"

#include <cmath>

#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

namespace VUZ {

namespace {

// Shared by the iterative finders, which throw it once maxIter passes have run without meeting
// their tolerance.
const char* const kNoConvergence = "Could not converge the problem at given no. of iteration(s)";

// The real cube root.
inline double CubeRoot(double x) { return x >= 0.0 ? std::pow(x, 1.0 / 3.0) : -std::pow(-x, 1.0 / 3.0); }

} // namespace

// ------------------------------------------------------------------------------------------------
// Polynomials

int CSolvers::SolveQuadric(double* c, double* s)
{
    // c[2] must not be zero. After division the equation reads x^2 + 2px + c[0]/c[2] = 0, with the
    // larger root stored first. For 6 - 5x + x^2: p = -2.5, D = 0.25, and the roots are 3 and 2.
    const double p = c[1] / (2.0 * c[2]);
    const double D = p * p - c[0] / c[2];
    if (D < 0.0)
        return 0;
    if (D >= 0.0) {
        const double sqrtD = std::sqrt(D);
        s[0] = sqrtD - p;
        s[1] = -sqrtD - p;
        return 2;
    }
    // D is not a number.
    return 1;
}

int CSolvers::SolveCubic(double* c, double* s)
{
    // c[3] must not be zero. Substituting x = y - A/3 removes the square term and leaves y^3 + 3py
    // + 2q = 0, whose discriminant D selects the case. For (x - 1)(x - 2)(x - 3): p = -1/3, q = 0,
    // D = -1/27, so the cosine branch gives y = 1, 0, -1, and the shift of -2 turns them into 3,
    // 2, 1.
    const double A = c[2] / c[3];
    const double B = c[1] / c[3];
    const double C = c[0] / c[3];

    const double sqA = A * A;
    const double p = 1.0 / 3 * (-1.0 / 3 * sqA + B);
    const double q = 1.0 / 2 * (2.0 / 27 * A * sqA - 1.0 / 3 * A * B + C);
    const double cbp = p * p * p;
    const double D = q * q + cbp;

    int num;
    // Repeated roots are written out one by one, so the count is 3 here as well. For x^3 - 3x + 2:
    // p = -1, q = 1, D = 0, u = -1, giving -2, 1, 1.
    if (CMisc::IsZero(D, 1e-6)) {
        if (CMisc::IsZero(q, 1e-6)) {
            s[0] = s[1] = s[2] = 0.0;
        } else {
            const double u = CubeRoot(-q);
            s[0] = 2.0 * u;
            s[1] = s[2] = -u;
        }
        num = 3;
    } else if (D < 0.0) {
        const double pi = 4.0 * std::atan(1.0);
        // D < 0 forces p < 0 and q^2 < -p^3, so both square roots are real and the argument of
        // acos stays between -1 and 1.
        const double phi = 1.0 / 3 * std::acos(-q / std::sqrt(-cbp));
        const double t = 2.0 * std::sqrt(-p);
        s[0] = t * std::cos(phi);
        s[1] = -t * std::cos(phi + pi / 3);
        s[2] = -t * std::cos(phi - pi / 3);
        num = 3;
    } else {
        const double sqrtD = std::sqrt(D);
        // Either argument can be negative, depending on the signs of p and q; std::pow would
        // return NaN for a negative base with this exponent, hence CubeRoot.
        s[0] = CubeRoot(sqrtD - q) - CubeRoot(sqrtD + q);
        num = 1;
    }

    // Undoes the substitution x = y - A/3 for the roots actually written.
    const double shift = 1.0 / 3 * A;
    for (int i = 0; i < num; ++i)
        s[i] -= shift;
    return num;
}

// ------------------------------------------------------------------------------------------------
// Cholesky factorisations. Every inner sum runs from the nearest column outwards (k = i-1 down),
// the recipe's order, so that the storage forms agree bit for bit on the same band.

int CSolvers::CholeskyDecomp(double** a, int n, double* p)
{
    // Reads the diagonal and upper triangle of a, which stay unchanged, and builds L column by
    // column below them. j = i comes first, so p[i] exists before the rest of the column is
    // divided by it. For rows (4, 2), (2, 5): p[0] = 2, a[1][0] = 1, p[1] = sqrt(5 - 1) = 2.
    for (int i = 0; i < n; ++i) {
        for (int j = i; j < n; ++j) {
            double sum = a[i][j];
            for (int k = i - 1; k >= 0; --k)
                sum -= a[i][k] * a[j][k];
            if (i == j) {
                // The negated comparison also catches NaN. On this return the columns before i
                // have already been written to a and p.
                if (!(sum > 0.0))
                    return 1;
                p[i] = std::sqrt(sum);
            } else {
                a[j][i] = sum / p[i];
            }
        }
    }
    return 0;
}

int CSolvers::CholeskyDecompSparse(double** a, int n, double* p, int k1, int k2)
{
    // An exclusive reach: k1 = 4 and k2 = 2 give 9, so column i is computed for rows i + 1 ... i +
    // 8. The inner sums still run over all earlier columns, so lower-triangle entries outside the
    // reach enter them with whatever the input holds there.
    const int w = (k1 - 1) * (k2 + 1);
    for (int i = 0; i < n; ++i) {
        double sum = a[i][i];
        for (int k = i - 1; k >= 0; --k)
            sum -= a[i][k] * a[i][k];
        if (!(sum > 0.0))
            return 1;
        p[i] = std::sqrt(sum);

        const int end = i + w < n ? i + w : n;
        for (int j = i + 1; j < end; ++j) {
            sum = a[i][j];
            for (int k = i - 1; k >= 0; --k)
                sum -= a[i][k] * a[j][k];
            a[j][i] = sum / p[i];
        }
    }
    return 0;
}

int CSolvers::CholeskyDecompBanded(double** a, int n, double* p, int w)
{
    for (int i = 0; i < n; ++i) {
        // Row i has no band entries left of column i - w, so the sums start no earlier. The
        // off-diagonal input below the diagonal is overwritten by L, while the diagonal of a is
        // kept.
        const int kLow = i - w > 0 ? i - w : 0;
        double sum = a[i][i];
        for (int k = i - 1; k >= kLow; --k)
            sum -= a[i][k] * a[i][k];
        if (!(sum > 0.0))
            return 1;
        p[i] = std::sqrt(sum);

        const int jEnd = i + w < n - 1 ? i + w : n - 1;
        for (int j = i + 1; j <= jEnd; ++j) {
            // Row j lies below row i, so its band starts further right and limits the products.
            // With w = 2, i = 3, j = 4 only k = 2 contributes; for j = 5 none does.
            const int kLowJ = j - w > 0 ? j - w : 0;
            sum = a[j][i];
            for (int k = i - 1; k >= kLowJ; --k)
                sum -= a[j][k] * a[i][k];
            a[j][i] = sum / p[i];
        }
    }
    return 0;
}

int CSolvers::CholeskyDecompCompressed(double** a, int n, double* p, int w)
{
    for (int i = 0; i < n; ++i) {
        const int dMax = i < w ? i : w;
        double sum = a[i][0];
        // L(i, i - d) was stored in row i - d at offset d, so the squares of row i are gathered
        // along a diagonal of the compressed array.
        for (int d = 1; d <= dMax; ++d)
            sum -= a[i - d][d] * a[i - d][d];
        if (!(sum > 0.0))
            return 1;
        p[i] = std::sqrt(sum);

        // Offsets with i + d >= n lie outside the matrix but are read and written as well, so the
        // last rows also need all w + 1 entries. They never feed an entry inside the matrix.
        for (int d = 1; d <= w; ++d) {
            sum = a[i][d];
            // The factors are L(i, i - k) and L(i + d, i - k); the second lies in the band only
            // while k + d <= w. With w = 2 and d = 1 only k = 1 qualifies.
            for (int k = 1; k <= w && i - k >= 0 && k + d <= w; ++k)
                sum -= a[i - k][k] * a[i - k][k + d];
            a[i][d] = sum / p[i];
        }
    }
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Root finders

double CSolvers::FalsePosition(Function f, double xLeft, double xRight, double tol, int maxIter, void* data)
{
    double fs = f(xLeft, data);
    double ft = f(xRight, data);
    double s = xLeft;
    double t = xRight;
    int side = 0;

    for (int iter = 1; iter <= maxIter; ++iter) {
        // The zero of the chord through (s, fs) and (t, ft). For x^2 - 2 on 1 ... 2 it is (-2 - 2)
        // / (-1 - 2) = 4/3. The signs at the two ends are not checked beforehand.
        const double r = (fs * t - ft * s) / (fs - ft);
        // The tolerance is relative to the size of the bracket ends. r is returned here without f
        // being evaluated at it.
        if (std::fabs(t - s) < tol * std::fabs(t + s))
            return r;
        const double fr = f(r, data);
        if (fr * ft > 0.0) {
            t = r;
            ft = fr;
            // The right end has moved twice running, so the stored value of the unmoved left end
            // is halved. That draws the next chord zero towards the left end, which could
            // otherwise stay put and slow convergence. The other branch mirrors this.
            if (side == -1)
                fs /= 2;
            side = -1;
        } else if (fs * fr > 0.0) {
            s = r;
            fs = fr;
            if (side == +1)
                ft /= 2;
            side = +1;
        } else {
            // Neither product is positive, as when fr is exactly zero and r is the root.
            return r;
        }
    }
    VUZ_THROW_P(ZPK_MATH_UNHANDLED, "VUZ::CSolvers::FalsePosition", "", kNoConvergence);
}

double CSolvers::Bisection(Function f, double xLeft, double xRight, double tol, int maxIter, void* data)
{
    const double f1 = f(xLeft, data);
    const double f2 = f(xRight, data);
    // A zero at either end makes the product 0 and throws too: the root must lie strictly inside.
    if (f1 * f2 >= 0.0)
        VUZ_THROW_P(ZPK_MATH_UNHANDLED, "VUZ::CSolvers::Bisection", "",
                    "Expected result doesn't lie between give range 'xLeft' and 'xRight'");

    double r, dx;
    // r starts at the end where f is negative and dx points, with its sign, towards the other end.
    // The loop moves r only to points where f <= 0, so the sign change stays between r and r + dx.
    if (f1 < 0.0) {
        r = xLeft;
        dx = xRight - xLeft;
    } else {
        r = xRight;
        dx = xLeft - xRight;
    }
    for (int iter = 1; iter <= maxIter; ++iter) {
        dx /= 2;
        const double m = r + dx;
        const double fm = f(m, data);
        if (fm <= 0.0)
            r = m;
        // For x^2 - 2 on 1 ... 2, m = 1.5 is rejected, then m = 1.25 is accepted as the new r,
        // with dx = 0.25. After k passes |dx| is the initial width divided by 2^k.
        if (std::fabs(dx) < tol || fm == 0.0)
            return r;
    }
    VUZ_THROW_P(ZPK_MATH_UNHANDLED, "VUZ::CSolvers::Bisection", "", kNoConvergence);
}

double CSolvers::GoldenSectionSearch(Function1 g, double ax, double bx, double cx, double tol, double* xmin)
{
    const double R = 0.61803399;
    const double C = 1.0 - R;

    double x0 = ax, x1, x2, x3 = cx;
    // The second inner point goes into the wider segment, keeping x0, x1, x2, x3 in order. For (0,
    // 1, 3) that gives x1 = 1 and x2 = 1 + 0.382 * 2 = 1.764.
    if (std::fabs(cx - bx) > std::fabs(bx - ax)) {
        x1 = bx;
        x2 = bx + C * (cx - bx);
    } else {
        x2 = bx;
        x1 = bx - C * (bx - ax);
    }
    double f1 = g(x1);
    double f2 = g(x2);
    // The tolerance is relative to the inner points, so a minimum near x = 0 calls for a far
    // narrower bracket than the same tol elsewhere.
    while (std::fabs(x3 - x0) > tol * (std::fabs(x1) + std::fabs(x2))) {
        // The lower inner value shows which outer segment to drop. The golden ratio lets the
        // surviving inner point serve again, so each pass costs one call of g.
        if (f2 < f1) {
            x0 = x1;
            x1 = x2;
            x2 = R * x2 + C * x3;
            f1 = f2;
            f2 = g(x2);
        } else {
            x3 = x2;
            x2 = x1;
            x1 = R * x1 + C * x0;
            f2 = f1;
            f1 = g(x1);
        }
    }
    if (f1 < f2) {
        *xmin = x1;
        return f1;
    }
    *xmin = x2;
    return f2;
}

double CSolvers::CentralDifference(Function f, double x, double h, void* data)
{
    VUZ_FRAME_BEGIN("VUZ::CSolvers::CentralDifference")
    if (h == 0.0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "h", "Tolerance is not valid");

    constexpr int kTab = 10;
    const double con = 1.4;
    const double con2 = con * con;
    const double safe = 2.0;

    // T[j][i] is the estimate of extrapolation order j with step h / 1.4^i. The table is single
    // precision, so the result carries float accuracy although it is returned as a double.
    float T[kTab][kTab];
    double hh = h;
    // Each step size calls f on both sides of x, so f must be defined over x - h ... x + h; a full
    // table takes 20 calls.
    T[0][0] = static_cast<float>((f(x + hh, data) - f(x - hh, data)) / (2.0 * hh));
    float err = 1e12f;
    float answer = T[0][0];
    for (int i = 1; i < kTab; ++i) {
        hh /= con;
        T[0][i] = static_cast<float>((f(x + hh, data) - f(x - hh, data)) / (2.0 * hh));
        double fac = con2;
        for (int j = 1; j <= i; ++j) {
            // Combines two neighbouring estimates so that the next even power of the step drops
            // out of the error; fac is 1.4^(2j) at this point.
            T[j][i] = static_cast<float>((T[j - 1][i] * fac - T[j - 1][i - 1]) / (fac - 1.0));
            fac = con2 * fac;
            const float e1 = std::fabs(T[j][i] - T[j - 1][i]);
            const float e2 = std::fabs(T[j][i] - T[j - 1][i - 1]);
            // The error estimate is the larger distance to the two entries this one was made from;
            // the answer follows the smallest estimate so far.
            const float e = e1 > e2 ? e1 : e2;
            if (e <= err) {
                err = e;
                answer = T[j][i];
            }
        }
        // Once the highest order drifts by twice the best error, smaller steps would mostly add
        // rounding noise.
        if (std::fabs(T[i][i] - T[i - 1][i - 1]) >= safe * err)
            break;
    }
    return answer;
    VUZ_FRAME_END
}

double CSolvers::NewtonRaphson(Function f, double x0, double h, double tol, int maxIter, void* data)
{
    VUZ_FRAME_BEGIN("VUZ::CSolvers::NewtonRaphson")
    if (h == 0.0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "h", "Tolerance is not valid");

    // This first step is not counted in maxIter. For x^2 - 2 from x0 = 1 the slope is 2 and x
    // becomes 1.5; the loop then gives 1.5 - 0.25 / 3 = 1.4167.
    double x = x0 - f(x0, data) / CentralDifference(f, x0, h, data);
    if (CMisc::IsZero(x, 1e-6))
        return x;
    for (int iter = 1; iter <= maxIter; ++iter) {
        const double xNext = x - f(x, data) / CentralDifference(f, x, h, data);
        // Convergence is judged by the length of the step, not by the value of f.
        if (std::fabs(xNext - x) < tol)
            return xNext;
        x = xNext;
    }
    VUZ_THROW_P(ZPK_MATH_UNHANDLED, vuz_frame_name_, "", kNoConvergence);
    VUZ_FRAME_END
}

double CSolvers::Secant(Function f, double x1, double x2, double tol, int maxIter, void* data)
{
    VUZ_FRAME_BEGIN("VUZ::CSolvers::Secant")
    double fa = f(x1, data);
    double fb = f(x2, data);
    double l, r;
    // r starts as the point with the smaller |f| and l as the other; fa belongs to l and fb to r.
    // The two need not bracket the root.
    if (std::fabs(fa) < std::fabs(fb)) {
        r = x1;
        l = x2;
        const double tmp = fa;
        fa = fb;
        fb = tmp;
    } else {
        l = x1;
        r = x2;
    }
    for (int iter = 1; iter <= maxIter; ++iter) {
        // The step from r to the zero of the line through both points. For x^2 - 2 with 1 and 2: r
        // = 1, l = 2, dx = 1 * -1 / (-1 - 2) = 1/3.
        const double dx = (l - r) * fb / (fb - fa);
        l = r;
        fa = fb;
        r += dx;
        fb = f(r, data);
        // Equal values would divide by zero in the next step.
        if (fb == fa || std::fabs(dx) < tol)
            return r;
    }
    VUZ_THROW_P(ZPK_MATH_UNHANDLED, vuz_frame_name_, "", kNoConvergence);
    VUZ_FRAME_END
}

// ------------------------------------------------------------------------------------------------
// Jacobi rotations, single precision.

void CSolvers::EigenUsingJacobi(float** a, int n, float* d, float** v, int* nrot)
{
    float* b = nullptr;
    float* z = nullptr;
    Alloc1D(b, n);
    try {
        Alloc1D(z, n);
    } catch (...) {
        // The second allocation failed, so the first workspace must be released before the
        // exception travels on.
        if (b)
            Free1D(b);
        throw;
    }

    for (int ip = 0; ip < n; ++ip) {
        for (int iq = 0; iq < n; ++iq)
            v[ip][iq] = 0.0f;
        v[ip][ip] = 1.0f;
    }
    for (int ip = 0; ip < n; ++ip) {
        // d holds the running eigenvalues, b their values at the start of the sweep and z the
        // changes collected during it.
        b[ip] = d[ip] = a[ip][ip];
        z[ip] = 0.0f;
    }
    *nrot = 0;

    // |x| + g == |x| with the float values added and compared in double.
    const auto negligible = [](float x, float g) {
        return static_cast<double>(std::fabs(x)) + static_cast<double>(g) == static_cast<double>(std::fabs(x));
    };
    // tau and these updates in double, rounded once as an x87 unit does: the eigenvalues' last bits.
    const auto rotate = [](float** m, int i, int j, int k, int l, float s, float tau) {
        // Both old values are read before either element is written, since each update needs the
        // pair.
        const double g = m[i][j];
        const double h = m[k][l];
        m[i][j] = static_cast<float>(g - s * (h + g * tau));
        m[k][l] = static_cast<float>(h + s * (g - h * tau));
    };

    // If the off-diagonal elements have not vanished after the last sweep, the values are left as
    // they stand, without an error.
    for (int sweep = 1; sweep <= 49; ++sweep) {
        float sm = 0.0f;
        for (int ip = 0; ip < n - 1; ++ip)
            for (int iq = ip + 1; iq < n; ++iq)
                sm += std::fabs(a[ip][iq]);
        if (sm == 0.0f)
            break;

        // The first three sweeps skip small elements: with n = 3 and sm = 9 only those above 0.2
        // are rotated away. From the fourth sweep on, any non-zero element qualifies.
        const float tresh = sweep < 4 ? 0.2f * sm / static_cast<float>(n * n) : 0.0f;
        for (int ip = 0; ip < n - 1; ++ip) {
            for (int iq = ip + 1; iq < n; ++iq) {
                const float g = 100.0f * std::fabs(a[ip][iq]);
                // After four sweeps an element too small to alter either diagonal value, even a
                // hundredfold, is cleared without a rotation.
                if (sweep > 4 && negligible(d[ip], g) && negligible(d[iq], g)) {
                    a[ip][iq] = 0.0f;
                } else if (std::fabs(a[ip][iq]) > tresh) {
                    float h = d[iq] - d[ip];
                    float t;
                    // Here theta would be huge and its square could overflow a float; t = 1 / (2
                    // theta) is then accurate enough and equals a[ip][iq] / h.
                    if (negligible(h, g)) {
                        t = a[ip][iq] / h;
                    } else {
                        const float theta = h / (2.0f * a[ip][iq]);
                        // The smaller root of t^2 + 2 theta t - 1 = 0, which limits the rotation
                        // to 45 degrees. Equal diagonal values give theta = 0 and t = 1.
                        t = 1.0f / (std::fabs(theta) + std::sqrt(1.0f + theta * theta));
                        if (theta < 0.0f)
                            t = -t;
                    }
                    const float c = 1.0f / std::sqrt(1.0f + t * t);
                    const float s = t * c;
                    const float tau = static_cast<float>(s / (1.0 + c));
                    // h is reused for the amount that moves from one diagonal value to the other,
                    // so their sum is preserved.
                    h = t * a[ip][iq];
                    z[ip] -= h;
                    z[iq] += h;
                    d[ip] -= h;
                    d[iq] += h;
                    a[ip][iq] = 0.0f;
                    // Only elements above the diagonal are maintained. The three loops cover j
                    // before ip, between ip and iq, and after iq, ordering the indices so that
                    // each access stays in that triangle.
                    for (int j = 0; j < ip; ++j)
                        rotate(a, j, ip, j, iq, s, tau);
                    for (int j = ip + 1; j < iq; ++j)
                        rotate(a, ip, j, j, iq, s, tau);
                    for (int j = iq + 1; j < n; ++j)
                        rotate(a, ip, j, iq, j, s, tau);
                    for (int j = 0; j < n; ++j)
                        rotate(v, j, ip, j, iq, s, tau);
                    ++*nrot;
                }
            }
        }
        // Rebuilding d from the sweep's starting values plus the collected changes limits the
        // rounding error of many small updates.
        for (int ip = 0; ip < n; ++ip) {
            b[ip] += z[ip];
            d[ip] = b[ip];
            z[ip] = 0.0f;
        }
    }

    // With n = 0 there is no workspace: the release reports the null pointer (ZPK_NULL_PARAMETER).
    Free1D(z);
    Free1D(b);
}

} // namespace VUZ
