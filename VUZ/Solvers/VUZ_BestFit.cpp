// Rigid best fit of corresponding points through the SVD of their cross-covariance.
#include "VUZ/Solvers/VUZ_BestFit.h"

#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

namespace {

CPoint3f Centroid(const CPoint3f* pts, int n)
{
    CPoint3f sum;
    for (int i = 0; i < n; ++i)
        sum += pts[i];
    return sum / static_cast<float>(n);
}

// Translation by -centre, then the uniform scale (which refuses factors beyond 1e9, ZPK_PARAMETER_OUT_OF_RANGE).
CMatrix4 Normaliser(const CPoint3f& centre, double scale)
{
    CMatrix4 m;
    m.Translate(-centre);
    m.Scale(scale, scale, scale);
    return m;
}

} // namespace

bool ComputeBestFitTransform(const CPoint3f* source, const CPoint3f* target, int n, CMatrix4* result)
{
    result->SetIdentity();

    const CPoint3f cS = Centroid(source, n);
    const CPoint3f cT = Centroid(target, n);
    double s = 0.0;
    for (int i = 0; i < n; ++i) {
        const double d = PointDistance(target[i], cT);
        if (d > s)
            s = d;
    }
    // One common factor for both sets keeps H near unit size; it does not change the rotation.
    const CMatrix4 NS = Normaliser(cS, 1.0 / s);
    const CMatrix4 NT = Normaliser(cT, 1.0 / s);

    // 1-based storage for the decomposition: rows are target coordinates, columns source ones.
    double hData[4][4] = {};
    double vData[4][4] = {};
    double w[4] = {};
    double* H[4] = {hData[0], hData[1], hData[2], hData[3]};
    double* V[4] = {vData[0], vData[1], vData[2], vData[3]};
    for (int i = 0; i < n; ++i) {
        const CPoint3f sp = source[i] * NS;
        const CPoint3f tp = target[i] * NT;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                H[r + 1][c + 1] += static_cast<double>(tp.v(r)) * static_cast<double>(sp.v(c));
    }
    SingularValueDecomposition(H, 3, 3, w, V);

    // B = V U^T (H now holds U).
    CMatrix4 B;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int k = 1; k <= 3; ++k)
                sum += V[r + 1][k] * H[c + 1][k];
            B.m[r][c] = sum;
        }
    const double det = B.m[0][0] * (B.m[1][1] * B.m[2][2] - B.m[1][2] * B.m[2][1]) -
                       B.m[0][1] * (B.m[1][0] * B.m[2][2] - B.m[1][2] * B.m[2][0]) +
                       B.m[0][2] * (B.m[1][0] * B.m[2][1] - B.m[1][1] * B.m[2][0]);
    if (det < -0.1)
        return false; // a reflection, not a motion

    result->Translate(-cS);
    *result *= B;
    result->Translate(cT);
    return true;
}

} // namespace VUZ
