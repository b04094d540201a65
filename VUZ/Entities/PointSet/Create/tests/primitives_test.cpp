/*
 * Checks the point sets that the Create member builds: discs, solids, arcs, pitch circles, height
 * grids and arrays. Expected values are points per section and a few chosen coordinates, which
 * together pin down the order in which sections and points are laid out. Successful calls here
 * replace earlier contents, except that FromArray leaves later sections alone; refused calls must
 * leave the set as it was, so several tests reuse a set after a refusal.
 */
#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace VUZ;

namespace {

// The cast gives the null pointer the list header type and so selects that constructor; the set
// belongs to no list.
CPointSet Loose() { return CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)); }

// Points per section in section order, so a comparison catches both a wrong count and a wrong
// order.
std::vector<int> Counts(const CPointSet& ps)
{
    std::vector<int> out;
    for (int s = 0; s < ps.GetNumSec(); ++s)
        out.push_back(ps.GetSection(s).GetNumPts());
    return out;
}

const CPoint3f O(0, 0, 0), Z(0, 0, 1);

} // namespace

TEST(PointSetPrimitives, SectionCounts)
{
    struct Case {
        const char* name;
        std::function<void(CPointSet&)> make;
        std::vector<int> counts;
    };
    // Ring counts are circumference over spacing, rounded up. For the circle, radius 0.5 gives
    // 3.14 / 0.25 = 12.6, so 13, and the centre is a single point. The cylinder is a disc of five
    // sections, three side rings and a second disc. The cuboid has 1 / 0.25 + 1 = 5 points per
    // row, in 3 rows by 2 layers.
    const std::vector<Case> cases = {
        {"sphere", [](CPointSet& p) { p.Create.Sphere(O, 0.5f, 1.0f); }, {1, 6, 10, 13, 13, 10, 6, 1}},
        {"circle", [](CPointSet& p) { p.Create.Circle(O, Z, 0.25f, 1.0f); }, {1, 7, 13, 19, 26}},
        {"cylinder",
         [](CPointSet& p) { p.Create.Cylinder(O, Z, 0.25f, 1.0f); },
         {1, 7, 13, 19, 26, 26, 26, 26, 1, 7, 13, 19, 26}},
        {"cone", [](CPointSet& p) { p.Create.Cone(O, Z, 0.25f, 1.0f); }, {19, 13, 7, 1, 1, 7, 13, 19, 26}},
        {"torus", [](CPointSet& p) { p.Create.Torus(O, Z, 0.25f, 2.0f, 0.5f); }, std::vector<int>(8, 13)},
        {"cuboid", [](CPointSet& p) { p.Create.Cuboid(O, CPoint3f(1, 0.5f, 0.25f), 0.25f); }, {5, 5, 5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPointSet ps = Loose();
        c.make(ps);
        EXPECT_EQ(Counts(ps), c.counts);
    }
}

TEST(PointSetPrimitives, PlacementAndLayout)
{
    CPointSet cub = Loose();
    cub.Create.Cuboid(O, CPoint3f(1, 0.5f, 0.25f), 0.25f);
    // Points advance along x, sections first along y and then along z: section 2 ends the first
    // layer at y = 0.5 and section 3 starts the next at z = 0.25.
    EXPECT_FLOAT_EQ(cub.GetSection(0).get_Pts(4).x, 1.0f);
    EXPECT_FLOAT_EQ(cub.GetSection(2).get_Pts(0).y, 0.5f);
    EXPECT_FLOAT_EQ(cub.GetSection(3).get_Pts(0).z, 0.25f);

    // A cylinder along +X starting at (1, 2, 3): the top rim lies 2 along the axis.
    CPointSet cyl = Loose();
    cyl.Create.Cylinder(CPoint3f(1, 2, 3), CPoint3f(3, 2, 3), 0.25f, 1.0f);
    const CPoint3f top = cyl.GetTail()->get_Pts(0);
    EXPECT_NEAR(top.x, 3.0f, 1e-5);
    // Section 4 is the outermost ring of the starting disc, after the centre and three inner
    // rings.
    const CPoint3f rim = cyl.GetSection(4).get_Pts(0);
    EXPECT_NEAR(rim.x, 1.0f, 1e-5);
    EXPECT_NEAR(std::hypot(rim.y - 2.0f, rim.z - 3.0f), 1.0f, 1e-5);
}

TEST(PointSetPrimitives, ArcsAndPitchCircle)
{
    CPointSet ps = Loose();
    // Four points over a full turn are 90 degrees apart, and the starting point is not repeated at
    // the end.
    ps.Create.PitchCircleDiameter(O, Z, CPoint3f(1, 0, 0), 1.0, 4, 2 * M_PI);
    ASSERT_EQ(ps.GetNumPts(), 4);
    EXPECT_NEAR(ps.GetSection(0).get_Pts(1).y, 1.0f, 1e-6);
    EXPECT_NEAR(ps.GetSection(0).get_Pts(2).x, -1.0f, 1e-6);

    // Quarter arc from +X to +Y: 36 points, the last one step short of +Y.
    ps.Create.Arc(CPoint3f(1, 0, 0), O, CPoint3f(0, 1, 0), Z);
    // 36 and not 40: the arc replaces the four pitch circle points.
    ASSERT_EQ(ps.GetNumPts(), 36);
    const double last = std::atan2(ps.GetSection(0).get_Pts(35).y, ps.GetSection(0).get_Pts(35).x);
    // 90 * 35 / 36 = 87.5 degrees, since the step is a 36th of the arc and the end point is left
    // out.
    EXPECT_NEAR(last, M_PI / 2 * 35 / 36, 1e-5);

    CPointSet four = Loose();
    for (int i = 0; i < 4; ++i)
        four.Modify.AddPoint(CPoint3f(static_cast<float>(i), 0, 0), false);
    // The overload taking a point set refuses four points, and the 36 from the previous arc must
    // survive.
    const vuz_test::Thrown t = vuz_test::Catch([&] { ps.Create.Arc(four, Z); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "arcPts.GetNumPts()");
    EXPECT_EQ(ps.GetNumPts(), 36);
}

TEST(PointSetPrimitives, RefusedCallsLeaveThePointSet)
{
    for (bool cone : {false, true}) {
        CPointSet ps = Loose();
        ps.Modify.AddPoint(CPoint3f(9, 9, 9), false);
        // The axis is 0.25 long, just one spacing, and both shapes refuse that. The point added
        // beforehand shows that nothing was cleared before the check.
        const vuz_test::Thrown t = vuz_test::Catch([&] {
            if (cone)
                ps.Create.Cone(O, CPoint3f(0, 0, 0.25f), 0.25f, 1.0f);
            else
                ps.Create.Cylinder(O, CPoint3f(0, 0, 0.25f), 0.25f, 1.0f);
        });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "num_circles");
        EXPECT_EQ(ps.GetNumPts(), 1);
    }
    CPointSet ps = Loose();
    EXPECT_EQ(vuz_test::Catch([&] { ps.Create.Sphere(O, 0.0f, 1.0f); }).Param(), "spacing");
    EXPECT_EQ(vuz_test::Catch([&] { ps.Create.Cuboid(O, CPoint3f(1, 0.1f, 1), 0.25f); }).Param(), "height");
    // At the same spacing SectionCounts accepts a minor radius of 0.5; 0.4 is refused.
    EXPECT_EQ(vuz_test::Catch([&] { ps.Create.Torus(O, Z, 0.25f, 2.0f, 0.4f); }).Param(), "minor_radius");
}

TEST(PointSetPrimitives, HeightGridAndArray)
{
    CZPK_Matrix zeros(2, 3);
    CPointSet ps = Loose();
    // Each matrix column becomes a section. Column 2, row 1 lands at (2, -1, 5): x follows the
    // column, y is minus the row, and 5 is added to the height. A spacing of 0 acts as 1.
    ps.Create.FromMatrix(zeros, 0.0f, 5.0f);
    ASSERT_EQ(Counts(ps), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(ps.GetSection(2).get_Pts(1), CPoint3f(2, -1, 5));
    EXPECT_EQ(ps.GetSection(2).get_CPt(1), CPoint3f(2, -1, 5));
    // All heights are equal here, so there is no range to scale colours by, and the points get (0,
    // 0, 1).
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(ps.GetSection(s).get_Col(i), CPoint3f(0, 0, 1));

    double row0[] = {0.0, 2.0};
    double* rows[] = {row0};
    ps.Create.FromMatrix(rows, 1, 2, 0.5f, 0.0f);
    EXPECT_EQ(ps.GetSection(1).get_Pts(0), CPoint3f(0.5f, 0, 2));
    // Column 1 holds the greatest height, 2, and gets (1, 0, 0), the other end of the colour
    // scale.
    EXPECT_EQ(ps.GetSection(1).get_Col(0), CPoint3f(1, 0, 0));

    CPointSet two = Loose();
    two.Modify.AddPoint(CPoint3f(1, 1, 1), false);
    // Passing true starts a second section, so the set begins as two sections of one point.
    two.Modify.AddPoint(CPoint3f(2, 2, 2), true);
    CZPK_Array<CPoint3f> arr;
    arr.PushBack(CPoint3f(5, 0, 0));
    arr.PushBack(CPoint3f(6, 0, 0));
    two.Create.FromArray(arr);
    // Only the first section was replaced; the second keeps its point.
    EXPECT_EQ(Counts(two), (std::vector<int>{2, 1}));
    EXPECT_EQ(two.GetSection(0).get_Pts(1), CPoint3f(6, 0, 0));
    EXPECT_EQ(two.GetSection(1).get_Pts(0), CPoint3f(2, 2, 2));
}

TEST(PointSetPrimitives, PitchCircleTurnsAboutTheAxis)
{
    const CPoint3f X(1, 0, 0), Y(0, 1, 0), centre(1, 2, 3);
    struct Case {
        const char* name;
        CPoint3f axis, ref;
        std::vector<CPoint3f> dirs;
    };
    // Turns follow the right-hand rule, so reversing the axis swaps the second and fourth
    // directions. In the last case the part of the reference along the axis is dropped, which
    // leaves +x.
    const std::vector<Case> cases = {
        {"about +z from +x", Z, X, {X, Y, X * -1.0f, Y * -1.0f}},
        {"about -z from +x", Z * -1.0f, X, {X, Y * -1.0f, X * -1.0f, Y}},
        {"about +x from +y", X, Y, {Y, Z, Y * -1.0f, Z * -1.0f}},
        {"reference leaning on the axis", Z, CPoint3f(1, 0, 3), {X, Y, X * -1.0f, Y * -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPointSet ps = Loose();
        ps.Create.PitchCircleDiameter(centre, c.axis, c.ref, 2.0, 4, 2 * M_PI);
        ASSERT_EQ(Counts(ps), std::vector<int>{4});
        for (int i = 0; i < 4; ++i) {
            const CPoint3f want = centre + c.dirs[i] * 2.0f;
            const CPoint3f got = ps.GetHead()->get_Pts(i);
            EXPECT_NEAR(got.x, want.x, 1e-5) << i;
            EXPECT_NEAR(got.y, want.y, 1e-5) << i;
            EXPECT_NEAR(got.z, want.z, 1e-5) << i;
        }
    }

    CPointSet ps = Loose();
    // Radius 0 is accepted and puts all three points exactly on the centre.
    ps.Create.PitchCircleDiameter(centre, Z, X, 0.0, 3, 2 * M_PI);
    EXPECT_EQ(Counts(ps), std::vector<int>{3});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ps.GetHead()->get_Pts(i), centre);

    // Within about 8 degrees of the axis the reference gives no direction.
    const auto tilted = [](double deg) {
        return CPoint3f(static_cast<float>(std::sin(deg * M_PI / 180)), 0,
                        static_cast<float>(std::cos(deg * M_PI / 180)));
    };
    const vuz_test::Thrown t = vuz_test::Catch(
        [&] { ps.Create.PitchCircleDiameter(O, Z, tilted(8), 1.0, 4, 2 * M_PI); });
    // The cosine to the axis is 0.9903 at 8 degrees and 0.9877 at 9, so the limit lies between
    // these two values.
    EXPECT_EQ(t.reason, ZPK_GEOMETRY_UNHANDLED_15);
    EXPECT_EQ(t.Param(), "");
    EXPECT_TRUE(t.Says("PCD axis and reference are parallel"));
    EXPECT_EQ(Counts(ps), std::vector<int>{3});
    ps.Create.PitchCircleDiameter(O, Z, tilted(9), 1.0, 4, 2 * M_PI);
    EXPECT_NEAR(ps.GetHead()->get_Pts(0).x, 1.0f, 1e-5);

    // Three quarters of a turn from +x to -y: the last of 36 points lies one step short of -y.
    ps.Create.Arc(X, O, Y * -1.0f, Z);
    ASSERT_EQ(ps.GetNumPts(), 36);
    const CPoint3f last = ps.GetHead()->get_Pts(35);
    // atan2 reports the last point, at 270 * 35 / 36 = 262.5 degrees, as -97.5; adding a full turn
    // brings it back to the expected range.
    const double angle = std::atan2(last.y, last.x) + 2 * M_PI;
    EXPECT_NEAR(angle, 1.5 * M_PI * 35 / 36, 1e-5);
}
