/*
 * Walks two arrays in step and keeps the largest per-element difference, with each public overload
 * handing its own measure to one shared template. The result starts at 0.0, so equal or empty
 * arrays give exactly 0.0.
 */
#include "VUZ/Entities/PointSet/Debug/ArrayDeviation.h"

#include "VUZ/Geometry/VUZ_VectorOps.h"

#include <cmath>

namespace VUZ {

namespace {

template <class T, class F>
double MaxDeviation(const CZPK_Array<T>& a, const CZPK_Array<T>& b, F&& difference)
{
    const int n = a.Count();
    // Tested before the loop because b is indexed with a's count.
    if (n != b.Count())
        return 1e9;
    double worst = 0.0;
    for (int i = 0; i < n; ++i) {
        const double d = difference(a[i], b[i]);
        if (d >= worst)
            worst = d;
    }
    return worst;
}

} // namespace

double MaxArrayDeviation(const CZPK_Array<double>& a, const CZPK_Array<double>& b)
{
    return MaxDeviation(a, b, [](double x, double y) { return std::fabs(x - y); });
}

double MaxArrayDeviation(const CZPK_Array<CPoint2f>& a, const CZPK_Array<CPoint2f>& b)
{
    return MaxDeviation(a, b, [](const CPoint2f& p, const CPoint2f& q) {
        // Widened to double first, so the subtraction does not round to float. For (1, 1) and (4,
        // 5) the result is sqrt(9 + 16) = 5.
        const double du = static_cast<double>(p.u) - q.u;
        const double dv = static_cast<double>(p.v) - q.v;
        return std::sqrt(du * du + dv * dv);
    });
}

double MaxArrayDeviation(const CZPK_Array<CPoint3f>& a, const CZPK_Array<CPoint3f>& b)
{
    return MaxDeviation(a, b, [](const CPoint3f& p, const CPoint3f& q) { return std::sqrt(DistanceSquared(p, q)); });
}

double MaxArrayAngleDeviation(const CZPK_Array<CPoint3f>& a, const CZPK_Array<CPoint3f>& b)
{
    return MaxDeviation(a, b, [](const CPoint3f& p, const CPoint3f& q) { return CAngle::FromTwoVecs(p, q); });
}

} // namespace VUZ
