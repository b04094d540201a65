// The design core's section set over a preparation of about 200,000 triangles: 210 radial cuts,
// each linear in the triangles, with in-fill, normals and a closest-point search per section.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "ZerevaRovo/MetaData.h"
#include "ZerevaRovo/SectionSet.h"
#include "outside/design_element_model/Framework.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

namespace rzf = RuraraZuvoda::Framework;
namespace rzd = RuraraZuvoda::Dovezuze;

// A flat shoulder from radius 3 in to 2, then a dome of radius 2: `around` points a ring.
VUZ::CTriangulation* Preparation(int around, int rings)
{
    // Profile of (radius, height) pairs from the outer edge inward. The first dome ring, at phi 0,
    // is the inner edge of the shoulder; the last stops one step short of 90 degrees, so no ring
    // shrinks to a point and the tip needs its own vertex.
    std::vector<std::pair<double, double>> prof{{3.0, 0.0}, {2.5, 0.0}};
    for (int j = 0; j < rings; ++j) {
        const double phi = 0.5 * 3.14159265358979 * j / rings;
        prof.emplace_back(2.0 * std::cos(phi), 2.0 * std::sin(phi));
    }
    std::vector<VUZ::CPoint3f> pts;
    for (const auto& [r, z] : prof)
        for (int i = 0; i < around; ++i) {
            const double a = 2.0 * 3.14159265358979 * i / around;
            pts.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)),
                             static_cast<float>(z));
        }
    const int apex = static_cast<int>(pts.size());
    pts.emplace_back(0.0f, 0.0f, 2.0f);
    std::vector<int> idx;
    const int nr = static_cast<int>(prof.size());
    for (int j = 0; j + 1 < nr; ++j)
        for (int i = 0; i < around; ++i) {
            // The modulo joins the last column to the first: with 100 points a ring, i = 99 takes
            // column 0 for b and d. c and d are the same two columns one ring further in.
            const int a = j * around + i, b = j * around + (i + 1) % around, c = a + around, d = b + around;
            // Both triangles run counter-clockwise seen from outside, so the shoulder faces up;
            // the fan below keeps that winding.
            idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    // A fan closes the last ring. With 500 points and 200 rings this gives 199 * 1000 + 500 =
    // 199,500 triangles.
    for (int i = 0; i < around; ++i)
        idx.insert(idx.end(), {(nr - 1) * around + i, (nr - 1) * around + (i + 1) % around, apex});
    auto* mesh = new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
    mesh->Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                      idx.data());
    return mesh;
}

// The tooth, margin line and mesh are set up once; the timed loop covers both building and
// destroying the section set.
void BuildSectionSet(benchmark::State& state)
{
    rzf::IFramework::InitFramework(rzf::eDentalFrameworkType::eStandardFramework);
    rzf::ITooth* tooth = rzf::IFramework::GetFramework()->AddTooth(rzf::eToothType::ePrepCopingTooth, 3);
    rzf::IPreparation* prep = tooth->SetBasePreparation(new rzf::IPreparation(rzf::eElementType::ePrepStdTooth, tooth));
    tooth->SetMarginLine(new rzf::IMarginLine(tooth));
    // 198 dome rings and the two shoulder rings make 200.
    VUZ::CTriangulation* mesh = Preparation(static_cast<int>(state.range(0)), 198);
    prep->AttachMetaData(new rzd::CInterMainMeshData(mesh));
    for (auto _ : state) {
        rzd::CSectionSet set(prep);
        benchmark::DoNotOptimize(set.GetNumSections());
    }
    // Read before the framework is released, because the mesh hangs on the preparation by then and
    // is not deleted here.
    state.counters["triangles"] = mesh->GetNumTris();
    rzf::IFramework::ReleaseFramework();
}
// 500 x 200 rings: about 200,000 triangles.
BENCHMARK(BuildSectionSet)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
