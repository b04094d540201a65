// The removable nearest-point search: searches against brute force while points are taken away,
// the equal-key chains, re-insertion, k nearest, identical points, random draws and the tree dump.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/PointSet/Analyse/tests/odd_point_sets.h"

#include "VUZ/Solvers/VUZ_Random.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"
#include "testing/meshes/scan_points.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace VUZ {

// Opens two members to the tests: the list sweep, which serves as the reference answer for the
// quick search from the same query and start, and the question whether a search index was built at
// all.
struct CClosestPointLinkedTestAccess {
    static const CLinkedElement* Sweep(const CClosestPointLinked& s, const CPoint3f& q, CLinkedElement* start)
    {
        return s.FindClosestSweep(q.x, q.y, q.z, start);
    }
    static bool HasIndex(const CClosestPointLinked& s) { return s.Index() != nullptr; }
};

} // namespace VUZ

using namespace VUZ;
using namespace vuz_test;

namespace {

// The x coordinate is rounded to quarters, so it takes at most 41 values from 1 to 11: a draw of
// 3.3 becomes 13.2, then 13, then 3.25 and finally 4.25. A few hundred points sorted on x
// therefore share keys, while y and z keep such points apart.
std::vector<CPoint3f> Cloud(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> d(0.0f, 10.0f);
    std::vector<CPoint3f> pts;
    for (int i = 0; i < n; ++i)
        pts.emplace_back(1 + std::round(d(gen) * 4) / 4, 1 + d(gen), 1 + d(gen)); // repeated keys on purpose
    return pts;
}

// The differences are taken in double and rounded to float once at the end, so the same point and
// query give the same bits wherever this is called. That lets a test compare distances with
// EXPECT_EQ.
float Sq(const CPoint3f& a, float x, float y, float z)
{
    const double dx = double(x) - a.x, dy = double(y) - a.y, dz = double(z) - a.z;
    return float(dx * dx + dy * dy + dz * dz);
}

// The nearest distance over the present points, by brute force.
float BruteNearest(const std::vector<CPoint3f>& pts, const std::vector<bool>& present, float x, float y, float z)
{
    // Infinity is what comes back when no point is present. A NaN distance never replaces best
    // either, because std::min keeps its first argument when the comparison fails.
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (present[i])
            best = std::min(best, Sq(pts[i], x, y, z));
    return best;
}

// The list in order: ascending keys, exactly the present count.
void ExpectListSorted(const CClosestPointLinked& s)
{
    // The head is an element with a successor but no predecessor. If the list had come apart, the
    // walk from this head would count one piece and fall short of GetNumPresent.
    const CLinkedElement* head = nullptr;
    for (int i = 0; i < s.GetNumPts(); ++i) {
        const CLinkedElement* e = &s.GetElements()[i];
        if (e->next && !e->prev) {
            head = e;
            break;
        }
    }
    // A single remaining element has neither neighbour, so the links cannot tell it from one that
    // was taken out. The tree root decides then: one element if there is a root, none otherwise.
    int count = head ? 0 : (s.m_pTreeRoot ? 1 : 0);
    for (const CLinkedElement* e = head; e; e = e->next) {
        ++count;
        if (e->next) {
            // A failing ASSERT leaves this helper and not the calling test, which runs on with the
            // failure recorded.
            ASSERT_LE(e->key, e->next->key);
        }
    }
    EXPECT_EQ(count, s.GetNumPresent());
}

// Moves the process into a directory of its own while a test writes files by relative name. The
// member initialiser stores the old path before the constructor body changes it, and the process
// id keeps test programs running side by side apart.
struct TempDir {
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::path dir;
    TempDir()
    {
        dir = std::filesystem::temp_directory_path() / ("linked_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~TempDir()
    {
        // Going back comes first, so that the directory being deleted is not the current one and
        // later tests start from a path that exists.
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
};

} // namespace

TEST(ClosestPointLinked, ConstructionChecksAndReportsItsTime)
{
    OutputCapture out;
    const CPoint3f p(1, 2, 3);
    EXPECT_EQ(Catch([] { CClosestPointLinked s(nullptr, 1, 0); }).Param(), "pPoints");
    for (int n : {0, -1}) {
        const Thrown t = Catch([&] { CClosestPointLinked s(&p, n, 0); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "num");
    }
    // Drops whatever the refused constructions above may have shown, so that the count of one
    // below belongs to the successful one.
    out.Clear();
    CClosestPointLinked s(&p, 1, 0);
    ASSERT_EQ(out.shown.size(), 1u);
    // rfind with position 0 tests for a prefix; the measured time that follows differs from run to
    // run.
    EXPECT_EQ(out.shown[0].rfind("Creating the linked list took = ", 0), 0u);
    ASSERT_EQ(s.m_pTreeRoot, &s.GetElements()[0]);
    EXPECT_EQ(s.FindClosestQuick(9, 9, 9, nullptr), s.m_pTreeRoot);
    EXPECT_EQ(s.FindRandom(), s.m_pTreeRoot);
}

TEST(ClosestPointLinked, SearchesMatchBruteForceWhilePointsAreRemoved)
{
    OutputCapture out;
    for (int axis : {0, 1, 2}) {
        const auto pts = Cloud(300, 7 + axis);
        CClosestPointLinked s(pts.data(), int(pts.size()), axis);
        std::vector<bool> present(pts.size(), true);
        std::mt19937 gen(axis);
        std::uniform_real_distribution<float> d(-1.0f, 11.0f);
        // 250 removals from 300 points leave 50, so a nearest point exists in each round and the
        // null check below is fair.
        for (int round = 0; round < 250; ++round) {
            const float x = d(gen), y = d(gen), z = d(gen);
            CLinkedElement* e = s.FindClosestQuick(x, y, z, nullptr);
            ASSERT_NE(e, nullptr);
            ASSERT_TRUE(present[e->index]);
            // Distances are compared, not elements, because two present points may be equally near
            // and brute force does not say which of them should win.
            EXPECT_EQ(Sq(pts[e->index], x, y, z), BruteNearest(pts, present, x, y, z));
            const CPoint3f& q = pts[e->index];
            // Expecting the very same element relies on the cloud holding no two equal points: x
            // repeats, but y and z come from a fine-grained range.
            EXPECT_EQ(s.FindIdenticalQuick(q.x, q.y, q.z, nullptr), e);
            // Any coordinate off by the smallest step: not identical.
            EXPECT_EQ(s.FindIdenticalQuick(std::nextafter(q.x, 1e9f), q.y, q.z, nullptr), nullptr);
            EXPECT_EQ(s.FindIdenticalQuick(q.x, std::nextafter(q.y, 1e9f), q.z, nullptr), nullptr);
            EXPECT_EQ(s.FindIdenticalQuick(q.x, q.y, std::nextafter(q.z, -1e9f), nullptr), nullptr);
            // The element stays readable after its removal, as its index is used on the next line
            // to keep the brute-force record in step.
            s.Remove(e);
            present[e->index] = false;
        }
        ExpectListSorted(s);
        EXPECT_EQ(s.GetNumPresent(), 50);
    }
}

// The tree behind the quick search answers as the list sweep does (the same element, start given or
// not) and as near as brute force, while points are taken away and put back: a box cloud with
// repeated keys, duplicated points, a lattice whose queries tie between several points or sit on
// them, and a surface with queries near it.
TEST(ClosestPointLinked, TreeAnswersAsTheSweepDoesWhilePointsComeAndGo)
{
    OutputCapture out;
    std::mt19937 gen(105);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    struct Case {
        const char* name;
        std::vector<CPoint3f> pts;
        std::vector<CPoint3f> queries;
    };
    std::vector<Case> cases;
    cases.push_back({"box", Cloud(6000, 3), {}});
    // The queries span -1.5 to 12.5 on each axis while the cloud spans 1 to 11, so some of them
    // lie outside the box on either side.
    for (int i = 0; i < 600; ++i)
        cases.back().queries.emplace_back(5.5f + 7 * unit(gen), 5.5f + 7 * unit(gen), 5.5f + 7 * unit(gen));
    {
        Case c{"duplicates", Cloud(2000, 4), {}};
        // Copies points 0, 3, 6 and so on up to 1998, which makes 2667 points in all. The queries
        // below sit on points 0, 5, 10 and so on, so those at multiples of 15 have two points at
        // distance zero.
        for (int i = 0; i < 2000; i += 3)
            c.pts.push_back(c.pts[static_cast<std::size_t>(i)]);
        for (int i = 0; i < 400; ++i)
            c.queries.push_back(c.pts[static_cast<std::size_t>(i * 5)]);
        cases.push_back(std::move(c));
    }
    {
        Case c{"lattice ties", {}, {}};
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                for (int z = 0; z < 10; ++z)
                    c.pts.emplace_back(0.5f * x, 0.5f * y, 0.5f * z);
        // Queries run from -0.5 to 5.25 in quarters over a lattice with spacing 0.5. An even cell
        // falls on a lattice plane and an odd one midway: (0.25, 0.25, 0.25) is equally far from
        // eight points. These values are exact in binary, so the ties are exact too.
        std::uniform_int_distribution<int> cell(-2, 21);
        for (int i = 0; i < 800; ++i)
            c.queries.emplace_back(0.25f * cell(gen), 0.25f * cell(gen), 0.25f * cell(gen));
        cases.push_back(std::move(c));
    }
    {
        Case c{"surface", {}, {}};
        for (int i = 0; i < 6000; ++i) {
            CPoint3f p(unit(gen), unit(gen), unit(gen));
            // The small addend keeps the division defined if all three draws are zero; otherwise
            // the point lands practically on a sphere of radius 10.
            const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) + 1e-6f;
            c.pts.emplace_back(10.0f * p.x / len, 10.0f * p.y / len, 10.0f * p.z / len);
        }
        for (int i = 0; i < 600; ++i) {
            const CPoint3f& p = c.pts[static_cast<std::size_t>(i * 7)];
            c.queries.emplace_back(p.x + 0.05f * unit(gen), p.y + 0.05f * unit(gen), p.z + 0.05f * unit(gen));
        }
        cases.push_back(std::move(c));
    }
    for (const Case& c : cases)
        for (int axis : {0, 1, 2}) {
            CClosestPointLinked s(c.pts.data(), static_cast<int>(c.pts.size()), axis);
            // Makes sure there is an index to test before the quick search is held against the
            // sweep.
            ASSERT_TRUE(CClosestPointLinkedTestAccess::HasIndex(s));
            std::vector<bool> present(c.pts.size(), true);
            std::vector<CLinkedElement*> taken;
            // The generator is shared by reference, so the phases draw different start elements.
            // An ASSERT inside ends this lambda alone, and the phases after it still run.
            auto check = [&](const char* phase) {
                std::uniform_int_distribution<int> any(0, s.GetNumPts() - 1);
                for (const CPoint3f& q : c.queries) {
                    CLinkedElement* start = const_cast<CLinkedElement*>(&s.GetElements()[any(gen)]);
                    // A removed element is not used as a start; the query then runs twice without
                    // one.
                    if (!present[static_cast<std::size_t>(start->index)])
                        start = nullptr;
                    for (CLinkedElement* from : {static_cast<CLinkedElement*>(nullptr), start}) {
                        const CLinkedElement* got = s.FindClosestQuick(q.x, q.y, q.z, from);
                        // The same element is demanded, not just the same distance, so ties must
                        // fall the same way. The sweep gets the same start for that reason.
                        ASSERT_EQ(got, CClosestPointLinkedTestAccess::Sweep(s, q, from)) << c.name << " axis " << axis << " " << phase;
                        ASSERT_TRUE(present[static_cast<std::size_t>(got->index)]);
                        // The bound is checked apart from the sweep, so an error shared by both
                        // searches would still show. The factor leaves room for float rounding
                        // between nearly equal distances.
                        ASSERT_LE(Sq(c.pts[static_cast<std::size_t>(got->index)], q.x, q.y, q.z),
                                  BruteNearest(c.pts, present, q.x, q.y, q.z) * (1.0 + 1e-6) + 1e-30)
                            << c.name;
                    }
                }
            };
            check("all present");
            // A third taken away, the query answers among them included; then half of those back.
            std::uniform_int_distribution<int> pick(0, s.GetNumPts() - 1);
            // Draws until a third is gone, skipping elements already taken: of 1000 lattice points
            // 334 go, since 3 * 333 is still below 1000.
            while (3 * static_cast<int>(taken.size()) < s.GetNumPts()) {
                CLinkedElement* e = const_cast<CLinkedElement*>(&s.GetElements()[pick(gen)]);
                if (!present[static_cast<std::size_t>(e->index)])
                    continue;
                s.Remove(e);
                present[static_cast<std::size_t>(e->index)] = false;
                taken.push_back(e);
            }
            check("a third taken");
            // Puts back every second one in the order of removal, not in reverse, so an element
            // can return while others that were taken after it are still out.
            for (std::size_t i = 0; i < taken.size(); i += 2) {
                s.ReInsert(taken[i]);
                present[static_cast<std::size_t>(taken[i]->index)] = true;
            }
            check("some put back");
        }
}

// Sets at the edges of what the tree takes (odd_point_sets.h), with every point present and with
// every third taken: the quick answer is the sweep's, and where the query is a number as near as the
// nearest present point.
TEST(ClosestPointLinked, OddSetsAnswerAsTheSweepDoes)
{
    OutputCapture out;
    for (const odd_point_sets::Case& c : odd_point_sets::Cases()) {
        CClosestPointLinked s(c.pts.data(), static_cast<int>(c.pts.size()), 0);
        std::vector<bool> present(c.pts.size(), true);
        for (int round = 0; round < 2; ++round) {
            for (const CPoint3f& q : c.queries) {
                const CLinkedElement* got = s.FindClosestQuick(q.x, q.y, q.z, nullptr);
                ASSERT_EQ(got, CClosestPointLinkedTestAccess::Sweep(s, q, nullptr))
                    << c.name << " round " << round << " at " << q.x << " " << q.y << " " << q.z;
                ASSERT_TRUE(got) << c.name;
                ASSERT_TRUE(present[static_cast<std::size_t>(got->index)]) << c.name;
                // With a NaN coordinate the distance is NaN and no comparison with it holds, so
                // the bound would fail for any answer. For such queries agreement with the sweep
                // is the whole demand.
                if (std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z)) {
                    ASSERT_LE(Sq(c.pts[static_cast<std::size_t>(got->index)], q.x, q.y, q.z),
                              BruteNearest(c.pts, present, q.x, q.y, q.z) * (1.0 + 1e-6))
                        << c.name;
                }
            }
            // Starting at position 1 leaves the first element of the list in, so even a set of one
            // point still has an answer.
            for (std::size_t i = 1; i < c.pts.size(); i += 3) {
                s.Remove(const_cast<CLinkedElement*>(&s.GetElements()[i]));
                // Elements stand in key order, while present is kept by the point's place in the
                // input; index translates from one to the other.
                present[static_cast<std::size_t>(s.GetElements()[i].index)] = false;
            }
        }
    }
}

TEST(ClosestPointLinked, EqualKeysShareAChainAndTheOtherIsPromoted)
{
    OutputCapture out;
    const std::vector<CPoint3f> pts = {{1, 0, 0}, {1, 5, 0}};
    CClosestPointLinked s(pts.data(), 2, 0);
    CLinkedElement* node = s.m_pTreeRoot;
    // Both points have x = 1, so one of them becomes the tree node and the other hangs on its
    // chain.
    ASSERT_NE(node->chainNext, nullptr);
    CLinkedElement* other = node->chainNext;
    // A chained element has no parent; it is reached through the node that heads its chain.
    EXPECT_EQ(other->parent, nullptr);
    // The two queries pick different points, with squared distances of about 0.01 against 24.01,
    // so the search must look along the chain whichever point heads it.
    EXPECT_EQ(s.FindClosestQuick(1, 0.1f, 0, nullptr)->index, 0);
    EXPECT_EQ(s.FindClosestQuick(1, 4.9f, 0, nullptr)->index, 1);
    // Removing the head must hand its place in the tree to the next in the chain, here the root
    // itself. Otherwise the second point would be lost to searches.
    s.Remove(node);
    EXPECT_EQ(s.m_pTreeRoot, other);
    EXPECT_EQ(other->chainPrev, nullptr);
    EXPECT_EQ(s.FindClosestQuick(1, 0, 0, nullptr), other);
    s.Remove(other);
    EXPECT_EQ(s.m_pTreeRoot, nullptr);
    EXPECT_EQ(s.GetNumPresent(), 0);
    // On an empty structure the searches and the random draw answer null.
    EXPECT_EQ(s.FindClosestQuick(1, 0, 0, nullptr), nullptr);
    EXPECT_EQ(s.FindIdenticalQuick(1, 0, 0, nullptr), nullptr);
    EXPECT_EQ(s.FindRandom(), nullptr);
    // The last one back makes the root again.
    s.ReInsert(other);
    EXPECT_EQ(s.m_pTreeRoot, other);
    EXPECT_EQ(s.FindIdenticalQuick(1, 5, 0, nullptr), other);
}

TEST(ClosestPointLinked, ReInsertRestoresOrderAndFindability)
{
    OutputCapture out;
    const auto pts = Cloud(120, 3);
    CClosestPointLinked s(pts.data(), int(pts.size()), 0);
    std::vector<CLinkedElement*> taken;
    // Each query is a stored point with an even index, so the search takes out that point itself
    // and the odd ones stay.
    for (int i = 0; i < 60; ++i) {
        CLinkedElement* e = s.FindClosestQuick(pts[i * 2].x, pts[i * 2].y, pts[i * 2].z, nullptr);
        taken.push_back(e);
        s.Remove(e);
    }
    // Last out goes back first, the exact undoing of the removals.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        s.ReInsert(*it);
    EXPECT_EQ(s.GetNumPresent(), 120);
    ExpectListSorted(s);
    std::vector<bool> all(pts.size(), true);
    for (const CPoint3f& p : pts) {
        CLinkedElement* e = s.FindIdenticalQuick(p.x, p.y, p.z, nullptr);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Sq(pts[e->index], p.x, p.y, p.z), 0.0f);
    }
}

TEST(ClosestPointLinked, KClosestLeavesThePresentSetAsBefore)
{
    OutputCapture out;
    const auto pts = Cloud(80, 11);
    CClosestPointLinked s(pts.data(), int(pts.size()), 0);
    // One point is taken out beforehand, so that a search which brought back every element instead
    // of those present before it would show as 80 rather than 79.
    s.Remove(s.FindClosestQuick(5, 5, 5, nullptr));
    CZPK_Array<int> res;
    s.FindKClosest(5, 5, 5, 0, &res, nullptr);
    EXPECT_EQ(res.Count(), 0);
    s.FindKClosest(5, 5, 5, 6, &res, s.m_pTreeRoot);
    ASSERT_EQ(res.Count(), 6);
    for (int i = 1; i < 6; ++i)
        EXPECT_LE(Sq(pts[res[i - 1]], 5, 5, 5), Sq(pts[res[i]], 5, 5, 5));
    // Six distinct values rule out the same point being returned twice, which the distance order
    // above would let pass.
    EXPECT_EQ(std::set<int>(&res[0], &res[0] + 6).size(), 6u);
    EXPECT_EQ(s.GetNumPresent(), 79);
    ExpectListSorted(s);
    // More than present: stops when nothing is left.
    CZPK_Array<int> all;
    s.FindKClosest(0, 0, 0, 200, &all, nullptr);
    EXPECT_EQ(all.Count(), 79);
    EXPECT_EQ(s.GetNumPresent(), 79);
}

TEST(ClosestPointLinked, RemoveIdenticalPointsKeepsOneOfEach)
{
    OutputCapture out;
    // Three copies of one point, two of another and a single one make three survivors. The point
    // (1, 9, 3) shares the key 1 with the triple but is not identical to it, so it must stay.
    const std::vector<CPoint3f> pts = {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {1, 9, 3}, {4, 5, 6}, {1, 2, 3}};
    CClosestPointLinked s(pts.data(), int(pts.size()), 0);
    s.RemoveIdenticalPoints();
    EXPECT_EQ(s.GetNumPresent(), 3);
    ExpectListSorted(s);
    for (const CPoint3f& p : pts)
        EXPECT_NE(s.FindIdenticalQuick(p.x, p.y, p.z, nullptr), nullptr);
}

TEST(ClosestPointLinked, RandomDrawsArePresentAndRepeatForTheSameSeed)
{
    OutputCapture out;
    const auto pts = Cloud(50, 5);
    auto draw = [&] {
        CClosestPointLinked s(pts.data(), int(pts.size()), 0);
        // Seeding comes after the construction, so the draws start from the same generator state
        // whatever happened before them.
        CRandom::SeedRandom(42);
        std::vector<int> got;
        for (int i = 0; i < 50; ++i) {
            CLinkedElement* e = s.FindRandom();
            // EXPECT is used because ASSERT returns without a value, which does not compile in a
            // lambda that returns a vector.
            EXPECT_NE(e, nullptr);
            got.push_back(e->index);
            s.Remove(e);
        }
        EXPECT_EQ(s.FindRandom(), nullptr);
        return got;
    };
    const auto a = draw();
    EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 50u);
    EXPECT_EQ(draw(), a);
}

TEST(ClosestPointLinked, PrintTreeAppends)
{
    OutputCapture out;
    TempDir tmp;
    // Sorted on x, the middle point with x = 2 is the root, with x = 1 on its left and x = 3 on
    // its right. The fractions in y and z show that all coordinates are printed.
    const std::vector<CPoint3f> pts = {{1, 0, 0}, {2, 0.5f, 0}, {3, 0, 0.25f}};
    CClosestPointLinked s(pts.data(), 3, 0);
    s.PrintTree(s.m_pTreeRoot, 0);
    s.PrintTree(s.m_pTreeRoot, 0);
    std::ifstream in("treelist.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // Right subtree first, node last, twice.
    const std::vector<std::string> one = {"3 0 0.25 ", "1 0 0 ", "2 0.5 0 "};
    std::vector<std::string> both = one;
    both.insert(both.end(), one.begin(), one.end());
    EXPECT_EQ(lines, both);
}

// At scan scale, while points come and go: a die mirrored in x = 0 and y = 0 (exact ties on those
// planes), a third of its points taken away and some put back; the tree's answer is the sweep's,
// from the tree's start and from a present element anywhere, and as near as brute force.
TEST(ClosestPointLinked, ScanScaleAnswersAreTheSweepsWhilePointsComeAndGo)
{
    OutputCapture out;
    const std::vector<CPoint3f> pts = ScannedDiePoints(0.05, true);
    const int n = static_cast<int>(pts.size());
    std::vector<CPoint3f> queries = NearQueries(pts, 200, 0.08f, 4);
    const std::vector<CPoint3f> box = BoxQueries(pts, 40, 5);
    queries.insert(queries.end(), box.begin(), box.end());
    // The list grows by one per pass, so k cycles through three cases: k = 1 puts the query on the
    // plane y = 0, k = 0 on x = 0, and k = 2 on the line where both planes meet. There mirrored
    // points tie in pairs or in fours.
    for (CPoint3f q : NearQueries(pts, 150, 0.05f, 6)) {
        const std::size_t k = queries.size() % 3;
        queries.emplace_back(k == 1 ? q.x : 0.0f, k == 0 ? q.y : 0.0f, q.z);
    }
    CClosestPointLinked s(pts.data(), n, 0);
    std::vector<bool> present(pts.size(), true);
    std::mt19937 gen(116);
    std::uniform_int_distribution<int> any(0, n - 1);
    auto check = [&] {
        for (const CPoint3f& q : queries) {
            CLinkedElement* start = const_cast<CLinkedElement*>(&s.GetElements()[any(gen)]);
            if (!present[static_cast<std::size_t>(start->index)])
                start = nullptr;
            // Computed once per query, since the true nearest distance does not depend on the
            // start element.
            const float least = BruteNearest(pts, present, q.x, q.y, q.z);
            for (CLinkedElement* from : {static_cast<CLinkedElement*>(nullptr), start}) {
                const CLinkedElement* got = s.FindClosestQuick(q.x, q.y, q.z, from);
                ASSERT_EQ(got, CClosestPointLinkedTestAccess::Sweep(s, q, from)) << q.x << " " << q.y << " " << q.z;
                ASSERT_LE(Sq(pts[static_cast<std::size_t>(got->index)], q.x, q.y, q.z), least * (1.0 + 1e-6) + 1e-30);
            }
        }
    };
    check();
    std::vector<CLinkedElement*> taken;
    while (3 * static_cast<int>(taken.size()) < n) {
        CLinkedElement* e = const_cast<CLinkedElement*>(&s.GetElements()[any(gen)]);
        if (!present[static_cast<std::size_t>(e->index)])
            continue;
        s.Remove(e);
        present[static_cast<std::size_t>(e->index)] = false;
        taken.push_back(e);
    }
    // Puts back a third of those taken: of 90000 points 30000 would go and 10000 return, leaving
    // 70000 present.
    for (std::size_t i = 0; i < taken.size(); i += 3) {
        s.ReInsert(taken[i]);
        present[static_cast<std::size_t>(taken[i]->index)] = true;
    }
    check();
}

namespace linked_tree_test {

// The construction over sorted positions 0..n-1 that cuts the list around each element it inserts
// and walks a halving step from each segment's end, inserting by descent from the root.
struct CutAndWalk {
    std::vector<float> key;
    // Links are positions in the key array, with -1 for none.
    std::vector<int> prev, next, parent, left, right, chainPrev, chainNext;
    int root = -1;

    explicit CutAndWalk(std::vector<float> keys) : key(std::move(keys))
    {
        const int n = static_cast<int>(key.size());
        for (auto* v : {&prev, &next, &parent, &left, &right, &chainPrev, &chainNext})
            v->assign(key.size(), -1);
        for (int i = 0; i < n; ++i) {
            prev[At(i)] = i - 1;
            next[At(i)] = i + 1 < n ? i + 1 : -1;
        }
        // With 7 keys the root is position 3 and the step 1. The left part starts at position 2,
        // walks one back and inserts 1, then 0 and 2 below it if the keys differ.
        root = n / 2;
        Cut(root);
        const int step = (n / 2) / 2;
        const int before = prev[At(root)], after = next[At(root)];
        if (before >= 0)
            SubTree(before, step);
        if (after >= 0)
            SubTree(after, step);
    }
    static std::size_t At(int i) { return static_cast<std::size_t>(i); }
    // The neighbours forget e, but e keeps its own links. The constructor and SubTree rely on this
    // to find the two parts on either side after the cut.
    void Cut(int e)
    {
        if (prev[At(e)] >= 0)
            next[At(prev[At(e)])] = -1;
        if (next[At(e)] >= 0)
            prev[At(next[At(e)])] = -1;
    }
    void Insert(int e)
    {
        for (int node = root;;) {
            // Equality is "neither less nor greater", so 0 matches -0, and a NaN joins the chain
            // of whichever node it is compared with. The new element goes to the chain's end and
            // gets no parent.
            if (!(key[At(node)] < key[At(e)]) && !(key[At(node)] > key[At(e)])) {
                int last = node;
                while (chainNext[At(last)] >= 0)
                    last = chainNext[At(last)];
                chainNext[At(last)] = e;
                chainPrev[At(e)] = last;
                return;
            }
            std::vector<int>& child = key[At(node)] < key[At(e)] ? right : left;
            if (child[At(node)] < 0) {
                child[At(node)] = e;
                parent[At(e)] = node;
                return;
            }
            node = child[At(node)];
        }
    }
    void SubTree(int e, int step)
    {
        for (int s = step; e >= 0;) {
            const int m = s;
            s = std::max(s, 1);
            if (prev[At(e)] >= 0 && next[At(e)] >= 0)
                return;
            // From the left end of a segment the walk goes forward, from the right end backward.
            // It stops early where the segment is shorter than the step.
            std::vector<int>& way = next[At(e)] >= 0 ? next : prev;
            for (int i = 0; i < m && way[At(e)] >= 0; ++i)
                e = way[At(e)];
            Insert(e);
            Cut(e);
            // After the cut, the left part ends at prev and is handled by recursion. The loop then
            // carries on with the right part from its first element, both with half the step.
            if (prev[At(e)] >= 0)
                SubTree(prev[At(e)], s / 2);
            e = next[At(e)];
            s = s / 2;
        }
    }
};

} // namespace linked_tree_test

// The tree and its chains of equal keys are those of the cut-and-walk construction, for every size
// up to 150 with keys repeated a little or a lot, 0 beside -0 and NaN among them, and for three
// large sets.
TEST(ClosestPointLinked, TreeIsTheCutAndWalkConstructions)
{
    OutputCapture out;
    std::mt19937 gen(202);
    for (int trial = 0; trial < 153; ++trial) {
        // Trials 0 to 149 take the sizes 1 to 150, and the last three take 30000.
        const int n = trial < 150 ? 1 + trial : 30000;
        std::vector<CPoint3f> pts;
        for (int i = 0; i < n; ++i) {
            float x = static_cast<float>(gen() % (trial >= 150 ? 5000u : (trial % 2 == 0 ? 3u : 1000u)));
            // Keys that equal others only as floats (0 and -0) or order with nothing (NaN).
            if (trial % 5 == 3 || trial == 152)
                x = gen() % 7 == 0 ? NAN : (gen() % 7 == 0 ? -0.0f : x);
            // The running number in y keeps points with equal keys distinct.
            pts.emplace_back(x, static_cast<float>(i), 0.0f);
        }
        const CClosestPointLinked s(pts.data(), n, 0);
        const CLinkedElement* e = s.GetElements();
        std::vector<float> keys;
        // Keys are read back from the sorted elements, so the reference starts from the same
        // order, wherever the sort put the NaNs. What is compared is the tree built over that
        // order, not the sort.
        for (int i = 0; i < n; ++i)
            keys.push_back(e[i].key);
        const linked_tree_test::CutAndWalk ref(keys);
        const auto at = [&](const CLinkedElement* x) { return x ? static_cast<int>(x - e) : -1; };
        ASSERT_EQ(at(s.m_pTreeRoot), ref.root);
        for (int i = 0; i < n; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            ASSERT_EQ(at(e[i].parent), ref.parent[u]) << "n " << n << " at " << i;
            ASSERT_EQ(at(e[i].left), ref.left[u]) << "n " << n << " at " << i;
            ASSERT_EQ(at(e[i].right), ref.right[u]) << "n " << n << " at " << i;
            ASSERT_EQ(at(e[i].chainPrev), ref.chainPrev[u]) << "n " << n << " at " << i;
            ASSERT_EQ(at(e[i].chainNext), ref.chainNext[u]) << "n " << n << " at " << i;
            // The reference cuts its own list to pieces while building, so the real list is
            // checked against plain neighbouring positions: it must come out of the construction
            // whole.
            ASSERT_EQ(at(e[i].prev), i - 1);
            ASSERT_EQ(at(e[i].next), i + 1 < n ? i + 1 : -1);
        }
    }
}
