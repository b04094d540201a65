// Building the offset calculator's box subdivision over a large scan, and one line query on it.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace VUZ;

namespace {

void Quiet(CZPK_String) {}

// A wavy sheet of n x n points over 20 x 20 units.
CPointSet* Sheet(int n)
{
    // Belongs to the caller, which must delete it.
    CPointSet* ps = new CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    ps->CheckSpace(n, n, 0x001);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // One section per row, with both coordinates running from 0 to 20 - 20 / n. For n =
            // 1000 the spacing is 0.02 and the last point lies at 19.98. Heights stay between -1
            // and 1.
            const float x = 20.0f * i / n, y = 20.0f * j / n;
            ps->GetSection(j).set_Pts(i, CPoint3f(x, y, std::sin(x) * std::cos(y)));
        }
    return ps;
}

void BM_OffsetCalculatorBuild(benchmark::State& state)
{
    Output.InstallCallback_ShowText(&Quiet);
    Output.InstallCallback_DebugOut(&Quiet);
    CPointSet* ps = Sheet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Lives for one pass only, so it is gone before the point set it was built on is deleted.
        CPointSet_Analyse_Offset offset(*ps, 0.5f);
        benchmark::DoNotOptimize(offset.GetSubDivision());
    }
    // Counts points: an argument of 1000 means 1000 x 1000, a million per pass.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
    delete ps;
}
BENCHMARK(BM_OffsetCalculatorBuild)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_OffsetQuery(benchmark::State& state)
{
    Output.InstallCallback_ShowText(&Quiet);
    Output.InstallCallback_DebugOut(&Quiet);
    CPointSet* ps = Sheet(1000);
    CPointSet_Analyse_Offset offset(*ps, 0.5f);
    CPoint3f q;
    float x = 0.0f;
    for (auto _ : state) {
        // Moves the query along the sheet so that successive lines differ. It runs 0.37, 0.74 and
        // so on up to 19.24, then restarts at 1, never leaving the sheet. The line starts at
        // height 5 and points down at it.
        x = x > 19.0f ? 1.0f : x + 0.37f;
        benchmark::DoNotOptimize(
            offset.CalcOffsetPoint(CPoint3f(x, 10.0f, 5.0f), CPoint3f(0, 0, -1), 0.5f, &q, nullptr));
    }
    delete ps;
}
BENCHMARK(BM_OffsetQuery)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
