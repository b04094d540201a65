// The design core's shared-mesh record of a large main mesh: one index lookup by address per
// triangle corner, so the record of a 4M-triangle scan is built in well under a second.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/Framework.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

namespace rzf = RuraraZuvoda::Framework;
namespace rzd = RuraraZuvoda::Dovezuze;

// A grid of n x n cells, two triangles each.
VUZ::CTriangulation* Grid(int n)
{
    std::vector<VUZ::CPoint3f> pts;
    std::vector<int> idx;
    pts.reserve(static_cast<std::size_t>((n + 1) * (n + 1)));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            pts.emplace_back(static_cast<float>(i) * 0.01f, static_cast<float>(j) * 0.01f, 0.0f);
    idx.reserve(static_cast<std::size_t>(6 * n * n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    auto* mesh = new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
    mesh->Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                      idx.data());
    return mesh;
}

void AttachSharedMeshBench(benchmark::State& state)
{
    rzf::IFramework::InitFramework(rzf::eDentalFrameworkType::eStandardFramework);
    rzf::IElement coping(rzf::eElementType::eCopingOnPrep);
    coping.AttachMetaData(new rzd::CInterMainMeshData(Grid(static_cast<int>(state.range(0)))));
    for (auto _ : state)
        benchmark::DoNotOptimize(rzd::AttachSharedMesh(&coping));
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0) * state.range(0));
    rzf::IFramework::ReleaseFramework();
}
// 2 x 1415^2 = about 4M triangles.
BENCHMARK(AttachSharedMeshBench)->Arg(200)->Arg(1415)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
