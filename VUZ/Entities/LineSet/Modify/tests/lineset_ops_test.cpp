/*
 * Exercises line sets from naming and copying through the extraction of points and polylines to
 * the removal, reduction, clamping and projection of lines. The tests build small sets with
 * AddLine, run an operation and compare the resulting coordinates and counts. Refusals are checked
 * through Catch, which yields the exception's reason, and warnings through OutputCapture.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace VUZ;
using vuz_test::Catch;

namespace {

using P = CPoint3f;

std::string Name(const CLineSet& ls) { return ls.GetName().GetString(); }

TEST(LineSetEntity, NamesListsAndCounterReset)
{
    // The counter is static and outlives a single test, so without this reset the names would
    // depend on which sets were built earlier in the same run.
    CLineSet::ResetEntityNumber();
    CLineSet a;
    CLineSet b(nullptr);
    CLineSet c(a);
    EXPECT_EQ(Name(a), "Lines-000");
    EXPECT_EQ(Name(b), "Lines-001");
    EXPECT_EQ(Name(c), "Lines-002");
    // A default-constructed set joins the global list, while one built with a null header belongs
    // to no list. Both still draw a number and get the same layer.
    EXPECT_EQ(a.CParallelLinkListElement<CLineSet>::GetHeader(),
              &CParallelLinkListElement<CLineSet>::m_GlobalListHeader);
    EXPECT_EQ(b.CParallelLinkListElement<CLineSet>::GetHeader(), nullptr);
    EXPECT_EQ(b.GetLayer(), a.GetLayer());
    CLineSet::ResetEntityNumber();
    CLineSet d;
    EXPECT_EQ(Name(d), "Lines-000");
}

TEST(LineSetEntity, CopyRenderTypeAndColour)
{
    CLineSet src(nullptr);
    src.Modify.AddLine(P(0, 0, 0), P(1, 0, 0), P(0, 0, 1));
    CLineSegment3f s(P(1, 1, 1), P(2, 2, 2));
    s.colour = CZPK_Colour(0.1f, 0.2f, 0.3f);
    s.set_StartValue(7);
    s.set_EndValue(9);
    src.Modify.AddLine(s);
    // A non-zero normal on the source, so that the zero normals expected below show that
    // assignment carries points, colour and end values but not normals.
    src.set_Normals(1, P(1, 0, 0));

    CLineSet dst(nullptr);
    dst = src;
    ASSERT_EQ(dst.GetNumLines(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dst.get_Lines(i).start, src.get_Lines(i).start);
        EXPECT_EQ(dst.get_Lines(i).end, src.get_Lines(i).end);
        EXPECT_EQ(dst.get_Normals(i), P(0, 0, 0));
    }
    EXPECT_EQ(dst.get_Lines(1).colour.get_g(), 0.2f);
    EXPECT_EQ(dst.get_Lines(1).get_StartValue(), 7);
    EXPECT_EQ(dst.get_Lines(1).get_EndValue(), 9);

    EXPECT_TRUE(dst.SetRenderType(RENDER_SOLID));
    EXPECT_FALSE(dst.SetRenderType(static_cast<ERenderType>(2)));
    EXPECT_EQ(dst.GetRenderType(), RENDER_SOLID);
    EXPECT_EQ(dst.GetErrorStats(), nullptr);

    // The entity form refuses the count itself; the family form only warns.
    const auto t = Catch([&] { dst.SetColour(2, 0.5f, 0.5f, 0.5f); });
    EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE);
    vuz_test::OutputCapture out;
    dst.Modify.SetColour(2, 0.5f, 0.5f, 0.5f);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Line index out of range");
    EXPECT_EQ(Catch([&] { dst.Modify.SetColour(-2, 0.5f, 0.5f, 0.5f); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(dst.get_Lines(0).colour.get_r(), 1.0f);
    dst.Modify.SetColour(-1, 0.5f, 0.25f, 0.0f);
    EXPECT_EQ(dst.get_Lines(0).colour.get_g(), 0.25f);
    EXPECT_EQ(dst.get_Lines(1).colour.get_g(), 0.25f);
    dst.SetColour(0, P(0, 1, 0));
    EXPECT_EQ(dst.get_Lines(0).colour.get_r(), 0.0f);

    out.shown.clear();
    dst.Properties(false);
    ASSERT_FALSE(out.shown.empty());
    EXPECT_EQ(out.shown[0], "Lineset properties:-");
}

TEST(LineSetExtract, PointSets)
{
    CLineSet ls(nullptr);
    CPointSet pts;
    // An empty set still gives one section with a single point at the origin, while the midpoint
    // form gives a section with no points. The section count stays at 1, so each call replaces
    // what pts held.
    ls.Extract.PointSet(&pts);
    ASSERT_EQ(pts.GetNumSec(), 1);
    ASSERT_EQ(pts.GetHead()->GetNumPts(), 1);
    EXPECT_EQ(pts.GetHead()->get_Pts(0), P(0, 0, 0));
    ls.Extract.PointSet_MidPoint(&pts);
    ASSERT_EQ(pts.GetNumSec(), 1);
    EXPECT_EQ(pts.GetHead()->GetNumPts(), 0);

    ls.Modify.AddLine(P(0, 0, 0), P(1, 0, 0));
    ls.Modify.AddLine(P(5, 5, 5), P(2, 0, 0));
    // The result is the first line's start followed by the end of every line: 1 + 2 = 3 points.
    // The second line's start (5, 5, 5) does not appear.
    ls.Extract.PointSet(&pts);
    ASSERT_EQ(pts.GetHead()->GetNumPts(), 3);
    EXPECT_EQ(pts.GetHead()->get_Pts(1), P(1, 0, 0));
    EXPECT_EQ(pts.GetHead()->get_Pts(2), P(2, 0, 0));
    ls.Extract.PointSet_MidPoint(&pts);
    ASSERT_EQ(pts.GetHead()->GetNumPts(), 2);
    EXPECT_EQ(pts.GetHead()->get_Pts(1), P(3.5f, 2.5f, 2.5f));
    EXPECT_EQ(Catch([&] { ls.Extract.PointSet(nullptr); }).reason, ZPK_NULL_PARAMETER);
    pts.Unlock();
}

struct Lists {
    CZPK_ObjectList<CLineSet> list{1};
};

// The four sides are stored out of order and with mixed directions: whichever way the walk goes
// round the square, two segments must be reversed. The last check is that the chain closes.
TEST(LineSetExtract, ChainsAScrambledSquare)
{
    CLineSet ls(nullptr);
    ls.Modify.AddLine(P(1, 1, 0), P(1, 0, 0));
    ls.Modify.AddLine(P(0, 0, 0), P(0, 1, 0));
    ls.Modify.AddLine(P(0, 0, 0), P(1, 0, 0));
    ls.Modify.AddLine(P(1, 1, 0), P(0, 1, 0));
    Lists l;
    EXPECT_EQ(ls.Extract.PolyLines(&l.list, false), 1);
    CLineSet* c = l.list.GetAt(0);
    ASSERT_EQ(c->GetNumLines(), 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(c->get_Lines(i).start, c->get_Lines(i - 1).end);
    EXPECT_EQ(c->get_Lines(3).end, c->get_Lines(0).start);
}

TEST(LineSetExtract, ChainingSeparatesAndDrops)
{
    CLineSet ls(nullptr);
    ls.Modify.AddLine(P(0, 0, 0), P(1, 0, 0));
    ls.Modify.AddLine(P(3, 3, 3), P(3, 3, 3)); // zero length
    ls.Modify.AddLine(P(5, 0, 0), P(6, 0, 0));
    ls.Modify.AddLine(P(-0.0f, 0, 0), P(0, -1, 0)); // -0.0 does not meet +0.0
    Lists l;
    // Four lines give three chains: the zero-length one is dropped, and the first and last stay
    // apart because their shared corner differs in the sign of zero. The chains come out in the
    // reverse of the order in which the lines were added.
    EXPECT_EQ(ls.Extract.PolyLines(&l.list, false), 3);
    EXPECT_EQ(l.list.GetAt(0)->get_Lines(0).start.y, 0.0f);
    EXPECT_EQ(l.list.GetAt(0)->get_Lines(0).end, P(0, -1, 0));
    EXPECT_EQ(l.list.GetAt(1)->get_Lines(0).start, P(5, 0, 0));
    EXPECT_EQ(l.list.GetAt(2)->get_Lines(0).start, P(0, 0, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l.list.GetAt(i)->GetNumLines(), 1);

    CLineSet one(nullptr);
    one.Modify.AddLine(P(0, 0, 0), P(1, 0, 0));
    Lists two;
    // Two entries are already in the list. The return value is the list's count after appending, 2
    // + 1 = 3, not the number of chains found.
    two.list.New();
    two.list.New();
    EXPECT_EQ(one.Extract.PolyLines(&two.list, false), 3);
}

TEST(LineSetExtract, DuplicatesAndTheirRemoval)
{
    CLineSet ls(nullptr);
    ls.Modify.AddLine(P(0, 0, 0), P(1, 0, 0));
    ls.Modify.AddLine(P(1, 0, 0), P(0, 0, 0));
    for (bool remove : {true, false}) {
        Lists l;
        ls.Extract.PolyLines(&l.list, remove);
        int total = 0;
        for (int i = 0; i < l.list.Count(); ++i)
            total += l.list.GetAt(i)->GetNumLines();
        EXPECT_EQ(total, remove ? 1 : 2) << remove;
    }
    CLineSet out(nullptr);
    // The set now has the same segment three times, once reversed, plus a different one. The
    // result keeps the first of the three and then the line from (2, 0, 0), with its direction
    // unchanged.
    ls.Modify.AddLine(P(0, 0, 0), P(1, 0, 0));
    ls.Modify.AddLine(P(2, 0, 0), P(1, 0, 0));
    ls.Modify.RemoveDuplicateLines(&out);
    ASSERT_EQ(out.GetNumLines(), 2);
    EXPECT_EQ(out.get_Lines(1).start, P(2, 0, 0));
}

TEST(LineSetModify, ReduceLineSet)
{
    CLineSet ls(nullptr);
    ls.Modify.AddLine(P(0, 0, 0), P(2, 0, 0));
    ls.Modify.AddLine(P(2, 0, 0), P(2.01f, 0, 0));
    ls.Modify.AddLine(P(2.01f, 0, 0), P(3.01f, 0, 0));
    CLineSet out(nullptr);
    int map[3] = {9, 9, 9};
    // Half the tolerance is 0.035. The middle line is about 0.01 long and is absorbed: the line
    // after it now starts at (2, 0, 0), where the middle one began, so no gap opens. In the map
    // that following line moves from index 2 to 1.
    ls.Modify.ReduceLineSet(0.07, &out, map);
    ASSERT_EQ(out.GetNumLines(), 2);
    EXPECT_EQ(out.get_Lines(0).start, P(0, 0, 0));
    EXPECT_EQ(out.get_Lines(0).end, P(2, 0, 0));
    EXPECT_EQ(out.get_Lines(1).start, P(2, 0, 0));
    EXPECT_EQ(out.get_Lines(1).end, P(3.01f, 0, 0));
    EXPECT_EQ(out.get_Lines(1).get_StartValue(), 2);
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[1], -1);
    EXPECT_EQ(map[2], 1);

    CLineSet all(nullptr);
    // With tolerance 0 no length is below the limit, so every line is kept and the map is the
    // identity.
    ls.Modify.ReduceLineSet(0.0, &all, map);
    EXPECT_EQ(all.GetNumLines(), 3);
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[1], 1);
    EXPECT_EQ(map[2], 2);

    CLineSet tiny(nullptr), tinyOut(nullptr);
    tiny.Modify.AddLine(P(0, 0, 0), P(0.01f, 0, 0));
    int m1 = 5;
    // Shorter than 0.035 as well, but with no neighbour to absorb it a single line is kept and
    // mapped to 0.
    tiny.Modify.ReduceLineSet(0.07, &tinyOut, &m1);
    EXPECT_EQ(tinyOut.GetNumLines(), 1);
    EXPECT_EQ(m1, 0);

    const auto t = Catch([&] { ls.Modify.ReduceLineSet(0.07, &out, nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "map");
    EXPECT_EQ(out.GetNumLines(), 2);
}

TEST(LineSetModify, BoxClampAndProjection)
{
    CLineSet box(nullptr);
    box.Modify.AddLinesFromBoundingBox(P(0, 0, 0), P(1, 2, 3));
    ASSERT_EQ(box.GetNumLines(), 12);
    // Edges come in groups of four, along x, then y, then z. The squared lengths are 1, 4 and 9,
    // whose roots are exact, so an exact comparison works.
    const double lengths[12] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    for (int i = 0; i < 12; ++i) {
        const CLineSegment3f& l = box.get_Lines(i);
        const double d = std::sqrt(double(l.end.x - l.start.x) * (l.end.x - l.start.x) +
                                   double(l.end.y - l.start.y) * (l.end.y - l.start.y) +
                                   double(l.end.z - l.start.z) * (l.end.z - l.start.z));
        EXPECT_EQ(d, lengths[i]) << i;
    }
    EXPECT_EQ(box.get_Lines(8).start, P(0, 0, 3));
    EXPECT_EQ(box.GetMax(), P(1, 2, 3));

    CLineSet ls(nullptr);
    ls.Modify.AddLine(P(0, 0, -1), P(0, 0, 2));
    // Reading the minimum here fills the cache; without it the later GetMin would pass even if
    // ForceMinZ did not invalidate anything.
    EXPECT_EQ(ls.GetMin(), P(0, 0, -1));
    ls.Modify.ForceMinZ(0.0f);
    EXPECT_EQ(ls.get_Lines(0).start, P(0, 0, 0));
    EXPECT_EQ(ls.get_Lines(0).end, P(0, 0, 2));
    EXPECT_EQ(ls.GetMin(), P(0, 0, 0)); // the cache follows
    ls.Modify.ForceMaxZ(1.0f);
    EXPECT_EQ(ls.get_Lines(0).end, P(0, 0, 1));

    CLineSet pr(nullptr);
    pr.Modify.AddLine(P(1, 1, 5), P(2, 3, -4));
    pr.Modify.ProjectToPlane(CPlane3f(P(0, 0, 1), P(0, 0, 1)));
    EXPECT_EQ(pr.get_Lines(0).start, P(1, 1, 1));
    EXPECT_EQ(pr.get_Lines(0).end, P(2, 3, 1));
    // A transformed plane may carry a non-unit normal: still an orthogonal projection.
    CPlane3f scaled(P(0, 0, 0), P(0, 0, 1));
    CMatrix4 s;
    s.Scale(1.0, 1.0, 0.5);
    scaled.Transform(s);
    pr.Modify.ProjectToPlane(scaled);
    EXPECT_EQ(pr.get_Lines(0).start, P(1, 1, 0));

    pr.Modify.SetLine(0, P(0, 0, 0), P(9, 9, 9));
    EXPECT_EQ(pr.get_Lines(0).end, P(9, 9, 9));
    EXPECT_EQ(Catch([&] { pr.Modify.SetLine(1, P(), P()); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    pr.Modify.ProjectToPlaneXY();
    EXPECT_EQ(pr.get_Lines(0).end, P(9, 9, 0));

    pr.Modify.Translate(1, 0, 0);
    EXPECT_EQ(pr.get_Lines(0).start, P(1, 0, 0));
    // The refused translation must leave the line where the accepted one put it.
    EXPECT_EQ(Catch([&] { pr.Modify.Translate(2e9, 0, 0); }).reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(pr.get_Lines(0).start, P(1, 0, 0));
}

} // namespace
