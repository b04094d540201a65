// Decimation beside the open decimaters, on the same meshes to the same vertex count: the library's
// Decimation against OpenMesh's quadric decimater with its normal-flip guard and CGAL's
// Garland-Heckbert edge collapse, to 50% and 10% of the vertices. One table: the time over the
// library's, the two-sided Hausdorff and mean distance to the input (both ways, from the vertices
// and the face centres, in % of the input's box diagonal), the vertices left and whether the
// result is sound. Meshes: the gear, the sample die and its split, and every STL named on the
// command line (CAD parts: `openscad -o part.stl example.scad`). Built where both peers are found.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "bench/die_sizes.h"
#include "testing/mesh_soundness.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#if VUZ_PEER_OPENMESH && VUZ_PEER_CGAL
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/Surface_mesh_simplification/Policies/Edge_collapse/GarlandHeckbert_policies.h>
#include <CGAL/Surface_mesh_simplification/edge_collapse.h>
#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#include <OpenMesh/Tools/Decimater/DecimaterT.hh>
#include <OpenMesh/Tools/Decimater/ModNormalFlippingT.hh>
#include <OpenMesh/Tools/Decimater/ModQuadricT.hh>

namespace {

using vuz_test::IndexedMesh;
using Kernel = CGAL::Simple_cartesian<double>;
using Point = Kernel::Point_3;
using Triangle = Kernel::Triangle_3;
using Tree = CGAL::AABB_tree<
    CGAL::AABB_traits<Kernel, CGAL::AABB_triangle_primitive<Kernel, std::vector<Triangle>::const_iterator>>>;

std::unique_ptr<VUZ::CTriangulation> NewTriangulation()
{
    return std::make_unique<VUZ::CTriangulation>(
        static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
}

std::unique_ptr<VUZ::CTriangulation> Read(const std::string& path)
{
    auto t = NewTriangulation();
    if (!VUZ::CTriangulationParser().ReadSTLFile(path.c_str(), t.get()))
        return nullptr;
    return t;
}

// The largest and the mean distance from the points of one mesh (corners and face centres) to the
// surface of the other.
struct sOneWay {
    double largest = 0.0, sum = 0.0;
    long count = 0;
};

sOneWay Distances(const IndexedMesh& from, const IndexedMesh& to)
{
    std::vector<Triangle> faces;
    faces.reserve(to.faces.size());
    auto p = [](const std::array<double, 3>& q) { return Point(q[0], q[1], q[2]); };
    for (const auto& f : to.faces)
        faces.emplace_back(p(to.points[f[0]]), p(to.points[f[1]]), p(to.points[f[2]]));
    Tree tree(faces.begin(), faces.end());
    tree.accelerate_distance_queries();
    sOneWay d;
    auto measure = [&](const Point& q) {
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
}

struct sResult {
    double seconds = 0.0;
    double hausdorff = 0.0, mean = 0.0; // % of the diagonal
    int vertices = 0;
    bool sound = false;
};

sResult Judge(const IndexedMesh& input, const IndexedMesh& output, double seconds, bool crossings)
{
    sResult r;
    r.seconds = seconds;
    r.vertices = static_cast<int>(output.points.size());
    const double diagonal = vuz_test::CheckSoundness(input, false).diagonal;
    const sOneWay a = Distances(output, input), b = Distances(input, output);
    r.hausdorff = 100.0 * std::max(a.largest, b.largest) / diagonal;
    r.mean = 100.0 * (a.sum + b.sum) / static_cast<double>(a.count + b.count) / diagonal;
    const vuz_test::Soundness before = vuz_test::CheckSoundness(input, crossings);
    const vuz_test::Soundness s = vuz_test::CheckSoundness(output, crossings);
    r.sound = s.nonManifoldEdges == 0 && s.duplicateFaces == 0 && s.misorientedEdges == 0 &&
              s.degenerateFaces <= before.degenerateFaces &&
              (!crossings || s.selfIntersectingPairs <= before.selfIntersectingPairs);
    return r;
}

sResult Ours(const VUZ::CTriangulation& in, const IndexedMesh& input, float percent, bool crossings)
{
    auto mesh = std::make_unique<VUZ::CTriMesh>(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriMesh>*>(nullptr));
    mesh->ConvertFrom(&in);
    const double seconds = bench_die::Seconds([&] { mesh->Decimation(percent); });
    auto out = NewTriangulation();
    mesh->ConvertTo(out.get());
    return Judge(input, vuz_test::ToIndexed(*out), seconds, crossings);
}

sResult OpenMeshQuadric(const VUZ::CTriangulation& in, const IndexedMesh& input, int target, bool crossings)
{
    using Mesh = OpenMesh::TriMesh_ArrayKernelT<>;
    Mesh m;
    std::vector<Mesh::VertexHandle> v;
    bench_die::HandOver(
        in, [&](float x, float y, float z) { v.push_back(m.add_vertex(Mesh::Point(x, y, z))); },
        [&](std::size_t a, std::size_t b, std::size_t c) { m.add_face(v[a], v[b], v[c]); });
    const double seconds = bench_die::Seconds([&] {
        OpenMesh::Decimater::DecimaterT<Mesh> decimater(m);
        OpenMesh::Decimater::ModQuadricT<Mesh>::Handle quadric;
        OpenMesh::Decimater::ModNormalFlippingT<Mesh>::Handle flip;
        decimater.add(quadric);
        decimater.add(flip);
        decimater.initialize();
        decimater.decimate_to(static_cast<std::size_t>(target));
        m.garbage_collection();
    });
    IndexedMesh out;
    for (auto vh : m.vertices()) {
        const auto& p = m.point(vh);
        out.points.push_back({p[0], p[1], p[2]});
    }
    for (auto fh : m.faces()) {
        std::array<int, 3> f{};
        int k = 0;
        for (auto vh : m.fv_range(fh))
            f[k++] = vh.idx();
        out.faces.push_back(f);
    }
    return Judge(input, out, seconds, crossings);
}

sResult CgalGarlandHeckbert(const VUZ::CTriangulation& in, const IndexedMesh& input, int target, bool crossings)
{
    using Mesh = CGAL::Surface_mesh<Point>;
    namespace SMS = CGAL::Surface_mesh_simplification;
    Mesh m;
    std::vector<Mesh::Vertex_index> v;
    bench_die::HandOver(
        in, [&](float x, float y, float z) { v.push_back(m.add_vertex(Point(x, y, z))); },
        [&](std::size_t a, std::size_t b, std::size_t c) { m.add_face(v[a], v[b], v[c]); });
    // Stops once the vertices left are as many as asked.
    struct Stop {
        const Mesh* mesh;
        std::size_t target;
        bool operator()(const double&, const SMS::Edge_profile<Mesh>&, std::size_t, std::size_t) const
        {
            return mesh->number_of_vertices() <= target;
        }
    };
    const double seconds = bench_die::Seconds([&] {
        SMS::GarlandHeckbert_plane_policies<Mesh, Kernel> policies(m);
        SMS::edge_collapse(m, Stop{&m, static_cast<std::size_t>(target)},
                           CGAL::parameters::get_cost(policies.get_cost()).get_placement(policies.get_placement()));
        m.collect_garbage();
    });
    IndexedMesh out;
    for (auto vh : m.vertices()) {
        const Point& p = m.point(vh);
        out.points.push_back({p.x(), p.y(), p.z()});
    }
    for (auto fh : m.faces()) {
        std::array<int, 3> f{};
        int k = 0;
        for (auto vh : CGAL::vertices_around_face(m.halfedge(fh), m))
            f[k++] = static_cast<int>(vh.idx());
        out.faces.push_back(f);
    }
    return Judge(input, out, seconds, crossings);
}

} // namespace

int main(int argc, char** argv)
{
    struct sMesh {
        std::string name;
        std::unique_ptr<VUZ::CTriangulation> mesh;
    };
    std::vector<sMesh> meshes;
    meshes.push_back({"gear", Read(std::string(VUZ_SOURCE_DIR) + "/testing/meshes/gearwheel.stl")});
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        name = name.substr(name.find_last_of('/') + 1);
        meshes.push_back({name, Read(argv[i])});
    }
    for (int levels = 0; levels < 2; ++levels) {
        auto die = NewTriangulation();
        die->Copy(bench_die::ImportedDie(levels));
        meshes.push_back({levels ? "die split (797k)" : "die (199k)", std::move(die)});
    }
    std::printf("%-22s %4s %8s | %-9s %9s %9s %8s %5s | %-9s %9s %9s %8s %5s | %-9s %9s %9s %8s %5s\n", "mesh", "%",
                "vertices", "ours s", "Hd %", "mean %", "left", "sound", "OM x", "Hd %", "mean %", "left", "sound",
                "CGAL x", "Hd %", "mean %", "left", "sound");
    for (const sMesh& m : meshes) {
        if (!m.mesh || m.mesh->GetNumTris() == 0) {
            std::printf("%-22s not read\n", m.name.c_str());
            continue;
        }
        const IndexedMesh input = vuz_test::ToIndexed(*m.mesh);
        const bool crossings = input.faces.size() <= 60000;
        for (float percent : {50.0f, 90.0f}) {
            const int n = m.mesh->GetNumPts();
            const int target = n - static_cast<int>(n * static_cast<double>(percent) / 100.0);
            const sResult a = Ours(*m.mesh, input, percent, crossings);
            const sResult b = OpenMeshQuadric(*m.mesh, input, target, crossings);
            const sResult c = CgalGarlandHeckbert(*m.mesh, input, target, crossings);
            auto row = [&](const sResult& r, bool ratio) {
                std::printf(" | %-9.3f %9.4f %9.4f %8d %5s", ratio ? r.seconds / std::max(a.seconds, 1e-9) : r.seconds,
                            r.hausdorff, r.mean, r.vertices, r.sound ? "yes" : "NO");
            };
            std::printf("%-22s %4.0f %8d", m.name.c_str(), 100.0f - percent, n);
            row(a, false);
            row(b, true);
            row(c, true);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}

#else

int main()
{
    std::printf("decimation_peers_bench: needs Debian's OpenMesh and CGAL (libopenmesh-dev, libcgal-dev)\n");
    return 0;
}

#endif
