// Small curves for the curve tests.
#pragma once

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"

#include <cmath>
#include <vector>

namespace curve_test {

// A curve with the given knots, order and stored (homogeneous) control points.
inline void Build(VUZ::CNURBS_Curve& c, const std::vector<double>& knots, int order,
                  const std::vector<VUZ::CCtrlPoint>& pts)
{
    c.CheckSpace(static_cast<unsigned>(pts.size()), static_cast<unsigned>(order));
    for (int i = 0; i < static_cast<int>(knots.size()); ++i)
        c.set_Knots(i, knots[static_cast<std::size_t>(i)]);
    for (int i = 0; i < static_cast<int>(pts.size()); ++i)
        c.set_CtrlPts(i, pts[static_cast<std::size_t>(i)]);
}

// The rational quadratic quarter circle of radius r about the origin in the xy plane, (r, 0) to (0, r).
inline void QuarterCircle(VUZ::CNURBS_Curve& c, double r)
{
    const double w = std::sqrt(0.5);
    Build(c, {0, 0, 0, 1, 1, 1}, 3, {{r, 0, 0, 1}, {r * w, r * w, 0, w}, {0, r, 0, 1}});
}

} // namespace curve_test

namespace curve_test {

// The knot vector as stored.
inline std::vector<double> Knots(const VUZ::CNURBS_Curve& c)
{
    std::vector<double> k;
    for (int i = 0; i < c.GetNumKnots(); ++i)
        k.push_back(c.get_Knots(i));
    return k;
}

// Knots, stored control points and flags, for telling whether an operation changed a curve.
struct Snapshot {
    std::vector<double> knots;
    std::vector<double> pts;
    bool closed = false, periodic = false;
    explicit Snapshot(const VUZ::CNURBS_Curve& c) : closed(c.IsClosed()), periodic(c.IsPeriodic())
    {
        for (int i = 0; i < c.GetNumKnots(); ++i)
            knots.push_back(c.get_Knots(i));
        for (int i = 0; c.GetNumKnots() > 0 && i < c.GetNumCtrl(); ++i) {
            const VUZ::CCtrlPoint& q = c.get_CtrlPts(i);
            pts.insert(pts.end(), {q.x, q.y, q.z, q.w});
        }
    }
    bool operator==(const Snapshot& o) const
    {
        return knots == o.knots && pts == o.pts && closed == o.closed && periodic == o.periodic;
    }
};

} // namespace curve_test
