#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_BestFit.h"
#include "VUZ/Solvers/VUZ_Solvers.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleBoxTree.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <climits>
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
    double c1[3] = {M.m[0][1], M.m[1][1], M.m[2][1]};
    // Two nearly equal moments (a circle, a square) leave the solved pair skew: the second axis is
    // made square to the first again, so that the third comes out of unit length.
    const double skew = c0[0] * c1[0] + c0[1] * c1[1] + c0[2] * c1[2];
    if (std::fabs(skew) > kTol) {
        for (int r = 0; r < 3; ++r)
            c1[r] -= skew * c0[r];
        if (std::sqrt(c1[0] * c1[0] + c1[1] * c1[1] + c1[2] * c1[2]) <= kTol) {
            const CPoint3f o = CPoint3f(static_cast<float>(c0[0]), static_cast<float>(c0[1]), static_cast<float>(c0[2]))
                                   .CalcOrthogonalDir();
            c1[0] = o.x;
            c1[1] = o.y;
            c1[2] = o.z;
        }
        NormaliseColumn(M, 1, c1[0], c1[1], c1[2]);
        for (int r = 0; r < 3; ++r)
            c1[r] = M.m[r][1];
    }
    SetColumn(M, 2, c0[1] * c1[2] - c0[2] * c1[1], c0[2] * c1[0] - c0[0] * c1[2], c0[0] * c1[1] - c0[1] * c1[0]);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputeOrientedBoundingBox(CVector* pSide1, CVector* pSide2, CVector* pSide3) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeOrientedBoundingBox";
    VUZ_FRAME_BEGIN(kFunc)
    CVector* const sides[3] = {pSide1, pSide2, pSide3};
    static constexpr const char* kNames[3] = {"pSide1", "pSide2", "pSide3"};
    for (int k = 0; k < 3; ++k)
        if (!sides[k])
            VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, kNames[k], "Null Pointer");
    if (m_pointSet.GetNumPts() == 0)
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED_15, kFunc, "", "Point contains no points.");
    CMatrix3 axes;
    ComputePrincipalAxes(&axes);
    const CPoint3f g = m_pointSet.GetCenMass();
    CPoint3d axis[3];
    double lo[3] = {0.0, 0.0, 0.0}, hi[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < 3; ++k)
        axis[k] = axes.GetCol(k);
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i) {
            const CPoint3f p = section.get_Pts(i) - g;
            for (int k = 0; k < 3; ++k) {
                const CPoint3d& a = axis[k];
                const double t = (p.x * a.x + p.y * a.y + p.z * a.z) / (a.x * a.x + a.y * a.y + a.z * a.z);
                if (t < lo[k])
                    lo[k] = t;
                else if (t > hi[k])
                    hi[k] = t;
            }
        }
    }
    CPoint3f corner = g;
    for (int k = 0; k < 3; ++k) {
        const CPoint3f unit = CPoint3f(static_cast<float>(axis[k].x), static_cast<float>(axis[k].y),
                                       static_cast<float>(axis[k].z))
                                  .GetNormalised();
        corner = corner + unit * static_cast<float>(lo[k]);
    }
    for (int k = 0; k < 3; ++k) {
        CVector& v = *sides[k];
        v.m_Origin = CPoint3d(corner);
        v.m_Direction = axis[k].GetNormalised();
        v.m_dMagnitude = hi[k] - lo[k];
    }
    VUZ_FRAME_END
}

namespace {

// The n points nearest a line, farthest first: distances and pointers into the point set, kept
// sorted by shifting so that no point costs an allocation.
class CNearestToLine {
public:
    CNearestToLine(const CPointSet& ps, const CPoint3f& origin, const CPoint3f& dir, int n)
        : m_dist(n), m_pts(n), m_n(n)
    {
        for (int s = 0; s < ps.GetNumSec(); ++s) {
            const CPointSet_Section& section = ps.GetSection(s);
            for (int i = 0; i < section.GetNumPts(); ++i)
                Offer(&section.get_Pts(i), CDistance::PointToLine(section.get_Pts(i), origin, dir, nullptr));
        }
    }

    int Count() const { return m_n; }
    const CPoint3f& At(int i) const { return *m_pts[i]; }

private:
    void Offer(const CPoint3f* p, double d)
    {
        if (!m_pts[0]) {
            for (int j = m_n - 1; j >= 0; --j) {
                if (!m_pts[j]) {
                    Put(j, p, d);
                    return;
                }
                if (m_dist[j] > d) {
                    ShiftDown(j);
                    Put(j, p, d);
                    return;
                }
            }
            return;
        }
        if (!(d < m_dist[0]))
            return;
        int i = 1;
        while (i < m_n && m_dist[i] > d)
            ++i;
        ShiftDown(i - 1);
        Put(i - 1, p, d);
    }
    // Entries 1 ... last move to 0 ... last - 1; entry 0 is dropped.
    void ShiftDown(int last)
    {
        for (int k = 0; k < last; ++k) {
            m_dist[k] = m_dist[k + 1];
            m_pts[k] = m_pts[k + 1];
        }
    }
    void Put(int j, const CPoint3f* p, double d)
    {
        m_dist[j] = d;
        m_pts[j] = p;
    }

    CZPK_Array<double> m_dist;
    CZPK_Array<const CPoint3f*> m_pts;
    int m_n;
};

void CheckClusterSize(const CPointSet& ps, int n, const char* function)
{
    if (ps.GetNumPts() <= n)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "", " Not enough points to perform this operation. ");
}

} // namespace

CPoint3f CPointSet_Analyse::ComputeClusterCentreOfMass(CPoint3f lineOrigin, CPoint3f lineDir, int n) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClusterCentreOfMass";
    VUZ_FRAME_BEGIN(kFunc)
    CheckClusterSize(m_pointSet, n, kFunc);
    const CNearestToLine cluster(m_pointSet, lineOrigin, lineDir, n);
    CPoint3f sum(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < cluster.Count(); ++i)
        sum = sum + cluster.At(i);
    sum /= static_cast<float>(n);
    return sum;
    VUZ_FRAME_END
}

CPoint3f CPointSet_Analyse::ComputeClusterMedian(CPoint3f lineOrigin, CPoint3f lineDir, int n) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClusterMedian";
    VUZ_FRAME_BEGIN(kFunc)
    CheckClusterSize(m_pointSet, n, kFunc);
    const CNearestToLine cluster(m_pointSet, lineOrigin, lineDir, n);
    double tmin = CIntersect::LineParameterOfPoint(cluster.At(0), lineOrigin, lineDir), tmax = tmin;
    for (int i = 1; i < cluster.Count(); ++i) {
        const double t = CIntersect::LineParameterOfPoint(cluster.At(i), lineOrigin, lineDir);
        if (t < tmin)
            tmin = t;
        if (t > tmax)
            tmax = t;
    }
    const float mid = static_cast<float>(tmin + (tmax - tmin) * 0.5);
    return lineOrigin + lineDir * mid;
    VUZ_FRAME_END
}

// ---- areas and properties ----

namespace {

// The coordinate-plane area of the first section's outline on components (iu, iv): edge terms in
// double, summed in float.
float PlaneArea(const CPointSet& ps, int iu, int iv)
{
    const CPointSet_Section* s = ps.GetHead();
    if (!s || s->GetNumPts() < 3)
        return 0.0f;
    const int n = s->GetNumPts();
    const CPoint3f* p = s->get_Pts();
    auto term = [&](const CPoint3f& a, const CPoint3f& b) {
        return 0.5 * (static_cast<double>(a.v(iu)) * b.v(iv) - static_cast<double>(b.v(iu)) * a.v(iv));
    };
    float sum = 0.0f;
    for (int i = 1; i < n; ++i)
        sum += term(p[i - 1], p[i]);
    if (p[n - 1] != p[0])
        sum += term(p[n - 1], p[0]);
    return sum;
}

} // namespace

float CPointSet_Analyse::ComputePolygonAreaXY() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputePolygonAreaXY")
    return PlaneArea(m_pointSet, 0, 1);
    VUZ_FRAME_END
}

float CPointSet_Analyse::ComputePolygonAreaYZ() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputePolygonAreaYZ")
    return PlaneArea(m_pointSet, 1, 2);
    VUZ_FRAME_END
}

float CPointSet_Analyse::ComputePolygonAreaZX() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputePolygonAreaZX")
    return PlaneArea(m_pointSet, 2, 0);
    VUZ_FRAME_END
}

bool CPointSet_Analyse::ComputePolygonXYAntiClockWinding() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputePolygonXYAntiClockWinding")
    return ComputePolygonAreaXY() > 0.0f;
    VUZ_FRAME_END
}

float CPointSet_Analyse::ComputePolygonAreaInPlane(CPoint3f normal) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputePolygonAreaInPlane")
    if (m_pointSet.GetNumSec() > 1)
        Output.Warning("CPointSet_Analyse::PolygonArea should not be used on multiple sections");
    CPoint3f sum;
    const CPoint3f* prev = nullptr;
    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        const CPointSet_Section& s = m_pointSet.GetSection(k);
        for (int i = 0; i < s.GetNumPts(); ++i) {
            const CPoint3f& p = s.get_Pts(i);
            if (prev)
                sum += CVectorOps::Cross(*prev, p);
            prev = &p;
        }
    }
    // The range-checked accesses refuse a point set without a first point.
    const CPointSet_Section& first = m_pointSet.GetSection(0);
    const CPoint3f& p0 = first.get_Pts(0);
    const CPoint3f& pn = first.get_Pts(first.GetNumPts() - 1);
    if (pn != p0)
        sum += CVectorOps::Cross(pn, p0);
    normal.Normalise();
    return static_cast<float>(0.5 * CVectorOps::Dot(sum, normal));
    VUZ_FRAME_END
}

bool CPointSet_Analyse::IsRegularPointSet() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::IsRegularPointSet")
    const int sections = m_pointSet.GetNumSec();
    if (sections < 2)
        return false;
    const int n = m_pointSet.GetSection(0).GetNumPts();
    for (int k = 1; k < sections; ++k)
        if (m_pointSet.GetSection(k).GetNumPts() != n)
            return false;
    return true;
    VUZ_FRAME_END
}

bool CPointSet_Analyse::ContainsData(uint32_t mask) const
{
    VUZ_FRAME_TRACE_UNTIMED("VUZ::CPointSet_Analyse::ContainsData")
    // The kinds examined: every bit up to 0x400 but the closest-vertex pointers.
    constexpr uint32_t kExamined = PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_CUV | PTS_DATA_CPT | PTS_DATA_CNM |
                                   PTS_DATA_COL | PTS_DATA_ERR | PTS_DATA_VEL | PTS_DATA_STA | PTS_DATA_IND;
    if (m_pointSet.GetNumPts() == 0)
        return false;
    const uint32_t wanted = mask & kExamined;
    return (static_cast<uint32_t>(m_pointSet.GetHead()->FindFlags()) & wanted) == wanted;
}

int CPointSet_Analyse::GetApproxSize() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::GetApproxSize")
    const int64_t bytes = static_cast<int64_t>(m_pointSet.GetApproxSize()) + static_cast<int64_t>(sizeof(CPointSet));
    return bytes > INT32_MAX ? INT32_MAX : static_cast<int>(bytes);
    VUZ_FRAME_END
}

// ---- closest points ----

namespace {

constexpr double kFar = 1e9;

void CheckNull(const void* p, const char* function, const char* param)
{
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, param, "Null Pointer");
}

void CheckDirection(const CPoint3f& dir, const char* function, const char* param)
{
    if (!CMisc::IsValidDirection(dir))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, function, param, "Invalid direction");
}

// The first point of the set, in global order, with the strictly smallest distance below 1e9; its
// global index, or -1.
template <class Distance>
int NearestPoint(const CPointSet& ps, Distance distance)
{
    double best = kFar;
    int found = -1;
    int g = 0;
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        const CPointSet_Section& s = ps.GetSection(k);
        for (int i = 0; i < s.GetNumPts(); ++i, ++g) {
            const double d = distance(s.get_Pts(i));
            if (d < best) {
                best = d;
                found = g;
            }
        }
    }
    return found;
}

// Writes the point of global index g and, when the set holds normals and a pointer is given, its
// normal; nothing for -1.
void WriteFound(const CPointSet& ps, const CPointSet_Analyse& analyse, int g, CPoint3f* pPt, CPoint3f* pNormal)
{
    if (g < 0)
        return;
    const CPoint3f p = ps.get_Pts(g);
    if (pNormal && analyse.ContainsData(PTS_DATA_NMS))
        *pNormal = ps.get_Nms(g);
    *pPt = p;
}

} // namespace

void CPointSet_Analyse::ComputeClosestPointToPoint(CPoint3f point, CPoint3f* pClosestPt, CPoint3f* pClosestNormal) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClosestPointToPoint";
    VUZ_FRAME_BEGIN(kFunc)
    CheckNull(pClosestPt, kFunc, "pClosestPt");
    const int g = NearestPoint(m_pointSet, [&](const CPoint3f& p) { return PointDistance(p, point); });
    WriteFound(m_pointSet, *this, g, pClosestPt, pClosestNormal);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputeClosestPointToLine(CPoint3f ptOnLine, CPoint3f lineDir, int* p_sec_index,
                                                  int* p_pt_index) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClosestPointToLine";
    VUZ_FRAME_BEGIN(kFunc)
    CheckDirection(lineDir, kFunc, "lineDir");
    CheckNull(p_sec_index, kFunc, "p_sec_index");
    CheckNull(p_pt_index, kFunc, "p_pt_index");
    const int g = NearestPoint(m_pointSet, [&](const CPoint3f& p) {
        return CDistance::PointToLine(p, ptOnLine, lineDir, nullptr);
    });
    if (g >= 0)
        m_pointSet.GetLocalFromGlobalIndices(g, *p_sec_index, *p_pt_index);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputeClosestPointToLine(CPoint3f ptOnLine, CPoint3f lineDir, CPoint3f* pClosestPt,
                                                  CPoint3f* pClosestNormal) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClosestPointToLine";
    VUZ_FRAME_BEGIN(kFunc)
    CheckDirection(lineDir, kFunc, "lineDir");
    CheckNull(pClosestPt, kFunc, "pClosestPt");
    const int g = NearestPoint(m_pointSet, [&](const CPoint3f& p) {
        return CDistance::PointToLine(p, ptOnLine, lineDir, nullptr);
    });
    WriteFound(m_pointSet, *this, g, pClosestPt, pClosestNormal);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputeClosestPointToLine(const CLine3f& line, int* p_sec_index, int* p_pt_index) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputeClosestPointToLine")
    ComputeClosestPointToLine(line.get_PtOnLine(), line.get_Direction(), p_sec_index, p_pt_index);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputeClosestPointToLine(const CLine3f& line, CPoint3f* pClosestPt,
                                                  CPoint3f* pClosestNormal) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputeClosestPointToLine")
    ComputeClosestPointToLine(line.get_PtOnLine(), line.get_Direction(), pClosestPt, pClosestNormal);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputeClosestPointsBetweenSections(int section1_index, int section2_index,
                                                            int* p_closest_pt1_index, int* p_closest_pt2_index) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClosestPointsBetweenSections";
    VUZ_FRAME_BEGIN(kFunc)
    const int last = m_pointSet.GetNumSec() - 1;
    if (section1_index < 0 || section1_index > last)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "section1_index", "Parameter out of range");
    if (section2_index < 0 || section2_index > last)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "section2_index", "Parameter out of range");
    CheckNull(p_closest_pt1_index, kFunc, "p_closest_pt1_index");
    CheckNull(p_closest_pt2_index, kFunc, "p_closest_pt2_index");
    const CPointSet_Section& first = m_pointSet.GetSection(section1_index);
    const CPointSet_Section& second = m_pointSet.GetSection(section2_index);
    const CClosestPointVector search(second.get_Pts(), second.GetNumPts(), 0);
    float best = static_cast<float>(kFar);
    for (int i = 0; i < first.GetNumPts(); ++i) {
        const CPoint3f& p = first.get_Pts(i);
        const int j = search.FindClosestQuick(p, nullptr);
        const float d = static_cast<float>(PointDistance(p, second.get_Pts(j)));
        if (d < best) {
            best = d;
            *p_closest_pt1_index = i;
            *p_closest_pt2_index = j;
        }
    }
    VUZ_FRAME_END
}

CPoint3f CPointSet_Analyse::ComputeFarthestPointAlongDirection(CPoint3f dir)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeFarthestPointAlongDirection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckDirection(dir, kFunc, "dir");
    // The farthest point is the nearest under the negated projection (best -1e9 becoming 1e9).
    const CPoint3f origin;
    const int g = NearestPoint(m_pointSet, [&](const CPoint3f& p) {
        return -CIntersect::LineParameterOfPoint(p, origin, dir);
    });
    return g < 0 ? CPoint3f() : m_pointSet.get_Pts(g);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputeClosestIndices(const CPoint3f* pts1, int num_pts1, const CPoint3f* pts2, int num_pts2,
                                              CZPK_Array<sAnchor>* pAnchors, bool* pSameDirection)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClosestIndices";
    VUZ_FRAME_BEGIN(kFunc)
    CheckNull(pAnchors, kFunc, "pAnchors");
    // Entries of a left-out closing point stay -1 and take no part.
    CZPK_Array<int> toSecond(num_pts1 > 0 ? num_pts1 : 0), toFirst(num_pts2 > 0 ? num_pts2 : 0);
    toSecond.Set(-1);
    toFirst.Set(-1);
    CAnchorPoints::ComputeClosestIndices(pts1, num_pts1, pts2, num_pts2, toSecond.GetArray(), toFirst.GetArray());
    CAnchorPoints::ComputeAnchors(toSecond.GetArray(), num_pts1, toFirst.GetArray(), pAnchors, pSameDirection);
    VUZ_FRAME_END
}

// ---- registration transform ----

bool CPointSet_Analyse::ComputeTransformationMatrix(CMatrix4* pMatrix, double max_dist) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeTransformationMatrix";
    VUZ_FRAME_BEGIN(kFunc)
    CheckNull(pMatrix, kFunc, "pMatrix");
    CZPK_Array<CPoint3f> pts, closest;
    if (max_dist == kFar) {
        m_pointSet.Extract.PointArray(&pts, true);
        m_pointSet.Extract.ClosestPointArray(&closest, true);
    } else {
        const double limit = max_dist * max_dist;
        CZPK_Array<CPoint3f> allPts, allClosest;
        m_pointSet.Extract.PointArray(&allPts, true);
        m_pointSet.Extract.ClosestPointArray(&allClosest, true);
        pts.SetMemStep(allPts.Count());
        closest.SetMemStep(allPts.Count());
        for (int i = 0; i < allPts.Count(); ++i) {
            if (DistanceSquared(allPts[i], allClosest[i]) < limit) {
                pts.PushBack(allPts[i]);
                closest.PushBack(allClosest[i]);
            }
        }
    }
    const int n = pts.Count();
    if (n < 3) {
        Output.Warning("Too few points included for CalcTransformationMatrix(...)");
        return false;
    }
    return ComputeBestFitTransform(pts.GetArray(), closest.GetArray(), n, pMatrix);
    VUZ_FRAME_END
}

// ---- parameterisation ----

// CheckSpace starts every status value again at 0; the measures keep the points' flags across it,
// so that flagged points stay flagged for the fits that follow.
void CPointSet_Analyse::CheckSpaceKeepingFlags(CPointSet& ps, unsigned long mask)
{
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        CPointSet_Section& s = ps.GetSection(k);
        const int n = s.GetNumPts();
        if (!s.get_Sta()) {
            s.CheckSpace(n, mask);
            continue;
        }
        const CZPK_Array<short> flags(n, s.get_Sta());
        s.CheckSpace(n, mask);
        for (int i = 0; i < n; ++i)
            if (flags[i] != 0)
                s.set_Sta(i, flags[i]);
    }
}

namespace {

// Runs the body with the progress bar shown, and removes it however the body ends.
class CProgressScope {
public:
    explicit CProgressScope(int steps) { Output.ShowProgressBar(0, steps, 1); }
    ~CProgressScope() { Output.RemoveProgressBar(); }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
};

// The sum of a section's chords, each rounded to float, added in double.
double ChordSum(const CPointSet_Section& s)
{
    double total = 0.0;
    for (int k = 0; k + 1 < s.GetNumPts(); ++k)
        total += static_cast<float>(PointDistance(s.get_Pts(k), s.get_Pts(k + 1)));
    return total;
}

} // namespace

void CPointSet_Analyse::ParameteriseLinearDistance()
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ParameteriseLinearDistance";
    VUZ_FRAME_BEGIN(kFunc)
    const int sections = m_pointSet.GetNumSec();
    CZPK_Array<double> totals(sections);
    for (int k = 0; k < sections; ++k) {
        totals[k] = ChordSum(m_pointSet.GetSection(k));
        if (totals[k] == 0.0)
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "chordal_dist", "The chordal distance calculated is invalid. ");
    }
    CheckSpaceKeepingFlags(m_pointSet, PTS_DATA_CUV);
    for (int k = 0; k < sections; ++k) {
        CPointSet_Section& s = m_pointSet.GetSection(k);
        const int n = s.GetNumPts();
        const double T = totals[k];
        float u = 0.0f;
        s.set_CUV(0, CPoint2f(0.0f, 0.0f));
        for (int i = 1; i + 1 < n; ++i) {
            const float chord = static_cast<float>(PointDistance(s.get_Pts(i - 1), s.get_Pts(i)));
            u = static_cast<float>(u + chord / T);
            s.set_CUV(i, CPoint2f(u, 0.0f));
        }
        s.set_CUV(n - 1, CPoint2f(1.0f, 0.0f));
    }
    VUZ_FRAME_END
}

double CPointSet_Analyse::ClosestToSurface(const CNURBS_Surface& surface, const CPoint3f& p, bool refine, CPoint2f* uv,
                                           CPoint3f* closest, CPoint3f* normal)
{
    *uv = refine ? surface.Analyse.ComputeClosestUV(p, *uv) : surface.Analyse.ComputeClosestUV(p);
    *closest = surface.Analyse.ComputePointAtUV(uv->u, uv->v, normal);
    return CIntersect::LineParameterOfPoint(p, *closest, *normal);
}

void CPointSet_Analyse::ParameteriseFromSurface(const CNURBS_Surface& surface)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ParameteriseFromSurface")
    surface.Validate();
    const bool refine = m_pointSet.Cache.IsLastRegisteredSurface(&surface);
    CheckSpaceKeepingFlags(m_pointSet, PTS_DATA_CUV | PTS_DATA_CPT | PTS_DATA_CNM | PTS_DATA_CLOSEST_VERTEX |
                                           PTS_DATA_ERR);
    CDiagnostics clock;
    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        CPointSet_Section& s = m_pointSet.GetSection(k);
        for (int i = 0; i < s.GetNumPts(); ++i) {
            CPoint2f uv = s.get_CUV(i);
            CPoint3f closest, normal;
            const double error = ClosestToSurface(surface, s.get_Pts(i), refine, &uv, &closest, &normal);
            s.set_CUV(i, uv);
            s.set_CPt(i, closest);
            s.set_CNm(i, normal);
            s.set_Err(i, error);
        }
    }
    clock.ShowClock("Time taken for registration = ");
    m_pointSet.Cache.SetLastRegisteredSurface(&surface);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ParameteriseFromCurve(const CNURBS_Curve& curve)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ParameteriseFromCurve")
    curve.Validate();
    const bool refine = m_pointSet.Cache.IsLastRegisteredCurve(&curve);
    CheckSpaceKeepingFlags(m_pointSet, PTS_DATA_CUV | PTS_DATA_CPT | PTS_DATA_CLOSEST_VERTEX | PTS_DATA_ERR);
    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        CPointSet_Section& s = m_pointSet.GetSection(k);
        for (int i = 0; i < s.GetNumPts(); ++i) {
            CPoint3f p = s.get_Pts(i);
            float u = s.get_CUV(i).u;
            if (refine)
                curve.CalcClosestU(&p, &u, &u);
            else
                u = curve.Analyse.ComputeClosestUToPoint(p);
            const CPoint3f closest = curve.Analyse.ComputePoint(u);
            s.set_CUV(i, CPoint2f(u, -1.0f));
            s.set_CPt(i, closest);
            s.set_Err(i, PointDistance(p, closest));
        }
    }
    m_pointSet.Cache.SetLastRegisteredCurve(&curve);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ParameteriseFromSpineCurve(const CNURBS_Curve& spine)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ParameteriseFromSpineCurve")
    // The frames start from the first point: refused before anything is written.
    const CPoint3f q = m_pointSet.GetSection(0).get_Pts(0);
    ParameteriseFromCurve(spine);

    constexpr int kSamples = 100;
    const float s = static_cast<float>(spine.GetStartU());
    const float e = static_cast<float>(spine.GetEndU());
    const float step = (e - s) / (kSamples - 1);
    CZPK_Array<float> at(kSamples);
    CZPK_Array<CPoint3f> T(kSamples), R(kSamples), S(kSamples);
    for (int k = 0; k < kSamples; ++k) {
        const float p = s + k * step;
        at[k] = p > e ? e : p;
        T[k] = spine.Analyse.ComputeTangent(at[k]).GetNormalised();
    }
    // Reference vectors carried along the tangents without twist; side vectors T x R.
    R[0] = CVectorOps::Cross(T[0], q).GetNormalised();
    S[0] = CVectorOps::Cross(T[0], R[0]);
    for (int k = 1; k < kSamples; ++k) {
        const double d = CVectorOps::Dot(T[k - 1].GetNormalised(), T[k].GetNormalised());
        CPoint3f r = R[k - 1];
        if (-1.0 < d && d < 1.0) {
            CMatrix3 turn;
            turn.Rotate(CVectorOps::Cross(T[k - 1], T[k]).GetNormalised(), std::acos(d));
            r *= turn;
        }
        R[k] = r;
        S[k] = CVectorOps::Cross(T[k], R[k]);
    }

    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        CPointSet_Section& sec = m_pointSet.GetSection(k);
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            const float u = sec.get_CUV(i).u;
            int j = kSamples - 1;
            if (u <= s) {
                j = 0;
            } else if (u < e) {
                for (int m = 0; m < kSamples; ++m)
                    if (at[m] > u) {
                        j = m;
                        break;
                    }
            }
            const CPoint3f w = (sec.get_CPt(i) - sec.get_Pts(i)).GetNormalised();
            const double A = CAngle::DotProdToRadians(CVectorOps::Dot(w, R[j].GetNormalised())) / (2.0 * M_PI);
            const double B = CAngle::DotProdToRadians(CVectorOps::Dot(w, S[j].GetNormalised())) / M_PI;
            sec.set_CUV(i, CPoint2f(u, static_cast<float>(B < 0.5 ? A : 1.0 - A)));
        }
    }
    VUZ_FRAME_END
}

// ---- error measures ----

namespace {

// Every point's error from the measure, in section and point order.
template <class Measure>
void SetErrors(CPointSet& ps, Measure measure)
{
    CPointSet_Analyse::CheckSpaceKeepingFlags(ps, PTS_DATA_ERR);
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        CPointSet_Section& s = ps.GetSection(k);
        for (int i = 0; i < s.GetNumPts(); ++i)
            s.set_Err(i, measure(s.get_Pts(i)));
    }
}

void CheckSingleSection(const CPointSet& ps, const char* function)
{
    if (ps.GetNumSec() != 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "m_pointSet.GetNumSec()", "Parameter out of range");
}

} // namespace

// The segment nearest to one point so far: the working record of ErrorFromLines.
struct LineClosest {
    const CLineSegment3f* m_pLine = nullptr;
    const CPoint3f* m_pPoint = nullptr;
    double m_dBestSq = kFar;
};

void CPointSet_Analyse::ErrorFromPoint(CPoint3f point)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromPoint")
    SetErrors(m_pointSet, [&](const CPoint3f& p) { return PointDistance(p, point); });
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromPlane(const CPlane3f& plane)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromPlane")
    const CPoint3f origin = plane.GetOrigin();
    const CPoint3f normal = plane.GetNormal();
    SetErrors(m_pointSet, [&](const CPoint3f& p) { return CIntersect::LineParameterOfPoint(p, origin, normal); });
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromLine(CPoint3f ptOnLine, CPoint3f lineDir)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromLine")
    SetErrors(m_pointSet, [&](const CPoint3f& p) { return CDistance::PointToLine(p, ptOnLine, lineDir, nullptr); });
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromLine(const CLine3f& line)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromLine")
    ErrorFromLine(line.get_PtOnLine(), line.get_Direction());
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromLines(const CLineSet& lines)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ErrorFromLines";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSingleSection(m_pointSet, kFunc);
    CheckSpaceKeepingFlags(m_pointSet, PTS_DATA_PTS | PTS_DATA_CPT | PTS_DATA_ERR);
    CPointSet_Section& s = m_pointSet.GetSection(0);
    const int n = s.GetNumPts();
    const CProgressScope progress(n);
    CZPK_Array<LineClosest> records(n);
    for (int i = 0; i < n; ++i) {
        LineClosest& r = records[i];
        r.m_pPoint = &s.get_Pts(i);
        // A point with no segment nearer than sqrt(1e9) is its own closest point.
        CPoint3f foot = *r.m_pPoint;
        for (int j = 0; j < lines.GetNumLines(); ++j) {
            const CLineSegment3f& line = lines.get_Lines(j);
            CPoint3f f;
            const double d = CDistance::PointToLineSegSq(*r.m_pPoint, line.start, line.end, &f);
            if (d < r.m_dBestSq) {
                r.m_dBestSq = d;
                r.m_pLine = &line;
                foot = f;
            }
        }
        s.set_Err(i, std::sqrt(r.m_dBestSq));
        s.set_CPt(i, foot);
        Output.StepProgressBar();
    }
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromPoints(const CPointSet& target)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ErrorFromPoints";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSingleSection(m_pointSet, kFunc);
    // Built first: a target without points is refused before anything is written.
    const CPointSet_Section* head = target.GetHead();
    const CPoint3f* targetPts = head ? head->get_Pts() : nullptr;
    const CClosestPointVector search(targetPts, head ? head->GetNumPts() : 0, 0);
    CheckSpaceKeepingFlags(m_pointSet, PTS_DATA_PTS | PTS_DATA_CPT | PTS_DATA_ERR);
    CPointSet_Section& s = m_pointSet.GetSection(0);
    const int n = s.GetNumPts();
    const CProgressScope progress(n);
    for (int i = 0; i < n; ++i) {
        const CPoint3f p = s.get_Pts(i);
        const CPoint3f& q = targetPts[search.FindClosestQuick(p.x, p.y, p.z, nullptr)];
        s.set_CPt(i, q);
        s.set_Err(i, PointDistance(p, q));
        Output.StepProgressBar();
    }
    VUZ_FRAME_END
}

namespace {

void MeasureTriangulation(CPointSet& ps, const CTriangulation& mesh)
{
    CHaltUpdate halt;
    // The range-checked accesses refuse a mesh without points or triangles before anything is made.
    (void)mesh.get_Pts(0);
    (void)mesh.get_Tris(0);
    // Every triangle is a candidate: a walk from the nearest vertex's triangles can stop on a
    // triangle whose neighbours are all farther while another part of the mesh is nearer.
    const CTriangle* tris = mesh.get_Tris();
    const CTriangleBoxTree tree(tris, mesh.GetNumTris());
    CDiagnostics clock;
    CPointSet_Analyse::CheckSpaceKeepingFlags(ps, PTS_DATA_PTS | PTS_DATA_CPT | PTS_DATA_ERR | PTS_DATA_IND);
    const CProgressScope progress(ps.GetNumSec());
    int hint = -1;
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        CPointSet_Section& s = ps.GetSection(k);
        const short* flags = s.get_Sta();
        for (int i = 0; i < s.GetNumPts(); ++i) {
            const CPoint3f p = s.get_Pts(i);
            if (flags && flags[i] != 0) {
                s.set_Err(i, 0.0);
                s.set_CPt(i, p);
                continue;
            }
            // Neighbouring points come in runs: the last answer bounds the next search.
            hint = tree.FindNearest(p, nullptr, hint);
            if (hint < 0)
                continue; // no triangle has all its corners
            const CTriangle* tri = tris + hint;
            CPoint3f foot;
            double best = CDistance::PointToTriangle(p, *tri, &foot, nullptr);
            double bestAbs = std::fabs(best);
            const CTriangle* final =
                mesh.Analyse.ComputeClosestTriangleToPointWithCorrectSign(p, *tri, &best, &bestAbs);
            s.set_Ind(i, mesh.Analyse.GetTriangleIndex(final));
            s.set_Err(i, best);
            s.set_CPt(i, foot);
        }
        Output.StepProgressBar();
    }
    clock.ShowClock("Time taken for error analysis = ");
}

} // namespace

void CPointSet_Analyse::ErrorFromTriangulation(const CTriangulation& mesh)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromTriangulation")
    MeasureTriangulation(m_pointSet, mesh);
    // The writes sent no notices: the point set's error statistics are told once.
    m_pointSet.OnErrorModify();
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromSurface(const CNURBS_Surface& surface)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromSurface")
    ParameteriseFromSurface(surface);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromCurve(const CNURBS_Curve& curve)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromCurve")
    ParameteriseFromCurve(curve);
    VUZ_FRAME_END
}

} // namespace VUZ
