// The open mesh libraries' operations on an indexed mesh, for the benchmarks and the sweep that
// set our commands beside them: the mesh handed to OpenMesh or to CGAL's Surface_mesh face by face
// (a face either cannot take, at a non-manifold edge or corner, is left out and counted), their
// result handed back with its corners rounded to float and welded by exact coordinates, as our
// meshes and their STL files hold corners, and the two-sided distance between two meshes from an
// AABB tree. Only for targets that link Debian's OpenMesh and CGAL.
#pragma once

#include "testing/mesh_soundness.h"

#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#include <OpenMesh/Tools/Decimater/DecimaterT.hh>
#include <OpenMesh/Tools/Decimater/ModNormalFlippingT.hh>
#include <OpenMesh/Tools/Decimater/ModQuadricT.hh>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

namespace mesh_peers {

using vuz_test::IndexedMesh;

// A peer's result: the mesh, the time of the operation itself, and how many of the input's faces
// the peer's mesh took.
struct PeerRun {
    IndexedMesh mesh;
    double seconds = 0;
    int facesTaken = 0;
};

template <class F>
double Seconds(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Points and faces welded by their corners rounded to float.
class Welder {
public:
    int Add(double x, double y, double z)
    {
        const std::array<float, 3> key{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        const auto it = index_.emplace(key, static_cast<int>(mesh_.points.size()));
        if (it.second)
            mesh_.points.push_back({key[0], key[1], key[2]});
        return it.first->second;
    }
    void Face(const std::array<int, 3>& f) { mesh_.faces.push_back(f); }
    IndexedMesh Take() { return std::move(mesh_); }

private:
    std::map<std::array<float, 3>, int> index_;
    IndexedMesh mesh_;
};

// Builds a peer's mesh face by face; returns the faces it took.
template <class AddPoint, class AddFace>
int HandOver(const IndexedMesh& in, AddPoint addPoint, AddFace addFace)
{
    for (const auto& p : in.points)
        addPoint(p[0], p[1], p[2]);
    int taken = 0;
    for (const auto& f : in.faces)
        if (f[0] >= 0 && f[1] >= 0 && f[2] >= 0 && f[0] != f[1] && f[1] != f[2] && f[0] != f[2] &&
            addFace(f[0], f[1], f[2]))
            ++taken;
    return taken;
}

using OpenMeshTri = OpenMesh::TriMesh_ArrayKernelT<>;

inline int ToOpenMesh(const IndexedMesh& in, OpenMeshTri* m)
{
    std::vector<OpenMeshTri::VertexHandle> v;
    return HandOver(
        in, [&](double x, double y, double z) { v.push_back(m->add_vertex(OpenMeshTri::Point(x, y, z))); },
        [&](int a, int b, int c) { return m->add_face(v[a], v[b], v[c]).is_valid(); });
}

inline IndexedMesh FromOpenMesh(const OpenMeshTri& m)
{
    Welder w;
    std::vector<int> at;
    for (auto vh : m.vertices()) {
        const auto& p = m.point(vh);
        at.push_back(w.Add(p[0], p[1], p[2]));
    }
    for (auto fh : m.faces()) {
        std::array<int, 3> f{};
        int k = 0;
        for (auto vh : m.fv_range(fh))
            f[k++] = at[vh.idx()];
        w.Face(f);
    }
    return w.Take();
}

// OpenMesh's quadric decimater with its normal-flip guard, down to `target` vertices.
inline PeerRun OpenMeshQuadric(const IndexedMesh& in, int target)
{
    OpenMeshTri m;
    PeerRun run;
    run.facesTaken = ToOpenMesh(in, &m);
    run.seconds = Seconds([&] {
        OpenMesh::Decimater::DecimaterT<OpenMeshTri> decimater(m);
        OpenMesh::Decimater::ModQuadricT<OpenMeshTri>::Handle quadric;
        OpenMesh::Decimater::ModNormalFlippingT<OpenMeshTri>::Handle flip;
        decimater.add(quadric);
        decimater.add(flip);
        decimater.initialize();
        decimater.decimate_to(static_cast<std::size_t>(std::max(target, 0)));
        m.garbage_collection();
    });
    run.mesh = FromOpenMesh(m);
    return run;
}

template <class Point>
int ToSurfaceMesh(const IndexedMesh& in, CGAL::Surface_mesh<Point>* m)
{
    using Mesh = CGAL::Surface_mesh<Point>;
    std::vector<typename Mesh::Vertex_index> v;
    return HandOver(
        in, [&](double x, double y, double z) { v.push_back(m->add_vertex(Point(x, y, z))); },
        [&](int a, int b, int c) { return m->add_face(v[a], v[b], v[c]) != Mesh::null_face(); });
}

// The mesh's live vertices and faces; removed elements are skipped.
template <class Point>
IndexedMesh FromSurfaceMesh(const CGAL::Surface_mesh<Point>& m)
{
    Welder w;
    std::vector<int> at(m.num_vertices(), -1);
    for (auto vh : m.vertices()) {
        const Point& p = m.point(vh);
        at[vh.idx()] = w.Add(CGAL::to_double(p.x()), CGAL::to_double(p.y()), CGAL::to_double(p.z()));
    }
    for (auto fh : m.faces()) {
        std::array<int, 3> f{};
        int k = 0;
        for (auto vh : CGAL::vertices_around_face(m.halfedge(fh), m))
            if (k < 3)
                f[k++] = at[vh.idx()];
        w.Face(f);
    }
    return w.Take();
}

// The largest and the mean distance between two meshes, both ways, from the corners and the face
// centres of each to the surface of the other, in % of the first one's box diagonal.
struct TwoSided {
    double hausdorff = 0, mean = 0;
};

inline TwoSided DistanceBetween(const IndexedMesh& input, const IndexedMesh& output)
{
    using Kernel = CGAL::Simple_cartesian<double>;
    using Point = Kernel::Point_3;
    using Triangle = Kernel::Triangle_3;
    using Tree = CGAL::AABB_tree<
        CGAL::AABB_traits<Kernel, CGAL::AABB_triangle_primitive<Kernel, std::vector<Triangle>::const_iterator>>>;
    struct OneWay {
        double largest = 0, sum = 0;
        long count = 0;
    };
    const auto p = [](const std::array<double, 3>& q) { return Point(q[0], q[1], q[2]); };
    const auto oneWay = [&](const IndexedMesh& from, const IndexedMesh& to) {
        std::vector<Triangle> faces;
        faces.reserve(to.faces.size());
        for (const auto& f : to.faces)
            faces.emplace_back(p(to.points[f[0]]), p(to.points[f[1]]), p(to.points[f[2]]));
        OneWay d;
        if (faces.empty())
            return d;
        Tree tree(faces.begin(), faces.end());
        tree.accelerate_distance_queries();
        const auto measure = [&](const Point& q) {
            const double r = std::sqrt(tree.squared_distance(q));
            d.largest = std::max(d.largest, r);
            d.sum += r;
            ++d.count;
        };
        for (const auto& q : from.points)
            measure(p(q));
        for (const auto& f : from.faces)
            measure(CGAL::centroid(p(from.points[f[0]]), p(from.points[f[1]]), p(from.points[f[2]])));
        return d;
    };
    const OneWay a = oneWay(output, input), b = oneWay(input, output);
    const double diagonal = vuz_test::soundness_detail::Diagonal(input);
    TwoSided t;
    if (diagonal <= 0 || a.count + b.count == 0)
        return t;
    t.hausdorff = 100.0 * std::max(a.largest, b.largest) / diagonal;
    t.mean = 100.0 * (a.sum + b.sum) / static_cast<double>(a.count + b.count) / diagonal;
    return t;
}

} // namespace mesh_peers
