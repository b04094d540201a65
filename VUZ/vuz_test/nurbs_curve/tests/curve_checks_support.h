// What the curve fact suites share: a member run from its menu row with its entities and output
// read back, digests, and sampled distances to a curve that lean on no closest-point operation.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/vuz_test/nurbs_curve/tests/curve_harness.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_References.h"
#include "VUZ/vuz_test/tests/test_rows.h"

namespace nc_checks {

namespace refs = vuz_refs::nurbs_curve;
using VUZ::CPoint3f;
using Member = const char*;

using curve_suite::Harness;

// A member run from its "CNURBS_Curve" row on the suite's application.
inline constexpr char kRow[] = "CNURBS_Curve";
using MemberRun = vuz_test::RowMemberRun<kRow, curve_suite::Harness>;

using vuz_test::Digest;

inline double Dist(CPoint3f a, CPoint3f b)
{
    return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                     double(a.z - b.z) * (a.z - b.z));
}

inline double Dot(CPoint3f a, CPoint3f b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }

inline void ExpectNear(CPoint3f got, CPoint3f want, double tol, const char* what)
{
    EXPECT_LE(Dist(got, want), tol) << what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
}

// The closest parameter by sampling and a ternary search around the best sample: a check that
// leans on no closest-point operation of the curve.
inline double ClosestU(const VUZ::CNURBS_Curve& c, CPoint3f p, int n = 400, int steps = 60)
{
    auto at = [&c](double t) { return c.GetStartU() + c.GetRangeU() * std::clamp(t, 0.0, 1.0); };
    auto dist = [&](double t) { return Dist(p, c.Analyse.ComputePoint(at(t))); };
    int best = 0;
    for (int i = 1; i <= n; ++i)
        if (dist(double(i) / n) < dist(double(best) / n))
            best = i;
    double lo = std::max(0.0, double(best - 1) / n), hi = std::min(1.0, double(best + 1) / n);
    for (int k = 0; k < steps; ++k) {
        const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (dist(a) < dist(b))
            hi = b;
        else
            lo = a;
    }
    return at((lo + hi) / 2);
}

inline double OffCurve(const VUZ::CNURBS_Curve& c, CPoint3f p)
{
    return Dist(p, c.Analyse.ComputePoint(ClosestU(c, p)));
}

// The parameter i/n of the way along the curve.
inline double At(const VUZ::CNURBS_Curve& c, int i, int n)
{
    return i == n ? c.GetEndU() : c.GetStartU() + c.GetRangeU() * i / n;
}

inline double Size(VUZ::CNURBS_Curve& c) { return Dist(c.GetMin(), c.GetMax()); }

inline std::vector<CPoint3f> Points(VUZ::CPointSet* s)
{
    std::vector<CPoint3f> out;
    for (int i = 0; s && i < s->GetNumPts(); ++i)
        out.push_back(s->get_Pts(i));
    return out;
}

inline void ExpectAllOnCurve(const VUZ::CNURBS_Curve& c, const std::vector<CPoint3f>& pts, double tol)
{
    ASSERT_FALSE(pts.empty());
    for (std::size_t i = 0; i < pts.size(); ++i)
        EXPECT_LE(OffCurve(c, pts[i]), tol) << "point " << i;
}

// The closest point c of p: the offset is normal to the curve there, or c is an end point.
inline void ExpectClosest(const VUZ::CNURBS_Curve& c, CPoint3f p, CPoint3f q, const char* what)
{
    const CPoint3f start = c.Extract.StartPoint(), end = c.Extract.EndPoint();
    if (Dist(q, start) < 1e-4 || Dist(q, end) < 1e-4)
        return;
    const double u = ClosestU(c, q);
    CPoint3f t = c.Analyse.ComputeTangent(u);
    t.Normalise();
    CPoint3f d(p.x - q.x, p.y - q.y, p.z - q.z);
    const double len = std::max(1.0, Dist(p, q));
    EXPECT_LE(std::fabs(Dot(d, t)) / len, 1e-2) << what; // the search works in single precision
}

} // namespace nc_checks
