// More small meshes for the triangulation operation tests, on the shared mesh builder of the
// triangulation tests.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tri_test {

// For a working triangulation (in no list): CTriangulation t(kNoList).
inline VUZ::CParallelLinkListHeader<VUZ::CTriangulation>* const kNoList = nullptr;

// The same as a default-constructible type. Its dynamic type is not exactly CTriangulation, so
// outputs that insist on the exact type refuse it.
struct Work : VUZ::CTriangulation {
    Work() : VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr)) {}
};

inline VUZ::CPoint3f P(float x, float y, float z) { return VUZ::CPoint3f(x, y, z); }

// Corner-outward tetrahedron on (0,0,0), (1,0,0), (0,1,0), (0,0,1) moved by o; volume 1/6.
inline Mesh Tetra(VUZ::CPoint3f o = VUZ::CPoint3f(0.0f, 0.0f, 0.0f), bool inward = false)
{
    Mesh m;
    m.pts = {o, o + P(1, 0, 0), o + P(0, 1, 0), o + P(0, 0, 1)};
    m.tris = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    if (inward)
        for (Tri& t : m.tris)
            std::swap(t[0], t[2]);
    return m;
}

// nx by ny unit cells in the z = 0 plane; cell (i, j) holds the triangles 2c ("lower": (i, j),
// (i+1, j), (i, j+1)) and 2c + 1 ("upper": (i+1, j), (i+1, j+1), (i, j+1)), c = j * nx + i; point
// (i, j) has index j * (nx + 1) + i.
inline Mesh Grid(int nx, int ny)
{
    Mesh m = GridPoints(nx, ny);
    const auto id = [nx](int i, int j) { return GridIndex(nx, i, j); };
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            m.tris.push_back({id(i, j), id(i + 1, j), id(i, j + 1)});
            m.tris.push_back({id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    }
    return m;
}

// The octahedron of radius r subdivided three times, every point pushed out onto the sphere.
inline void BuildSphere(VUZ::CTriangulation& t, float r)
{
    Build(t, Octahedron(r));
    VUZ::CTriangulation_Modify(t).SubdivideTriangles(3);
    for (int i = 0; i < t.GetNumPts(); ++i) {
        VUZ::CPoint3f p = t.get_Pts(i);
        t.set_Pts(i, p.GetNormalised() * r);
    }
}

inline int PtIndex(const VUZ::CTriangulation& t, const VUZ::CPoint3f* p) { return p ? static_cast<int>(p - t.get_Pts()) : -1; }
inline int TriIndex(const VUZ::CTriangulation& t, const VUZ::CTriangle* x)
{
    return x ? static_cast<int>(x - t.get_Tris()) : -1;
}

// Corner indices of triangle i.
inline Tri Corners(const VUZ::CTriangulation& t, int i)
{
    const VUZ::CTriangle& x = t.get_Tris(i);
    return {PtIndex(t, x.get_pt1()), PtIndex(t, x.get_pt2()), PtIndex(t, x.get_pt3())};
}

inline Tri Links(const VUZ::CTriangulation& t, int i)
{
    const VUZ::CTriangle& x = t.get_Tris(i);
    return {TriIndex(t, x.get_t1()), TriIndex(t, x.get_t2()), TriIndex(t, x.get_t3())};
}

inline int OpenSides(const VUZ::CTriangulation& t)
{
    int n = 0;
    for (int i = 0; i < t.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k)
            n += t.get_Tris(i).get_t(k) ? 0 : 1;
    return n;
}

// Every link names a triangle that links back.
inline bool LinksMutual(const VUZ::CTriangulation& t)
{
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const VUZ::CTriangle& x = t.get_Tris(i);
        for (int k = 0; k < 3; ++k) {
            const VUZ::CTriangle* u = x.get_t(k);
            if (u && u->get_t1() != &x && u->get_t2() != &x && u->get_t3() != &x)
                return false;
        }
    }
    return true;
}

inline bool Near(const VUZ::CPoint3f& a, const VUZ::CPoint3f& b, float tol = 1e-5f)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

// The closed unit cube [0, 1]^3 with n x n cells per face (two triangles each), outward normals;
// n = 1 gives the 12-triangle cube. Points are shared between faces.
inline Mesh Cube(int n = 1)
{
    Mesh m;
    std::map<std::array<int, 3>, int> ids;
    const auto id = [&](std::array<int, 3> g) {
        const auto it = ids.find(g);
        if (it != ids.end())
            return it->second;
        const int k = static_cast<int>(m.pts.size());
        m.pts.push_back(P(static_cast<float>(g[0]) / n, static_cast<float>(g[1]) / n, static_cast<float>(g[2]) / n));
        ids[g] = k;
        return k;
    };
    // Face origin and two axes (u x v outward), as integer steps.
    struct Face {
        std::array<int, 3> o, u, v;
    };
    const Face faces[6] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, n}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{n, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, n, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        const auto at = [&](int i, int j) {
            return id({f.o[0] + f.u[0] * i + f.v[0] * j, f.o[1] + f.u[1] * i + f.v[1] * j,
                       f.o[2] + f.u[2] * i + f.v[2] * j});
        };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                m.tris.push_back({at(i, j), at(i + 1, j), at(i, j + 1)});
                m.tris.push_back({at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
            }
    }
    return m;
}

// An outward tube of unit radius about the z axis: rings z = 0, h, ..., each of `segments` points
// (ring k point s at index k * segments + s); with capTop a fan to a centre point closes the top
// ring (a cup open at z = 0).
inline Mesh Tube(int rings, int segments, float h, bool capTop)
{
    Mesh m;
    const double step = 2.0 * 3.14159265358979323846 / segments;
    for (int k = 0; k < rings; ++k)
        for (int s = 0; s < segments; ++s)
            m.pts.push_back(P(static_cast<float>(std::cos(s * step)), static_cast<float>(std::sin(s * step)), k * h));
    const auto id = [segments](int k, int s) { return k * segments + (s % segments); };
    for (int k = 0; k + 1 < rings; ++k)
        for (int s = 0; s < segments; ++s) {
            m.tris.push_back({id(k, s), id(k, s + 1), id(k + 1, s + 1)});
            m.tris.push_back({id(k, s), id(k + 1, s + 1), id(k + 1, s)});
        }
    if (capTop) {
        const int c = static_cast<int>(m.pts.size());
        m.pts.push_back(P(0.0f, 0.0f, (rings - 1) * h));
        for (int s = 0; s < segments; ++s)
            m.tris.push_back({id(rings - 1, s), id(rings - 1, s + 1), c});
    }
    return m;
}

// The outward unit normal of triangle i.
inline VUZ::CPoint3f Normal(const VUZ::CTriangulation& t, int i) { return t.get_Tris(i).ComputeNormal(); }

} // namespace tri_test
