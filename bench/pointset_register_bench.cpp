// Registration of a 200k-point scan to a copy of itself moved by a small rigid motion: one round
// (the search over the target built once, every point searched from a binary search) and five
// rounds (the later ones start each point from its partner's place of the round before).
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using VUZ::CMatrix4;
using VUZ::CPoint3f;
using VUZ::CPointSet;

CPointSet* Loose() { return new CPointSet(static_cast<VUZ::CParallelLinkListHeader<CPointSet>*>(nullptr)); }

// 400 lines of 500 points, 0.05 mm apart, over a curved model surface.
const CPointSet& Scan()
{
    static const CPointSet* scan = [] {
        CPointSet* ps = Loose();
        for (int line = 0; line < 400; ++line) {
            VUZ::CPointSet_Section s(500, VUZ::PTS_DATA_PTS, nullptr, nullptr);
            for (int i = 0; i < 500; ++i) {
                const float x = 0.05f * i, y = 0.05f * line;
                s.set_Pts(i, CPoint3f(x, y, 4.0f * std::sin(0.2f * x) * std::cos(0.15f * y) + 0.01f * x * y));
            }
            ps->AddSection(s, nullptr);
        }
        return ps;
    }();
    return *scan;
}

void Quiet(VUZ::CZPK_String) {}

void BM_RegisterToPoints(benchmark::State& state)
{
    const int rounds = static_cast<int>(state.range(0));
    const CPointSet& target = Scan();
    VUZ::Output.InstallCallback_DebugOut(&Quiet);
    CMatrix4 motion;
    motion.Rotate(CPoint3f(1, 2, 3).GetNormalised(), 0.002);
    motion.Translate(0.01, -0.005, 0.01);
    for (auto _ : state) {
        state.PauseTiming();
        CPointSet* moving = Loose();
        moving->Copy(target);
        moving->Transform(motion);
        state.ResumeTiming();
        CMatrix4 M;
        moving->Modify.RegisterToPoints(target, rounds, &M, 1e9);
        benchmark::DoNotOptimize(M.m[3][0]);
        state.PauseTiming();
        delete moving;
        state.ResumeTiming();
    }
    VUZ::Output.InstallCallback_DebugOut(nullptr);
    state.counters["points"] = target.GetNumPts();
    state.counters["rounds"] = rounds;
}
BENCHMARK(BM_RegisterToPoints)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
