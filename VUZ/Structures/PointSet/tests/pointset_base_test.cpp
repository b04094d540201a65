/*
 * Exercises a point set as an ordered list of sections: finding the section and local index behind
 * a global index, editing the list, and keeping totals and data kinds in line. Fill gives each
 * point its global index as x, so a lookup can be checked against the number asked for. The
 * counters of FakePointSet show how many notices an edit sends.
 */
#include "VUZ/Structures/PointSet/tests/fake_point_set.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <type_traits>
#include <vector>

using namespace VUZ;
using entity_test::Catch;

namespace {

// A set is copied through Copy, which gives the target sections of its own.
static_assert(!std::is_copy_constructible_v<CPointSet_Base>);
static_assert(!std::is_copy_assignable_v<CPointSet_Base>);

// Sections of the given sizes, point (global index, section, 0).
void Fill(FakePointSet& ps, const std::vector<int>& sizes, unsigned long mask = 0)
{
    for (int n : sizes) {
        // With a null predecessor the constructor appends the section, so the sizes also give the
        // list order.
        auto* s = new CPointSet_Section(n, mask, &ps, nullptr);
        for (int i = 0; i < n; ++i)
            s->set_Pts(i, CPoint3f(0, 0, 0));
    }
    // Numbers the points only when all sections are in place, with g running on across them. Sizes
    // 3, 0, 2 give x = 0, 1, 2 in section 0 and 3, 4 in section 2.
    int g = 0;
    for (int s = 0; s < ps.GetNumSec(); ++s)
        for (int i = 0; i < ps.GetSection(s).GetNumPts(); ++i)
            ps.GetSection(s).set_Pts(i, CPoint3f(static_cast<float>(g++), static_cast<float>(s), 0));
}

TEST(PointSetData, GlobalIndices)
{
    FakePointSet ps;
    Fill(ps, {3, 0, 2});
    ASSERT_EQ(ps.GetNumPts(), 5);
    int s = -1, l = -1;
    // Upwards from 0 and downwards from the last.
    for (int g = 0; g < 5; ++g) {
        ps.GetLocalFromGlobalIndices(g, s, l);
        EXPECT_EQ(ps.GetSection(s).get_Pts(l).x, static_cast<float>(g)) << g;
    }
    // Three points come before index 3 and section 1 is empty, so the answer is the first point of
    // section 2.
    ps.GetLocalFromGlobalIndices(3, s, l);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(l, 0);
    for (int g = 4; g >= 0; --g) {
        ps.GetLocalFromGlobalIndices(g, s, l);
        EXPECT_EQ(ps.get_Pts(g).x, static_cast<float>(g)) << g;
    }
    ps.GetLocalFromGlobalIndices(4, s, l);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(l, 1);
    // The last point before the empty section must still be found in section 0.
    ps.GetLocalFromGlobalIndices(2, s, l);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(l, 2);

    // 5 equals the number of points and is the first index past the end.
    for (int bad : {-1, 5}) {
        const auto t = Catch([&] { ps.get_Pts(bad); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "global_index");
    }
}

TEST(PointSetData, EmptyFirstAndLastSectionsAreSkipped)
{
    FakePointSet ps;
    Fill(ps, {0, 2, 0, 3, 0});
    // Jumps between both ends and the middle, so that a lookup cannot lean on where the one before
    // it ended. Indices 0 and 1 lie in section 1, 2 to 4 in section 3.
    for (int g : {0, 4, 1, 3, 0, 4, 2}) {
        EXPECT_EQ(ps.get_Pts(g).x, static_cast<float>(g)) << g;
        int s, l;
        ps.GetLocalFromGlobalIndices(g, s, l);
        EXPECT_GT(ps.GetSection(s).GetNumPts(), 0);
    }
}

TEST(PointSetData, WalksAndJumpsAgreeWithTheLayout)
{
    FakePointSet ps;
    std::vector<int> sizes;
    // The sizes repeat 0, 2, 4, 1, 3, which makes 80 points with every fifth section empty.
    for (int i = 0; i < 40; ++i)
        sizes.push_back((i * 7) % 5); // empty sections among them
    Fill(ps, sizes);
    const int n = ps.GetNumPts();
    for (int g = 0; g < n; ++g)
        ASSERT_EQ(ps.get_Pts(g).x, static_cast<float>(g));
    for (int g = n - 1; g >= 0; --g)
        ASSERT_EQ(ps.get_Pts(g).x, static_cast<float>(g));
    // 37 and 80 share no factor, so 80 steps visit each index once and 200 steps go round two and
    // a half times, mostly landing far from the previous index.
    for (int k = 0; k < 200; ++k) {
        const int g = (k * 37) % n;
        ASSERT_EQ(ps.get_Pts(g).x, static_cast<float>(g));
    }
}

// Lookups are const and the render thread makes them while a command does: each thread walks
// its own way through one set, and every answer must be the point asked for.
TEST(PointSetData, LookupsFromTwoThreadsAtOnceFindTheirPoints)
{
    FakePointSet ps;
    std::vector<int> sizes;
    // Sizes from 1 to 13, none empty, 412 points in all.
    for (int i = 0; i < 60; ++i)
        sizes.push_back(1 + (i * 7) % 13);
    Fill(ps, sizes);
    const int n = ps.GetNumPts();
    std::atomic<int> wrong{0}, ready{0};
    auto walk = [&](int stride, int offset) {
        ++ready;
        // Each thread spins until the other has started, so that the walks overlap.
        while (ready.load() < 2) {
        }
        for (int round = 0; round < 3000; ++round)
            for (int k = 0; k < n; ++k) {
                // Neither stride, 1 or 37, shares a factor with 412, so each round asks for every
                // point once.
                const int g = (offset + k * stride) % n;
                int s = -1, l = -1;
                ps.GetLocalFromGlobalIndices(g, s, l);
                if (ps.GetSection(s).get_Pts(l).x != static_cast<float>(g))
                    ++wrong;
            }
    };
    std::thread up(walk, 1, 0);
    std::thread across(walk, 37, 11);
    up.join();
    across.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(PointSetData, AddSectionKeepsTheCommonKinds)
{
    FakePointSet ps;
    CPointSet_Section withNormals(2, PTS_DATA_NMS, nullptr, nullptr);
    withNormals.set_Nms(1, CPoint3f(0, 0, 1));
    ps.AddSection(withNormals);
    CPointSet_Section more(3, PTS_DATA_NMS | PTS_DATA_ERR, nullptr, nullptr);
    // Taken after the first AddSection, so the check below counts the notices of the second one
    // alone: exactly one.
    const int m0 = ps.modified;
    ps.AddSection(more);
    EXPECT_EQ(ps.modified, m0 + 1);
    ASSERT_EQ(ps.GetNumSec(), 2);
    // The set holds 0x003 and the new section 0x083; what they share is 0x003, so the errors are
    // dropped.
    EXPECT_EQ(ps.GetSection(1).FindFlags(), 0x003u);
    EXPECT_EQ(ps.GetSection(0).get_Nms(1), CPoint3f(0, 0, 1));
    EXPECT_EQ(ps.GetNumPts(), 5);

    CPointSet_Section plain(1, 0, nullptr, nullptr);
    // This section has points only, so the normals must also disappear from the two sections
    // already in the set.
    ps.AddSection(plain, &ps.GetSection(0)); // after the first
    ASSERT_EQ(ps.GetNumSec(), 3);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(ps.GetSection(s).FindFlags(), 0x001u) << s;
    EXPECT_EQ(ps.GetSection(1).GetNumPts(), 1);

    entity_test::OutputCapture out;
    CPointSet_Section empty;
    // An empty section is turned away with a warning, not an exception, and the totals stay at 3
    // sections and 2 + 1 + 3 = 6 points.
    ps.AddSection(empty);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Attempting to add section with zero points");
    EXPECT_EQ(ps.GetNumSec(), 3);
    EXPECT_EQ(ps.GetNumPts(), 6);

    // A predecessor from elsewhere inserts nothing.
    CPointSet_Section stranger(1, 0, nullptr, nullptr);
    ps.AddSection(plain, &stranger);
    EXPECT_EQ(ps.GetNumSec(), 3);
}

TEST(PointSetData, RemoveDataAndCheckSpace)
{
    FakePointSet ps;
    // Makes two sections of 10 points each, with 0x001 and 0x080 together as their kinds.
    ps.CheckSpace(2, 10, PTS_DATA_ERR);
    ASSERT_EQ(ps.GetNumSec(), 2);
    EXPECT_EQ(ps.GetNumPts(), 20);
    EXPECT_EQ(ps.GetSection(1).FindFlags(), 0x081u);
    // The total becomes 4 + 10 = 14, and the first section keeps its errors beside the new
    // normals: 0x081 with 0x002 is 0x083.
    ps.CheckSpace(1, 4, PTS_DATA_NMS); // the first resized, the second as it was
    EXPECT_EQ(ps.GetNumPts(), 14);
    EXPECT_EQ(ps.GetSection(0).FindFlags(), 0x083u);
    // Without sizes the kind is added to the sections as they stand, so the second now has normals
    // too.
    ps.CheckSpace(PTS_DATA_NMS);
    EXPECT_EQ(ps.GetSection(1).FindFlags(), 0x083u);
    // Asking for no sections removes none.
    ps.CheckSpace(0, 5, 0);
    EXPECT_EQ(ps.GetNumPts(), 14);

    // A mask that includes the points bit removes nothing at all, not even the normals it also
    // names.
    ps.RemoveData(0x003);
    EXPECT_EQ(ps.GetSection(0).FindFlags(), 0x083u);
    ps.RemoveData(0x002);
    EXPECT_EQ(ps.GetSection(0).FindFlags(), 0x081u);
    EXPECT_EQ(ps.GetSection(1).FindFlags(), 0x081u);
}

TEST(PointSetData, ListEditsAndTheirRefusals)
{
    FakePointSet ps;
    Fill(ps, {2, 3});
    auto* s = new CPointSet_Section(4, 0, nullptr, nullptr);
    // With two sections the last valid predecessor is 1. The refused section stays without an
    // owner and can still be inserted below.
    auto t = Catch([&] { ps.InsertIntoSectionList(s, 2); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "insert_after");
    EXPECT_EQ(s->GetOwner(), nullptr);
    // The order is now 2, 4 and 3 points, so global index 2 leads into the new section.
    ps.InsertSection(s, &ps.GetSection(0));
    EXPECT_EQ(&ps.GetSection(1), s);
    EXPECT_EQ(ps.GetNumPts(), 9);
    EXPECT_EQ(ps.get_Pts(2).x, 0.0f); // the inserted section's first point

    t = Catch([&] { ps.RemoveFromSectionList(3); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "remove_index");
    const int m0 = ps.modified;
    // Removal hands the section back alive and without an owner, which is why the test deletes it
    // itself.
    ps.RemoveFromSectionList(1);
    EXPECT_EQ(ps.modified, m0 + 1);
    EXPECT_EQ(s->GetOwner(), nullptr);
    EXPECT_EQ(ps.GetNumPts(), 5);
    s->get_Pts(0).set_x(1.0f); // no longer watched
    EXPECT_EQ(ps.modified, m0 + 1);
    delete s;

    // A section moved to another point set leaves the first one.
    FakePointSet other;
    CPointSet_Section* moved = &ps.GetSection(0);
    // Nothing is removed by hand first: the insertion takes the section out of its old set, whose
    // total falls from 5 to 3.
    other.InsertSection(moved);
    EXPECT_EQ(ps.GetNumSec(), 1);
    EXPECT_EQ(ps.GetNumPts(), 3);
    EXPECT_EQ(other.GetNumPts(), 2);
}

TEST(PointSetData, ReverseCopyResetAndSize)
{
    FakePointSet ps;
    Fill(ps, {3, 1}, PTS_DATA_VEL);
    // Only the order of the sections turns round; inside a section the points keep theirs. 0 1 2 |
    // 3 becomes 3 | 0 1 2.
    ps.ReverseSectionOrder();
    EXPECT_EQ(ps.get_Pts(0).x, 3.0f);
    EXPECT_EQ(ps.get_Pts(1).x, 0.0f);
    EXPECT_EQ(ps.get_Pts(3).x, 2.0f);

    FakePointSet copy;
    // After the reversal global index 2 is the second point of section 1, so the value must come
    // through the copy in the same place.
    ps.set_Vel(2, 8.0);
    copy.Copy(ps);
    EXPECT_EQ(copy.GetNumSec(), 2);
    EXPECT_EQ(copy.GetNumPts(), 4);
    EXPECT_EQ(copy.get_Vel(2), 8.0);
    EXPECT_EQ(copy.GetSection(1).FindFlags(), 0x101u);
    EXPECT_NE(&copy.GetSection(0), &ps.GetSection(0));

    // The list counts by capacity, not by the number of sections, and each section adds its own
    // object to the size of its arrays.
    int expected = ps.CEntity::GetApproxSize() + ps.GetSectionList().GetCapacity() * static_cast<int>(sizeof(void*));
    for (int s = 0; s < ps.GetNumSec(); ++s)
        expected += ps.GetSection(s).GetApproxSize() + static_cast<int>(sizeof(CPointSet_Section));
    EXPECT_EQ(ps.GetApproxSize(), expected);

    // Reset drops both callbacks as well as the sections, so a set used again has to be given new
    // ones.
    ps.Reset();
    EXPECT_EQ(ps.GetNumSec(), 0);
    EXPECT_EQ(ps.GetHead(), nullptr);
    EXPECT_EQ(ps.GetOnModifyCallback(), nullptr);
    EXPECT_EQ(ps.GetOnErrorModifyCallback(), nullptr);
    ps.OnModify(); // no callback left to run
    ps.OnErrorModify();
}

} // namespace
