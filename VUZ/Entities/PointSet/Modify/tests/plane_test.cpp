#include "VUZ/Entities/PointSet/Modify/tests/modify_fixtures.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

using namespace VUZ;
using namespace modify_test;

namespace plane_test {

// Sections {A, B} and {C}, their three points with the given normals in turn.
void AddSectionsWithNormals(CPointSet& ps, CPoint3f first, CPoint3f second, CPoint3f third)
{
    AddSection(ps, {A, B});
    AddSection(ps, {C});
    ps.CheckSpace(PTS_DATA_NMS);
    ps.GetSection(0).set_Nms(0, first);
    ps.GetSection(0).set_Nms(1, second);
    ps.GetSection(1).set_Nms(0, third);
}

} // namespace plane_test

TEST(PointSetPlane, TrimProjectAndClamp)
{
    CPointSet ps = Loose();
    AddSection(ps, {CPoint3f(0, 0, -1), CPoint3f(1, 0, 0), CPoint3f(2, 0, 2), CPoint3f(3, 0, -0.5f)});
    AddSection(ps, {CPoint3f(0, 0, -2), CPoint3f(0, 1, -3)});
    AddSection(ps, {CPoint3f(5, 5, 5)});
    ps.GetSection(0).CheckSpace(4, PTS_DATA_ERR);
    for (int i = 0; i < 4; ++i)
        ps.GetSection(0).set_Err(i, i);
    ps.Modify.TrimByPlane(0, 0, 0, CPoint3f(0, 0, 1));
    ASSERT_EQ(ps.GetNumSec(), 2); // the section wholly behind is gone
    EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{CPoint3f(1, 0, 0), CPoint3f(2, 0, 2)}));
    EXPECT_EQ(ps.GetSection(0).get_Err(1), 2.0); // data moves with its point
    EXPECT_EQ(ps.GetNumPts(), 3);
    EXPECT_TRUE(vuz_test::Catch([&] { ps.Modify.TrimByPlane(0, 0, 0, CPoint3f(0, 0, 0)); }).Says("Invalid direction"));

    ps.Modify.ProjectToPlane(CPlane3f(CPoint3f(0, 0, 5), CPoint3f(0, 0, 2)));
    for (int g = 0; g < ps.GetNumPts(); ++g)
        EXPECT_EQ(ps.get_Pts(g).z, 5.0f);

    struct Case {
        void (*op)(CPointSet_Modify&);
        CPoint3f out;
    } cases[] = {
        {[](CPointSet_Modify& m) { m.ForceMinZ(0); }, {-1, 2, 0}},
        {[](CPointSet_Modify& m) { m.ForceMaxZ(-4); }, {-1, 2, -4}},
        {[](CPointSet_Modify& m) { m.ForceMinX(0); }, {0, 2, -3}},
        {[](CPointSet_Modify& m) { m.ForceMaxX(-2); }, {-2, 2, -3}},
        {[](CPointSet_Modify& m) { m.ForceMinY(3); }, {-1, 3, -3}},
        {[](CPointSet_Modify& m) { m.ForceMaxY(1); }, {-1, 1, -3}},
        {[](CPointSet_Modify& m) { m.ProjectToPlaneXY(); }, {-1, 2, 0}},
        {[](CPointSet_Modify& m) { m.ProjectToPlaneYZ(); }, {0, 2, -3}},
        {[](CPointSet_Modify& m) { m.ProjectToPlaneZX(); }, {-1, 0, -3}},
    };
    for (const Case& c : cases) {
        CPointSet one = Loose();
        AddSection(one, {CPoint3f(-1, 2, -3), CPoint3f(0, 2, 1)});
        c.op(one.Modify);
        EXPECT_EQ(one.GetSection(0).get_Pts(0), c.out);
    }
}

TEST(PointSetPlane, SplitAboutPlane)
{
    const CPlane3f plane(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1));
    auto P = [](float x, float z) { return CPoint3f(x, 0, z); };
    CPointSet open = Loose();
    AddSection(open, {P(0, 1), P(1, 1), P(2, -1), P(3, 0), P(4, 1)});
    open.Modify.SplitSectionsAboutPlane(plane);
    ASSERT_EQ(open.GetNumSec(), 3);
    EXPECT_EQ(open.GetSection(0).GetNumPts(), 2);
    EXPECT_EQ(Points(open.GetSection(1)), (std::vector<CPoint3f>{P(2, -1), P(3, 0)})); // on the plane: negative
    EXPECT_EQ(open.GetSection(2).GetNumPts(), 1);

    const CPoint3f a = P(0, 1), b = P(1, 1), c = P(2, -1), d = P(3, -1), e = P(4, 1);
    CPointSet closed = Loose();
    AddSection(closed, {a, b, c, d, e, a});
    closed.Modify.SplitSectionsAboutPlane(plane);
    ASSERT_EQ(closed.GetNumSec(), 2);
    EXPECT_EQ(Points(closed.GetSection(0)), (std::vector<CPoint3f>{e, a, b}));
    EXPECT_EQ(Points(closed.GetSection(1)), (std::vector<CPoint3f>{c, d}));

    CPointSet above = Loose();
    AddSection(above, {a, b});
    {
        vuz_test::OutputCapture out;
        above.Modify.SplitSectionsAboutPlane(plane);
        ASSERT_EQ(out.debug.size(), 1u);
        EXPECT_EQ(out.debug[0], "All points lie on one side of the plane!");
    }
    EXPECT_EQ(above.GetNumSec(), 1);
    AddSection(above, {c});
    EXPECT_EQ(vuz_test::Catch([&] { above.Modify.SplitSectionsAboutPlane(plane); }).Param(), "m_pointSet.GetNumSec()");
}

TEST(PointSetPlane, ProjectOutAndBack)
{
    const std::vector<CPoint3f> pts{CPoint3f(1, 0, -2), CPoint3f(-3, 4, -1), CPoint3f(2, 2, 1), CPoint3f(0, 0, -1)};
    CPointSet ps = Loose();
    AddSection(ps, {pts[0], pts[1], pts[2], pts[3]});
    ps.Modify.ProjectOut();
    const CPointSet_Section& s = ps.GetSection(0);
    EXPECT_NEAR(s.get_Pts(0).x, 3.0f, 1e-6);
    EXPECT_NEAR(s.get_Pts(0).z, -0.2f, 1e-6);
    EXPECT_EQ(s.get_Pts(2), pts[2]);
    // On the axis: no radial direction, x and y stay.
    EXPECT_EQ(s.get_Pts(3).x, 0.0f);
    EXPECT_EQ(s.get_Pts(3).y, 0.0f);
    EXPECT_NEAR(s.get_Pts(3).z, -0.1f, 1e-7);
    ps.Modify.ProjectBack();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.get_Pts(i).x, pts[static_cast<std::size_t>(i)].x, 1e-5);
        EXPECT_NEAR(s.get_Pts(i).y, pts[static_cast<std::size_t>(i)].y, 1e-5);
        EXPECT_NEAR(s.get_Pts(i).z, pts[static_cast<std::size_t>(i)].z, 1e-5);
    }
}

TEST(PointSetPlane, OffsetAlongNormals)
{
    CPointSet ps = Loose();
    plane_test::AddSectionsWithNormals(ps, CPoint3f(0, 0, 1), CPoint3f(0, 1, 0), CPoint3f(1, 0, 0));
    ps.Modify.Offset(0.5f);
    EXPECT_EQ(ps.GetSection(0).get_Pts(0), CPoint3f(0, 0, 0.5f));
    EXPECT_EQ(ps.GetSection(0).get_Pts(1), CPoint3f(1, 0.5f, 0));
    EXPECT_EQ(ps.GetSection(1).get_Pts(0), CPoint3f(1.5f, 1, 0));

    // Closest normals serve when there are no normals.
    CPointSet closest = Loose();
    AddSection(closest, {A});
    closest.CheckSpace(PTS_DATA_CNM);
    closest.GetSection(0).set_CNm(0, CPoint3f(0, 0, -1));
    closest.Modify.Offset(2.0f);
    EXPECT_EQ(closest.GetSection(0).get_Pts(0), CPoint3f(0, 0, -2));

    CPointSet none = Loose();
    const auto empty = vuz_test::Catch([&] { none.Modify.Offset(1.0f); });
    EXPECT_EQ(empty.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(empty.Param(), "m_pointSet.GetHead()");
    AddSection(none, {A});
    const auto bare = vuz_test::Catch([&] { none.Modify.Offset(1.0f); });
    EXPECT_EQ(bare.reason, ZPK_GEOMETRY_UNHANDLED_15);
    EXPECT_EQ(bare.Param(), "CPointSet_Modify::m_pointSet");
}

TEST(PointSetPlane, HalfDoneRefusals)
{
    // A third section of points without normals: nothing moves.
    CPointSet ps = Loose();
    plane_test::AddSectionsWithNormals(ps, CPoint3f(0, 0, 1), CPoint3f(0, 0, 1), CPoint3f(0, 0, 1));
    // Added as its own object so that the set's other sections keep their normals.
    auto* bare = new CPointSet_Section(1, PTS_DATA_PTS, nullptr, nullptr);
    bare->set_Pts(0, D);
    ps.Modify.InsertSection(bare, nullptr);
    ASSERT_NE(ps.GetSection(0).get_Nms(), nullptr);
    const auto offset = vuz_test::Catch([&] { ps.Modify.Offset(1.0f); });
    EXPECT_EQ(offset.reason, ZPK_GEOMETRY_UNHANDLED_15);
    EXPECT_EQ(offset.Param(), "CPointSet_Modify::m_pointSet");
    EXPECT_EQ(vuz_test::Catch([&] { ps.Modify.AddNoiseNormal(10, false); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{A, B}));
    EXPECT_EQ(ps.GetSection(1).get_Pts(0), C);
}

TEST(PointSetPlane, RemoveSelfIntersections)
{
    // A-B crosses D-E; B-C and C-D cross nothing else.
    for (float scale : {1.0f, 300.0f}) {
        const CPoint3f a(0, 0, 0), b(2, 1, 0), c(3, 0, 0), d(2, -1, 0), e(0, 1, 0);
        CPointSet ps = Loose();
        AddSection(ps, {a * scale, b * scale, c * scale, d * scale, e * scale});
        AddSection(ps, {A, B, C, CPoint3f(0, 2, 0)}); // no crossing: unchanged
        ps.Modify.RemoveSelfIntersections();
        EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{a * scale, e * scale})) << scale;
        EXPECT_EQ(Points(ps.GetSection(1)), (std::vector<CPoint3f>{A, B, C, CPoint3f(0, 2, 0)}));
    }
}
