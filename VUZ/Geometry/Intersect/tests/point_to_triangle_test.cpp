// Point-to-triangle distance against a brute-force reference in double, over random triangles of legs
// from 1e-4 to 1e3 and of every shape (thin, nearly degenerate and degenerate ones too), near the origin
// and on a scan's coordinates, with query points in all seven regions of the triangle's plane.
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

namespace point_to_triangle_test {
namespace {

using D3 = std::array<double, 3>;

D3 D(const VUZ::CPoint3f& p) { return {p.x, p.y, p.z}; }
D3 Minus(const D3& a, const D3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double DotD(const D3& a, const D3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
D3 CrossD(const D3& a, const D3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double SegmentSqD(const D3& p, const D3& a, const D3& b)
{
    const D3 ab = Minus(b, a), ap = Minus(p, a);
    const double t = std::clamp(DotD(ap, ab) / DotD(ab, ab), 0.0, 1.0);
    const D3 c = {a[0] + ab[0] * t - p[0], a[1] + ab[1] * t - p[1], a[2] + ab[2] * t - p[2]};
    return DotD(c, c);
}

double EdgesSq(const D3& p, const D3& a, const D3& b, const D3& c)
{
    return std::min({SegmentSqD(p, a, b), SegmentSqD(p, b, c), SegmentSqD(p, c, a)});
}

// The least of: the interior projection when it falls inside, the three segments and the three corners.
double BruteForceSq(const D3& p, const D3& a, const D3& b, const D3& c)
{
    const D3 n = CrossD(Minus(b, a), Minus(c, a));
    const double nn = DotD(n, n);
    double best = EdgesSq(p, a, b, c);
    for (const D3* corner : {&a, &b, &c}) {
        const D3 d = Minus(p, *corner);
        best = std::min(best, DotD(d, d));
    }
    const double u = DotD(CrossD(Minus(b, p), Minus(c, p)), n) / nn;
    const double v = DotD(CrossD(Minus(c, p), Minus(a, p)), n) / nn;
    if (u >= 0.0 && v >= 0.0 && u + v <= 1.0) {
        const double h = DotD(Minus(p, a), n);
        best = std::min(best, h * h / nn);
    }
    return best;
}

// The float step at x: the gap from |x| rounded to float to the next float above.
double FloatStep(double x)
{
    const float f = static_cast<float>(std::fabs(x));
    return static_cast<double>(std::nextafter(f, HUGE_VALF)) - f;
}

struct TriangleUnderTest {
    VUZ::CPoint3f p[3];
    VUZ::CTriangle t;
    TriangleUnderTest()
    {
        t.set_pt1(&p[0]);
        t.set_pt2(&p[1]);
        t.set_pt3(&p[2]);
    }
};

// The third corner's height over the first edge, as a fraction of the legs, sets the shape.
enum class Shape { Regular, Sliver, Needle, Obtuse, NearlyDegenerate, Degenerate };

} // namespace

TEST(PointToTriangle, WithinFourFloatStepsOfBruteForceAtEveryScale)
{
    std::mt19937 rng(71);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> frac(0.0, 1.0);
    // Barycentric sign patterns of the seven regions: inside, beyond each edge, beyond each corner.
    const int regions[7][3] = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    const Shape shapes[] = {Shape::Regular, Shape::Sliver,           Shape::Needle,
                            Shape::Obtuse,  Shape::NearlyDegenerate, Shape::Degenerate};
    int checked = 0, measuredToEdges = 0;
    for (int decade = -4; decade <= 3; ++decade) {
        // Near the origin the float steps of coordinates and distances are alike; 40 mm away, as on a
        // scan, a short distance is only known to the coordinates' step.
        for (const double reach : {2.0, 40.0}) {
            for (int k = 0; k < 240; ++k) {
                const Shape shape = shapes[k % 6];
                const double scale = std::pow(10.0, decade + frac(rng));
                const double away = reach > 2.0 ? reach : reach * scale;
                const D3 origin = {away * unit(rng), away * unit(rng), away * unit(rng)};
                D3 u = {unit(rng), unit(rng), unit(rng)}, v = {unit(rng), unit(rng), unit(rng)};
                D3 w = CrossD(u, v);
                v = CrossD(w, u);
                const double lu = std::sqrt(DotD(u, u)), lv = std::sqrt(DotD(v, v));
                for (int i = 0; i < 3; ++i) {
                    u[i] /= lu;
                    v[i] /= lv;
                }
                // Corners in the (u, v) frame of the plane.
                double c2[3][2] = {{0.0, 0.0}, {scale, 0.0}, {0.0, 0.0}};
                switch (shape) {
                case Shape::Regular: c2[2][0] = scale * frac(rng), c2[2][1] = scale * (0.3 + frac(rng)); break;
                case Shape::Sliver: // third corner close to the first edge
                    c2[2][0] = scale * frac(rng), c2[2][1] = scale * (0.02 + 0.03 * frac(rng));
                    break;
                case Shape::Needle: // one short edge
                    c2[1][0] = scale * (0.02 + 0.03 * frac(rng)), c2[2][0] = scale * 0.01 * unit(rng);
                    c2[2][1] = scale;
                    break;
                case Shape::Obtuse: // third corner far beyond the first edge's end
                    c2[2][0] = scale * (2.0 + 3.0 * frac(rng)), c2[2][1] = scale * (0.1 + 0.3 * frac(rng));
                    break;
                case Shape::NearlyDegenerate: // angles of a few thousandths, either side of the bound
                    c2[2][0] = scale * (3.0 * frac(rng) - 1.0), c2[2][1] = scale * 1e-3 * (0.5 + 9.0 * frac(rng));
                    break;
                case Shape::Degenerate: // flat to within a ten-thousandth of its legs
                    c2[2][0] = scale * (3.0 * frac(rng) - 1.0), c2[2][1] = scale * 1e-4 * frac(rng);
                    break;
                }
                TriangleUnderTest tri;
                int order[3] = {0, 1, 2};
                std::shuffle(order, order + 3, rng); // every corner order, so every edge takes every role
                for (int i = 0; i < 3; ++i) {
                    const double* q = c2[order[i]];
                    tri.p[i] = VUZ::CPoint3f(static_cast<float>(origin[0] + u[0] * q[0] + v[0] * q[1]),
                                             static_cast<float>(origin[1] + u[1] * q[0] + v[1] * q[1]),
                                             static_cast<float>(origin[2] + u[2] * q[0] + v[2] * q[1]));
                }
                const D3 a = D(tri.p[0]), b = D(tri.p[1]), c = D(tri.p[2]);
                // The squared sine of the angle at the first corner: at most 1e-6 makes the triangle
                // degenerate, measured to the nearest of its edges. Near the bound either answer holds.
                const D3 e0 = Minus(c, a), e1 = Minus(b, a);
                const double sin2 = 1.0 - DotD(e0, e1) * DotD(e0, e1) / (DotD(e0, e0) * DotD(e1, e1));
                const bool exact = sin2 > 1.01e-6, edges = !(sin2 >= 0.99e-6);
                measuredToEdges += edges ? 1 : 0;
                double coords = 0.0;
                for (const D3* x : {&a, &b, &c})
                    for (double y : *x)
                        coords = std::max(coords, std::fabs(y));
                D3 n = CrossD(e1, e0);
                if (!(DotD(n, n) > 0.0))
                    n = w;
                const double ln = std::sqrt(DotD(n, n));
                for (int r = 0; r < 7; ++r) {
                    for (int j = 0; j < 4; ++j) {
                        // Barycentric weights with the region's signs; the off-plane offset from below to above.
                        double wgt[3];
                        for (int i = 0; i < 3; ++i)
                            wgt[i] = regions[r][i] * (0.05 + 2.0 * frac(rng));
                        const double sum = wgt[0] + wgt[1] + wgt[2];
                        if (r == 0) {
                            for (double& x : wgt)
                                x /= sum;
                        } else {
                            const int fix = regions[r][0] > 0 ? 0 : (regions[r][1] > 0 ? 1 : 2);
                            wgt[fix] += 1.0 - sum;
                            if (wgt[fix] <= 0.0)
                                continue;
                        }
                        const double h = scale * unit(rng);
                        D3 q;
                        for (int i = 0; i < 3; ++i)
                            q[i] = wgt[0] * a[i] + wgt[1] * b[i] + wgt[2] * c[i] + h * n[i] / ln;
                        const VUZ::CPoint3f pf(static_cast<float>(q[0]), static_cast<float>(q[1]),
                                               static_cast<float>(q[2]));
                        const D3 pd = D(pf);
                        const double toTriangle = std::sqrt(BruteForceSq(pd, a, b, c));
                        const double toEdges = std::sqrt(EdgesSq(pd, a, b, c));
                        VUZ::CPoint3f foot;
                        const double sq = VUZ::CDistance::PointToTriangleSq(pf, tri.t, &foot, nullptr);
                        const double got = std::sqrt(sq);
                        // The closest point is stored in float: nearer than the coordinates' size, a
                        // distance is known to their float step, not to its own.
                        const double step = FloatStep(
                            std::max({toTriangle, coords, std::fabs(pd[0]), std::fabs(pd[1]), std::fabs(pd[2])}));
                        const double tol = 4.0 * step;
                        const std::string where = "legs " + std::to_string(scale) + " shape " +
                                                  std::to_string(static_cast<int>(shape)) + " region " +
                                                  std::to_string(r) + " away " + std::to_string(away);
                        if (exact)
                            EXPECT_NEAR(got, toTriangle, tol) << where;
                        else if (edges)
                            EXPECT_NEAR(got, toEdges, tol) << where;
                        else
                            EXPECT_TRUE(std::fabs(got - toTriangle) <= tol || std::fabs(got - toEdges) <= tol) << where;
                        // The result is the distance of the closest point written, and that point lies
                        // on the triangle.
                        const D3 df = Minus(D(foot), pd);
                        EXPECT_EQ(sq, DotD(df, df)) << where;
                        EXPECT_LE(std::sqrt(BruteForceSq(D(foot), a, b, c)), tol) << where;
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 80000);
    EXPECT_GT(measuredToEdges, 400); // the degenerate rule is exercised, not only the exact one
}

} // namespace point_to_triangle_test
