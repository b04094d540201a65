// The analysis of a point set: principal axes, the oriented box, cluster centres, areas and
// properties. Closest points, parameterisation and error values are in the PointSet_Analyse_*.cpp
// files beside this one.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"

#include <climits>
#include <cmath>
#include <utility>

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

namespace VUZ {

namespace {

// An absolute tolerance. ComputePrincipalAxes can use it on its sums only because it first scales
// the offsets to a fixed order of size.
constexpr double kTol = 1e-6;
constexpr const char* kAxesFunction = "VUZ::CPointSet_Analyse::ComputePrincipalAxes";

bool Zero(double x) { return CMisc::IsZero(x, kTol); }

// Being noreturn, it lets the solver branches go on to read their roots without an else after a
// failed count.
[[noreturn]] void Unsolvable(const char* message) { VUZ_THROW_P(ZPK_UNHANDLED, kAxesFunction, "", message); }

void SetColumn(CMatrix3& m, int k, double x, double y, double z)
{
    m.m[0][k] = x;
    m.m[1][k] = y;
    m.m[2][k] = z;
}

// Divides by the length unchecked, so the caller must pass at least one component that is not
// zero.
void NormaliseColumn(CMatrix3& m, int k, double x, double y, double z)
{
    const double len = std::sqrt(x * x + y * y + z * z);
    SetColumn(m, k, x / len, y / len, z / len);
}

} // namespace

// Builds the inertia tensor about the centre of mass, finds its eigenvectors and writes them as
// unit columns, ordered by rising moment and right-handed. Tensors with two or three vanishing
// products take shorter branches, since the general formulas divide by those products.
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
    // With the last point 5 away from the centre the scale is 0.005, and that offset becomes 1000.
    // One common factor changes the size of the tensor but not its eigenvectors, so the axes need
    // no scaling back.
    double scale = last / 1000.0;
    if (!(scale > 0.0) || !std::isfinite(scale))
        scale = farthest > 0.0 && std::isfinite(farthest) ? farthest / 1000.0 : 1.0;
    const float s = static_cast<float>(scale);

    // a, b and c are the moments about x, y and z; d, e and f are the sums of yz, xz and xy. The
    // tensor has rows (a, -f, -e), (-f, b, -d), (-e, -d, c), and the signs in the formulas below
    // follow from that.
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

    // With no products left the tensor is already diagonal and the coordinate axes are principal.
    // Equal moments only bring a warning, because any direction in that plane would serve as well.
    if (Zero(std::fabs(d) + std::fabs(e) + std::fabs(f))) {
        if (Zero(a - b))
            Output.Warning("Principal axes: uncertainty in alpha and beta");
        if (Zero(a - c))
            Output.Warning("Principal axes: uncertainty in alpha and gamma");
        if (Zero(b - c))
            Output.Warning("Principal axes: uncertainty in beta and gamma");
        M.SetIdentity();
    } else if (Zero(std::fabs(e) + std::fabs(f))) {
        // x separates, leaving a 2 x 2 problem in y and z; coefficients run from the constant term
        // upwards. The discriminant (b - c)^2 + 4d^2 is positive as d is not zero, so two roots
        // are expected. For b = c = 2, d = 1 the roots are 1 and 3, giving directions (0, 1, 1)
        // and (0, -1, 1) before normalising.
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
        // The characteristic cubic, constant term first, which is minus the determinant. For a = b
        // = c = 4 and d = e = f = 1 the coefficients are -50, 45, -12, 1 and the roots 2, 5, 5.
        double coef[4] = {-(a * b * c - a * d * d - b * e * e - c * f * f - 2.0 * d * e * f),
                          a * b + b * c + c * a - d * d - e * e - f * f, -(a + b + c), 1.0};
        double root[3];
        if (CSolvers::SolveCubic(coef, root) != 3)
            Unsolvable("Principal axes: zero inertial product");
        // Compares the roots cyclically: 0 with 1, 1 with 2, 2 with 0. Roots 2, 5, 5 give one pair
        // and leave the 2 unmarked. Two or more pairs mean that all three count as equal, and then
        // any frame is principal.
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
                // A repeated root has a whole plane of eigenvectors and no single one to solve
                // for; its two columns are built from v after the loop.
                if (marked[k])
                    continue;
                // Solves (tensor - root) * (x, y, z) = 0 by setting one component to 1. Each
                // attempt is used only if its own divisors are not zero. For a = b = c = 4, d = e
                // = f = 1 and root 2, ap = bp = cp = 2: y = 1, x = (1 + 2) / (4 - 1) = 1, z = (2 -
                // 1) / 1 = 1.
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
                // Any two perpendicular directions square to v will do for the equal pair. v along
                // x would need e = f = 0, which an earlier branch has taken, so the cross product
                // does not vanish.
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
    // Uses the unscaled offsets and needs unit columns: the squared distance from an axis is |p|^2
    // - (p . axis)^2. For (3, 4, 0) about x that is 25 - 9 = 16.
    for (int i = 0; i < total; ++i) {
        const CPoint3f p = m_pointSet.get_Pts(i) - g;
        const double sq = static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y +
                          static_cast<double>(p.z) * p.z;
        for (int k = 0; k < 3; ++k) {
            const double dot = p.x * M.m[0][k] + p.y * M.m[1][k] + p.z * M.m[2][k];
            moment[k] += sq - dot * dot;
        }
    }
    // The moments are swapped together with their columns; otherwise the second comparison would
    // judge the wrong axis.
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
        // Takes away the part of c1 along c0: c0 = (1, 0, 0) and c1 = (0.6, 0.8, 0) have skew 0.6,
        // leaving (0, 0.8, 0), which is normalised to (0, 1, 0).
        for (int r = 0; r < 3; ++r)
            c1[r] -= skew * c0[r];
        // Nothing is left when the two columns were parallel; normalising would then divide by
        // almost zero, so a direction orthogonal to c0 is taken instead.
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
    // The third column is replaced by c0 x c1, because the column swaps and the free signs of
    // eigenvectors can leave a left-handed frame.
    SetColumn(M, 2, c0[1] * c1[2] - c0[2] * c1[1], c0[2] * c1[0] - c0[0] * c1[2], c0[0] * c1[1] - c0[1] * c1[0]);
    VUZ_FRAME_END
}

// Projects the points on the principal axes and returns three edge vectors that share one corner.
// As the axes come by rising moment, pSide1 follows the axis with the least moment, and for a flat
// cloud pSide3 is the normal, with a magnitude near zero.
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
    // Starting from 0 means lo <= 0 <= hi throughout, so the centre of mass lies within the
    // extents and a value can extend only one end, which is why else if is enough below.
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
    // Steps from the centre of mass to the low end of each axis. With projections from -2 to 3 the
    // corner goes back by 2 along that axis and the side gets magnitude 5.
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
    // Keeps pointers to points owned by ps, so ps must outlive this object and its points must
    // stay in place.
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
    // Dereferences without a check: each slot is filled only if the set holds at least n points,
    // which CheckClusterSize makes sure of beforehand.
    const CPoint3f& At(int i) const { return *m_pts[i]; }

private:
    // Slots fill from the back, and an empty slot 0 means there is still room. With n = 3,
    // distances 5, 2, 7 give (7, 5, 2). Then 3 beats the 7 in slot 0, which is dropped, and the
    // result is (5, 3, 2).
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
        // Slot 0 holds the farthest point kept, so this one comparison rejects most of a large
        // set. At equal distance the earlier point stays.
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

// Strictly more than n points are required: a set of 10 accepts n = 9 and refuses n = 10. It has
// to run before CNearestToLine is built.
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

// Returns the point of the line halfway between the extreme parameters of the cluster, not the
// middle value of a sorted list: parameters 2, 3 and 6 give 4. The result lies on the line and
// need not be a point of the set.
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
        // Half the cross product of the two position vectors, so the sum is a signed area,
        // positive for an anticlockwise outline. The square (0,0), (1,0), (1,1), (0,1) gives 0 +
        // 0.5 + 0.5 + 0 = 1.
        return 0.5 * (static_cast<double>(a.v(iu)) * b.v(iv) - static_cast<double>(b.v(iu)) * a.v(iv));
    };
    float sum = 0.0f;
    for (int i = 1; i < n; ++i)
        sum += term(p[i - 1], p[i]);
    // Closes an open outline. One that repeats its first point at the end already has this edge.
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
    // The order is z then x, not x then z: it keeps the cyclic order of the other two planes, so a
    // positive area means anticlockwise seen from +y. Swapping the indices would flip the sign.
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputePolygonAreaZX")
    return PlaneArea(m_pointSet, 2, 0);
    VUZ_FRAME_END
}

// Judges the first section only. An area of exactly zero, as with fewer than three points, gives
// false, the same answer as a clockwise outline.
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
    // Adds up the cross products of consecutive points, which is twice the vector area. The unit
    // square in XY gives (0, 0, 2), so the normal (0, 0, 1) yields 1 and the opposite normal -1.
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
    // Without unit length the result would grow with the normal. The parameter is a copy, so the
    // caller's vector keeps its length.
    normal.Normalise();
    return static_cast<float>(0.5 * CVectorOps::Dot(sum, normal));
    VUZ_FRAME_END
}

// True when there are at least two sections and all have the same number of points; a single
// section is not regular, whatever it holds.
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
    // Bits outside kExamined are dropped and cannot make the answer false. A set with points
    // therefore returns true for mask 0, while an empty set returns false for any mask. The flags
    // are read from the first section alone.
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

} // namespace VUZ
