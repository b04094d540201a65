// The quick closest-point searches (vector and linked) on scan-sized point sets, against the outward
// sweep they answer as, and, when Debian's nanoflann is present (VUZ_PEER_NANOFLANN), beside a
// KD-tree over the same points. Three sets of about 500k points: a scanned preparation die (0.0255
// to 0.056 mm apart), a bumpy ball sampled at random and a scanned full arch in a flat box (0.075 mm
// apart; testing/meshes/scan_points.h); queries spread over the bounding box and queries within 0.1 mm of
// the surface. BM_KdTreeRatio times ours and the
// KD-tree's in turn in one process (thread CPU time) and gives the median of the per-round ratios:
// queries, and the build with the first query.
//
// The same on the sample die's vertices at the three scan sizes (BM_DieNearest): queries near the
// surface, in the box and beyond it, ours and the KD-tree's in turn, with the digest of our answers
// and the growth exponent of our time.
#include "bench/die_queries.h"
#include "bench/die_sizes.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "testing/meshes/scan_points.h"

#include <benchmark/benchmark.h>

#if VUZ_PEER_NANOFLANN
#include <nanoflann.hpp>
#endif

#include <algorithm>
#include <ctime>
#include <cmath>
#include <memory>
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

using VUZ::CClosestPointLinked;
using VUZ::CClosestPointVector;
using VUZ::CPoint3f;

// A 10 mm ball with 1 mm bumps, sampled at random directions.
std::vector<CPoint3f> Ball()
{
    std::mt19937 gen(105);
    std::normal_distribution<float> n(0.0f, 1.0f);
    std::vector<CPoint3f> v;
    for (int i = 0; i < 500000; ++i) {
        float x = n(gen), y = n(gen), z = n(gen);
        const float len = std::sqrt(x * x + y * y + z * z) + 1e-12f;
        x /= len, y /= len, z /= len;
        const float r = 10.0f + std::sin(7.0f * x) * std::cos(5.0f * y) + 0.5f * std::sin(9.0f * z);
        v.emplace_back(r * x, r * y, r * z);
    }
    return v;
}

// set 0: the die, 1: the ball, 2: the arch.
const std::vector<CPoint3f>& Points(int set)
{
    static const std::vector<CPoint3f> sets[3] = {vuz_test::ScannedDiePoints(0.0255, false), Ball(), vuz_test::ScannedArchPoints(0.075)};
    return sets[set];
}

// kind 0: uniform in the bounding box; 1: within 0.1 mm of a stored point on each axis.
std::vector<CPoint3f> Queries(int set, int kind, int count)
{
    const unsigned seed = static_cast<unsigned>(7 + kind + 10 * set);
    return kind == 0 ? vuz_test::BoxQueries(Points(set), count, seed) : vuz_test::NearQueries(Points(set), count, 0.1f, seed);
}

int QueryCount(int kind) { return kind == 0 ? 5000 : 50000; }

const CClosestPointVector& BuiltVector(int set)
{
    static std::unique_ptr<CClosestPointVector> built[3];
    if (!built[set])
        built[set] = std::make_unique<CClosestPointVector>(Points(set).data(), static_cast<int>(Points(set).size()), 0);
    return *built[set];
}

const CClosestPointLinked& BuiltLinked(int set)
{
    static std::unique_ptr<CClosestPointLinked> built[3];
    if (!built[set])
        built[set] = std::make_unique<CClosestPointLinked>(Points(set).data(), static_cast<int>(Points(set).size()), 0);
    return *built[set];
}

// Answers of the vector (variant 0) or the linked search (1), as indices into the points, by the
// quick search or by the sweep alone.
void Answer(int set, int variant, bool sweep, const std::vector<CPoint3f>& queries, std::vector<int>& answers)
{
    if (variant == 0) {
        const CClosestPointVector& v = BuiltVector(set);
        for (std::size_t i = 0; i < queries.size(); ++i)
            answers[i] = sweep ? VUZ::CClosestPointVectorTestAccess::Sweep(v, queries[i]) : v.FindClosestQuick(queries[i], nullptr);
    } else {
        const CClosestPointLinked& s = BuiltLinked(set);
        for (std::size_t i = 0; i < queries.size(); ++i) {
            const CPoint3f& q = queries[i];
            answers[i] = (sweep ? VUZ::CClosestPointLinkedTestAccess::Sweep(s, q) : s.FindClosestQuick(q.x, q.y, q.z, nullptr))->index;
        }
    }
}

// Arguments: set, query kind, variant (0 vector, 1 linked), sweep alone (0 or 1).
void BM_Query(benchmark::State& state)
{
    const int set = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    const int variant = static_cast<int>(state.range(2));
    const bool sweep = state.range(3) != 0;
    const std::vector<CPoint3f> queries = Queries(set, kind, sweep && kind == 0 ? 200 : QueryCount(kind));
    std::vector<int> answers(queries.size()), reference(queries.size());
    Answer(set, variant, false, queries, answers); // the tree is built by then
    for (auto _ : state) {
        Answer(set, variant, sweep, queries, answers);
        benchmark::DoNotOptimize(answers.data());
    }
    Answer(set, variant, !sweep, queries, reference);
    if (answers != reference)
        state.SkipWithError("the quick answers differ from the sweep's");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(queries.size()));
}
BENCHMARK(BM_Query)
    ->ArgNames({"set", "near", "linked", "sweep"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// Arguments: set, variant (0 vector, 1 linked); the build and the first quick search.
void BM_Build(benchmark::State& state)
{
    const std::vector<CPoint3f>& pts = Points(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(pts.size());
    for (auto _ : state) {
        if (state.range(1) == 0) {
            CClosestPointVector v(pts.data(), n, 0);
            benchmark::DoNotOptimize(v.FindClosestQuick(pts[0], nullptr));
        } else {
            CClosestPointLinked s(pts.data(), n, 0);
            benchmark::DoNotOptimize(s.FindClosestQuick(pts[0].x, pts[0].y, pts[0].z, nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Build)->ArgNames({"set", "linked"})->ArgsProduct({{0, 1, 2}, {0, 1}})->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

#if VUZ_PEER_NANOFLANN
struct Cloud {
    const std::vector<CPoint3f>& pts;
    size_t kdtree_get_point_count() const { return pts.size(); }
    float kdtree_get_pt(size_t i, size_t dim) const { return dim == 0 ? pts[i].x : dim == 1 ? pts[i].y : pts[i].z; }
    template <class B>
    bool kdtree_get_bbox(B&) const { return false; }
};
using KdTree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, Cloud>, Cloud, 3, uint32_t>;

const KdTree& BuiltKdTree(int set)
{
    static std::unique_ptr<Cloud> clouds[3];
    static std::unique_ptr<KdTree> trees[3];
    if (!trees[set]) {
        clouds[set] = std::make_unique<Cloud>(Cloud{Points(set)});
        trees[set] = std::make_unique<KdTree>(3, *clouds[set], nanoflann::KDTreeSingleIndexAdaptorParams(10));
    }
    return *trees[set];
}

void KdAnswer(const KdTree& tree, const std::vector<CPoint3f>& queries, std::vector<uint32_t>& answers)
{
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const float q[3] = {queries[i].x, queries[i].y, queries[i].z};
        float d = 0;
        tree.knnSearch(q, 1, &answers[i], &d);
    }
}

// Arguments: set, query kind.
void BM_KdTreeQuery(benchmark::State& state)
{
    const int set = static_cast<int>(state.range(0));
    const std::vector<CPoint3f> queries = Queries(set, static_cast<int>(state.range(1)), QueryCount(static_cast<int>(state.range(1))));
    const KdTree& tree = BuiltKdTree(set);
    std::vector<uint32_t> answers(queries.size());
    for (auto _ : state) {
        KdAnswer(tree, queries, answers);
        benchmark::DoNotOptimize(answers.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(queries.size()));
}
BENCHMARK(BM_KdTreeQuery)->ArgNames({"set", "near"})->ArgsProduct({{0, 1, 2}, {0, 1}})->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_KdTreeBuild(benchmark::State& state)
{
    const Cloud cloud{Points(static_cast<int>(state.range(0)))};
    for (auto _ : state) {
        KdTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
        benchmark::DoNotOptimize(&tree);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cloud.pts.size()));
}
BENCHMARK(BM_KdTreeBuild)->ArgName("set")->Arg(0)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The thread's CPU time: on a loaded machine the time waiting for a core is not the code's.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

template <class F>
double Seconds(F f)
{
    const double t0 = ThreadSeconds();
    f();
    return ThreadSeconds() - t0;
}

// Ours and the KD-tree's in turn. Arguments: set, kind (0 box queries, 1 near queries, 2 the build
// with the first query), variant (0 vector, 1 linked). The median of the per-round ratios, ours over
// the KD-tree's; the queries' answers must be the sweep's.
void BM_KdTreeRatio(benchmark::State& state)
{
    const int set = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    const int variant = static_cast<int>(state.range(2));
    const std::vector<CPoint3f>& pts = Points(set);
    const int n = static_cast<int>(pts.size());
    const std::vector<CPoint3f> queries = Queries(set, kind == 2 ? 0 : kind, QueryCount(kind == 2 ? 0 : kind));
    const Cloud cloud{pts};
    const KdTree& tree = BuiltKdTree(set);
    std::vector<int> answers(queries.size());
    std::vector<uint32_t> peer(queries.size());
    Answer(set, variant, false, queries, answers);
    std::vector<double> ratios;
    for (auto _ : state) {
        if (kind == 2) {
            const double ours = Seconds([&] {
                if (variant == 0) {
                    CClosestPointVector v(pts.data(), n, 0);
                    benchmark::DoNotOptimize(v.FindClosestQuick(pts[0], nullptr));
                } else {
                    CClosestPointLinked s(pts.data(), n, 0);
                    benchmark::DoNotOptimize(s.FindClosestQuick(pts[0].x, pts[0].y, pts[0].z, nullptr));
                }
            });
            const double theirs = Seconds([&] {
                KdTree t(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
                benchmark::DoNotOptimize(&t);
            });
            ratios.push_back(ours / theirs);
            continue;
        }
        const double ours = Seconds([&] {
            Answer(set, variant, false, queries, answers);
            benchmark::DoNotOptimize(answers.data());
        });
        const double theirs = Seconds([&] {
            KdAnswer(tree, queries, peer);
            benchmark::DoNotOptimize(peer.data());
        });
        ratios.push_back(ours / theirs);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ours/kd"] = ratios[ratios.size() / 2];
    if (kind != 2) {
        std::vector<int> reference(queries.size());
        Answer(set, variant, true, queries, reference);
        if (answers != reference)
            state.SkipWithError("the quick answers differ from the sweep's");
    }
}
BENCHMARK(BM_KdTreeRatio)
    ->ArgNames({"set", "kind", "linked"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}, {0, 1}})
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);
#endif

// The die's vertices, built once per size.
const std::vector<CPoint3f>& DiePoints(int levels)
{
    static std::vector<CPoint3f> made[bench_die::kLevels];
    std::vector<CPoint3f>& v = made[levels];
    if (v.empty()) {
        const VUZ::CTriangulation& die = bench_die::Die(levels);
        v.assign(die.get_Pts(), die.get_Pts() + die.GetNumPts());
    }
    return v;
}

// Query kinds of the die runs: bench_die::EQueries, then the build with the first query.
constexpr int kDieBuild = 3;
constexpr int kDieKinds = 4;

int DieQueryCount(int kind) { return kind == 0 ? 200000 : 20000; }

bench_die::SGrowth g_dieNearest[kDieKinds][2];

// Arguments: die size, kind, variant (0 vector, 1 linked).
void BM_DieNearest(benchmark::State& state)
{
    const int levels = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    const int variant = static_cast<int>(state.range(2));
    const std::vector<CPoint3f>& pts = DiePoints(levels);
    const int n = static_cast<int>(pts.size());
    const std::vector<CPoint3f> queries = kind == kDieBuild
                                              ? std::vector<CPoint3f>{pts[0]}
                                              : bench_die::DieQueries(bench_die::Die(levels),
                                                                      static_cast<bench_die::EQueries>(kind),
                                                                      DieQueryCount(kind));
    std::vector<int> answers(queries.size());
    auto ours = [&] {
        if (variant == 0) {
            const CClosestPointVector v(pts.data(), n, 0);
            for (std::size_t i = 0; i < queries.size(); ++i)
                answers[i] = v.FindClosestQuick(queries[i], nullptr);
        } else {
            const CClosestPointLinked s(pts.data(), n, 0);
            for (std::size_t i = 0; i < queries.size(); ++i)
                answers[i] = s.FindClosestQuick(queries[i].x, queries[i].y, queries[i].z, nullptr)->index;
        }
    };
    // The queries alone run over a structure built (and its tree made) beforehand.
    const CClosestPointVector vector(pts.data(), n, 0);
    const CClosestPointLinked linked(pts.data(), n, 0);
    auto oursQueries = [&] {
        for (std::size_t i = 0; i < queries.size(); ++i) {
            const CPoint3f& q = queries[i];
            answers[i] = variant == 0 ? vector.FindClosestQuick(q, nullptr)
                                      : linked.FindClosestQuick(q.x, q.y, q.z, nullptr)->index;
        }
    };
    oursQueries();
#if VUZ_PEER_NANOFLANN
    const Cloud cloud{pts};
    const KdTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    std::vector<uint32_t> peer(queries.size());
#endif
    std::vector<double> times, ratio;
    for (auto _ : state) {
        if (kind == kDieBuild) {
            times.push_back(bench_die::Seconds(ours));
#if VUZ_PEER_NANOFLANN
            ratio.push_back(times.back() / bench_die::Seconds([&] {
                                KdTree t(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
                                KdAnswer(t, queries, peer);
                            }));
#endif
            continue;
        }
        times.push_back(bench_die::Seconds(oursQueries));
#if VUZ_PEER_NANOFLANN
        ratio.push_back(times.back() / bench_die::Seconds([&] { KdAnswer(tree, queries, peer); }));
#endif
    }
    // The sweep walks the slab of a far query: a sample of those is checked.
    const std::size_t checked = std::min(queries.size(), std::size_t(kind == 0 ? 20000 : 200));
    for (std::size_t i = 0; i < checked; ++i) {
        const CPoint3f& q = queries[i];
        const int reference = variant == 0 ? VUZ::CClosestPointVectorTestAccess::Sweep(vector, q)
                                           : VUZ::CClosestPointLinkedTestAccess::Sweep(linked, q)->index;
        if (answers[i] != reference) {
            state.SkipWithError("the quick answers differ from the sweep's");
            break;
        }
    }
    g_dieNearest[kind][variant].Record(state, levels, bench_die::Die(levels).GetNumTris(), times, ratio,
                                       bench_die::AnswerDigest(answers));
    if (kind != kDieBuild)
        state.counters["us_per_query"] = 1e6 * bench_die::Median(times) / static_cast<double>(queries.size());
}
BENCHMARK(BM_DieNearest)
    ->ArgNames({"die", "kind", "linked"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}, {0, 1}})
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool g_dieNearestReported = [] {
    static const char* const kNames[kDieKinds][2] = {
        {"BM_DieNearestGrowth/near/vector", "BM_DieNearestGrowth/near/linked"},
        {"BM_DieNearestGrowth/box/vector", "BM_DieNearestGrowth/box/linked"},
        {"BM_DieNearestGrowth/beyond/vector", "BM_DieNearestGrowth/beyond/linked"},
        {"BM_DieNearestGrowth/build/vector", "BM_DieNearestGrowth/build/linked"}};
    for (int k = 0; k < kDieKinds; ++k)
        for (int v = 0; v < 2; ++v)
            g_dieNearest[k][v].RegisterReport(kNames[k][v]);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
