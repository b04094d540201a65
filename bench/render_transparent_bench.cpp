// The transparent pass's sort keys and farthest-first sort for a million triangles, and the error
// colour of two million values.
#include <benchmark/benchmark.h>

#include <vector>

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Renderers/VUZ_Renderers.h"
#include "VUZ/Viewport/VUZ_ErrorScale.h"

namespace VUZ {
struct CRenderer_TriangulationAccess {
    static void Sort(CTriangulation* t, CTriangle** order) { CRenderer_Triangulation::SortFarthestFirst(t, order); }
};
} // namespace VUZ

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

// n triangles scattered in a unit cube, each over three points of its own.
void Scatter(VUZ::CTriangulation& t, int n)
{
    t.CheckSpace(3 * n, n);
    unsigned seed = 12345;
    auto next = [&] {
        seed = seed * 214013u + 2531011u;
        return static_cast<float>((seed >> 16) & 0x7FFF) / 32767.0f;
    };
    for (int i = 0; i < 3 * n; ++i)
        t.set_Pts(i, VUZ::CPoint3f(next(), next(), next()));
    VUZ::CPoint3f* p = t.get_Pts();
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            t.get_Tris(i).set_pt(k, p + 3 * i + k);
}

void BM_TransparentKeyAndSort(benchmark::State& state)
{
    VUZ::CTriangulation t(static_cast<Header*>(nullptr));
    const int n = static_cast<int>(state.range(0));
    Scatter(t, n);
    t.TrisCoM[0]; // centres built once, as a redraw finds them cached
    std::vector<VUZ::CTriangle*> order(static_cast<size_t>(n));
    for (auto _ : state) {
        VUZ::CRenderer_TriangulationAccess::Sort(&t, order.data());
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["triangles"] = n;
}
BENCHMARK(BM_TransparentKeyAndSort)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_CalcColour(benchmark::State& state)
{
    VUZ::CErrorScale scale;
    scale.SetRange(-1.0, 1.0);
    const int n = static_cast<int>(state.range(0));
    std::vector<double> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        values[static_cast<size_t>(i)] = -1.2 + 2.4 * i / n;
    for (auto _ : state) {
        double sum = 0.0;
        for (double v : values) {
            double r, g, b;
            scale.CalcColour(v, r, g, b);
            sum += r + g + b;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["values"] = n;
}
BENCHMARK(BM_CalcColour)->Arg(2000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
