/*
 * Extracts the surface at a threshold distance from a sphere of points and checks its shape, its
 * cut by a plane, the progress callback, the memory estimate and the refusals. A fixture supplies
 * the points and common settings; threshold, cell size and seed are set before Construct, which
 * returns 0 on success and 1 when no start cell is found. The plane tests compare triangle counts
 * between runs that differ only in the cut. The last two tests use tiny point sets, as the sizes
 * and refusals do not depend on a real surface.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Triangulation/Create/tests/create_test_support.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>

using namespace VUZ;

static_assert(!std::is_copy_constructible_v<CTrisLevelSet>);
static_assert(!std::is_copy_assignable_v<CTrisLevelSet>);

namespace {

using WorkingSet = CParallelLinkListHeader<CPointSet>*;
using WorkingTris = CParallelLinkListHeader<CTriangulation>*;

// Evenly spread points on a sphere about the origin.
void Sphere(CPointSet& ps, int n, float r)
{
    // Turning by the golden angle from one point to the next keeps neighbours from lining up in
    // columns.
    const double golden = std::numbers::pi * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < n; ++i) {
        // The half step keeps y off both poles: with n = 20000 it starts at 0.99995. Here rr is
        // the radius of the circle at height y. The first point alone opens a section, since
        // CTrisLevelSet refuses more than one.
        const double y = 1.0 - 2.0 * (i + 0.5) / n, rr = std::sqrt(1.0 - y * y), a = golden * i;
        ps.Modify.AddPoint(CPoint3f(static_cast<float>(r * rr * std::cos(a)), static_cast<float>(r * y),
                                    static_cast<float>(r * rr * std::sin(a))),
                           i == 0);
    }
}

using create_test::OpenEdges;

struct SphereLevelSet : ::testing::Test {
    SphereLevelSet() : points(static_cast<WorkingSet>(nullptr)), tris(static_cast<WorkingTris>(nullptr))
    {
        // About 0.0157 square units per point, or a spacing near 0.125: half the cell size, so the
        // gaps between points hardly show in the surface.
        Sphere(points, 20000, 5.0f);
    }
    void Set(CTrisLevelSet& ls, float threshold = 0.5f) const
    {
        // With the default threshold the seed lies at 5 - 0.5 = 4.5, on the inner surface.
        ls.SetThreshold(threshold);
        ls.SetCellSize(0.25f);
        ls.SetSeedPoint(CPoint3f(4.5f, 0, 0));
    }
    // Declared first so that it already captures while the points are being built, and is
    // destroyed last.
    vuz_test::OutputCapture out;
    CPointSet points;
    CTriangulation tris;
};

// Global because the callback is a plain function with no argument to carry state.
int g_calls = 0;
int Count(Point3f, Point3f, Point3f) { return ++g_calls; }

} // namespace

TEST_F(SphereLevelSet, ClosedSurfaceInsideTheSphere)
{
    CTrisLevelSet ls(points);
    Set(ls);
    ASSERT_EQ(ls.Construct(&tris), 0);
    ASSERT_GT(tris.GetNumTris(), 1000);
    EXPECT_EQ(OpenEdges(tris), 0);
    // The surface outside the sphere, at radius 5.5, must not appear: only the one the seed lies
    // on is followed.
    for (int i = 0; i < tris.GetNumPts(); ++i)
        EXPECT_NEAR(tris.get_Pts(i).Mag(), 4.5, 0.05);
}

TEST_F(SphereLevelSet, NoBorderCellMeansNoStartCell)
{
    CTrisLevelSet ls(points);
    // No place in the grid is much further than 5 from a point, so with a threshold of 10 every
    // node is on the same side and no cell straddles the surface.
    Set(ls, 10.0f);
    EXPECT_EQ(ls.Construct(&tris), 1);
    EXPECT_EQ(tris.GetNumTris(), 0);
    EXPECT_NE(std::find(out.warnings.begin(), out.warnings.end(), "No start cell found from seed point"),
              out.warnings.end());
}

TEST_F(SphereLevelSet, TerminationVectors)
{
    CTrisLevelSet whole(points), half(points), zero(points);
    Set(whole);
    Set(half);
    Set(zero);
    // A point on the plane and its normal: the side the normal points to is kept, here x >= 0,
    // which also contains the seed.
    half.SetTermVector(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0));
    // A zero direction defines no plane, so nothing may be cut off.
    zero.SetTermVector(CPoint3f(0, 0, 0), CPoint3f(0, 0, 0));
    CTriangulation t2(static_cast<WorkingTris>(nullptr)), t3(static_cast<WorkingTris>(nullptr));
    ASSERT_EQ(whole.Construct(&tris), 0);
    ASSERT_EQ(half.Construct(&t2), 0);
    ASSERT_EQ(zero.Construct(&t3), 0);
    EXPECT_EQ(t3.GetNumTris(), tris.GetNumTris());
    EXPECT_GT(OpenEdges(t2), 0); // the rim at the plane
    EXPECT_LT(t2.GetNumTris(), tris.GetNumTris() * 0.6);
    for (int i = 0; i < t2.GetNumPts(); ++i)
        EXPECT_GE(t2.get_Pts(i).x, -0.3f); // cells whose centre is on the kept side
}

TEST_F(SphereLevelSet, CellCentreOnThePlaneStays)
{
    CTrisLevelSet probe(points);
    Set(probe);
    // Works out the node counts without building a surface.
    probe.CalcIndexes();
    const float mn = points.GetMin().x, mx = points.GetMax().x;
    // The nodes span the whole extent, so the real spacing is the extent over one less than their
    // number, not the cell size that was set.
    const float spacing = (mx - mn) / static_cast<float>(probe.GetNodeCount(0) - 1);
    // The test hinges on the last bit of this float: a different order of operations could round
    // differently and put the plane beside the centre.
    const float centre = (20 + 0.5f) * spacing + mn; // a column of cell centres near x = 0
    int counts[2];
    for (int pass = 0; pass < 2; ++pass) {
        CTrisLevelSet ls(points);
        Set(ls);
        // The second pass moves the plane up by one float step, which is enough to drop this
        // column of cells and its triangles.
        const float x = pass == 0 ? centre : std::nextafter(centre, 100.0f);
        ls.SetTermVector(CPoint3f(x, 0, 0), CPoint3f(1, 0, 0));
        CTriangulation t(static_cast<WorkingTris>(nullptr));
        ASSERT_EQ(ls.Construct(&t), 0);
        counts[pass] = t.GetNumTris();
    }
    EXPECT_GT(counts[0], counts[1]);
}

TEST_F(SphereLevelSet, ProgressCallbackIsShared)
{
    CTrisLevelSet a(points), b(points);
    // Set on one object and counted while another constructs, so the callback belongs to the class
    // and not to the object.
    a.SetProgressCallback(&Count);
    Set(b);
    g_calls = 0;
    ASSERT_EQ(b.Construct(&tris), 0);
    // One call for each triangle of the result.
    EXPECT_EQ(g_calls, tris.GetNumTris());
    // Later tests would otherwise go on calling Count.
    a.SetProgressCallback(nullptr);
}

TEST(LevelSet, MemoryEstimateAndRefusedSizes)
{
    vuz_test::OutputCapture out;
    CPointSet cube(static_cast<WorkingSet>(nullptr));
    cube.Modify.AddPoint(CPoint3f(0, 0, 0), true);
    cube.Modify.AddPoint(CPoint3f(10, 10, 10), false);
    CTrisLevelSet ls(cube);
    const auto unset = vuz_test::Catch([&] { ls.GetApproxMemUsage(); });
    EXPECT_EQ(unset.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(unset.Param(), "cell_size");
    // NaN is tried on its own because comparisons such as size <= 0 are false for it.
    for (float bad : {-1.0f, std::nanf("")}) {
        ls.SetCellSize(bad);
        EXPECT_EQ(vuz_test::Catch([&] { ls.GetApproxMemUsage(); }).Param(), "cell_size") << bad;
    }
    ls.SetCellSize(1.0f);
    // An extent of 10 at size 1 gives 10 nodes and 9 cells per axis: 32 x 1000 + 96 x 729 = 101984
    // bytes.
    EXPECT_EQ(ls.GetApproxMemUsage(), 32u * 1000u + 96u * 729u);
    // Twice 6 is 12, more than the extent of 10.
    ls.SetCellSize(6.0f);
    const auto wide = vuz_test::Catch([&] { ls.GetApproxMemUsage(); });
    EXPECT_EQ(wide.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(wide.Says("Point set extent must be at least twice the cell size."));
    ls.SetCellSize(0.001f); // 10^12 cells
    EXPECT_EQ(vuz_test::Catch([&] { ls.GetApproxMemUsage(); }).Param(), "cell_size");
    EXPECT_EQ(ls.GetCellCount(0), 9); // refusals leave the last counts
}

TEST(LevelSet, RefusedInputs)
{
    vuz_test::OutputCapture out;
    CPointSet two(static_cast<WorkingSet>(nullptr));
    two.Modify.AddPoint(CPoint3f(0, 0, 0), true);
    two.Modify.AddPoint(CPoint3f(1, 0, 0), true);
    // The constructor itself refuses, so no object exists afterwards.
    const auto multi = vuz_test::Catch([&] { CTrisLevelSet ls(two); });
    EXPECT_EQ(multi.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(multi.Says("Multi-section pointset."));

    CPointSet one(static_cast<WorkingSet>(nullptr));
    one.Modify.AddPoint(CPoint3f(0, 0, 0), true);
    one.Modify.AddPoint(CPoint3f(1, 1, 1), false);
    CTrisLevelSet ls(one);
    // The cell size is still unset too, yet the null target is the one reported, so it is checked
    // first.
    const auto null = vuz_test::Catch([&] { ls.Construct(nullptr); });
    EXPECT_EQ(null.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(null.Param(), "pRetTris");
    CTriangulation t(static_cast<WorkingTris>(nullptr));
    EXPECT_EQ(vuz_test::Catch([&] { ls.Construct(&t); }).Param(), "cell_size"); // unset cell size
}
