// Section edits of the point-set modify family, points on a plane, surface errors, profile
// crossings and the curve on four points, as the triangulation operations use them.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Intersection/ProfileIntersection.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace VUZ;
using vuz_test::Catch;

namespace {

using P = CPoint3f;

// A point set outside any list that can be filled from a list of points and read back as a vector,
// so that a test can compare a whole section in one line.
struct Work : CPointSet {
    Work() : CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)) {}
    // Delegating to the default constructor completes the base set before Modify is used. Adding
    // with false to an empty set opens section 0, the one Pts() reads by default.
    explicit Work(const std::vector<P>& pts) : Work()
    {
        for (const P& p : pts)
            Modify.AddPoint(p, false);
    }
    std::vector<P> Pts(int s = 0) const
    {
        std::vector<P> out;
        for (int i = 0; i < GetSection(s).GetNumPts(); ++i)
            out.push_back(GetSection(s).get_Pts(i));
        return out;
    }
};

} // namespace

TEST(PointSetSectionEdits, SetStartPoint)
{
    Work open({P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)});
    open.Modify.SetStartPoint(2);
    // In an open section the points are rotated, so the old first point now follows the old last
    // one.
    EXPECT_EQ(open.Pts(), (std::vector<P>{P(2, 0, 0), P(0, 0, 0), P(1, 0, 0)}));
    Work closed({P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 0, 0)});
    closed.CheckSpace(PTS_DATA_ERR);
    // The errors number the points 0 to 3, which makes it visible where each one ends up.
    for (int i = 0; i < 4; ++i)
        closed.GetSection(0).set_Err(i, i);
    closed.Modify.SetStartPoint(1);
    EXPECT_EQ(closed.Pts(), (std::vector<P>{P(1, 0, 0), P(1, 1, 0), P(0, 0, 0), P(1, 0, 0)}));
    EXPECT_EQ(closed.GetSection(0).get_Err(0), 1.0);
    // The repeated end point is dropped, the rest is rotated and the new start is repeated at the
    // end. The origin at index 2 carries error 0, so it is the old first point and not the old
    // closing one, which had 3.
    EXPECT_EQ(closed.GetSection(0).get_Err(2), 0.0);
    closed.Modify.SetStartPoint(3); // the closing point: unchanged
    EXPECT_EQ(closed.Pts()[0], P(1, 0, 0));
    EXPECT_EQ(Catch([&] { closed.Modify.SetStartPoint(4); }).Param(), "point_index");
    closed.Modify.AddPoint(P(5, 5, 5), true);
    // The operation works only on a set with a single section; the text of the failed condition
    // serves as the parameter name.
    EXPECT_EQ(Catch([&] { closed.Modify.SetStartPoint(0); }).Param(), "m_pointSet.GetNumSec()");
}

TEST(PointSetSectionEdits, ThinSmoothAndRespace)
{
    Work line({P(0, 0, 0), P(0.1f, 0, 0), P(0.2f, 0, 0), P(1, 0, 0), P(1.05f, 0, 0)});
    // Returns the number of points removed: 0.1 and 0.2 lie within 0.5 of the start and go,
    // leaving 3 of 5.
    EXPECT_EQ(line.Modify.ReduceDataDistBasedAtSection(0.5f, 0), 3 - 1);
    // The last point survives though it is near the one kept before it.
    EXPECT_EQ(line.Pts(), (std::vector<P>{P(0, 0, 0), P(1, 0, 0), P(1.05f, 0, 0)}));
    EXPECT_EQ(Catch([&] { line.Modify.ReduceDataDistBasedAtSection(0.5f, 1); }).Param(), "section_index");

    // The two legs at the peak meet at about 0.64 radians. Only the fact that the peak sinks is
    // checked, not by how much, and the ends must not move.
    Work spike({P(0, 0, 0), P(1, 0, 0), P(2, 3, 0), P(3, 0, 0), P(4, 0, 0)});
    spike.Modify.SmoothMinAngle(1.0f, true);
    EXPECT_LT(spike.Pts()[2].y, 3.0f);
    EXPECT_EQ(spike.Pts()[0], P(0, 0, 0));
    EXPECT_EQ(spike.Pts()[4], P(4, 0, 0));

    Work ave({P(0, 0, 0), P(1, 3, 0), P(2, 0, 0)});
    ave.Modify.SmoothScansAveAtSection(0, 0);
    EXPECT_EQ(ave.Pts()[1], P(1, 3, 0));
    // With 0 as first argument nothing changed; with 1 the middle point becomes the mean of the
    // three, so y = (0 + 3 + 0) / 3 = 1.
    ave.Modify.SmoothScansAveAtSection(1, 0);
    EXPECT_EQ(ave.Pts()[1], P(1, 1, 0));

    Work uneven({P(0, 0, 0), P(0.1f, 0, 0), P(4, 0, 0)});
    uneven.Modify.SpacePointsUniformly();
    // The length of 4 is divided into two equal gaps, which moves the middle point from 0.1 to 2.
    EXPECT_FLOAT_EQ(uneven.Pts()[1].x, 2.0f);
    uneven.Modify.Translate(P(0, 1, 2));
    uneven.Modify.ProjectToPlaneXY();
    EXPECT_EQ(uneven.Pts()[2], P(4, 1, 0));
    uneven.Modify.ReverseScanDirection();
    EXPECT_EQ(uneven.Pts()[0], P(4, 1, 0));
}

TEST(PointSetSectionEdits, PointsOnPlaneAndProfileCrossings)
{
    Work pts({P(0, 0, 0), P(1, 0, 0.5f), P(2, 0, 1e-7f)});
    // The target must be exactly a point set.
    CPointSet on(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    pts.Extract.PointsOnPlane(CPlane3f(P(0, 0, 0), P(0, 0, 1)), 1e-5f, &on);
    ASSERT_EQ(on.GetNumPts(), 2);
    EXPECT_EQ(on.get_Pts(0), P(0, 0, 0));
    // The point keeps its own height of 1e-7: points within the tolerance are copied as they are,
    // not dropped onto the plane.
    EXPECT_EQ(on.get_Pts(1), P(2, 0, 1e-7f));
    EXPECT_EQ(Catch([&] { pts.Extract.PointsOnPlane(CPlane3f(), 0.0f, &on); }).Param(), "tolerance");

    Work square({P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0), P(0, 0, 0)});
    CProfileIntersection x;
    EXPECT_TRUE(x.IsInnerXY(&square, P(0.5f, 0.5f, 0)));
    EXPECT_FALSE(x.IsInnerXY(&square, P(1.5f, 0.5f, 0)));
    EXPECT_FALSE(x.IsInnerXY(&square, P(-0.5f, 0.5f, 0)));
    // A point lying on the left edge doesn't count as inside.
    EXPECT_FALSE(x.IsInnerXY(&square, P(0.0f, 0.5f, 0)));
    x.CalcIntersections(&square, P(0, 0.5f, 0), P(0, 1, 0), P(-1, 0, 0));
    ASSERT_EQ(x.GetNumIntersections(), 2);
    // At y = 0.5 the square is crossed at x = 1 and x = 0, and the crossing at x = 1 comes first.
    EXPECT_EQ(x.GetIntersection(0).x, 1.0f);
    vuz_test::OutputCapture out;
    // An index one past the last crossing returns the origin and a single warning instead of
    // throwing, so the capture has to exist before the call.
    EXPECT_EQ(x.GetIntersection(2), P(0, 0, 0));
    EXPECT_EQ(out.warnings.size(), 1u);
}

TEST(PointSetSectionEdits, CurveOnFourPoints)
{
    CNURBS_Curve curve(static_cast<CParallelLinkListHeader<CNURBS_Curve>*>(nullptr));
    CZPK_Array<CPoint3f> ctrl(4);
    ctrl[0] = P(0, 0, 0);
    ctrl[1] = P(1, 2, 0);
    ctrl[2] = P(3, 2, 0);
    ctrl[3] = P(4, 0, 0);
    curve.Create.FromFourPoints(ctrl, 3);
    // With these points x = (0 + 3 + 9 + 4) / 8 = 2 and y = (0 + 6 + 6 + 0) / 8 = 1.5.
    const CPoint3f mid = curve.Analyse.ComputePoint(0.5);
    EXPECT_NEAR(mid.x, 2.0f, 1e-5f); // (P0 + 3 P1 + 3 P2 + P3) / 8
    EXPECT_NEAR(mid.y, 1.5f, 1e-5f);
    EXPECT_EQ(curve.Analyse.ComputePoint(0.0), P(0, 0, 0));
    CZPK_Array<CPoint3f> three(3);
    EXPECT_TRUE(Catch([&] { curve.Create.FromFourPoints(three, 3); }).Says("4 points required"));
}

TEST(PointSetSectionEdits, TriangulationErrorsFromAFlatSurface)
{
    CNURBS_Surface plane(static_cast<CParallelLinkListHeader<CNURBS_Surface>*>(nullptr));
    // The flat patch at z = 0 reaches from -1 to 3 in x and y. All three vertices lie well inside
    // it, so the size of each error is simply the vertex height.
    plane.Create.FromFourPoints(P(-1, -1, 0), P(3, -1, 0), P(-1, 3, 0), P(3, 3, 0), 4, 3, true);
    CTriangulation t(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    t.CheckSpace(3, 1);
    t.set_Pts(0, P(0, 0, 0.5f));
    t.set_Pts(1, P(1, 0, -0.25f));
    t.set_Pts(2, P(0, 1, 0));
    // The triangle stores addresses inside the triangulation's own point array, so the space must
    // be reserved first; moving the array later would leave them dangling.
    t.get_Tris(0).set_pt1(t.get_Pts() + 0);
    t.get_Tris(0).set_pt2(t.get_Pts() + 1);
    t.get_Tris(0).set_pt3(t.get_Pts() + 2);
    vuz_test::OutputCapture out;
    t.Analyse.ErrorFromSurface(plane);
    EXPECT_NEAR(std::fabs(t.get_Error(0)), 0.5, 1e-3);
    EXPECT_NEAR(std::fabs(t.get_Error(1)), 0.25, 1e-3);
    // Which side counts as positive depends on the surface normal, so only opposite signs are
    // required here, and the sizes are checked without sign above.
    EXPECT_LT(t.get_Error(0) * t.get_Error(1), 0.0); // opposite sides
    EXPECT_NEAR(t.get_Error(2), 0.0, 1e-3);
    // Without points nothing is written.
    CTriangulation empty(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    empty.Analyse.ErrorFromSurface(plane);
    // A null pointer shows that no error storage was made for a triangulation without points.
    EXPECT_EQ(empty.get_Error(), nullptr);
}
