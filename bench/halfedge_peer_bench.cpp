// The half-edge build from index arrays (neighbour links through the triangulation, then the
// half-edge mesh) on a generated 1M-triangle grid, side by side in one process with an open
// half-edge mesh library building its mesh from the same arrays, when that library is present
// (VUZ_PEER_OPENMESH). BM_BuildRatio times the two alternately and reports the median of the
// per-round ratios, ours over the peer's.
#include "bench/curved_grid.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"

#include <benchmark/benchmark.h>

#if VUZ_PEER_OPENMESH
#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using VUZ::CParallelLinkListHeader;
using VUZ::CPoint3f;
using VUZ::CTriangulation;
using VUZ::CTriMesh;

using Grid = bench_mesh::CurvedGrid;

const Grid& Large()
{
    static const Grid g(708);
    return g;
}

// Both kept alive until the end, as a caller keeps them.
int OursOnce(const Grid& g)
{
    std::vector<CPoint3f> pts = g.pts;
    std::vector<int32_t> tris = g.tris;
    auto t = std::make_unique<CTriangulation>(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    t->Create.FromPointsAndIndices(g.NumPts(), g.NumTris(), pts.data(), tris.data());
    auto m = std::make_unique<CTriMesh>(static_cast<CParallelLinkListHeader<CTriMesh>*>(nullptr));
    m->ConvertFrom(t.get());
    return m->GetNumHalfEdges();
}

void PerTriangle(benchmark::State& state, int tris)
{
    state.counters["time/tri"] = benchmark::Counter(static_cast<double>(tris),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OursBuild(benchmark::State& state)
{
    const Grid& g = Large();
    for (auto _ : state)
        benchmark::DoNotOptimize(OursOnce(g));
    PerTriangle(state, g.NumTris());
}
BENCHMARK(BM_OursBuild)->Unit(benchmark::kMillisecond);

#if VUZ_PEER_OPENMESH
using PeerMesh = OpenMesh::TriMesh_ArrayKernelT<>;

int PeerOnce(const Grid& g)
{
    PeerMesh m;
    m.reserve(static_cast<size_t>(g.NumPts()), static_cast<size_t>(g.NumTris()) * 3 / 2 + static_cast<size_t>(g.NumPts()),
              static_cast<size_t>(g.NumTris()));
    std::vector<PeerMesh::VertexHandle> v;
    v.reserve(g.pts.size());
    for (const CPoint3f& p : g.pts)
        v.push_back(m.add_vertex(PeerMesh::Point(p.x, p.y, p.z)));
    for (size_t k = 0; k < g.tris.size(); k += 3)
        m.add_face(v[static_cast<size_t>(g.tris[k])], v[static_cast<size_t>(g.tris[k + 1])], v[static_cast<size_t>(g.tris[k + 2])]);
    return static_cast<int>(m.n_halfedges());
}

void BM_PeerBuild(benchmark::State& state)
{
    const Grid& g = Large();
    for (auto _ : state)
        benchmark::DoNotOptimize(PeerOnce(g));
    PerTriangle(state, g.NumTris());
}
BENCHMARK(BM_PeerBuild)->Unit(benchmark::kMillisecond);

template <class F>
double Seconds(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BuildRatio(benchmark::State& state)
{
    const Grid& g = Large();
    std::vector<double> ratios;
    for (auto _ : state) {
        const double ours = Seconds([&] { return OursOnce(g); });
        const double peer = Seconds([&] { return PeerOnce(g); });
        ratios.push_back(ours / peer);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ours/peer"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_BuildRatio)->Iterations(15)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
