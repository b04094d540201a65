// Closing one hole of about 400 rim edges (a block of 100 x 100 cells taken out) in a bumpy
// height field of about a million triangles; and every hole of the sample die at scan sizes (797k
// and 3.19M triangles, as the host imports it), one filler closing them one after the other as
// Fill Holes does in the sample job, the mesh's loops found again after each fill.
#include <benchmark/benchmark.h>

#include "bench/bumpy_grid.h"
#include "bench/die_sizes.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHole.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void Quiet(VUZ::CZPK_String) {}

void BM_FillHole_400Edges(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::Output.InstallCallback_Warning(&Quiet);
    VUZ::CTriangulation grid(static_cast<Header*>(nullptr));
    bench_mesh::BuildBumpyGrid(grid, 708);
    // Unflag the cells of the block and keep the rest.
    const int cells = 708;
    for (int j = 300; j < 400; ++j)
        for (int i = 300; i < 400; ++i) {
            const int c = j * cells + i;
            grid.get_Tris(2 * c).set_flag(false);
            grid.get_Tris(2 * c + 1).set_flag(false);
        }
    VUZ::CTriangulation holey(static_cast<Header*>(nullptr));
    grid.Extract.FlaggedTriangles(&holey);
    VUZ::CZPK_Array<VUZ::CTriangulation_Extract::sOrderedEdge> loops;
    holey.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    int hole = 0;
    for (int k = 1; k < loops.Count(); ++k)
        if (loops[k].ptIndices.Count() < loops[hole].ptIndices.Count())
            hole = k;
    const VUZ::CTriangulation_Extract::sOrderedEdge loop = loops[hole];
    VUZ::CTriangulation work(static_cast<Header*>(nullptr));
    for (auto _ : state) {
        state.PauseTiming();
        work.Copy(holey);
        state.ResumeTiming();
        work.Modify.FillHole(loop, 4, 4, false);
        benchmark::DoNotOptimize(work.GetNumTris());
    }
    state.counters["rim_edges"] = loop.ptIndices.Count() - 1;
    state.counters["triangles"] = holey.GetNumTris();
    state.counters["open_edges_after"] = work.Analyse.ComputeNumberOfOpenEdges();
    // A fold of the result's points and corners: equal when a change keeps the patch bit for bit.
    std::uint64_t digest = 1469598103934665603ull;
    const auto fold = [&digest](std::uint64_t v) { digest = (digest ^ v) * 1099511628211ull; };
    for (int i = 0; i < work.GetNumPts(); ++i) {
        const VUZ::CPoint3f p = work.get_Pts(i);
        std::uint32_t w[3];
        std::memcpy(w, &p.x, 4);
        std::memcpy(w + 1, &p.y, 4);
        std::memcpy(w + 2, &p.z, 4);
        fold(w[0]);
        fold(w[1]);
        fold(w[2]);
    }
    const VUZ::CPoint3f* base = &work.get_Pts(0);
    for (int t = 0; t < work.GetNumTris(); ++t)
        for (int k = 0; k < 3; ++k)
            fold(static_cast<std::uint64_t>(work.get_Tris(t).get_pt(k) - base));
    state.counters["result_digest_low24"] = static_cast<double>(digest & 0xFFFFFF);
    state.counters["result_points"] = work.GetNumPts();
    VUZ::Output.InstallCallback_ShowText(nullptr);
    VUZ::Output.InstallCallback_Warning(nullptr);
}
BENCHMARK(BM_FillHole_400Edges)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each hole of the mesh filled once, each found again in the mesh the last fill left (by its
// first rim point); the number closed.
int FillEveryHole(VUZ::CTriangulation& mesh)
{
    VUZ::CTriangulationFillHole filler;
    std::set<std::array<float, 3>> tried;
    int closed = 0;
    for (;;) {
        VUZ::CZPK_Array<VUZ::CTriangulation_Extract::sOrderedEdge> loops;
        mesh.Extract.EdgePointsOrdered(&loops, false, nullptr, false);
        int next = -1;
        for (int k = 0; k < loops.Count() && next < 0; ++k) {
            const VUZ::CPoint3f& p = mesh.get_Pts(loops[k].ptIndices[0]);
            if (tried.insert({p.x, p.y, p.z}).second)
                next = k;
        }
        if (next < 0)
            return closed;
        closed += filler.FillHole(loops[next], 4, 4, &mesh, false) ? 1 : 0;
    }
}

void FillDieHoles(benchmark::State& state, int levels)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::Output.InstallCallback_Warning(&Quiet);
    const VUZ::CTriangulation& die = bench_die::ImportedDie(levels);
    VUZ::CTriangulation work(static_cast<Header*>(nullptr));
    std::vector<double> seconds;
    int closed = 0;
    for (auto _ : state) {
        work.Copy(die);
        seconds.push_back(bench_die::Seconds([&] { closed = FillEveryHole(work); }));
        state.SetIterationTime(seconds.back());
    }
    state.counters["triangles"] = die.GetNumTris();
    state.counters["holes_closed"] = closed;
    state.counters["median_ms"] = 1e3 * bench_die::Median(seconds);
    char hex[32];
    std::snprintf(hex, sizeof hex, "digest %016llx",
                  static_cast<unsigned long long>(vuz_test::TriangulationDigest(work)));
    state.SetLabel(hex);
    VUZ::Output.InstallCallback_ShowText(nullptr);
    VUZ::Output.InstallCallback_Warning(nullptr);
}

void BM_FillHoles_Die797k(benchmark::State& state) { FillDieHoles(state, 1); }
BENCHMARK(BM_FillHoles_Die797k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_FillHoles_Die3M(benchmark::State& state) { FillDieHoles(state, 2); }
BENCHMARK(BM_FillHoles_Die3M)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
