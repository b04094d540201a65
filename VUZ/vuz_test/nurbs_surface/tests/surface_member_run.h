// What the surface fact suites share: a test member run from its menu row (no dumps, every check
// of the row passed, the entities it made readable until the run ends) and geometry read back
// from a surface.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/vuz_test/nurbs_surface/tests/surface_harness.h"
#include "VUZ/vuz_test/tests/test_rows.h"

namespace surface_facts {

using Member = const char*;

using surface_suite::Harness;

// A member run from its "CNURBS_Surface" row on the suite's application.
inline constexpr char kRow[] = "CNURBS_Surface";
using MemberRun = vuz_test::RowMemberRun<kRow, surface_suite::Harness>;

using vuz_test::Digest;

// Geometry read back from a surface: distances, parameter grids and the closest parameter pair.
using Surface = VUZ::CNURBS_Surface;
using VUZ::CPoint3f;

inline double Dist(CPoint3f a, CPoint3f b)
{
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
inline double Dot(CPoint3f a, CPoint3f b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }
inline double Size(Surface& s) { return Dist(s.GetMin(), s.GetMax()); }

// The parameter i/n of the way along each range.
inline double AtU(const Surface& s, int i, int n)
{
    return i == n ? s.GetEndU() : s.GetStartU() + (s.GetEndU() - s.GetStartU()) * i / n;
}
inline double AtV(const Surface& s, int i, int n)
{
    return i == n ? s.GetEndV() : s.GetStartV() + (s.GetEndV() - s.GetStartV()) * i / n;
}
inline CPoint3f At(const Surface& s, double u, double v) { return s.Analyse.ComputePointAtUV(u, v, nullptr); }

// The points of a 10 x 10 grid over the whole parameter area, corners included.
inline std::vector<CPoint3f> Grid(const Surface& s, int n = 9)
{
    std::vector<CPoint3f> out;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            out.push_back(At(s, AtU(s, i, n), AtV(s, j, n)));
    return out;
}

// The largest distance between the grids of two surfaces at the same relative parameters.
inline double GridGap(const Surface& a, const Surface& b)
{
    const auto ga = Grid(a), gb = Grid(b);
    double worst = 0;
    for (std::size_t i = 0; i < ga.size(); ++i)
        worst = std::max(worst, Dist(ga[i], gb[i]));
    return worst;
}

struct sUV {
    double u, v, dist;
};

// The closest parameter pair of p by a 21 x 21 sample and Gauss-Newton steps clamped to the
// range: a check that leans on no closest-point operation of the surface.
inline sUV Closest(const Surface& s, CPoint3f p)
{
    const int n = 20;
    sUV best{s.GetStartU(), s.GetStartV(), 1e300};
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            const double u = AtU(s, i, n), v = AtV(s, j, n), d = Dist(At(s, u, v), p);
            if (d < best.dist)
                best = {u, v, d};
        }
    for (int k = 0; k < 40; ++k) {
        CPoint3f q, du, dv;
        s.Analyse.ComputePointAndDerivatives(best.u, best.v, &q, &du, &dv);
        const CPoint3f r(p.x - q.x, p.y - q.y, p.z - q.z);
        const double a = Dot(du, du), b = Dot(du, dv), c = Dot(dv, dv), e = Dot(du, r), f = Dot(dv, r);
        const double det = a * c - b * b;
        if (!(std::fabs(det) > 1e-30))
            break;
        double su = (c * e - b * f) / det, sv = (a * f - b * e) / det;
        double u = std::clamp(best.u + su, s.GetStartU(), s.GetEndU());
        double v = std::clamp(best.v + sv, s.GetStartV(), s.GetEndV());
        double d = Dist(At(s, u, v), p);
        for (int h = 0; h < 10 && d > best.dist; ++h) { // damped when a full step overshoots
            su /= 2, sv /= 2;
            u = std::clamp(best.u + su, s.GetStartU(), s.GetEndU());
            v = std::clamp(best.v + sv, s.GetStartV(), s.GetEndV());
            d = Dist(At(s, u, v), p);
        }
        if (d > best.dist)
            break;
        best = {u, v, d};
    }
    return best;
}

} // namespace surface_facts
