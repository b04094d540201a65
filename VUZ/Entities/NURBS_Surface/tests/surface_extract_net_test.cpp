/*
 * Checks what can be drawn off a surface as point sets and line sets, and the measures taken on
 * its net and its knot lines. Extraction fills a set supplied by the caller and replaces its
 * content, so the tests reuse one set across calls. The span length tests cut the surface along
 * its knots: a U line keeps u fixed and runs along v, a V line the reverse, and results come back
 * as a length plus knot indices and a flag for the kind of line. Debug output is caught through a
 * global callback, which has to be removed after use.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace VUZ;
using surface_test::Build;
using vuz_test::Catch;

TEST(SurfaceExtract, ControlPointsAndNets)
{
    CNURBS_Surface s(nullptr);
    Build(s, 4, 3, 2, 2, [](int u, int v) { return CPoint3d(u, 10 * v, 0); });
    // Stored coordinates are weighted, so (2, 4, 6) with weight 2 must come out as (1, 2, 3).
    s.set_CtrlPts(1, 2, CCtrlPoint(2, 4, 6, 2));
    auto pts = surface_test::Loose<CPointSet>();
    s.Extract.CtrlPoints(pts.get());
    // One section per row of constant v, each with the 4 points along u.
    ASSERT_EQ(pts->GetNumSec(), 3);
    for (int j = 0; j < 3; ++j)
        ASSERT_EQ(pts->GetSection(j).GetNumPts(), 4);
    EXPECT_EQ(pts->GetSection(2).get_Pts(1), CPoint3f(1, 2, 3));
    EXPECT_EQ(pts->GetSection(1).get_Pts(3), CPoint3f(3, 10, 0));

    CNURBS_Surface q(nullptr);
    Build(q, 2, 2, 2, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
    auto lines = surface_test::Loose<CLineSet>();
    q.Extract.CtrlNetLines(lines.get());
    ASSERT_EQ(lines->GetNumLines(), 4);
    // The order is part of the contract: first the segments along u, row by row, then those along
    // v, column by column.
    const CPoint3f expected[4][2] = {
        {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}, {{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CPoint3f(lines->get_Lines(i).start), expected[i][0]) << i;
        EXPECT_EQ(CPoint3f(lines->get_Lines(i).end), expected[i][1]) << i;
    }
    s.Extract.GrevilleNetLines(lines.get());
    // 3 rows of 3 segments and 4 columns of 2 make 17. The 4 lines from the call before are gone.
    EXPECT_EQ(lines->GetNumLines(), 3 * 3 + 2 * 4);
    EXPECT_EQ(Catch([&] { s.Extract.CtrlNetLines(nullptr); }).Param(), "pCtrlNet");
    EXPECT_EQ(Catch([&] { s.Extract.CtrlPoints(nullptr); }).Param(), "pCtrlPts");
}

TEST(SurfaceExtract, RegularAndGrevilleMeshes)
{
    CNURBS_Surface s(nullptr);
    Build(s, 4, 4, 4, 4, [](int u, int v) { return CPoint3d(u, v, (u * v) % 3); });
    auto m = surface_test::Loose<CPointSet>();
    auto uvAt = [&](int sec, int k) { return m->GetSection(sec).get_CUV(k); };
    // The sizes stay a points in b sections whatever the flag says; rows only decides whether u or
    // v runs within a section.
    struct Case {
        int a, b, minu, maxu;
        bool rows;
        float u00, v00, uLast, vLast; // first sample and the last of the last section
    } cases[] = {
        {3, 2, 0, 100, true, 0, 0, 1, 1},
        {3, 2, 0, 100, false, 0, 0, 1, 1},
        {3, 2, 60, 40, true, 0.6f, 0, 0.4f, 1},
        {1, 2, 25, 75, true, 0.25f, 0, 0.25f, 1},
    };
    for (const Case& c : cases) {
        s.Extract.PointMesh_Regular(c.a, c.b, m.get(), c.minu, c.maxu, 0, 100, c.rows);
        ASSERT_EQ(m->GetNumSec(), c.b);
        ASSERT_EQ(m->GetSection(0).GetNumPts(), c.a);
        EXPECT_NEAR(uvAt(0, 0).u, c.u00, 1e-6f);
        EXPECT_NEAR(uvAt(0, 0).v, c.v00, 1e-6f);
        EXPECT_NEAR(uvAt(c.b - 1, c.a - 1).u, c.uLast, 1e-6f);
        EXPECT_NEAR(uvAt(c.b - 1, c.a - 1).v, c.vLast, 1e-6f);
    }
    // Flag true: section 1 is v = 1 with u = 0, 0.5, 1; false: section 1 is u = 1.
    s.Extract.PointMesh_Regular(3, 2, m.get(), 0, 100, 0, 100, true);
    EXPECT_EQ(uvAt(1, 1).u, 0.5f);
    EXPECT_EQ(uvAt(1, 1).v, 1.0f);
    s.Extract.PointMesh_Regular(3, 2, m.get(), 0, 100, 0, 100, false);
    EXPECT_EQ(uvAt(1, 1).u, 1.0f);
    EXPECT_EQ(uvAt(1, 1).v, 0.5f);
    // Point and stored parameters must belong together: evaluating at (0.5, 1) instead would give
    // another point.
    EXPECT_EQ(m->GetSection(1).get_Pts(1), s.Analyse.ComputePointAtUV(1.0, 0.5, nullptr));

    // Refusals leave the set as it was; no sections empties it.
    const auto area = Catch([&] { s.Extract.PointMesh_Regular(3, 2, m.get(), 0, 101, 0, 100, true); });
    EXPECT_EQ(area.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(area.Param(), "area_to_use_max_u");
    EXPECT_EQ(Catch([&] { s.Extract.PointMesh_Regular(-1, 2, m.get(), 0, 100, 0, 100, true); }).reason,
              ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(m->GetNumSec(), 2);
    // No points per section is still valid and gives three empty sections, unlike no sections at
    // all below.
    s.Extract.PointMesh_Regular(0, 3, m.get(), 0, 100, 0, 100, true);
    EXPECT_EQ(m->GetNumSec(), 3);
    s.Extract.PointMesh_Regular(3, 0, m.get(), 0, 100, 0, 100, true);
    EXPECT_EQ(m->GetNumSec(), 0);

    // A single-span bicubic: abscissae 0, 1/3, 2/3, 1 in both directions.
    s.Extract.GrevillePoints(m.get());
    ASSERT_EQ(m->GetNumSec(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(uvAt(0, k).u, k / 3.0f, 1e-6f);
        EXPECT_NEAR(uvAt(k, 0).v, k / 3.0f, 1e-6f);
    }
    // The clamped ends make the surface pass through its corner point, here (3, 3) with height 9 %
    // 3 = 0.
    EXPECT_EQ(m->GetSection(3).get_Pts(3), CPoint3f(3, 3, 0));
}

TEST(SurfaceMeasures, EdgesAndClosedness)
{
    CNURBS_Surface s(nullptr);
    Build(s, 4, 5, 2, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
    for (int i = 0; i < 20; ++i) {
        // The index runs along u first in the 4 x 5 net: 5 is (1, 1) and inside, and 20 is one
        // past the last point.
        const int u = i % 4, v = i / 4;
        EXPECT_EQ(s.Analyse.IsPointOnEdge(i), u == 0 || u == 3 || v == 0 || v == 4) << i;
    }
    EXPECT_FALSE(s.Analyse.IsPointOnEdge(5));
    const auto t = Catch([&] { s.Analyse.IsPointOnEdge(20); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "ctrlPtIndex");
    // A rectangle longer in v counts as closed in u; a square does not.
    EXPECT_TRUE(s.Analyse.IsClosedInU());
    CNURBS_Surface square(nullptr);
    surface_test::FlatPatch(square, 3, 0, 2, 0, 2, 0);
    EXPECT_FALSE(square.Analyse.IsClosedInU());
    CNURBS_Surface tube(nullptr);
    // The last column repeats the first, so the ends in u meet exactly, the plain case of
    // closedness.
    Build(tube, 9, 2, 3, 2, [](int u, int v) {
        const double a = (u % 8) * std::atan(1.0);
        return CPoint3d(std::cos(a), std::sin(a), 0.5 * v);
    });
    EXPECT_TRUE(tube.Analyse.IsClosedInU());
    // The two functions share a name but not a result: the one in Analyse gives the larger value
    // for this flat net.
    EXPECT_GT(s.Analyse.GetApproxSize(), s.GetApproxSize());
}

namespace {

std::vector<std::string> g_debugLines;
// The callback is a plain function and can carry no state, which is why the lines are gathered in
// a global vector.
void CaptureDebug(CZPK_String s) { g_debugLines.emplace_back(s.GetString()); }

struct SpanResult {
    double len;
    int span, curve;
    bool onU;
};

template <class F>
SpanResult Measure(F&& call)
{
    // -7 is no valid index, so an output that still holds it was not written.
    SpanResult r{0.0, -7, -7, false};
    r.len = call(&r.span, &r.curve, &r.onU);
    return r;
}

} // namespace

TEST(SurfaceMeasures, KnotSpanLengths)
{
    // Flat, u spans 1 and 2 long (knots 0, 0, 0.5, 1, 1), one v span of length h.
    auto make = [](CNURBS_Surface& s, double h) {
        // With order 2 the surface passes through its net, so the spans along u are exactly 1 and
        // 2 long, and each U line has length h. Changing h decides which kind of line wins.
        Build(s, 3, 2, 2, 2, [h](int u, int v) { return CPoint3d(u == 0 ? 0.0 : (u == 1 ? 1.0 : 3.0), h * v, 0); });
    };
    struct Case {
        double h;
        SpanResult max, min;
    } cases[] = {
        // The v extent is longest: found on the first U line; the shortest is a V line's first span.
        {5.0, {5.0, 1, 1, true}, {1.0, 1, 1, false}},
        // The u spans dominate: the longest is span 2 of the first V line; the shortest a U line.
        {0.5, {2.0, 2, 1, false}, {0.5, 1, 1, true}},
        // Equal lengths: the U line wins.
        {2.0, {2.0, 1, 1, true}, {1.0, 1, 1, false}},
    };
    for (const Case& c : cases) {
        CNURBS_Surface s(nullptr);
        make(s, c.h);
        const SpanResult mx = Measure(
            [&](int* a, int* b, bool* f) { return s.Analyse.FindMaxLengthKnotSpan(a, b, f, 1e-4); });
        const SpanResult mn = Measure(
            [&](int* a, int* b, bool* f) { return s.Analyse.FindMinLengthKnotSpan(a, b, f, 1e-4); });
        // Lengths are found numerically to the tolerance passed in, so they are compared with the
        // same 1e-4, the indices exactly.
        EXPECT_NEAR(mx.len, c.max.len, 1e-4) << c.h;
        EXPECT_EQ(mx.span, c.max.span) << c.h;
        EXPECT_EQ(mx.curve, c.max.curve) << c.h;
        EXPECT_EQ(mx.onU, c.max.onU) << c.h;
        EXPECT_NEAR(mn.len, c.min.len, 1e-4) << c.h;
        EXPECT_EQ(mn.span, c.min.span) << c.h;
        EXPECT_EQ(mn.curve, c.min.curve) << c.h;
        EXPECT_EQ(mn.onU, c.min.onU) << c.h;
    }

    // Degree 2 with u knots 0, 0, 0, 0.5, 1, 1, 1: U lines at 0, 0.5 and 1 (knot indices 2, 3, 4).
    CNURBS_Surface q(nullptr);
    Build(q, 4, 2, 3, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
    int span = 0, curve = 0;
    bool onU = false;
    // The global vector may hold lines from earlier calls.
    g_debugLines.clear();
    Output.InstallCallback_DebugOut(&CaptureDebug);
    q.Analyse.FindMaxLengthKnotSpan(&span, &curve, &onU, 1e-4);
    // Removed straight after the call, before any check, so that later output no longer reaches
    // the vector.
    Output.InstallCallback_DebugOut(nullptr);
    std::vector<std::string> uLines;
    // Nine characters are the prefix of eight plus one digit, enough for indices below 10. The
    // repeated end knots must give one line each, not three.
    for (const std::string& l : g_debugLines)
        if (l.rfind("u curve ", 0) == 0)
            uLines.push_back(l.substr(0, 9));
    EXPECT_EQ(uLines, (std::vector<std::string>{"u curve 2", "u curve 3", "u curve 4"}));

    // A surface collapsed to a point: nothing is longer than 0, the longest leaves its outputs.
    CNURBS_Surface dot(nullptr);
    Build(dot, 2, 2, 2, 2, [](int, int) { return CPoint3d(1, 1, 1); });
    const SpanResult z = Measure(
        [&](int* a, int* b, bool* f) { return dot.Analyse.FindMaxLengthKnotSpan(a, b, f, 1e-4); });
    // The maximum is replaced only by a greater length, so zero lengths leave span and curve
    // alone, while the flag is still set. The minimum does accept a zero length and therefore
    // writes its indices.
    EXPECT_EQ(z.len, 0.0);
    EXPECT_TRUE(z.onU);
    EXPECT_EQ(z.span, -7);
    EXPECT_EQ(z.curve, -7);
    const SpanResult zm = Measure(
        [&](int* a, int* b, bool* f) { return dot.Analyse.FindMinLengthKnotSpan(a, b, f, 1e-4); });
    EXPECT_NE(zm.span, -7);
    EXPECT_EQ(zm.curve, 1);

    const char* names[] = {"span_index", "curve_index", "found_on_u"};
    // Passes null for one output at a time, so each check has to name its own parameter.
    for (int k = 0; k < 3; ++k) {
        const auto t = Catch([&] {
            q.Analyse.FindMinLengthKnotSpan(k == 0 ? nullptr : &span, k == 1 ? nullptr : &curve,
                                            k == 2 ? nullptr : &onU, 1e-4);
        });
        EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER) << k;
        EXPECT_EQ(t.Param(), names[k]);
    }
}
