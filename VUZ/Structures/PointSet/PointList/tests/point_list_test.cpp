/*
 * Exercises the point list, the grid of lists and the rotatable grid node with small hand-made
 * inputs whose results can be worked out on paper. The list tests fill a list, run an operation
 * and compare either the points in order or the links. Two helpers do most of that: one copies the
 * chain into a vector, the other holds its links against the ends and the count. Each test builds
 * its own objects, and the debug test also goes through a file in the current directory.
 */
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/Structures/PointSet/PointList/VUZ_PointList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace VUZ;

namespace {

std::vector<CPoint3f> Points(const CPointList& list)
{
    std::vector<CPoint3f> out;
    for (const CPointList_Element* e = list.First(); e; e = e->GetNext())
        out.push_back(e->Point());
    return out;
}

// Walks the chain both ways and checks the ends and the count.
void ExpectConsistent(const CPointList& list)
{
    int n = 0;
    // Trails one element behind e, so each back link is checked against the element the forward
    // walk came from; the first element must have a null predecessor.
    const CPointList_Element* prev = nullptr;
    for (const CPointList_Element* e = list.First(); e; e = e->GetNext(), ++n) {
        EXPECT_EQ(e->GetPrev(), prev);
        prev = e;
    }
    EXPECT_EQ(prev, list.Last());
    EXPECT_EQ(n, list.Count());
}

void Fill(CPointList& list, std::initializer_list<CPoint3f> pts)
{
    for (const CPoint3f& p : pts)
        list.PushBack(p);
}

} // namespace

TEST(PointList, MaxDistThinsAndKeepsTheEnds)
{
    // With a distance of 0.1: 0.05 is too close to 0 and goes. In the second case 1.05 is too
    // close to 1, yet it stays as an end, and 1 stays too. Two points are left alone however
    // close. In the fourth, 0.02, 0.04 and 0.06 all lie within 0.1 of the kept point 0, so only
    // the ends remain.
    struct Case {
        std::vector<CPoint3f> in;
        std::vector<CPoint3f> out;
    } cases[] = {
        {{{0, 0, 0}, {0.05f, 0, 0}, {0.3f, 0, 0}}, {{0, 0, 0}, {0.3f, 0, 0}}},
        {{{0, 0, 0}, {1, 0, 0}, {1.05f, 0, 0}}, {{0, 0, 0}, {1, 0, 0}, {1.05f, 0, 0}}},
        {{{0, 0, 0}, {0.01f, 0, 0}}, {{0, 0, 0}, {0.01f, 0, 0}}},
        {{{0, 0, 0}, {0.02f, 0, 0}, {0.04f, 0, 0}, {0.06f, 0, 0}, {0.5f, 0, 0}}, {{0, 0, 0}, {0.5f, 0, 0}}},
    };
    for (const Case& c : cases) {
        CPointList list;
        for (const CPoint3f& p : c.in)
            list.PushBack(p);
        list.CheckMaxDist(0.1f);
        EXPECT_EQ(Points(list), c.out);
        ExpectConsistent(list);
    }
}

TEST(PointList, MinDistFillsGapsInOrder)
{
    CPointList exact;
    Fill(exact, {{0, 0, 0}, {1, 0, 0}});
    // A gap equal to the distance is not longer than it, so no point is added.
    exact.CheckMinDist(1.0f);
    EXPECT_EQ(exact.Count(), 2);
    CPointList single, none;
    single.PushBack(CPoint3f(0, 0, 0));
    single.CheckMinDist(1.0f);
    none.CheckMinDist(1.0f);
    EXPECT_EQ(single.Count(), 1);
    EXPECT_EQ(none.Count(), 0);

    CPointList list;
    // The gap of 2.5 needs three parts to stay within 1.0, so two points go in, at 2.5/3 and 5/3;
    // the gap of 0.1 gets none, which makes 5 points.
    Fill(list, {{0, 0, 0}, {2.5f, 0, 0}, {2.6f, 0, 0}});
    list.CheckMinDist(1.0f);
    const std::vector<CPoint3f> got = Points(list);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_NEAR(got[1].x, 2.5f / 3, 1e-6);
    EXPECT_NEAR(got[2].x, 5.0f / 3, 1e-6);
    EXPECT_EQ(got[3], CPoint3f(2.5f, 0, 0));
    ExpectConsistent(list);
}

TEST(PointList, BlocksAreReusedAndGrowByTheStep)
{
    CPointList list;
    EXPECT_EQ(list.GetNumBlocks(), 0);
    std::vector<CPointList_Element*> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(list.PushBack(CPoint3f(static_cast<float>(i), 0, 0)));
    // 100 elements fill the first block at the default step; the next push needs a second.
    EXPECT_EQ(list.GetNumBlocks(), 1);
    list.PushBack(CPoint3f(100, 0, 0));
    EXPECT_EQ(list.GetNumBlocks(), 2);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    for (int i = 0; i < 101; ++i)
        list.PushFront(CPoint3f(0, static_cast<float>(i), 0));
    // Clear kept both blocks, so 101 elements fit into their 200 places without a new one.
    EXPECT_EQ(list.GetNumBlocks(), 2);
    ExpectConsistent(list);

    // More blocks than one table of 100 entries.
    CPointList small;
    small.SetMemStep(0); // acts as 1
    for (int i = 0; i < 250; ++i)
        small.PushBack(CPoint3f(static_cast<float>(i), 0, 0));
    EXPECT_EQ(small.GetNumBlocks(), 250);
    EXPECT_EQ(small.Last()->Point(), CPoint3f(249, 0, 0));
    ExpectConsistent(small);
}

TEST(PointList, InsertionsAndDeletionAtTheEnds)
{
    CPointList list;
    EXPECT_EQ(list.InsertAfter(CPoint3f(1, 1, 1), nullptr), nullptr);
    EXPECT_EQ(list.InsertBefore(CPoint3f(1, 1, 1), nullptr), nullptr);
    EXPECT_EQ(list.Delete(nullptr), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Spin(), nullptr);

    // Built around b so that both insertions happen at an end: c after the last element, a before
    // the first. They must move Last and First.
    CPointList_Element* b = list.PushBack(CPoint3f(2, 0, 0));
    CPointList_Element* c = list.InsertAfter(CPoint3f(3, 0, 0), b);
    CPointList_Element* a = list.InsertBefore(CPoint3f(1, 0, 0), b);
    EXPECT_EQ(list.Last(), c);
    EXPECT_EQ(c->GetNext(), nullptr);
    EXPECT_EQ(list.First(), a);
    EXPECT_EQ(a->GetPrev(), nullptr);
    EXPECT_EQ(list.Delete(b), c);
    // c is freed after b and so heads the free chain, which the final check relies on.
    EXPECT_EQ(list.Delete(c), nullptr);
    EXPECT_EQ(list.Last(), a);
    ExpectConsistent(list);
    // The freed element comes back first, with its point overwritten.
    EXPECT_EQ(list.PushBack(CPoint3f(9, 9, 9)), c);
}

TEST(PointList, SpinCyclesAndDeleteRandomEmpties)
{
    CPointList list;
    Fill(list, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i)
        xs.push_back(list.Spin()->Point().x);
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 0, 1, 2, 0}));

    vuz_srand(1);
    CPointList one;
    Fill(one, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // The position is random, so only the count and the links are checked, not which point went.
    one.DeleteRandom(1);
    EXPECT_EQ(one.Count(), 3);
    ExpectConsistent(one);
    one.DeleteRandom(10);
    EXPECT_EQ(one.Count(), 0);
    one.DeleteRandom(2);
    EXPECT_EQ(one.Count(), 0);
}

TEST(PointList, DebugListWritesTheChain)
{
    CPointList list;
    Fill(list, {{0, 0, 0}, {1, 0, 0}});
    list.DebugList();
    std::ifstream in("debug.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // Comes before ASSERT_EQ, which leaves the test at once when it fails.
    std::remove("debug.txt");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "m_num_points = 2");
    EXPECT_EQ(lines[1].rfind("m_pFirst = ", 0), 0u);
    EXPECT_EQ(lines[4].rfind("m_pLast = ", 0), 0u);
    // Each element line: predecessor, element, successor.
    std::string prev, self, next;
    std::istringstream(lines[2]) >> prev >> self >> next;
    EXPECT_EQ("m_pFirst = " + self, lines[1]);
    std::istringstream(lines[3]) >> prev >> self >> next;
    EXPECT_EQ("m_pLast = " + self, lines[4]);
    EXPECT_EQ(list.Spin(), list.First());
}

TEST(PointGrid, PairsWalkAndDelete)
{
    CPointGrid grid;
    EXPECT_EQ(grid.Spin(), nullptr);
    CPointList* l0 = grid.NewList();
    CPointList* l1 = grid.NewList();
    CPointList* l2 = grid.NewList();
    EXPECT_EQ(grid.Count(), 3);
    // The pair itself holds the position of this walk, so two nulls start it again.
    CPointList *a = nullptr, *b = nullptr;
    grid.GetNextPair(&a, &b);
    EXPECT_EQ(a, l0);
    EXPECT_EQ(b, l1);
    grid.GetNextPair(&a, &b);
    EXPECT_EQ(a, l1);
    EXPECT_EQ(b, l2);
    grid.GetNextPair(&a, &b);
    EXPECT_EQ(a, l2);
    EXPECT_EQ(b, nullptr);

    EXPECT_EQ(grid.Spin(), l0);
    EXPECT_EQ(grid.Spin(), l1);
    grid.Delete(l1);
    EXPECT_EQ(grid.Count(), 2);
    // The cursor stood on the deleted list: the walk goes on after it.
    EXPECT_EQ(grid.Spin(), l2);
    EXPECT_EQ(grid.Spin(), l0);
    a = b = nullptr;
    grid.GetNextPair(&a, &b);
    EXPECT_EQ(a, l0);
    EXPECT_EQ(b, l2);
}

TEST(PointGridElement, RotationsAndMirrors)
{
    CPointGrid_Element n[4];
    CPointGrid_Element e;
    EXPECT_EQ(e.GetNumNeighbours(), 0);
    EXPECT_EQ(e.m_first_value, 1);
    EXPECT_EQ(e.m_second_value, 0);
    e.m_pTop = &n[0];
    e.m_pBottom = &n[1];
    e.m_pLeft = &n[2];
    EXPECT_EQ(e.GetNumNeighbours(), 3);
    // A clockwise turn moves left to top, top to right, right to bottom and bottom to left; the
    // empty right link therefore ends up at the bottom.
    e.RotateCW(1);
    EXPECT_EQ(e.m_pTop, &n[2]);
    EXPECT_EQ(e.m_pBottom, nullptr);
    EXPECT_EQ(e.m_pLeft, &n[1]);
    EXPECT_EQ(e.m_pRight, &n[0]);
    // One step back, a full turn and a negative count, which changes nothing: together they
    // restore the starting links.
    e.RotateCCW(1);
    e.RotateCW(4);
    e.RotateCW(-1);
    EXPECT_EQ(e.m_pTop, &n[0]);
    EXPECT_EQ(e.m_pBottom, &n[1]);
    EXPECT_EQ(e.m_pLeft, &n[2]);
    EXPECT_EQ(e.m_pRight, nullptr);
    e.MirrorTB();
    e.MirrorLR();
    EXPECT_EQ(e.m_pTop, &n[1]);
    EXPECT_EQ(e.m_pRight, &n[2]);
}
