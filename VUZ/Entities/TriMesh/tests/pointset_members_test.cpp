// The point-set members the planar triangulation and the extractions use.
#include "mesh_test_support.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"
#include "VUZ/Entities/PointSet/Extract/PointSet_Extract.h"
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>
#include <string>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace pointset_members_test {

using namespace VUZ;
using namespace mesh_test;

namespace {

// Passing false for each point keeps the whole polygon in one section, in the order given. That
// order is what the area and winding tests depend on.
std::unique_ptr<CPointSet> Polygon(const std::vector<CPoint3f>& pts)
{
    auto ps = NewPointSet();
    CPointSet_Modify modify(*ps);
    for (const CPoint3f& p : pts)
        modify.AddPoint(p, false);
    return ps;
}

} // namespace

TEST(PointSetMembers, AddPointAndSections)
{
    auto ps = NewPointSet();
    CPointSet_Modify modify(*ps);
    // The set has no section yet, so this first add has to create one although the argument is
    // false.
    modify.AddPoint(CPoint3f(1, 2, 3), false);
    EXPECT_EQ(ps->GetNumSec(), 1);
    EXPECT_EQ(ps->GetNumPts(), 1);
    modify.AddPoint(4, 5, 6, false);
    EXPECT_EQ(ps->GetNumSec(), 1);
    EXPECT_EQ(ps->GetSection(0).get_Pts(1), CPoint3f(4, 5, 6));
    // With true the point opens a section of its own, so the counts go from 1 section and 2 points
    // to 2 sections and 3 points.
    modify.AddPoint(CPoint3f(7, 8, 9), true);
    EXPECT_EQ(ps->GetNumSec(), 2);
    EXPECT_EQ(ps->GetNumPts(), 3);

    // An empty last section takes the point and stays the last section.
    ps->InsertSection(new CPointSet_Section(), nullptr);
    // The pointer is kept so that identity can be compared after the add. A count of 3 alone would
    // not show that this same section took the point.
    CPointSet_Section* empty = ps->GetTail();
    modify.AddPoint(CPoint3f(0, 0, 1), true);
    EXPECT_EQ(ps->GetNumSec(), 3);
    EXPECT_EQ(ps->GetTail(), empty);
    EXPECT_EQ(empty->GetNumPts(), 1);

    OutputCapture out;
    // A section without points is refused with a warning instead of an exception, and the count
    // stays at 3.
    modify.AddSection(CPointSet_Section(), nullptr);
    EXPECT_EQ(ps->GetNumSec(), 3);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Attempting to add section with zero points");

    CPointSet_Section two;
    two.AddPoint(CPoint3f(1, 1, 1));
    two.AddPoint(CPoint3f(2, 2, 2));
    // The second argument names the section to insert after, so the new one gets index 1 and later
    // sections move up. The total is then 2 + 2 + 1 + 1 = 6 points.
    modify.AddSection(two, &ps->GetSection(0));
    EXPECT_EQ(ps->GetNumSec(), 4);
    EXPECT_EQ(ps->GetSection(1).GetNumPts(), 2);
    EXPECT_EQ(ps->GetNumPts(), 6);
}

TEST(PointSetMembers, ReverseAndMakeBasic)
{
    auto ps = NewPointSet();
    CPointSet_Section a;
    // Asking for normals as well as positions gives MakeBasic something to strip. Without them the
    // flag check at the end would pass on untouched sections.
    a.CheckSpace(4, PTS_DATA_PTS | PTS_DATA_NMS);
    for (int i = 0; i < 4; ++i)
        a.set_Pts(i, CPoint3f(static_cast<float>(i), 0, 0));
    ps->AddSection(a, nullptr);
    // The empty section sits between the two filled ones, so the set holds 4, 0 and 5 points and
    // MakeBasic has to step over a gap.
    ps->InsertSection(new CPointSet_Section(), nullptr);
    CPointSet_Section b;
    b.CheckSpace(5, PTS_DATA_PTS | PTS_DATA_NMS);
    for (int i = 0; i < 5; ++i)
        b.set_Pts(i, CPoint3f(static_cast<float>(10 + i), 0, 0));
    ps->AddSection(b, nullptr);
    ASSERT_EQ(ps->GetNumSec(), 3);
    ASSERT_EQ(ps->GetSection(0).FindFlags(), PTS_DATA_PTS | PTS_DATA_NMS);

    CPointSet_Modify modify(*ps);
    // Only the order inside section 2 changes: x runs 10 to 14 before the call and 14 to 10 after
    // it.
    modify.ReverseScanDirectionAtSection(2);
    EXPECT_EQ(ps->GetSection(2).get_Pts(0).x, 14.0f);
    // With three sections the valid indices are 0 to 2, so these are the nearest values outside on
    // either side.
    for (int bad : {-1, 3}) {
        const auto thrown = Catch([&] { modify.ReverseScanDirectionAtSection(bad); });
        EXPECT_EQ(thrown.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(thrown.Param(), "section_index");
    }

    modify.MakeBasic();
    ASSERT_EQ(ps->GetNumSec(), 1);
    ASSERT_EQ(ps->GetNumPts(), 9);
    EXPECT_EQ(ps->GetSection(0).FindFlags(), static_cast<unsigned long>(PTS_DATA_PTS));
    // Sections are joined in their own order and points keep the order they have at that moment,
    // so the second section appears reversed, 14 down to 10, after 0 to 3.
    const float expected[9] = {0, 1, 2, 3, 14, 13, 12, 11, 10};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ps->GetSection(0).get_Pts(i).x, expected[i]);

    // Nothing to keep: no section, and the empty-section warning.
    auto none = NewPointSet();
    OutputCapture out;
    CPointSet_Modify(*none).MakeBasic();
    EXPECT_EQ(none->GetNumSec(), 0);
    EXPECT_EQ(out.warnings.size(), 1u);
}

TEST(PointSetMembers, PolygonAreaAndWinding)
{
    // The area is signed: this unit square gives +1 when walked anticlockwise and -1 when the same
    // corners are walked backwards.
    const std::vector<CPoint3f> ccw = {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(1, 1, 0), CPoint3f(0, 1, 0)};
    const std::vector<CPoint3f> cw(ccw.rbegin(), ccw.rend());
    // Repeating the first corner adds an edge of zero length, which contributes nothing, so open
    // and closed outlines must agree.
    std::vector<CPoint3f> closed = ccw;
    closed.push_back(ccw[0]);
    // All y values are 0, so the enclosed area is 0. The winding result is then false, which means
    // that false does not prove a clockwise outline.
    const std::vector<CPoint3f> onAxis = {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(3, 0, 0)};
    struct Case {
        const char* name;
        std::vector<CPoint3f> pts;
        float area;
        bool anticlockwise;
    };
    const Case cases[] = {
        {"anticlockwise", ccw, 1.0f, true},
        {"clockwise", cw, -1.0f, false},
        {"closed", closed, 1.0f, true},
        {"on the X axis", onAxis, 0.0f, false},
        {"two points", {ccw[0], ccw[1]}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ps = Polygon(c.pts);
        CPointSet_Analyse analyse(*ps);
        // Exact comparison works here because the coordinates are small integers, for which the
        // sums and the halving have no rounding.
        EXPECT_EQ(analyse.ComputePolygonAreaXY(), c.area);
        EXPECT_EQ(analyse.ComputePolygonXYAntiClockWinding(), c.anticlockwise);
    }
    auto empty = NewPointSet();
    EXPECT_EQ(CPointSet_Analyse(*empty).ComputePolygonAreaXY(), 0.0f);
}

TEST(PointSetMembers, PrincipalAxes)
{
    // Points on a line along Y through their centre.
    auto line = Polygon({CPoint3f(0, -2, 0), CPoint3f(0, -1, 0), CPoint3f(0, 1, 0), CPoint3f(0, 2, 0)});
    CMatrix3 m;
    {
        // The block ends the capture before the later calls, so the single warning belongs to this
        // computation alone. Points on one line fix only one direction and leave the rotation
        // about it open.
        OutputCapture out;
        CPointSet_Analyse(*line).ComputePrincipalAxes(&m);
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0], "Principal axes: uncertainty in alpha and gamma");
    }
    // Each row here is one axis, while the matrix stores axes as columns, hence the swapped
    // indices below. Axis 2 is the cross product of the first two: (0,1,0) x (1,0,0) = (0,0,-1).
    const double expected[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(m.m[r][c], expected[c][r]) << r << "," << c;

    const auto null = Catch([&] { CPointSet_Analyse(*line).ComputePrincipalAxes(nullptr); });
    EXPECT_EQ(null.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(null.Param(), "pMatPrincipalAxes");

    // A tilted, stretched planar cloud: axis 0 along the stretch, axis 2 the plane's normal.
    const TiltedFrame plane = TiltedPlane();
    const CPoint3f n = plane.n, u = plane.u, v = plane.v;
    std::vector<CPoint3f> cloud;
    // This gives 11 x 5 = 55 points, with steps of 3 along u against 1 along v, so the largest
    // spread is along u. The j * j term shifts rows within the plane and leaves the normal as it
    // is.
    for (int i = -5; i <= 5; ++i)
        for (int j = -2; j <= 2; ++j)
            cloud.push_back(u * (3.0f * static_cast<float>(i) + 0.1f * static_cast<float>(j * j)) +
                            v * static_cast<float>(j) + CPoint3f(4, 5, 6));
    auto ps = Polygon(cloud);
    CPointSet_Extract extract(*ps);
    const CPoint3f a0 = extract.PrincipalAxis(0);
    const CPoint3f a2 = extract.PrincipalAxis(2);
    // An axis may point either way along its line, so the sign of the dot product is dropped.
    EXPECT_NEAR(std::fabs(CVectorOps::Dot(a2, n)), 1.0, 1e-4);
    EXPECT_NEAR(std::fabs(CVectorOps::Dot(a0, u)), 1.0, 1e-2);

    for (int bad : {3, -1}) {
        const auto thrown = Catch([&] { extract.PrincipalAxis(bad); });
        EXPECT_EQ(thrown.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(thrown.Param(), "which_axis");
    }

    // No points: the three warnings and the identity.
    auto empty = NewPointSet();
    // The matrix still holds the result for the line, with 0 at [0][0] and -1 at [2][2], so
    // reading 1 in both places shows that it was overwritten.
    OutputCapture out;
    CPointSet_Analyse(*empty).ComputePrincipalAxes(&m);
    EXPECT_EQ(out.warnings.size(), 3u);
    EXPECT_EQ(m.m[0][0], 1.0);
    EXPECT_EQ(m.m[2][2], 1.0);
}

} // namespace pointset_members_test
