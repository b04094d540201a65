// One open and one closed fitting pass on a 40 x 40 bicubic net with 100k points.
#include "VUZ/Solvers/VUZ_SurfaceFit.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotVector.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kNet = 40;
constexpr int kOrder = 4;
constexpr int kPoints = 100000;

// Holds every array that the solver record points into, so a net must outlive its record and stay
// where it is.
struct Net {
    VUZ::CNURBS_KnotVector U, V;
    std::vector<VUZ::CCtrlPoint> P;
    std::vector<float> gu, gv;
    std::vector<VUZ::CPoint3f> pts;
    std::vector<VUZ::CPoint2f> prm;

    // Clamped knots repeat 0 and 1 four times at the ends, with steps of 1/37 between. Periodic
    // knots keep that step past both ends, from -3/37 to 40/37. In both cases knots 3 and 40 are 0
    // and 1.
    static void Knots(VUZ::CNURBS_KnotVector& k, bool periodic)
    {
        k.SetOrder(kOrder);
        k.CheckSpace(kNet + kOrder);
        const int spans = kNet - kOrder + 1;
        for (int i = 0; i < kNet + kOrder; ++i) {
            const int j = i - (kOrder - 1);
            k[i] = periodic ? static_cast<double>(j) / spans
                            : (j <= 0 ? 0.0 : (j >= spans ? 1.0 : static_cast<double>(j) / spans));
        }
    }
    // Each parameter is the mean of the three knots after k[i]. The clamp matters for periodic
    // knots, where i = 0 averages -2/37, -1/37 and 0 and falls before the start.
    static std::vector<float> Greville(const VUZ::CNURBS_KnotVector& k)
    {
        std::vector<float> g(kNet);
        for (int i = 0; i < kNet; ++i) {
            double s = 0.0;
            for (int j = 1; j < kOrder; ++j)
                s += k[i + j];
            g[static_cast<std::size_t>(i)] = static_cast<float>(
                std::fmin(std::fmax(s / (kOrder - 1), k.GetStart()), k.GetEnd()));
        }
        return g;
    }
    // Callback for the solver: context is the net itself. It fills 16 products, U running fastest,
    // and sets first to the row-major index in P of the block's lowest corner; spans 3 in U and 5
    // in V give 40 * 2 + 0 = 80.
    static void Basis(void* context, double u, double v, double* c, int* first)
    {
        const Net& n = *static_cast<const Net*>(context);
        double Nu[kOrder], Nv[kOrder];
        const int su = n.U.CalcBasisFuns(u, Nu);
        const int sv = n.V.CalcBasisFuns(v, Nv);
        *first = kNet * (sv - (kOrder - 1)) + (su - (kOrder - 1));
        for (int a = 0; a < kOrder; ++a)
            for (int b = 0; b < kOrder; ++b)
                c[a * kOrder + b] = Nu[b] * Nv[a];
    }

    // The knots must be set before the Greville parameters, which read them. Only U is ever
    // periodic.
    explicit Net(bool closed) : P(static_cast<std::size_t>(kNet * kNet))
    {
        Knots(U, closed);
        Knots(V, false);
        gu = Greville(U);
        gv = Greville(V);
        // 37 distinct columns: in the closed net, columns 37 to 39 repeat 0 to 2, as the periodic
        // cubic needs to close.
        const int distinct = kNet + 1 - kOrder;
        for (int iv = 0; iv < kNet; ++iv)
            for (int iu = 0; iu < kNet; ++iu) {
                const double a = 2.0 * M_PI * (iu % distinct) / distinct;
                P[static_cast<std::size_t>(iv * kNet + iu)] = closed ? VUZ::CCtrlPoint(10 * std::cos(a),
                                                                                       10 * std::sin(a), iv, 1)
                                                                     : VUZ::CCtrlPoint(iu, iv, 0, 1);
            }
        // Repeatable scattered parameters in [0, 1). The products are taken in long long because
        // 99999 * 104729 is beyond 32 bits.
        for (int m = 0; m < kPoints; ++m) {
            const float u = static_cast<float>((static_cast<long long>(m) * 7919) % 9973) / 9973.0f;
            const float v = static_cast<float>((static_cast<long long>(m) * 104729) % 9967) / 9967.0f;
            prm.emplace_back(u, v);
            // The closed points lie on a cylinder of radius 11 around a net of radius 10, the open
            // ones on a wavy height field over a flat net, so either fit has a distance to cover.
            pts.emplace_back(closed ? static_cast<float>(11 * std::cos(2 * M_PI * u)) : u * 39.0f,
                             closed ? static_cast<float>(11 * std::sin(2 * M_PI * u)) : v * 39.0f,
                             closed ? v * 39.0f : std::sin(5.0f * u) * std::cos(3.0f * v));
        }
    }

    VUZ::sSurfaceFitData Record()
    {
        VUZ::sSurfaceFitData d{};
        // The last index, 39, not the count.
        d.upperIndexU = kNet - 1;
        d.upperIndexV = kNet - 1;
        d.orderU = kOrder;
        d.orderV = kOrder;
        d.alpha = 0.1f;
        d.beta = 1e-6f;
        d.ctrlPts = P.data();
        d.nodeParamsU = gu.data();
        d.nodeParamsV = gv.data();
        d.numPoints = kPoints;
        d.points = pts.data();
        d.params = prm.data();
        d.basisContext = this;
        d.basisFunction = &Basis;
        return d;
    }
};

// Each pass gets a new net, so it starts from the same control points and not from an earlier
// result; building it is kept out of the timing.
void BM_OpenPass(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Net net(false);
        VUZ::sSurfaceFitData d = net.Record();
        state.ResumeTiming();
        VUZ::FitOpenSurfaceSolve(d);
        benchmark::DoNotOptimize(net.P.data());
    }
}
BENCHMARK(BM_OpenPass)->Unit(benchmark::kMillisecond);

void BM_ClosedPass(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Net net(true);
        VUZ::sSurfaceFitData d = net.Record();
        state.ResumeTiming();
        VUZ::FitClosedSurfaceSolve(d);
        benchmark::DoNotOptimize(net.P.data());
    }
}
BENCHMARK(BM_ClosedPass)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
