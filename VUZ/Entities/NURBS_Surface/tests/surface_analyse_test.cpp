#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;
using surface_test::Build;
using surface_test::FlatPatch;
using vuz_test::Catch;

namespace {

CPointSet* Loose() { return new CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)); }

// A bicubic dome over [0, 3] x [0, 3] with 4 x 4 points and a raised, heavier middle.
void Dome(CNURBS_Surface& s)
{
    Build(
        s, 4, 4, 4, 4,
        [](int u, int v) { return CPoint3d(u, v, (u == 1 || u == 2) && (v == 1 || v == 2) ? 2.0 : 0.0); },
        [](int u, int v) { return (u == 1 || u == 2) && (v == 1 || v == 2) ? 2.0 : 1.0; });
}

} // namespace

TEST(SurfaceAnalyse, PointNormalAndCoefficients)
{
    CNURBS_Surface flat(nullptr);
    FlatPatch(flat, 3, 0.0, 4.0, 0.0, 2.0, 1.0);
    CPoint3f n;
    const CPoint3f p = flat.Analyse.ComputePointAtUV(0.25, 0.5, &n);
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
    EXPECT_NEAR(p.z, 1.0f, 1e-6f);
    EXPECT_EQ(n, CPoint3f(0.0f, 0.0f, 1.0f));
    flat.SetNormalsReversed(true);
    CPoint3f flipped;
    EXPECT_EQ(flat.Analyse.ComputePointAtUV(0.25, 0.5, &flipped), p);
    EXPECT_TRUE(flipped.x == 0.0f && flipped.y == 0.0f && flipped.z == -1.0f);

    CNURBS_Surface dome(nullptr);
    Dome(dome);
    double coef[16];
    int first = -1;
    dome.Analyse.ComputeCoefficiantUnweighted(0.4, 0.7, coef, &first);
    EXPECT_EQ(first, 0);
    // The coefficients times the stored (weighted) points give the surface point.
    double x = 0, y = 0, z = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const CCtrlPoint& c = dome.get_CtrlPts(i, j);
            x += coef[j * 4 + i] * c.x;
            y += coef[j * 4 + i] * c.y;
            z += coef[j * 4 + i] * c.z;
        }
    const CPoint3f q = dome.Analyse.ComputePointAtUV(0.4, 0.7, nullptr);
    EXPECT_NEAR(x, q.x, 1e-5);
    EXPECT_NEAR(y, q.y, 1e-5);
    EXPECT_NEAR(z, q.z, 1e-5);

    const auto outside = Catch([&] { dome.Analyse.ComputePointAtUV(1.0 + 2e-6, 0.5, nullptr); });
    EXPECT_EQ(outside.reason, ZPK_INVALID_PARAMETER);
    CNURBS_Surface empty(nullptr);
    EXPECT_EQ(Catch([&] { empty.Analyse.ComputePointAtUV(0, 0, nullptr); }).reason, ZPK_INVALID_SURFACE);
}

TEST(SurfaceAnalyse, ClosestParametersStayInTheDomain)
{
    CNURBS_Surface dome(nullptr);
    Dome(dome);
    const CPoint3f target = dome.Analyse.ComputePointAtUV(0.3, 0.8, nullptr);
    const CPoint2f uv = dome.Analyse.ComputeClosestUV(target + CPoint3f(0.0f, 0.0f, 0.01f), CPoint2f(0.5f, 0.5f));
    EXPECT_NEAR(uv.u, 0.3f, 0.01f);
    EXPECT_NEAR(uv.v, 0.8f, 0.01f);

    // Far beyond a corner: the corner itself, never outside the rectangle.
    const CPoint2f corner = dome.Analyse.ComputeClosestUV(CPoint3f(-50.0f, 60.0f, 0.0f), CPoint2f(0.5f, 0.5f));
    EXPECT_GE(corner.u, 0.0f);
    EXPECT_LE(corner.v, 1.0f);
    EXPECT_NEAR(corner.u, 0.0f, 1e-3f);
    EXPECT_NEAR(corner.v, 1.0f, 1e-3f);

    // From the nearest registration sample: the same answer with and without a hint.
    int hint = -1;
    const CPoint2f a = dome.Analyse.ComputeClosestUV(target);
    const CPoint2f b = dome.Analyse.ComputeClosestUV(target, &hint);
    EXPECT_EQ(a.u, b.u);
    EXPECT_EQ(a.v, b.v);
    EXPECT_GE(hint, 0);
    EXPECT_NEAR(a.u, 0.3f, 0.01f);
    EXPECT_NEAR(a.v, 0.8f, 0.01f);
}

TEST(SurfaceAnalyse, ChordalStepSearch)
{
    CNURBS_Surface flat(nullptr);
    FlatPatch(flat, 2, 0.0, 8.0, 0.0, 8.0, 0.0);
    // A chord of 8 with spacing 1: halved twice, accepted at a chord of 2.
    double eu = 1.0, ev = 0.0;
    flat.Analyse.ComputeClosestPointWithinTol(0.01, 0.0, 0.0, &eu, &ev, 1.0);
    EXPECT_DOUBLE_EQ(eu, 0.25);
    EXPECT_DOUBLE_EQ(ev, 0.0);
    double su = 0.5, sv = 0.5;
    flat.Analyse.ComputeClosestPointWithinTol(0.01, 0.5, 0.5, &su, &sv, 1.0);
    EXPECT_EQ(su, 0.5); // the end at the start is accepted at once

    const struct {
        double tol, spacing, end;
        EZPKExceptionReason reason;
        const char* param;
    } bad[] = {{0.0, 1.0, 1.0, ZPK_INVALID_PARAMETER, "tol"},
               {0.01, -1.0, 1.0, ZPK_INVALID_PARAMETER, "min_dist_between_two_pts"},
               {0.01, 1.0, 1.5, ZPK_PARAMETER_OUT_OF_RANGE, "*pEndU"}};
    for (const auto& k : bad) {
        double u = k.end, v = 0.0;
        const auto t = Catch([&] { flat.Analyse.ComputeClosestPointWithinTol(k.tol, 0.0, 0.0, &u, &v, k.spacing); });
        EXPECT_EQ(t.reason, k.reason) << k.param;
        EXPECT_EQ(t.Param(), k.param);
    }
}

TEST(SurfaceExtract, KnotBasedMesh)
{
    CNURBS_Surface s(nullptr);
    // Cubic in u over two spans (knots 0 0 0 0 .5 1 1 1 1), quadratic in v over one span.
    Build(s, 5, 3, 4, 3, [](int u, int v) { return CPoint3d(u, v, 0.1 * u * v); });
    CPointSet* mesh = Loose();
    s.Extract.PointMesh_KnotBased(2, 3, mesh, true);
    ASSERT_EQ(mesh->GetNumSec(), 3);
    const CPointSet_Section& row = mesh->GetSection(1);
    ASSERT_EQ(row.GetNumPts(), 4);
    const float us[4] = {0.5f / 3, 1.0f / 3, 0.5f + 0.5f / 3, 0.5f + 1.0f / 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(row.get_CUV(i).u, us[i]) << i;
        EXPECT_FLOAT_EQ(row.get_CUV(i).v, 0.5f);
        CPoint3f n;
        EXPECT_EQ(row.get_Pts(i), s.Analyse.ComputePointAtUV(row.get_CUV(i).u, row.get_CUV(i).v, &n));
        EXPECT_EQ(row.get_Nms(i), n);
    }
    // None in u leaves the set as it was; none in v empties it.
    s.Extract.PointMesh_KnotBased(0, 3, mesh, true);
    EXPECT_EQ(mesh->GetNumSec(), 3);
    s.Extract.PointMesh_KnotBased(1, 0, mesh, true);
    EXPECT_EQ(mesh->GetNumSec(), 0);
    EXPECT_EQ(Catch([&] { s.Extract.PointMesh_KnotBased(1, 1, nullptr, true); }).Param(), "pExtractedPtMesh");
    delete mesh;
}

TEST(SurfaceExtract, CurvatureMeshOfAFlatPatch)
{
    CNURBS_Surface flat(nullptr);
    FlatPatch(flat, 2, 0.0, 8.0, 0.0, 4.0, 0.0);
    CPointSet* mesh = Loose();
    // Large spacings: corners, edge midpoints and the centre.
    flat.Extract.PointMesh_Curvature(0.001f, 1e9f, 1e9f, mesh, 0, 100, 0, 100, true);
    ASSERT_EQ(mesh->GetNumSec(), 3);
    ASSERT_EQ(mesh->GetSection(0).GetNumPts(), 3);
    EXPECT_EQ(mesh->GetSection(2).get_Pts(2), CPoint3f(8.0f, 4.0f, 0.0f));
    EXPECT_EQ(mesh->GetSection(1).get_CUV(1).u, 0.5f);

    // A spacing of 1 in u: no half chord longer than 1, so steps of 2 in x.
    flat.Extract.PointMesh_Curvature(0.001f, 1.0f, 1e9f, mesh, 0, 100, 0, 100, true);
    EXPECT_EQ(mesh->GetSection(0).GetNumPts(), 5);
    EXPECT_EQ(mesh->GetNumSec(), 3);

    // Half the range in u, sections along v with the other flag.
    flat.Extract.PointMesh_Curvature(0.001f, 1e9f, 1e9f, mesh, 50, 100, 0, 100, false);
    ASSERT_EQ(mesh->GetNumSec(), 3);
    EXPECT_EQ(mesh->GetSection(0).get_CUV(0).u, 0.5f);
    EXPECT_EQ(mesh->GetSection(0).get_CUV(2).v, 1.0f);

    EXPECT_EQ(Catch([&] { flat.Extract.PointMesh_Curvature(0.001f, 1, 1, mesh, 0, 101, 0, 100, true); }).Param(),
              "area_to_use_max_u");
    const auto zero = Catch([&] { flat.Extract.PointMesh_Curvature(0.0f, 1, 1, mesh, 0, 100, 0, 100, true); });
    EXPECT_EQ(zero.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(zero.Says("chordal_tolerance, min_pt_spacing_u, min_pt_spacing_v should not be zero"));
    delete mesh;
}

TEST(SurfaceExtract, KnotLines)
{
    CNURBS_Surface s(nullptr);
    Build(s, 5, 3, 4, 3, [](int u, int v) { return CPoint3d(u, v, 0.1 * u * v); });
    CPointSet* lines = Loose();
    s.Extract.KnotLinePointMesh(0.01f, lines, true);
    // Knot lines of u at 0, 0.5 and 1, each sampled along v.
    ASSERT_EQ(lines->GetNumSec(), 3);
    for (int k = 0; k < 3; ++k) {
        const CPointSet_Section& line = lines->GetSection(k);
        EXPECT_EQ(line.get_CUV(0).u, 0.5f * k);
        EXPECT_EQ(line.get_CUV(0).v, 0.0f);
        EXPECT_EQ(line.get_CUV(line.GetNumPts() - 1).v, 1.0f);
    }
    s.Extract.KnotLinePointMesh(0.01f, lines, false);
    EXPECT_EQ(lines->GetNumSec(), 2); // one span in v
    const auto zero = Catch([&] { s.Extract.KnotLinePointMesh(0.0f, lines, true); });
    EXPECT_TRUE(zero.Says("chordal_tolerance should not be zero"));

    // A domain end that single precision rounds upwards (0.1f > 0.1) is still sampled.
    CNURBS_Surface tenth(nullptr);
    FlatPatch(tenth, 2, 0.0, 1.0, 0.0, 1.0, 0.0);
    surface_test::SetKnots(tenth.GetKnotVectorU(), {0, 0, 0.1, 0.1});
    tenth.Extract.KnotLinePointMesh(0.01f, lines, false);
    ASSERT_EQ(lines->GetNumSec(), 2);
    const CPointSet_Section& line = lines->GetSection(0);
    EXPECT_EQ(line.get_CUV(line.GetNumPts() - 1).u, 0.1f);
    EXPECT_EQ(line.get_Pts(line.GetNumPts() - 1).x, 1.0f);
    delete lines;
}
