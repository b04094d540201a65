// The half-edge mesh on scan-sized grids: conversion both ways, decimation and densimation; the
// decimation of the sample die at 199k, 797k and 3.19M triangles with its growth and result digest,
// beside an open library's quadric decimator when that library is present (VUZ_PEER_OPENMESH).
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "bench/die_sizes.h"

#include <benchmark/benchmark.h>

#if VUZ_PEER_OPENMESH
#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#include <OpenMesh/Tools/Decimater/DecimaterT.hh>
#include <OpenMesh/Tools/Decimater/ModQuadricT.hh>
#endif

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

using VUZ::CParallelLinkListHeader;
using VUZ::CTriangulation;
using VUZ::CTriMesh;

// side x side points on a gently curved grid, two triangles per cell.
void GridArrays(int side, std::vector<float>& xyz, std::vector<int32_t>& tris)
{
    xyz.clear();
    tris.clear();
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            xyz.push_back(static_cast<float>(i));
            xyz.push_back(static_cast<float>(j));
            xyz.push_back(0.5f * std::sin(0.05f * static_cast<float>(i)) * std::cos(0.07f * static_cast<float>(j)));
        }
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            const int a = j * side + i, b = a + 1, c = a + side, d = c + 1;
            tris.insert(tris.end(), {a, b, d, a, d, c});
        }
}

std::unique_ptr<CTriMesh> GridMesh(int side)
{
    std::vector<float> xyz;
    std::vector<int32_t> tris;
    GridArrays(side, xyz, tris);
    std::unique_ptr<CTriMesh> m(new CTriMesh(static_cast<CParallelLinkListHeader<CTriMesh>*>(nullptr)));
    m->ScratchPopulate(xyz.data(), side * side, tris.data(), static_cast<int32_t>(tris.size() / 3));
    return m;
}

std::unique_ptr<CTriangulation> NewTriangulation()
{
    return std::unique_ptr<CTriangulation>(
        new CTriangulation(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr)));
}

// ConvertFrom + ConvertTo of a grid of about 1M triangles.
void BM_ConvertRoundTrip(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    auto source = GridMesh(side);
    auto tri = NewTriangulation();
    source->ConvertTo(tri.get());
    source.reset();
    std::unique_ptr<CTriMesh> m(new CTriMesh(static_cast<CParallelLinkListHeader<CTriMesh>*>(nullptr)));
    auto out = NewTriangulation();
    for (auto _ : state) {
        m->ConvertFrom(tri.get());
        m->ConvertTo(out.get());
        benchmark::DoNotOptimize(out->GetNumTris());
    }
    state.counters["triangles"] = tri->GetNumTris();
}
BENCHMARK(BM_ConvertRoundTrip)->Arg(708)->Unit(benchmark::kMillisecond)->Iterations(3);

// Decimation(50) of a grid of about 200k vertices.
void BM_Decimation50(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto m = GridMesh(side);
        state.ResumeTiming();
        m->Decimation(50.0f);
        benchmark::DoNotOptimize(m->GetNumVertices());
        state.counters["vertices left"] = m->GetNumVertices();
    }
}
BENCHMARK(BM_Decimation50)->Arg(448)->Unit(benchmark::kMillisecond)->Iterations(1);

using bench_die::ImportedDie;

// Growth of a benchmark's time over its sizes: each size's time is kept, and a larger size reports
// the exponent e of time ~ triangles^e from the next smaller size measured before it.
void ReportGrowth(benchmark::State& state, std::map<int, double>& seen, int triangles, double ms)
{
    seen[triangles] = ms;
    auto it = seen.find(triangles);
    if (it != seen.begin()) {
        const auto prev = std::prev(it);
        state.counters["growth exponent"] = bench_die::Exponent(prev->first, prev->second, triangles, ms);
    }
}

// The result mesh's digest as two counters (the first 64 bits of its MD5), to show that a change
// of pace keeps the result.
void ReportDigest(benchmark::State& state, const CTriMesh& m)
{
    const VUZ::sMD5CheckSumValue d = m.GetCRC();
    state.counters["digest A"] = static_cast<double>(d.A);
    state.counters["digest B"] = static_cast<double>(d.B);
}

// Decimation(50) of the sample die at scan sizes; Arg is the number of 1-to-4 splits.
void BM_DecimationSampleDie50(benchmark::State& state)
{
    static std::map<int, double> seen;
    const CTriangulation& die = ImportedDie(static_cast<int>(state.range(0)));
    if (die.GetNumTris() == 0) {
        state.SkipWithError("the sample die could not be written and read back");
        return;
    }
    double ms = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CTriMesh> m(new CTriMesh(static_cast<CParallelLinkListHeader<CTriMesh>*>(nullptr)));
        m->ConvertFrom(&die);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        m->Decimation(50.0f);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(m->GetNumVertices());
        state.counters["vertices left"] = m->GetNumVertices();
        state.counters["triangles"] = die.GetNumTris();
        ReportDigest(state, *m);
    }
    ReportGrowth(state, seen, die.GetNumTris(), ms);
}
BENCHMARK(BM_DecimationSampleDie50)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

#if VUZ_PEER_OPENMESH
// An open mesh library's quadric decimator on the same dies, to half the vertices: a different
// cost and order, beside ours for pace only.
void BM_PeerQuadricDecimationSampleDie50(benchmark::State& state)
{
    using PeerMesh = OpenMesh::TriMesh_ArrayKernelT<>;
    static std::map<int, double> seen;
    const CTriangulation& die = ImportedDie(static_cast<int>(state.range(0)));
    double ms = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        PeerMesh m;
        std::vector<PeerMesh::VertexHandle> v;
        v.reserve(static_cast<size_t>(die.GetNumPts()));
        bench_die::HandOver(
            die, [&](float x, float y, float z) { v.push_back(m.add_vertex(PeerMesh::Point(x, y, z))); },
            [&](std::size_t a, std::size_t b, std::size_t c) { m.add_face(v[a], v[b], v[c]); });
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        OpenMesh::Decimater::DecimaterT<PeerMesh> decimater(m);
        OpenMesh::Decimater::ModQuadricT<PeerMesh>::Handle quadric;
        decimater.add(quadric);
        decimater.initialize();
        decimater.decimate_to(m.n_vertices() / 2);
        m.garbage_collection();
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.counters["vertices left"] = static_cast<double>(m.n_vertices());
        state.counters["triangles"] = die.GetNumTris();
    }
    ReportGrowth(state, seen, die.GetNumTris(), ms);
}
// Not at 3.19M: the peer takes about 90 s of processor time a million triangles on this die.
BENCHMARK(BM_PeerQuadricDecimationSampleDie50)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

// Densimation(10) of the same grid.
void BM_Densimation10(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto m = GridMesh(side);
        state.ResumeTiming();
        m->Densimation(10.0f);
        benchmark::DoNotOptimize(m->GetNumVertices());
        state.counters["vertices"] = m->GetNumVertices();
    }
}
BENCHMARK(BM_Densimation10)->Arg(448)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
