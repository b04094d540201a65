// The quick closest-point search on 500k points of a bumpy closed surface, against the outward
// sweep it was before, in the same process: queries spread over the bounding box and queries
// next to the surface, and the build (sort, then the grid at the first query). The linked search
// likewise, and, when Debian's nanoflann is present (VUZ_PEER_NANOFLANN), a KD-tree over the same
// points for the side-by-side figure.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"

#include <benchmark/benchmark.h>

#if VUZ_PEER_NANOFLANN
#include <nanoflann.hpp>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace VUZ {

struct CClosestPointVectorTestAccess {
    static int Sweep(const CClosestPointVector& v, const CPoint3f& q) { return v.FindClosestSweep(q.x, q.y, q.z, nullptr); }
};

struct CClosestPointLinkedTestAccess {
    static const CLinkedElement* Sweep(const CClosestPointLinked& s, const CPoint3f& q)
    {
        return s.FindClosestSweep(q.x, q.y, q.z, nullptr);
    }
};

} // namespace VUZ

namespace {

using VUZ::CClosestPointVector;
using VUZ::CPoint3f;

constexpr int kPoints = 500000;

// A 10 mm ball with 1 mm bumps, sampled at random directions.
const std::vector<CPoint3f>& Surface()
{
    static const std::vector<CPoint3f> pts = [] {
        std::mt19937 gen(105);
        std::normal_distribution<float> n(0.0f, 1.0f);
        std::vector<CPoint3f> v;
        v.reserve(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            float x = n(gen), y = n(gen), z = n(gen);
            const float len = std::sqrt(x * x + y * y + z * z) + 1e-12f;
            x /= len, y /= len, z /= len;
            const float r = 10.0f + std::sin(7.0f * x) * std::cos(5.0f * y) + 0.5f * std::sin(9.0f * z);
            v.emplace_back(r * x, r * y, r * z);
        }
        return v;
    }();
    return pts;
}

// kind 0: uniform in the bounding box; 1: within 0.05 mm of a stored point.
std::vector<CPoint3f> Queries(int kind, int count)
{
    const std::vector<CPoint3f>& pts = Surface();
    std::mt19937 gen(static_cast<unsigned>(7 + kind));
    std::uniform_real_distribution<float> box(-11.5f, 11.5f), near(-0.05f, 0.05f);
    std::uniform_int_distribution<int> pick(0, kPoints - 1);
    std::vector<CPoint3f> q;
    for (int i = 0; i < count; ++i) {
        if (kind == 0) {
            q.emplace_back(box(gen), box(gen), box(gen));
        } else {
            const CPoint3f& p = pts[static_cast<std::size_t>(pick(gen))];
            q.emplace_back(p.x + near(gen), p.y + near(gen), p.z + near(gen));
        }
    }
    return q;
}

const CClosestPointVector& Built()
{
    static const CClosestPointVector v(Surface().data(), kPoints, 0);
    return v;
}

// Times the quick search (quick(q)) or the sweep alone (sweep(q)) over the queries of the kind in
// state.range(0) (0 box, 1 near), state.range(1) choosing the quick one, and checks that both agree.
template <class Quick, class Sweep>
void TimeQueries(benchmark::State& state, Quick quick, Sweep sweep)
{
    const int kind = static_cast<int>(state.range(0));
    const bool grid = state.range(1) != 0;
    const std::vector<CPoint3f> queries = Queries(kind, kind == 0 ? 500 : 20000);
    (void)quick(queries[0]); // the grid is built by then
    std::vector<decltype(quick(queries[0]))> answers(queries.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < queries.size(); ++i)
            answers[i] = grid ? quick(queries[i]) : sweep(queries[i]);
        benchmark::DoNotOptimize(answers.data());
    }
    for (std::size_t i = 0; i < queries.size(); ++i)
        if (answers[i] != sweep(queries[i])) {
            state.SkipWithError("the grid's answer differs from the sweep's");
            break;
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(queries.size()));
}

void QueryArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"near", "grid"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});
    b->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
}

void BM_Query500k(benchmark::State& state)
{
    const CClosestPointVector& v = Built();
    TimeQueries(
        state, [&](const CPoint3f& q) { return v.FindClosestQuick(q, nullptr); },
        [&](const CPoint3f& q) { return VUZ::CClosestPointVectorTestAccess::Sweep(v, q); });
}
BENCHMARK(BM_Query500k)->Apply(QueryArgs);

// The linked search likewise.
void BM_LinkedQuery500k(benchmark::State& state)
{
    static const VUZ::CClosestPointLinked s(Surface().data(), kPoints, 0);
    TimeQueries(
        state,
        [&](const CPoint3f& q) { return static_cast<const VUZ::CLinkedElement*>(s.FindClosestQuick(q.x, q.y, q.z, nullptr)); },
        [&](const CPoint3f& q) { return VUZ::CClosestPointLinkedTestAccess::Sweep(s, q); });
}
BENCHMARK(BM_LinkedQuery500k)->Apply(QueryArgs);

// Argument: 0 the sorted vector alone (all the sweep needed), 1 with the grid its first query builds.
void BM_Build500k(benchmark::State& state)
{
    const std::vector<CPoint3f>& pts = Surface();
    for (auto _ : state) {
        CClosestPointVector v(pts.data(), kPoints, 0);
        if (state.range(0) != 0)
            benchmark::DoNotOptimize(v.FindClosestQuick(pts[0], nullptr));
        benchmark::DoNotOptimize(v.GetElements());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_Build500k)->ArgName("grid")->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

#if VUZ_PEER_NANOFLANN
struct Cloud {
    const std::vector<CPoint3f>& pts;
    size_t kdtree_get_point_count() const { return pts.size(); }
    float kdtree_get_pt(size_t i, size_t dim) const { return dim == 0 ? pts[i].x : dim == 1 ? pts[i].y : pts[i].z; }
    template <class B>
    bool kdtree_get_bbox(B&) const { return false; }
};
using KdTree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, Cloud>, Cloud, 3, uint32_t>;

void BM_KdTreeQuery500k(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const std::vector<CPoint3f> queries = Queries(kind, kind == 0 ? 500 : 20000);
    static const Cloud cloud{Surface()};
    static KdTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    std::vector<uint32_t> answers(queries.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < queries.size(); ++i) {
            const float q[3] = {queries[i].x, queries[i].y, queries[i].z};
            float d = 0;
            tree.knnSearch(q, 1, &answers[i], &d);
        }
        benchmark::DoNotOptimize(answers.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(queries.size()));
}
BENCHMARK(BM_KdTreeQuery500k)->ArgName("near")->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_KdTreeBuild500k(benchmark::State& state)
{
    const Cloud cloud{Surface()};
    for (auto _ : state) {
        KdTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
        benchmark::DoNotOptimize(&tree);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_KdTreeBuild500k)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

template <class F>
double Seconds(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Ours and the KD-tree's alternately over the same queries (argument: query kind), or the two
// builds (argument 2); the median of the per-round ratios, ours over the KD-tree's.
void BM_KdTreeRatio(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const std::vector<CPoint3f> queries = Queries(kind == 2 ? 0 : kind, kind == 0 ? 500 : 20000);
    static const Cloud cloud{Surface()};
    static KdTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    const CClosestPointVector& v = Built();
    (void)v.FindClosestQuick(queries[0], nullptr);
    std::vector<double> ratios;
    std::vector<uint32_t> answers(queries.size());
    for (auto _ : state) {
        if (kind == 2) {
            const double ours = Seconds([&] {
                CClosestPointVector w(Surface().data(), kPoints, 0);
                benchmark::DoNotOptimize(w.FindClosestQuick(queries[0], nullptr));
            });
            const double peer = Seconds([&] {
                KdTree t(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
                benchmark::DoNotOptimize(&t);
            });
            ratios.push_back(ours / peer);
            continue;
        }
        const double ours = Seconds([&] {
            for (std::size_t i = 0; i < queries.size(); ++i)
                answers[i] = static_cast<uint32_t>(v.FindClosestQuick(queries[i], nullptr));
            benchmark::DoNotOptimize(answers.data());
        });
        const double peer = Seconds([&] {
            for (std::size_t i = 0; i < queries.size(); ++i) {
                const float q[3] = {queries[i].x, queries[i].y, queries[i].z};
                float d = 0;
                tree.knnSearch(q, 1, &answers[i], &d);
            }
            benchmark::DoNotOptimize(answers.data());
        });
        ratios.push_back(ours / peer);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ours/kd"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_KdTreeRatio)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Iterations(15)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
