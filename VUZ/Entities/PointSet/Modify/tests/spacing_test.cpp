/*
 * Checks the calls that change how many points a section holds or how they are spaced: reduction
 * by distance or chord, uniform spacing, unifying the count, removing repeats and filling gaps.
 * Most sets lie along the x axis, so Line builds them from plain numbers and Xs turns the result
 * back into numbers to compare. Besides positions, the tests pin down return counts, printed
 * output, which calls keep the normals array, and that a refused whole-set call changes nothing.
 */
#include "VUZ/Entities/PointSet/Modify/tests/modify_fixtures.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace VUZ;
using namespace modify_test;

namespace {

// Builds a set with one section whose points sit on the x axis, holding point data only; tests
// that need normals add them afterwards through CheckSpace.
CPointSet Line(std::initializer_list<float> xs)
{
    CPointSet ps = Loose();
    std::vector<CPoint3f> pts;
    VUZ::CPointSet_Section s(static_cast<int>(xs.size()), PTS_DATA_PTS, nullptr, nullptr);
    int i = 0;
    for (float x : xs)
        s.set_Pts(i++, CPoint3f(x, 0, 0));
    ps.AddSection(s, nullptr);
    return ps;
}

// Returns the x values in point order. The y and z values are dropped, so tests that depend on
// them compare Points instead.
std::vector<float> Xs(const CPointSet_Section& s)
{
    std::vector<float> out;
    for (int i = 0; i < s.GetNumPts(); ++i)
        out.push_back(s.get_Pts(i).x);
    return out;
}

} // namespace

TEST(PointSetSpacing, Reductions)
{
    struct Case {
        const char* name;
        std::vector<float> in;
        bool chord;
        float value;
        std::vector<float> kept;
        int removed;
    };
    // With distance 1, the points 0.4 and 0.8 are too close to 0 and go, 1.2 stays, then 1.6 and
    // 2.0 are too close to 1.2. The last point is put back, leaving {0, 1.2, 2.0} and three
    // removed. A negative distance acts by its size, but a negative chord tolerance removes
    // nothing.
    const std::vector<Case> cases = {
        {"distance 0 keeps duplicates", {0, 0, 1, 2}, false, 0.0f, {0, 0, 1, 2}, 0},
        {"negative acts as positive", {0, 0.4f, 0.8f, 1.2f, 1.6f, 2.0f}, false, -1.0f, {0, 1.2f, 2.0f}, 3},
        {"last point re-appended", {0, 0.4f, 0.8f, 1.2f, 1.6f, 2.0f}, false, 1.0f, {0, 1.2f, 2.0f}, 3},
        {"one point, distance", {5}, false, 10.0f, {5}, 0},
        {"two points, distance", {0, 0.1f}, false, 10.0f, {0, 0.1f}, 0},
        {"one point, chord", {5}, true, 0.1f, {5}, 0},
        {"two points, chord", {0, 0.1f}, true, 0.1f, {0, 0.1f}, 0},
        {"collinear, chord", {0, 1, 2, 3, 4}, true, 0.01f, {0, 4}, 3},
        {"negative chord keeps all", {0, 1, 2, 3}, true, -1.0f, {0, 1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPointSet ps = Loose();
        CPointSet_Section s(static_cast<int>(c.in.size()), PTS_DATA_PTS, nullptr, nullptr);
        for (size_t i = 0; i < c.in.size(); ++i)
            s.set_Pts(static_cast<int>(i), CPoint3f(c.in[i], 0, 0));
        ps.AddSection(s, nullptr);
        const int r = c.chord ? ps.Modify.ReduceDataChordBased(c.value) : ps.Modify.ReduceDataDistBased(c.value);
        EXPECT_EQ(r, c.removed);
        // Exact comparison works because the survivors are original points and not newly computed
        // ones.
        EXPECT_EQ(Xs(*ps.GetHead()), c.kept);
    }
}

TEST(PointSetSpacing, ChordReductionKeepsCorner)
{
    CPointSet ps = Loose();
    // The second point is 0.05 off the line from (0, 0) to (2, 0), within the 0.1 tolerance, so it
    // goes. The corner (2, 0) lies about 0.63 off the line from (0, 0) to (3, 1) and has to stay.
    AddSection(ps, {CPoint3f(0, 0, 0), CPoint3f(1, 0.05f, 0), CPoint3f(2, 0, 0), CPoint3f(3, 1, 0)});
    EXPECT_EQ(ps.Modify.ReduceDataChordBasedAtSection(0.1f, 0), 1);
    EXPECT_EQ(Points(*ps.GetHead()), (std::vector<CPoint3f>{CPoint3f(0, 0, 0), CPoint3f(2, 0, 0), CPoint3f(3, 1, 0)}));
}

TEST(PointSetSpacing, UniformSpacingAndResampling)
{
    CPointSet ps = Line({0, 0.1f, 3, 4});
    ps.GetHead()->CheckSpace(4, PTS_DATA_PTS | PTS_DATA_NMS);
    // Without a count the section keeps its four points and its normals array. The length of 4 is
    // divided into three steps of 4/3.
    ps.Modify.SpacePointsUniformly();
    const std::vector<float> x = Xs(*ps.GetHead());
    ASSERT_EQ(x.size(), 4u);
    EXPECT_FLOAT_EQ(x[0], 0);
    EXPECT_NEAR(x[1], 4.0f / 3, 1e-5);
    EXPECT_NEAR(x[2], 8.0f / 3, 1e-5);
    EXPECT_FLOAT_EQ(x[3], 4);
    EXPECT_NE(ps.GetHead()->get_Nms(), nullptr);

    // Asking for a count resamples the section, and the normals array is gone afterwards.
    ps.Modify.SpacePointsUniformly(2);
    EXPECT_EQ(Xs(*ps.GetHead()), (std::vector<float>{0, 4}));
    EXPECT_EQ(ps.GetHead()->get_Nms(), nullptr);

    // A one-point section stays; a single sample sits on the first point.
    CPointSet one = Line({7, 9});
    one.Modify.SpacePointsUniformly(1);
    EXPECT_EQ(Xs(*one.GetHead()), (std::vector<float>{7}));
    one.Modify.SpacePointsUniformlyAtSection(0);
    EXPECT_EQ(Xs(*one.GetHead()), (std::vector<float>{7}));
}

TEST(PointSetSpacing, UnifyNumberOfPoints)
{
    CPointSet ps = Line({0, 1, 3, 6});
    ps.GetHead()->CheckSpace(4, PTS_DATA_PTS | PTS_DATA_NMS);
    // The count already matches and the points stay where they are, yet the normals are still
    // dropped, unlike SpacePointsUniformly without a count.
    ps.Modify.UnifyNumberOfPointsAtSection(4, 0);
    EXPECT_EQ(Xs(*ps.GetHead()), (std::vector<float>{0, 1, 3, 6}));
    EXPECT_EQ(ps.GetHead()->get_Nms(), nullptr);
    ps.Modify.UnifyNumberOfPoints(3);
    // Sampling runs over point positions in the list and not over length: three samples of four
    // points fall at 0, 1.5 and 3, and halfway between the values 1 and 3 is 2. Half the length
    // would have given 3.
    EXPECT_EQ(Xs(*ps.GetHead()), (std::vector<float>{0, 2, 6}));
    ps.Modify.UnifyNumberOfPointsAtSection(2, 0);
    EXPECT_EQ(Xs(*ps.GetHead()), (std::vector<float>{0, 6}));

    // Unifying needs at least two points per section, while SpacePointsUniformly accepts one and
    // refuses zero.
    const vuz_test::Thrown t = vuz_test::Catch([&] { ps.Modify.UnifyNumberOfPointsAtSection(1, 0); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "num_pts_in_section");
    const vuz_test::Thrown u = vuz_test::Catch([&] { ps.Modify.SpacePointsUniformly(0); });
    EXPECT_EQ(u.Param(), "num_pts_each_section");
    const vuz_test::Thrown v = vuz_test::Catch([&] { ps.Modify.ReduceDataDistBasedAtSection(1, 1); });
    EXPECT_EQ(v.Param(), "section_index");
}

TEST(PointSetSpacing, RemoveIdenticalConsecutive)
{
    CPointSet ps = Loose();
    const CPoint3f P(1, 2, 3), Q(4, 5, 6);
    AddSection(ps, {P, P, Q});
    AddSection(ps, {P, P, P});
    ps.GetHead()->CheckSpace(3, PTS_DATA_PTS | PTS_DATA_NMS);
    // Only the second copy of P gets this normal. Finding it at index 0 afterwards shows that the
    // survivor carries the second copy's data.
    ps.GetHead()->set_Nms(1, CPoint3f(0, 0, 1));
    // One point goes from the first section and two from the second; the return value is the total
    // over both.
    EXPECT_EQ(ps.Modify.RemoveIdenticalConsecutive(), 3);
    EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{P, Q}));
    EXPECT_EQ(ps.GetSection(0).get_Nms(0), CPoint3f(0, 0, 1));
    EXPECT_EQ(Points(ps.GetSection(1)), (std::vector<CPoint3f>{P}));
}

TEST(PointSetSpacing, ReverseDataReduction)
{
    vuz_test::OutputCapture out;
    CPointSet even = Line({0, 1, 2});
    even.Modify.ReverseDataReduction();
    EXPECT_EQ(Xs(*even.GetHead()), (std::vector<float>{0, 0.5f, 1, 1.5f, 2}));

    // Nine gaps of 1 and one of 20 give a mean of 2.9. Only the long gap stands out, and it is
    // divided into four parts of 5 by adding 10, 15 and 20.
    CPointSet ps = Line({0, 1, 2, 3, 4, 5, 25, 26, 27, 28, 29});
    // Drops the text of the first run, so the counts and positions in out.shown below belong to
    // this call alone.
    out.Clear();
    ps.Modify.ReverseDataReduction();
    EXPECT_EQ(Xs(*ps.GetHead()), (std::vector<float>{0, 1, 2, 3, 4, 5, 10, 15, 20, 25, 26, 27, 28, 29}));
    ASSERT_EQ(out.shown.size(), 2u);
    EXPECT_NE(out.shown[1].find("Total number of points added = 3"), std::string::npos);

    // A single point has no gaps, so the printed mean and deviation must come out as zero and not
    // as the result of dividing by a zero count.
    CPointSet lone = Line({1});
    out.Clear();
    lone.Modify.ReverseDataReduction();
    EXPECT_EQ(lone.GetNumPts(), 1);
    ASSERT_FALSE(out.shown.empty());
    EXPECT_NE(out.shown[0].find("mean = 0.000000, standard deviation = 0.000000"), std::string::npos);
}

// A whole-set operation that would fail on a later section leaves the earlier ones untouched.
TEST(PointSetSpacing, ShortLaterSectionRefusedBeforeAnyChange)
{
    using Op = std::function<void(CPointSet&)>;
    const std::vector<std::pair<const char*, Op>> onEmpty = {
        {"distance", [](CPointSet& p) { p.Modify.ReduceDataDistBased(1.5f); }},
        {"unify 3", [](CPointSet& p) { p.Modify.UnifyNumberOfPoints(3); }},
        {"space 3", [](CPointSet& p) { p.Modify.SpacePointsUniformly(3); }},
        {"reverse", [](CPointSet& p) { p.Modify.ReverseDataReduction(); }},
    };
    for (bool onePoint : {false, true}) {
        for (const auto& [name, op] : onEmpty) {
            // Distance reduction and reversal accept a one-point section, as the tests above show.
            // Only the two calls that would stretch one point into three take part in the second
            // round.
            if (onePoint && std::string(name) != "unify 3" && std::string(name) != "space 3")
                continue;
            SCOPED_TRACE(std::string(name) + (onePoint ? " one point" : " empty"));
            vuz_test::OutputCapture out;
            CPointSet ps = Loose();
            AddSection(ps, {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(5, 0, 0)});
            AddSection(ps, {CPoint3f(0, 1, 0), CPoint3f(1, 1, 0), CPoint3f(5, 1, 0)});
            if (onePoint)
                AddSection(ps, {CPoint3f(0, 2, 0)});
            else
                AddSection(ps, {});
            const vuz_test::Thrown t = vuz_test::Catch([&] { op(ps); });
            EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE);
            // Sections that had been processed would give themselves away: distance 1.5 would drop
            // the 1, and uniform spacing would move it to 2.5.
            EXPECT_EQ(Xs(ps.GetSection(0)), (std::vector<float>{0, 1, 5}));
            EXPECT_EQ(Xs(ps.GetSection(1)), (std::vector<float>{0, 1, 5}));
        }
    }
    CPointSet ps = Loose();
    AddSection(ps, {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(5, 0, 0)});
    AddSection(ps, {CPoint3f(0, 2, 0)});
    // Two is the one count a single point can be unified to: it is used for both ends.
    ps.Modify.UnifyNumberOfPoints(2);
    EXPECT_EQ(Points(ps.GetSection(1)), (std::vector<CPoint3f>{CPoint3f(0, 2, 0), CPoint3f(0, 2, 0)}));
}

TEST(PointSetInFill, MaxDistanceDividesLongGapsOnly)
{
    CPointSet ps = Line({0, 3});
    // The gap of 3 becomes four parts of 0.75 and not three of exactly 1, so the new gaps end up
    // below the limit.
    ps.Modify.InFillMaxDistance(1.0f);
    EXPECT_EQ(Xs(*ps.GetHead()), (std::vector<float>{0, 0.75f, 1.5f, 2.25f, 3}));

    CPointSet dense = Line({0, 0.5f, 1});
    dense.GetHead()->CheckSpace(3, PTS_DATA_PTS | PTS_DATA_NMS);
    dense.GetHead()->set_Nms(1, CPoint3f(0, 0, 1));
    // No gap exceeds the limit, so the section is left as it is, including its normals.
    dense.Modify.InFillMaxDistance(1.0f);
    EXPECT_EQ(Xs(*dense.GetHead()), (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(dense.GetHead()->get_Nms(1), CPoint3f(0, 0, 1));
    EXPECT_EQ(vuz_test::Catch([&] { dense.Modify.InFillMaxDistance(0.0f); }).Param(), "tolerance");
}
