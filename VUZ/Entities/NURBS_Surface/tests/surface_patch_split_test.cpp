// Cached-mesh copies, the render triangulation, patches, splits, plane sections and the area.
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Entities/tests/entities_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace surface_patch_split_test {

using namespace VUZ;
using surface_test::Build;
using surface_test::Loose;
using vuz_test::Catch;

namespace {

// A curved, slightly rational bicubic single span over [0, 1]^2.
void CurvedBicubic(CNURBS_Surface& s, bool rational = false)
{
    // Four points of order 4 give a single span without interior knots. When rational is set, one
    // weight of 2 at (1, 2) is enough to make the surface truly rational.
    Build(
        s, 4, 4, 4, 4,
        [](int u, int v) { return CPoint3d(u, v, 0.3 * (u - 1.5) * (u - 1.5) - 0.2 * v * v + 0.1 * u * v); },
        [rational](int u, int v) { return rational && u == 1 && v == 2 ? 2.0 : 1.0; });
}

// A failed count assertion leaves just this helper, which keeps the loop from reading past the
// expected list; the calling test goes on.
void ExpectKnots(const CNURBS_KnotVector& k, const std::vector<double>& expected)
{
    ASSERT_EQ(k.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < k.Count(); ++i)
        EXPECT_NEAR(k[i], expected[static_cast<std::size_t>(i)], 1e-7) << i;
}

// Compares points, normals and surface parameters exactly, since a copy must not recompute
// anything. The sizes are asserted first so that the index is valid in both sets.
void ExpectSameSets(const CPointSet& a, const CPointSet& b)
{
    ASSERT_EQ(a.GetNumSec(), b.GetNumSec());
    for (int s = 0; s < a.GetNumSec(); ++s) {
        const CPointSet_Section &x = a.GetSection(s), &y = b.GetSection(s);
        ASSERT_EQ(x.GetNumPts(), y.GetNumPts());
        ASSERT_NE(x.get_Nms(), nullptr);
        ASSERT_NE(x.get_CUV(), nullptr);
        for (int i = 0; i < x.GetNumPts(); ++i) {
            EXPECT_EQ(x.get_Pts(i), y.get_Pts(i));
            EXPECT_EQ(x.get_Nms(i), y.get_Nms(i));
            EXPECT_EQ(x.get_CUV(i), y.get_CUV(i));
        }
    }
}

// Both surfaces are evaluated at the same (u, v), so a result near zero means that the parameters
// agree as well as the shape.
double Dist(const CNURBS_Surface& a, const CNURBS_Surface& b, double u, double v)
{
    return PointDistance(a.Analyse.ComputePointAtUV(u, v, nullptr), b.Analyse.ComputePointAtUV(u, v, nullptr));
}

} // namespace

TEST(SurfaceCachedMeshes, CopiesOfTheCacheItems)
{
    CNURBS_Surface s(nullptr);
    CurvedBicubic(s);
    CPointSet named; // a model point set: its name stays
    const std::string name = entities_test::Str(named.GetName());
    s.Extract.RegistrationPointMesh(&named);
    EXPECT_EQ(entities_test::Str(named.GetName()), name);
    // The set is compared with the cache item itself, so the extraction has to be a full copy of
    // it, normals and parameters included.
    ExpectSameSets(named, *s.Cache.GetRegistrationMesh());
    EXPECT_EQ(named.GetNumSec(), 1);
    EXPECT_EQ(named.GetNumPts(), 9);

    auto knots = Loose<CPointSet>();
    s.Extract.KnotLinesInU(knots.get());
    ExpectSameSets(*knots, *s.Cache.GetKnotLinesU());
    // The output is used again without being emptied. The section count would differ if the call
    // added to the U lines instead of replacing them.
    s.Extract.KnotLinesInV(knots.get());
    ExpectSameSets(*knots, *s.Cache.GetKnotLinesV());

    auto a = Loose<CPointSet>(), b = Loose<CPointSet>();
    s.Extract.RenderingPointMesh(a.get());
    s.Extract.RenderingPointMesh(b.get());
    ExpectSameSets(*a, *b);
    // The same pointer comes back twice, so an unchanged surface hands out its existing mesh
    // rather than building another.
    EXPECT_EQ(s.Extract.GetRenderMesh(), s.Extract.GetRenderMesh());
    ExpectSameSets(*a, *s.Extract.GetRenderMesh());

    struct Case {
        std::function<void()> call;
        EZPKExceptionReason reason;
        const char* param;
    };
    // The lambdas capture the surface by reference and run later inside Catch, which lets one loop
    // check calls to different methods.
    const Case cases[] = {
        {[&] { s.Extract.RegistrationPointMesh(nullptr); }, ZPK_NULL_PARAMETER, "pExtractedPtMesh"},
        {[&] { s.Extract.RenderingPointMesh(nullptr); }, ZPK_NULL_PARAMETER, "pExtractedPtMesh"},
        {[&] { s.Extract.KnotLinesInU(nullptr); }, ZPK_NULL_PARAMETER, "pKnotLinesU"},
        {[&] { s.Extract.KnotLinesInV(nullptr); }, ZPK_NULL_PARAMETER, "pKnotLinesV"},
        {[&] { s.Extract.Triangulation(nullptr); }, ZPK_NULL_PARAMETER, "pExtractedTris"},
    };
    for (const Case& c : cases) {
        const auto t = Catch(c.call);
        EXPECT_TRUE(t.thrown);
        EXPECT_EQ(t.reason, c.reason);
        EXPECT_EQ(t.Param(), c.param);
    }
    CNURBS_Surface empty(nullptr);
    const std::size_t before = named.GetNumPts();
    // An empty surface is refused before the output is cleared, so the earlier mesh keeps its
    // points.
    EXPECT_EQ(Catch([&] { empty.Extract.RegistrationPointMesh(&named); }).reason, ZPK_INVALID_SURFACE);
    EXPECT_EQ(static_cast<std::size_t>(named.GetNumPts()), before);
}

TEST(SurfaceCachedMeshes, TriangulationOfTheRenderMesh)
{
    CNURBS_Surface s(nullptr);
    CurvedBicubic(s);
    const CPointSet* mesh = s.Extract.GetRenderMesh();
    // Sections are the rows of the grid and their points the columns. The first section's size
    // stands for all the rows, and the point count asserted below confirms it.
    const int R = mesh->GetNumSec(), C = mesh->GetSection(0).GetNumPts();
    ASSERT_GE(R, 2);
    ASSERT_GE(C, 2);
    auto tris = Loose<CTriangulation>();
    s.Extract.Triangulation(tris.get());
    ASSERT_EQ(tris->GetNumPts(), R * C);
    // Each grid cell is cut into two triangles: a 3 x 5 mesh has 15 points and 2 * 2 * 4 = 16
    // triangles.
    ASSERT_EQ(tris->GetNumTris(), 2 * (R - 1) * (C - 1));
    // Triangles refer to their corners by pointers into the triangulation's own point array, so
    // subtracting the start of that array gives the index. A pointer into the source mesh would
    // give a meaningless number.
    auto index = [&](const CPoint3f* p) { return static_cast<int>(p - tris->get_Pts()); };
    // Point (row, column) has index row * C + column. The first cell is split along the diagonal
    // from 1 to C, and both triangles run round it in the same sense, which keeps their normals on
    // one side.
    const CTriangle& t0 = tris->get_Tris(0);
    const CTriangle& t1 = tris->get_Tris(1);
    EXPECT_EQ(index(t0.get_pt1()), 0);
    EXPECT_EQ(index(t0.get_pt2()), 1);
    EXPECT_EQ(index(t0.get_pt3()), C);
    EXPECT_EQ(index(t1.get_pt1()), C);
    EXPECT_EQ(index(t1.get_pt2()), 1);
    EXPECT_EQ(index(t1.get_pt3()), C + 1);
}

TEST(SurfacePatchExtract, PatchIsExact)
{
    CNURBS_Surface s(nullptr);
    CurvedBicubic(s, true);
    auto out = Loose<CNURBS_Surface>();

    // With the full domain as the patch nothing needs to be cut, so the coordinates and weights
    // must match exactly, not just closely.
    s.Extract.Patch(0, 1, 0, 1, out.get());
    ExpectKnots(out->GetKnotVectorU(), {0, 0, 0, 0, 1, 1, 1, 1});
    ASSERT_EQ(out->GetNumCtrlU(), 4);
    ASSERT_EQ(out->GetNumCtrlV(), 4);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const CCtrlPoint &p = out->get_CtrlPts(i, j), &q = s.get_CtrlPts(i, j);
            EXPECT_EQ(p.x, q.x);
            EXPECT_EQ(p.w, q.w);
        }
    EXPECT_EQ(out->IsNonRational(), s.IsNonRational());

    // A narrower patch keeps the parameters of its source: the knots run from 0.25 to 0.75 and are
    // not rescaled to 0..1. That is why Dist can use the same (u, v) on both surfaces.
    s.Extract.Patch(0.25, 0.75, 0, 1, out.get());
    ASSERT_EQ(out->GetNumCtrlU(), 4);
    ASSERT_EQ(out->GetNumCtrlV(), 4);
    ExpectKnots(out->GetKnotVectorU(), {0.25, 0.25, 0.25, 0.25, 0.75, 0.75, 0.75, 0.75});
    ExpectKnots(out->GetKnotVectorV(), {0, 0, 0, 0, 1, 1, 1, 1});
    for (double u : {0.25, 0.4, 0.6, 0.75})
        for (double v : {0.0, 0.3, 1.0})
            EXPECT_LT(Dist(s, *out, u, v), 1e-5) << u << ", " << v;

    // An interior boundary in both directions of a two-span surface.
    CNURBS_Surface two(nullptr);
    // Five points of order 4 need nine knots, which leaves one interior knot at 0.5 in each
    // direction.
    Build(two, 5, 5, 4, 4, [](int u, int v) { return CPoint3d(u, v, std::sin(u + 0.5 * v)); });
    // The two ranges cover different cases. In u the patch ends right on the knot 0.5, which must
    // become a fourfold end and not be counted twice. In v the range runs across 0.5, which stays
    // as a single interior knot, so there are 9 knots and 5 rows.
    two.Extract.Patch(0.1, 0.5, 0.3, 0.9, out.get());
    ExpectKnots(out->GetKnotVectorU(), {0.1, 0.1, 0.1, 0.1, 0.5, 0.5, 0.5, 0.5});
    ExpectKnots(out->GetKnotVectorV(), {0.3, 0.3, 0.3, 0.3, 0.5, 0.9, 0.9, 0.9, 0.9});
    for (double u : {0.1, 0.3, 0.5})
        for (double v : {0.3, 0.45, 0.7, 0.9})
            EXPECT_LT(Dist(two, *out, u, v), 1e-5) << u << ", " << v;
}

// The empty derived class gives the suite a name of its own while it keeps the fixture's set-up
// and tear-down.
class SurfacePatchOutput : public entities_test::RecycleLayerFixture {};

TEST_F(SurfacePatchOutput, KeepsOnlyItsNameAndRefusalsTouchNothing)
{
    CNURBS_Surface s(nullptr);
    CurvedBicubic(s);
    CNURBS_Surface out; // a model surface on the current layer
    out.SetNormalsReversed(true);
    const std::string name = entities_test::Str(out.GetName());
    ASSERT_NE(out.GetLayer(), nullptr);
    // The output takes over the state of a fresh patch: it leaves its layer and loses the reversed
    // normals set above. Its name is the part that survives.
    s.Extract.Patch(0.2, 0.8, 0.1, 0.9, &out);
    EXPECT_EQ(entities_test::Str(out.GetName()), name);
    EXPECT_EQ(out.GetLayer(), nullptr);
    EXPECT_FALSE(out.IsNormalsReversed());

    struct Case {
        double us, ue, vs, ve;
        EZPKExceptionReason reason;
        const char* param;
        const char* says;
    };
    // The range checks name the offending bound. When the bounds are merely in the wrong order or
    // equal, as with 0.5 and 0.5, no single parameter is to blame and the name is empty.
    const Case cases[] = {
        {-0.1, 0.5, 0, 1, ZPK_PARAMETER_OUT_OF_RANGE, "u_start", "Parameter out of range"},
        {0, 1.1, 0, 1, ZPK_PARAMETER_OUT_OF_RANGE, "u_end", "Parameter out of range"},
        {0.5, 0.5, 0, 1, ZPK_INVALID_PARAMETER, "", "u_start should be less than u_end"},
        {0, 1, -1, 1, ZPK_PARAMETER_OUT_OF_RANGE, "v_start", "Parameter out of range"},
        {0, 1, 0, 2, ZPK_PARAMETER_OUT_OF_RANGE, "v_end", "Parameter out of range"},
        {0, 1, 0.7, 0.2, ZPK_INVALID_PARAMETER, "", "v_start should be less than v_end"},
    };
    // The patch extracted above serves as a witness: its first knot, at the start value 0.2, would
    // change if a refused call wrote to the output.
    const int nu = out.GetNumCtrlU();
    const double k0 = out.GetKnotVectorU()[0];
    for (const Case& c : cases) {
        const auto t = Catch([&] { s.Extract.Patch(c.us, c.ue, c.vs, c.ve, &out); });
        EXPECT_EQ(t.reason, c.reason) << c.says;
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_TRUE(t.Says(c.says));
    }
    EXPECT_EQ(out.GetNumCtrlU(), nu);
    EXPECT_EQ(out.GetKnotVectorU()[0], k0);
    EXPECT_EQ(Catch([&] { s.Extract.Patch(0, 1, 0, 1, nullptr); }).Param(), "pExtractedSurf");
    // Extraction works without altering its source, which still has its single span and no
    // inserted knots.
    EXPECT_EQ(s.GetNumCtrlU(), 4);
    ExpectKnots(s.GetKnotVectorU(), {0, 0, 0, 0, 1, 1, 1, 1});
}

TEST(SurfaceSplit, SplitsMeetExactly)
{
    CNURBS_Surface s(nullptr);
    CurvedBicubic(s, true);
    CNURBS_Surface below(nullptr), above(nullptr);
    // Set beforehand to show that a split resets the flag on an output that already carries one.
    below.SetNormalsReversed(true);
    // The two halves share the knot 0.5 as a fourfold end and keep the parameters of the parent,
    // so each can be compared with it directly.
    s.Segment.SplitAtU(0.5, &below, &above);
    EXPECT_FALSE(below.IsNormalsReversed());
    ExpectKnots(below.GetKnotVectorU(), {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5});
    ExpectKnots(above.GetKnotVectorU(), {0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1});
    ASSERT_EQ(below.GetNumCtrlU(), 4);
    ASSERT_EQ(above.GetNumCtrlU(), 4);
    EXPECT_EQ(below.IsNonRational(), s.IsNonRational());
    for (double v : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        const CPoint3f a = below.Analyse.ComputePointAtUV(0.5, v, nullptr);
        const CPoint3f b = above.Analyse.ComputePointAtUV(0.5, v, nullptr);
        // No tolerance here: both halves must end in the same boundary points, or a gap would open
        // along the cut. The comparison with the parent just below allows for rounding.
        EXPECT_EQ(a, b) << v;
        EXPECT_LT(Dist(s, below, 0.5, v), 1e-5);
    }
    for (double u : {0.0, 0.2, 0.45})
        EXPECT_LT(Dist(s, below, u, 0.3), 1e-5) << u;
    for (double u : {0.55, 0.8, 1.0})
        EXPECT_LT(Dist(s, above, u, 0.3), 1e-5) << u;

    // The outputs still hold the halves of the U split and are overwritten. The cut is off centre,
    // so swapped halves or a cut fixed at the middle would show in the knots.
    s.Segment.SplitAtV(0.25, &below, &above);
    ExpectKnots(below.GetKnotVectorV(), {0, 0, 0, 0, 0.25, 0.25, 0.25, 0.25});
    ExpectKnots(above.GetKnotVectorV(), {0.25, 0.25, 0.25, 0.25, 1, 1, 1, 1});
    // A cut in v leaves the u knots as they were.
    ExpectKnots(above.GetKnotVectorU(), {0, 0, 0, 0, 1, 1, 1, 1});
    for (double u : {0.0, 0.3, 1.0})
        EXPECT_EQ(below.Analyse.ComputePointAtUV(u, 0.25, nullptr), above.Analyse.ComputePointAtUV(u, 0.25, nullptr));
    EXPECT_LT(Dist(s, above, 0.6, 0.7), 1e-5);
}

TEST(SurfaceSplit, RefusalsComeBeforeTheOutputs)
{
    CNURBS_Surface s(nullptr);
    CurvedBicubic(s);
    CNURBS_Surface below(nullptr), above(nullptr);
    // Fills both outputs with a valid split first, so that the knot checks after the loop can show
    // that no refused call touched them.
    s.Segment.SplitAtU(0.5, &below, &above);
    struct Case {
        std::function<void()> call;
        EZPKExceptionReason reason;
        const char* param;
    };
    // The ends of the domain are refused like values outside it, because a cut there would leave
    // one half without any extent. In the null cases the other output is valid, and it too must
    // stay unchanged.
    const Case cases[] = {
        {[&] { s.Segment.SplitAtU(0.0, &below, &above); }, ZPK_PARAMETER_OUT_OF_RANGE, "u_value"},
        {[&] { s.Segment.SplitAtU(1.0, &below, &above); }, ZPK_PARAMETER_OUT_OF_RANGE, "u_value"},
        {[&] { s.Segment.SplitAtU(1.5, &below, &above); }, ZPK_PARAMETER_OUT_OF_RANGE, "u_value"},
        {[&] { s.Segment.SplitAtV(0.0, &below, &above); }, ZPK_PARAMETER_OUT_OF_RANGE, "v_value"},
        {[&] { s.Segment.SplitAtU(0.5, nullptr, &above); }, ZPK_NULL_PARAMETER, "pSurfBelowU"},
        {[&] { s.Segment.SplitAtU(0.5, &below, nullptr); }, ZPK_NULL_PARAMETER, "pSurfAboveU"},
        {[&] { s.Segment.SplitAtV(0.5, nullptr, &above); }, ZPK_NULL_PARAMETER, "pSurfBelowV"},
        {[&] { s.Segment.SplitAtV(0.5, &below, nullptr); }, ZPK_NULL_PARAMETER, "pSurfAboveV"},
    };
    for (const Case& c : cases) {
        const auto t = Catch(c.call);
        EXPECT_EQ(t.reason, c.reason) << c.param;
        EXPECT_EQ(t.Param(), c.param);
    }
    ExpectKnots(below.GetKnotVectorU(), {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5});
    ExpectKnots(above.GetKnotVectorU(), {0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1});

    // Just the flag is set; the knots and the net stay as they are, which is enough for the split
    // in u to be refused.
    s.SetPeriodicInU(true);
    const auto t = Catch([&] { s.Segment.SplitAtU(0.5, &below, &above); });
    EXPECT_EQ(t.reason, ZPK_INVALID_SURFACE);
    EXPECT_TRUE(t.Says("The surface is periodic in u"));
    s.Segment.SplitAtV(0.5, &below, &above); // still splits the other way
    // The direction that was not cut hands its periodic flag on to the output.
    EXPECT_TRUE(below.IsPeriodicInU());
    EXPECT_FALSE(below.IsPeriodicInV());
}

TEST(SurfaceSection, PlaneSectionOfAFlatSurface)
{
    CNURBS_Surface s(nullptr);
    surface_test::FlatPatch(s, 2, 0, 10, 0, 10, 0);
    // The plane goes through (5, 5, 0) with its normal along x, so the section must lie at x = 5.
    CPlane3f plane(CPoint3f(5, 5, 0), CPoint3f(1, 0, 0));
    auto out = Loose<CPointSet>();
    s.Extract.CrossSection(plane, 0.5f, 0.01f, out.get());
    ASSERT_EQ(out->GetNumSec(), 1);
    const CPointSet_Section& line = out->GetSection(0);
    ASSERT_GE(line.GetNumPts(), 20);
    for (int i = 0; i < line.GetNumPts(); ++i) {
        EXPECT_NEAR(line.get_Pts(i).x, 5.0f, 1e-3);
        EXPECT_NEAR(line.get_Pts(i).z, 0.0f, 1e-3);
        if (i > 0) {
            // The spacing is an upper limit for neighbouring points, not an exact step. The small
            // addition allows for float rounding.
            EXPECT_LE(PointDistance(line.get_Pts(i), line.get_Pts(i - 1)), 0.5f + 1e-4);
        }
    }

    // A spacing of zero could never step along the section, so it is refused, and the section from
    // the earlier call remains in the output.
    const auto t = Catch([&] { s.Extract.CrossSection(plane, 0.0f, 0.01f, out.get()); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("The point_spacing and tolerance must be greater than zero."));
    EXPECT_EQ(out->GetNumSec(), 1);
    EXPECT_EQ(Catch([&] { s.Extract.CrossSection(plane, 1, 1, nullptr); }).Param(), "pSectionPts");
}

TEST(SurfaceSection, UnreachableToleranceWarns)
{
    CNURBS_Surface s(nullptr);
    CurvedBicubic(s);
    // Static, because a lambda passed as a plain callback cannot capture locals. It outlives the
    // test, hence the clear before use.
    static std::vector<std::string> warnings;
    warnings.clear();
    Output.InstallCallback_Warning([](CZPK_String text) { warnings.emplace_back(text.GetString()); });
    CPlane3f plane(CPoint3f(1.5f, 1.5f, 0), CPoint3f(1, 1, 0));
    auto out = Loose<CPointSet>();
    // 1e-12 is far below the resolution of float coordinates near 1, about 1e-7, so refinement has
    // to give up. That counts as a warning, given once, and the points found so far are still
    // delivered.
    s.Extract.CrossSection(plane, 0.05f, 1e-12f, out.get());
    // Takes the callback out before the assertions, since a failing ASSERT returns at once and
    // would leave it installed for later tests.
    Output.InstallCallback_Warning(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Did not meet tolerance");
    EXPECT_GE(out->GetNumPts(), 2);
}

TEST(SurfaceMeasures, AreaOfAFlatRectangle)
{
    CNURBS_Surface s(nullptr);
    // The net is flat and evenly spaced, 8 long in x and 3 in y, so the area is 24. The second
    // call covers half of each direction, 4 by 1.5, which gives 6.
    Build(s, 3, 3, 2, 2, [](int u, int v) { return CPoint3d(4.0 * u, 1.5 * v, 1); });
    EXPECT_NEAR(s.Analyse.ComputeArea(0, 1, 0, 1, 0.01, 0.5, 0.5), 8.0 * 3.0, 24.0 * 1e-6);
    EXPECT_NEAR(s.Analyse.ComputeArea(0, 0.5, 0.5, 1, 0.01, 0.5, 0.5), 4.0 * 1.5, 6.0 * 1e-6);
    // A range with equal ends is refused rather than measured as zero.
    EXPECT_EQ(Catch([&] { s.Analyse.ComputeArea(0.5, 0.5, 0, 1, 0.01, 0.5, 0.5); }).reason, ZPK_INVALID_PARAMETER);
}

} // namespace surface_patch_split_test
