/*
 * Compares curves extracted along a fixed parameter with the surface they were taken from. The
 * first test extracts single curves in both directions and evaluates curve and surface at the same
 * parameters. The second collects a wireframe, one curve per distinct knot, into a list. Both also
 * check that extraction leaves the surface unrefined and that a refused call leaves its output as
 * it was.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;
using surface_test::Build;
using vuz_test::Catch;

TEST(SurfaceIsoCurves, CurveAtUIsExact)
{
    CNURBS_Surface s(nullptr);
    // The weights alternate between 1 and 1.5, so a curve that dropped the weights would miss the
    // surface.
    Build(
        s, 4, 4, 4, 4, [](int u, int v) { return CPoint3d(u, v, std::sin(u * 0.9 + v)); },
        [](int u, int v) { return 1.0 + 0.5 * ((u + v) % 2); });
    CNURBS_Curve c(nullptr);
    s.Extract.CurveAtU(0.5, &c);
    ASSERT_EQ(c.GetNumCtrl(), 4);
    ASSERT_EQ(c.GetKnotVector().GetOrder(), 4);
    for (int k = 0; k < 20; ++k) {
        const double v = k / 19.0;
        const CPoint3f d = c.Analyse.ComputePoint(v) - s.Analyse.ComputePointAtUV(0.5, v, nullptr);
        EXPECT_LT(d.Mag(), 1e-5f) << v;
    }
    s.Extract.CurveAtU(0.0, &c);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(c.get_CtrlPts(j).z, s.get_CtrlPts(0, j).z);
    // The excess of 1e-9 vanishes when rounded to float, so the range test has to be made in
    // double. The curve must still hold the column extracted at u = 0.
    const auto t = Catch([&] { s.Extract.CurveAtU(1.0 + 1e-9, &c); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "u_value");
    EXPECT_EQ(c.get_CtrlPts(0).z, s.get_CtrlPts(0, 0).z);
    EXPECT_EQ(Catch([&] { s.Extract.CurveAtV(0.5, nullptr); }).Param(), "pCurvAtV");
    // The surface itself is not refined.
    EXPECT_EQ(s.GetNumKnotsU(), 8);
    s.Extract.CurveAtV(0.3, &c);
    EXPECT_LT((c.Analyse.ComputePoint(0.7) - s.Analyse.ComputePointAtUV(0.7, 0.3, nullptr)).Mag(), 1e-5f);
}

TEST(SurfaceIsoCurves, Wireframes)
{
    struct Case {
        int nu, orderU;
        std::vector<double> knots;
        int curves;
    } cases[] = {{5, 4, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 3}, {3, 2, {0, 0, 1, 2, 2}, 3}};
    // Repeated knots count once: {0, 0, 1, 2, 2} gives curves at 0, 1 and 2.
    for (const Case& k : cases) {
        CNURBS_Surface s(nullptr);
        Build(s, k.nu, 3, k.orderU, 2, [](int u, int v) { return CPoint3d(u, v, u * v); });
        surface_test::SetKnots(s.GetKnotVectorU(), k.knots);
        CZPK_ObjectList<CNURBS_Curve> list(1);
        s.Extract.WireframeCurvesInU(&list);
        ASSERT_EQ(list.Count(), k.curves);
        const double last = k.knots.back();
        EXPECT_LT((list.GetAt(k.curves - 1)->Analyse.ComputePoint(0.5) - s.Analyse.ComputePointAtUV(last, 0.5, nullptr))
                      .Mag(),
                  1e-5f);
        EXPECT_EQ(s.GetNumCtrlU(), k.nu);
    }
    // A collapsed column adds none; degree 0 is refused before anything is made.
    CNURBS_Surface pole(nullptr);
    // Three distinct knots would give three curves, but the column at u = 0 is a single point,
    // which leaves two.
    Build(pole, 3, 3, 2, 2, [](int u, int v) { return u == 0 ? CPoint3d(0, 0, 0) : CPoint3d(u, v, 0); });
    CZPK_ObjectList<CNURBS_Curve> list(1);
    pole.Extract.WireframeCurvesInU(&list);
    EXPECT_EQ(list.Count(), 2);
    CNURBS_Surface flat(nullptr);
    Build(flat, 3, 2, 1, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
    const auto t = Catch([&] { flat.Extract.WireframeCurvesInU(&list); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Degree must be greater than zero"));
    EXPECT_EQ(list.Count(), 2);
}
