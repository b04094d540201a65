// What the offset, projection, cut and construction fact suites share: areas, boxes, distances of
// points from meshes and point clouds, and the triangles of a mesh as corner-point keys.
#pragma once

#include <limits>

#include "VUZ/vuz_test/triangulation/tests/triangulation_facts.h"

namespace triangulation_shape_facts {

namespace tf = triangulation_facts;
using tf::CPoint3f;
using tf::CTriangulation;

inline double TriangleArea(const std::array<CPoint3f, 3>& c)
{
    const double ux = double(c[1].x) - c[0].x, uy = double(c[1].y) - c[0].y, uz = double(c[1].z) - c[0].z;
    const double vx = double(c[2].x) - c[0].x, vy = double(c[2].y) - c[0].y, vz = double(c[2].z) - c[0].z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
}

inline double Area(const CTriangulation& m)
{
    double a = 0.0;
    for (int t = 0; t < m.GetNumTris(); ++t)
        a += TriangleArea(tf::CornerPoints(m, t));
    return a;
}

// The box of the points, per axis.
struct sBox {
    std::array<double, 3> lo{}, hi{};
};
inline sBox Box(const CTriangulation& m)
{
    sBox b;
    b.lo.fill(std::numeric_limits<double>::max());
    b.hi.fill(-std::numeric_limits<double>::max());
    for (int i = 0; i < m.GetNumPts(); ++i) {
        const CPoint3f p = m.get_Pts(i);
        const double v[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = std::min(b.lo[k], v[k]);
            b.hi[k] = std::max(b.hi[k], v[k]);
        }
    }
    return b;
}

// The distance of p from the triangle (a, b, c): the nearest of its plane inside it, else of its
// sides.
inline double PointTriangleDistance(CPoint3f p, const std::array<CPoint3f, 3>& c)
{
    auto sub = [](CPoint3f a, CPoint3f b) {
        return std::array<double, 3>{double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z};
    };
    auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    auto segment = [&](CPoint3f a, CPoint3f b) {
        const auto ab = sub(b, a), ap = sub(p, a);
        const double len2 = dot(ab, ab);
        const double t = len2 > 0.0 ? std::clamp(dot(ap, ab) / len2, 0.0, 1.0) : 0.0;
        const std::array<double, 3> d{ap[0] - t * ab[0], ap[1] - t * ab[1], ap[2] - t * ab[2]};
        return std::sqrt(dot(d, d));
    };
    const auto u = sub(c[1], c[0]), v = sub(c[2], c[0]), w = sub(p, c[0]);
    const double uu = dot(u, u), uv = dot(u, v), vv = dot(v, v), wu = dot(w, u), wv = dot(w, v);
    const double den = uu * vv - uv * uv;
    if (den > 0.0) {
        const double s = (vv * wu - uv * wv) / den, t = (uu * wv - uv * wu) / den;
        if (s >= 0.0 && t >= 0.0 && s + t <= 1.0) {
            const std::array<double, 3> d{w[0] - s * u[0] - t * v[0], w[1] - s * u[1] - t * v[1],
                                          w[2] - s * u[2] - t * v[2]};
            return std::sqrt(dot(d, d));
        }
    }
    return std::min({segment(c[0], c[1]), segment(c[1], c[2]), segment(c[2], c[0])});
}

inline double MeshDistance(CPoint3f p, const CTriangulation& m)
{
    double best = std::numeric_limits<double>::max();
    for (int t = 0; t < m.GetNumTris(); ++t)
        best = std::min(best, PointTriangleDistance(p, tf::CornerPoints(m, t)));
    return best;
}

// The mean distance of the mesh's points from the other mesh.
inline double MeanMeshDistance(const CTriangulation& from, const CTriangulation& to)
{
    double sum = 0.0;
    for (int i = 0; i < from.GetNumPts(); ++i)
        sum += MeshDistance(from.get_Pts(i), to);
    return sum / from.GetNumPts();
}

// The distance of p from the nearest of the points.
inline double CloudDistance(CPoint3f p, const std::vector<CPoint3f>& cloud)
{
    double best = std::numeric_limits<double>::max();
    for (const CPoint3f& q : cloud)
        best = std::min(best, tf::Dist(p, q));
    return best;
}

inline std::vector<CPoint3f> Points(const VUZ::CPointSet& s)
{
    std::vector<CPoint3f> out;
    for (int i = 0; i < s.GetNumPts(); ++i)
        out.push_back(s.get_Pts(i));
    return out;
}
inline std::vector<CPoint3f> Points(const CTriangulation& m)
{
    std::vector<CPoint3f> out;
    for (int i = 0; i < m.GetNumPts(); ++i)
        out.push_back(m.get_Pts(i));
    return out;
}

// The longest side of triangle t.
inline double LongestSide(const CTriangulation& m, int t)
{
    const auto c = tf::CornerPoints(m, t);
    return std::max({tf::Dist(c[0], c[1]), tf::Dist(c[1], c[2]), tf::Dist(c[2], c[0])});
}

} // namespace triangulation_shape_facts
