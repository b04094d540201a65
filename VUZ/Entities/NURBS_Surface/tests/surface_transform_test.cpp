/*
 * Builds one asymmetric rational surface, keeps an untouched copy, applies a modifier and compares
 * control nets with that copy. Transform checks undo a move or reach the same result by two
 * routes. Registration checks sample or copy the surface, move it by a known matrix and expect
 * registration to recover it, then repeat the work through point-set calls and require equal
 * results. CartesianDeviation and MatrixDeviation serve checks with a tolerance, while SameNet
 * serves those where the net should be unchanged or match a second route.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_modify_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Types/VUZ_Matrix4.h"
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

// An asymmetric rational bump, so that registration has one answer.
void Bump(CNURBS_Surface& s)
{
    // The weights alternate between 1.0 and 1.1, so a modifier that took the stored homogeneous
    // coordinates for Cartesian ones would give a visibly different net.
    Build(
        s, 6, 5, 4, 3,
        [](int u, int v) {
            // The u * v term breaks the symmetry of the two parabolas: corners (0, 0) and (5, 4)
            // would both have z = 10.6, but the second gets 0.3 * 5 * 4 = 6 more.
            return CPoint3d(u * 1.0, v * 1.2, 0.8 * (u - 2.5) * (u - 2.5) + 1.4 * (v - 2.0) * (v - 2.0) + 0.3 * u * v);
        },
        [](int u, int v) { return 1.0 + 0.1 * ((u + v) % 2); });
}

// The largest difference of the Cartesian control points.
double CartesianDeviation(const CNURBS_Surface& a, const CNURBS_Surface& b)
{
    // The loops take their bounds from a, so b must have at least as many control points in both
    // directions.
    double worst = 0.0;
    for (int j = 0; j < a.GetNumCtrlV(); ++j)
        for (int i = 0; i < a.GetNumCtrlU(); ++i) {
            const CPoint3d p = a.get_CtrlPts(i, j).GetCartesianPt(), q = b.get_CtrlPts(i, j).GetCartesianPt();
            worst = std::max({worst, std::fabs(p.x - q.x), std::fabs(p.y - q.y), std::fabs(p.z - q.z)});
        }
    return worst;
}

// Surface points on an interior grid (their partners never meet the boundary), moved by m.
void Samples(const CNURBS_Surface& s, const CMatrix4& m, CPointSet* out)
{
    // Gives 13 x 13 = 169 points with both parameters running from 0.1 to 0.9; i = 6 gives 0.5.
    for (int i = 0; i <= 12; ++i)
        for (int j = 0; j <= 12; ++j) {
            CPoint3f p = s.Analyse.ComputePointAtUV(0.1 + 0.8 * i / 12.0, 0.1 + 0.8 * j / 12.0, nullptr);
            p *= m;
            out->Modify.AddPoint(p, false);
        }
}

// The largest difference of a single entry, so one tolerance bounds the rotation and the
// translation entries alike.
double MatrixDeviation(const CMatrix4& a, const CMatrix4& b)
{
    double worst = 0.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::fabs(a.m[r][c] - b.m[r][c]));
    return worst;
}

} // namespace

TEST(SurfaceTransforms, MirrorRotateScale)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Bump(s);
    before.Copy(s);
    s.Modify.MirrorX();
    for (int j = 0; j < s.GetNumCtrlV(); ++j)
        for (int i = 0; i < s.GetNumCtrlU(); ++i) {
            const CPoint3d p = s.get_CtrlPts(i, j).GetCartesianPt(), q = before.get_CtrlPts(i, j).GetCartesianPt();
            EXPECT_DOUBLE_EQ(p.x, -q.x);
            EXPECT_DOUBLE_EQ(p.y, q.y);
            EXPECT_DOUBLE_EQ(p.z, q.z);
        }
    // Mirroring is its own inverse. The later comparisons of s with before also depend on this
    // second call.
    s.Modify.MirrorX();
    EXPECT_LT(CartesianDeviation(s, before), 1e-12);

    // From +x to +y about a centre is a quarter turn about +z there.
    const CPoint3f centre(1.5f, -2.0f, 0.25f);
    CNURBS_Surface a(nullptr), b(nullptr);
    a.Copy(before);
    b.Copy(before);
    a.Modify.RotateAbout(CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), centre);
    // 2 * atan(1) is pi / 2, the quarter turn in radians.
    b.Modify.RotateAbout(CPoint3f(0, 0, 1), 2.0 * std::atan(1.0), centre);
    EXPECT_LT(CartesianDeviation(a, b), 1e-5);
    // Without this, two rotations that did nothing would agree with each other and pass.
    EXPECT_GT(CartesianDeviation(a, before), 0.5);

    // Outside the matrix's range: ZPK_PARAMETER_OUT_OF_RANGE as the matrix threw it, nothing moved.
    for (auto call :
         {+[](CNURBS_Surface& t) { t.Modify.ScaleX(2e9); }, +[](CNURBS_Surface& t) { t.Modify.TranslateZ(-2e9); }}) {
        // The unary plus turns both lambdas into plain function pointers of one type, which the
        // braced list needs to deduce its element type.
        auto t = Catch([&] { call(s); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_TRUE(SameNet(s, before));
    }
    s.Modify.Translate(CPoint3f(1, 2, 3));
    EXPECT_NEAR(s.get_CtrlPts(2, 3).GetCartesianPt().z, before.get_CtrlPts(2, 3).GetCartesianPt().z + 3, 1e-6);
    s.Modify.Scale(2, 2, 2);
    // Undoes the two calls above, scale before translation: x = 1 became (1 + 1) * 2 = 4, and now
    // 4 * 0.5 - 1 = 1.
    s.Modify.Transform(CMatrix4().Scale(0.5, 0.5, 0.5).Translate(-1, -2, -3));
    EXPECT_LT(CartesianDeviation(s, before), 1e-6);
}

TEST(SurfaceTransforms, FlipNormals)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Bump(s);
    before.Copy(s);
    CPoint3f n0, n1, n2;
    s.Analyse.ComputePointAtUV(0.3, 0.6, &n0);
    s.Modify.FlipNormals();
    // A flip leaves the control points alone, so comparing nets cannot tell a flipped surface from
    // an unflipped one; the normals have to be evaluated.
    EXPECT_TRUE(SameNet(s, before));
    s.Analyse.ComputePointAtUV(0.3, 0.6, &n1);
    EXPECT_EQ(n1, -n0);
    s.Modify.FlipNormals();
    s.Analyse.ComputePointAtUV(0.3, 0.6, &n2);
    EXPECT_EQ(n2, n0);
    CNURBS_Surface empty(nullptr);
    EXPECT_EQ(Catch([&] { empty.Modify.FlipNormals(); }).reason, ZPK_INVALID_SURFACE);
}

TEST(SurfaceRegistration, RecoversARigidMove)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Bump(s);
    before.Copy(s);
    CMatrix4 move;
    // The turn is small and centred on the middle of the net in x and y (2.5 of 5, 2.4 of 4.8), so
    // each sample starts close to its true partner on the surface.
    move.RotateAbout(CPoint3f(0.3f, 0.2f, 1.0f), 0.01, CPoint3f(2.5f, 2.4f, 2.0f)).Translate(0.03, -0.02, 0.05);
    CPointSet pts(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    Samples(before, move, &pts);
    CPointSet copy(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    copy.Copy(pts);

    vuz_test::OutputCapture quiet;
    CMatrix4 found;
    s.Modify.RegisterToPoints(pts, 30, &found, 1e9);
    // The closest-point search's accuracy bounds how near the registration comes.
    EXPECT_LT(MatrixDeviation(found, move), 5e-3);
    CNURBS_Surface expected(nullptr);
    expected.Copy(before);
    expected.Transform(move);
    EXPECT_LT(CartesianDeviation(s, expected), 5e-3);
    // Exactly the inverse of what the point registration accumulates, applied to the surface.
    CPointSet work(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    work.Copy(pts);
    CMatrix4 accumulated;
    work.Modify.RegisterToSurface(before, 30, &accumulated, 1e9);
    // The point set is moved onto the surface, whereas RegisterToPoints moves the surface onto the
    // points, hence the inverse.
    EXPECT_EQ(found, accumulated.GetInverted());
    CNURBS_Surface applied(nullptr);
    applied.Copy(before);
    applied.Transform(found);
    EXPECT_TRUE(SameNet(s, applied));
    // The given points stay as they were.
    for (int i = 0; i < pts.GetNumPts(); ++i)
        EXPECT_EQ(pts.GetHead()->get_Pts(i), copy.GetHead()->get_Pts(i));

    // The triangulation's vertices give the same registration.
    CTriangulation tri(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    // One triangle is enough, as the registration is expected to depend on the vertices; its
    // corners are pointers into the triangulation's own vertex array.
    tri.CheckSpace(pts.GetNumPts(), 1);
    for (int i = 0; i < pts.GetNumPts(); ++i)
        tri.set_Pts(i, pts.GetHead()->get_Pts(i));
    tri.get_Tris(0).set_pt1(tri.get_Pts() + 0);
    tri.get_Tris(0).set_pt2(tri.get_Pts() + 1);
    tri.get_Tris(0).set_pt3(tri.get_Pts() + 2);
    CNURBS_Surface t(nullptr);
    t.Copy(before);
    CMatrix4 viaTri;
    t.Modify.RegisterToTriangulation(tri, 30, &viaTri, 1e9);
    EXPECT_LT(MatrixDeviation(viaTri, found), 1e-9);

    // No iterations: moved by the identity, the out-matrix the identity; null out-matrix allowed.
    CNURBS_Surface z(nullptr);
    z.Copy(before);
    CMatrix4 m;
    // A wrong entry is planted first, so the check below proves that the out-matrix is written
    // even when no iteration runs.
    m.m[0][3] = 7.0;
    z.Modify.RegisterToPoints(pts, 0, &m, 1e9);
    EXPECT_EQ(m, CMatrix4());
    EXPECT_TRUE(SameNet(z, before));
    z.Modify.RegisterToPoints(pts, 2, nullptr, 1e9);
    EXPECT_GT(CartesianDeviation(z, before), 1e-3);
}

TEST(SurfaceRegistration, OntoAnotherSurface)
{
    CNURBS_Surface s(nullptr), before(nullptr), target(nullptr), target0(nullptr);
    Bump(s);
    before.Copy(s);
    CMatrix4 move;
    move.RotateAbout(CPoint3f(0.3f, 0.2f, 1.0f), 0.01, CPoint3f(2.5f, 2.4f, 2.0f)).Translate(0.03, -0.02, 0.05);
    target.Copy(before);
    target.Transform(move);
    target0.Copy(target);

    vuz_test::OutputCapture quiet;
    CMatrix4 found;
    // Here the surface being moved supplies the points, so the accumulated matrix is used
    // directly, not inverted as with RegisterToPoints.
    s.Modify.RegisterToSurface(target, 30, &found, 1e9);
    EXPECT_LT(MatrixDeviation(found, move), 5e-3);
    EXPECT_LT(CartesianDeviation(s, target), 5e-3);
    EXPECT_TRUE(SameNet(target, target0));
    // Exactly what the registration mesh's points accumulate, applied as it stands.
    CPointSet work(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    before.Extract.RegistrationPointMesh(&work);
    work.Modify.MakeBasic();
    CMatrix4 accumulated;
    work.Modify.RegisterToSurface(target, 30, &accumulated, 1e9);
    EXPECT_EQ(found, accumulated);
    CNURBS_Surface applied(nullptr);
    applied.Copy(before);
    applied.Transform(found);
    EXPECT_TRUE(SameNet(s, applied));

    // Onto itself: the identity up to the closest-point search's accuracy; a null out-matrix still moves; 0 iterations: the identity.
    CNURBS_Surface self(nullptr);
    self.Copy(before);
    CMatrix4 m;
    self.Modify.RegisterToSurface(before, 5, &m, 1e9);
    EXPECT_LT(MatrixDeviation(m, CMatrix4()), 1e-3);
    EXPECT_LT(CartesianDeviation(self, before), 1e-3);
    CNURBS_Surface loose(nullptr);
    loose.Copy(before);
    loose.Modify.RegisterToSurface(target, 2, nullptr, 1e9);
    EXPECT_GT(CartesianDeviation(loose, before), 1e-3);
    CNURBS_Surface z(nullptr);
    z.Copy(before);
    // m still holds the near-identity result from above; the planted 7.0 makes an unwritten matrix
    // show.
    m.m[0][3] = 7.0;
    z.Modify.RegisterToSurface(target, 0, &m, 1e9);
    EXPECT_EQ(m, CMatrix4());
    EXPECT_TRUE(SameNet(z, before));
}

TEST(SurfaceTransforms, MatchEdgePositionOnlyWarns)
{
    CNURBS_Surface s(nullptr), other(nullptr), before(nullptr);
    Bump(s);
    Bump(other);
    before.Copy(s);
    for (CNURBS_Surface* o : {&other, static_cast<CNURBS_Surface*>(nullptr)}) {
        // A fresh capture for each pass, so the comparison below demands exactly one warning per
        // call, for a valid surface and for null.
        vuz_test::OutputCapture out;
        s.Modify.MatchEdgePosition(o);
        EXPECT_EQ(out.warnings, std::vector<std::string>{"MatchEdgePosition is not supported; nothing changed"});
        EXPECT_TRUE(SameNet(s, before));
        EXPECT_TRUE(SameNet(other, before));
    }
}
