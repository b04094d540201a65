// Point sets at the edges of what the nearest-point searches take: one point, every point in one
// place, a scan in metres and at tiny and huge scales, coordinates past the tree's float boxes,
// points that are not numbers; each
// with queries on, near and far from its points and queries that are not numbers or not finite.
#pragma once

#include "VUZ/Types/VUZ_Points.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace odd_point_sets {

struct Case {
    std::string name;
    std::vector<VUZ::CPoint3f> pts;
    std::vector<VUZ::CPoint3f> queries;
};

// Queries that no distance orders: not a number on one axis or all, infinite.
inline void AddOddQueries(std::vector<VUZ::CPoint3f>& q, float at)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const VUZ::CPoint3f& p : {VUZ::CPoint3f(nan, at, at), VUZ::CPoint3f(at, nan, at), VUZ::CPoint3f(at, at, nan),
                                   VUZ::CPoint3f(nan, nan, nan), VUZ::CPoint3f(inf, at, at),
                                   VUZ::CPoint3f(at, -inf, at), VUZ::CPoint3f(inf, -inf, inf)})
        q.push_back(p);
}

// A bumpy ball of radius 5 mm about (3, -2, 7) mm, 2000 points and a few doubled, in units of
// `unit` mm; queries near its points, on them, in its box and ten radii off.
inline Case Ball(const std::string& name, double unit)
{
    std::mt19937 gen(31);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    Case c{name, {}, {}};
    auto at = [unit](double x, double y, double z) {
        return VUZ::CPoint3f(static_cast<float>(x / unit), static_cast<float>(y / unit), static_cast<float>(z / unit));
    };
    while (c.pts.size() < 2000) {
        const double x = d(gen), y = d(gen), z = d(gen), len = std::sqrt(x * x + y * y + z * z);
        if (len > 1.0 || len < 1e-3)
            continue;
        const double r = 5.0 + 0.4 * std::sin(6.0 * x / len) * std::cos(4.0 * y / len);
        c.pts.push_back(at(3.0 + r * x / len, -2.0 + r * y / len, 7.0 + r * z / len));
    }
    for (std::size_t i = 0; i < 100; ++i)
        c.pts.push_back(c.pts[i * 13]);
    for (int i = 0; i < 300; ++i) {
        const VUZ::CPoint3f& p = c.pts[static_cast<std::size_t>(i) * 7];
        const double s = 0.05 / unit;
        c.queries.emplace_back(static_cast<float>(p.x + s * d(gen)), static_cast<float>(p.y + s * d(gen)),
                               static_cast<float>(p.z + s * d(gen)));
        c.queries.push_back(c.pts[static_cast<std::size_t>(i) * 5 + 1]);
        c.queries.push_back(at(3.0 + 6.0 * d(gen), -2.0 + 6.0 * d(gen), 7.0 + 6.0 * d(gen)));
        c.queries.push_back(at(3.0 + 50.0 * d(gen), -2.0 + 50.0 * d(gen), 7.0 + 50.0 * d(gen)));
    }
    AddOddQueries(c.queries, at(3.0, -2.0, 7.0).x);
    return c;
}

inline std::vector<Case> Cases()
{
    std::vector<Case> cases;
    {
        Case one{"one point", {VUZ::CPoint3f(1.5f, -2.0f, 3.0f)}, {}};
        Case same{"all in one place", std::vector<VUZ::CPoint3f>(700, VUZ::CPoint3f(1.5f, -2.0f, 3.0f)), {}};
        for (Case* c : {&one, &same}) {
            const Case ball = Ball("", 1.0);
            c->queries = ball.queries;
            c->queries.push_back(VUZ::CPoint3f(1.5f, -2.0f, 3.0f));
            cases.push_back(*c);
        }
    }
    cases.push_back(Ball("in millimetres", 1.0));
    cases.push_back(Ball("in metres", 1000.0));
    cases.push_back(Ball("tiny", 1e12));
    cases.push_back(Ball("huge", 1e-12));
    cases.push_back(Ball("past the float boxes", 1e-17)); // up to 1.2e18
    {
        Case c = Ball("points that are not numbers", 1.0);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        for (std::size_t i = 0; i < 40; ++i)
            (i % 2 ? c.pts[i * 37].y : c.pts[i * 37].x) = nan;
        cases.push_back(c);
    }
    return cases;
}

} // namespace odd_point_sets
