/*
 * Checks that raising and lowering the degree of a NURBS surface keeps its shape, and that refused
 * calls leave the surface as it was. The usual path is to build a weighted surface, keep a copy,
 * change the degree through Modify, then compare orders, counts and knots exactly and the shape by
 * Deviation from the copy. Elevation adds one to the multiplicity of each distinct knot, and the
 * expected counts follow from that. Reduction also reports through debug and warning output, so
 * its tests capture that output and read it as part of the result.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_modify_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace VUZ;
using namespace surface_test;
using vuz_test::Catch;

namespace {

// The weights cycle through 1, 1.25 and 1.5 with (u + v) % 3, so the surface is truly rational and
// a degree change that ignored the weights would alter its shape.
void Wavy(CNURBS_Surface& s, int nu, int nv, int ou, int ov)
{
    Build(
        s, nu, nv, ou, ov, [](int u, int v) { return CPoint3d(u, v, std::sin(u * 1.3) * std::cos(v * 0.7)); },
        [](int u, int v) { return 1.0 + 0.25 * ((u + v) % 3); });
}

} // namespace

TEST(SurfaceDegreeElevation, KnotsCountsAndShape)
{
    // Bilinear patch on {2, 2, 5, 5}: the middle point of each line is the mean of the two.
    CNURBS_Surface s(nullptr);
    Build(s, 2, 2, 2, 2, [](int u, int v) { return CPoint3d(4.0 * u, v, u * v); });
    // The range 2 to 5 shows that elevation works on the knots as they are and does not assume 0
    // to 1.
    SetKnots(s.GetKnotVectorU(), {2, 2, 5, 5});
    s.Modify.ElevateDegreeU();
    EXPECT_EQ(s.GetOrderU(), 3);
    ASSERT_EQ(s.GetNumCtrlU(), 3);
    EXPECT_EQ(s.GetNumCtrlV(), 2);
    EXPECT_EQ(KnotValues(s.GetKnotVectorU()), (std::vector<double>{2, 2, 2, 5, 5, 5}));
    // At v = 1 the line runs from (0, 1, 0) to (4, 1, 1), so its new middle point is (2, 1, 0.5).
    EXPECT_DOUBLE_EQ(s.get_CtrlPts(1, 1).x, 2.0);
    EXPECT_DOUBLE_EQ(s.get_CtrlPts(1, 1).z, 0.5);

    // Order 3 with one interior knot: order 4, the knot doubled, six points per line.
    CNURBS_Surface q(nullptr), q0(nullptr);
    Wavy(q, 4, 3, 3, 2);
    q0.Copy(q);
    q.Modify.ElevateDegreeU();
    // Three distinct knots each gain one: 7 knots become 10, and 10 - 4 = 6 points. 0.5 is exact
    // in float, so plain literals can be compared here.
    EXPECT_EQ(KnotValues(q.GetKnotVectorU()), (std::vector<double>{0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}));
    EXPECT_EQ(q.GetNumCtrlU(), 6);
    EXPECT_LT(Deviation(q, q0), 1e-5);

    // Cubic with a simple interior knot 0.1: quartic, 12 knots, 7 points per line, same shape;
    // the knot comes back through float.
    CNURBS_Surface c(nullptr), c0(nullptr);
    Wavy(c, 5, 4, 4, 3);
    // Replaces the interior knot 0.5 by 0.1, which float cannot hold exactly, so that the rounding
    // of knots becomes visible.
    SetKnots(c.GetKnotVectorU(), {0, 0, 0, 0, 0.1, 1, 1, 1, 1});
    c0.Copy(c);
    c.Modify.ElevateDegreeU();
    EXPECT_EQ(c.GetOrderU(), 5);
    EXPECT_EQ(c.GetNumKnotsU(), 12);
    EXPECT_EQ(c.GetNumCtrlU(), 7);
    // Comparing with the double 0.1 would fail: the expected value has to take the same trip
    // through float.
    EXPECT_EQ(c.GetKnotVectorU()[5], static_cast<double>(0.1f));
    EXPECT_EQ(c.GetKnotVectorU()[6], static_cast<double>(0.1f));
    EXPECT_LT(Deviation(c, c0), 1e-6);
    // The V direction as its twin.
    c.Modify.ElevateDegreeV();
    // V had 4 points of order 3, so 7 knots; three distinct ones make it 10, and 10 - 4 = 6
    // points. c0 predates both elevations, so the bound below covers their summed error.
    EXPECT_EQ(c.GetOrderV(), 4);
    EXPECT_EQ(c.GetNumCtrlV(), 6);
    EXPECT_LT(Deviation(c, c0), 1e-5);
}

// Each refusal has its own reason code: periodic direction, degree too low, or no surface data.
TEST(SurfaceDegreeElevation, Refusals)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Wavy(s, 5, 4, 4, 3);
    s.SetPeriodicInU(true);
    before.Copy(s);
    auto t = Catch([&] { s.Modify.ElevateDegreeU(); });
    EXPECT_EQ(t.reason, ZPK_INVALID_SURFACE);
    EXPECT_TRUE(t.Says("The surface is periodic in U, cannot perform degree elevation."));
    EXPECT_TRUE(SameBits(s, before));
    // The periodic flag blocks its own direction only: U is still flagged, yet V goes from order 3
    // to 4.
    s.Modify.ElevateDegreeV();
    EXPECT_EQ(s.GetOrderV(), 4);

    CNURBS_Surface z(nullptr);
    // Order 1 means degree 0 in U, which is below what elevation accepts.
    Build(z, 3, 3, 1, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
    t = Catch([&] { z.Modify.ElevateDegreeU(); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Degree too low for this operation"));
    EXPECT_EQ(z.GetOrderU(), 1);

    CNURBS_Surface empty(nullptr);
    EXPECT_EQ(Catch([&] { empty.Modify.ElevateDegreeV(); }).reason, ZPK_INVALID_SURFACE);
}

// The common order is the highest in the list: the surface of order 3 is elevated twice to 5,
// while the one already at 5 keeps its 6 points.
TEST(SurfaceDegreeElevation, MakeDegreeUniform)
{
    CZPK_ObjectList<CNURBS_Surface> list;
    auto* a = new CNURBS_Surface(nullptr);
    auto* b = new CNURBS_Surface(nullptr);
    Wavy(*a, 4, 3, 3, 2);
    Wavy(*b, 6, 3, 5, 2);
    list.Add(a, 1);
    // One surface is too few and is refused as an invalid parameter; a null list below gets a
    // different reason but names the same parameter.
    auto t = Catch([&] { CNURBS_Surface_Modify::MakeDegreeUniformU(&list); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Min 2 surface required for this operation"));
    EXPECT_EQ(t.Param(), "pSurfs");
    t = Catch([&] { CNURBS_Surface_Modify::MakeDegreeUniformV(nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "pSurfs");

    list.Add(b, 1);
    CNURBS_Surface a0(nullptr);
    a0.Copy(*a);
    CNURBS_Surface_Modify::MakeDegreeUniformU(&list);
    EXPECT_EQ(a->GetOrderU(), 5);
    EXPECT_EQ(b->GetOrderU(), 5);
    EXPECT_EQ(b->GetNumCtrlU(), 6);
    EXPECT_LT(Deviation(*a, a0), 1e-5);
    // Equal orders: nothing changes.
    CNURBS_Surface b0(nullptr);
    b0.Copy(*b);
    CNURBS_Surface_Modify::MakeDegreeUniformV(&list);
    EXPECT_TRUE(SameBits(*b, b0));
}

// An elevated surface is exactly representable one degree lower, so reduction has to succeed
// without a warning and bring back the old knots and counts.
TEST(SurfaceDegreeReduction, UndoesElevation)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Wavy(s, 4, 3, 3, 2);
    before.Copy(s);
    s.Modify.ElevateDegreeU();
    {
        // The inner block ends the capture before the geometry is compared.
        vuz_test::OutputCapture out;
        s.Modify.ReduceDegreeU();
        EXPECT_TRUE(out.warnings.empty());
        ASSERT_EQ(out.debug.size(), 2u);
        // rfind with position 0 tests for a prefix, so the number after the text, which depends on
        // rounding, is left open.
        EXPECT_EQ(out.debug[0].rfind("new tolerance :", 0), 0u);
        EXPECT_EQ(out.debug[1], "new ctrl points:4");
    }
    EXPECT_EQ(s.GetOrderU(), 3);
    // The doubled 0.5 is single again: each distinct knot loses one, taking 10 knots back to 7.
    EXPECT_EQ(KnotValues(s.GetKnotVectorU()), (std::vector<double>{0, 0, 0, 0.5, 1, 1, 1}));
    EXPECT_LT(Deviation(s, before), 1e-5);

    // k elevations then k reductions, in V.
    CNURBS_Surface c(nullptr), c0(nullptr);
    // In V, 6 points of order 4 have 10 knots, 4 of them distinct. Two elevations give 14 and then
    // 18 knots, so 9 and then 12 points; the reductions must walk back to 6.
    Wavy(c, 4, 6, 3, 4);
    c0.Copy(c);
    for (int k = 0; k < 2; ++k)
        c.Modify.ElevateDegreeV();
    {
        vuz_test::OutputCapture out;
        for (int k = 0; k < 2; ++k)
            c.Modify.ReduceDegreeV();
        EXPECT_TRUE(out.warnings.empty());
    }
    EXPECT_EQ(c.GetOrderV(), 4);
    EXPECT_EQ(c.GetNumCtrlV(), 6);
    EXPECT_LT(Deviation(c, c0), 1e-5);
}

TEST(SurfaceDegreeReduction, BeyondToleranceChangesNothing)
{
    // A single cubic span far from any quadratic; in the second case only the last line is.
    for (bool onlyLast : {false, true}) {
        CNURBS_Surface s(nullptr), before(nullptr);
        // Heights along u are -5, 5, -5, 5. Their third difference is 5 + 15 + 15 + 5 = 40, and a
        // quadratic would need 0. With onlyLast set, the lines v = 0 and v = 1 are flat and
        // reducible, so the failure shows up only at v = 2.
        Build(s, 4, 3, 4, 2, [&](int u, int v) {
            const bool wild = !onlyLast || v == 2;
            return CPoint3d(u, v, wild ? (u % 2 ? 5.0 : -5.0) : 0.0);
        });
        before.Copy(s);
        vuz_test::OutputCapture out;
        s.Modify.ReduceDegreeU();
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0], "Cannot reduce degree, the surface will change its shape beyond tolerance.");
        // Only the tolerance line appears; the count of new points, which a successful reduction
        // prints second, must be absent.
        ASSERT_EQ(out.debug.size(), 1u);
        EXPECT_EQ(out.debug[0].rfind("new tolerance :", 0), 0u);
        // In the second case this proves that no line is written back before the last one has
        // passed.
        EXPECT_TRUE(SameBits(s, before));
    }

    CNURBS_Surface lin(nullptr);
    Build(lin, 3, 3, 2, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
    auto t = Catch([&] { lin.Modify.ReduceDegreeU(); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Degree too low for this operation"));
    // V has order 2 as well, so it is also too low; getting the periodic message shows that this
    // check comes before the one on the degree.
    lin.SetPeriodicInV(true);
    t = Catch([&] { lin.Modify.ReduceDegreeV(); });
    EXPECT_EQ(t.reason, ZPK_INVALID_SURFACE);
    EXPECT_TRUE(t.Says("The surface is periodic in V, cannot perform degree reduction."));
}
