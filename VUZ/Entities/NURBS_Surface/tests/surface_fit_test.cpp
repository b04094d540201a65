// Fitting a surface's control net to points: refusals, the parameterisation of every point, the
// sections each fit uses, the net wrapped the wrong way and the error going down.
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace surface_fit_test {

using namespace VUZ;
using vuz_test::Catch;

namespace {

using Net = std::vector<std::array<double, 4>>;

Net Snapshot(const CNURBS_Surface& s)
{
    Net net;
    for (int j = 0; j < s.GetNumCtrlV(); ++j)
        for (int i = 0; i < s.GetNumCtrlU(); ++i) {
            const CCtrlPoint& p = s.get_CtrlPts(i, j);
            net.push_back({p.get_x(), p.get_y(), p.get_z(), p.get_w()});
        }
    return net;
}

// Counts the redraw requests while it lives.
struct RedrawCounter {
    RedrawCounter()
    {
        Count() = 0;
        Output.InstallCallback_Redraw(&OnRedraw);
    }
    ~RedrawCounter() { Output.InstallCallback_Redraw(nullptr); }
    RedrawCounter(const RedrawCounter&) = delete;
    RedrawCounter& operator=(const RedrawCounter&) = delete;
    static int& Count()
    {
        static int count = 0;
        return count;
    }
    static void OnRedraw() { ++Count(); }
};

// Every point of every section carries its closest (u, v), point and error.
void ExpectAllParameterised(const CPointSet& pts)
{
    for (int k = 0; k < pts.GetNumSec(); ++k) {
        const CPointSet_Section& s = pts.GetSection(k);
        EXPECT_NE(s.get_CUV(), nullptr) << "section " << k;
        EXPECT_NE(s.get_CPt(), nullptr) << "section " << k;
        ASSERT_NE(s.get_Err(), nullptr) << "section " << k;
        for (int i = 0; i < s.GetNumPts(); ++i)
            EXPECT_NEAR(std::fabs(s.get_Err(i)), PointDistance(s.get_Pts(i), s.get_CPt(i)), 1e-3) << k << ", " << i;
    }
}

double LargestError(const CPointSet& pts)
{
    double e = 0.0;
    for (int k = 0; k < pts.GetNumSec(); ++k)
        for (int i = 0; i < pts.GetSection(k).GetNumPts(); ++i)
            e = std::max(e, std::fabs(pts.GetSection(k).get_Err(i)));
    return e;
}

// z = 0.02 (x^2 + y^2) + lift on an n x n grid over [-5, 5] x [-ySpan, ySpan], one section per row
// when split, else one section.
void AddBowl(CPointSet& pts, int n, float lift, bool split, float ySpan = 5.0f)
{
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const float x = -5.0f + 10.0f * c / (n - 1), y = ySpan * (-1.0f + 2.0f * r / (n - 1));
            const bool newSection = pts.GetNumPts() == 0 || (split && c == 0);
            pts.Modify.AddPoint(CPoint3f(x, y, 0.02f * (x * x + y * y) + lift), newSection);
        }
}

// A tube of radius 10 around z, closed in u: linear in u over 13 columns whose last repeats the
// first, quadratic along z over four rows from 0 to 10. With wrappedInV the directions are
// exchanged (the net wraps in v) while the surface still says it is closed in u.
void Tube(CNURBS_Surface& s, bool wrappedInV)
{
    const int around = 13, along = wrappedInV ? 7 : 4;
    auto at = [&](int a, int z) {
        const double t = 2.0 * M_PI * (a % (around - 1)) / (around - 1);
        return CPoint3d(10.0 * std::cos(t), 10.0 * std::sin(t), 10.0 * z / (along - 1));
    };
    if (wrappedInV)
        surface_test::Build(s, along, around, 3, 2, [&](int u, int v) { return at(v, u); });
    else
        surface_test::Build(s, around, along, 2, 3, [&](int u, int v) { return at(u, v); });
    s.SetClosedU(true);
}

// Rings of the given radius around z at heights 1 ... 9.
void AddRings(CPointSet& pts, float radius, int heights, int perRing, bool newSection)
{
    for (int h = 0; h < heights; ++h)
        for (int a = 0; a < perRing; ++a) {
            const double t = 2.0 * M_PI * (a + 0.25) / perRing;
            const float z = 1.0f + 8.0f * h / std::max(1, heights - 1);
            pts.Modify.AddPoint(
                CPoint3f(static_cast<float>(radius * std::cos(t)), static_cast<float>(radius * std::sin(t)), z),
                newSection && h == 0 && a == 0);
        }
}

// The scan around the tube: three rings inside it and one outside, each a section of its own.
void AddRingsAroundTube(CPointSet& pts, int perRing)
{
    AddRings(pts, 10.5f, 3, perRing, true);
    AddRings(pts, 12.0f, 1, perRing, true);
}

TEST(SurfaceFit, RefusalsChangeNothing)
{
    using Fit = void (CNURBS_Surface_Modify::*)(CPointSet*, int);
    const Fit fits[] = {&CNURBS_Surface_Modify::FitOpenSurfaceToPoints,
                        &CNURBS_Surface_Modify::FitClosedSurfaceToPoints};
    for (Fit fit : fits) {
        CNURBS_Surface s(nullptr);
        Tube(s, false);
        const Net before = Snapshot(s);
        CPointSet pts(nullptr);
        AddRings(pts, 10.5f, 2, 8, true);
        CPointSet empty(nullptr);
        CLineSet lines(nullptr);
        // A line set handed over as an untyped entity, as a handler would.
        // Passed through as an address only: the fit must look at its dynamic type before any use.
        CPointSet* notPoints = reinterpret_cast<CPointSet*>(static_cast<CEntity*>(&lines));
        struct Derived : CPointSet {
            Derived() : CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr))
            {
                Modify.AddPoint(CPoint3f(1, 2, 3), true);
            }
        } derived;
        struct Case {
            CPointSet* points;
            int iterations;
            EZPKExceptionReason reason;
            const char* param;
            const char* message;
        };
        const Case cases[] = {
            {&pts, -1, ZPK_PARAMETER_OUT_OF_RANGE, "num_fitting_iterations", "Parameter out of range"},
            {&pts, 1000000001, ZPK_PARAMETER_OUT_OF_RANGE, "num_fitting_iterations", "Parameter out of range"},
            // The largest count passes the range check and meets the missing point set.
            {nullptr, 1000000000, ZPK_NULL_PARAMETER, "pPointsToFitTo", "Null Pointer"},
            {notPoints, 1, ZPK_INVALID_POINTER, "pPointsToFitTo", "Invalid Pointer"},
            {&derived, 1, ZPK_INVALID_POINTER, "pPointsToFitTo", "Invalid Pointer"},
            {&empty, 1, ZPK_INVALID_PARAMETER, "pPointsToFitTo", "No points in pointset"},
        };
        for (const Case& k : cases) {
            const auto t = Catch([&] { (s.Modify.*fit)(k.points, k.iterations); });
            EXPECT_TRUE(t.thrown) << k.message;
            EXPECT_EQ(t.reason, k.reason) << k.message;
            EXPECT_EQ(t.Param(), k.param);
            EXPECT_TRUE(t.Says(k.message)) << t.text;
            EXPECT_EQ(Snapshot(s), before) << k.message;
            EXPECT_EQ(pts.GetHead()->get_CUV(), nullptr) << k.message;
            EXPECT_EQ(derived.GetHead()->get_CUV(), nullptr) << k.message;
        }

        // The surface is checked first of all.
        CNURBS_Surface unset(nullptr);
        const auto t = Catch([&] { (unset.Modify.*fit)(nullptr, -1); });
        EXPECT_EQ(t.reason, ZPK_INVALID_SURFACE);
    }

    // Only the closed fit asks for a surface closed in u, before any point is parameterised.
    CNURBS_Surface open(nullptr);
    surface_test::FlatPatch(open, 4, 0, 1, 0, 1, 0);
    const Net before = Snapshot(open);
    CPointSet pts(nullptr);
    pts.Modify.AddPoint(CPoint3f(0.5f, 0.5f, 1.0f), true);
    const auto t = Catch([&] { open.Modify.FitClosedSurfaceToPoints(&pts, 1); });
    EXPECT_EQ(t.reason, ZPK_INVALID_SURFACE);
    EXPECT_EQ(t.Param(), "");
    EXPECT_TRUE(t.Says("Surface not closed in u")) << t.text;
    EXPECT_EQ(pts.GetHead()->get_CUV(), nullptr);
    EXPECT_EQ(Snapshot(open), before);
}

TEST(SurfaceFit, ZeroIterationsOnlyParameterise)
{
    RedrawCounter redraws;
    {
        CNURBS_Surface s(nullptr);
        s.Create.FromFourPoints(CPoint3f(-6, -6, 0), CPoint3f(6, -6, 0), CPoint3f(-6, 6, 0), CPoint3f(6, 6, 0), 8, 3,
                                true);
        const Net before = Snapshot(s);
        CPointSet pts(nullptr);
        AddBowl(pts, 5, 0.0f, true);
        s.Modify.FitOpenSurfaceToPoints(&pts, 0);
        EXPECT_EQ(Snapshot(s), before);
        ExpectAllParameterised(pts);
    }
    {
        CNURBS_Surface s(nullptr);
        Tube(s, false);
        const Net before = Snapshot(s);
        CPointSet pts(nullptr);
        AddRingsAroundTube(pts, 8);
        s.Modify.FitClosedSurfaceToPoints(&pts, 0);
        EXPECT_EQ(Snapshot(s), before);
        ExpectAllParameterised(pts);
    }
    EXPECT_EQ(RedrawCounter::Count(), 0);
}

// Three sections: the open fit fits them all, exactly as one section of the same points, while the
// closed fit fits exactly what the first section alone gives. Every section ends parameterised.
TEST(SurfaceFit, SectionsEachFitUses)
{
    vuz_test::OutputCapture capture;
    RedrawCounter redraws;
    auto plane = [](CNURBS_Surface& s) {
        s.Create.FromFourPoints(CPoint3f(-6, -6, 0), CPoint3f(6, -6, 0), CPoint3f(-6, 6, 0), CPoint3f(6, 6, 0), 8, 3,
                                true);
    };
    CPointSet three(nullptr), merged(nullptr), first(nullptr);
    AddBowl(three, 7, 0.0f, false);
    AddBowl(three, 4, 1.0f, true);
    ASSERT_EQ(three.GetNumSec(), 5);
    for (int k = 0; k < three.GetNumSec(); ++k)
        for (int i = 0; i < three.GetSection(k).GetNumPts(); ++i)
            merged.Modify.AddPoint(three.GetSection(k).get_Pts(i), merged.GetNumPts() == 0);
    AddBowl(first, 7, 0.0f, false);

    CNURBS_Surface a(nullptr), b(nullptr), c(nullptr);
    plane(a);
    plane(b);
    plane(c);
    a.Modify.FitOpenSurfaceToPoints(&three, 2);
    b.Modify.FitOpenSurfaceToPoints(&merged, 2);
    c.Modify.FitOpenSurfaceToPoints(&first, 2);
    EXPECT_EQ(Snapshot(a), Snapshot(b));
    EXPECT_NE(Snapshot(a), Snapshot(c));
    ExpectAllParameterised(three);
    EXPECT_EQ(three.GetNumSec(), 5);
    EXPECT_EQ(RedrawCounter::Count(), 6);
    // The merge of the working copy reports nothing.
    EXPECT_TRUE(capture.debug.empty());

    CPointSet rings(nullptr), ring0(nullptr);
    AddRings(rings, 10.5f, 4, 12, true);
    AddRings(rings, 12.0f, 2, 12, true);
    AddRings(rings, 13.0f, 2, 12, true);
    AddRings(ring0, 10.5f, 4, 12, true);
    ASSERT_EQ(rings.GetNumSec(), 3);
    CNURBS_Surface t3(nullptr), t1(nullptr);
    Tube(t3, false);
    Tube(t1, false);
    const Net before = Snapshot(t3);
    RedrawCounter::Count() = 0;
    t3.Modify.FitClosedSurfaceToPoints(&rings, 3);
    t1.Modify.FitClosedSurfaceToPoints(&ring0, 3);
    EXPECT_NE(Snapshot(t3), before);
    EXPECT_EQ(Snapshot(t3), Snapshot(t1));
    ExpectAllParameterised(rings);
    EXPECT_EQ(RedrawCounter::Count(), 6);
    // The seam stays closed: the last column repeats the first, weights included.
    for (int j = 0; j < t3.GetNumCtrlV(); ++j) {
        const CCtrlPoint& p = t3.get_CtrlPts(0, j);
        const CCtrlPoint& q = t3.get_CtrlPts(t3.GetUpperIndexU(), j);
        EXPECT_EQ(p.get_x(), q.get_x());
        EXPECT_EQ(p.get_y(), q.get_y());
        EXPECT_EQ(p.get_z(), q.get_z());
        EXPECT_EQ(p.get_w(), q.get_w());
    }
    EXPECT_TRUE(capture.warnings.empty());
}

// The shape-only fit gives the full fit's net and redraws; its points keep the (u, v) they were
// last fitted at, which are those a full fit of one iteration fewer leaves.
TEST(SurfaceFit, ShapeOnlyFitLeavesTheLastSolvesParameters)
{
    const auto plane = [](CNURBS_Surface& s) {
        s.Create.FromFourPoints(CPoint3f(-6, -6, 0), CPoint3f(6, -6, 0), CPoint3f(-6, 6, 0), CPoint3f(6, 6, 0), 8, 3,
                                true);
    };
    const auto params = [](const CPointSet& pts) {
        std::vector<std::array<float, 2>> uv;
        for (int k = 0; k < pts.GetNumSec(); ++k)
            for (int i = 0; i < pts.GetSection(k).GetNumPts(); ++i)
                uv.push_back({pts.GetSection(k).get_CUV(i).u, pts.GetSection(k).get_CUV(i).v});
        return uv;
    };
    for (int iterations : {0, 1, 3}) {
        CNURBS_Surface full(nullptr), shape(nullptr), fewer(nullptr);
        plane(full);
        plane(shape);
        plane(fewer);
        CPointSet a(nullptr), b(nullptr), c(nullptr);
        for (CPointSet* pts : {&a, &b, &c}) {
            AddBowl(*pts, 7, 0.0f, false);
            AddBowl(*pts, 4, 1.0f, true);
        }
        RedrawCounter redraws;
        full.Modify.FitOpenSurfaceToPoints(&a, iterations);
        const int fullRedraws = RedrawCounter::Count();
        shape.Modify.FitOpenSurfaceShapeToPoints(&b, iterations);
        EXPECT_EQ(RedrawCounter::Count(), 2 * fullRedraws) << iterations;
        EXPECT_EQ(Snapshot(shape), Snapshot(full)) << iterations;
        ExpectAllParameterised(b);
        fewer.Modify.FitOpenSurfaceToPoints(&c, std::max(iterations - 1, 0));
        EXPECT_EQ(params(b), params(iterations == 0 ? a : c)) << iterations;
        if (iterations > 0) {
            EXPECT_NE(params(b), params(a)) << iterations;
        }
    }
}

TEST(SurfaceFit, ClosedFitOfANetWrappedInVChangesNothingAndSaysSo)
{
    vuz_test::OutputCapture capture;
    RedrawCounter redraws;
    CNURBS_Surface s(nullptr);
    Tube(s, true);
    const Net before = Snapshot(s);
    CPointSet pts(nullptr);
    AddRingsAroundTube(pts, 12);
    for (int call = 1; call <= 2; ++call) {
        s.Modify.FitClosedSurfaceToPoints(&pts, 3);
        EXPECT_EQ(Snapshot(s), before);
        ExpectAllParameterised(pts);
        ASSERT_EQ(capture.warnings.size(), static_cast<std::size_t>(call));
        EXPECT_NE(capture.warnings.back().find("Closed fit: control net not wrapped in u, nothing changed"),
                  std::string::npos);
    }
    EXPECT_EQ(RedrawCounter::Count(), 6);
}

TEST(SurfaceFit, PlanarPatchFitsACurvedSurface)
{
    CPointSet pts(nullptr);
    AddBowl(pts, 11, 0.0f, true, 4.0f);
    CNURBS_Surface s(nullptr);
    s.Create.FromPlanarPoints(pts);
    const Net flat = Snapshot(s);
    const CPoint3f flatCentre = s.GetCenMass();
    s.Modify.FitOpenSurfaceToPoints(&pts, 0);
    double previous = LargestError(pts);
    const double start = previous;
    ASSERT_GT(start, 0.3);
    for (int iteration = 1; iteration <= 3; ++iteration) {
        s.Modify.FitOpenSurfaceToPoints(&pts, 1);
        const double e = LargestError(pts);
        // Once the net has settled an iteration may move the error by a hair either way.
        EXPECT_LT(e, std::max(0.5 * previous, 0.01)) << iteration;
        previous = e;
    }
    EXPECT_LT(previous, 0.02 * start);
    // Degrees, knots and weights stay.
    EXPECT_EQ(s.GetOrderU(), 4);
    EXPECT_EQ(s.GetNumCtrlU(), 8);
    const Net fitted = Snapshot(s);
    double meanZ = 0.0;
    for (std::size_t k = 0; k < fitted.size(); ++k) {
        EXPECT_EQ(fitted[k][3], flat[k][3]);
        meanZ += fitted[k][2] / fitted[k][3] / static_cast<double>(fitted.size());
    }
    // The cache heard of the new net: its centre is the fitted one, not the flat patch's.
    const CPoint3f centre = s.GetCenMass();
    EXPECT_GT(std::fabs(centre.z - flatCentre.z), 0.01);
    EXPECT_NEAR(centre.z, meanZ, 1e-4);
}

} // namespace

} // namespace surface_fit_test
