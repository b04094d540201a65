// The integrity checks, the duplicate searches, smoothed normals and the reentrancy analysis on a
// refined sphere (8 x 4^splits triangles: 9 splits give about two million); the full check on the
// sample die at three scan sizes, and the quick check on the die as the host imports it, each with
// a digest of what it found and the growth exponent. Beside the quick check, when Debian's CGAL is
// present (VUZ_PEER_CGAL), its validity check of the same mesh in half-edge form and its search for
// degenerate faces (ours/peer, the median of the rounds' ratios).
#include <benchmark/benchmark.h>

#include "bench/die_sizes.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <cstdint>
#include <memory>
#include <vector>

#ifdef VUZ_PEER_CGAL
#include <CGAL/Polygon_mesh_processing/shape_predicates.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/boost/graph/helpers.h>
#endif

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void Quiet(VUZ::CZPK_String) {}

VUZ::CTriangulation& Sphere(int splits)
{
    static VUZ::CTriangulation* mesh = nullptr;
    static int made = -1;
    if (made != splits) {
        delete mesh;
        mesh = new VUZ::CTriangulation(static_cast<Header*>(nullptr));
        mesh->Create.Sphere(VUZ::CPoint3f(0, 0, 0), 5.0f, splits);
        made = splits;
    }
    return *mesh;
}

void BM_CheckTriangleAndDuplicates(benchmark::State& state)
{
    VUZ::CTriangulation& t = Sphere(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        VUZ::CTriangleCheckerResults r;
        VUZ::CTriangulation_Analyse_Integrity checker;
        checker.CheckTriangle(t, &r);
        checker.CheckForDuplicates(t, &r);
        checker.CheckForDuplicateTris(t, &r);
        benchmark::DoNotOptimize(r.GetCheckStatus());
    }
    state.counters["triangles"] = t.GetNumTris();
}
BENCHMARK(BM_CheckTriangleAndDuplicates)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SmoothNormals30(benchmark::State& state)
{
    VUZ::CTriangulation& t = Sphere(static_cast<int>(state.range(0)));
    for (auto _ : state)
        t.Analyse.ComputeSmoothNormals(30, true, false);
    state.counters["triangles"] = t.GetNumTris();
}
BENCHMARK(BM_SmoothNormals30)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Reentrancy(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::CTriangulation& t = Sphere(static_cast<int>(state.range(0)));
    for (auto _ : state)
        t.Analyse.ComputeReentrancy(VUZ::CTriangulation_Analyse::MachinePosZ, 0.01f);
    state.counters["triangles"] = t.GetNumTris();
    VUZ::Output.InstallCallback_ShowText(nullptr);
}
BENCHMARK(BM_Reentrancy)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a check found, list by list: the counts, then the duplicate pairs.
uint64_t FindingsDigest(const VUZ::CTriangleCheckerResults& r)
{
    uint64_t found = 14695981039346656037ull;
    const auto fold = [&found](int64_t v) { found = (found ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
    for (int c : {r.m_DegenerateTris.Count(), r.m_TrisWithoutNeighbours.Count(), r.m_InvalidNeighbours.Count(),
                  r.m_NonMatchNeighbours.Count(), r.m_MisMatchNeighbourPoints.Count(), r.m_UnConnectedEdges.Count(),
                  r.m_UnusedVertices.Count(), r.m_DuplicateTris.Count()})
        fold(c);
    for (int d = 0; d < r.m_DuplicateTris.Count(); ++d)
        fold(int64_t{r.m_DuplicateTris[d].first} << 32 | r.m_DuplicateTris[d].second);
    return found;
}

bench_die::SGrowth g_dieCheck;

void BM_DieFullCheck(benchmark::State& state)
{
    const int levels = static_cast<int>(state.range(0));
    VUZ::CTriangulation t(static_cast<Header*>(nullptr));
    t.Copy(bench_die::Die(levels));
    t.Modify.ReComputeAdjacency();
    std::vector<double> seconds;
    uint64_t found = 0;
    bool sound = false;
    for (auto _ : state) {
        VUZ::CTriangleCheckerResults r;
        seconds.push_back(bench_die::Seconds([&] {
            VUZ::CTriangulation_Analyse_Integrity checker;
            checker.CheckTriangle(t, &r);
            checker.CheckForDuplicates(t, &r);
        }));
        sound = r.GetCheckStatus();
        found = FindingsDigest(r);
    }
    g_dieCheck.Record(state, levels, t.GetNumTris(), seconds, {}, found);
    state.counters["sound"] = sound;
}
BENCHMARK(BM_DieFullCheck)->DenseRange(0, 2)->Iterations(5)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool g_dieCheckReported = g_dieCheck.RegisterReport("BM_DieFullCheckGrowth");

#ifdef VUZ_PEER_CGAL
using PeerMesh = CGAL::Surface_mesh<CGAL::Simple_cartesian<double>::Point_3>;

// The imported die in the peer's half-edge form, its points and faces in our order.
std::unique_ptr<PeerMesh> PeerDie(const VUZ::CTriangulation& die)
{
    auto m = std::make_unique<PeerMesh>();
    std::vector<PeerMesh::Vertex_index> v;
    bench_die::HandOver(
        die, [&](float x, float y, float z) { v.push_back(m->add_vertex(PeerMesh::Point(x, y, z))); },
        [&](std::size_t a, std::size_t b, std::size_t c) { m->add_face(v[a], v[b], v[c]); });
    return m;
}
#endif

bench_die::SGrowth g_dieQuickCheck;

void BM_DieQuickCheck(benchmark::State& state)
{
    const int levels = static_cast<int>(state.range(0));
    const VUZ::CTriangulation& t = bench_die::ImportedDie(levels);
#ifdef VUZ_PEER_CGAL
    const std::unique_ptr<PeerMesh> peer = PeerDie(t);
#endif
    std::vector<double> seconds, ratio;
    uint64_t found = 0;
    bool sound = false;
    for (auto _ : state) {
        VUZ::CTriangleCheckerResults r;
        seconds.push_back(bench_die::Seconds([&] { VUZ::CTriangulation_Analyse_Integrity().CheckTriangle(t, &r); }));
#ifdef VUZ_PEER_CGAL
        ratio.push_back(seconds.back() / bench_die::Seconds([&] {
                            bool valid = CGAL::is_valid_polygon_mesh(*peer);
                            for (const PeerMesh::Face_index f : peer->faces())
                                valid &= !CGAL::Polygon_mesh_processing::is_degenerate_triangle_face(f, *peer);
                            benchmark::DoNotOptimize(valid);
                        }));
#endif
        sound = r.GetCheckStatus();
        found = FindingsDigest(r);
    }
    g_dieQuickCheck.Record(state, levels, t.GetNumTris(), seconds, ratio, found);
    state.counters["sound"] = sound;
}
BENCHMARK(BM_DieQuickCheck)->DenseRange(0, 2)->Iterations(5)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool g_dieQuickCheckReported = g_dieQuickCheck.RegisterReport("BM_DieQuickCheckGrowth");

} // namespace

BENCHMARK_MAIN();
