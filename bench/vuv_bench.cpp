// A scan-sized triangulation (2M points, 4M triangles) through a VUV memory image: the export
// and the import, each on its own.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "bench/raw_grid_cells.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSide = 1000; // (kSide + 1)^2 points, 2 kSide^2 triangles, times 2 rows of sheets

// Two stacked sheets of a grid; corners only (the neighbour table is written as it stands).
void MakeSheets(VUZ::CTriangulation& t)
{
    const int w = kSide + 1;
    const int perSheet = w * w;
    t.CheckSpace(2 * perSheet, 4 * kSide * kSide);
    VUZ::CPoint3f* p = t.get_Pts();
    for (int s = 0; s < 2; ++s)
        for (int j = 0; j < w; ++j)
            for (int i = 0; i < w; ++i)
                p[s * perSheet + j * w + i].RawSet(
                    VUZ::CPoint3f(static_cast<float>(i), static_cast<float>(j), static_cast<float>(s)));
    int n = 0;
    for (int s = 0; s < 2; ++s)
        bench_mesh::SetRawGridCells(p + s * perSheet, kSide, t.get_Tris(), n);
}

void BM_ExportTriangulationImage(benchmark::State& state)
{
    VUZ::CTriangulation t(nullptr);
    MakeSheets(t);
    for (auto _ : state) {
        VUZ::CWMQParser parser;
        parser.PushEnts(&t);
        VUZ::CZPK_Array<char> image;
        parser.WriteVUV(image, VUZ::CWMQ_Encryption_Key());
        benchmark::DoNotOptimize(image.GetArray());
    }
    state.SetItemsProcessed(state.iterations() * t.GetNumTris());
}
BENCHMARK(BM_ExportTriangulationImage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportTriangulationImage(benchmark::State& state)
{
    VUZ::CZPK_Array<char> image;
    {
        VUZ::CTriangulation t(nullptr);
        MakeSheets(t);
        VUZ::CWMQParser parser;
        parser.PushEnts(&t);
        parser.WriteVUV(image, VUZ::CWMQ_Encryption_Key());
    }
    for (auto _ : state) {
        VUZ::CWMQParser parser;
        parser.ReadVUV(image);
        std::unique_ptr<VUZ::CTriangulation> back(parser.PopTri());
        benchmark::DoNotOptimize(back.get());
        state.PauseTiming();
        back.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 4 * kSide * kSide);
}
BENCHMARK(BM_ImportTriangulationImage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
