// The removable nearest-point search: searches against brute force while points are taken away,
// the equal-key chains, re-insertion, k nearest, identical points, random draws and the tree dump.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"

#include "VUZ/Solvers/VUZ_Random.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using namespace VUZ;
using namespace vuz_test;

namespace {

std::vector<CPoint3f> Cloud(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> d(0.0f, 10.0f);
    std::vector<CPoint3f> pts;
    for (int i = 0; i < n; ++i)
        pts.emplace_back(1 + std::round(d(gen) * 4) / 4, 1 + d(gen), 1 + d(gen)); // repeated keys on purpose
    return pts;
}

float Sq(const CPoint3f& a, float x, float y, float z)
{
    const double dx = double(x) - a.x, dy = double(y) - a.y, dz = double(z) - a.z;
    return float(dx * dx + dy * dy + dz * dz);
}

// The nearest distance over the present points, by brute force.
float BruteNearest(const std::vector<CPoint3f>& pts, const std::vector<bool>& present, float x, float y, float z)
{
    float best = 1e30f;
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (present[i])
            best = std::min(best, Sq(pts[i], x, y, z));
    return best;
}

// The list in order: ascending keys, exactly the present count.
void ExpectListSorted(const CClosestPointLinked& s)
{
    const CLinkedElement* head = nullptr;
    for (int i = 0; i < s.GetNumPts(); ++i) {
        const CLinkedElement* e = &s.GetElements()[i];
        if (e->next && !e->prev) {
            head = e;
            break;
        }
    }
    int count = head ? 0 : (s.m_pTreeRoot ? 1 : 0);
    for (const CLinkedElement* e = head; e; e = e->next) {
        ++count;
        if (e->next)
            ASSERT_LE(e->key, e->next->key);
    }
    EXPECT_EQ(count, s.GetNumPresent());
}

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
    out.Clear();
    CClosestPointLinked s(&p, 1, 0);
    ASSERT_EQ(out.shown.size(), 1u);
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
        for (int round = 0; round < 250; ++round) {
            const float x = d(gen), y = d(gen), z = d(gen);
            CLinkedElement* e = s.FindClosestQuick(x, y, z, nullptr);
            ASSERT_NE(e, nullptr);
            ASSERT_TRUE(present[e->index]);
            EXPECT_EQ(Sq(pts[e->index], x, y, z), BruteNearest(pts, present, x, y, z));
            const CPoint3f& q = pts[e->index];
            EXPECT_EQ(s.FindIdenticalQuick(q.x, q.y, q.z, nullptr), e);
            // Any coordinate off by the smallest step: not identical.
            EXPECT_EQ(s.FindIdenticalQuick(std::nextafter(q.x, 1e9f), q.y, q.z, nullptr), nullptr);
            EXPECT_EQ(s.FindIdenticalQuick(q.x, std::nextafter(q.y, 1e9f), q.z, nullptr), nullptr);
            EXPECT_EQ(s.FindIdenticalQuick(q.x, q.y, std::nextafter(q.z, -1e9f), nullptr), nullptr);
            s.Remove(e);
            present[e->index] = false;
        }
        ExpectListSorted(s);
        EXPECT_EQ(s.GetNumPresent(), 50);
    }
}

TEST(ClosestPointLinked, EqualKeysShareAChainAndTheOtherIsPromoted)
{
    OutputCapture out;
    const std::vector<CPoint3f> pts = {{1, 0, 0}, {1, 5, 0}};
    CClosestPointLinked s(pts.data(), 2, 0);
    CLinkedElement* node = s.m_pTreeRoot;
    ASSERT_NE(node->chainNext, nullptr);
    CLinkedElement* other = node->chainNext;
    EXPECT_EQ(other->parent, nullptr);
    EXPECT_EQ(s.FindClosestQuick(1, 0.1f, 0, nullptr)->index, 0);
    EXPECT_EQ(s.FindClosestQuick(1, 4.9f, 0, nullptr)->index, 1);
    s.Remove(node);
    EXPECT_EQ(s.m_pTreeRoot, other);
    EXPECT_EQ(other->chainPrev, nullptr);
    EXPECT_EQ(s.FindClosestQuick(1, 0, 0, nullptr), other);
    s.Remove(other);
    EXPECT_EQ(s.m_pTreeRoot, nullptr);
    EXPECT_EQ(s.GetNumPresent(), 0);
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
    for (int i = 0; i < 60; ++i) {
        CLinkedElement* e = s.FindClosestQuick(pts[i * 2].x, pts[i * 2].y, pts[i * 2].z, nullptr);
        taken.push_back(e);
        s.Remove(e);
    }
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
    s.Remove(s.FindClosestQuick(5, 5, 5, nullptr));
    CZPK_Array<int> res;
    s.FindKClosest(5, 5, 5, 0, &res, nullptr);
    EXPECT_EQ(res.Count(), 0);
    s.FindKClosest(5, 5, 5, 6, &res, s.m_pTreeRoot);
    ASSERT_EQ(res.Count(), 6);
    for (int i = 1; i < 6; ++i)
        EXPECT_LE(Sq(pts[res[i - 1]], 5, 5, 5), Sq(pts[res[i]], 5, 5, 5));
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
        CRandom::SeedRandom(42);
        std::vector<int> got;
        for (int i = 0; i < 50; ++i) {
            CLinkedElement* e = s.FindRandom();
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
