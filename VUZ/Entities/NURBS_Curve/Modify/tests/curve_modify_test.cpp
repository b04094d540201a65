// Transforms and bounds, end conditions, knots, degree, whole-curve changes and compatibility.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace VUZ;
using namespace curve_test;
using entity_test::Catch;
using entity_test::OutputCapture;

namespace {

// A clamped cubic with the given interior knots on [a, b] and a wavy polygon.
void Cubic(CNURBS_Curve& c, const std::vector<double>& inner, double a = 0.0, double b = 1.0, int degree = 3)
{
    // Each end value is repeated degree + 1 times, which clamps the curve. Two inner knots on a
    // cubic give 4 + 2 + 4 = 10 knots and 10 - 4 = 6 points.
    std::vector<double> k(static_cast<std::size_t>(degree + 1), a);
    k.insert(k.end(), inner.begin(), inner.end());
    k.insert(k.end(), static_cast<std::size_t>(degree + 1), b);
    std::vector<CCtrlPoint> pts;
    const int n = static_cast<int>(k.size()) - degree - 1;
    // The points do not lie on a line or at even steps, so a wrong blend, a lost point or a
    // swapped order shows up as a deviation. All weights are 1.
    for (int i = 0; i < n; ++i)
        pts.emplace_back(i, std::sin(i * 1.3), 0.2 * i * i, 1.0);
    Build(c, k, degree + 1, pts);
}

// Largest distance between the two curves at corresponding parameters of their own domains.
double Deviation(const CNURBS_Curve& a, const CNURBS_Curve& b, int samples = 40)
{
    double worst = 0.0;
    // Both curves are sampled at the same fraction of their own range, so a curve on [2, 6] can be
    // compared with its copy on [0, 1]. The ends are included, which makes 41 samples by default.
    for (int s = 0; s <= samples; ++s) {
        const double t = static_cast<double>(s) / samples;
        const double ua = a.GetStartU() + t * a.GetRangeU(), ub = b.GetStartU() + t * b.GetRangeU();
        worst = std::max(worst, PointDistance(a.Analyse.ComputePoint(ua), b.Analyse.ComputePoint(ub)));
    }
    return worst;
}

// The float rounding that reparameterised knots carry.
double F(double v) { return static_cast<float>(v); }

// The lookup gets u as it is given; after a reparameterisation the tests pass the float rounding
// of the value.
int Multiplicity(const CNURBS_Curve& c, double u) { return c.Analyse.ComputeKnotMultiplicity(u); }

// One expected failure: the call, the reason and the texts. A null param means that the parameter
// name is not checked, while an empty string requires an empty name.
struct Refusal {
    const char* what;
    std::function<void(CNURBS_Curve&)> call;
    EZPKExceptionReason reason;
    const char* param;
    const char* message;
};

// Each refusal on a fresh curve from make: the reason, parameter and message, and no change.
void ExpectRefusals(const std::function<void(CNURBS_Curve&)>& make, const std::vector<Refusal>& cases)
{
    for (const Refusal& k : cases) {
        // A new curve for each case keeps one refusal from hiding or causing the next.
        CNURBS_Curve c(nullptr);
        make(c);
        const Snapshot before(c);
        const auto t = Catch([&] { k.call(c); });
        EXPECT_TRUE(t.thrown) << k.what;
        EXPECT_EQ(t.reason, k.reason) << k.what;
        if (k.param) {
            EXPECT_EQ(t.Param(), k.param) << k.what;
        }
        EXPECT_TRUE(t.Says(k.message)) << k.what << ": " << t.text;
        // The snapshot is taken before the call, so a method that changes something and only then
        // throws fails here.
        EXPECT_TRUE(Snapshot(c) == before) << k.what;
    }
}

// ---- transforms, projections, bounds ----

TEST(CurveModifyTransform, MatricesActOnTheCartesianPoints)
{
    CNURBS_Curve c(nullptr);
    // The points are stored multiplied by their weight. Moving z by 5 therefore adds 5 * 2 to the
    // stored value: 6 becomes 16 and 2 becomes 12, with the weight still 2.
    Build(c, {0, 0, 1, 1}, 2, {{2, 4, 6, 2}, {-2, 0, 2, 2}});
    c.Modify.TranslateZ(5);
    EXPECT_EQ(c.get_CtrlPts(0).z, 16.0);
    EXPECT_EQ(c.get_CtrlPts(1).z, 12.0);
    EXPECT_EQ(c.get_CtrlPts(0).w, 2.0);

    const Snapshot before(c);
    // Mirroring only changes signs, so doing it twice must restore the curve exactly and not just
    // nearly.
    c.Modify.MirrorX();
    EXPECT_EQ(c.get_CtrlPts(0).x, -2.0);
    c.Modify.MirrorX();
    EXPECT_TRUE(Snapshot(c) == before);

    // The rotation about an axis through a centre keeps the centre: axis first, as the matrix
    // and the other families take it.
    CNURBS_Curve r(nullptr);
    Build(r, {0, 0, 1, 1}, 2, {{1, 1, 0, 1}, {2, 1, 0, 1}});
    // atan(1) * 2 is a quarter turn. The first point is the centre and stays; the second, one unit
    // to its right, ends one unit above it at (1, 2).
    r.Modify.RotateAbout(CPoint3f(0, 0, 1), std::atan(1.0) * 2, CPoint3f(1, 1, 0));
    EXPECT_NEAR(r.get_CtrlPts(0).x, 1.0, 1e-6);
    EXPECT_NEAR(r.get_CtrlPts(1).x, 1.0, 1e-6);
    EXPECT_NEAR(r.get_CtrlPts(1).y, 2.0, 1e-6);

    // Out-of-range factors come from the matrix, the curve untouched.
    ExpectRefusals(
        [](CNURBS_Curve& k) {
            Build(k, {0, 0, 1, 1}, 2, {{1, 1, 0, 1}, {2, 1, 0, 1}});
        },
        {{"scale", [](CNURBS_Curve& k) { k.Modify.ScaleX(2e9); }, ZPK_PARAMETER_OUT_OF_RANGE, nullptr,
          "Parameter out of range"},
         {"translate", [](CNURBS_Curve& k) { k.Modify.Translate(0, -2e9, 0); }, ZPK_PARAMETER_OUT_OF_RANGE, nullptr,
          "Parameter out of range"}});
}

TEST(CurveModifyTransform, ProjectionsAndBounds)
{
    CNURBS_Curve c(nullptr);
    Build(c, {0, 0, 0, 1, 1, 1}, 3, {{-1, 5, 3, 1}, {0, 1, 1, 1}, {4, 2, 2, 2}});
    // The limit moves only points beyond it: -1 is raised to 0, while 0 and 4 stay. The following
    // maximum then pulls 4 down to 0 without touching its weight.
    c.Modify.ForceMinX(0);
    EXPECT_EQ(c.get_CtrlPts(0).x, 0.0);
    EXPECT_EQ(c.get_CtrlPts(1).x, 0.0);
    EXPECT_EQ(c.get_CtrlPts(2).x, 4.0);
    c.Modify.ForceMaxX(0);
    EXPECT_EQ(c.get_CtrlPts(2).x, 0.0);
    EXPECT_EQ(c.get_CtrlPts(2).w, 2.0);

    CNURBS_Curve y(nullptr);
    // The first point is stored as y = -2 with weight 2, so its real y is -1. Raised to 1 it must
    // be stored as 2; a comparison on the stored numbers alone would give a different result.
    Build(y, {0, 0, 1, 1}, 2, {{2, -2, 0, 2}, {1, 3, 0, 1}});
    y.Modify.ForceMinY(1);
    EXPECT_EQ(y.get_CtrlPts(0).y, 2.0);
    EXPECT_EQ(y.get_CtrlPts(1).y, 3.0);

    c.Modify.ProjectToPlaneXY();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c.get_CtrlPts(i).z, 0.0);
    // A normal of length 2 projects as the unit one.
    CNURBS_Curve p1(nullptr), p2(nullptr);
    for (CNURBS_Curve* k : {&p1, &p2})
        Build(*k, {0, 0, 1, 1}, 2, {{1, 2, 3, 1}, {4, 5, 6, 1}});
    p1.Modify.ProjectToPlane(CPlane3f(CPoint3f(0, 0, 1), CPoint3f(0, 0, 1)));
    p2.Modify.ProjectToPlane(CPlane3f(CPoint3f(0, 0, 1), CPoint3f(0, 0, 2)));
    EXPECT_TRUE(Snapshot(p1) == Snapshot(p2));
    // The plane passes through z = 1, so the point at z = 6 lands on 1. Without normalising, a
    // normal of length 2 would move it too far.
    EXPECT_EQ(p1.get_CtrlPts(1).z, 1.0);

    ExpectRefusals(
        [](CNURBS_Curve& k) {
            // The second weight is zero, so that point has no Cartesian position. For ForceMinX
            // the first point would have to move, so the unchanged snapshot shows that the weights
            // are checked before anything is written.
            Build(k, {0, 0, 1, 1}, 2, {{-1, 1, 0, 1}, {2, 1, 0, 0}});
        },
        {{"zero weight", [](CNURBS_Curve& k) { k.Modify.ForceMinX(0); }, ZPK_GEOMETRY_UNHANDLED, "",
          "This is an invalid curve"},
         {"zero weight max", [](CNURBS_Curve& k) { k.Modify.ForceMaxZ(0); }, ZPK_GEOMETRY_UNHANDLED, "",
          "This is an invalid curve"}});
    // The maker does nothing, so the call meets a curve that was never built.
    ExpectRefusals([](CNURBS_Curve&) {}, {{"empty", [](CNURBS_Curve& k) { k.Modify.ProjectToPlaneXY(); },
                                           ZPK_GEOMETRY_UNHANDLED, nullptr, "This is an invalid curve"}});
}

// ---- ends ----

TEST(CurveModifyEnds, CloseOpenAndUnclamp)
{
    CNURBS_Curve c(nullptr);
    // Closing averages all four stored components of the two ends: x is (2 + 6) / 2 = 4, y is 1.5
    // and the weight is 2.
    Build(c, {0, 0, 1, 1}, 2, {{2, 0, 0, 1}, {6, 3, 0, 3}});
    c.Modify.Close();
    EXPECT_EQ(c.get_CtrlPts(0).w, 2.0);
    EXPECT_EQ(c.get_CtrlPts(1).w, 2.0);
    EXPECT_EQ(c.get_CtrlPts(0).x, 4.0);
    EXPECT_EQ(c.get_CtrlPts(1).y, 1.5);
    c.SetClosed(true);
    c.Modify.Open();
    EXPECT_FALSE(c.IsClosed());

    // Unclamping keeps the shape on the domain.
    CNURBS_Curve cubic(nullptr), original(nullptr);
    Cubic(cubic, {0.2, 0.45, 0.7});
    original.Copy(cubic);
    cubic.Modify.Unclamp();
    EXPECT_TRUE(cubic.IsPeriodic());
    EXPECT_EQ(cubic.GetStartU(), 0.0);
    EXPECT_EQ(cubic.GetEndU(), 1.0);
    // The outermost knot has to leave the start value, otherwise the curve would still be clamped
    // although it is flagged periodic.
    EXPECT_NE(cubic.get_Knots(0), 0.0);
    EXPECT_LT(Deviation(cubic, original), 1e-4);
    const Snapshot periodic(cubic);
    // A second call on a periodic curve must be without effect, or the outer knots would move
    // again.
    cubic.Modify.Unclamp();
    EXPECT_TRUE(Snapshot(cubic) == periodic);

    // Degree 1: only the outer knots move.
    CNURBS_Curve line(nullptr);
    Build(line, {0, 0, 0.5, 1, 1}, 2, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}});
    line.Modify.Unclamp();
    // The new outer knots repeat the spans from the opposite side: the last span of 0.5 goes
    // before 0 and the first span of 0.5 goes behind 1. The points stay because a curve of degree
    // 1 passes through them.
    EXPECT_EQ(Knots(line), (std::vector<double>{-0.5, 0, 0.5, 1, 1.5}));
}

// The curve meets itself at the seam with equal point, first and second derivative.
void ExpectC2Seam(const CNURBS_Curve& c, double tol)
{
    const double a = c.GetStartU(), b = c.GetEndU();
    const CPoint3f p0 = c.Analyse.ComputePoint(a), p1 = c.Analyse.ComputePoint(b);
    const CPoint3f t0 = c.Analyse.ComputeTangent(a), t1 = c.Analyse.ComputeTangent(b);
    CPoint3f k0, k1;
    c.Analyse.ComputeCurvature(a, &k0);
    c.Analyse.ComputeCurvature(b, &k1);
    EXPECT_LT(PointDistance(p0, p1), tol);
    // The tolerance for the derivatives grows with their length, since their rounding error does;
    // for short vectors it is the plain tol.
    EXPECT_LT(PointDistance(t0, t1), tol * (1 + t0.Mag()));
    EXPECT_LT(PointDistance(k0, k1), tol * (1 + k0.Mag()));
}

// An open periodic cubic on the domain [a, b], made by unclamping a clamped one.
void PeriodicCubic(CNURBS_Curve& c, double a, double b)
{
    // The inner knots divide the domain into quarters whatever a and b are. Three of them give 7
    // control points, enough for the wrap-around tests, which need at least 2p = 6.
    const double d = b - a;
    Cubic(c, {a + 0.25 * d, a + 0.5 * d, a + 0.75 * d}, a, b);
    c.Modify.Unclamp();
}

TEST(CurveModifyEnds, ClampOfAPeriodicCurveKeepsItsDomain)
{
    // Float cannot hold 0.7 (it rounds down) nor 0.3 (it rounds up): the ends stay exact.
    for (const auto& [a, b] : {std::pair{0.0, 1.0}, std::pair{0.7, 1.5}, std::pair{-0.5, 0.3}}) {
        CNURBS_Curve c(nullptr), original(nullptr);
        PeriodicCubic(c, a, b);
        original.Copy(c);
        c.Modify.Clamp();
        EXPECT_FALSE(c.IsPeriodic()) << a;
        EXPECT_EQ(c.GetStartU(), a);
        EXPECT_EQ(c.GetEndU(), b);
        // The first and last knots must equal the domain limits exactly; that is what makes the
        // curve clamped again. The comparison is in double, so an end rounded to float on the way
        // would fail for 0.7 and 0.3.
        EXPECT_EQ(c.get_Knots(0), a);
        EXPECT_EQ(c.get_Knots(c.GetNumKnots() - 1), b);
        // Clamping moves points but neither adds nor loses any.
        EXPECT_EQ(c.GetNumCtrl(), original.GetNumCtrl());
        EXPECT_LT(Deviation(c, original), 1e-4) << a;
    }
}

TEST(CurveModifyEnds, CloseSmoothJoinsTheEndsWithC2Continuity)
{
    struct Case {
        double a, b;
        bool periodic;
    };
    // Three clamped curves, two of them with domain limits that float cannot hold exactly, and one
    // periodic curve. The last one must stay periodic when it is closed.
    for (const Case& k : {Case{0, 1, false}, Case{0.7, 1.5, false}, Case{-0.5, 0.3, false}, Case{0, 1, true}}) {
        CNURBS_Curve c(nullptr);
        if (k.periodic)
            PeriodicCubic(c, k.a, k.b);
        else
            Cubic(c, {k.a + 0.2 * (k.b - k.a), k.a + 0.5 * (k.b - k.a), k.a + 0.7 * (k.b - k.a)}, k.a, k.b);
        const int n = c.GetNumCtrl();
        OutputCapture out;
        c.Modify.CloseSmooth();
        // With enough control points closing is silent; the warning belongs to the short curves in
        // the next test.
        EXPECT_EQ(out.Total(), 0u) << k.a;
        EXPECT_TRUE(c.IsClosed()) << k.a;
        EXPECT_EQ(c.IsPeriodic(), k.periodic) << k.a;
        EXPECT_EQ(c.GetNumCtrl(), n);
        // The limits are allowed float rounding here, unlike in the clamp test, which demands
        // exact ends.
        EXPECT_NEAR(c.GetStartU(), k.a, 1e-7);
        EXPECT_NEAR(c.GetEndU(), k.b, 1e-7);
        if (k.periodic) {
            // The last p control points repeat the first p.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(c.get_CtrlPts(n - 3 + i), c.get_CtrlPts(i)) << i;
        } else {
            // A clamped curve needs only equal end points in the array. The equal derivatives come
            // from the neighbouring points and are tested by ExpectC2Seam.
            EXPECT_EQ(c.get_CtrlPts(n - 1), c.get_CtrlPts(0));
        }
        ExpectC2Seam(c, 1e-3);

        // A second call only says so.
        const Snapshot closed(c);
        // The capture is emptied first, so the message below can only come from the second call.
        out.Clear();
        c.Modify.CloseSmooth();
        EXPECT_EQ(out.shown, (std::vector<std::string>{"The curve is already closed."}));
        EXPECT_EQ(out.Total(), 1u);
        EXPECT_TRUE(Snapshot(c) == closed);
    }
}

TEST(CurveModifyEnds, CloseSmoothWithTooFewControlPoints)
{
    const std::string warning = "Not enough internal knots found to close the curve with C(p-1) continuity.";
    // Clamped: the ends are averaged and the curve marked closed.
    CNURBS_Curve c(nullptr);
    // One inner knot gives 5 control points, fewer than the 2p = 6 that a smooth closure of a
    // cubic takes.
    Cubic(c, {0.5});
    ASSERT_EQ(c.GetNumCtrl(), 5);
    // Copied by value, because CloseSmooth overwrites both ends and the expected midpoint is
    // calculated afterwards.
    const CCtrlPoint a = c.get_CtrlPts(0), b = c.get_CtrlPts(4);
    {
        OutputCapture out;
        c.Modify.CloseSmooth();
        EXPECT_EQ(out.warnings, (std::vector<std::string>{warning}));
    }
    EXPECT_TRUE(c.IsClosed());
    EXPECT_FALSE(c.IsPeriodic());
    // The fallback averages the weight as well as the coordinates, and both ends receive the same
    // point.
    const CCtrlPoint mid((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5, (a.w + b.w) * 0.5);
    EXPECT_EQ(c.get_CtrlPts(0), mid);
    EXPECT_EQ(c.get_CtrlPts(4), mid);
    // Point 2 must still be the one made by Cubic, which shows that the fallback touches only the
    // ends.
    EXPECT_EQ(c.get_CtrlPts(2), CCtrlPoint(2, std::sin(2 * 1.3), 0.8, 1));

    // Periodic: only the warning.
    CNURBS_Curve q(nullptr);
    Cubic(q, {0.5});
    // Unclamped first, so the same 5 points now form a periodic curve. Its end points in the array
    // do not lie on the seam, and the call may only warn.
    q.Modify.Unclamp();
    const Snapshot before(q);
    OutputCapture out;
    q.Modify.CloseSmooth();
    EXPECT_EQ(out.warnings, (std::vector<std::string>{warning}));
    EXPECT_TRUE(Snapshot(q) == before);

    ExpectRefusals([](CNURBS_Curve&) {}, {{"empty", [](CNURBS_Curve& k) { k.Modify.CloseSmooth(); },
                                           ZPK_GEOMETRY_UNHANDLED, nullptr, "This is an invalid curve"}});
}

TEST(CurveModifyEnds, UnclampWrapsAClosedCurveOnlyWith2pControlPoints)
{
    // Five control points of a cubic are too few to wrap: the closed flag goes.
    CNURBS_Curve c(nullptr);
    // The flag alone says closed here; the first and last points differ and there are too few
    // points to repeat three of them.
    Cubic(c, {0.5});
    c.SetClosed(true);
    c.Modify.Unclamp();
    EXPECT_FALSE(c.IsClosed());
    EXPECT_TRUE(c.IsPeriodic());

    CNURBS_Curve w(nullptr);
    Cubic(w, {0.25, 0.5, 0.75});
    // Seven points, with the last made equal to the first, so the curve really is closed before
    // the call. Afterwards points 4, 5 and 6 must repeat 0, 1 and 2.
    w.set_CtrlPts(6, w.get_CtrlPts(0));
    w.SetClosed(true);
    w.Modify.Unclamp();
    EXPECT_TRUE(w.IsClosed());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.get_CtrlPts(4 + i), w.get_CtrlPts(i)) << i;
}

// ---- knots ----

TEST(CurveModifyKnots, InsertionKeepsTheShapeAndDeclinesQuietly)
{
    CNURBS_Curve c(nullptr), original(nullptr);
    Cubic(c, {0.3, 0.6});
    original.Copy(c);
    // Two more copies bring 0.3 to three, the most that a cubic accepts. Each insertion adds one
    // control point, hence the count of plus two.
    c.Modify.InsertKnot(0.3, 2);
    EXPECT_EQ(Multiplicity(c, 0.3), 3);
    EXPECT_EQ(c.GetNumCtrl(), original.GetNumCtrl() + 2);
    EXPECT_LT(Deviation(c, original), 1e-6);
    c.Modify.InsertKnot(0.45, 1);
    EXPECT_LT(Deviation(c, original), 1e-6);

    struct Case {
        double u;
        int times;
    };
    // The declined cases: both ends are already held four times, a count of 0, a count of 4 above
    // the degree, and 0.3, which was filled up to three above. None may change the curve or print
    // anything.
    for (const Case& k : {Case{0.0, 1}, Case{1.0, 1}, Case{0.5, 0}, Case{0.5, 4}, Case{0.3, 1}}) {
        OutputCapture out;
        const Snapshot before(c);
        c.Modify.InsertKnot(k.u, k.times);
        EXPECT_TRUE(Snapshot(c) == before) << k.u << " " << k.times;
        EXPECT_EQ(out.Total(), 0u);
    }
}

// The blending ratio of an insertion is a double; each new point is rounded to float once, after
// the blend: 0.6 * 20 + 0.4 * 1 at u = 0.3f lands on 12.4000006, where float products give 12.3999996.
TEST(CurveModifyKnots, InsertionBlendsInDoubleAndRoundsOnce)
{
    CNURBS_Curve c(nullptr);
    // Order 5 with a single inner knot at 0.5, so u falls into the first span and the four blended
    // points use different denominators, the first 0.5 and the last 1.
    Build(c, {0, 0, 0, 0, 0, 0.5, 1, 1, 1, 1, 1}, 5,
          {{1, 1, 1, 1}, {20, 20, 1, 1}, {40, 1, 20, 1}, {60, 20, 1, 1}, {80, 1, 1, 1}, {100, 20, 1, 1}});
    // Starting from the float 0.3 fixes the last digits of the ratio, on which the expected
    // rounding depends.
    const double u = static_cast<double>(0.3f);
    c.Modify.InsertKnot(u, 1);
    const double a = u / 0.5;
    // New point 1 blends old points 1 (x = 20) and 0 (x = 1) with the ratio 0.6. The expression
    // repeats the order of operations in InsertKnot, as equality is tested to the last bit.
    EXPECT_EQ(c.get_CtrlPts(1).x, static_cast<double>(static_cast<float>(a * 20.0 + (1.0 - a) * 1.0)));
    EXPECT_EQ(c.get_CtrlPts(1).x, static_cast<double>(12.4000006f));
    const double b = u / 1.0; // the last blend of the span runs over [0, 1]
    EXPECT_EQ(c.get_CtrlPts(4).z, static_cast<double>(static_cast<float>(b * 1.0 + (1.0 - b) * 1.0)));
    // New point 4 blends old points 4 (x = 80) and 3 (x = 60).
    EXPECT_EQ(c.get_CtrlPts(4).x, static_cast<double>(static_cast<float>(b * 80.0 + (1.0 - b) * 60.0)));
}

TEST(CurveModifyKnots, RemovalRestoresAndReports)
{
    CNURBS_Curve c(nullptr), original(nullptr);
    Cubic(c, {0.3, 0.6});
    original.Copy(c);
    c.Modify.InsertKnot(0.45, 1);
    {
        OutputCapture out;
        c.Modify.RemoveKnot(0.45);
        ASSERT_EQ(out.shown.size(), 1u);
        EXPECT_EQ(out.shown[0], "1 Knots removed from the curve");
        // Only the beginning of the line is compared, because %f prints further zeros after 0.45.
        EXPECT_EQ(out.debug.back().rfind("1 knot has been removed at u=0.45", 0), 0u);
    }
    ASSERT_EQ(c.GetNumCtrl(), original.GetNumCtrl());
    // The control points return to their places only within a tolerance, since the insertion
    // rounded them to float.
    for (int i = 0; i < c.GetNumCtrl(); ++i)
        EXPECT_LT(c.get_CtrlPts(i).CalcDist4DFrom(original.get_CtrlPts(i)), 1e-5) << i;

    // Redundant knots: an inserted one goes again, needed ones stay.
    c.Modify.InsertKnot(0.8, 1);
    {
        OutputCapture out;
        c.Modify.RemoveRedundantKnots();
        // 0.8 was just inserted and carries no shape, so it can go. 0.3 and 0.6 are needed by the
        // wavy polygon and must survive the same call.
        EXPECT_EQ(Multiplicity(c, 0.8), 0);
        EXPECT_EQ(out.shown.back(), "1 Knots removed from the curve");
    }
    {
        // The second run finds nothing and still reports its count of 0; the number of points
        // shows that the first run did not remove too much.
        OutputCapture out;
        c.Modify.RemoveRedundantKnots();
        EXPECT_EQ(out.shown.back(), "0 Knots removed from the curve");
        EXPECT_EQ(c.GetNumCtrl(), original.GetNumCtrl());
    }
    // A knot inserted twice is removed twice.
    c.Modify.InsertKnot(0.45, 2);
    // Covers the case where more than one copy of a knot is removed in a single visit, with the
    // points cut out on alternating sides.
    c.Modify.RemoveRedundantKnots();
    EXPECT_EQ(Multiplicity(c, 0.45), 0);
    EXPECT_LT(Deviation(c, original), 1e-4);

    // Index form.
    c.Modify.InsertKnot(0.45, 1);
    // With 0.45 inserted the knots are 0, 0, 0, 0, 0.3, 0.45, 0.6 and so on, which puts it at
    // index 5.
    c.Modify.RemoveKnotAtIndex(5);
    EXPECT_EQ(Multiplicity(c, 0.45), 0);
}

TEST(CurveModifyKnots, TheClampedEndKnotStaysAndNoneIsReportedRemoved)
{
    // The end parameter by value and by each index that holds it: no change, no exception, and
    // the count line of a removal where nothing went. The start keeps its refusal (ZPK_INDEX_OUT_OF_RANGE).
    const std::vector<std::pair<const char*, std::function<void(CNURBS_Curve&)>>> calls = {
        {"end value", [](CNURBS_Curve& c) { c.Modify.RemoveKnot(1.0); }},
        {"index 6", [](CNURBS_Curve& c) { c.Modify.RemoveKnotAtIndex(6); }},
        {"last index", [](CNURBS_Curve& c) { c.Modify.RemoveKnotAtIndex(9); }},
    };
    for (const auto& [what, call] : calls) {
        CNURBS_Curve c(nullptr);
        // Ten knots, of which the indices 6 to 9 hold the end value 1; the first and last of them
        // are tried along with the value itself.
        Cubic(c, {0.3, 0.6});
        const Snapshot before(c);
        OutputCapture out;
        const auto t = Catch([&] { call(c); });
        EXPECT_FALSE(t.thrown) << what << ": " << t.text;
        EXPECT_TRUE(Snapshot(c) == before) << what;
        // Exactly one line is expected: the count of 0, with no second message.
        EXPECT_EQ(out.shown, std::vector<std::string>{"0 Knots removed from the curve"}) << what;
    }
    ExpectRefusals(
        [](CNURBS_Curve& c) {
            // The start refusals check the other end: index 2 holds 0 and must fail like the value
            // 0. The last case shows that the range test has no tolerance.
            Cubic(c, {0.3, 0.6});
        },
        {{"start", [](CNURBS_Curve& c) { c.Modify.RemoveKnot(0.0); }, ZPK_INDEX_OUT_OF_RANGE, nullptr,
          "Index out of range"},
         {"start index", [](CNURBS_Curve& c) { c.Modify.RemoveKnotAtIndex(2); }, ZPK_INDEX_OUT_OF_RANGE, nullptr,
          "Index out of range"},
         {"past the end", [](CNURBS_Curve& c) { c.Modify.RemoveKnot(1.0 + 1e-12); }, ZPK_PARAMETER_OUT_OF_RANGE,
          "u_value", "Parameter out of range"}});
}

TEST(CurveModifyKnots, MultiplicitiesAreLowered)
{
    CNURBS_Curve c(nullptr);
    // 13 knots and 9 points. One surplus copy of 0.1 and two of 0.6 go, each with a control point,
    // which leaves 10 knots and 6 points.
    Cubic(c, {0.1, 0.1, 0.6, 0.6, 0.6});
    const int n = c.GetNumCtrl();
    c.Modify.RemoveKnotMultiplicities();
    EXPECT_EQ(Knots(c), (std::vector<double>{0, 0, 0, 0, 0.1, 0.6, 1, 1, 1, 1}));
    EXPECT_EQ(c.GetNumCtrl(), n - 3);
}

TEST(CurveModifyKnots, Refusals)
{
    // The curve has 10 knots, so index 10 is the first invalid one and 0.5 is inside the range
    // without being a knot.
    auto make = [](CNURBS_Curve& c) { Cubic(c, {0.3, 0.6}); };
    ExpectRefusals(make, {
                             {"not a knot", [](CNURBS_Curve& c) { c.Modify.RemoveKnot(0.5); },
                              ZPK_INVALID_CURVE_PARAMETER, "u_value", "Given knot was not found"},
                             {"outside", [](CNURBS_Curve& c) { c.Modify.RemoveKnot(1.5); }, ZPK_PARAMETER_OUT_OF_RANGE,
                              "u_value", "Parameter out of range"},
                             {"clamped start", [](CNURBS_Curve& c) { c.Modify.RemoveKnot(0.0); },
                              ZPK_INDEX_OUT_OF_RANGE, nullptr, "Index out of range"},
                             {"index -1", [](CNURBS_Curve& c) { c.Modify.RemoveKnotAtIndex(-1); },
                              ZPK_PARAMETER_OUT_OF_RANGE, "index", "Parameter out of range"},
                             {"index count", [](CNURBS_Curve& c) { c.Modify.RemoveKnotAtIndex(10); },
                              ZPK_PARAMETER_OUT_OF_RANGE, "index", "Parameter out of range"},
                             {"lower a non-knot", [](CNURBS_Curve& c) { c.Modify.LowerKnotMultiplicityAtU(0.5); },
                              ZPK_INVALID_PARAMETER, "u_value", "Value does not exist in knot vector"},
                             {"insert outside", [](CNURBS_Curve& c) { c.Modify.InsertKnot(-0.1, 1); },
                              ZPK_PARAMETER_OUT_OF_RANGE, "u_value", "Parameter out of range"},
                         });
    ExpectRefusals([](CNURBS_Curve&) {}, {{"empty", [](CNURBS_Curve& c) { c.Modify.InsertKnot(0.5, 1); },
                                           ZPK_GEOMETRY_UNHANDLED, nullptr, "This is an invalid curve"}});
}

// ---- degree ----

TEST(CurveModifyDegree, ElevationKeepsTheShape)
{
    for (int p = 1; p <= 4; ++p) {
        CNURBS_Curve c(nullptr), original(nullptr);
        // Without inner knots the curve is a single segment of degree p with p + 1 points. One
        // degree more means p + 2 points and p + 2 copies of each end knot.
        Cubic(c, {}, 0.0, 1.0, p);
        original.Copy(c);
        c.Modify.ElevateDegree();
        EXPECT_EQ(c.GetDegree(), p + 1);
        EXPECT_EQ(c.GetNumCtrl(), p + 2);
        EXPECT_EQ(c.GetNumKnots(), 2 * (p + 2));
        EXPECT_LT(Deviation(c, original), 1e-5) << p;
    }
    CNURBS_Curve c(nullptr), original(nullptr);
    // Elevation raises each knot's multiplicity by one, so that the continuity there stays the
    // same. Three distinct inner values plus the degree itself make four new points: 8 become 12.
    Cubic(c, {0.25, 0.5, 0.75, 0.75});
    original.Copy(c);
    c.Modify.ElevateDegree();
    EXPECT_EQ(c.GetDegree(), 4);
    EXPECT_EQ(Multiplicity(c, 0.25), 2);
    EXPECT_EQ(Multiplicity(c, 0.5), 2);
    EXPECT_EQ(Multiplicity(c, 0.75), 3);
    EXPECT_EQ(c.GetNumCtrl(), original.GetNumCtrl() + 4);
    EXPECT_LT(Deviation(c, original), 1e-5);

    // And back down.
    c.Modify.ReduceDegree();
    // An elevated curve can be reduced without loss, so the original points must return, here
    // within 1e-4 for the float steps on the way.
    EXPECT_EQ(c.GetDegree(), 3);
    ASSERT_EQ(c.GetNumCtrl(), original.GetNumCtrl());
    for (int i = 0; i < c.GetNumCtrl(); ++i)
        EXPECT_LT(c.get_CtrlPts(i).CalcDist4DFrom(original.get_CtrlPts(i)), 1e-4) << i;
}

TEST(CurveModifyDegree, ReductionWithinToleranceOnly)
{
    // The permitted deviation is shared by all curves, so it is saved here and put back after the
    // check for the other tests.
    const float saved = CNURBS_Curve_Base::GetMaxDeviation();
    CNURBS_Curve_Base::SetMaxDeviation(1e-4f);
    CNURBS_Curve c(nullptr);
    Cubic(c, {0.5});
    // The wavy cubic was never elevated and cannot be expressed with degree 2 within 1e-4. Such a
    // reduction ends in a warning and not in an exception, with the curve as it was.
    const Snapshot before(c);
    {
        OutputCapture out;
        c.Modify.ReduceDegree();
        ASSERT_FALSE(out.warnings.empty());
        EXPECT_EQ(out.warnings.back(), "Cannot reduce degree, the curve will change its shape beyond tolerance.");
    }
    EXPECT_TRUE(Snapshot(c) == before);
    CNURBS_Curve_Base::SetMaxDeviation(saved);

    // A segment elevated and reduced again, for even and odd degrees.
    for (int p = 2; p <= 5; ++p) {
        // Starts at degree p - 1 and is elevated to p, so a reduction by one is exact and the
        // reported error must be close to zero.
        CNURBS_Curve seg(nullptr);
        Cubic(seg, {}, 0.0, 1.0, p - 1);
        seg.Modify.ElevateDegree();
        // The section takes p + 1 points and returns p; both buffers belong to the caller and must
        // have that size.
        std::vector<CCtrlPoint> b(seg.get_CtrlPts(), seg.get_CtrlPts() + p + 1), r(static_cast<std::size_t>(p));
        // The start value of -1 cannot pass the check for err >= 0 below, which proves that the
        // call wrote a result.
        float err = -1.0f;
        CNURBS_Curve_Modify::DegreeReductionBezierSection(b.data(), r.data(), &err, p);
        EXPECT_LT(err, 1e-5f) << p;
        EXPECT_GE(err, 0.0f);
    }
    std::vector<CCtrlPoint> b(2), r(1);
    float err = 0.0f;
    // Degree 1 is the smallest value that is refused; the static method is called directly, so the
    // check cannot come from ReduceDegree.
    const auto t = Catch([&] { CNURBS_Curve_Modify::DegreeReductionBezierSection(b.data(), r.data(), &err, 1); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(t.Param(), "p");

    ExpectRefusals(
        [](CNURBS_Curve& k) {
            Build(k, {0, 0, 0.5, 1, 1}, 2, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}});
        },
        {{"degree 1", [](CNURBS_Curve& k) { k.Modify.ReduceDegree(); }, ZPK_INVALID_PARAMETER, "degree",
          "Degree must be at least 2 for degree reduction"}});
    ExpectRefusals(
        [](CNURBS_Curve& k) {
            Cubic(k, {0.5});
            // Only the flag is set and the knots stay clamped: the refusal depends on the flag
            // alone.
            k.SetPeriodic(true);
        },
        {{"periodic up", [](CNURBS_Curve& k) { k.Modify.ElevateDegree(); }, ZPK_GEOMETRY_UNHANDLED, "",
          "The curve is periodic, cannot perform degree elevation."},
         {"periodic down", [](CNURBS_Curve& k) { k.Modify.ReduceDegree(); }, ZPK_GEOMETRY_UNHANDLED, "",
          "The curve is periodic, cannot perform degree reduction."}});
}

// ---- whole curve ----

TEST(CurveModifyWhole, ReparameteriseReverseSmooth)
{
    CNURBS_Curve c(nullptr), original(nullptr);
    // The range [2, 6] is scaled by 0.25, so 3 and 5 become 0.25 and 0.75. Float holds both
    // exactly, which allows the comparison without a tolerance.
    Cubic(c, {3, 5}, 2, 6);
    original.Copy(c);
    c.Modify.Reparameterise(0, 1);
    EXPECT_EQ(Knots(c), (std::vector<double>{0, 0, 0, 0, 0.25, 0.75, 1, 1, 1, 1}));
    EXPECT_LT(Deviation(c, original), 1e-5);

    CNURBS_Curve r(nullptr);
    Cubic(r, {0.2, 0.7});
    const Snapshot before(r);
    CNURBS_Curve old(nullptr);
    old.Copy(r);
    r.Modify.Reverse();
    // The last span, 1 - 0.7, becomes the first. The knot is stored as float and must therefore
    // equal 0.3f, not the double 0.3.
    EXPECT_EQ(r.get_Knots(4), static_cast<double>(0.3f));
    // The reversed curve at u must meet the old one at 1 - u; the values include both ends.
    for (double u : {0.0, 0.1, 0.5, 0.85, 1.0})
        EXPECT_LT(PointDistance(r.Analyse.ComputePoint(u), old.Analyse.ComputePoint(1.0 - u)), 1e-5) << u;
    r.Modify.Reverse();
    const Snapshot after(r);
    // Reversing twice returns the points bit for bit, because they are only moved. The knots are
    // summed up again in float and agree only nearly.
    EXPECT_EQ(after.pts, before.pts);
    for (std::size_t i = 0; i < before.knots.size(); ++i)
        EXPECT_NEAR(after.knots[i], before.knots[i], 1e-7);

    CNURBS_Curve line(nullptr);
    // Evenly spaced points on a line are their own averages, for example (0 + 2 + 4) / 3 = 2, so
    // smoothing must change nothing. Zero passes must do nothing either.
    Build(line, {0, 0, 0, 0.5, 1, 1, 1}, 3, {{0, 0, 0, 1}, {1, 2, 3, 1}, {2, 4, 6, 1}, {3, 6, 9, 1}});
    const Snapshot straight(line);
    line.Modify.Smooth(1);
    line.Modify.Smooth(0);
    EXPECT_TRUE(Snapshot(line) == straight);
    CNURBS_Curve bent(nullptr);
    // The y values 0, 3, 0, 0 give 1 at both inner points. If the second were averaged with the
    // already smoothed first, it would be 1/3.
    Build(bent, {0, 0, 0, 0.5, 1, 1, 1}, 3, {{0, 0, 0, 1}, {1, 3, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}});
    bent.Modify.Smooth(1);
    EXPECT_EQ(bent.get_CtrlPts(1).y, 1.0);
    EXPECT_EQ(bent.get_CtrlPts(2).y, 1.0);
    EXPECT_EQ(bent.get_CtrlPts(3).x, 3.0);

    ExpectRefusals([](CNURBS_Curve& k) { Cubic(k, {0.5}); },
                   {{"equal ends", [](CNURBS_Curve& k) { k.Modify.Reparameterise(1, 1); }, ZPK_INVALID_PARAMETER, "",
                     "Invalid parameteric values for reparametrisation"},
                    {"reversed ends", [](CNURBS_Curve& k) { k.Modify.Reparameterise(1, 0); }, ZPK_INVALID_PARAMETER, "",
                     "Invalid parameteric values for reparametrisation"},
                    {"no spans", [](CNURBS_Curve& k) { k.Modify.Rebuild(0); }, ZPK_INVALID_PARAMETER, "",
                     "Insufficient number of knot spans specified."}});
    ExpectRefusals(
        [](CNURBS_Curve& k) {
            Cubic(k, {0.5});
            // The knots are still clamped; both methods refuse because of the flag.
            k.SetPeriodic(true);
        },
        {{"periodic", [](CNURBS_Curve& k) { k.Modify.Reparameterise(0, 2); }, ZPK_INVALID_PARAMETER, "",
          "The curve is not clamped, this method works with clamped curves only"},
         {"periodic rebuild", [](CNURBS_Curve& k) { k.Modify.Rebuild(3); }, ZPK_INVALID_CURVE_PARAMETER, "",
          "The curve is not clamped, this method expects a clamped curve."}});
}

TEST(CurveModifyWhole, RebuildOnUniformKnots)
{
    struct Case {
        std::vector<double> inner;
        int spans;
    };
    // The cases mix what the grid demands: one old knot on the grid and one off it, both off it,
    // knots that meet the grid only after rounding to float, removal without insertion, and
    // insertion without removal.
    for (const Case& k :
         {Case{{0.375, 0.5}, 4}, Case{{0.1, 0.7}, 4}, Case{{0.1, 0.2, 0.3}, 10}, Case{{0.5}, 1}, Case{{}, 3}}) {
        CNURBS_Curve c(nullptr);
        Cubic(c, k.inner);
        c.Modify.Rebuild(k.spans);
        // N spans of a cubic have N + 3 control points, whatever the curve had before.
        ASSERT_EQ(c.GetNumCtrl(), k.spans + 3) << k.spans;
        // The first grid knot follows the four start knots at index 4. The expected value repeats
        // the float multiplication of Rebuild, so the comparison can be exact.
        for (int j = 1; j < k.spans; ++j)
            EXPECT_EQ(c.get_Knots(3 + j), static_cast<float>(j * static_cast<float>(1.0 / k.spans)))
                << k.spans << " " << j;
    }
}

// ---- compatibility ----

TEST(CurveModifyCompatible, ExactCompatibility)
{
    CZPK_ObjectList<CNURBS_Curve> list(1);
    CNURBS_Curve* a = list.New();
    CNURBS_Curve* b = list.New();
    // A quadratic on [0, 2]. Elevated to degree 3 its inner knot is held twice, and on [0, 1] it
    // lies at 0.5.
    Cubic(*a, {1.0}, 0, 2, 2);
    Cubic(*b, {0.25, 0.75});
    CNURBS_Curve a0(nullptr), b0(nullptr);
    a0.Copy(*a);
    b0.Copy(*b);
    CNURBS_Curve_Modify::MakeCurvesCompatible(&list);
    // The union of 0.5 twice with 0.25 and 0.75: 12 knots, hence 12 - 4 = 8 points in both curves.
    const std::vector<double> expected = {0, 0, 0, 0, 0.25, 0.5, 0.5, 0.75, 1, 1, 1, 1};
    EXPECT_EQ(Knots(*a), expected);
    EXPECT_EQ(Knots(*b), expected);
    EXPECT_EQ(a->GetNumCtrl(), 8);
    EXPECT_EQ(b->GetNumCtrl(), 8);
    EXPECT_LT(Deviation(*a, a0), 1e-5);
    EXPECT_LT(Deviation(*b, b0), 1e-5);

    // Twice in one, once in the other: twice in both.
    CZPK_ObjectList<CNURBS_Curve> pair(1);
    // The first curve lacks 0.8 and the second a copy of 0.4. A merge that added multiplicities
    // would give three copies of 0.4 instead of two.
    Cubic(*pair.New(), {0.4, 0.4});
    Cubic(*pair.New(), {0.4, 0.8});
    CNURBS_Curve_Modify::MakeCurvesCompatible(&pair);
    EXPECT_EQ(Knots(*pair.GetAt(0)), Knots(*pair.GetAt(1)));
    // Reparameterised knots are floats.
    EXPECT_EQ(Multiplicity(*pair.GetAt(1), static_cast<float>(0.4)), 2);
}

TEST(CurveModifyCompatible, UniformDegreeAndRefusals)
{
    {
        CZPK_ObjectList<CNURBS_Curve> list(1);
        CNURBS_Curve* periodic = list.New();
        Cubic(*periodic, {0.5});
        // The periodic curve already has the highest degree, so it needs no elevation and the call
        // must succeed.
        periodic->SetPeriodic(true);
        Cubic(*list.New(), {0.5}, 0, 1, 2);
        CNURBS_Curve_Modify::MakeDegreeUniform(&list);
        EXPECT_EQ(list.GetAt(1)->GetDegree(), 3);
    }
    {
        CZPK_ObjectList<CNURBS_Curve> list(1);
        Cubic(*list.New(), {0.5}, 0, 1, 2);
        // Now the periodic curve is the lower one and would have to be elevated. Both snapshots
        // must stay equal, the second showing that the other curve was left alone too.
        list.GetAt(0)->SetPeriodic(true);
        Cubic(*list.New(), {0.5});
        const Snapshot s0(*list.GetAt(0)), s1(*list.GetAt(1));
        const auto t = Catch([&] { CNURBS_Curve_Modify::MakeDegreeUniform(&list); });
        EXPECT_EQ(t.reason, ZPK_GEOMETRY_UNHANDLED);
        EXPECT_TRUE(t.Says("The curve is periodic, cannot perform degree elevation."));
        EXPECT_TRUE(Snapshot(*list.GetAt(0)) == s0);
        EXPECT_TRUE(Snapshot(*list.GetAt(1)) == s1);
        // The same list fails earlier in MakeCurvesCompatible: the test for clamped curves comes
        // before the degrees are looked at, hence the other reason and parameter.
        const auto u = Catch([&] { CNURBS_Curve_Modify::MakeCurvesCompatible(&list); });
        EXPECT_EQ(u.reason, ZPK_INVALID_CURVE_PARAMETER);
        EXPECT_EQ(u.Param(), "sectionCurves");
    }
    CZPK_ObjectList<CNURBS_Curve> one(1);
    Cubic(*one.New(), {0.5});
    const Snapshot s(*one.GetAt(0));
    struct Case {
        std::function<void()> call;
        EZPKExceptionReason reason;
        const char* param;
    };
    // One curve is too few for each of the list operations, and a null list is reported as such
    // before its count matters.
    for (const Case& k :
         {Case{[&] { CNURBS_Curve_Modify::MakeCurvesCompatible(&one); }, ZPK_INVALID_PARAMETER, "outputCurves"},
          Case{[&] { CNURBS_Curve_Modify::MakeDegreeUniform(&one); }, ZPK_INVALID_PARAMETER, "outputCurves"},
          Case{[&] { CNURBS_Curve_Modify::MakeCurvesCompatibleApprox(nullptr, 0.5); }, ZPK_NULL_PARAMETER,
               "pCurves"}}) {
        const auto t = Catch(k.call);
        EXPECT_EQ(t.reason, k.reason);
        EXPECT_EQ(t.Param(), k.param);
    }
    EXPECT_TRUE(Snapshot(*one.GetAt(0)) == s);
    // The second curve lifts the list over the minimum of two, so the call gets as far as the
    // check of the factor.
    Cubic(*one.New(), {0.5});
    const auto neg = Catch([&] { CNURBS_Curve_Modify::MakeCurvesCompatibleApprox(&one, -1.0); });
    EXPECT_EQ(neg.Param(), "knot_reduction_factor");
}

TEST(CurveModifyCompatible, ApproximateCompatibility)
{
    auto make = [](CZPK_ObjectList<CNURBS_Curve>& list, const std::vector<std::vector<double>>& inner) {
        for (const auto& k : inner)
            Cubic(*list.New(), k);
    };
    {
        OutputCapture out;
        CZPK_ObjectList<CNURBS_Curve> list(1);
        // Three cubics with 9 knots and one different inner value each. With factor 0 nothing is
        // thinned, so each receives the two values it lacks and ends with 11.
        make(list, {{0.2}, {0.5}, {0.8}});
        CNURBS_Curve_Modify::MakeCurvesCompatibleApprox(&list, 0.0);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Knots(*list.GetAt(c)), (std::vector<double>{0, 0, 0, 0, F(0.2), 0.5, F(0.8), 1, 1, 1, 1}));
        int lines = 0;
        // Insertions and other steps may write debug lines too, so only those with the known
        // beginning are compared and counted.
        for (const std::string& l : out.debug)
            if (l.rfind("processing curve - ", 0) == 0) {
                EXPECT_EQ(l, "processing curve - " + std::to_string(lines) +
                                 ", initial knots = 9, knots added = 2, knots removed = 0, total knots = 11");
                ++lines;
            }
        EXPECT_EQ(lines, 3);
    }
    {
        CZPK_ObjectList<CNURBS_Curve> list(1);
        // The larger curve has 10 knots, so factor 100 gives a step of 10 and only the first inner
        // value is kept. The first curve loses 0.6; the second receives 0.2 and loses 0.5.
        make(list, {{0.2, 0.6}, {0.5}});
        CNURBS_Curve_Modify::MakeCurvesCompatibleApprox(&list, 100.0);
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(Knots(*list.GetAt(c)), (std::vector<double>{0, 0, 0, 0, F(0.2), 1, 1, 1, 1}));
    }
    {
        // A repeated value reaches every curve with its merged multiplicity.
        CZPK_ObjectList<CNURBS_Curve> list(1);
        // The merged inner knots are 0.3 twice, 0.5 and 0.7. The second curve holds 0.3 once and
        // must gain one more copy.
        make(list, {{0.3, 0.3, 0.7}, {0.3, 0.5}});
        CNURBS_Curve_Modify::MakeCurvesCompatibleApprox(&list, 0.0);
        EXPECT_EQ(Knots(*list.GetAt(0)), Knots(*list.GetAt(1)));
        EXPECT_EQ(Multiplicity(*list.GetAt(1), F(0.3)), 2);
    }
}

TEST(CurveModifyCompatible, MultiplicityInSortedArrays)
{
    const double a[] = {0, 0, 0, 0.3, 0.5, 0.5, 1, 1, 1};
    struct Case {
        double v;
        int count;
    };
    // Covers a run at either end, a single value and a run in the middle, then two absent values,
    // one between the elements and one beyond the last, which count 0.
    for (const Case& k : {Case{0, 3}, Case{0.3, 1}, Case{0.5, 2}, Case{1, 3}, Case{0.4, 0}, Case{2, 0}})
        EXPECT_EQ(ComputeMultiplicity(&k.v, a, 9), k.count) << k.v;
}

} // namespace
