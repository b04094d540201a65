// Surfacing a raster scan of about 100,000 points over a sphere cap of 10 mm radius (lines about
// 0.03 mm apart), with a step length of 0.07, an accuracy of 0.001 and an offset of 0.5.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/tests/ScanFixtures.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
