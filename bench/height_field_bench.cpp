// A height field over a coping-sized mesh (400k triangles over 10 x 10, spacing 0.05): the build
// of the ray intersector, the build of the field (one nearest-hit ray per node) and 1M queries.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Intersection/HeightField.h"
#include "VUZ/Support/General/Intersection/TriangulationIntersection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

// Swallows the text it is handed. Dome installs it before the mesh is built.
void Quiet(VUZ::CZPK_String) {}

// 448 x 448 cells, two triangles each: a dome of height 3 over [0, 10] x [0, 10].
VUZ::CTriangulation& Dome()
{
    // The mesh is handed a pointer to this list, so the list is declared first: statics are
    // destroyed in reverse order, and the mesh goes while its list still exists.
    static Header list;
    static std::unique_ptr<VUZ::CTriangulation> mesh;
    // The first call builds the mesh and later calls return the same one. Each benchmark calls
    // this before its timed loop, which keeps the mesh's own construction out of the figures.
    if (!mesh) {
        VUZ::Output.InstallCallback_ShowText(&Quiet);
        const int n = 448;
        std::vector<VUZ::CPoint3f> pts;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const float x = 10.0f * i / n, y = 10.0f * j / n;
                // Squared distance from the centre (5, 5) in units of 5. The centre gives 0 and
                // height 3, the middle of a side gives 1 and about 2.12, a corner gives 2 and
                // height 0. The fmax below keeps rounding at the corners from passing a negative
                // number to sqrt, which would yield NaN.
                const float r2 = ((x - 5) * (x - 5) + (y - 5) * (y - 5)) / 25.0f;
                pts.emplace_back(x, y, 3.0f * std::sqrt(std::fmax(0.0f, 1.0f - 0.5f * r2)));
            }
        std::vector<int> idx;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // Points are stored row by row, n + 1 = 449 to a row. Cell i = 0, j = 1 has a =
                // 449, b = 450, c = 898, d = 899. Both triangles share the diagonal a-d and run
                // counterclockwise seen from above.
                const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
                idx.insert(idx.end(), {a, b, d, a, d, c});
            }
        mesh = std::make_unique<VUZ::CTriangulation>(&list);
        mesh->Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                          idx.data());
    }
    return *mesh;
}

void BM_TriIntersectOrthoBuild(benchmark::State& state)
{
    VUZ::CTriangulation* meshes[] = {&Dome()};
    for (auto _ : state) {
        // Built and destroyed within each pass, so the time covers both.
        VUZ::CTriIntersectOrtho rays(meshes, 1);
        benchmark::DoNotOptimize(rays.GetNumIntersections());
    }
    state.counters["triangles"] = Dome().GetNumTris();
}
BENCHMARK(BM_TriIntersectOrthoBuild)->Unit(benchmark::kMillisecond);

void BM_HeightFieldBuild(benchmark::State& state)
{
    VUZ::CTriangulation& mesh = Dome();
    for (auto _ : state) {
        VUZ::CHeightField field(&mesh, 5, 0.05);
        benchmark::DoNotOptimize(field.GetNumCellsFirst());
    }
    state.counters["triangles"] = mesh.GetNumTris();
}
BENCHMARK(BM_HeightFieldBuild)->Unit(benchmark::kMillisecond);

void BM_HeightFieldQuery1M(benchmark::State& state)
{
    // Built once ahead of the loop, so that only the queries are timed.
    VUZ::CHeightField field(&Dome(), 5, 0.05);
    std::vector<VUZ::CPoint3f> pts(1000000);
    // Scatters the queries over the inside of the square, at height 4 above the dome's top of 3.
    // For k = 1 the remainders are 919 and 44, giving x = 8.771 and y = about 0.897. The counter
    // is long long because k * 104729 reaches about 1.05e11, beyond 32 bits.
    for (long long k = 0; k < 1000000; ++k)
        pts[static_cast<size_t>(k)] = VUZ::CPoint3f(0.5f + 9.0f * static_cast<float>((k * 7919) % 1000) / 1000.0f,
                                                    0.5f + 9.0f * static_cast<float>((k * 104729) % 997) / 997.0f,
                                                    4.0f);
    for (auto _ : state) {
        int hits = 0;
        float h = 0.0f;
        for (VUZ::CPoint3f& p : pts)
            hits += field.GetIntersection(p, &h);
        benchmark::DoNotOptimize(hits);
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_HeightFieldQuery1M)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
