// Meshes of the add-in's tool tests, made in code: a flat grid patch, a dome with one boundary
// loop (its rim ring first, the apex last) and a grid with an octagonal hole.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "testing/meshes/dental_fixtures.h"

namespace addin_test {

using TriHeader = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;
using PtsHeader = VUZ::CParallelLinkListHeader<VUZ::CPointSet>;

// A w x h grid of unit squares on z, normals +z.
inline void MakeGrid(VUZ::CTriangulation& t, int w, int h, float z = 0.0f)
{
    tri_test::MeshData m = tri_test::Grid(w, h, {});
    for (VUZ::CPoint3f& p : m.pts)
        p.z = z;
    tri_test::Build(t, m);
}

// A dome of the given radius over z = 0 (hemisphere, outward normals), open along its rim: rings of
// `around` points from the rim up, the apex last.
inline tri_test::MeshData DomeData(double radius, int around = 48, int rings = 16)
{
    std::vector<std::pair<double, double>> prof;
    for (int j = 0; j <= rings; ++j) {
        const double phi = 0.5 * dental_test::kPi * j / rings;
        prof.emplace_back(j == rings ? 0.0 : radius * std::cos(phi), radius * std::sin(phi));
    }
    return dental_test::RevolutionData(prof, around);
}

inline void MakeDome(VUZ::CTriangulation& t, double radius, int around = 48, int rings = 16)
{
    tri_test::Build(t, DomeData(radius, around, rings));
}

// An 8 x 8 grid without its four middle squares, the hole's side midpoints pushed out so that
// the hole is a regular octagon: two loops, 32 and 8 points.
inline void MakeHoledGrid(VUZ::CTriangulation& t)
{
    tri_test::MeshData m = tri_test::Grid(8, 8, {{3, 3}, {4, 3}, {3, 4}, {4, 4}});
    const float r = std::sqrt(2.0f);
    const auto id = [](int i, int j) { return j * 9 + i; };
    m.pts[id(5, 4)] = VUZ::CPoint3f(4.0f + r, 4.0f, 0.0f);
    m.pts[id(3, 4)] = VUZ::CPoint3f(4.0f - r, 4.0f, 0.0f);
    m.pts[id(4, 5)] = VUZ::CPoint3f(4.0f, 4.0f + r, 0.0f);
    m.pts[id(4, 3)] = VUZ::CPoint3f(4.0f, 4.0f - r, 0.0f);
    tri_test::Build(t, m);
}

// A ridge: an open sheet over x in [-halfX, halfX], y in [-halfY, halfY] in cells of the size,
// bowed down across y, z = top - bend y^2 (one boundary loop, its two long sides lowest).
inline void MakeRidge(VUZ::CTriangulation& t, float halfX = 6.0f, float halfY = 4.0f, float cell = 0.5f,
                      float top = 2.0f, float bend = 0.1f)
{
    const int w = static_cast<int>(std::lround(2.0f * halfX / cell));
    const int h = static_cast<int>(std::lround(2.0f * halfY / cell));
    tri_test::MeshData m = tri_test::Grid(w, h, {});
    for (VUZ::CPoint3f& p : m.pts) {
        const float x = -halfX + p.x * cell, y = -halfY + p.y * cell;
        p = VUZ::CPoint3f(x, y, top - bend * y * y);
    }
    tri_test::Build(t, m);
}

// A closed ellipsoid of the semi-axes about the centre (a refined octahedron, 512 triangles).
inline void MakeEllipsoid(VUZ::CTriangulation& t, VUZ::CPoint3f centre, VUZ::CPoint3f axes, int splits = 3)
{
    t.Create.Sphere(VUZ::CPoint3f(0.0f, 0.0f, 0.0f), 1.0f, splits);
    t.Modify.Scale(axes);
    t.Modify.Translate(centre);
}

// A custom abutment's wax model: a dome 2 high on a wall of radius 2 and 1.5 high from z = 0
// (open at z = 0), every triangle of the type.
inline void MakeWaxModel(VUZ::CTriangulation& t, int type = 1)
{
    dental_test::DieShape s;
    s.radius = 2.0f;
    s.wallHeight = 1.5f;
    s.domeHeight = 2.0f;
    s.around = 48;
    s.wallRings = 30; // 0.05 apart
    s.domeRings = 16;
    dental_test::MakeDie(t, s);
    t.Modify.SetAllTypes(type);
}

// Its margin ring around the foot: closed, n points and the closing one.
inline void MakeMarginRing(VUZ::CPointSet& ps, float radius = 2.6f, float z = 0.0f, int n = 100)
{
    dental_test::MakeCircle(ps, radius, z, n);
}

// The mesh's points as a one-section point set (the limiting set of a unit and the like).
inline void PointsOf(const VUZ::CTriangulation& t, VUZ::CPointSet& ps)
{
    ps.Reset();
    for (int i = 0; i < t.GetNumPts(); ++i)
        ps.Modify.AddPoint(t.get_Pts(i), i == 0);
}

} // namespace addin_test
