// The closest-point vector: quick against exhaustive search, hints, k-nearest search, speed test.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointIndex.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_KeySort.h"
#include "VUZ/Entities/PointSet/Analyse/tests/odd_point_sets.h"

#include "testing/expect_throw.h"
#include "testing/output_capture.h"
#include "testing/meshes/scan_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace VUZ {

struct CClosestPointVectorTestAccess {
    static void TestClassSpeed(CClosestPointVector& v) { v.TestClassSpeed(); }
    static int Sweep(const CClosestPointVector& v, const CPoint3f& q, int* hint)
    {
        return v.FindClosestSweep(q.x, q.y, q.z, hint);
    }
};

} // namespace VUZ

using namespace VUZ;
using namespace vuz_test;

namespace {

std::vector<CPoint3f> Cloud(int n, unsigned seed, float size)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> d(0.0f, size);
    std::vector<CPoint3f> pts;
    for (int i = 0; i < n; ++i)
        pts.emplace_back(d(gen), d(gen), d(gen));
    return pts;
}

double Sq(const CPoint3f& a, const CPoint3f& b)
{
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y,
                 dz = static_cast<double>(a.z) - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Indices of the points ordered by distance from q (ties by index).
std::vector<int> ByDistance(const std::vector<CPoint3f>& pts, const CPoint3f& q)
{
    std::vector<int> order(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return Sq(pts[static_cast<std::size_t>(a)], q) < Sq(pts[static_cast<std::size_t>(b)], q);
    });
    return order;
}

TEST(ClosestPointVector, QuickAndExhaustiveAgreeWhereTheNearestIsUnique)
{
    const std::vector<CPoint3f> pts = Cloud(10000, 1234, 100.0f);
    const std::vector<CPoint3f> queries = Cloud(400, 99, 110.0f);
    const int n = static_cast<int>(pts.size());
    // The queries whose nearest point is unique by the margin, with that point.
    std::vector<std::pair<CPoint3f, int>> unique;
    for (const CPoint3f& q : queries) {
        int first = -1;
        double d0 = 1e300, d1 = 1e300;
        for (int i = 0; i < n; ++i) {
            const double d = Sq(pts[static_cast<std::size_t>(i)], q);
            if (d < d0) {
                d1 = d0;
                d0 = d;
                first = i;
            } else if (d < d1) {
                d1 = d;
            }
        }
        if (d1 >= d0 * (1.0 + 1e-4))
            unique.emplace_back(q, first);
    }
    EXPECT_GT(unique.size(), 350u);
    for (int axis = 0; axis < 3; ++axis) {
        CClosestPointVector v(pts.data(), n, axis);
        for (const auto& [q, nearest] : unique) {
            const int order[] = {nearest};
            EXPECT_EQ(v.FindClosestQuick(q, nullptr), order[0]) << axis;
            EXPECT_EQ(v.FindClosestExhaustive(q.x, q.y, q.z), order[0]) << axis;
            // Hints outside [0, n) act as none and come back as a valid sorted position.
            for (int start : {-1, n}) {
                int hint = start;
                EXPECT_EQ(v.FindClosestQuick(q.x, q.y, q.z, &hint), order[0]);
                ASSERT_GE(hint, 0);
                ASSERT_LT(hint, n);
                EXPECT_EQ(v.GetElements()[hint].index, order[0]);
                // A hint at the answer, or anywhere else, gives the same answer.
                EXPECT_EQ(v.FindClosestQuick(q, &hint), order[0]);
                int far = (hint + n / 2) % n;
                EXPECT_EQ(v.FindClosestQuick(q, &far), order[0]);
            }
        }
        // Stored points find themselves.
        for (int i = 0; i < n; i += 997)
            EXPECT_EQ(v.FindClosestQuick(pts[static_cast<std::size_t>(i)], nullptr), i);
    }
}

// The tree behind the quick search against the sweep it replaces (answer and returned hint) and
// against a brute-force nearest distance, on clouds made to meet its hard cases: a surface with
// queries close to it and far off, duplicated points, lattices whose queries lie at equal distances
// from several points or exactly on them, flat sets, and hints anywhere.
TEST(ClosestPointVector, TreeAnswersAsTheSweepDoes)
{
    struct Case {
        const char* name;
        std::vector<CPoint3f> pts;
        std::vector<CPoint3f> queries;
    };
    std::mt19937 gen(4242);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Case> cases;
    cases.push_back({"box", Cloud(20000, 11, 30.0f), Cloud(1500, 12, 36.0f)});
    for (CPoint3f& q : cases.back().queries)
        q = q - CPoint3f(3, 3, 3);
    {
        Case c{"surface", {}, {}};
        for (int i = 0; i < 20000; ++i) {
            CPoint3f p(unit(gen), unit(gen), unit(gen));
            const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) + 1e-6f;
            c.pts.emplace_back(10.0f * p.x / len, 10.0f * p.y / len, 10.0f * p.z / len);
        }
        for (int i = 0; i < 1500; ++i) {
            const CPoint3f& p = c.pts[static_cast<std::size_t>(i * 13)];
            const float s = i % 5 == 0 ? 0.0f : 0.05f;
            c.queries.emplace_back(p.x + s * unit(gen), p.y + s * unit(gen), p.z + s * unit(gen));
        }
        cases.push_back(std::move(c));
    }
    {
        Case c{"duplicates", Cloud(3000, 21, 5.0f), Cloud(1000, 22, 5.0f)};
        for (int i = 0; i < 3000; i += 2)
            c.pts.push_back(c.pts[static_cast<std::size_t>(i)]);
        for (int i = 0; i < 300; ++i)
            c.queries.push_back(c.pts[static_cast<std::size_t>(i * 7)]);
        cases.push_back(std::move(c));
    }
    {
        Case c{"lattice ties", {}, {}};
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 12; ++y)
                for (int z = 0; z < 12; ++z)
                    c.pts.emplace_back(0.5f * x, 0.5f * y, 0.5f * z);
        std::uniform_int_distribution<int> cell(-2, 25);
        for (int i = 0; i < 2000; ++i)
            c.queries.emplace_back(0.25f * cell(gen), 0.25f * cell(gen), 0.25f * cell(gen));
        cases.push_back(std::move(c));
    }
    {
        Case c{"flat", {}, Cloud(800, 31, 4.0f)};
        for (int i = 0; i < 4000; ++i)
            c.pts.emplace_back(0.01f * static_cast<float>(i % 400), 1.0f, 0.1f * static_cast<float>(i / 400));
        cases.push_back(std::move(c));
    }
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.pts.size());
        std::uniform_int_distribution<int> anywhere(-1, n);
        std::vector<double> brute;
        for (const CPoint3f& q : c.queries) {
            brute.push_back(1e300);
            for (const CPoint3f& p : c.pts)
                brute.back() = std::min(brute.back(), Sq(p, q));
        }
        for (int axis = 0; axis < 3; ++axis) {
            const CClosestPointVector v(c.pts.data(), n, axis);
            // The tree itself must settle nearly every query, or the search is the sweep again.
            std::unique_ptr<const detail::CClosestPointIndex> index(detail::CClosestPointIndex::Build(v.GetElements(), n));
            ASSERT_TRUE(index);
            int settled = 0;
            for (std::size_t k = 0; k < c.queries.size(); ++k) {
                const CPoint3f& q = c.queries[k];
                float a = 0, b = 0, cc = 0;
                detail::RotateToAxis(axis, q.x, q.y, q.z, a, b, cc);
                detail::CClosestPointIndex::Start middle{n / 2, nullptr, nullptr};
                settled += index->Find(v.GetElements(), a, b, cc, middle) >= 0;
                for (int start : {-1, anywhere(gen)}) {
                    int hint = start, sweepHint = start;
                    const int got = v.FindClosestQuick(q, &hint);
                    ASSERT_EQ(got, CClosestPointVectorTestAccess::Sweep(v, q, &sweepHint))
                        << c.name << " axis " << axis << " start " << start;
                    ASSERT_EQ(hint, sweepHint) << c.name;
                    ASSERT_LE(Sq(c.pts[static_cast<std::size_t>(got)], q), brute[k] * (1.0 + 1e-6) + 1e-30) << c.name;
                }
            }
            EXPECT_GE(settled * 10, static_cast<int>(c.queries.size()) * 9) << c.name << " axis " << axis;
        }
    }
}

TEST(ClosestPointVector, DegenerateStructures)
{
    const std::vector<CPoint3f> pts = Cloud(50, 5, 10.0f);
    const CClosestPointVector one(pts.data(), 1, 0);
    for (const CPoint3f& q : pts) {
        int hint = -1;
        EXPECT_EQ(one.FindClosestQuick(q, &hint), 0);
        EXPECT_EQ(hint, 0);
        EXPECT_EQ(one.FindClosestExhaustive(q.x, q.y, q.z), 0);
    }
    const CClosestPointVector axis3(pts.data(), 50, 3);
    EXPECT_EQ(axis3.FindClosestQuick(pts[3], nullptr), -1);
    EXPECT_EQ(axis3.FindClosestExhaustive(1, 2, 3), -1);

    // Equal keys everywhere: the sweep examines every element and still finds the nearest.
    std::vector<CPoint3f> plane;
    for (int i = 0; i < 40; ++i)
        plane.emplace_back(2.0f, static_cast<float>(i % 8), static_cast<float>(i / 8) * 1.5f);
    const CClosestPointVector flat(plane.data(), 40, 0);
    for (int i = 0; i < 40; ++i) {
        const CPoint3f q = plane[static_cast<std::size_t>(i)] + CPoint3f(0.3f, 0.1f, -0.2f);
        EXPECT_EQ(flat.FindClosestQuick(q, nullptr), i);
    }

    // The count is checked before the points are read.
    const auto big = Catch([&] { CClosestPointVector v(pts.data(), 1000000001, 0); });
    EXPECT_EQ(big.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(big.Param(), "num_pts");
}

TEST(ClosestPointVector, KNearest)
{
    const std::vector<CPoint3f> pts = Cloud(300, 77, 20.0f);
    CClosestPointVector v(pts.data(), 300, 0);
    CZPK_Array<CPoint3f> queries;
    for (const CPoint3f& q : Cloud(20, 78, 22.0f))
        queries.PushBack(q);

    const auto null = Catch([&] { v.FindKClosest(queries, 3, nullptr); });
    EXPECT_EQ(null.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(null.Param(), "pResult");

    // The result is appended to, not emptied.
    CZPK_Array<int> result;
    result.PushBack(-7);
    v.FindKClosest(queries, 0, &result);
    EXPECT_EQ(result.Count(), 1);

    v.FindKClosest(queries, 5, &result);
    ASSERT_EQ(result.Count(), 1 + 5 * queries.Count());
    EXPECT_EQ(result[0], -7);
    for (int q = 0; q < queries.Count(); ++q) {
        const std::vector<int> order = ByDistance(pts, queries[q]);
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(result[1 + 5 * q + j], order[static_cast<std::size_t>(j)]) << q << " " << j;
    }

    // k = n: every index once per query, nearest first.
    result.Reset();
    v.FindKClosest(queries, 300, &result);
    ASSERT_EQ(result.Count(), 300 * queries.Count());
    for (int q = 0; q < queries.Count(); ++q) {
        std::vector<int> seen(300, 0);
        double last = -1.0;
        for (int j = 0; j < 300; ++j) {
            const int idx = result[300 * q + j];
            ASSERT_GE(idx, 0);
            ++seen[static_cast<std::size_t>(idx)];
            const double d = Sq(pts[static_cast<std::size_t>(idx)], queries[q]);
            EXPECT_GE(d, last * (1.0 - 1e-6));
            last = d;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 300);
    }

    OutputCapture out;
    result.Reset();
    v.FindKClosest(queries, 301, &result);
    EXPECT_EQ(result.Count(), 0);
    EXPECT_EQ(out.warnings,
              std::vector<std::string>{"No. of closest points required should be less than no. of input points."});

    CClosestPointVector single(pts.data(), 1, 0);
    single.FindKClosest(queries, 1, &result);
    EXPECT_EQ(result.Count(), queries.Count());
    for (int q = 0; q < result.Count(); ++q)
        EXPECT_EQ(result[q], 0);
}

TEST(ClosestPointVector, SpeedTestWritesBothAnswersPerPoint)
{
    const std::vector<CPoint3f> pts = Cloud(200, 3, 10.0f);
    CClosestPointVector v(pts.data(), 200, 0);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("cpv_speed_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    OutputCapture out;
    CClosestPointVectorTestAccess::TestClassSpeed(v);
    std::filesystem::current_path(here);

    ASSERT_EQ(out.shown.size(), 2u);
    EXPECT_EQ(out.shown[0].rfind("Time taken for quick search = ", 0), 0u) << out.shown[0];
    EXPECT_EQ(out.shown[1].rfind("Time taken for exhaustive search = ", 0), 0u) << out.shown[1];
    std::ifstream in(dir / "debug.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 600u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(3 * i)], lines[static_cast<std::size_t>(3 * i + 1)]);
        EXPECT_EQ(lines[static_cast<std::size_t>(3 * i + 2)], "");
    }
    // Sorted position 0 holds the least x; the point moved by 0.0003 still finds it.
    EXPECT_EQ(lines[0], std::to_string(v.GetElements()[0].index));
    std::filesystem::remove_all(dir);
}

// The quick search against the sweep and brute force at scan scale: 200k points of a die mirrored in
// x = 0 and y = 0, with duplicated points, and queries near it, in its box, on stored points and on
// the mirror planes, where two or four points lie exactly as far (equal keys among them on x = 0).
// Answer and returned hint are the sweep's, without a hint, with a stale one and with the last answer.
TEST(ClosestPointVector, ScanScaleAnswersAreTheSweepsTiesIncluded)
{
    std::vector<CPoint3f> pts = ScannedDiePoints(0.04, true);
    for (std::size_t i = 0; i < 2000; ++i)
        pts.push_back(pts[i * 97]);
    const int n = static_cast<int>(pts.size());
    std::vector<CPoint3f> queries = NearQueries(pts, 300, 0.08f, 1);
    const std::vector<CPoint3f> box = BoxQueries(pts, 60, 2);
    queries.insert(queries.end(), box.begin(), box.end());
    for (int i = 0; i < 100; ++i)
        queries.push_back(pts[static_cast<std::size_t>(i) * 1999 % pts.size()]);
    for (CPoint3f q : NearQueries(pts, 230, 0.05f, 3)) {
        const std::size_t k = queries.size() % 3;
        queries.emplace_back(k == 1 ? q.x : 0.0f, k == 0 ? q.y : 0.0f, q.z);
    }
    const CClosestPointVector v(pts.data(), n, 0);
    std::mt19937 gen(115);
    std::uniform_int_distribution<int> anywhere(0, n - 1);
    int tied = 0, last = -1;
    for (const CPoint3f& q : queries) {
        double least = 1e300;
        int atLeast = 0;
        for (const CPoint3f& p : pts) {
            const double d = Sq(p, q);
            atLeast = d < least ? 1 : atLeast + (d == least);
            least = std::min(least, d);
        }
        tied += atLeast > 1;
        for (int start : {-1, anywhere(gen), last}) {
            int hint = start, sweepHint = start;
            const int got = v.FindClosestQuick(q, &hint);
            ASSERT_EQ(got, CClosestPointVectorTestAccess::Sweep(v, q, &sweepHint)) << q.x << " " << q.y << " " << q.z;
            ASSERT_EQ(hint, sweepHint);
            ASSERT_LE(Sq(pts[static_cast<std::size_t>(got)], q), least * (1.0 + 1e-6) + 1e-30);
            last = hint;
        }
    }
    EXPECT_GE(tied, 150);
}

// Sets at the edges of what the tree takes (odd_point_sets.h), on every axis: the quick answer and
// hint are the sweep's, and where the query is a number the answer is as near as the nearest point.
TEST(ClosestPointVector, OddSetsAnswerAsTheSweepDoes)
{
    for (const odd_point_sets::Case& c : odd_point_sets::Cases()) {
        const int n = static_cast<int>(c.pts.size());
        for (int axis = 0; axis < 3; ++axis) {
            const CClosestPointVector v(c.pts.data(), n, axis);
            int last = -1;
            for (const CPoint3f& q : c.queries) {
                double least = 1e300;
                for (const CPoint3f& p : c.pts)
                    least = std::min(least, Sq(p, q));
                for (int start : {-1, last}) {
                    int hint = start, sweepHint = start;
                    const int got = v.FindClosestQuick(q, &hint);
                    ASSERT_EQ(got, CClosestPointVectorTestAccess::Sweep(v, q, &sweepHint))
                        << c.name << " axis " << axis << " at " << q.x << " " << q.y << " " << q.z;
                    ASSERT_EQ(hint, sweepHint) << c.name;
                    if (std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z)) {
                        ASSERT_GE(got, 0) << c.name;
                        ASSERT_LE(Sq(c.pts[static_cast<std::size_t>(got)], q), least * (1.0 + 1e-6)) << c.name;
                    }
                    last = hint;
                }
            }
        }
    }
}

// The sort over long ranges gathers a block at a time what the element-by-element scan finds: the
// same order, equal keys included, as the plain recursive quicksort leaves.
TEST(ClosestPointVector, SortLeavesEqualKeysAsThePlainQuicksort)
{
    struct Plain {
        static void Sort(std::vector<detail::KeyRecord>& e, int lo, int hi)
        {
            const float pivot = e[static_cast<std::size_t>((lo + hi) / 2)].key;
            int i = lo, j = hi;
            do {
                while (e[static_cast<std::size_t>(i)].key < pivot && i < hi)
                    ++i;
                while (e[static_cast<std::size_t>(j)].key > pivot && j > lo)
                    --j;
                if (i > j)
                    break;
                std::swap(e[static_cast<std::size_t>(i)], e[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            } while (i <= j);
            if (lo < j)
                Sort(e, lo, j);
            if (i < hi)
                Sort(e, i, hi);
        }
    };
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int trial = 0; trial < 700; ++trial) {
        const int n = trial < 600 ? 1 + static_cast<int>(gen() % 700) : 20000 + static_cast<int>(gen() % 50000);
        const int kind = trial % 6;
        std::vector<detail::KeyRecord> a(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            float key = 0.0f;
            switch (kind) {
            case 0: key = static_cast<float>(gen() % 5); break;                 // few distinct keys
            case 1: key = unit(gen); break;                                     // distinct keys
            case 2: key = static_cast<float>(i / 3); break;                     // ascending runs
            case 3: key = static_cast<float>((n - i) / 2); break;               // descending runs
            case 4: key = gen() % 40 ? static_cast<float>(gen() % 60) : NAN; break; // unordered keys
            default: key = gen() % 2 ? 0.0f : -0.0f; break;                     // equal as floats
            }
            a[static_cast<std::size_t>(i)] = {key, i};
        }
        std::vector<detail::KeyRecord> b = a;
        detail::SortByKey(a.data(), 0, n - 1);
        Plain::Sort(b, 0, n - 1);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(a[static_cast<std::size_t>(i)].pos, b[static_cast<std::size_t>(i)].pos) << "trial " << trial << " at " << i;
    }
}

} // namespace
