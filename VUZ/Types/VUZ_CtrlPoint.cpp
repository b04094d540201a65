/*
 * Transforms, checks, compares and streams homogeneous control points. The stored x, y and z are
 * already multiplied by w, so work on the real position divides by w first. The in-place transform
 * stores straight into the fields and then calls Notify() once, while stream input fills the
 * fields without a notice.
 */
#include "VUZ/Types/VUZ_CtrlPoint.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace VUZ {

// Needs a nonzero weight. The stored point (2, 4, 6) with w = 2 stands for (1, 2, 3); a shift of
// 10 along x makes that (11, 2, 3), stored as (22, 4, 6) with w still 2.
CCtrlPoint& CCtrlPoint::operator*=(const CMatrix4& m)
{
    const double cx = x / w, cy = y / w, cz = z / w;
    double hx = cx * m.m[0][0] + cy * m.m[1][0] + cz * m.m[2][0] + m.m[3][0];
    double hy = cx * m.m[0][1] + cy * m.m[1][1] + cz * m.m[2][1] + m.m[3][1];
    double hz = cx * m.m[0][2] + cy * m.m[1][2] + cz * m.m[2][2] + m.m[3][2];
    const double h = cx * m.m[0][3] + cy * m.m[1][3] + cz * m.m[2][3] + m.m[3][3];
    // An affine matrix gives h = 1; a projective one needs this division, which is skipped when h
    // is 0.
    if (h != 0.0) {
        hx /= h;
        hy /= h;
        hz /= h;
    }
    x = w * hx;
    y = w * hy;
    z = w * hz;
    Notify();
    return *this;
}

CCtrlPoint CCtrlPoint::operator*(const CMatrix4& m) const
{
    CCtrlPoint r(*this);
    r *= m;
    Notify();
    return r;
}

void CCtrlPoint::Validate() const
{
    VUZ_FRAME_BEGIN("VUZ::CCtrlPoint::Validate")
    if (w == 0.0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "The Control Point's weight cannot be zero");
    VUZ_FRAME_END
}

CPoint3d CCtrlPoint::GetCartesianPt() const
{
    VUZ_FRAME_BEGIN("VUZ::CCtrlPoint::GetCartesianPt")
    Validate();
    const CPoint3f c(static_cast<float>(x / w), static_cast<float>(y / w), static_cast<float>(z / w));
    return CPoint3d(c);
    VUZ_FRAME_END
}

// Measures in stored weighted space: (1, 0, 0, 1) and (2, 0, 0, 2) are the same Cartesian point
// yet lie sqrt(2) apart.
double CCtrlPoint::CalcDist4DFrom(const CCtrlPoint& p) const
{
    VUZ_FRAME_BEGIN("VUZ::CCtrlPoint::CalcDist4DFrom")
    const double dx = x - p.x, dy = y - p.y, dz = z - p.z, dw = w - p.w;
    return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    VUZ_FRAME_END
}

int CCtrlPoint::Compare(const CCtrlPoint& other, double tolerance) const
{
    VUZ_FRAME_BEGIN("VUZ::CCtrlPoint::Compare")
    const double ma = GetCartesianPt().Mag();
    // GetCartesianPt refuses a zero weight for either point, so the divisions by w below do not
    // meet one.
    const double mb = other.GetCartesianPt().Mag();
    const double m = ma < mb ? mb : ma;
    const double a[3] = {x, y, z};
    const double b[3] = {other.x, other.y, other.z};
    for (int i = 0; i < 3; ++i) {
        // Positions are compared relative to the larger magnitude: x = 3 against x = 4, both
        // unweighted, gives 0.75 - 1 = -0.25. With both points at the origin this is NaN, both
        // tests fail and the weights decide.
        const double d = (a[i] / w) / m - (b[i] / other.w) / m;
        if (d > tolerance)
            return -1;
        if (d < -tolerance)
            return 1;
        // The weight difference is absolute and is tested right after x, so it outranks y and z.
        const double dw = w - other.w;
        if (dw > tolerance)
            return -1;
        if (dw < -tolerance)
            return 1;
    }
    return 0;
    VUZ_FRAME_END
}

std::ostream& operator<<(std::ostream& os, const CCtrlPoint& p)
{
    return os << p.x << ' ' << p.y << ' ' << p.z << ' ' << p.w;
}

std::istream& operator>>(std::istream& is, CCtrlPoint& p) { return is >> p.x >> p.y >> p.z >> p.w; }

} // namespace VUZ
