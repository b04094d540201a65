// The half-edge build from index arrays (neighbour links through the triangulation, then the
// half-edge mesh) on a generated 1M-triangle grid, side by side in one process with an open
// half-edge mesh library building its mesh from the same arrays, when that library is present
// (VUZ_PEER_OPENMESH). BM_BuildRatio times the two alternately and reports the median of the
// per-round ratios, ours over the peer's. The same on the sample die at three scan sizes, with the
// digest of the mesh written back, the growth exponent and the heap each build holds beyond its
// input; and the way back, the mesh written into a triangulation beside the peer writing its
// faces' corners out.
#include "bench/curved_grid.h"
#include "bench/die_sizes.h"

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

#include <malloc.h>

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
template <class Arrays>
int OursOnce(const Arrays& g)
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
    state.counters["time/tri"] = benchmark::Counter(
        static_cast<double>(tris), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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

template <class Arrays>
void BuildPeer(PeerMesh& m, const Arrays& g)
{
    m.reserve(static_cast<size_t>(g.NumPts()),
              static_cast<size_t>(g.NumTris()) * 3 / 2 + static_cast<size_t>(g.NumPts()),
              static_cast<size_t>(g.NumTris()));
    std::vector<PeerMesh::VertexHandle> v;
    v.reserve(g.pts.size());
    for (const CPoint3f& p : g.pts)
        v.push_back(m.add_vertex(PeerMesh::Point(p.x, p.y, p.z)));
    for (size_t k = 0; k < g.tris.size(); k += 3)
        m.add_face(v[static_cast<size_t>(g.tris[k])], v[static_cast<size_t>(g.tris[k + 1])],
                   v[static_cast<size_t>(g.tris[k + 2])]);
}

template <class Arrays>
int PeerOnce(const Arrays& g)
{
    PeerMesh m;
    BuildPeer(m, g);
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

// The die's points and corner numbers as index arrays.
struct DieArrays {
    std::vector<CPoint3f> pts;
    std::vector<int32_t> tris;
    int NumPts() const { return static_cast<int>(pts.size()); }
    int NumTris() const { return static_cast<int>(tris.size() / 3); }
};

DieArrays ArraysOf(const CTriangulation& die)
{
    DieArrays a;
    for (int i = 0; i < die.GetNumPts(); ++i)
        a.pts.push_back(die.get_Pts(i));
    for (int k = 0; k < die.GetNumTris(); ++k)
        for (int c = 0; c < 3; ++c)
            a.tris.push_back(static_cast<int32_t>(die.get_Tris(k).get_pt(c) - die.get_Pts()));
    return a;
}

bench_die::SGrowth g_dieBuild;

// Heap bytes in use.
double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

void BM_DieBuild(benchmark::State& state)
{
    const int levels = static_cast<int>(state.range(0));
    const DieArrays g = ArraysOf(bench_die::Die(levels));
    std::vector<double> ours, ratio;
    for (auto _ : state) {
        ours.push_back(bench_die::Seconds([&] { OursOnce(g); }));
#if VUZ_PEER_OPENMESH
        ratio.push_back(ours.back() / bench_die::Seconds([&] { PeerOnce(g); }));
#endif
    }
    // What the build made, read back through the way out of the mesh; and what it holds.
    std::vector<CPoint3f> pts = g.pts;
    std::vector<int32_t> tris = g.tris;
    const double before = HeapInUse();
    CTriangulation t(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    t.Create.FromPointsAndIndices(g.NumPts(), g.NumTris(), pts.data(), tris.data());
    CTriMesh m(static_cast<CParallelLinkListHeader<CTriMesh>*>(nullptr));
    m.ConvertFrom(&t);
    const double held = HeapInUse() - before;
    state.counters["MB"] = held / 1e6;
#if VUZ_PEER_OPENMESH
    {
        const double peerBefore = HeapInUse();
        PeerMesh peer;
        BuildPeer(peer, g);
        state.counters["MB ours/peer"] = held / (HeapInUse() - peerBefore);
    }
#endif
    CTriangulation back(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    m.ConvertTo(&back);
    g_dieBuild.Record(state, levels, g.NumTris(), ours, ratio, vuz_test::TriangulationDigest(back));
    state.counters["holes"] = m.GetNumOfHolesInMesh();
}
BENCHMARK(BM_DieBuild)->DenseRange(0, 2)->Iterations(7)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool g_dieBuildReported = g_dieBuild.RegisterReport("BM_DieBuildGrowth");

bench_die::SGrowth g_dieWayBack;

// The way back: the mesh built from the die written into a triangulation, beside the peer writing
// every face's corners and every vertex's position into arrays.
void BM_DieWayBack(benchmark::State& state)
{
    const int levels = static_cast<int>(state.range(0));
    const DieArrays g = ArraysOf(bench_die::Die(levels));
    std::vector<CPoint3f> pts = g.pts;
    std::vector<int32_t> tris = g.tris;
    CTriangulation t(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    t.Create.FromPointsAndIndices(g.NumPts(), g.NumTris(), pts.data(), tris.data());
    CTriMesh m(static_cast<CParallelLinkListHeader<CTriMesh>*>(nullptr));
    m.ConvertFrom(&t);
#if VUZ_PEER_OPENMESH
    PeerMesh peer;
    BuildPeer(peer, g);
#endif
    std::vector<double> ours, ratio;
    for (auto _ : state) {
        // Kept alive until the peer has run, as a caller keeps what it wrote.
        CTriangulation back(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
        ours.push_back(bench_die::Seconds([&] { m.ConvertTo(&back); }));
#if VUZ_PEER_OPENMESH
        ratio.push_back(ours.back() / bench_die::Seconds([&] {
                            std::vector<CPoint3f> outPts;
                            std::vector<int32_t> outTris;
                            outPts.reserve(peer.n_vertices());
                            outTris.reserve(3 * peer.n_faces());
                            for (const auto v : peer.vertices()) {
                                const PeerMesh::Point& p = peer.point(v);
                                outPts.push_back(CPoint3f(p[0], p[1], p[2]));
                            }
                            for (const auto f : peer.faces())
                                for (const auto v : peer.fv_range(f))
                                    outTris.push_back(v.idx());
                            benchmark::DoNotOptimize(outTris.data());
                        }));
#endif
    }
    CTriangulation back(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    m.ConvertTo(&back);
    g_dieWayBack.Record(state, levels, g.NumTris(), ours, ratio, vuz_test::TriangulationDigest(back));
}
BENCHMARK(BM_DieWayBack)->DenseRange(0, 2)->Iterations(7)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool g_dieWayBackReported = g_dieWayBack.RegisterReport("BM_DieWayBackGrowth");

} // namespace

BENCHMARK_MAIN();
