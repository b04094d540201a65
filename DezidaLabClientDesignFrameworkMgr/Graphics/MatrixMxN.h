// Dense matrices of the rigid registration (value templates in the global namespace; the double
// instances are the ones used): an M x N matrix with transpose, product, LU decomposition,
// determinant and singular value decomposition (Householder bidiagonalisation and implicit-shift
// QR), a 3 x 3 matrix, an overflow-safe hypotenuse and a tolerance comparison.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

// The larger magnitude is factored out, so only a ratio of at most 1 is squared. For 3 and 4 the
// ratio is 0.75, the root of 1.5625 is 1.25, and 4 x 1.25 gives 5.
template <class T>
struct CMathsFunctions {
    // sqrt(a^2 + b^2) without overflow or underflow of the squares.
    static T Pythagoras(T a, T b)
    {
        const T absa = std::fabs(a), absb = std::fabs(b);
        if (absa > absb) {
            const T r = absb / absa;
            return absa * std::sqrt(T(1) + r * r);
        }
        // The test avoids dividing zero by zero when both arguments are zero.
        if (absb != T(0)) {
            const T r = absa / absb;
            return absb * std::sqrt(T(1) + r * r);
        }
        return T(0);
    }
};

template <class T>
bool IsEqual(T a, T b, T tolerance)
{
    // The bounds are inclusive. A NaN difference fails the comparison, so NaN equals nothing here,
    // not even itself.
    const T d = a - b;
    return -tolerance <= d && d <= tolerance;
}

// The values lie row after row in one block, and a second vector holds a pointer to the start of
// each row. A memberwise copy would leave those pointers aimed at the other matrix, so copying
// goes through CloneFrom, which builds new ones.
template <class T>
class CMatrixMxN {
public:
    CMatrixMxN() = default;
    CMatrixMxN(uint32_t m, uint32_t n) { AssignStorage(m, n); }
    CMatrixMxN(const CMatrixMxN& other) { CloneFrom(other); }
    CMatrixMxN& operator=(const CMatrixMxN& other)
    {
        // CloneFrom releases and zeroes the target before it reads the source, so self-assignment
        // would lose the values.
        if (this != &other)
            CloneFrom(other);
        return *this;
    }
    ~CMatrixMxN() { DestroyStorage(); }

    uint32_t GetM() const { return m_m; }
    uint32_t GetN() const { return m_n; }
    bool IsEmpty() const { return m_rows.empty(); }

    // Zero-filled M x N; the old storage is released first.
    void AssignStorage(uint32_t m, uint32_t n)
    {
        // If either size is zero the matrix stays empty and both sizes read 0, even for a request
        // of 3 x 0.
        DestroyStorage();
        if (m == 0 || n == 0)
            return;
        m_data.assign(size_t(m) * n, T(0));
        m_rows.resize(m);
        // The pointers are taken after m_data has its final size; resizing it later would leave
        // them dangling.
        for (uint32_t i = 0; i < m; ++i)
            m_rows[i] = m_data.data() + size_t(i) * n;
        m_m = m;
        m_n = n;
    }
    void DestroyStorage()
    {
        // Swapping with an empty vector gives the memory back, whereas clear() would keep the
        // capacity.
        std::vector<T*>().swap(m_rows);
        std::vector<T>().swap(m_data);
        m_m = m_n = 0;
    }
    void CloneFrom(const CMatrixMxN& other)
    {
        AssignStorage(other.m_m, other.m_n);
        std::copy(other.m_data.begin(), other.m_data.end(), m_data.begin());
    }

    // There is no range check: the index must be below GetM(), so an empty matrix has no valid
    // row.
    T* operator[](uint32_t i) { return m_rows[i]; }
    const T* operator[](uint32_t i) const { return m_rows[i]; }

    // The empty matrix when the inner sizes differ.
    CMatrixMxN operator*(const CMatrixMxN& o) const
    {
        CMatrixMxN r;
        // A 2 x 3 matrix times a 3 x 4 matrix gives 2 x 4. Callers must test IsEmpty() on the
        // result if the sizes may not fit.
        if (m_n != o.m_m || IsEmpty() || o.IsEmpty())
            return r;
        r.AssignStorage(m_m, o.m_n);
        for (uint32_t i = 0; i < m_m; ++i)
            for (uint32_t j = 0; j < o.m_n; ++j) {
                T s = 0;
                for (uint32_t k = 0; k < m_n; ++k)
                    s += m_rows[i][k] * o.m_rows[k][j];
                r.m_rows[i][j] = s;
            }
        return r;
    }

    CMatrixMxN Transpose() const
    {
        CMatrixMxN r(m_n, m_m);
        for (uint32_t i = 0; i < m_m; ++i)
            for (uint32_t j = 0; j < m_n; ++j)
                r.m_rows[j][i] = m_rows[i][j];
        return r;
    }

    // Crout's LU decomposition with implicit partial pivoting by row scale. index receives the
    // pivot row of each step (new[], the caller deletes[] it); sign the parity of the exchanges.
    // False for a non-square matrix or a row of zeros.
    bool LUD(CMatrixMxN& lu, uint32_t*& index, T& sign) const
    {
        // Set to null before the early returns, so that the caller may use delete[] whatever the
        // result.
        index = nullptr;
        if (m_m != m_n || IsEmpty())
            return false;
        const uint32_t n = m_n;
        lu.CloneFrom(*this);
        std::vector<T> scale(n);
        for (uint32_t i = 0; i < n; ++i) {
            T big = 0;
            for (uint32_t j = 0; j < n; ++j)
                big = std::max(big, T(std::fabs(lu[i][j])));
            if (!(big > T(0)))
                return false;
            // The reciprocal of the largest magnitude in the row lets pivots be compared relative
            // to their row's size, so a row of large numbers gains no advantage.
            scale[i] = T(1) / big;
        }
        index = new uint32_t[n];
        sign = 1;
        // Works column by column in place. Entries above the diagonal are finished first, because
        // the sums at and below the diagonal read them.
        for (uint32_t j = 0; j < n; ++j) {
            for (uint32_t i = 0; i < j; ++i) {
                T sum = lu[i][j];
                for (uint32_t k = 0; k < i; ++k)
                    sum -= lu[i][k] * lu[k][j];
                lu[i][j] = sum;
            }
            T big = 0;
            uint32_t imax = j;
            for (uint32_t i = j; i < n; ++i) {
                T sum = lu[i][j];
                for (uint32_t k = 0; k < j; ++k)
                    sum -= lu[i][k] * lu[k][j];
                lu[i][j] = sum;
                const T dum = scale[i] * std::fabs(sum);
                // On a tie the later row wins.
                if (dum >= big) {
                    big = dum;
                    imax = i;
                }
            }
            if (j != imax) {
                // Whole rows are exchanged, including the multipliers already stored to the left,
                // so lu ends up holding the factors of the row-permuted matrix.
                for (uint32_t k = 0; k < n; ++k)
                    std::swap(lu[imax][k], lu[j][k]);
                sign = -sign;
                // The row moved down to imax takes its scale along. The scale of row j is not read
                // again, so it need not be saved.
                scale[imax] = scale[j];
            }
            index[j] = imax;
            // A zero pivot is replaced by a tiny value so that the division below is defined. A
            // singular matrix without a zero row therefore still returns true.
            if (lu[j][j] == T(0))
                lu[j][j] = T(1.0e-20f);
            if (j + 1 != n) {
                const T dum = T(1) / lu[j][j];
                for (uint32_t i = j + 1; i < n; ++i)
                    lu[i][j] *= dum;
            }
        }
        return true;
    }

    // 0 for a non-square matrix or a failed decomposition.
    T Determinant() const
    {
        CMatrixMxN lu;
        uint32_t* index = nullptr;
        T sign = 0;
        // The pivot list is not needed here, but LUD allocates it, so both paths delete it.
        if (!LUD(lu, index, sign)) {
            delete[] index;
            return T(0);
        }
        delete[] index;
        // The lower factor has ones on its diagonal, so the determinant is the product of the
        // upper diagonal times the exchange sign. Rows (0, 1) and (1, 0) take one exchange and
        // give -1. Rows (1, 2) and (2, 4) give about -2e-20 rather than 0, because of the replaced
        // pivot, so test for singularity with a tolerance.
        T d = sign;
        for (uint32_t i = 0; i < m_n; ++i)
            d *= lu[i][i];
        return d;
    }

    // A = U W V^T: U M x N, W N x N diagonal with values >= 0 (not sorted), V N x N. False when
    // a singular value has not converged after 30 iterations.
    bool SVD(CMatrixMxN& U, CMatrixMxN& W, CMatrixMxN& V) const;

private:
    uint32_t m_m = 0;
    uint32_t m_n = 0;
    std::vector<T> m_data;
    std::vector<T*> m_rows;
};

// Copies the matrix into U and transforms it there: reduction to two diagonals, w and rv1, then
// building V and U from the stored reflections, then rotations until rv1 vanishes. U must not be
// this matrix, and the three outputs must be distinct objects. An empty matrix returns false with
// the outputs untouched; failed convergence leaves partial results in U and V and zeros in W.
template <class T>
bool CMatrixMxN<T>::SVD(CMatrixMxN& U, CMatrixMxN& W, CMatrixMxN& V) const
{
    if (IsEmpty())
        return false;
    const int m = int(m_m), n = int(m_n);
    U.CloneFrom(*this);
    V.AssignStorage(m_n, m_n);
    W.AssignStorage(m_n, m_n);
    CMatrixMxN& a = U;
    CMatrixMxN& v = V;
    std::vector<T> w(static_cast<size_t>(n)), rv1(static_cast<size_t>(n));
    auto sign = [](T x, T y) { return y >= T(0) ? std::fabs(x) : -std::fabs(x); };
    auto pythag = CMathsFunctions<T>::Pythagoras;
    int l = 0;
    T g = 0, scale = 0, anorm = 0;
    // Householder reduction to bidiagonal form.
    for (int i = 0; i < n; ++i) {
        l = i + 1;
        // g and scale still hold the result of the previous row step, which is the entry above the
        // diagonal in column i. For i = 0 it is zero.
        rv1[i] = scale * g;
        g = 0;
        T s = 0;
        scale = 0;
        if (i < m) {
            // Dividing by the sum of magnitudes keeps the squares in range; a zero sum means there
            // is nothing to eliminate.
            for (int k = i; k < m; ++k)
                scale += std::fabs(a[k][i]);
            if (scale != T(0)) {
                for (int k = i; k < m; ++k) {
                    a[k][i] /= scale;
                    s += a[k][i] * a[k][i];
                }
                T f = a[i][i];
                // g takes the sign opposite to f, so f - g adds magnitudes and cancels nothing.
                // For a column (3, 4) the scale is 7, f is 3/7, s is 25/49 and g is -5/7, which
                // makes w[i] -5.
                g = -sign(std::sqrt(s), f);
                const T h = f * g - s;
                a[i][i] = f - g;
                for (int j = l; j < n; ++j) {
                    s = 0;
                    for (int k = i; k < m; ++k)
                        s += a[k][i] * a[k][j];
                    f = s / h;
                    for (int k = i; k < m; ++k)
                        a[k][j] += f * a[k][i];
                }
                for (int k = i; k < m; ++k)
                    a[k][i] *= scale;
            }
        }
        w[i] = scale * g;
        g = 0;
        s = 0;
        scale = 0;
        // The last column has no entries to its right, and rows past m do not exist, so neither
        // gets a row step.
        if (i < m && i != n - 1) {
            for (int k = l; k < n; ++k)
                scale += std::fabs(a[i][k]);
            if (scale != T(0)) {
                for (int k = l; k < n; ++k) {
                    a[i][k] /= scale;
                    s += a[i][k] * a[i][k];
                }
                const T f = a[i][l];
                g = -sign(std::sqrt(s), f);
                const T h = f * g - s;
                a[i][l] = f - g;
                // The part of rv1 from l onwards serves as scratch space here; later passes
                // overwrite it with the real off-diagonal values.
                for (int k = l; k < n; ++k)
                    rv1[k] = a[i][k] / h;
                for (int j = l; j < m; ++j) {
                    s = 0;
                    for (int k = l; k < n; ++k)
                        s += a[j][k] * a[i][k];
                    for (int k = l; k < n; ++k)
                        a[j][k] += s * rv1[k];
                }
                for (int k = l; k < n; ++k)
                    a[i][k] *= scale;
            }
        }
        // The largest sum of neighbouring entries is the yardstick by which later steps call a
        // value negligible.
        anorm = std::max(anorm, T(std::fabs(w[i]) + std::fabs(rv1[i])));
    }
    // Right-hand transformations.
    for (int i = n - 1; i >= 0; --i) {
        // Runs from last to first, so l and g come from the pass before: l is i + 1 and g is
        // rv1[l]. A zero g means that no row reflection was made at this step.
        if (i < n - 1) {
            if (g != T(0)) {
                for (int j = l; j < n; ++j)
                    v[j][i] = (a[i][j] / a[i][l]) / g;
                for (int j = l; j < n; ++j) {
                    T s = 0;
                    for (int k = l; k < n; ++k)
                        s += a[i][k] * v[k][j];
                    for (int k = l; k < n; ++k)
                        v[k][j] += s * v[k][i];
                }
            }
            for (int j = l; j < n; ++j)
                v[i][j] = v[j][i] = 0;
        }
        v[i][i] = 1;
        g = rv1[i];
        l = i;
    }
    // Left-hand transformations.
    for (int i = std::min(m, n) - 1; i >= 0; --i) {
        l = i + 1;
        g = w[i];
        for (int j = l; j < n; ++j)
            a[i][j] = 0;
        if (g != T(0)) {
            g = T(1) / g;
            for (int j = l; j < n; ++j) {
                T s = 0;
                for (int k = l; k < m; ++k)
                    s += a[k][i] * a[k][j];
                const T f = (s / a[i][i]) * g;
                for (int k = i; k < m; ++k)
                    a[k][j] += f * a[k][i];
            }
            for (int j = i; j < m; ++j)
                a[j][i] *= g;
        } else {
            // With a zero diagonal value the column is cleared, and the 1 added below turns it
            // into a unit column.
            for (int j = i; j < m; ++j)
                a[j][i] = 0;
        }
        a[i][i] += T(1);
    }
    // Diagonalisation of the bidiagonal form by implicit-shift QR.
    for (int k = n - 1; k >= 0; --k) {
        for (int its = 1; its <= 30; ++its) {
            bool flag = true;
            int nm = 0;
            // Looks upwards for a place to split the problem. A negligible rv1[l] splits it
            // directly; a negligible w[l - 1] needs the rotations below first. Testing l == 0
            // first keeps nm = -1 from being used as an index.
            for (l = k; l >= 0; --l) {
                nm = l - 1;
                // Adding to anorm and comparing tells whether the value is lost in the rounding of
                // T at this matrix's size.
                if (l == 0 || std::fabs(rv1[l]) + anorm == anorm) {
                    flag = false;
                    break;
                }
                if (std::fabs(w[nm]) + anorm == anorm)
                    break;
            }
            if (flag) {
                // Rotates column nm of U against columns l to k to cancel rv1[l], stopping early
                // once the remainder is negligible.
                T c = 0, s = 1;
                for (int i = l; i <= k; ++i) {
                    const T f = s * rv1[i];
                    rv1[i] = c * rv1[i];
                    if (std::fabs(f) + anorm == anorm)
                        break;
                    g = w[i];
                    T h = pythag(f, g);
                    w[i] = h;
                    h = T(1) / h;
                    c = g * h;
                    s = -f * h;
                    for (int j = 0; j < m; ++j) {
                        const T y = a[j][nm], z = a[j][i];
                        a[j][nm] = y * c + z * s;
                        a[j][i] = z * c - y * s;
                    }
                }
            }
            T z = w[k];
            // The block has shrunk to one value, so it has converged. A negative value is made
            // positive, and column k of V is negated with it so that the product stays the same.
            if (l == k) {
                if (z < T(0)) {
                    w[k] = -z;
                    for (int j = 0; j < n; ++j)
                        v[j][k] = -v[j][k];
                }
                break;
            }
            if (its == 30)
                return false;
            T x = w[l];
            nm = k - 1;
            T y = w[nm];
            g = rv1[nm];
            T h = rv1[k];
            // The shift comes from the lowest 2 x 2 part of the block and speeds up convergence of
            // w[k].
            T f = ((y - z) * (y + z) + (g - h) * (g + h)) / (T(2) * h * y);
            g = pythag(f, T(1));
            f = ((x - z) * (x + z) + h * ((y / (f + sign(g, f))) - h)) / x;
            T c = 1, s = 1;
            // Each pass applies one rotation to two columns of V and one to two columns of U,
            // pushing the unwanted entry down the block until it drops out at k.
            for (int j = l; j <= nm; ++j) {
                const int i = j + 1;
                g = rv1[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = pythag(f, h);
                rv1[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                for (int jj = 0; jj < n; ++jj) {
                    const T vx = v[jj][j], vz = v[jj][i];
                    v[jj][j] = vx * c + vz * s;
                    v[jj][i] = vz * c - vx * s;
                }
                z = pythag(f, h);
                w[j] = z;
                // If z is zero, any rotation will do, so the previous c and s are kept instead of
                // dividing by zero.
                if (z != T(0)) {
                    z = T(1) / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                for (int jj = 0; jj < m; ++jj) {
                    const T ay = a[jj][j], az = a[jj][i];
                    a[jj][j] = ay * c + az * s;
                    a[jj][i] = az * c - ay * s;
                }
            }
            // The block is separate at l, and f is what remains beside w[k]; the next iteration
            // tests whether it is negligible.
            rv1[l] = 0;
            rv1[k] = f;
            w[k] = x;
        }
    }
    // AssignStorage has already zeroed W, so only the diagonal needs writing.
    for (int i = 0; i < n; ++i)
        W[uint32_t(i)][uint32_t(i)] = w[i];
    return true;
}

// The nine values live inside the object, stored by row, so the implicit copy is enough and no
// allocation takes place.
template <class T>
class CMatrix3x3 {
public:
    using W = dezida_detail::Wide<T>;
    CMatrix3x3() : m{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}} {}
    // Nine values given column by column.
    CMatrix3x3(T e00, T e10, T e20, T e01, T e11, T e21, T e02, T e12, T e22)
        : m{{e00, e01, e02}, {e10, e11, e12}, {e20, e21, e22}}
    {}
    // The first three values of the first three rows (zero where the other is smaller).
    CMatrix3x3& operator=(const CMatrixMxN<double>& o)
    {
        // Sizes are checked before each read, so an empty matrix, such as a product of mismatched
        // sizes, gives nine zeros.
        for (uint32_t r = 0; r < 3; ++r)
            for (uint32_t c = 0; c < 3; ++c)
                m[r][c] = r < o.GetM() && c < o.GetN() ? T(o[r][c]) : T(0);
        return *this;
    }
    T* operator[](int r) { return m[r]; }
    const T* operator[](int r) const { return m[r]; }
    CVector3<T> operator*(const CVector3<T>& v) const
    {
        // Products and sums are formed in W and converted to T once, after the sum.
        auto row = [&](int r) { return T(W(m[r][0]) * W(v.x) + W(m[r][1]) * W(v.y) + W(m[r][2]) * W(v.z)); };
        return {row(0), row(1), row(2)};
    }

private:
    T m[3][3];
};
