/*
 * Pins down the line set's storage, its cached centre and extent, and what a copy carries over.
 * Setters and in-place edits of a segment send a change notice that refreshes the cache for the
 * next query, while a resize does not, so the cache tests query before and after a change to tell
 * the two apart.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

using namespace VUZ;
using entity_test::Catch;

namespace {

bool IsMarker(const CPoint3f& p) { return CCache_Base::IsMarker(p); }

TEST(LineSetData, SizingAndAccess)
{
    CLineSet ls(nullptr);
    EXPECT_EQ(ls.GetNumLines(), 0);
    EXPECT_EQ(ls.get_Lines(), nullptr);
    ls.CheckSpace(5);
    EXPECT_EQ(ls.GetNumLines(), 5);
    EXPECT_EQ(ls.GetNormalArray().Count(), 5);
    EXPECT_NE(ls.get_Normals(), nullptr);
    // Index 5 equals the count and is the first one refused.
    const auto t = Catch([&] { ls.get_Lines(5); });
    EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_TRUE(t.Says("VUZ::CZPK_Array<class VUZ::CLineSegment3f>::operator []")) << t.text;

    // The estimate counts capacity, not the number of lines, because spare room is allocated
    // memory too.
    const int64_t expected =
        ls.CEntity::GetApproxSize() +
        static_cast<int64_t>(ls.GetLineArray().GetCapacity()) * static_cast<int64_t>(sizeof(CLineSegment3f)) +
        static_cast<int64_t>(ls.GetNormalArray().GetCapacity()) * static_cast<int64_t>(sizeof(CPoint3f));
    EXPECT_EQ(ls.GetApproxSize(), expected);

    ls.Reset();
    EXPECT_EQ(ls.GetNumLines(), 0);
    EXPECT_EQ(ls.GetRenderType(), RENDER_SOLID);
}

TEST(LineSetCache, CentreAndExtent)
{
    CLineSet one(nullptr);
    one.CheckSpace(1);
    one.set_Lines(0, CLineSegment3f(CPoint3f(0, 0, 0), CPoint3f(1, 2, 3)));
    EXPECT_EQ(one.GetCenMass(), CPoint3f(0.5f, 1.0f, 1.5f));
    EXPECT_EQ(one.GetMin(), CPoint3f(0, 0, 0));
    EXPECT_EQ(one.GetMax(), CPoint3f(1, 2, 3));

    // Line 0's start and every end point; the second line's start is not in the box.
    CLineSet two(nullptr);
    two.CheckSpace(2);
    two.set_Lines(0, CLineSegment3f(CPoint3f(5, 5, 5), CPoint3f(6, 6, 6)));
    two.set_Lines(1, CLineSegment3f(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1)));
    // The points taken are (5, 5, 5), (6, 6, 6) and (1, 1, 1), so the minimum is 1 although a line
    // starts at the origin.
    EXPECT_EQ(two.GetMin(), CPoint3f(1, 1, 1));
    EXPECT_EQ(two.GetMax(), CPoint3f(6, 6, 6));

    // Moving an end point in place sends the notice.
    two.get_Lines(0).end.set_x(10.0f);
    EXPECT_EQ(two.GetMax(), CPoint3f(10, 6, 6));
    two.get_Lines(1).end = CPoint3f(-1, 1, 1);
    EXPECT_EQ(two.GetMin(), CPoint3f(-1, 1, 1));

    CLineSet none(nullptr);
    const auto t = Catch([&] { none.GetMin(); });
    EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE);
}

TEST(LineSetCache, AResizeAloneSendsNoNotice)
{
    CLineSet ls(nullptr);
    ls.CheckSpace(1);
    ls.set_Lines(0, CLineSegment3f(CPoint3f(0, 0, 0), CPoint3f(2, 2, 2)));
    // This query fills the cache, which the next resize must leave alone.
    EXPECT_EQ(ls.GetMax(), CPoint3f(2, 2, 2));
    ls.CheckSpace(3); // new lines at the origin, no notice
    EXPECT_EQ(ls.GetMax(), CPoint3f(2, 2, 2));
    ls.Cache.SetModified();
    EXPECT_EQ(ls.GetMax(), CPoint3f(2, 2, 2));
    EXPECT_EQ(ls.GetMin(), CPoint3f(0, 0, 0));
    EXPECT_FALSE(IsMarker(ls.GetMin()));
}

TEST(LineSetEntity, CopyTransformAndRenderType)
{
    CLineSet a(nullptr);
    a.CheckSpace(2);
    CLineSegment3f seg(CPoint3f(1, 0, 0), CPoint3f(2, 0, 0));
    seg.set_StartValue(7);
    a.set_Lines(1, seg);
    a.set_Normals(1, CPoint3f(0, 0, 1));
    CLineSet b(a);
    // The copy gets a name of its own and keeps the segment values, but its normals come out zero.
    EXPECT_NE(b.GetName(), a.GetName());
    EXPECT_EQ(b.get_Lines(1).get_StartValue(), 7);
    EXPECT_EQ(b.get_Normals(1), CPoint3f(0, 0, 0));

    CMatrix4 m;
    m.Translate(0, 1, 0);
    a.Transform(m);
    EXPECT_EQ(a.get_Lines(1).start, CPoint3f(1, 1, 0));
    EXPECT_EQ(a.GetMax(), CPoint3f(2, 1, 0));

    EXPECT_FALSE(a.SetRenderType(RENDER_WIREFRAME));
    EXPECT_TRUE(a.SetRenderType(RENDER_SOLID));
    EXPECT_EQ(a.GetErrorStats(), nullptr);
}

} // namespace
