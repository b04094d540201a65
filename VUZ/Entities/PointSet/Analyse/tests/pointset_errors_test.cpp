// The analysis family's parameterisations and error measures, and a registration built from them.
#include "analyse_test_support.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Types/VUZ_ErrorStats.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "testing/expect_throw.h"

#include <algorithm>
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>

using namespace VUZ;
using namespace vuz_test;
using analyse_test::Make;
using analyse_test::SetStatus;

namespace {

std::vector<float> Us(const CPointSet& ps, int section)
{
    std::vector<float> u;
    const CPointSet_Section& s = ps.GetSection(section);
    for (int i = 0; i < s.GetNumPts(); ++i)
        u.push_back(s.get_CUV(i).u);
    return u;
}

TEST(PointSetParameterise, LinearDistance)
{
    auto ps = Make({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 4, 0}},
                    {{5, 5, 5}, {5, 5, 6}}});
    ps->Analyse.ParameteriseLinearDistance();
    const std::vector<std::vector<float>> expected = {{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}, {0.0f, 0.25f, 0.5f, 1.0f}, {0.0f, 1.0f}};
    for (int k = 0; k < 3; ++k) {
        const std::vector<float> u = Us(*ps, k);
        ASSERT_EQ(u.size(), expected[static_cast<std::size_t>(k)].size());
        for (std::size_t i = 0; i < u.size(); ++i)
            EXPECT_NEAR(u[i], expected[static_cast<std::size_t>(k)][i], 1e-6f) << k << " " << i;
        for (int i = 0; i < ps->GetSection(k).GetNumPts(); ++i)
            EXPECT_EQ(ps->GetSection(k).get_CUV(i).v, 0.0f);
    }

    // A later section of zero length refuses before any section is written.
    for (const auto& bad : {analyse_test::Sections{{{0, 0, 0}, {1, 0, 0}}, {{2, 2, 2}, {2, 2, 2}}},
                            analyse_test::Sections{{{0, 0, 0}, {1, 0, 0}}, {{2, 2, 2}}}}) {
        auto q = Make(bad);
        const Thrown t = Catch([&] { q->Analyse.ParameteriseLinearDistance(); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "chordal_dist");
        EXPECT_TRUE(t.Says("The chordal distance calculated is invalid. "));
        EXPECT_EQ(q->GetSection(0).get_CUV(), nullptr);
    }
}

TEST(PointSetParameterise, FromSurface)
{
    CNURBS_Surface plane(nullptr);
    surface_test::FlatPatch(plane, 3, 0.0, 10.0, 0.0, 10.0, 0.0);
    CPoint3f n;
    (void)plane.Analyse.ComputePointAtUV(0.5, 0.5, &n);
    ASSERT_NEAR(std::fabs(n.z), 1.0f, 1e-6f);
    const float side = n.z > 0 ? 1.0f : -1.0f;
    auto ps = Make({{{2, 3, 1.5f * side}, {7, 4, -2.0f * side}, {5, 5, 0}}});
    OutputCapture out;
    ps->Analyse.ParameteriseFromSurface(plane);
    const CPointSet_Section& s = ps->GetSection(0);
    EXPECT_NEAR(s.get_Err(0), 1.5, 1e-4);
    EXPECT_NEAR(s.get_Err(1), -2.0, 1e-4);
    EXPECT_NEAR(s.get_Err(2), 0.0, 1e-4);
    EXPECT_NEAR(s.get_CUV(0).u, 0.2f, 1e-4f);
    EXPECT_NEAR(s.get_CUV(0).v, 0.3f, 1e-4f);
    EXPECT_NEAR(s.get_CPt(1).x, 7.0f, 1e-3f);
    EXPECT_NEAR(s.get_CPt(1).z, 0.0f, 1e-4f);
    EXPECT_EQ(s.get_CNm(0), n);
    EXPECT_TRUE(ps->Cache.IsLastRegisteredSurface(&plane));
    ASSERT_EQ(out.shown.size(), 1u);
    EXPECT_EQ(out.shown[0].rfind("Time taken for registration = ", 0), 0u);

    // A second call starts from the stored parameters; ErrorFromSurface leaves the same.
    ps->GetSection(0).set_Pts(0, CPoint3f(2.5f, 3, 1.5f * side));
    ps->Analyse.ErrorFromSurface(plane);
    EXPECT_NEAR(s.get_CUV(0).u, 0.25f, 1e-4f);
    EXPECT_NEAR(s.get_Err(0), 1.5, 1e-4);
}

TEST(PointSetParameterise, FromCurve)
{
    CNURBS_Curve arc(nullptr);
    curve_test::QuarterCircle(arc, 10.0);
    auto ps = Make({{{12, 0, 0}, {0, 9, 0}}, {{6, 8, 3}}});
    ps->Analyse.ParameteriseFromCurve(arc);
    EXPECT_TRUE(ps->Cache.IsLastRegisteredCurve(&arc));
    const double errors[] = {2.0, 1.0, 3.0};
    const CPoint3f feet[] = {{10, 0, 0}, {0, 10, 0}, {6, 8, 0}};
    for (int g = 0; g < 3; ++g) {
        EXPECT_NEAR(ps->get_Err(g), errors[g], 1e-3) << g;
        EXPECT_NEAR(PointDistance(ps->get_CPt(g), feet[g]), 0.0, 1e-3) << g;
        EXPECT_EQ(ps->get_CUV(g).v, -1.0f);
        EXPECT_NEAR(PointDistance(arc.Analyse.ComputePoint(ps->get_CUV(g).u), ps->get_CPt(g)), 0.0, 1e-6);
    }
    EXPECT_NEAR(ps->get_CUV(0).u, 0.0f, 1e-4f);
    EXPECT_NEAR(ps->get_CUV(1).u, 1.0f, 1e-4f);

    // An arch with a local minimum of the distance near each end, the first the nearer: a fresh
    // search finds it, a repeated call refines the stored u and stays in the other's basin.
    CNURBS_Curve arch(nullptr);
    curve_test::Build(arch, {0, 0, 0, 1, 1, 1}, 3, {{0, 0, 0, 1}, {5, 10, 0, 1}, {10, 0, 0, 1}});
    auto below = Make({{{4, -1, 0}}});
    below->Analyse.ErrorFromCurve(arch);
    const float nearU = below->get_CUV(0).u;
    const double nearErr = below->get_Err(0);
    EXPECT_LT(nearU, 0.5f);
    EXPECT_NEAR(nearErr, PointDistance(arch.Analyse.ComputePoint(nearU), CPoint3f(4, -1, 0)), 1e-6);
    below->set_CUV(0, CPoint2f(0.95f, -1.0f));
    below->Analyse.ParameteriseFromCurve(arch);
    EXPECT_GT(below->get_CUV(0).u, 0.5f);
    EXPECT_GT(below->get_Err(0), nearErr + 1.0);
    // Another curve searches afresh.
    CNURBS_Curve copy(nullptr);
    copy.Copy(arch);
    below->Analyse.ParameteriseFromCurve(copy);
    EXPECT_EQ(below->get_CUV(0).u, nearU);
}

TEST(PointSetParameterise, FromSpineCurve)
{
    // A straight spine along z and points on a circle of radius 2 about it. The first point (2, 0, 5)
    // gives the reference vector R = z x (2, 0, 5) = +y and the side vector S = z x R = -x.
    CNURBS_Curve spine(nullptr);
    curve_test::Build(spine, {0, 0, 1, 1}, 2, {{0, 0, 0, 1}, {0, 0, 10, 1}});
    auto ps = Make({{{2, 0, 5}, {-2, 0, 5}, {0, 2, 7}, {0, -2, 2}}});
    ps->Analyse.ParameteriseFromSpineCurve(spine);
    const float v[] = {0.25f, 0.75f, 0.5f, 1.0f};
    const float u[] = {0.5f, 0.5f, 0.7f, 0.2f};
    for (int g = 0; g < 4; ++g) {
        EXPECT_NEAR(ps->get_CUV(g).v, v[g], 1e-5f) << g;
        EXPECT_NEAR(ps->get_CUV(g).u, u[g], 1e-4f) << g;
        EXPECT_NEAR(ps->get_Err(g), 2.0, 1e-4) << g;
    }
    // Around the circle v runs once through [0, 1]: below 0.5 on the side vector's side.
    auto ring = Make({{{2, 0, 5}}});
    for (int k = 1; k < 12; ++k) {
        const double t = 2.0 * M_PI * k / 12.0;
        ring->Modify.AddPoint(CPoint3f(static_cast<float>(2 * std::cos(t)), static_cast<float>(2 * std::sin(t)), 5.0f), false);
    }
    ring->Analyse.ParameteriseFromSpineCurve(spine);
    for (int k = 0; k < 12; ++k) {
        const CPoint3f p = ring->get_Pts(k);
        const float vk = ring->get_CUV(k).v;
        EXPECT_GE(vk, 0.0f);
        EXPECT_LE(vk, 1.0f);
        if (std::fabs(p.x) > 1e-3f) {
            EXPECT_EQ(vk < 0.5f, p.x > 0) << k;
        }
    }

    auto empty = Make({});
    EXPECT_EQ(Catch([&] { empty->Analyse.ParameteriseFromSpineCurve(spine); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_FALSE(empty->Cache.IsLastRegisteredCurve(&spine));
}

TEST(PointSetErrors, PointPlaneAndLine)
{
    auto ps = Make({{{0, 0, -2}, {3, 4, 0}}, {{0, 0, 5}}});
    SetStatus(*ps, 0, {0, 5});
    ps->Analyse.ErrorFromPlane(CPlane3f(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1)));
    EXPECT_DOUBLE_EQ(ps->get_Err(0), -2.0);
    EXPECT_DOUBLE_EQ(ps->get_Err(1), 0.0);
    EXPECT_DOUBLE_EQ(ps->get_Err(2), 5.0);
    ps->Analyse.ErrorFromPoint(CPoint3f(0, 0, 0));
    EXPECT_DOUBLE_EQ(ps->get_Err(0), 2.0);
    EXPECT_DOUBLE_EQ(ps->get_Err(1), 5.0);
    ps->Analyse.ErrorFromLine(CLine3f(CPoint3f(0, 0, 1), CPoint3f(3, 0, 0)));
    EXPECT_DOUBLE_EQ(ps->get_Err(0), 3.0);
    EXPECT_DOUBLE_EQ(ps->get_Err(1), 4.0);
    EXPECT_DOUBLE_EQ(ps->get_Err(2), 3.0);
    // The measures leave the points' flags as they were.
    EXPECT_EQ(ps->get_Sta(1), 5);
}

TEST(PointSetErrors, FromLines)
{
    CLineSet lines(nullptr);
    lines.Modify.AddLine(CPoint3f(0, 1, 0), CPoint3f(1, 1, 0));
    lines.Modify.AddLine(CPoint3f(0, -1, 0), CPoint3f(1, -1, 0));
    // Equidistant from both segments, then beyond the first's end, then far from everything.
    auto ps = Make({{{0.5f, 0, 0}, {3, 1, 0}, {0, 50000, 0}}});
    ps->Analyse.ErrorFromLines(lines);
    const CPointSet_Section& s = ps->GetSection(0);
    EXPECT_DOUBLE_EQ(s.get_Err(0), 1.0);
    EXPECT_EQ(s.get_CPt(0), CPoint3f(0.5f, 1, 0));
    EXPECT_DOUBLE_EQ(s.get_Err(1), 2.0);
    EXPECT_EQ(s.get_CPt(1), CPoint3f(1, 1, 0));
    EXPECT_DOUBLE_EQ(s.get_Err(2), std::sqrt(1e9));
    EXPECT_EQ(s.get_CPt(2), CPoint3f(0, 50000, 0));

    auto two = Make({{{0, 0, 0}}, {{1, 1, 1}}});
    const Thrown t = Catch([&] { two->Analyse.ErrorFromLines(lines); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "m_pointSet.GetNumSec()");
    EXPECT_EQ(two->GetSection(0).get_Err(), nullptr);
    EXPECT_EQ(two->GetSection(0).get_CPt(), nullptr);
}

TEST(PointSetErrors, FromPoints)
{
    auto target = Make({{{0, 0, 0}, {10, 0, 0}}, {{4, 0, 0}}});
    auto ps = Make({{{1, 0, 0}, {7, 0, 1}}});
    ps->Analyse.ErrorFromPoints(*target);
    // The target's second section takes no part.
    EXPECT_EQ(ps->get_CPt(0), CPoint3f(0, 0, 0));
    EXPECT_DOUBLE_EQ(ps->get_Err(0), 1.0);
    EXPECT_EQ(ps->get_CPt(1), CPoint3f(10, 0, 0));
    EXPECT_DOUBLE_EQ(ps->get_Err(1), std::sqrt(10.0));

    auto fresh = Make({{{1, 0, 0}}});
    auto noSection = Make({});
    auto emptySection = Make({});
    emptySection->CheckSpace(1, 0, PTS_DATA_PTS);
    ASSERT_EQ(emptySection->GetNumSec(), 1);
    for (CPointSet* empty : {noSection.get(), emptySection.get()}) {
        const Thrown t = Catch([&] { fresh->Analyse.ErrorFromPoints(*empty); });
        EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
        EXPECT_EQ(t.Param(), "pPts");
        EXPECT_EQ(fresh->GetSection(0).get_Err(), nullptr);
    }
    auto two = Make({{{0, 0, 0}}, {{1, 1, 1}}});
    EXPECT_EQ(Catch([&] { two->Analyse.ErrorFromPoints(*target); }).Param(), "m_pointSet.GetNumSec()");
}

TEST(PointSetErrors, FromTriangulation)
{
    CTriangulation mesh(nullptr);
    tri_test::MeshData grid = tri_test::Grid(2, 2, {});
    // An unreferenced vertex right next to the last query point.
    grid.pts.emplace_back(0.7f, 0.2f, 1.0f);
    tri_test::Build(mesh, grid);

    auto ps = Make({{{0.7f, 0.2f, 0}, {0.7f, 0.2f, 2}, {1.5f, 1.2f, -0.5f}, {9, 9, 9}, {0.7f, 0.2f, 0.9f}}});
    CPointSet_Section& s = ps->GetSection(0);
    s.CheckSpace(5, PTS_DATA_IND | PTS_DATA_STA);
    s.set_Ind(3, 42);
    s.set_Sta(3, 3);
    OutputCapture out;
    ps->Analyse.ErrorFromPoint(CPoint3f(0, 0, 100));
    ASSERT_NE(ps->Cache.GetErrorStats(), nullptr);
    out.Clear();
    ps->Analyse.ErrorFromTriangulation(mesh);

    // Inside triangle 0 (the first of square (0, 0)); above it; below triangle 6 (square (1, 1)).
    EXPECT_NEAR(s.get_Err(0), 0.0, 1e-6);
    EXPECT_EQ(s.get_Ind(0), 0);
    EXPECT_NEAR(PointDistance(s.get_CPt(0), CPoint3f(0.7f, 0.2f, 0)), 0.0, 1e-6);
    EXPECT_NEAR(s.get_Err(1), 2.0, 1e-6);
    EXPECT_EQ(s.get_Ind(1), 0);
    EXPECT_NEAR(s.get_Err(2), -0.5, 1e-6);
    EXPECT_EQ(s.get_Ind(2), 6);
    EXPECT_NEAR(PointDistance(s.get_CPt(2), CPoint3f(1.5f, 1.2f, 0)), 0.0, 1e-6);
    // Flagged: error 0, itself, index kept.
    EXPECT_DOUBLE_EQ(s.get_Err(3), 0.0);
    EXPECT_EQ(s.get_CPt(3), CPoint3f(9, 9, 9));
    EXPECT_EQ(s.get_Ind(3), 42);
    EXPECT_EQ(s.get_Sta(3), 3);
    // The nearest vertex is in no triangle: the mesh's nearest triangle is found all the same.
    EXPECT_NEAR(s.get_Err(4), 0.9, 1e-6);
    EXPECT_EQ(s.get_Ind(4), 0);
    // One timing line; a slow machine may also see progress lines.
    EXPECT_EQ(std::count_if(out.shown.begin(), out.shown.end(),
                            [](const std::string& l) { return l.rfind("Time taken for error analysis = ", 0) == 0; }),
              1);
    // The statistics were told of the new errors (the writes themselves sent no notices).
    const CErrorStats* stats = ps->Cache.GetErrorStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_NEAR(stats->GetMaxError(), 2.0, 1e-6);

    // Meshes without triangles or without points are refused before any array is made.
    CTriangulation pointsOnly(nullptr);
    tri_test::Build(pointsOnly, tri_test::MeshData{{{0, 0, 0}, {1, 0, 0}}, {}});
    CTriangulation empty(nullptr);
    auto fresh = Make({{{0, 0, 0}}});
    for (CTriangulation* m : {&pointsOnly, &empty}) {
        EXPECT_EQ(Catch([&] { fresh->Analyse.ErrorFromTriangulation(*m); }).reason, ZPK_INDEX_OUT_OF_RANGE);
        EXPECT_EQ(fresh->GetSection(0).get_Err(), nullptr);
        EXPECT_EQ(fresh->GetSection(0).get_Ind(), nullptr);
    }
}

TEST(PointSetErrors, SignCorrectionAtAnApex)
{
    // Above the top of a pyramid: whichever face the walk ended on, the sign is positive.
    CTriangulation pyramid(nullptr);
    tri_test::Build(pyramid, tri_test::MeshData{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}},
                                                {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}}});
    // Behind the first face but nearest to the apex: the averaged normal picks a face seeing the point.
    const CPoint3f aside(-0.3f, -0.3f, 1.5f);
    ASSERT_LT(CDistance::PointToTriangle(aside, pyramid.get_Tris(0), nullptr, nullptr), 0.0);
    double ds = 0.0;
    const CTriangle* seen = pyramid.Analyse.ComputeClosestTriangleToPointWithCorrectSign(aside, pyramid.get_Tris(0), &ds, nullptr);
    EXPECT_EQ(seen, &pyramid.get_Tris(1));
    EXPECT_GT(ds, 0.0);

    const CPoint3f above(0.0f, 0.0f, 3.0f);
    for (int k = 0; k < 4; ++k) {
        double d = 0.0, a = 0.0;
        const CTriangle* t = pyramid.Analyse.ComputeClosestTriangleToPointWithCorrectSign(above, pyramid.get_Tris(k), &d, &a);
        EXPECT_NEAR(d, 2.0, 1e-6) << k;
        EXPECT_EQ(a, d);
        EXPECT_GT(pyramid.TrisNms[t].z, 0.0f);
    }
    // Over a shared edge of a flat mesh, from above and below.
    CTriangulation flat(nullptr);
    tri_test::Build(flat, tri_test::Grid(1, 1, {}));
    for (float z : {1.0f, -1.0f}) {
        double d = 0.0;
        (void)flat.Analyse.ComputeClosestTriangleToPointWithCorrectSign(CPoint3f(0.5f, 0.5f, z), flat.get_Tris(1), &d,
                                                                         nullptr);
        EXPECT_NEAR(d, z, 1e-6);
    }
    CTriangulation other(nullptr);
    tri_test::Build(other, tri_test::Grid(1, 1, {}));
    EXPECT_EQ(Catch([&] { flat.Analyse.ComputeClosestTriangleToPointWithCorrectSign(above, other.get_Tris(0), nullptr, nullptr); })
                  .reason,
              ZPK_PARAMETER_OUT_OF_RANGE);
}

TEST(PointSetRegistration, RecoversASmallRigidMotion)
{
    // A curved, asymmetric sheet and the same sheet moved by a small rotation and translation.
    std::vector<CPoint3f> sheet;
    for (int j = 0; j <= 20; ++j)
        for (int i = 0; i <= 20; ++i) {
            const float x = 0.5f * i, y = 0.5f * j;
            sheet.emplace_back(x, y, 0.08f * x * x + 0.03f * x * y - 0.05f * y * y);
        }
    auto target = Make({sheet});
    auto ps = Make({sheet});
    CMatrix4 motion;
    motion.RotateAbout(CPoint3f(0.3f, -0.2f, 1.0f), 0.01, CPoint3f(5, 5, 0));
    motion.Translate(0.03, -0.02, 0.015);
    ps->Transform(motion);

    OutputCapture quiet;
    for (int round = 0; round < 30; ++round) {
        ps->Analyse.ErrorFromPoints(*target);
        CMatrix4 step;
        ASSERT_TRUE(ps->Analyse.ComputeTransformationMatrix(&step, 1e9));
        ps->Transform(step);
    }
    double worst = 0.0;
    for (int i = 0; i < ps->GetNumPts(); ++i)
        worst = std::max(worst, PointDistance(ps->get_Pts(i), target->get_Pts(i)));
    EXPECT_LT(worst, 1e-4);
}

} // namespace
