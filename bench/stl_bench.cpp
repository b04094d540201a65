// A 1M-facet binary STL file: written from a grid mesh, and read back with welding and the
// neighbour rebuild.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr int kSide = 708; // 2 * 708^2 = 1,002,528 facets

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*;

void MakeGrid(VUZ::CTriangulation& t)
{
    const int w = kSide + 1;
    t.CheckSpace(w * w, 2 * kSide * kSide);
    VUZ::CPoint3f* p = t.get_Pts();
    for (int j = 0; j < w; ++j)
        for (int i = 0; i < w; ++i)
            p[j * w + i].RawSet(VUZ::CPoint3f(static_cast<float>(i), static_cast<float>(j), 0.25f * static_cast<float>(i % 3)));
    VUZ::CTriangle* tri = t.get_Tris();
    int n = 0;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            VUZ::CPoint3f* q = p + j * w + i;
            tri[n].RawSetPt1(q);
            tri[n].RawSetPt2(q + 1);
            tri[n++].RawSetPt3(q + w);
            tri[n].RawSetPt1(q + 1);
            tri[n].RawSetPt2(q + w + 1);
            tri[n++].RawSetPt3(q + w);
        }
}

std::string Path() { return "/tmp/vuz_stl_bench_" + std::to_string(::getpid()) + ".stl"; }

void Quiet()
{
    auto drop = [](VUZ::CZPK_String) {};
    VUZ::Output.InstallCallback_ShowText(drop);
    VUZ::Output.InstallCallback_Warning(drop);
}

void BM_WriteBinaryStl(benchmark::State& state)
{
    Quiet();
    VUZ::CTriangulation t(static_cast<Header>(nullptr));
    MakeGrid(t);
    const std::string path = Path();
    for (auto _ : state)
        benchmark::DoNotOptimize(VUZ::CTriangulationParser().WriteSTLFile(path.c_str(), t, nullptr));
    state.SetItemsProcessed(state.iterations() * t.GetNumTris());
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteBinaryStl)->Unit(benchmark::kMillisecond);

void BM_ReadBinaryStl(benchmark::State& state)
{
    Quiet();
    const std::string path = Path();
    int facets = 0;
    {
        VUZ::CTriangulation t(static_cast<Header>(nullptr));
        MakeGrid(t);
        facets = t.GetNumTris();
        VUZ::CTriangulationParser().WriteSTLFile(path.c_str(), t, "\xff binary");
    }
    for (auto _ : state) {
        VUZ::CTriangulation back(static_cast<Header>(nullptr));
        benchmark::DoNotOptimize(VUZ::CTriangulationParser().ReadSTLFile(path.c_str(), &back));
    }
    state.SetItemsProcessed(state.iterations() * facets);
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadBinaryStl)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
