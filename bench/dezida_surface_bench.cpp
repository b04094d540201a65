// Surfacing a raster scan of about 100,000 points over a sphere cap of 10 mm radius (lines about
// 0.03 mm apart), with a step length of 0.07, an accuracy of 0.001 and an offset of 0.5; a wave
// front over the sample die's points, beside an open advancing-front reconstruction; and the
// duplicate removal and re-entrancy colouring of a mesh that spans a full arch's box (60 x 60 x 30
// mm, whose 0.1 mm triangle index would be 864 MB as a dense grid), with the heap they take.
#include "testing/meshes/dezida_scan_sets.h"
#include "examples/sample_die.h"

#include <benchmark/benchmark.h>

#if DEZIDA_PEER_CGAL
#include <CGAL/Advancing_front_surface_reconstruction.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#endif

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

namespace F = scan_fixtures;

void BM_GenerateRasterCap(benchmark::State& state)
{
    auto set = F::RasterCap(10.0f, 5.0f, 316, 316);
    for (auto _ : state) {
        F::G::CSurface surface;
        bool stopped = false;
        F::G::ESurfacingError error = F::G::eSurfacingErrorNone;
        const F::HRESULT hr = surface.Generate(set.get(), -20.0f, 0.5f, 0.07f, 0.001f, false, &stopped, &error);
        if (hr < 0) {
            state.SkipWithError("surfacing failed");
            break;
        }
        state.counters["vertices"] = double(surface.GetMesh().GetVertices().GetElementCount());
        state.counters["triangles"] = double(surface.GetMesh().GetTriangles().GetElementCount());
    }
    state.counters["points"] = double(set->GetPoints().GetElementCount());
}
BENCHMARK(BM_GenerateRasterCap)->Unit(benchmark::kSecond)->Iterations(1);

// The sample die's 99,602 points (the shipped sample scan's vertices) surfaced whole by a wave front
// with the raster benchmark's offset and step: the front closes on itself round the die. Beside it,
// when Debian's CGAL is installed, its advancing-front reconstruction of the same points, and the
// two in turn (median of the per-round ratios, ours over the peer's).
constexpr float kDieOffset = 0.5f, kDieStep = 0.07f;

const std::vector<sample_die::sPoint>& DiePoints()
{
    static const std::vector<sample_die::sPoint> die = sample_die::Points();
    return die;
}

// Edges used by one triangle only: 0 for a closed surface.
template <class Triangles>
size_t OpenEdges(const Triangles& triangles)
{
    std::vector<std::pair<uint64_t, uint64_t>> edges;
    for (const auto& t : triangles)
        for (int k = 0; k < 3; ++k) {
            const uint64_t a = uint64_t(t[k]), b = uint64_t(t[(k + 1) % 3]);
            edges.push_back({std::min(a, b), std::max(a, b)});
        }
    std::sort(edges.begin(), edges.end());
    size_t open = 0;
    for (size_t i = 0; i < edges.size();) {
        size_t j = i;
        while (j < edges.size() && edges[j] == edges[i])
            ++j;
        open += j - i == 1;
        i = j;
    }
    return open;
}

CDynamicArray<F::P3> DieArray()
{
    CDynamicArray<F::P3> out(uint32_t(DiePoints().size()), 1000);
    for (const sample_die::sPoint& p : DiePoints())
        out.AddElement({p.x, p.y, p.z});
    return out;
}

// A front over the points' box grown by the offset and two steps, started from above the top.
F::HRESULT SurfaceDie(CDynamicArray<F::P3>& points, F::G::CSurface& surface)
{
    F::P3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (const F::P3& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const float margin = kDieOffset + 2.0f * kDieStep;
    lo = {lo.x - margin, lo.y - margin, lo.z - margin};
    hi = {hi.x + margin, hi.y + margin, hi.z + margin};
    F::G::CWaveFront front(-1000.0f, kDieOffset, kDieStep, &surface);
    F::HRESULT hr = front.Initialise(lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, 1000000);
    if (hr >= 0)
        hr = front.AddScanPoints(points);
    front.SetLimitingBox(lo, hi);
    bool stopped = false;
    if (hr >= 0)
        hr = front.ConstructAndProgressWaveFront({0.0f, 0.0f, hi.z}, {0.0f, 0.0f, -1.0f}, false, &stopped);
    return hr;
}

void BM_WaveFrontSampleDie(benchmark::State& state)
{
    CDynamicArray<F::P3> points = DieArray();
    for (auto _ : state) {
        F::G::CSurface surface;
        if (SurfaceDie(points, surface) < 0) {
            state.SkipWithError("surfacing failed");
            break;
        }
        state.PauseTiming();
        const F::G::CMesh& mesh = surface.GetMesh();
        std::vector<std::array<uint32_t, 3>> triangles;
        for (const F::G::CTriangle& t : mesh.GetTriangles())
            triangles.push_back({t.a, t.b, t.c});
        state.counters["vertices"] = double(mesh.GetVertices().GetElementCount());
        state.counters["triangles"] = double(triangles.size());
        state.counters["open_edges"] = double(OpenEdges(triangles));
        char digest[32];
        std::snprintf(digest, sizeof digest, "mesh %016llx", (unsigned long long)F::MeshDigest(mesh));
        state.SetLabel(digest);
        state.ResumeTiming();
    }
    state.counters["points"] = double(points.GetElementCount());
}
BENCHMARK(BM_WaveFrontSampleDie)->Unit(benchmark::kSecond)->Iterations(1);

#if DEZIDA_PEER_CGAL
using K = CGAL::Exact_predicates_inexact_constructions_kernel;

std::vector<std::array<std::size_t, 3>> AdvancingFront(const std::vector<K::Point_3>& points)
{
    std::vector<std::array<std::size_t, 3>> facets;
    CGAL::advancing_front_surface_reconstruction(points.begin(), points.end(), std::back_inserter(facets));
    return facets;
}

std::vector<K::Point_3> DiePeerPoints()
{
    std::vector<K::Point_3> points;
    for (const sample_die::sPoint& p : DiePoints())
        points.emplace_back(p.x, p.y, p.z);
    return points;
}

void BM_AdvancingFrontSampleDie(benchmark::State& state)
{
    const std::vector<K::Point_3> points = DiePeerPoints();
    for (auto _ : state) {
        const auto facets = AdvancingFront(points);
        state.PauseTiming();
        state.counters["triangles"] = double(facets.size());
        state.counters["open_edges"] = double(OpenEdges(facets));
        state.ResumeTiming();
    }
    state.counters["points"] = double(points.size());
}
BENCHMARK(BM_AdvancingFrontSampleDie)->Unit(benchmark::kSecond)->Iterations(1);

template <class Run>
double Seconds(Run run)
{
    const auto t0 = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_WaveFrontOverAdvancingFront(benchmark::State& state)
{
    CDynamicArray<F::P3> points = DieArray();
    const std::vector<K::Point_3> peerPoints = DiePeerPoints();
    std::vector<double> ratios;
    for (auto _ : state)
        for (int round = 0; round < 5; ++round) {
            const double ours = Seconds([&] {
                F::G::CSurface surface;
                benchmark::DoNotOptimize(SurfaceDie(points, surface));
            });
            const double peer = Seconds([&] { benchmark::DoNotOptimize(AdvancingFront(peerPoints).size()); });
            ratios.push_back(ours / peer);
        }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ours/peer"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_WaveFrontOverAdvancingFront)->Unit(benchmark::kSecond)->Iterations(1);
#endif

size_t HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// A wavy sheet of k x k quads over 60 x 60 mm, 30 mm high from its lowest to its highest corner.
void FillArchSheet(F::G::CMesh& mesh, int k)
{
    for (int j = 0; j <= k; ++j)
        for (int i = 0; i <= k; ++i) {
            const float x = 60.0f * float(i) / float(k), y = 60.0f * float(j) / float(k);
            mesh.AddVertex({x, y, 15.0f + 15.0f * std::sin(x * 0.05f) * std::cos(y * 0.05f)}, {0, 0, 1});
        }
    auto at = [k](int i, int j) { return uint32_t(j * (k + 1) + i); };
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
            mesh.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), -1, -1, -1);
            mesh.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), -1, -1, -1);
        }
}

// The triangle index that duplicate removal and re-entrancy build over the mesh's box in 0.1 mm
// cells, in its sparse form: the heap it holds while it lives, against the dense grid's pointers.
void BM_TriangleIndexFullArch(benchmark::State& state)
{
    F::G::CMesh mesh(10000, 10000, 10000, 10000, 10000, 10000);
    FillArchSheet(mesh, int(state.range(0)));
    CPoint3<float> lo, hi;
    mesh.GetBoundingBox(&lo, &hi);
    using Index = F::G::CTriangleVolumetricIndex;
    const uint32_t nx = F::G::CVolumetricIndex::CountCovering(hi.x - lo.x, 0.1f);
    const uint32_t ny = F::G::CVolumetricIndex::CountCovering(hi.y - lo.y, 0.1f);
    const uint32_t nz = F::G::CVolumetricIndex::CountCovering(hi.z - lo.z, 0.1f);
    for (auto _ : state) {
        const size_t before = HeapInUse();
        Index index(lo, 0.1f, nx, ny, nz);
        index.UseSparseCells();
        if (index.Initialise() < 0 || index.AddTriangleArray(mesh.GetTriangles(), mesh.GetVertices()) < 0) {
            state.SkipWithError("index failed");
            break;
        }
        state.counters["heap_MB"] = double(HeapInUse() - before) / 1e6;
        state.counters["cell_table_MB"] = double(index.GetCellTableBytes()) / 1e6;
    }
    state.counters["dense_grid_MB"] = double(uint64_t(nx) * ny * nz * sizeof(void*)) / 1e6;
    state.counters["triangles"] = double(mesh.GetTriangles().GetElementCount());
}
BENCHMARK(BM_TriangleIndexFullArch)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RemoveDuplicatesFullArch(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        F::G::CSurface surface;
        FillArchSheet(surface.GetMesh(), int(state.range(0)));
        state.ResumeTiming();
        if (surface.RemoveDuplicateTriangles() < 0) {
            state.SkipWithError("duplicate removal failed");
            break;
        }
    }
}
BENCHMARK(BM_RemoveDuplicatesFullArch)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReentrancyFullArch(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        F::G::CSurface surface;
        FillArchSheet(surface.GetMesh(), int(state.range(0)));
        CDynamicArray<F::V3> directions;
        directions.AddElement({0, 0, -1});
        state.ResumeTiming();
        if (surface.DetReentrancy(directions, 0xFFFF0000u, 0xFF00FF00u) < 0) {
            state.SkipWithError("re-entrancy failed");
            break;
        }
    }
}
BENCHMARK(BM_ReentrancyFullArch)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
