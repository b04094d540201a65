/*
 * Exercises the smoothing calls reached through CPointSet::Modify: neighbour averaging, averaging
 * limited to sharp angles, and the same idea applied to normals and (u, v) parameters. The tests
 * build small sets with the fixture helpers, run a call and read the sections back against values
 * worked out by hand. Refused input is caught with vuz_test::Catch and identified by its reason or
 * parameter name. Several checks also make sure that a refused call left the points alone.
 */
#include "VUZ/Entities/PointSet/Modify/tests/modify_fixtures.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;
using namespace modify_test;

namespace {

const double kPi = 4.0 * std::atan(1.0);

} // namespace

TEST(PointSetSmooth, NeighbourAveraging)
{
    // In the second case the middle point becomes the mean of itself and its two neighbours, y =
    // (0 + 3 + 0) / 3 = 1, while the ends of an open section stay put. The closed square comes out
    // symmetric, which needs a sweep to read the positions from before that sweep; using corners
    // already moved would skew the later ones.
    struct Case {
        std::vector<CPoint3f> in;
        int passes;
        std::vector<CPoint3f> out;
    } cases[] = {
        {{A, C}, 5, {A, C}}, // two points never change
        {{A, CPoint3f(1, 3, 0), CPoint3f(2, 0, 0)}, 1, {A, CPoint3f(1, 1, 0), CPoint3f(2, 0, 0)}},
        {{A, B, C, D, A}, 0, {A, B, C, D, A}},
        {{C}, 3, {C}}, // one point counts as closed
        // The closed square: every corner moves, the last still repeats the first.
        {{A, B, C, D, A},
         1,
         {CPoint3f(1.0f / 3, 1.0f / 3, 0), CPoint3f(2.0f / 3, 1.0f / 3, 0), CPoint3f(2.0f / 3, 2.0f / 3, 0),
          CPoint3f(1.0f / 3, 2.0f / 3, 0), CPoint3f(1.0f / 3, 1.0f / 3, 0)}},
    };
    for (const Case& c : cases) {
        CPointSet ps = Loose();
        // A one-point section goes in first, so the section under test has index 1 and a call that
        // ignored its index would show up.
        AddSection(ps, {CPoint3f(9, 9, 9)});
        CPointSet_Section s(static_cast<int>(c.in.size()), PTS_DATA_PTS, nullptr, nullptr);
        for (int i = 0; i < s.GetNumPts(); ++i)
            s.set_Pts(i, c.in[static_cast<std::size_t>(i)]);
        ps.AddSection(s, nullptr);
        ps.Modify.SmoothScansAveAtSection(c.passes, 1);
        const std::vector<CPoint3f> got = Points(ps.GetSection(1));
        // Has to stop the test on a mismatch, because the loop below indexes c.out by the size of
        // got.
        ASSERT_EQ(got.size(), c.out.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.out[i].x, 1e-6) << i;
            EXPECT_NEAR(got[i].y, c.out[i].y, 1e-6) << i;
        }
        // Compared exactly: a closed section must stay closed bit for bit, and the 1e-6 tolerance
        // above would let a small gap at the seam pass.
        EXPECT_EQ(got.front() == got.back(), c.in.front() == c.in.back());
    }
}

TEST(PointSetSmooth, MinimumAngle)
{
    // A spike below 90 degrees is averaged, a straight run is not.
    CPointSet ps = Loose();
    AddSection(ps, {A, CPoint3f(0.5f, 5, 0), B, CPoint3f(2, 0, 0), CPoint3f(3, 0, 0)});
    // The limit is in radians. The spike at index 1 is far sharper than pi / 2, while (2, 0, 0) at
    // index 3 lies on a straight run and must come back unchanged.
    ps.Modify.SmoothMinAngleAtSection(static_cast<float>(kPi / 2), 0, true);
    EXPECT_LT(ps.GetSection(0).get_Pts(1).y, 5.0f);
    EXPECT_EQ(ps.GetSection(0).get_Pts(3), CPoint3f(2, 0, 0));

    // once: exactly one sweep; repeat: until no angle is below the limit.
    CPointSet once = Loose(), repeat = Loose();
    for (CPointSet* p : {&once, &repeat})
        AddSection(*p, {A, CPoint3f(0.5f, 5, 0), B});
    once.Modify.SmoothMinAngle(1.0f, true);
    // One sweep spreads the spike's height over three points: (0 + 5 + 0) / 3.
    EXPECT_NEAR(once.GetSection(0).get_Pts(1).y, 5.0f / 3, 1e-5);
    repeat.Modify.SmoothMinAngle(1.0f, false);
    // After one sweep the angle is still below one radian, so repeating has to push the height
    // under 5/3 until the angle reaches the limit.
    EXPECT_LT(repeat.GetSection(0).get_Pts(1).y, 5.0f / 3);
    const CPointSet_Section& r = repeat.GetSection(0);
    EXPECT_GE(CAngle::FromThreePoints(r.get_Pts(0), r.get_Pts(1), r.get_Pts(2)), 1.0);

    // The seam of a closed section is always averaged, whatever its angle.
    CPointSet closed = Loose();
    AddSection(closed, {A, B, C, D, A});
    // A limit of 0.1 is far below the square's right angles, so B stays and only the seam moves.
    // Both copies of the seam point must receive the same value.
    closed.Modify.SmoothMinAngle(0.1f, true);
    EXPECT_EQ(closed.GetSection(0).get_Pts(1), B);
    EXPECT_NE(closed.GetSection(0).get_Pts(0), A);
    EXPECT_EQ(closed.GetSection(0).get_Pts(0), closed.GetSection(0).get_Pts(4));

    // pi or more keeps every point eligible: bounded, with a warning.
    CPointSet open = Loose();
    AddSection(open, {A, CPoint3f(0.5f, 1, 0), B, C});
    vuz_test::OutputCapture out;
    // The capture has to exist before this call, since it is what collects the warning. No angle
    // can reach 4.0, so the sweep limit ends the loop.
    open.Modify.SmoothMinAngle(4.0f, false);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Minimum angle smoothing stopped after 1000 sweeps");

    // 180 is refused although 4.0 was accepted above, so a limit of 180 meant as degrees does not
    // slip through as radians.
    for (float bad : {0.0f, 180.0f, -1.0f})
        EXPECT_EQ(vuz_test::Catch([&] { open.Modify.SmoothMinAngleAtSection(bad, 0, true); }).Param(), "min_angle");
    EXPECT_EQ(vuz_test::Catch([&] { open.Modify.SmoothMinAngleAtSection(1.0f, 1, true); }).Param(), "section_index");
}

TEST(PointSetSmooth, WholeSetFormsCheckEverySectionFirst)
{
    // The bad section comes last, behind two spikes that smoothing would visibly flatten. Angle
    // smoothing refuses both an empty and a one-point section, whereas plain averaging refuses the
    // empty one and accepts the single point.
    for (bool onePoint : {false, true}) {
        CPointSet ps = Loose();
        AddSection(ps, {A, CPoint3f(0.5f, 5, 0), B});
        AddSection(ps, {A, CPoint3f(0.5f, -5, 0), B});
        if (onePoint)
            AddSection(ps, {C});
        else
            AddSection(ps, {});
        const auto angle = vuz_test::Catch([&] { ps.Modify.SmoothMinAngle(1.0f, true); });
        EXPECT_EQ(angle.reason, ZPK_INDEX_OUT_OF_RANGE);
        if (!onePoint) {
            EXPECT_EQ(vuz_test::Catch([&] { ps.Modify.SmoothScansAve(1); }).reason, ZPK_INDEX_OUT_OF_RANGE);
        } else {
            ps.Modify.SmoothScansAve(0);
        }
        EXPECT_EQ(ps.GetSection(0).get_Pts(1), CPoint3f(0.5f, 5, 0));
        EXPECT_EQ(ps.GetSection(1).get_Pts(1), CPoint3f(0.5f, -5, 0));
    }
    // Without sections nothing is checked or changed.
    CPointSet none = Loose();
    none.Modify.SmoothScansAve(3);
    none.Modify.SmoothMinAngle(1.0f, false);
}

TEST(PointSetSmooth, NormalsAndParameters)
{
    CPointSet ps = Loose();
    AddSection(ps, {A, B, C});
    AddSection(ps, {A, B, C, D});
    ps.CheckSpace(PTS_DATA_NMS | PTS_DATA_CUV);
    const CPoint3f up(0, 0, 1), side(1, 0, 0);
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < ps.GetSection(s).GetNumPts(); ++i) {
            ps.GetSection(s).set_Nms(i, i % 2 ? side : up);
            // The values run 0, 1, 4, 9. Squares are used because evenly spaced values equal the
            // mean of their neighbours and would hide a call that did nothing.
            ps.GetSection(s).set_CUV(i, CPoint2f(static_cast<float>(i * i), 0));
        }
    ps.Modify.SmoothNormals(1);
    const CPointSet_Section& s0 = ps.GetSection(0);
    EXPECT_EQ(s0.get_Nms(0), up);
    EXPECT_EQ(s0.get_Nms(2), up);
    // The mean of up, side and up points along (1, 0, 2), which is longer or shorter than one
    // unless it is normalised again.
    EXPECT_NEAR(s0.get_Nms(1).Mag(), 1.0, 1e-6);
    EXPECT_GT(s0.get_Nms(1).z, 0.0f); // pulled towards its neighbours
    EXPECT_EQ(ps.GetSection(1).get_Nms(3), side);

    ps.Modify.SmoothParameters(1);
    // Interior (u, v) only, from the neighbours of its own section: (0 + 1 + 4) / 3.
    EXPECT_FLOAT_EQ(ps.GetSection(1).get_CUV(1).u, 5.0f / 3);
    EXPECT_EQ(ps.GetSection(1).get_CUV(3).u, 9.0f);
    EXPECT_EQ(ps.GetSection(0).get_CUV(0).u, 0.0f);

    CPointSet bare = Loose();
    const auto noSec = vuz_test::Catch([&] { bare.Modify.SmoothNormals(1); });
    EXPECT_EQ(noSec.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(noSec.Param(), "m_pointSet.GetHead()");
    EXPECT_EQ(vuz_test::Catch([&] { bare.Modify.SmoothParameters(1); }).Param(), "m_pointSet.GetHead()");
    // With a section present the failure moves on from the missing section to the missing arrays,
    // and the two calls report that differently.
    AddSection(bare, {A, B, C});
    const auto noNms = vuz_test::Catch([&] { bare.Modify.SmoothNormals(1); });
    EXPECT_EQ(noNms.reason, ZPK_GEOMETRY_UNHANDLED_15);
    EXPECT_TRUE(noNms.Says("Point set section has no normals or closest normals info."));
    EXPECT_EQ(vuz_test::Catch([&] { bare.Modify.SmoothParameters(1); }).Param(), "m_pointSet.GetHead()->CUV");
}
