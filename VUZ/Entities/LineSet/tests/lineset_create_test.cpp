/*
 * Checks that building lines from a point set joins neighbouring points within a section and not
 * across sections.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"

#include <gtest/gtest.h>

using namespace VUZ;

TEST(LineSetCreate, FromPointSetJoinsConsecutivePointsOfEachSection)
{
    CPointSet ps(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    ps.Modify.AddPoint(CPoint3f(0, 0, 0), false);
    ps.Modify.AddPoint(CPoint3f(1, 0, 0), false);
    ps.Modify.AddPoint(CPoint3f(1, 1, 0), false);
    // Passing true starts a second section.
    ps.Modify.AddPoint(CPoint3f(5, 5, 5), true);
    CLineSet ls(static_cast<CParallelLinkListHeader<CLineSet>*>(nullptr));
    // This line must be gone afterwards. Sections of 3 and 1 points give 2 + 0 = 2 lines.
    ls.Modify.AddLine(CPoint3f(9, 9, 9), CPoint3f(8, 8, 8));
    ls.Create.FromPointSet(ps);
    ASSERT_EQ(ls.GetNumLines(), 2);
    EXPECT_EQ(ls.get_Lines(0).start, CPoint3f(0, 0, 0));
    EXPECT_EQ(ls.get_Lines(1).start, CPoint3f(1, 0, 0));
    EXPECT_EQ(ls.get_Lines(1).end, CPoint3f(1, 1, 0));
}
