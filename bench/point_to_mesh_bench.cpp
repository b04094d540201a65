// Point-to-mesh distance on a bumpy height field of about a million triangles: the exact search of
// the error analysis (box tree built inside each call) against the walk from the nearest vertex
// that it replaced, for queries within 0.5% of the diagonal of the surface and anywhere in the box.
#include <benchmark/benchmark.h>

#include "bench/bumpy_grid.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Output.h"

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
            const VUZ::CPtsToTris_Element& row = m.PtsToTris[search.FindClosestQuick(p, &hint)];
            double best = 1e9, bestAbs = 1e9;
            const VUZ::CTriangle* tri = nullptr;
            for (int k = 0; k < row.Count(); ++k) {
                const double d = VUZ::CDistance::PointToTriangle(p, *row[k], nullptr, nullptr);
                if (std::fabs(d) < bestAbs) {
                    best = d;
                    bestAbs = std::fabs(d);
                    tri = row[k];
                }
            }
            if (tri)
                tri->RecurseToClosestTriangle(p, &best, &bestAbs, &tri, false);
            sum += bestAbs;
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

} // namespace

BENCHMARK_MAIN();
