#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_Solvers.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>
#include <utility>

namespace VUZ {

namespace {

constexpr double kTol = 1e-6;
constexpr const char* kAxesFunction = "VUZ::CPointSet_Analyse::ComputePrincipalAxes";

bool Zero(double x) { return CMisc::IsZero(x, kTol); }

[[noreturn]] void Unsolvable(const char* message)
{
    VUZ_THROW_P(ZPK_UNHANDLED, kAxesFunction, "", message);
}

void SetColumn(CMatrix3& m, int k, double x, double y, double z)
{
    m.m[0][k] = x;
    m.m[1][k] = y;
    m.m[2][k] = z;
}

void NormaliseColumn(CMatrix3& m, int k, double x, double y, double z)
{
    const double len = std::sqrt(x * x + y * y + z * z);
    SetColumn(m, k, x / len, y / len, z / len);
}

} // namespace

float CPointSet_Analyse::ComputePolygonAreaXY() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputePolygonAreaXY")
    const CPointSet_Section* s = m_pointSet.GetHead();
    if (!s || s->GetNumPts() < 3)
        return 0.0f;
    const int n = s->GetNumPts();
    const CPoint3f* p = s->get_Pts();
    float sum = 0.0f;
    for (int i = 1; i < n; ++i)
        sum += 0.5 * (static_cast<double>(p[i - 1].x) * p[i].y - static_cast<double>(p[i].x) * p[i - 1].y);
    if (p[n - 1] != p[0])
        sum += 0.5 * (static_cast<double>(p[n - 1].x) * p[0].y - static_cast<double>(p[0].x) * p[n - 1].y);
    return sum;
    VUZ_FRAME_END
}

bool CPointSet_Analyse::ComputePolygonXYAntiClockWinding() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputePolygonXYAntiClockWinding")
    return ComputePolygonAreaXY() > 0.0f;
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputePrincipalAxes(CMatrix3* pMatPrincipalAxes) const
{
    VUZ_FRAME_BEGIN(kAxesFunction)
    if (!pMatPrincipalAxes)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kAxesFunction, "pMatPrincipalAxes", "Null Pointer");
    CMatrix3& M = *pMatPrincipalAxes;
    const CPoint3f g = m_pointSet.GetCenMass();
    const int total = m_pointSet.GetNumPts();

    // The offsets are scaled to the order of 1000 so that the absolute zero tests judge shapes, not
    // sizes. The scale comes from the last point; one lying at the centre falls back to the
    // farthest point (and to 1 for a cloud of one place).
    double last = 0.0, farthest = 0.0;
    for (int i = 0; i < total; ++i) {
        const CPoint3f& q = m_pointSet.get_Pts(i);
        const double dx = static_cast<double>(q.x) - g.x, dy = static_cast<double>(q.y) - g.y,
                     dz = static_cast<double>(q.z) - g.z;
        last = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (last > farthest)
            farthest = last;
    }
    double scale = last / 1000.0;
    if (!(scale > 0.0) || !std::isfinite(scale))
        scale = farthest > 0.0 && std::isfinite(farthest) ? farthest / 1000.0 : 1.0;
    const float s = static_cast<float>(scale);

    double a = 0.0, b = 0.0, c = 0.0, d = 0.0, e = 0.0, f = 0.0;
    for (int i = 0; i < total; ++i) {
        const CPoint3f& q = m_pointSet.get_Pts(i);
        const double x = (q.x - g.x) / s, y = (q.y - g.y) / s, z = (q.z - g.z) / s;
        a += y * y + z * z;
        b += x * x + z * z;
        c += x * x + y * y;
        f += x * y;
        e += x * z;
        d += y * z;
    }

    if (Zero(std::fabs(d) + std::fabs(e) + std::fabs(f))) {
        if (Zero(a - b))
            Output.Warning("Principal axes: uncertainty in alpha and beta");
        if (Zero(a - c))
            Output.Warning("Principal axes: uncertainty in alpha and gamma");
        if (Zero(b - c))
            Output.Warning("Principal axes: uncertainty in beta and gamma");
        M.SetIdentity();
    } else if (Zero(std::fabs(e) + std::fabs(f))) {
        double coef[3] = {b * c - d * d, -(b + c), 1.0}, root[2];
        if (CSolvers::SolveQuadric(coef, root) != 2)
            Unsolvable("Principal axes: zero Ixy Ixz");
        for (int k = 0; k < 2; ++k)
            NormaliseColumn(M, k, 0.0, c - root[k], d);
        SetColumn(M, 2, 1.0, 0.0, 0.0);
    } else if (Zero(std::fabs(d) + std::fabs(f))) {
        double coef[3] = {a * c - e * e, -(a + c), 1.0}, root[2];
        if (CSolvers::SolveQuadric(coef, root) != 2)
            Unsolvable("Principal axes: zero Ixy Iyz");
        for (int k = 0; k < 2; ++k)
            NormaliseColumn(M, k, e, 0.0, a - root[k]);
        SetColumn(M, 2, 0.0, 1.0, 0.0);
    } else if (Zero(std::fabs(d) + std::fabs(e))) {
        double coef[3] = {a * b - f * f, -(a + b), 1.0}, root[2];
        if (CSolvers::SolveQuadric(coef, root) != 2)
            Unsolvable("Principal axes: zero Ixz Iyz");
        for (int k = 0; k < 2; ++k)
            NormaliseColumn(M, k, b - root[k], f, 0.0);
        SetColumn(M, 2, 0.0, 0.0, 1.0);
    } else {
        double coef[4] = {-(a * b * c - a * d * d - b * e * e - c * f * f - 2.0 * d * e * f),
                          a * b + b * c + c * a - d * d - e * e - f * f, -(a + b + c), 1.0};
        double root[3];
        if (CSolvers::SolveCubic(coef, root) != 3)
            Unsolvable("Principal axes: zero inertial product");
        bool marked[3] = {false, false, false};
        int pairs = 0;
        for (int k = 0; k < 3; ++k) {
            const int j = (k + 1) % 3;
            if (Zero(root[k] - root[j])) {
                marked[k] = marked[j] = true;
                ++pairs;
            }
        }
        if (pairs >= 2) {
            M.SetIdentity();
        } else {
            CPoint3f v(0.0f, 0.0f, 0.0f);
            for (int k = 0; k < 3; ++k) {
                if (marked[k])
                    continue;
                const double ap = a - root[k], bp = b - root[k], cp = c - root[k];
                double x, y, z;
                if (!Zero(e * (e * e - cp * ap))) {
                    y = 1.0;
                    x = (d * e + cp * f) / (cp * ap - e * e);
                    z = (ap * x - f) / e;
                } else if (!Zero(d * (d * d - cp * bp))) {
                    x = 1.0;
                    y = (cp * f + e * d) / (cp * bp - d * d);
                    z = (bp * y - f) / d;
                } else if (!Zero(f * (f * f - ap * bp))) {
                    z = 1.0;
                    y = (ap * d + f * e) / (ap * bp - f * f);
                    x = (bp * y - d) / f;
                } else {
                    if (Zero(f))
                        Unsolvable("No solution: Principal axis Ixy is Zero");
                    if (Zero(e))
                        Unsolvable("No solution: Principal axis Ixz is Zero");
                    if (Zero(d))
                        Unsolvable("No solution: Principal axis Iyz is Zero");
                    if (Zero(e * e - cp * ap))
                        Unsolvable("No solution: Principal axis: ca = ee");
                    if (Zero(d * d - cp * bp))
                        Unsolvable("No solution: Principal axis: bc = dd");
                    if (Zero(f * f - ap * bp))
                        Unsolvable("No solution: Principal axis: ab = ff");
                    x = M.m[0][k];
                    y = M.m[1][k];
                    z = M.m[2][k];
                }
                NormaliseColumn(M, k, x, y, z);
                v = CPoint3f(static_cast<float>(M.m[0][k]), static_cast<float>(M.m[1][k]),
                             static_cast<float>(M.m[2][k]));
            }
            if (pairs == 1) {
                CPoint3f u = CVectorOps::Cross(v, CPoint3f(1.0f, 0.0f, 0.0f));
                u.Normalise();
                CPoint3f w = CVectorOps::Cross(v, u);
                w.Normalise();
                if (marked[0]) {
                    SetColumn(M, 0, u.x, u.y, u.z);
                    SetColumn(M, marked[1] ? 1 : 2, w.x, w.y, w.z);
                } else {
                    SetColumn(M, 1, u.x, u.y, u.z);
                    SetColumn(M, 2, w.x, w.y, w.z);
                }
            }
        }
    }

    // Order by moment of inertia about each axis, smallest first, and make the frame right-handed.
    double moment[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < total; ++i) {
        const CPoint3f p = m_pointSet.get_Pts(i) - g;
        const double sq = static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y +
                          static_cast<double>(p.z) * p.z;
        for (int k = 0; k < 3; ++k) {
            const double dot = p.x * M.m[0][k] + p.y * M.m[1][k] + p.z * M.m[2][k];
            moment[k] += sq - dot * dot;
        }
    }
    auto swapColumns = [&](int i, int j) {
        for (int r = 0; r < 3; ++r)
            std::swap(M.m[r][i], M.m[r][j]);
        std::swap(moment[i], moment[j]);
    };
    int smallest = 0;
    for (int k = 1; k < 3; ++k)
        if (moment[k] < moment[smallest])
            smallest = k;
    if (smallest != 0)
        swapColumns(0, smallest);
    if (moment[1] > moment[2])
        swapColumns(1, 2);
    const double c0[3] = {M.m[0][0], M.m[1][0], M.m[2][0]};
    const double c1[3] = {M.m[0][1], M.m[1][1], M.m[2][1]};
    SetColumn(M, 2, c0[1] * c1[2] - c0[2] * c1[1], c0[2] * c1[0] - c0[0] * c1[2], c0[0] * c1[1] - c0[1] * c1[0]);
    VUZ_FRAME_END
}

} // namespace VUZ
