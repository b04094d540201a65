// Mesh repair at scan sizes: the connectivity rebuild of a triangle soup (every side open, every
// corner its own point) and healing a mesh with duplicates.
#include "VUZ/Entities/Triangulation/Merge/RebuildConnectivity.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <benchmark/benchmark.h>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void Quiet(VUZ::CZPK_String) {}

// A grid of side x side cells, two triangles each, on a gently curved surface. soup: every triangle
// gets three points of its own and no links; otherwise shared points and no links either (Heal
// rebuilds them), with every tenth triangle stored twice.
void MakeMesh(VUZ::CTriangulation& t, int side, bool soup)
{
    VUZ::CHaltUpdate halt;
    const int w = side + 1;
    const int cells = side * side;
    const int dups = soup ? 0 : cells / 5;
    const auto pos = [w](int k) {
        const int i = k % w, j = k / w;
        return VUZ::CPoint3f(static_cast<float>(i), static_cast<float>(j),
                             0.001f * static_cast<float>((i * i + j * j) % 97));
    };
    t.CheckSpace(soup ? 6 * cells : w * w, 2 * cells + dups);
    VUZ::CPoint3f* p = t.get_Pts();
    VUZ::CTriangle* s = t.get_Tris();
    if (!soup)
        for (int k = 0; k < w * w; ++k)
            p[k].RawSet(pos(k));
    int next = 0;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const int c = j * side + i;
            const int corners[2][3] = {{j * w + i, j * w + i + 1, (j + 1) * w + i},
                                       {j * w + i + 1, (j + 1) * w + i + 1, (j + 1) * w + i}};
            for (int h = 0; h < 2; ++h) {
                VUZ::CTriangle& tri = s[2 * c + h];
                VUZ::CPoint3f* q[3];
                for (int k = 0; k < 3; ++k) {
                    if (soup) {
                        p[next].RawSet(pos(corners[h][k]));
                        q[k] = p + next++;
                    } else {
                        q[k] = p + corners[h][k];
                    }
                }
                tri.RawSetPt1(q[0]);
                tri.RawSetPt2(q[1]);
                tri.RawSetPt3(q[2]);
            }
        }
    }
    for (int d = 0; d < dups; ++d) {
        s[2 * cells + d] = s[10 * d];
        s[2 * cells + d].set_t1(nullptr);
    }
    t.Cache.OnTrisModify();
}

void BM_RebuildConnectivitySoup200k(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    for (auto _ : state) {
        state.PauseTiming();
        VUZ::CTriangulation t(static_cast<Header*>(nullptr));
        MakeMesh(t, 317, true); // 201,000 triangles
        state.ResumeTiming();
        VUZ::CRebuildConnectivity().RebuildConnectivity(&t);
        if (t.GetNumPts() != 318 * 318)
            state.SkipWithError("the soup did not weld into the grid");
    }
    VUZ::Output.InstallCallback_ShowText(nullptr);
}
BENCHMARK(BM_RebuildConnectivitySoup200k)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Heal1M(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        VUZ::CTriangulation t(static_cast<Header*>(nullptr));
        MakeMesh(t, 650, false); // 845,000 triangles plus 169,000 duplicates
        state.ResumeTiming();
        VUZ::CTriangulation_Modify(t).Heal();
        if (t.GetNumTris() != 2 * 650 * 650 || t.GetNumPts() != 651 * 651)
            state.SkipWithError("duplicates survived the heal");
    }
}
BENCHMARK(BM_Heal1M)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
