// Coarse seating of a 50k-point coping (a cap of 100 rings by 500 points, upside down beside its
// preparation, a closed cylinder of radius 3) and the interference check of the seated cap.
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/Externals/Dental/CopingChecker.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void Quiet(VUZ::CZPK_String) {}

// Builds the cap ring by ring from the centre of the top outwards, then down the wall. It needs
// more than 4 rings, since rings - 4 is a divisor. 100 rings of 500 points give 50000 points and
// 99 * 500 * 2 = 99000 triangles.
std::unique_ptr<VUZ::CTriangulation> Cap(int rings, int angles)
{
    std::vector<VUZ::CPoint3f> pts;
    for (int a = 0; a < rings; ++a) {
        const bool wall = a >= rings - 3;
        // With 100 rings, the radius grows from 0.1 at ring 0 to 3.1 at ring 96. Rings 97 to 99
        // keep 3.1 and step down to z = 3.8, 3.5 and 3.2.
        const float rho = wall ? 3.1f : 0.1f + 3.0f * a / (rings - 4);
        const float z = wall ? 4.1f - 0.3f * (a - rings + 4) : 4.1f;
        for (int b = 0; b < angles; ++b) {
            const double t = 2.0 * M_PI * b / angles;
            // Negating both y and z is a half turn about the x axis, not a mirror image, so the
            // triangles keep their orientation. The 10 added to x sets the cap beside the
            // preparation.
            pts.emplace_back(static_cast<float>(rho * std::cos(t)) + 10.0f, -static_cast<float>(rho * std::sin(t)),
                             8.0f - z);
        }
    }
    std::vector<int> idx;
    for (int a = 0; a + 1 < rings; ++a)
        for (int b = 0; b < angles; ++b) {
            // The modulo closes the ring: point 499 is joined to point 0.
            const int p0 = a * angles + b, p1 = a * angles + (b + 1) % angles;
            idx.insert(idx.end(), {p0, p1 + angles, p1, p0, p0 + angles, p1 + angles});
        }
    auto mesh = std::make_unique<VUZ::CTriangulation>(static_cast<Header*>(nullptr));
    mesh->Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                      idx.data());
    return mesh;
}

void BM_CopingCoarseSeating(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::Output.InstallCallback_Warning(&Quiet);
    VUZ::CTriangulation prep(static_cast<Header*>(nullptr));
    prep.Create.Cylinder(VUZ::CPoint3f(0, 0, 0), VUZ::CPoint3f(0, 0, 4), 3.0f, 0.5f);
    for (auto _ : state) {
        // Building the cap is kept out of the time. Each pass gets a new one, so it starts from
        // the same unseated position.
        state.PauseTiming();
        auto cap = Cap(100, 500);
        state.ResumeTiming();
        VUZ::CCopingChecker checker;
        checker.FitCoping_Stage1_no_margin(&prep, cap.get(), nullptr);
        double m = 0.0;
        checker.CalculateInterference(&prep, cap.get(), nullptr, &m);
        benchmark::DoNotOptimize(m);
        state.PauseTiming();
        // The transform entity each seating leaves in the model.
        for (auto* p = VUZ::CParallelLinkListElement<VUZ::CTransform>::m_GlobalListHeader.m_pFirst; p;) {
            // The next element is read before the delete, as p must not be used once its entity is
            // gone. Clearing the list keeps transforms from piling up from pass to pass.
            auto* next = p->GetNext();
            delete p->GetPtr();
            p = next;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopingCoarseSeating)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
