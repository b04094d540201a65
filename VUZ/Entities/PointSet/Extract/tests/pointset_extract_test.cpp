// The extraction family's per-point arrays, centre and extremes.
#include "VUZ/Entities/PointSet/Analyse/tests/analyse_test_support.h"

#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace VUZ;
using namespace vuz_test;
using analyse_test::Make;
using analyse_test::SetStatus;

namespace {

// Sections of 3 and 2 points, the first with status (0, 1, 0).
std::unique_ptr<CPointSet> Flagged()
{
    // x equals the index over the whole set, 0 to 4, which identifies each point in the results.
    // The second section gets no status values, and the tests use that as a case of its own.
    auto ps = Make({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{3, 0, 0}, {4, 0, 0}}});
    SetStatus(*ps, 0, {0, 1, 0});
    return ps;
}

TEST(PointSetExtract, ArraysSkipFlaggedPointsOnEverySide)
{
    auto ps = Flagged();
    CZPK_Array<CPoint3f> pts;
    // Already in the array, so a count of 5 shows that the result replaces the contents.
    pts.PushBack(CPoint3f(-1, -1, -1));
    ps->Extract.PointArray(&pts, false);
    ASSERT_EQ(pts.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pts[i], CPoint3f(static_cast<float>(i), 0, 0));
    // Only the point at x = 1 is flagged, so 4 remain and x = 2 moves up to index 1. The second
    // section has no status values and loses nothing.
    ps->Extract.PointArray(&pts, true);
    ASSERT_EQ(pts.Count(), 4);
    EXPECT_EQ(pts[1], CPoint3f(2, 0, 0));

    // Errors, closest (u, v) and indices of the same points stay paired with them.
    for (int k = 0; k < 2; ++k)
        ps->GetSection(k).CheckSpace(ps->GetSection(k).GetNumPts(), PTS_DATA_ERR | PTS_DATA_CUV | PTS_DATA_IND);
    SetStatus(*ps, 0, {0, 1, 0}); // a resize starts the status values again
    // Each value is derived from the point's index, so one taken from a wrong point would show.
    for (int g = 0; g < 5; ++g) {
        ps->set_Err(g, 10.0 * g);
        ps->set_CUV(g, CPoint2f(static_cast<float>(g), -1.0f));
        ps->set_Ind(g, 100 + g);
    }
    CZPK_Array<double> err;
    CZPK_Array<CPoint2f> uv;
    CZPK_Array<int> ind;
    ps->Extract.ErrorArray(&err, true);
    ps->Extract.ClosestUVsArray(&uv, true);
    ps->Extract.IndexArray(&ind, true);
    ASSERT_EQ(err.Count(), 4);
    ASSERT_EQ(uv.Count(), 4);
    ASSERT_EQ(ind.Count(), 4);
    // Source indices of the points left once the flagged one is skipped.
    const int kept[] = {0, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(err[i], 10.0 * kept[i]);
        EXPECT_EQ(uv[i], CPoint2f(static_cast<float>(kept[i]), -1.0f));
        EXPECT_EQ(ind[i], 100 + kept[i]);
    }
}

TEST(PointSetExtract, RefusalsLeaveTheResultAsItWas)
{
    auto ps = Flagged();
    // Normals in the second section only; the check looks at the first section and refuses.
    ps->GetSection(1).CheckSpace(2, PTS_DATA_NMS);
    CZPK_Array<CPoint3f> out;
    // A recognisable entry that must survive every refusal.
    out.PushBack(CPoint3f(7, 7, 7));
    CZPK_Array<short> status;
    status.PushBack(9);
    CZPK_Array<double> vel;
    struct Row {
        const char* name;
        std::function<void()> call;
        EZPKExceptionReason reason;
        const char* param;
    };
    auto empty = Make({});
    // The set without sections gives two different refusals: PointArray reports the number of
    // points, ClosestNormalArray the missing data of the first section.
    const Row rows[] = {
        {"null", [&] { ps->Extract.ColourArray(nullptr, false); }, ZPK_NULL_PARAMETER, "pExtracted"},
        {"no points", [&] { empty->Extract.PointArray(&out, false); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "m_pointSet.GetNumPts()"},
        {"normals later only", [&] { ps->Extract.NormalsArray(&out, false); }, ZPK_NULL_PARAMETER,
         "m_pointSet.GetHead()->Nms"},
        {"no sections", [&] { empty->Extract.ClosestNormalArray(&out, false); }, ZPK_NULL_PARAMETER,
         "m_pointSet.GetHead()->CNm"},
        {"no velocities", [&] { ps->Extract.VelocitiesArray(&vel, true); }, ZPK_NULL_PARAMETER,
         "m_pointSet.GetHead()->Vel"},
        {"no closest points", [&] { ps->Extract.ClosestPointArray(&out, true); }, ZPK_NULL_PARAMETER,
         "m_pointSet.GetHead()->CPt"},
    };
    for (const Row& r : rows) {
        const Thrown t = Catch(r.call);
        EXPECT_EQ(t.reason, r.reason) << r.name;
        EXPECT_EQ(t.Param(), r.param) << r.name;
        // The count is asserted first because the next line reads the element.
        ASSERT_EQ(out.Count(), 1) << r.name;
        EXPECT_EQ(out[0], CPoint3f(7, 7, 7)) << r.name;
    }

    // The second section holds points but no status values: refused at it, result untouched.
    EXPECT_EQ(Catch([&] { ps->Extract.StatusArray(&status); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    ASSERT_EQ(status.Count(), 1);
    EXPECT_EQ(status[0], 9);
    // With status values in both sections the result is 0, 1, 0, 4, 0; flagged points are included
    // here.
    SetStatus(*ps, 1, {4, 0});
    ps->Extract.StatusArray(&status);
    ASSERT_EQ(status.Count(), 5);
    EXPECT_EQ(status[1], 1);
    EXPECT_EQ(status[3], 4);
    // Colours in the first section only.
    ps->GetSection(0).CheckSpace(3, PTS_DATA_COL);
    // The first section passes the check and the second is refused, again without touching the
    // result.
    EXPECT_EQ(Catch([&] { ps->Extract.ColourArray(&out, false); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(out.Count(), 1);
}

TEST(PointSetExtract, CentreAndExtremes)
{
    EXPECT_EQ(Make({{{0, 0, 0}, {2, 4, 6}}})->Extract.CentreOfMass(), CPoint3f(1, 2, 3));
    // Three points share the highest z of 1, and the first of them, (0, 0, 1), is expected. The
    // extremes in x lie in different sections, so the search must cover both.
    auto ps = Make({{{0, 0, 1}, {5, 5, 1}}, {{1, 1, 0}, {-2, 8, 1}}});
    EXPECT_EQ(ps->Extract.HighestPointZ(), CPoint3f(0, 0, 1));
    EXPECT_EQ(ps->Extract.LowestPointZ(), CPoint3f(1, 1, 0));
    EXPECT_EQ(ps->Extract.HighestPointX(), CPoint3f(5, 5, 1));
    EXPECT_EQ(ps->Extract.LowestPointX(), CPoint3f(-2, 8, 1));
    EXPECT_EQ(ps->Extract.HighestPointY(), CPoint3f(-2, 8, 1));
    EXPECT_EQ(ps->Extract.LowestPointY(), CPoint3f(0, 0, 1));
    // Without points the result is the origin, not an exception.
    EXPECT_EQ(Make({})->Extract.HighestPointY(), CPoint3f(0, 0, 0));
}

} // namespace
