// Golub-Reinsch singular value decomposition (one-sided, a overwritten with U), 1-based.
#include <cmath>
#include <vector>

#include "VUZ/Solvers/VUZ_BestFit.h"

namespace VUZ {

namespace {

// The limit applies to one singular value, not to the whole matrix: the sweep counter restarts for
// each k.
constexpr int kMaxSweeps = 30;

// |a| with the sign of b (b = 0 counts as positive).
inline double SignOf(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

} // namespace

// Square root of a^2 + b^2 with the larger magnitude factored out, so that only a ratio of at most
// 1 is squared and large arguments do not overflow on the way. For a = 3, b = 4: r = 0.75 and 4 *
// sqrt(1.5625) = 5.
double CalcHypotenuse(double a, double b)
{
    const double absa = std::fabs(a);
    const double absb = std::fabs(b);
    if (absa > absb) {
        const double r = absb / absa;
        return absa * std::sqrt(1.0 + r * r);
    }
    // Here absa <= absb, so a zero absb means both are zero; the early return avoids 0 / 0.
    if (absb == 0.0)
        return 0.0;
    const double r = absa / absb;
    return absb * std::sqrt(1.0 + r * r);
}

// Rows 1 ... m and columns 1 ... n of a are used, and v must hold n x n. The reduction leaves the
// diagonal in w and the super-diagonal in rv1; the reflections are then multiplied out into v and
// a, and QR sweeps drive rv1 to zero while rotating the columns of both. V itself is stored, not
// its transpose. The singular values end up in no particular order.
void SingularValueDecomposition(double** a, int m, int n, double* w, double** v)
{
    // The super-diagonal scratch vector, indices 1 ... n: sized by n so that no n overruns it.
    double small[4] = {0.0, 0.0, 0.0, 0.0};
    std::vector<double> large;
    double* rv1 = small;
    // Index 0 is unused, so the fixed array serves n up to 3 and small fits need no heap
    // allocation.
    if (n > 3) {
        large.assign(static_cast<std::size_t>(n) + 1, 0.0);
        rv1 = large.data();
    }

    int l = 0;
    double g = 0.0, scale = 0.0, anorm = 0.0, s, f, h;

    // Householder reduction to bidiagonal form.
    for (int i = 1; i <= n; ++i) {
        l = i + 1;
        // scale and g still belong to the row reflection of the previous pass, so they must be
        // saved before the reset below. On the first pass both are zero, which makes rv1[1] zero.
        rv1[i] = scale * g;
        g = s = scale = 0.0;
        if (i <= m) {
            for (int k = i; k <= m; ++k)
                scale += std::fabs(a[k][i]);
            // A zero column needs no reflection, and skipping it avoids dividing by zero. Dividing
            // by the sum of magnitudes keeps the squares in range.
            if (scale != 0.0) {
                for (int k = i; k <= m; ++k) {
                    a[k][i] /= scale;
                    s += a[k][i] * a[k][i];
                }
                f = a[i][i];
                // g takes the sign opposite to f, so f - g adds magnitudes and loses no digits.
                // For a column (3, 4): scale = 7, s = 25/49, g = -5/7, and w[i] becomes 7 * -5/7 =
                // -5.
                g = -SignOf(std::sqrt(s), f);
                h = f * g - s;
                a[i][i] = f - g;
                // h is minus half the squared length of the vector now stored in column i, so
                // adding (s / h) times that vector reflects each remaining column.
                for (int j = l; j <= n; ++j) {
                    s = 0.0;
                    for (int k = i; k <= m; ++k)
                        s += a[k][i] * a[k][j];
                    f = s / h;
                    for (int k = i; k <= m; ++k)
                        a[k][j] += f * a[k][i];
                }
                // The vector goes back to its original scale because the left-hand accumulation
                // combines it with the unscaled w[i].
                for (int k = i; k <= m; ++k)
                    a[k][i] *= scale;
            }
        }
        w[i] = scale * g;
        g = s = scale = 0.0;
        if (i <= m && i != n) {
            for (int k = l; k <= n; ++k)
                scale += std::fabs(a[i][k]);
            if (scale != 0.0) {
                for (int k = l; k <= n; ++k) {
                    a[i][k] /= scale;
                    s += a[i][k] * a[i][k];
                }
                f = a[i][l];
                g = -SignOf(std::sqrt(s), f);
                h = f * g - s;
                a[i][l] = f - g;
                // rv1[l ... n] is borrowed here for the row vector divided by h; the next pass
                // overwrites entry l with its real super-diagonal value.
                for (int k = l; k <= n; ++k)
                    rv1[k] = a[i][k] / h;
                for (int j = l; j <= m; ++j) {
                    s = 0.0;
                    for (int k = l; k <= n; ++k)
                        s += a[j][k] * a[i][k];
                    for (int k = l; k <= n; ++k)
                        a[j][k] += s * rv1[k];
                }
                for (int k = l; k <= n; ++k)
                    a[i][k] *= scale;
            }
        }
        // anorm, the largest such sum, is the yardstick for every negligibility test in the
        // diagonalisation.
        const double e = std::fabs(w[i]) + std::fabs(rv1[i]);
        if (e > anorm)
            anorm = e;
    }

    // Accumulation of the right-hand transformations.
    for (int i = n; i >= 1; --i) {
        if (i < n) {
            // g is rv1[i + 1], left by the previous pass of this loop. Zero means that row i has
            // no reflection to apply, and row and column i of v simply become those of the
            // identity.
            if (g != 0.0) {
                // Double division avoids a possible underflow.
                for (int j = l; j <= n; ++j)
                    v[j][i] = (a[i][j] / a[i][l]) / g;
                for (int j = l; j <= n; ++j) {
                    s = 0.0;
                    for (int k = l; k <= n; ++k)
                        s += a[i][k] * v[k][j];
                    for (int k = l; k <= n; ++k)
                        v[k][j] += s * v[k][i];
                }
            }
            for (int j = l; j <= n; ++j)
                v[i][j] = v[j][i] = 0.0;
        }
        v[i][i] = 1.0;
        g = rv1[i];
        l = i;
    }

    // Accumulation of the left-hand transformations.
    for (int i = m < n ? m : n; i >= 1; --i) {
        l = i + 1;
        g = w[i];
        for (int j = l; j <= n; ++j)
            a[i][j] = 0.0;
        if (g != 0.0) {
            g = 1.0 / g;
            for (int j = l; j <= n; ++j) {
                s = 0.0;
                for (int k = l; k <= m; ++k)
                    s += a[k][i] * a[k][j];
                // In the reduction h equals g * (f - g), and a[i][i] still holds f - g; dividing
                // by a[i][i] and by w[i] therefore recovers s / h without h having been stored.
                f = (s / a[i][i]) * g;
                for (int k = i; k <= m; ++k)
                    a[k][j] += f * a[k][i];
            }
            for (int j = i; j <= m; ++j)
                a[j][i] *= g;
        } else {
            // Without a reflection the column is cleared, and the increment below turns it into a
            // unit vector.
            for (int j = i; j <= m; ++j)
                a[j][i] = 0.0;
        }
        ++a[i][i];
    }

    // Diagonalisation of the bidiagonal form, from the last singular value to the first.
    for (int k = n; k >= 1; --k) {
        for (int its = 1; its <= kMaxSweeps; ++its) {
            bool flag = true;
            int nm = 0;
            // Searches upwards for the start of the block that ends at k. A value counts as zero
            // when adding it to anorm changes nothing: with anorm = 1, 1e-17 vanishes but 1e-10
            // does not. A negligible rv1[l] splits the matrix there; a negligible w[l - 1] needs
            // the cancellation first.
            for (l = k; l >= 1; --l) {
                nm = l - 1;
                // rv1[1] is always zero, so w[0] is never read.
                if (std::fabs(rv1[l]) + anorm == anorm) {
                    flag = false;
                    break;
                }
                if (std::fabs(w[nm]) + anorm == anorm)
                    break;
            }
            if (flag) {
                // Cancellation of rv1[l].
                double c = 0.0;
                s = 1.0;
                for (int i = l; i <= k; ++i) {
                    f = s * rv1[i];
                    rv1[i] = c * rv1[i];
                    if (std::fabs(f) + anorm == anorm)
                        break;
                    g = w[i];
                    h = CalcHypotenuse(f, g);
                    w[i] = h;
                    h = 1.0 / h;
                    c = g * h;
                    s = -f * h;
                    for (int j = 1; j <= m; ++j) {
                        const double y = a[j][nm];
                        const double z = a[j][i];
                        a[j][nm] = y * c + z * s;
                        a[j][i] = z * c - y * s;
                    }
                }
            }
            double z = w[k];
            if (l == k) {
                // Converged: make the singular value non-negative.
                if (z < 0.0) {
                    // The sign moves into column k of v, which leaves the product U W V^T
                    // unchanged.
                    w[k] = -z;
                    for (int j = 1; j <= n; ++j)
                        v[j][k] = -v[j][k];
                }
                break;
            }

            // Shift from the bottom 2 x 2 minor.
            double x = w[l];
            nm = k - 1;
            double y = w[nm];
            g = rv1[nm];
            h = rv1[k];
            f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
            g = CalcHypotenuse(f, 1.0);
            // g is at least 1 and takes the sign of f here, so the inner denominator cannot cancel
            // towards zero.
            f = ((x - z) * (x + z) + h * ((y / (f + SignOf(g, f))) - h)) / x;

            // Next QR transformation.
            double c = 1.0;
            s = 1.0;
            // Each pass applies one rotation to columns j and j + 1 of v and a second one to the
            // same columns of a, pushing the unwanted entry one place further down until it leaves
            // the block.
            for (int j = l; j <= nm; ++j) {
                const int i = j + 1;
                g = rv1[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = CalcHypotenuse(f, h);
                rv1[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                for (int jj = 1; jj <= n; ++jj) {
                    x = v[jj][j];
                    z = v[jj][i];
                    v[jj][j] = x * c + z * s;
                    v[jj][i] = z * c - x * s;
                }
                z = CalcHypotenuse(f, h);
                w[j] = z;
                // With z = 0 both f and h are zero and any rotation would do, so c and s keep the
                // values of the v rotation.
                if (z != 0.0) {
                    z = 1.0 / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                for (int jj = 1; jj <= m; ++jj) {
                    y = a[jj][j];
                    z = a[jj][i];
                    a[jj][j] = y * c + z * s;
                    a[jj][i] = z * c - y * s;
                }
            }
            // The block has no coupling above l; f and x carry the last super-diagonal and
            // diagonal entries out of the loop.
            rv1[l] = 0.0;
            rv1[k] = f;
            w[k] = x;
        }
        // Without convergence after the last sweep the value is left as it stands.
    }
}

} // namespace VUZ
