// Points of a scanned preparation die, for searches at scan scale: a surface of revolution (flat
// base, straight side, a margin step, a tapered stump and a rounded top) sampled in rings of jittered
// points with radial scanner noise. The spacing along and around the profile is `spacing` on the
// stump and the margin, 1.3 times it on the side and 2.2 times it on the base; 0.0255 mm gives about
// 500,000 points. The same points every run.
//
// Mirrored: each ring is sampled over a quarter turn and mirrored in the planes x = 0 and y = 0, so
// that points come in fours with equal |x| and |y|: a query on one of those planes is exactly as far
// from two of them, and the sort axis meets equal keys.
#pragma once

#include "VUZ/Types/VUZ_Points.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace vuz_test {

inline std::vector<VUZ::CPoint3f> ScannedDiePoints(double spacing, bool mirrored)
{
    constexpr double kPi = 3.14159265358979323846;
    std::vector<std::pair<double, double>> profile = {{0.0, 0.0}, {5.0, 0.0}, {5.0, 6.0}, {4.3, 6.25}, {3.2, 11.0}};
    for (int i = 1; i <= 40; ++i) {
        const double a = 0.5 * kPi * i / 40;
        profile.emplace_back(3.2 * std::cos(a), 11.0 + 1.8 * std::sin(a));
    }
    std::mt19937 gen(115);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<VUZ::CPoint3f> pts;
    for (std::size_t k = 1; k < profile.size(); ++k) {
        const auto [r0, z0] = profile[k - 1];
        const auto [r1, z1] = profile[k];
        const double len = std::hypot(r1 - r0, z1 - z0);
        for (double s = 0; s < len;) {
            const double t = s / len, r = r0 + t * (r1 - r0), z = z0 + t * (z1 - z0);
            const double h = spacing * (z < 0.5 ? 2.2 : (z < 5.0 ? 1.3 : 1.0));
            const int quarters = mirrored ? 4 : 1;
            const int around = std::max(1, static_cast<int>(2 * kPi * r / h / quarters));
            const double phase = mirrored ? 0.0 : unit(gen) * kPi;
            for (int i = 0; i < around; ++i) {
                const double a = phase + 2 * kPi * (i + 0.5 + 0.3 * unit(gen)) / (around * quarters);
                const double along = 0.3 * h * unit(gen);
                const double rr = r + along * (r1 - r0) / len + 0.006 * unit(gen);
                const float x = static_cast<float>(rr * std::cos(a)), y = static_cast<float>(rr * std::sin(a));
                const float zz = static_cast<float>(z + along * (z1 - z0) / len);
                pts.emplace_back(x, y, zz);
                if (mirrored) {
                    pts.emplace_back(-x, y, zz);
                    pts.emplace_back(x, -y, zz);
                    pts.emplace_back(-x, -y, zz);
                }
            }
            s += h;
        }
    }
    return pts;
}

// Points of a scanned full-arch model, about 85 mm along a horseshoe in a flat box: a ridge with a
// bump per tooth over a flat base, sampled at jittered steps of `spacing` along the arch and around
// the section, with radial scanner noise; 0.075 mm gives about 500,000 points. Most of its box is
// empty, and the points crowd a thin shell of it.
inline std::vector<VUZ::CPoint3f> ScannedArchPoints(double spacing)
{
    constexpr double kPi = 3.14159265358979323846;
    std::mt19937 gen(116);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<VUZ::CPoint3f> pts;
    constexpr double kSweep = 1.45; // radians each way from the front
    double along = 0;
    while (true) {
        const double phi = -kSweep + along / 30.0;
        if (phi > kSweep)
            break;
        // The centre line's horizontal normal, and the section's half width and height here.
        const double tx = 30.0 * std::cos(phi), ty = -26.0 * std::sin(phi), tl = std::hypot(tx, ty);
        const double nx = ty / tl, ny = -tx / tl;
        const double tooth = 0.5 + 0.5 * std::cos(14.0 * phi);
        const double w = 4.0 + 1.5 * tooth, h = 9.0 + 2.5 * tooth * tooth;
        const double perimeter = kPi * 0.5 * (w + h) + 2 * w;
        const int around = std::max(4, static_cast<int>(perimeter / spacing));
        for (int i = 0; i < around; ++i) {
            const double u = (i + 0.5 + 0.3 * unit(gen)) / around * perimeter;
            const double arc = kPi * 0.5 * (w + h);
            double s, z;
            if (u < arc) { // the ridge, from one foot over the top to the other
                const double theta = u / arc * kPi;
                const double noise = 0.006 * unit(gen);
                s = (w + noise) * std::cos(theta);
                z = (h + noise) * std::sin(theta);
            } else { // the base, back across
                s = u - arc - w;
                z = 0.0;
            }
            const double jitter = 0.3 * spacing * unit(gen) / 30.0;
            const double p = phi + jitter;
            pts.emplace_back(static_cast<float>(30.0 * std::sin(p) + s * nx), static_cast<float>(26.0 * std::cos(p) + s * ny),
                             static_cast<float>(z));
        }
        along += spacing;
    }
    return pts;
}

// Queries within `reach` of stored points on each axis, as after a small motion of a scan.
inline std::vector<VUZ::CPoint3f> NearQueries(const std::vector<VUZ::CPoint3f>& pts, int count, float reach, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> near(-reach, reach);
    std::uniform_int_distribution<std::size_t> pick(0, pts.size() - 1);
    std::vector<VUZ::CPoint3f> q;
    for (int i = 0; i < count; ++i) {
        const VUZ::CPoint3f& p = pts[pick(gen)];
        q.emplace_back(p.x + near(gen), p.y + near(gen), p.z + near(gen));
    }
    return q;
}

// Queries spread evenly over the points' bounding box.
inline std::vector<VUZ::CPoint3f> BoxQueries(const std::vector<VUZ::CPoint3f>& pts, int count, unsigned seed)
{
    VUZ::CPoint3f lo = pts[0], hi = pts[0];
    for (const VUZ::CPoint3f& p : pts) {
        lo = VUZ::CPoint3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = VUZ::CPoint3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> t(0.0f, 1.0f);
    std::vector<VUZ::CPoint3f> q;
    for (int i = 0; i < count; ++i)
        q.emplace_back(lo.x + t(gen) * (hi.x - lo.x), lo.y + t(gen) * (hi.y - lo.y), lo.z + t(gen) * (hi.z - lo.z));
    return q;
}

} // namespace vuz_test
