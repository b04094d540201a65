/*
 * Checks a point section's parallel arrays through its public calls: which kinds of data exist
 * after a resize, which values survive it, and how single points are removed or copied. Refused
 * calls run inside Catch, whose result carries the reason, parameter name and text to compare. The
 * tests build their own sections and share no state, so they may run in whatever order. The last
 * one gives a section an owner and follows the owner's counters.
 */
#include "VUZ/Structures/PointSet/tests/fake_point_set.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VUZ;
using entity_test::Catch;

namespace {

TEST(PointSetSection, KindsFollowTheMask)
{
    CPointSet_Section s;
    EXPECT_EQ(s.FindFlags(), 0u);
    EXPECT_EQ(s.get_Pts(), nullptr);
    // Points come along unasked: the result 0x081 is the point bit 0x001 joined with the error bit
    // 0x080.
    s.CheckSpace(5, PTS_DATA_ERR);
    EXPECT_EQ(s.FindFlags(), 0x081u);
    EXPECT_EQ(s.GetPtsArray().Count(), 5);
    EXPECT_EQ(s.GetErrArray().Count(), 5);
    EXPECT_EQ(s.get_Nms(), nullptr);

    // Kinds once present stay; every kind has its own bit.
    s.CheckSpace(2, 0xFFF);
    EXPECT_EQ(s.FindFlags(), 0xFFFu);
    // A mask of 0 adds no kind and drops none, yet the arrays still follow the new count from 2 to
    // 4.
    s.CheckSpace(4, 0);
    EXPECT_EQ(s.FindFlags(), 0xFFFu);
    EXPECT_EQ(s.GetUsrArray().Count(), 4);
    EXPECT_EQ(s.GetStaArray().Count(), 4);

    EXPECT_EQ(Catch([&] { s.CheckSpace(-1, 0); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(s.GetNumPts(), 4);
}

TEST(PointSetSection, EveryResizeResetsStatusVertexAndUserValues)
{
    CPointSet_Section s;
    s.CheckSpace(4, PTS_DATA_STA | PTS_DATA_CLOSEST_VERTEX | PTS_DATA_USR);
    int anything = 0;
    // None of these equals the reset value 0, so a status that survived the resize would show.
    const short statuses[] = {7, 8, 9, 4};
    for (int i = 0; i < 4; ++i) {
        s.set_Sta(i, statuses[i]);
        s.set_pClosestVertex(i, 20 + i);
        s.set_Usr(i, &anything);
    }
    // Only the status is asked for here, but the vertex and user arrays already exist and are
    // reset as well.
    s.CheckSpace(3, PTS_DATA_STA);
    ASSERT_EQ(s.GetNumPts(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.get_Sta(i), 0);
        EXPECT_EQ(s.get_pClosestVertex(i), -1);
        EXPECT_EQ(s.get_Usr(i), nullptr);
    }

    s.set_Sta(0, 5);
    s.set_pClosestVertex(1, 9);
    // Growing by one point resets too: the 5 and the 9 just stored are gone, while the new point
    // lands at index 3.
    s.AddPoint(1, 2, 3);
    ASSERT_EQ(s.GetNumPts(), 4);
    EXPECT_EQ(s.get_Pts(3), CPoint3f(1, 2, 3));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.GetStatus(i), 0);
        EXPECT_EQ(s.get_pClosestVertex(i), -1);
    }
}

TEST(PointSetSection, RemovePoint)
{
    CPointSet_Section s;
    s.CheckSpace(3, PTS_DATA_NMS);
    for (int i = 0; i < 3; ++i) {
        s.set_Pts(i, CPoint3f(static_cast<float>(i), 0, 0));
        s.set_Nms(i, CPoint3f(0, static_cast<float>(i), 0));
    }
    // Later points move down in order and their normals with them, so old point 2 is found at
    // index 1.
    s.RemovePoint(0);
    ASSERT_EQ(s.GetNumPts(), 2);
    EXPECT_EQ(s.GetPtsArray().Count(), 2);
    EXPECT_EQ(s.get_Pts(0).x, 1.0f);
    EXPECT_EQ(s.get_Pts(1).x, 2.0f);
    EXPECT_EQ(s.get_Nms(1).y, 2.0f);

    for (int bad : {2, -1}) {
        const auto t = Catch([&] { s.RemovePoint(bad); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "index");
        EXPECT_TRUE(t.Says("Parameter out of range"));
    }
    s.RemovePoint(1);
    // Taking the last point away also drops the kinds, normals included, hence the flags of 0.
    s.RemovePoint(0);
    EXPECT_EQ(s.FindFlags(), 0u);
}

TEST(PointSetSection, CopyElementTakesTheSharedKinds)
{
    CPointSet_Section a, b;
    a.CheckSpace(2, PTS_DATA_NMS);
    b.CheckSpace(2, PTS_DATA_ERR | PTS_DATA_NMS);
    b.set_Pts(1, CPoint3f(4, 5, 6));
    b.set_Nms(1, CPoint3f(0, 0, 1));
    b.set_Err(1, 2.5);
    // Arguments are target index, source index, source section. The errors of b have no array in
    // a, and the copy does not create one: the flags stay 0x001 | 0x002.
    a.CopyElement(0, 1, &b);
    EXPECT_EQ(a.get_Pts(0), CPoint3f(4, 5, 6));
    EXPECT_EQ(a.get_Nms(0), CPoint3f(0, 0, 1));
    EXPECT_EQ(a.FindFlags(), 0x003u);
    a.CopyElement(1, 0, nullptr); // within the section
    EXPECT_EQ(a.get_Pts(1), CPoint3f(4, 5, 6));

    const auto t = Catch([&] { a.CopyElement(2, 0, &b); });
    EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "");
    EXPECT_TRUE(t.Says("Parameters out of range in CopyElement function, 2 0")) << t.text;
    EXPECT_EQ(Catch([&] { a.CopyElement(0, 5, &b); }).reason, ZPK_INDEX_OUT_OF_RANGE);
}

TEST(PointSetSection, CopyAndItsRefusals)
{
    CPointSet_Section empty;
    CPointSet_Section s;
    s.CheckSpace(3, PTS_DATA_COL | PTS_DATA_VEL);
    s.set_Vel(2, 7.0);
    s.set_Col(0, CPoint3f(1, 0, 0));

    auto t = Catch([&] { s.Copy(empty); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(t.Param(), "other");
    EXPECT_TRUE(t.Says("No points in the section to copy"));
    t = Catch([&] { s = s; });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Section structure cannot copy itself"));
    EXPECT_EQ(Catch([&] { CPointSet_Section copy(empty); }).reason, ZPK_INVALID_PARAMETER);

    CPointSet_Section copy(s);
    EXPECT_EQ(copy.FindFlags(), s.FindFlags());
    EXPECT_EQ(copy.get_Vel(2), 7.0);
    EXPECT_EQ(copy.get_Col(0), CPoint3f(1, 0, 0));
    EXPECT_NE(copy.get_Pts(), s.get_Pts());
}

TEST(PointSetSection, StatusLengthReverseAndSize)
{
    CPointSet_Section s;
    s.CheckSpace(3, 0);
    EXPECT_EQ(s.GetStatus(0), 0);
    // Without a status array the index is not checked, so 100 gives 0 although there are three
    // points.
    EXPECT_EQ(s.GetStatus(100), 0);
    EXPECT_EQ(s.GetApproxSize(), s.GetPtsArray().GetCapacity() * static_cast<int>(sizeof(CPoint3f)));

    s.set_Pts(0, CPoint3f(0, 0, 0));
    s.set_Pts(1, CPoint3f(3, 4, 0));
    s.set_Pts(2, CPoint3f(3, 4, 12));
    // Segments of 5 (from 3 and 4) and 12 add up to 17; the path is not closed.
    EXPECT_FLOAT_EQ(s.GetLength(), 17.0f);
    s.Reverse();
    EXPECT_EQ(s.get_Pts(0), CPoint3f(3, 4, 12));
    EXPECT_EQ(s.get_Pts(2), CPoint3f(0, 0, 0));

    s.CheckSpace(3, PTS_DATA_CUV | PTS_DATA_ERR | PTS_DATA_STA | PTS_DATA_USR);
    // The size counts capacity, not points in use, and the user pointers are left out of the sum.
    const int expected = s.GetPtsArray().GetCapacity() * static_cast<int>(sizeof(CPoint3f)) +
                         s.GetCUVArray().GetCapacity() * static_cast<int>(sizeof(CPoint2f)) +
                         s.GetErrArray().GetCapacity() * static_cast<int>(sizeof(double)) +
                         s.GetStaArray().GetCapacity() * static_cast<int>(sizeof(short));
    EXPECT_EQ(s.GetApproxSize(), expected);
}

TEST(PointSetSection, OwnedChangesReachTheOwner)
{
    FakePointSet owner;
    CPointSet_Section* s = new CPointSet_Section(3, PTS_DATA_ERR | PTS_DATA_VEL | PTS_DATA_NMS, &owner, nullptr);
    EXPECT_EQ(owner.GetNumPts(), 3);
    const int m0 = owner.modified, e0 = owner.errorModified;
    s->get_Pts(1).set_x(4.0f);
    EXPECT_EQ(owner.modified, m0 + 1);
    s->set_Nms(0, CPoint3f(0, 0, 1)); // normals are not watched
    EXPECT_EQ(owner.modified, m0 + 1);
    // Errors and velocities share one counter, which rises by 2 for the two stores.
    s->set_Err(2, 1.0);
    s->set_Vel(0, 1.0);
    EXPECT_EQ(owner.errorModified, e0 + 2);
    s->AddPoint(9, 9, 9);
    EXPECT_EQ(owner.GetNumPts(), 4);
    s->RemovePoint(0);
    EXPECT_EQ(owner.GetNumPts(), 3);

    delete s; // leaves the list
    EXPECT_EQ(owner.GetNumSec(), 0);
    EXPECT_EQ(owner.GetNumPts(), 0);

    // A free-standing section's changes go nowhere.
    CPointSet_Section loose(2, 0, nullptr, nullptr);
    const int m1 = owner.modified;
    loose.get_Pts(0).set_y(1.0f);
    EXPECT_EQ(owner.modified, m1);
}

} // namespace
