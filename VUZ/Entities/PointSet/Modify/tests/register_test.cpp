#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/Modify/tests/modify_fixtures.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

using namespace VUZ;
using namespace modify_test;

namespace {

// A box of points without symmetry: the cuboid's rows with a little noise.
CPointSet Cloud()
{
    CPointSet ps = Loose();
    ps.Create.Cuboid(CPoint3f(-2, -1.5f, -1), CPoint3f(2, 1.5f, 1), 0.5f);
    ps.Modify.AddNoiseXYZ(-0.05f, 0.05f, false);
    return ps;
}

// 1 degree about (1, 2, 3), then (0.02, -0.01, 0.03): small against the spacing.
CMatrix4 SmallMotion()
{
    CMatrix4 T;
    T.Rotate(CPoint3f(1, 2, 3).GetNormalised(), M_PI / 180.0);
    T.Translate(0.02, -0.01, 0.03);
    return T;
}

CMatrix4 Marked()
{
    CMatrix4 m;
    m.Translate(7, 8, 9);
    return m;
}

double MaxDiff(const CMatrix4& a, const CMatrix4& b)
{
    double d = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            d = std::max(d, std::fabs(a.m[i][j] - b.m[i][j]));
    return d;
}

std::vector<CPoint3f> AllPoints(const CPointSet& ps)
{
    std::vector<CPoint3f> out;
    for (int g = 0; g < ps.GetNumPts(); ++g)
        out.push_back(ps.get_Pts(g));
    return out;
}

double MaxDistance(const std::vector<CPoint3f>& a, const std::vector<CPoint3f>& b)
{
    double d = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, PointDistance(a[i], b[i]));
    return d;
}

std::vector<CPoint3f> Moved(const std::vector<CPoint3f>& pts, const CMatrix4& M)
{
    std::vector<CPoint3f> out;
    for (const CPoint3f& p : pts)
        out.push_back(p * M);
    return out;
}

} // namespace

TEST(PointSetRegistration, ToPointsUndoesASmallMotion)
{
    const CPointSet target = Cloud();
    CPointSet moving = Loose();
    moving.Copy(target);
    moving.Transform(SmallMotion());
    const std::vector<CPoint3f> before = AllPoints(moving);

    vuz_test::OutputCapture out;
    CMatrix4 M = Marked();
    moving.Modify.RegisterToPoints(target, 10, &M, 1e9);
    // The matrix carries the moving set onto the target: it undoes the motion.
    EXPECT_LT(MaxDiff(SmallMotion() * M, CMatrix4()), 1e-4);
    EXPECT_LT(MaxDistance(AllPoints(moving), AllPoints(target)), 1e-4);
    EXPECT_LT(MaxDistance(Moved(before, M), AllPoints(moving)), 1e-5);

    ASSERT_EQ(out.debug.size(), 10u);
    for (int r = 0; r < 10; ++r) {
        const std::string head = "Fitting iteration " + std::to_string(r + 1) + " of 10 - duration ";
        EXPECT_EQ(out.debug[r].rfind(head, 0), 0u) << out.debug[r];
        EXPECT_EQ(out.debug[r].substr(out.debug[r].size() - 8), " seconds");
    }
}

TEST(PointSetRegistration, FlaggedPointsMoveButTakeNoPart)
{
    // On the target, flagged twins of the moved points: as partners they would hold the set still.
    CPointSet target = Cloud();
    CPointSet moving = Loose();
    moving.Copy(target);
    moving.Modify.MakeBasic();
    moving.Transform(SmallMotion());
    target.AddSection(*moving.GetHead(), nullptr);
    target.CheckSpace(PTS_DATA_STA);
    CPointSet_Section& twins = *target.GetTail();
    for (int i = 0; i < twins.GetNumPts(); ++i)
        twins.set_Sta(i, 1);

    // On the moving set, flagged points thrown far off: as pairs they would spoil the fit.
    CPointSet_Section& first = *moving.GetHead();
    first.CheckSpace(first.GetNumPts(), PTS_DATA_STA);
    for (int i = 0; i < 5; ++i) {
        first.set_Pts(i, first.get_Pts(i) + CPoint3f(3, 0, 0));
        first.set_Sta(i, 2);
    }
    const std::vector<CPoint3f> before = AllPoints(moving);

    vuz_test::OutputCapture out;
    CMatrix4 M;
    moving.Modify.RegisterToPoints(target, 3, &M, 1e9);
    EXPECT_LT(MaxDiff(SmallMotion() * M, CMatrix4()), 1e-4);
    EXPECT_LT(MaxDistance(Moved(before, M), AllPoints(moving)), 1e-5);
    EXPECT_EQ(moving.GetHead()->get_Sta(0), 2);
}

TEST(PointSetRegistration, ToPointsRoundsAndTooFewPairs)
{
    const CPointSet target = Cloud();
    vuz_test::OutputCapture out;

    // No round: nothing moves, but the matrix starts again as the identity.
    CPointSet still = Loose();
    still.Copy(target);
    still.Transform(SmallMotion());
    const std::vector<CPoint3f> before = AllPoints(still);
    CMatrix4 M = Marked();
    still.Modify.RegisterToPoints(target, 0, &M, 1e9);
    EXPECT_EQ(M, CMatrix4());
    EXPECT_EQ(AllPoints(still), before);
    EXPECT_TRUE(out.debug.empty());

    // Two points never make a fit: every round warns and the matrix stays the identity.
    CPointSet two = Loose();
    AddSection(two, {CPoint3f(0.1f, 0, 0), CPoint3f(1.1f, 0, 0)});
    M = Marked();
    two.Modify.RegisterToPoints(target, 4, &M, 1e9);
    EXPECT_EQ(M, CMatrix4());
    EXPECT_EQ(Points(*two.GetHead()), (std::vector<CPoint3f>{CPoint3f(0.1f, 0, 0), CPoint3f(1.1f, 0, 0)}));
    ASSERT_EQ(out.warnings.size(), 4u);
    EXPECT_EQ(out.warnings[0], "Too few points included for CalcTransformationMatrix(...)");

    // No pair within the maximum distance: the same.
    out.Clear();
    CPointSet far = Loose();
    far.Copy(target);
    far.Transform(CMatrix4().Translate(0, 0, 50));
    far.Modify.RegisterToPoints(target, 2, &M, 1.0);
    EXPECT_EQ(M, CMatrix4());
    EXPECT_EQ(out.warnings.size(), 2u);
}

// The largest distance of the points to the target, as the closest-point step measures it.
double MaxError(const CPointSet& ps)
{
    double e = 0.0;
    for (int g = 0; g < ps.GetNumPts(); ++g)
        e = std::max(e, std::fabs(ps.get_Err(g)));
    return e;
}

TEST(PointSetRegistration, CurveSurfaceAndTriangulationTargets)
{
    // A space curve (a cubic arc), a flat patch and an octahedron; points on each, moved a little.
    CNURBS_Curve bend(nullptr);
    curve_test::Build(bend, {0, 0, 0, 0, 1, 1, 1, 1}, 4,
                      {{0, 0, 0, 1}, {3, 5, 2, 1}, {6, -2, 4, 1}, {10, 3, 1, 1}});
    CNURBS_Surface plane(nullptr);
    surface_test::FlatPatch(plane, 3, 0.0, 10.0, 0.0, 10.0, 0.0);
    CTriangulation solid(nullptr);
    tri_test::Build(solid, tri_test::OctahedronData());

    std::vector<CPoint3f> onCurve, onPlane, onSolid;
    for (int k = 0; k <= 20; ++k)
        onCurve.push_back(bend.Analyse.ComputePoint(k / 20.0));
    for (int k = 1; k < 10; ++k) {
        onPlane.emplace_back(1.0f + k, 2.0f + 0.7f * k, 0.0f);
        onPlane.emplace_back(8.5f - 0.3f * k, 1.0f + k, 0.0f);
    }
    // Inside each face, away from its edges.
    const tri_test::MeshData oct = tri_test::OctahedronData();
    for (const tri_test::Tri& t : oct.tris)
        for (const auto& w : {std::array<float, 3>{0.6f, 0.2f, 0.2f}, std::array<float, 3>{0.2f, 0.5f, 0.3f}})
            onSolid.push_back(oct.pts[t[0]] * w[0] + oct.pts[t[1]] * w[1] + oct.pts[t[2]] * w[2]);

    using Register = std::function<void(CPointSet&, int, CMatrix4*)>;
    struct Case {
        const char* name;
        std::vector<CPoint3f> pts;
        Register reg;
    };
    const std::vector<Case> cases = {
        {"curve", onCurve, [&](CPointSet& p, int r, CMatrix4* m) { p.Modify.RegisterToCurve(bend, r, m, 1e9); }},
        {"surface", onPlane, [&](CPointSet& p, int r, CMatrix4* m) { p.Modify.RegisterToSurface(plane, r, m, 1e9); }},
        {"triangulation", onSolid,
         [&](CPointSet& p, int r, CMatrix4* m) { p.Modify.RegisterToTriangulation(solid, r, m, 1e9); }},
    };
    vuz_test::OutputCapture out;
    CMatrix4 offset;
    offset.Translate(0.03, -0.02, 0.05);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPointSet ps = Loose();
        for (const CPoint3f& p : c.pts)
            ps.Modify.AddPoint(p * offset, false);
        const std::vector<CPoint3f> moved = AllPoints(ps);

        CMatrix4 M = Marked();
        for (int rounds : {0, -1}) {
            c.reg(ps, rounds, &M);
            EXPECT_EQ(M, Marked());
            EXPECT_EQ(AllPoints(ps), moved);
        }
        c.reg(ps, 1, nullptr);
        const double before = MaxError(ps);
        const std::vector<CPoint3f> start = AllPoints(ps);
        c.reg(ps, 8, &M);
        // The matrix carries the points from where they stood before the call onto their places.
        EXPECT_LT(MaxDistance(Moved(start, M), AllPoints(ps)), 1e-5);
        c.reg(ps, 1, nullptr);
        EXPECT_LT(MaxError(ps), 0.5 * before + 1e-4);
    }
}

TEST(PointSetRegistration, CorrespondingPointsByGlobalIndex)
{
    const CPointSet target = Cloud();
    // The same points split into three sections of another layout.
    CPointSet moving = Loose();
    const std::vector<CPoint3f> pts = Moved(AllPoints(target), SmallMotion());
    const size_t third = pts.size() / 3;
    for (size_t i = 0; i < pts.size(); ++i)
        moving.Modify.AddPoint(pts[i], i == 0 || i == third || i == 2 * third);
    ASSERT_EQ(moving.GetNumSec(), 3);

    CMatrix4 M = Marked();
    EXPECT_TRUE(moving.Modify.RegisterToCPoints(target, &M));
    EXPECT_LT(MaxDiff(SmallMotion() * M, CMatrix4()), 1e-4);
    EXPECT_LT(MaxDistance(AllPoints(moving), AllPoints(target)), 1e-4);

    // A different count: refused, nothing moved, the matrix untouched.
    vuz_test::OutputCapture out;
    moving.Modify.RemovePoint(0);
    const std::vector<CPoint3f> before = AllPoints(moving);
    M = Marked();
    EXPECT_FALSE(moving.Modify.RegisterToCPoints(target, &M));
    EXPECT_EQ(M, Marked());
    EXPECT_EQ(AllPoints(moving), before);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0], "Unable to register corresponding points with different point count");

    // Too few points: false, and the identity as the fit.
    CPointSet two = Loose();
    AddSection(two, {A, B});
    CPointSet twoTarget = Loose();
    AddSection(twoTarget, {C, D});
    EXPECT_FALSE(two.Modify.RegisterToCPoints(twoTarget, &M));
    EXPECT_EQ(M, CMatrix4());
}
