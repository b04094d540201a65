// The half-edge mesh on scan-sized grids: conversion both ways, decimation and densimation; the
// decimation of the sample die as well.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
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
    return std::unique_ptr<CTriangulation>(new CTriangulation(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr)));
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

// Decimation(50) of the sample die (99,602 vertices, with its drop-outs), welded and linked as the
// host imports it (written as STL and read back).
void BM_DecimationSampleDie50(benchmark::State& state)
{
    const std::unique_ptr<CTriangulation> built = NewTriangulation();
    sample_die::Build(*built);
    const std::unique_ptr<CTriangulation> die = NewTriangulation();
    const std::string path = "/tmp/trimesh_bench_die_" + std::to_string(::getpid()) + ".stl";
    VUZ::CTriangulationParser parser;
    if (!parser.WriteSTLFile(path.c_str(), *built, nullptr) || !parser.ReadSTLFile(path.c_str(), die.get())) {
        state.SkipWithError("the sample die could not be written and read back");
        return;
    }
    std::remove(path.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CTriMesh> m(new CTriMesh(static_cast<CParallelLinkListHeader<CTriMesh>*>(nullptr)));
        m->ConvertFrom(die.get());
        state.ResumeTiming();
        m->Decimation(50.0f);
        benchmark::DoNotOptimize(m->GetNumVertices());
        state.counters["vertices left"] = m->GetNumVertices();
    }
}
BENCHMARK(BM_DecimationSampleDie50)->Unit(benchmark::kMillisecond)->Iterations(1);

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
