// Point-to-mesh distance on a bumpy height field of about a million triangles: the exact search of
// the error analysis (box tree built inside each call) against the walk from the nearest vertex
// that it replaced, for queries within 0.5% of the diagonal of the surface and anywhere in the box.
//
// The same on the sample die at the three scan sizes (BM_DieErrorFromTriangulation): queries near
// the surface, in the box and beyond it, with the digest of the signed errors and the growth
// exponent; beside it, when Debian's CGAL is present (VUZ_PEER_CGAL), an AABB tree over the die's
// triangles with its distance-query acceleration. The error analysis builds its tree in every call,
// so the peer's build (tree and acceleration) is timed with its queries; BM_DiePointToMeshQueries
// compares the queries alone over structures built beforehand.
#include <benchmark/benchmark.h>

#include "bench/bumpy_grid.h"
#include "bench/die_queries.h"
#include "bench/die_sizes.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleBoxTree.h"
#include "testing/vertex_walk.h"

#if VUZ_PEER_CGAL
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>
#endif

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void Quiet(VUZ::CZPK_String) {}

struct Scene {
    std::unique_ptr<VUZ::CTriangulation> mesh;
    std::vector<VUZ::CPoint3f> nearSurface, inBox;
};

const Scene& TheScene()
{
    static const Scene scene = [] {
        Scene s;
        s.mesh = std::make_unique<VUZ::CTriangulation>(static_cast<Header*>(nullptr));
        VUZ::CTriangulation& m = *s.mesh;
        bench_mesh::BuildBumpyGrid(m, 708); // 1,002,528 triangles, 70.8 x 70.8 x 5
        const VUZ::CPoint3f* p = m.get_Pts();
        const float diag = std::sqrt(2.0f * 70.8f * 70.8f + 5.0f * 5.0f);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0.0f, 70.8f), z(-2.5f, 2.5f), unit(-1.0f, 1.0f);
        std::uniform_int_distribution<int> vertex(0, m.GetNumPts() - 1);
        const float k = 0.005f * diag / std::sqrt(3.0f); // every offset within 0.5% of the diagonal
        for (int i = 0; i < 1000000; ++i) {
            s.inBox.emplace_back(x(rng), x(rng), z(rng));
            const VUZ::CPoint3f& v = p[vertex(rng)];
            s.nearSurface.emplace_back(v.x + k * unit(rng), v.y + k * unit(rng), v.z + k * unit(rng));
        }
        return s;
    }();
    return scene;
}

// Microseconds per query over the timed loop.
benchmark::Counter PerQuery(int queries)
{
    return benchmark::Counter(static_cast<double>(queries) * 1e-6,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const std::vector<VUZ::CPoint3f>& QueriesOf(const Scene& s, int which) { return which ? s.inBox : s.nearSurface; }

// The error analysis of a mesh holding the query points, box tree built within the call.
void BM_ErrorFromTriangulation_Exact(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    const Scene& s = TheScene();
    const std::vector<VUZ::CPoint3f>& q = QueriesOf(s, static_cast<int>(state.range(0)));
    const int n = static_cast<int>(state.range(1));
    VUZ::CTriangulation probe(static_cast<Header*>(nullptr));
    probe.CheckSpace(n, 0);
    for (int i = 0; i < n; ++i)
        probe.set_Pts(i, q[static_cast<std::size_t>(i)]);
    for (auto _ : state) {
        probe.Analyse.ErrorFromTriangulation(*s.mesh);
        benchmark::DoNotOptimize(probe.get_Error());
    }
    state.counters["us_per_query"] = PerQuery(n);
    state.counters["triangles"] = s.mesh->GetNumTris();
    VUZ::Output.InstallCallback_ShowText(nullptr);
}
BENCHMARK(BM_ErrorFromTriangulation_Exact)
    ->ArgNames({"in_box", "queries"})
    ->Args({0, 1000000})
    ->Args({1, 1000000})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The replaced search: nearest vertex by the sorted sweep, its triangles, then the greedy walk.
void BM_VertexWalk_Replaced(benchmark::State& state)
{
    const Scene& s = TheScene();
    VUZ::CTriangulation& m = *s.mesh;
    const std::vector<VUZ::CPoint3f>& q = QueriesOf(s, static_cast<int>(state.range(0)));
    const int n = static_cast<int>(state.range(1));
    (void)m.PtsToTris[0]; // the table is the mesh's, built once
    for (auto _ : state) {
        const VUZ::CClosestPointVector search(m.get_Pts(), m.GetNumPts(), 0);
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            const VUZ::CPoint3f& p = q[static_cast<std::size_t>(i)];
            int hint = -1;
            sum += vuz_test::NearestByWalk(m, search.FindClosestQuick(p, &hint), p).distance;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["us_per_query"] = PerQuery(n);
}
BENCHMARK(BM_VertexWalk_Replaced)
    ->ArgNames({"in_box", "queries"})
    ->Args({0, 100000})
    ->Args({1, 10000})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Query counts of the die runs, by bench_die::EQueries.
int DieQueryCount(int kind) { return kind == 0 ? 100000 : 20000; }

// A triangulation holding the query points only, as the error analysis measures it.
std::unique_ptr<VUZ::CTriangulation> Probe(const std::vector<VUZ::CPoint3f>& q)
{
    auto probe = std::make_unique<VUZ::CTriangulation>(static_cast<Header*>(nullptr));
    probe->CheckSpace(static_cast<int>(q.size()), 0);
    for (std::size_t i = 0; i < q.size(); ++i)
        probe->set_Pts(static_cast<int>(i), q[i]);
    probe->SetSignedErrors(true);
    return probe;
}

#if VUZ_PEER_CGAL
using PeerKernel = CGAL::Simple_cartesian<double>;
using PeerTriangles = std::vector<PeerKernel::Triangle_3>;
using PeerPrimitive = CGAL::AABB_triangle_primitive<PeerKernel, PeerTriangles::const_iterator>;
using PeerTree = CGAL::AABB_tree<CGAL::AABB_traits<PeerKernel, PeerPrimitive>>;

// The die's triangles as the peer takes them, made once per size outside the timing.
const PeerTriangles& PeerTrianglesOf(int levels)
{
    static PeerTriangles made[bench_die::kLevels];
    PeerTriangles& t = made[levels];
    if (t.empty()) {
        const VUZ::CTriangulation& die = bench_die::Die(levels);
        auto point = [](const VUZ::CPoint3f* p) { return PeerKernel::Point_3(p->x, p->y, p->z); };
        for (int k = 0; k < die.GetNumTris(); ++k) {
            const VUZ::CTriangle& tri = die.get_Tris(k);
            t.emplace_back(point(tri.get_pt1()), point(tri.get_pt2()), point(tri.get_pt3()));
        }
    }
    return t;
}

// The peer's distance of every query, by its accelerated closest-point search.
void PeerDistances(const PeerTree& tree, const std::vector<VUZ::CPoint3f>& q, std::vector<double>& out)
{
    for (std::size_t i = 0; i < q.size(); ++i) {
        const PeerKernel::Point_3 p(q[i].x, q[i].y, q[i].z);
        out[i] = std::sqrt(CGAL::to_double(CGAL::squared_distance(p, tree.closest_point(p))));
    }
}

// Queries whose distance by the peer agrees with ours to 1e-6 (relative, or absolute below 1e-6):
// both answer the same question.
double Agreement(const std::vector<double>& ours, const std::vector<double>& peer)
{
    std::size_t same = 0;
    for (std::size_t i = 0; i < ours.size(); ++i)
        same += std::fabs(std::fabs(ours[i]) - peer[i]) <= 1e-6 * std::max(1.0, peer[i]);
    return static_cast<double>(same) / static_cast<double>(ours.size());
}
#endif

bench_die::SGrowth g_dieCall[3], g_dieQueries[3];

// Arguments: die size, query kind. The whole error analysis against the peer's build and queries.
void BM_DieErrorFromTriangulation(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    const int levels = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    const VUZ::CTriangulation& die = bench_die::Die(levels);
    const std::vector<VUZ::CPoint3f> q = bench_die::DieQueries(die, static_cast<bench_die::EQueries>(kind),
                                                               DieQueryCount(kind));
    const std::unique_ptr<VUZ::CTriangulation> probe = Probe(q);
#if VUZ_PEER_CGAL
    const PeerTriangles& peerTris = PeerTrianglesOf(levels);
    std::vector<double> peer(q.size());
#endif
    std::vector<double> times, ratio;
    for (auto _ : state) {
        times.push_back(bench_die::Seconds([&] { probe->Analyse.ErrorFromTriangulation(die); }));
#if VUZ_PEER_CGAL
        ratio.push_back(times.back() / bench_die::Seconds([&] {
                            PeerTree tree(peerTris.begin(), peerTris.end());
                            tree.accelerate_distance_queries();
                            PeerDistances(tree, q, peer);
                        }));
#endif
    }
    const std::vector<double> errors(probe->get_Error(), probe->get_Error() + q.size());
    g_dieCall[kind].Record(state, levels, die.GetNumTris(), times, ratio, bench_die::AnswerDigest(errors));
    state.counters["us_per_query"] = 1e6 * bench_die::Median(times) / static_cast<double>(q.size());
#if VUZ_PEER_CGAL
    state.counters["agree"] = Agreement(errors, peer);
#endif
    VUZ::Output.InstallCallback_ShowText(nullptr);
}
BENCHMARK(BM_DieErrorFromTriangulation)
    ->ArgNames({"die", "kind"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Arguments: die size, query kind. The error analysis' loop over a tree built beforehand (nearest
// triangle, then its signed distance) against the peer's queries over its built tree.
void BM_DiePointToMeshQueries(benchmark::State& state)
{
    const int levels = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    const VUZ::CTriangulation& die = bench_die::Die(levels);
    const std::vector<VUZ::CPoint3f> q = bench_die::DieQueries(die, static_cast<bench_die::EQueries>(kind),
                                                               DieQueryCount(kind));
    const VUZ::CTriangle* tris = die.get_Tris();
    const VUZ::CTriangleBoxTree tree(tris, die.GetNumTris());
    std::vector<double> errors(q.size());
    auto ours = [&] {
        int hint = -1;
        for (std::size_t i = 0; i < q.size(); ++i) {
            hint = tree.FindNearest(q[i], nullptr, hint);
            errors[i] = VUZ::CDistance::PointToTriangle(q[i], tris[hint], nullptr, nullptr);
        }
    };
#if VUZ_PEER_CGAL
    PeerTree peerTree(PeerTrianglesOf(levels).begin(), PeerTrianglesOf(levels).end());
    peerTree.accelerate_distance_queries();
    std::vector<double> peer(q.size());
    PeerDistances(peerTree, q, peer);
#endif
    std::vector<double> times, ratio;
    for (auto _ : state) {
        times.push_back(bench_die::Seconds(ours));
#if VUZ_PEER_CGAL
        ratio.push_back(times.back() / bench_die::Seconds([&] { PeerDistances(peerTree, q, peer); }));
#endif
    }
    g_dieQueries[kind].Record(state, levels, die.GetNumTris(), times, ratio, bench_die::AnswerDigest(errors));
    state.counters["us_per_query"] = 1e6 * bench_die::Median(times) / static_cast<double>(q.size());
#if VUZ_PEER_CGAL
    state.counters["agree"] = Agreement(errors, peer);
#endif
}
BENCHMARK(BM_DiePointToMeshQueries)
    ->ArgNames({"die", "kind"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool g_dieReported = [] {
    static const char* const kCall[3] = {"BM_DieErrorFromTriangulationGrowth/near",
                                         "BM_DieErrorFromTriangulationGrowth/box",
                                         "BM_DieErrorFromTriangulationGrowth/beyond"};
    static const char* const kQueries[3] = {"BM_DiePointToMeshQueriesGrowth/near", "BM_DiePointToMeshQueriesGrowth/box",
                                            "BM_DiePointToMeshQueriesGrowth/beyond"};
    for (int k = 0; k < 3; ++k) {
        g_dieCall[k].RegisterReport(kCall[k]);
        g_dieQueries[k].RegisterReport(kQueries[k]);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
