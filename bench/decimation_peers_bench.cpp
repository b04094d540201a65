// Decimation beside the open decimaters, on the same meshes to the same vertex count: the library's
// Decimation against OpenMesh's quadric decimater with its normal-flip guard and CGAL's
// Garland-Heckbert edge collapse, to 50% and 10% of the vertices. One table: the time over the
// library's, the two-sided Hausdorff and mean distance to the input (both ways, from the vertices
// and the face centres, in % of the input's box diagonal), the vertices left and whether the
// result is sound (folding no more faces onto their neighbours than the input did either). Meshes:
// the gear, the sample die and its split, and every STL named on the command line (CAD parts:
// `openscad -o part.stl example.scad`). Built where both peers are found.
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
#include "testing/mesh_peers.h"

#include <CGAL/Surface_mesh_simplification/Policies/Edge_collapse/GarlandHeckbert_policies.h>
#include <CGAL/Surface_mesh_simplification/edge_collapse.h>

namespace {

using vuz_test::IndexedMesh;
using Kernel = CGAL::Simple_cartesian<double>;
using Point = Kernel::Point_3;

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
    const mesh_peers::TwoSided d = mesh_peers::DistanceBetween(input, output);
    r.hausdorff = d.hausdorff;
    r.mean = d.mean;
    const vuz_test::Soundness before = vuz_test::CheckSoundness(input, crossings);
    const vuz_test::Soundness s = vuz_test::CheckSoundness(output, crossings);
    r.sound = s.nonManifoldEdges == 0 && s.duplicateFaces == 0 && s.misorientedEdges == 0 &&
              s.degenerateFaces <= before.degenerateFaces &&
              (!crossings || s.selfIntersectingPairs <= before.selfIntersectingPairs) &&
              vuz_test::FoldedSides(output) <= vuz_test::FoldedSides(input);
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

sResult OpenMeshQuadric(const IndexedMesh& input, int target, bool crossings)
{
    const mesh_peers::PeerRun run = mesh_peers::OpenMeshQuadric(input, target);
    return Judge(input, run.mesh, run.seconds, crossings);
}

sResult CgalGarlandHeckbert(const IndexedMesh& input, int target, bool crossings)
{
    using Mesh = CGAL::Surface_mesh<Point>;
    namespace SMS = CGAL::Surface_mesh_simplification;
    Mesh m;
    mesh_peers::ToSurfaceMesh(input, &m);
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
    return Judge(input, mesh_peers::FromSurfaceMesh(m), seconds, crossings);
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
            const sResult b = OpenMeshQuadric(input, target, crossings);
            const sResult c = CgalGarlandHeckbert(input, target, crossings);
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
