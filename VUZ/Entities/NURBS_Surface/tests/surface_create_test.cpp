// Surface creators: control nets, revolutions and extrusions, ruled, lofted, scan-interpolated,
// four-curve and swept surfaces.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <functional>
#include <string>
#include <vector>

using namespace VUZ;
using surface_test::FlatPatch;
using vuz_test::Catch;

namespace {

// A clamped uniform curve through the given Cartesian control points (weights 1).
void MakeCurve(CNURBS_Curve& c, const std::vector<CPoint3f>& pts, int degree)
{
    // CheckSpace comes first because it sizes the knot vector and the control points that the next
    // lines fill. A clamped curve needs more points than its degree.
    const int n = static_cast<int>(pts.size());
    c.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(degree + 1));
    FillClampedUniformKnots(c.GetKnotVector(), n, degree + 1);
    for (int i = 0; i < n; ++i)
        c.set_CtrlPts(i, CCtrlPoint(pts[i].x, pts[i].y, pts[i].z, 1.0));
    c.SetClosed(false);
    c.SetPeriodic(false);
    c.SetNonRational(true);
}

std::vector<CPoint3f> Line(CPoint3f a, CPoint3f b, int n)
{
    // Needs n of at least 2, since the fraction divides by n - 1. With n = 4 the points lie at 0,
    // 1/3, 2/3 and 1 of the way from a to b.
    std::vector<CPoint3f> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back(a + (b - a) * (static_cast<float>(i) / (n - 1)));
    return pts;
}

void ExpectKnots(const CNURBS_KnotVector& k, const std::vector<double>& expected, double tol = 1e-12)
{
    // A wrong count ends only this helper, before the loop could read past either array; the
    // calling test goes on. A tolerance of 0 asks for exact equality.
    ASSERT_EQ(k.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < k.Count(); ++i)
        EXPECT_NEAR(k[i], expected[static_cast<std::size_t>(i)], tol) << i;
}

// A byte-for-byte picture of the surface geometry.
struct Snapshot {
    // The counts and orders go in first, so two surfaces of different layout cannot match through
    // equal numbers alone. Layer, name and flags are not part of the picture, so a match says
    // nothing about them.
    std::vector<double> values;
    explicit Snapshot(const CNURBS_Surface& s)
    {
        values = {double(s.GetNumCtrlU()), double(s.GetNumCtrlV()), double(s.GetOrderU()), double(s.GetOrderV())};
        for (int i = 0; i < s.GetNumKnotsU(); ++i)
            values.push_back(s.GetKnotVectorU()[i]);
        for (int i = 0; i < s.GetNumKnotsV(); ++i)
            values.push_back(s.GetKnotVectorV()[i]);
        for (int j = 0; j < s.GetNumCtrlV(); ++j)
            for (int i = 0; i < s.GetNumCtrlU(); ++i) {
                const CCtrlPoint& c = s.get_CtrlPts(i, j);
                values.insert(values.end(), {c.x, c.y, c.z, c.w});
            }
    }
    bool operator==(const Snapshot& o) const
    {
        if (values.size() != o.values.size())
            return false;
        // Compares bytes and not values, so even a change from 0.0 to -0.0 counts as a difference.
        for (std::size_t i = 0; i < values.size(); ++i)
            if (std::memcmp(&values[i], &o.values[i], sizeof(double)) != 0)
                return false;
        return true;
    }
};

CPoint3f At(const CNURBS_Surface& s, double u, double v) { return s.Analyse.ComputePointAtUV(u, v, nullptr); }

std::vector<std::string> g_warnings;
// The callback is a plain function without a context argument, so the text goes into a global
// list. A test has to clear that list before it installs the callback.
void CaptureWarning(CZPK_String s) { g_warnings.emplace_back(s.GetString()); }

CPointSet Grid(int sections, int points, const std::function<CPoint3f(int, int)>& at)
{
    // The last argument of AddPoint starts a new section at the first point of each row. The
    // callback gets the section first and the point second.
    CPointSet ps(nullptr);
    for (int s = 0; s < sections; ++s)
        for (int k = 0; k < points; ++k)
            ps.Modify.AddPoint(at(s, k), k == 0);
    return ps;
}

// The interpolation parameters: mean (centripetal) chord fractions, or the Greville abscissae of
// the knots for method 2.
std::vector<double> ScanParameters(const CPointSet& grid, int method, bool alongU, const CNURBS_KnotVector& knots)
{
    // Expects a regular grid, as the length of section 0 is used for all sections. Along U the
    // points of a section are followed and averaged over the sections; along V the roles change
    // places.
    const int m = grid.GetNumSec(), n = grid.GetSection(0).GetNumPts();
    const int count = alongU ? n : m, lines = alongU ? m : n;
    std::vector<double> t(static_cast<std::size_t>(count), 0.0);
    if (method == 2) {
        const int p = knots.GetDegree();
        for (int j = 0; j < count; ++j) {
            // Averages the p knots after index j. With knots 0 0 0 0 0.5 1 1 1 1 and p = 3, j = 1
            // gives (0 + 0 + 0.5) / 3 = 1/6.
            double sum = 0.0;
            for (int i = j + 1; i <= j + p; ++i)
                sum += knots[i];
            t[static_cast<std::size_t>(j)] = sum / p;
        }
        return t;
    }
    for (int l = 0; l < lines; ++l) {
        std::vector<double> d;
        for (int j = 1; j < count; ++j) {
            const CPoint3f a = alongU ? grid.GetSection(l).get_Pts(j - 1) : grid.GetSection(j - 1).get_Pts(l);
            const CPoint3f b = alongU ? grid.GetSection(l).get_Pts(j) : grid.GetSection(j).get_Pts(l);
            const double dist = PointDistance(a, b);
            d.push_back(method == 1 ? std::sqrt(dist) : dist);
        }
        double D = 0.0, acc = 0.0;
        for (double x : d)
            D += x;
        // Every line adds its running chord fraction divided by the number of lines, which builds
        // the mean on the spot. Chords of 1 and 3 give 0.25 and then 1. A line whose points all
        // coincide would make D zero and cannot be used here.
        for (int j = 1; j < count; ++j) {
            acc += d[static_cast<std::size_t>(j - 1)] / D;
            t[static_cast<std::size_t>(j)] += acc / lines;
        }
    }
    // The sum of fractions can miss 1 by a rounding error, and the last parameter has to be the
    // end of the domain exactly.
    t.back() = 1.0;
    return t;
}

} // namespace

TEST(SurfaceCreateControlNet, RefusalsKnotsAndGrid)
{
    CNURBS_Surface s(nullptr);
    FlatPatch(s, 3, 0, 1, 0, 1, 5);
    const Snapshot before(s);
    CPointSet empty(nullptr);
    CPointSet one = Grid(1, 8, [](int s, int k) { return CPoint3f(k, s, 0); });
    // Sections of 5, 5 and 4 points. The degree is only 1 in its case below, so the irregular
    // shape is what gets refused, not a lack of points.
    CPointSet ragged(nullptr);
    for (int n : {5, 5, 4})
        for (int k = 0; k < n; ++k)
            ragged.Modify.AddPoint(CPoint3f(k, n, 0), k == 0);
    // Three sections of six points are enough for degree 3 along U but not along V, which needs
    // four.
    CPointSet three = Grid(3, 6, [](int s, int k) { return CPoint3f(k, s, 0); });
    struct Case {
        const CPointSet* net;
        int degree;
        std::string message, param;
    } cases[] = {
        {&empty, 3, "No points in pointset", "ctrlNet"},
        {&one, 3, "Pointset not a regular grid", "ctrlNet"},
        {&ragged, 1, "Pointset not a regular grid", "ctrlNet"},
        {&three, 0, "Degree must be greater than zero", "degree"},
        {&three, 3, "Number of control points must be greater than degree", "num_ctrl_uv"},
    };
    for (const Case& c : cases) {
        const auto t = Catch([&] { s.Create.FromControlNet(*c.net, c.degree); });
        EXPECT_TRUE(t.thrown && t.reason == ZPK_INVALID_PARAMETER && t.Says(c.message)) << c.message << t.text;
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_TRUE(Snapshot(s) == before);
    }

    // Three sections with degree 2 leave no room for an interior knot, so V is a single Bezier
    // span.
    s.Create.FromControlNet(three, 2);
    ExpectKnots(s.GetKnotVectorV(), {0, 0, 0, 1, 1, 1});
    CPointSet four = Grid(4, 6, [](int s, int k) { return CPoint3f(k, s * 2.0f, 0.1f * k * s); });
    s.Create.FromControlNet(four, 3);
    EXPECT_EQ(s.GetNumCtrlU(), 6);
    EXPECT_EQ(s.GetNumCtrlV(), 4);
    // Points within a section run along U and the sections along V. Six points of degree 3 leave
    // two interior knots, four leave none.
    ExpectKnots(s.GetKnotVectorU(), {0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1});
    ExpectKnots(s.GetKnotVectorV(), {0, 0, 0, 0, 1, 1, 1, 1});
    EXPECT_LT(PointDistance(At(s, 1, 1), CPoint3f(5, 6, 1.5f)), 1e-5);

    // Degree 1 passes through every grid point.
    s.Create.FromControlNet(four, 1);
    // With degree 1 and uniform knots, point k of a row lies at u = k / 5 and section sec at v =
    // sec / 3.
    for (int sec = 0; sec < 4; ++sec)
        for (int k = 0; k < 6; ++k)
            EXPECT_LT(PointDistance(At(s, k / 5.0, sec / 3.0), four.GetSection(sec).get_Pts(k)), 1e-5);
}

TEST(SurfaceCreateRevolve, ArcsKnotsWeightsAndRadius)
{
    CNURBS_Curve profile(nullptr);
    // The third control point lies on the axis, so the later comparison of radii also covers a row
    // of zero radius.
    MakeCurve(profile, {CPoint3f(1, 0, 0), CPoint3f(2, 0, 1), CPoint3f(0, 0, 2), CPoint3f(3, 0, 3)}, 2);
    CNURBS_Surface s(nullptr);
    const CPoint3f origin(0, 0, 0), z(0, 0, 1);

    // An arc of up to 90 degrees takes three rows and each further arc adds two, as neighbours
    // share a row: k arcs make 2k + 1 rows.
    s.Create.Revolved(profile, origin, z, 90.0f);
    EXPECT_EQ(s.GetNumCtrlV(), 3);
    ExpectKnots(s.GetKnotVectorV(), {0, 0, 0, 1, 1, 1});
    EXPECT_FALSE(s.IsClosedV());

    s.Create.Revolved(profile, origin, z, 180.0f);
    EXPECT_EQ(s.GetNumCtrlV(), 5);
    // The odd rows are the middle points of the arcs. Their weight is the cosine of half the arc
    // angle, cos 45 = 0.7071068 for 90 degrees.
    EXPECT_NEAR(s.get_CtrlPts(0, 1).w, 0.7071068, 1e-6);
    EXPECT_NEAR(s.get_CtrlPts(0, 3).w, 0.7071068, 1e-6);
    ExpectKnots(s.GetKnotVectorV(), {0, 0, 0, 0.5, 0.5, 1, 1, 1});

    s.Create.Revolved(profile, origin, z, 270.0f);
    // Three arcs put double knots at one and two thirds. The expected values are those thirds
    // rounded to single precision, and the tolerance of 0 pins exactly that.
    ExpectKnots(s.GetKnotVectorV(),
                {0, 0, 0, 0.3333333432674408, 0.3333333432674408, 0.6666666865348816, 0.6666666865348816, 1, 1, 1},
                0.0);

    s.Create.Revolved(profile, origin, z, 360.0f);
    EXPECT_EQ(s.GetNumCtrlV(), 9);
    EXPECT_TRUE(s.IsClosedV());
    // Every surface point lies at its profile point's radius from the axis.
    for (int a = 0; a <= 10; ++a) {
        const double u = a / 10.0;
        const CPoint3f p = profile.Analyse.ComputePoint(u);
        // The profile lies in the plane y = 0 and turns about the z axis, so each of its points
        // must keep its height and its distance from the axis at every v.
        const double r = std::hypot(p.x, p.y);
        for (int b = 0; b <= 12; ++b) {
            const CPoint3f q = At(s, u, b / 12.0);
            EXPECT_NEAR(std::hypot(q.x, q.y), r, 1e-5);
            EXPECT_NEAR(q.z, p.z, 1e-5);
        }
    }

    // Refused angles leave the surface as it was.
    const Snapshot before(s);
    // One angle on either side of the accepted range from 0 to 360 degrees.
    for (float angle : {-1.0f, 360.5f}) {
        const auto t = Catch([&] { s.Create.Revolved(profile, origin, z, angle); });
        EXPECT_TRUE(t.thrown && t.reason == ZPK_PARAMETER_OUT_OF_RANGE) << t.text;
        EXPECT_EQ(t.Param(), "revolution_angle");
        EXPECT_TRUE(Snapshot(s) == before);
    }
    const auto dir = Catch([&] { s.Create.Revolved(profile, origin, CPoint3f(0, 0, 0), 90.0f); });
    EXPECT_TRUE(dir.Says("Invalid direction"));
    EXPECT_EQ(dir.Param(), "axisDir");
    CNURBS_Curve none(nullptr);
    EXPECT_TRUE(Catch([&] { s.Create.Revolved(none, origin, z, 90.0f); }).Says("No control points in profile"));

    // A point on the axis: 2k + 1 coincident control points.
    CNURBS_Curve onAxis(nullptr);
    MakeCurve(onAxis, {CPoint3f(0, 0, 0), CPoint3f(1, 0, 1)}, 1);
    s.Create.Revolved(onAxis, origin, z, 180.0f);
    // The points are divided by their weight before the comparison. Two arcs give the five rows.
    for (int v = 0; v < 5; ++v)
        EXPECT_LT(PointDistance(CPoint3f(s.get_CtrlPts(0, v).GetCartesianPt()), CPoint3f(0, 0, 0)), 1e-6) << v;
}

TEST(SurfaceCreateRevolve, ResetLeavesNameAndDropsLayer)
{
    CLayer layer(nullptr);
    layer.SetCurrentLayer();
    CNURBS_Surface s;
    const std::string name = s.GetName().GetString();
    ASSERT_EQ(s.GetLayer(), &layer);
    CNURBS_Curve profile(nullptr);
    MakeCurve(profile, {CPoint3f(1, 0, 0), CPoint3f(1, 0, 1)}, 1);
    // Revolving resets the surface: it leaves the layer it was created on, but its name survives.
    s.Create.Revolved(profile, CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 90.0f);
    EXPECT_EQ(std::string(s.GetName()), name);
    EXPECT_EQ(s.GetLayer(), nullptr);
    EXPECT_TRUE(s.IsLayerVisable());
    EXPECT_EQ(static_cast<int>(s.GetRenderType()), 3);
    s.Unlock();

    // The creators that do not reset overwrite only the geometry.
    CNURBS_Surface t;
    CNURBS_Curve other(nullptr);
    MakeCurve(other, {CPoint3f(3, 0, 0), CPoint3f(3, 1, 1)}, 1);
    // The layer must still be there after each of these two calls, in contrast to the revolution
    // above.
    t.Create.FromTwoCurves(profile, other);
    EXPECT_EQ(t.GetLayer(), &layer);
    t.Create.Extruded(profile, CPoint3f(0, 0, 0), CPoint3f(0, 1, 0), 2);
    EXPECT_EQ(t.GetLayer(), &layer);
    t.Unlock();
}

TEST(SurfaceCreateRevolve, NonRationalExtrudedAndPrimitives)
{
    CNURBS_Curve profile(nullptr);
    MakeCurve(profile, {CPoint3f(1, 0, 0), CPoint3f(2, 0, 1), CPoint3f(1.5f, 0, 2), CPoint3f(1, 0, 3)}, 3);
    CNURBS_Surface s(nullptr);
    const CPoint3f origin(0, 0, 0), z(0, 0, 1);
    s.Create.RevolvedNonRational(profile, origin, z);
    ASSERT_EQ(s.GetNumCtrlV(), 10);
    EXPECT_EQ(s.GetOrderV(), 4);
    // The tenth row has to lie on the profile again, which closes the full turn.
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(PointDistance(CPoint3f(s.get_CtrlPts(i, 9).GetCartesianPt()),
                                CPoint3f(profile.get_CtrlPts(i).GetCartesianPt())),
                  1e-5);
    // For a cubic the rows sit at the Greville abscissae of the circle: row 1 at 2 pi / 21.
    const CPoint3f row1(s.get_CtrlPts(0, 1).GetCartesianPt());
    // Ten points of order 4 have their first interior knot at 1/7. The second abscissa is
    // therefore (0 + 0 + 1/7) / 3 = 1/21 of the full turn.
    EXPECT_NEAR(std::atan2(row1.y, row1.x), 2.0 * 3.14159265358979 / 21.0, 1e-6);

    std::vector<CPoint3f> ten;
    // Eleven points, enough for a curve of degree 10 as well as one of degree 9.
    for (int i = 0; i < 11; ++i)
        ten.push_back(CPoint3f(1.0f + 0.1f * i, 0, static_cast<float>(i)));
    CNURBS_Curve deg9(nullptr), deg10(nullptr);
    MakeCurve(deg9, ten, 9);
    MakeCurve(deg10, ten, 10);
    s.Create.RevolvedNonRational(deg9, origin, z);
    EXPECT_EQ(s.GetOrderV(), 10);
    // The order in V follows the profile. Ten rows of order 10 form one Bezier span with ten knots
    // at either end; order 11 would need more rows than the ten there are, and degree 10 is
    // refused.
    std::vector<double> bezier(10, 0.0);
    bezier.insert(bezier.end(), 10, 1.0);
    ExpectKnots(s.GetKnotVectorV(), bezier);
    const Snapshot before(s);
    const auto t = Catch([&] { s.Create.RevolvedNonRational(deg10, origin, z); });
    EXPECT_TRUE(t.thrown && t.reason == ZPK_INVALID_PARAMETER && t.Says("Profile degree must be below 10"));
    EXPECT_EQ(t.Param(), "profile");
    EXPECT_TRUE(Snapshot(s) == before);

    // Extrusions.
    EXPECT_TRUE(Catch([&] { s.Create.Extruded(profile, origin, CPoint3f(0, 0, 1), 51); }).reason ==
                ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_TRUE(Catch([&] { s.Create.Extruded(profile, z, z, 2); }).Says("Extrusion start and end points identical"));
    // Only the difference between start and end counts: the profile moves by (0, 2, 0) and is not
    // carried to (5, 5, 5).
    s.Create.Extruded(profile, CPoint3f(5, 5, 5), CPoint3f(5, 7, 5), 2);
    ASSERT_EQ(s.GetNumCtrlV(), 2);
    for (int i = 0; i < 4; ++i) {
        const CPoint3f a(profile.get_CtrlPts(i).GetCartesianPt());
        EXPECT_LT(PointDistance(CPoint3f(s.get_CtrlPts(i, 1).GetCartesianPt()), a + CPoint3f(0, 2, 0)), 1e-6);
    }
    // Four rows over a length of 3 lie one unit apart, so the first point (1, 0, 0) reaches (1, 1,
    // 0) in row 1.
    s.Create.Extruded(profile, origin, CPoint3f(0, 3, 0), 4);
    EXPECT_LT(PointDistance(CPoint3f(s.get_CtrlPts(0, 1).GetCartesianPt()), CPoint3f(1, 1, 0)), 1e-5);

    // Primitives.
    s.Create.Sphere(CPoint3f(1, 2, 3), 2.0f);
    // The ends of u are the poles, first the upper at z = 3 + 2 and then the lower at z = 3 - 2.
    // There the value of v makes no difference.
    EXPECT_LT(PointDistance(At(s, 0, 0.3), CPoint3f(1, 2, 5)), 1e-5);
    EXPECT_LT(PointDistance(At(s, 1, 0.7), CPoint3f(1, 2, 1)), 1e-5);
    EXPECT_NEAR(PointDistance(At(s, 0.4, 0.6), CPoint3f(1, 2, 3)), 2.0, 1e-5);
    s.Create.Cylinder(CPoint3f(0, 0, 0), CPoint3f(0, 0, 4), 1.5f);
    EXPECT_NEAR(std::hypot(At(s, 0.3, 0.2).x, At(s, 0.3, 0.2).y), 1.5, 1e-5);
    s.Create.Cone(CPoint3f(0, 0, 0), CPoint3f(0, 0, 4), 2.0f);
    // u = 0 is the apex, which sits at the second point given.
    EXPECT_LT(PointDistance(At(s, 0, 0.5), CPoint3f(0, 0, 4)), 1e-5);
    s.Create.Torus(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 3.0f, 2.0f);
    for (double u : {0.0, 0.25, 0.6})
        for (double v : {0.1, 0.5}) {
            const CPoint3f q = At(s, u, v);
            // The second radius is that of the hole, not of the tube: the tube has radius 3 - 2 =
            // 1 about a circle of radius 3.
            EXPECT_NEAR(std::hypot(std::hypot(q.x, q.y) - 3.0, q.z), 1.0, 1e-5);
        }
    // Equal end points leave an axis of zero length, so the cylinder fails with the message for a
    // bad direction.
    const auto cyl = Catch([&] { s.Create.Cylinder(CPoint3f(1, 1, 1), CPoint3f(1, 1, 1), 1.0f); });
    EXPECT_TRUE(cyl.Says("Invalid direction"));
}

TEST(SurfaceCreateRuled, LinesCubicsAndRefusals)
{
    CNURBS_Curve a(nullptr), b(nullptr);
    MakeCurve(a, {CPoint3f(0, 0, 0), CPoint3f(4, 0, 0)}, 1);
    MakeCurve(b, {CPoint3f(0, 3, 1), CPoint3f(4, 3, 2)}, 1);
    CNURBS_Surface s(nullptr);
    s.Create.FromTwoCurves(a, b);
    EXPECT_EQ(s.GetNumCtrlU(), 2);
    EXPECT_EQ(s.GetNumCtrlV(), 2);
    // The midpoints of the two lines are (2, 0, 0) and (2, 3, 1.5), and the surface passes halfway
    // between them.
    EXPECT_LT(PointDistance(At(s, 0.5, 0.5), CPoint3f(2, 1.5f, 0.75f)), 1e-5);

    // Opposite cubics: the second is turned round, so v lines run across, untwisted.
    CNURBS_Curve c(nullptr), d(nullptr);
    MakeCurve(c, {CPoint3f(0, 0, 0), CPoint3f(1, 0, 1), CPoint3f(2, 0, 1), CPoint3f(3, 0, 0)}, 3);
    // This curve runs from x = 3 to x = 0, against the first one. If it were not turned round, u =
    // 0 would join x = 0 with x = 3 and the comparison below would fail.
    MakeCurve(d, {CPoint3f(3, 2, 0), CPoint3f(2, 2, 1), CPoint3f(1, 2, 1), CPoint3f(0, 2, 0)}, 3);
    s.Create.FromTwoCurves(c, d);
    EXPECT_EQ(s.GetOrderV(), 4);
    for (double u : {0.0, 0.3, 1.0}) {
        const CPoint3f p = At(s, u, 0), q = At(s, u, 1);
        EXPECT_NEAR(p.x, q.x, 1e-5) << u;
        EXPECT_NEAR(q.y, 2.0, 1e-5);
    }

    CZPK_ObjectList<CNURBS_Curve> one, three;
    one.Add(&a, 2);
    three.Add(&a, 2);
    three.Add(&b, 2);
    three.Add(&c, 2);
    // The list form takes exactly two curves, so one too few and one too many are both tried.
    for (auto* list : {&one, &three}) {
        const auto t = Catch([&] { s.Create.FromTwoCurves(*list); });
        EXPECT_TRUE(t.Says("2 curves required"));
        EXPECT_EQ(t.Param(), "curves");
    }
    // The periodic flag alone marks the curve as unclamped; its knots are unchanged.
    a.SetPeriodic(true);
    const auto t = Catch([&] { s.Create.FromTwoCurves(a, b); });
    EXPECT_TRUE(t.Says("Curve is unclamped"));
    EXPECT_EQ(t.Param(), "curv1");
}

TEST(SurfaceCreateLoft, ChecksKnotsAndInterpolation)
{
    std::vector<std::unique_ptr<CNURBS_Curve>> curves;
    CZPK_ObjectList<CNURBS_Curve> list;
    const float ys[] = {0, 1, 3, 4};
    for (float y : ys) {
        // The curves are held by pointer, so the addresses stored in the list stay valid while the
        // vector grows.
        curves.push_back(surface_test::Loose<CNURBS_Curve>());
        MakeCurve(*curves.back(), {CPoint3f(0, y, 0), CPoint3f(1, y, y * 0.5f), CPoint3f(2, y, 0), CPoint3f(3, y, 1)},
                  2);
        list.Add(curves.back().get(), 2);
    }
    CNURBS_Surface s(nullptr);
    // Gives the surface known contents, so a refused loft can be shown to have left them alone.
    FlatPatch(s, 3, 0, 1, 0, 1, 5);
    const Snapshot before(s);
    struct Case {
        int order;
        double factor;
        EZPKExceptionReason reason;
        std::string message;
    } cases[] = {
        {1, 0.0, ZPK_INVALID_PARAMETER, "Order must be greater than one"},
        {5, 0.0, ZPK_INVALID_PARAMETER, "Number of curves less than order"},
        {3, -0.1, ZPK_INVALID_PARAMETER, "The knot_reduction_factor cannot be negative"},
    };
    for (const Case& c : cases) {
        const auto t = Catch([&] { s.Create.Lofted(list, c.order, c.factor); });
        EXPECT_TRUE(t.thrown && t.reason == c.reason && t.Says(c.message)) << t.text;
        EXPECT_TRUE(Snapshot(s) == before);
    }

    // The first control points lie at y = 0, 1, 3 and 4, which gives the parameters 0, 0.25, 0.75
    // and 1. For degree 2 the one interior knot is the mean of the two inner parameters, 0.5.
    s.Create.Lofted(list, 3, 0.0);
    // t = 0, 0.25, 0.75, 1.
    ExpectKnots(s.GetKnotVectorV(), {0, 0, 0, 0.5, 1, 1, 1}, 1e-7);
    EXPECT_TRUE(s.IsNonRational());
    EXPECT_FALSE(s.IsClosedU());
    const double t[] = {0, 0.25, 0.75, 1};
    // The loft interpolates: at the parameter of section k the surface must run through the whole
    // curve k, not just through its first point.
    for (int k = 0; k < 4; ++k)
        for (double u : {0.0, 0.4, 1.0})
            EXPECT_LT(PointDistance(At(s, u, t[k]), curves[k]->Analyse.ComputePoint(u)), 1e-5) << k << " " << u;

    // Only the first control points set the spacing.
    std::vector<std::unique_ptr<CNURBS_Curve>> even;
    CZPK_ObjectList<CNURBS_Curve> evenList;
    for (int k = 0; k < 5; ++k) {
        even.push_back(surface_test::Loose<CNURBS_Curve>());
        // The first points are evenly spaced by 2 while the second ones move apart as 7k squared.
        // For order 2 the interior knots are the parameters themselves, so even quarters show that
        // the other points have no influence.
        MakeCurve(*even.back(), {CPoint3f(0, 2.0f * k, 0), CPoint3f(1, 7.0f * k * k, 3), CPoint3f(2, 0, 0)}, 2);
        evenList.Add(even.back().get(), 2);
    }
    s.Create.Lofted(evenList, 2, 0.0);
    ExpectKnots(s.GetKnotVectorV(), {0, 0, 0.25, 0.5, 0.75, 1, 1}, 1e-7);

    // Exactly orderV sections: Bezier in V.
    CZPK_ObjectList<CNURBS_Curve> first3;
    for (int k = 0; k < 3; ++k)
        first3.Add(curves[k].get(), 2);
    s.Create.Lofted(first3, 3, 0.0);
    ExpectKnots(s.GetKnotVectorV(), {0, 0, 0, 1, 1, 1});

    // Coincident first control points, adjacent or all.
    const Snapshot lofted(s);
    CNURBS_Curve same(nullptr);
    // Shares only its first control point (0, 1, 0) with the curve before it. That is enough to be
    // refused, because the spacing between the two sections becomes zero.
    MakeCurve(same, {CPoint3f(0, 1, 0), CPoint3f(5, 1, 5), CPoint3f(6, 1, 0), CPoint3f(7, 1, 1)}, 2);
    CZPK_ObjectList<CNURBS_Curve> adjacent, all;
    adjacent.Add(curves[0].get(), 2);
    adjacent.Add(curves[1].get(), 2);
    adjacent.Add(&same, 2);
    adjacent.Add(curves[3].get(), 2);
    // The same curve three times makes the total spacing zero as well, not only one step of it.
    for (int k = 0; k < 3; ++k)
        all.Add(curves[1].get(), 2);
    for (auto* l : {&adjacent, &all}) {
        const auto e = Catch([&] { s.Create.Lofted(*l, 2, 0.0); });
        EXPECT_TRUE(e.thrown && e.reason == ZPK_INVALID_PARAMETER && e.Says("Sections are coincident")) << e.text;
        EXPECT_EQ(e.Param(), "sectionCurves");
        EXPECT_TRUE(Snapshot(s) == lofted);
    }

    // Closed sections give a closed surface; one open section an open one.
    std::vector<std::unique_ptr<CNURBS_Curve>> rings;
    CZPK_ObjectList<CNURBS_Curve> closed;
    for (int k = 0; k < 3; ++k) {
        rings.push_back(surface_test::Loose<CNURBS_Curve>());
        rings.back()->Create.CircularArc(CPoint3f(0, 0, 2.0f * k), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), 1.0f + k, 0.0f,
                                         360.0f);
        rings.back()->SetClosed(true);
        closed.Add(rings.back().get(), 2);
    }
    s.Create.Lofted(closed, 2, 0.0);
    EXPECT_TRUE(s.IsClosedU());
    // The circular sections are rational, and the surface takes that over, unlike the loft through
    // plain curves above.
    EXPECT_FALSE(s.IsNonRational());
    // Clears the flag only; the ring still meets itself. Closure of the loft is thus decided by
    // the flags of the sections.
    rings[1]->SetClosed(false);
    s.Create.Lofted(closed, 2, 0.0);
    EXPECT_FALSE(s.IsClosedU());

    // Sections are copied: a periodic one is refused with ZPK_GEOMETRY_UNHANDLED.
    rings[2]->SetPeriodic(true);
    EXPECT_EQ(Catch([&] { s.Create.Lofted(closed, 2, 0.0); }).reason, ZPK_GEOMETRY_UNHANDLED);
}

TEST(SurfaceCreateScans, InterpolationMethodsAndChecks)
{
    // The points move apart as k squared along a section, so chord length, its square root and the
    // Greville abscissae give clearly different parameters. With even spacing a mixed-up method
    // could pass.
    CPointSet grid = Grid(4, 5, [](int s, int k) {
        return CPoint3f(static_cast<float>(k * k) * 0.5f, static_cast<float>(s) * 1.3f, std::sin(0.7f * k + s));
    });
    CNURBS_Surface s(nullptr);
    for (int method : {0, 1, 2}) {
        s.Create.InterpolateScans(grid, 3, method);
        // The parameters are worked out independently of the creator. Only method 2 reads the
        // knots it made, as its parameters are derived from them.
        const std::vector<double> u = ScanParameters(grid, method, true, s.GetKnotVectorU());
        const std::vector<double> v = ScanParameters(grid, method, false, s.GetKnotVectorV());
        for (int sec = 0; sec < 4; ++sec)
            for (int k = 0; k < 5; ++k)
                EXPECT_LT(PointDistance(At(s, u[k], v[sec]), grid.GetSection(sec).get_Pts(k)), 1e-5)
                    << method << " " << sec << " " << k;
    }
    // Belongs to method 2, the last one run. Five points of degree 3 leave one interior knot.
    ExpectKnots(s.GetKnotVectorU(), {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
    EXPECT_FALSE(s.IsClosedU());

    FlatPatch(s, 3, 0, 1, 0, 1, 5);
    const Snapshot before(s);
    for (int method : {3, -1}) {
        const auto t = Catch([&] { s.Create.InterpolateScans(grid, 3, method); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "parametrisation_method");
    }
    // Two points per section are too few for degree 3, although the six sections would do.
    CPointSet twoPerSection = Grid(6, 2, [](int s, int k) { return CPoint3f(k, s, 0); });
    // Ignores the point index, so all five points of a section coincide and no chord fraction can
    // be formed along U.
    CPointSet flat = Grid(4, 5, [](int s, int) { return CPoint3f(0, s, 0); });
    struct Case {
        const CPointSet* pts;
        std::string message;
    } cases[] = {{&twoPerSection, "Number of scan points less than or equal to degree"},
                 {&flat, "Scan points are coincident"}};
    for (const Case& c : cases) {
        const auto t = Catch([&] { s.Create.InterpolateScans(*c.pts, 3, 0); });
        EXPECT_TRUE(t.thrown && t.reason == ZPK_INVALID_PARAMETER && t.Says(c.message)) << t.text;
        EXPECT_EQ(t.Param(), "ptScans");
        EXPECT_TRUE(Snapshot(s) == before);
    }

    // Closed in U when the first section's ends coincide exactly.
    CPointSet ring = Grid(4, 6, [](int s, int k) {
        // k % 5 turns index 5 into 0, so the sixth point is computed from the same angle as the
        // first and agrees with it to the last bit.
        const float a = static_cast<float>(k % 5) * 1.2566371f;
        return CPoint3f(std::cos(a), std::sin(a), static_cast<float>(s));
    });
    s.Create.InterpolateScans(ring, 2, 0);
    EXPECT_TRUE(s.IsClosedU());
    CPoint3f last = ring.GetSection(0).get_Pts(5);
    // Moves x by a single step, from 1 to the next float above it. Even that must leave the
    // surface open, as the ends are compared without a tolerance.
    last.x = std::nextafter(last.x, 2.0f);
    ring.GetSection(0).set_Pts(5, last);
    s.Create.InterpolateScans(ring, 2, 0);
    EXPECT_FALSE(s.IsClosedU());

    CPointSet empty(nullptr);
    const auto t = Catch([&] { s.Create.ApproximateScans(empty, 5, 4, 3); });
    EXPECT_TRUE(t.Says("No points in scan"));
    EXPECT_EQ(t.Param(), "multiScanPts");
}

TEST(SurfaceCreateScans, LargeGridInterpolates)
{
    // Makes 1600 points, far more than the other grids. Only two opposite corners are compared
    // here; the smaller grid above covers every point.
    CPointSet grid = Grid(40, 40, [](int s, int k) {
        return CPoint3f(static_cast<float>(k), static_cast<float>(s), 0.2f * std::sin(0.3f * k) * std::cos(0.2f * s));
    });
    CNURBS_Surface s(nullptr);
    s.Create.InterpolateScans(grid, 3, 0);
    EXPECT_EQ(s.GetNumCtrlU(), 40);
    EXPECT_EQ(s.GetNumCtrlV(), 40);
    EXPECT_LT(PointDistance(At(s, 0, 0), grid.GetSection(0).get_Pts(0)), 1e-5);
    EXPECT_LT(PointDistance(At(s, 1, 1), grid.GetSection(39).get_Pts(39)), 1e-5);
}

namespace {

// The four sides of a quadrilateral as cubic curves, each bulged by `bulge` across its middle.
struct Quad {
    std::unique_ptr<CNURBS_Curve> c[4];
    Quad(float bulge, int degree = 3)
    {
        const CPoint3f A(0, 0, 0), B(4, 0, 0.5f), C(0, 3, 0.2f), D(5, 4, 1);
        // Curves 0 and 1 face each other, as do 2 and 3, and neighbours share the corners A to D.
        // Other tests rely on this order when they shuffle or replace sides.
        const CPoint3f ends[4][2] = {{A, B}, {C, D}, {A, C}, {B, D}};
        for (int k = 0; k < 4; ++k) {
            c[k] = surface_test::Loose<CNURBS_Curve>();
            std::vector<CPoint3f> pts = Line(ends[k][0], ends[k][1], degree + 1);
            // Only inner points are raised, so the corners still meet. The height grows with k,
            // which makes all four sides differ, and with degree 1 there is no inner point and the
            // bulge has no effect.
            for (int i = 1; i < degree; ++i)
                pts[i] = pts[i] + CPoint3f(0, 0, bulge * (k + 1));
            MakeCurve(*c[k], pts, degree);
        }
    }
};

} // namespace

TEST(SurfaceCreateFourCurves, BilinearOrderAndEdges)
{
    // Straight sides: the bilinear patch.
    Quad lines(0.0f, 1);
    CNURBS_Surface s(nullptr);
    s.Create.FromFourCurves(*lines.c[0], *lines.c[1], *lines.c[2], *lines.c[3]);
    const CPoint3f A(0, 0, 0), B(4, 0, 0.5f), C(0, 3, 0.2f), D(5, 4, 1);
    for (int a = 0; a <= 4; ++a)
        for (int b = 0; b <= 4; ++b) {
            const float u = a / 4.0f, v = b / 4.0f;
            // The corners are weighted bilinearly: at u = v = 0.5 each of them counts a quarter.
            const CPoint3f e = A * ((1 - u) * (1 - v)) + B * (u * (1 - v)) + C * ((1 - u) * v) + D * (u * v);
            EXPECT_LT(PointDistance(At(s, u, v), e), 1e-5) << u << " " << v;
        }

    Quad q(0.7f);
    s.Create.FromFourCurves(*q.c[0], *q.c[1], *q.c[2], *q.c[3]);
    EXPECT_EQ(s.GetOrderU(), 4);
    EXPECT_EQ(s.GetOrderV(), 4);
    // Edges match the curves.
    for (int k = 0; k <= 20; ++k) {
        const double t = k / 20.0;
        // Fixes the layout: curve 0 is the edge v = 0, curve 1 is v = 1, curve 2 is u = 0 and
        // curve 3 is u = 1.
        EXPECT_LT(PointDistance(At(s, t, 0), q.c[0]->Analyse.ComputePoint(t)), 1e-5);
        EXPECT_LT(PointDistance(At(s, t, 1), q.c[1]->Analyse.ComputePoint(t)), 1e-5);
        EXPECT_LT(PointDistance(At(s, 0, t), q.c[2]->Analyse.ComputePoint(t)), 1e-5);
        EXPECT_LT(PointDistance(At(s, 1, t), q.c[3]->Analyse.ComputePoint(t)), 1e-5);
    }
    // Any order, curv2 ... curv4 reversed: the same surface; curv1 reversed mirrors U.
    const Snapshot reference(s);
    CNURBS_Surface r(nullptr);
    CNURBS_Curve rev3(*q.c[3]), rev1(*q.c[1]), rev0(*q.c[0]);
    rev3.Modify.Reverse();
    rev1.Modify.Reverse();
    rev0.Modify.Reverse();
    // The sides come in another order and two of them run backwards, yet u and v must not change.
    // Only the first curve sets the direction of U.
    r.Create.FromFourCurves(*q.c[0], rev3, rev1, *q.c[2]);
    for (double u : {0.0, 0.3, 0.8})
        for (double v : {0.1, 0.5, 1.0}) {
            EXPECT_LT(PointDistance(At(r, u, v), At(s, u, v)), 1e-6) << u << " " << v;
        }
    // With the first curve reversed, u runs the other way while v stays, so the point at 1 - u is
    // compared with the one at u.
    r.Create.FromFourCurves(rev0, *q.c[2], *q.c[1], *q.c[3]);
    for (double u : {0.0, 0.3, 0.8})
        for (double v : {0.1, 0.5, 1.0})
            EXPECT_LT(PointDistance(At(r, 1 - u, v), At(s, u, v)), 1e-5) << u << " " << v;
}

TEST(SurfaceCreateFourCurves, DegreesKnotsGapsAndRefusals)
{
    // Mixed degrees: all raised to 3.
    Quad q(0.5f);
    // Has the same corners as q, so its sides can be mixed with those of q without a gap.
    Quad quadratic(0.5f, 2);
    CNURBS_Surface s(nullptr);
    s.Create.FromFourCurves(*quadratic.c[0], *q.c[1], *quadratic.c[2], *q.c[3]);
    EXPECT_EQ(s.GetOrderU(), 4);
    EXPECT_EQ(s.GetOrderV(), 4);

    // Opposite curves with interior knots 0.5 and 0.25 hold their union.
    CNURBS_Curve c0(*q.c[0]), c1(*q.c[1]);
    c0.Modify.InsertKnot(0.5, 1);
    // Moving a control point after the insertion changes the shape, so the new knot is really
    // needed by the curve. The edges checked below then depend on both 0.5 and 0.25 being kept.
    c0.get_CtrlPts(2).set_z(c0.get_CtrlPts(2).z + 1.0);
    c1.Modify.InsertKnot(0.25, 1);
    c1.get_CtrlPts(2).set_z(c1.get_CtrlPts(2).z - 1.0);
    s.Create.FromFourCurves(c0, c1, *q.c[2], *q.c[3]);
    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityU(0.5), 1);
    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityU(0.25), 1);
    for (int k = 0; k <= 20; ++k) {
        EXPECT_LT(PointDistance(At(s, k / 20.0, 0), c0.Analyse.ComputePoint(k / 20.0)), 1e-5);
        EXPECT_LT(PointDistance(At(s, k / 20.0, 1), c1.Analyse.ComputePoint(k / 20.0)), 1e-5);
    }

    // A small gap: the corner goes to the midpoint of the facing ends.
    CNURBS_Curve gap(*q.c[2]);
    gap.get_CtrlPts(0).set_x(gap.get_CtrlPts(0).x + 0.02);
    s.Create.FromFourCurves(*q.c[0], *q.c[1], gap, *q.c[3]);
    // The facing ends are at x = 0 and x = 0.02, so the corner lands at 0.01.
    EXPECT_LT(PointDistance(At(s, 0, 0), CPoint3f(0.01f, 0, 0)), 1e-6);

    // Refusals leave the surface as it was.
    const Snapshot before(s);
    CNURBS_Curve periodic(*q.c[3]);
    periodic.SetPeriodic(true);
    auto t = Catch([&] { s.Create.FromFourCurves(*q.c[0], *q.c[1], *q.c[2], periodic); });
    EXPECT_TRUE(t.Says("Curve is unclamped"));
    EXPECT_EQ(t.Param(), "curv4");
    CZPK_ObjectList<CNURBS_Curve> three;
    for (int k = 0; k < 3; ++k)
        three.Add(q.c[k].get(), 2);
    t = Catch([&] { s.Create.FromFourCurves(three); });
    EXPECT_TRUE(t.thrown);
    EXPECT_EQ(t.Param(), "curves");
    // Three sides are moved 2e9 along x in all, so none of them comes near an end of the first
    // curve and no closed outline can be formed.
    CNURBS_Curve far1(*q.c[1]), far2(*q.c[2]), far3(*q.c[3]);
    for (CNURBS_Curve* c : {&far1, &far2, &far3}) {
        c->Modify.Translate(1e9, 0, 0);
        c->Modify.Translate(1e9, 0, 0);
    }
    t = Catch([&] { s.Create.FromFourCurves(*q.c[0], far1, far2, far3); });
    EXPECT_TRUE(t.thrown && t.reason == ZPK_INVALID_PARAMETER) << t.text;
    EXPECT_TRUE(Snapshot(s) == before);
}

TEST(SurfaceCreateSweep, RailsAndRefusals)
{
    CNURBS_Curve profile(nullptr), rail(nullptr);
    MakeCurve(profile, {CPoint3f(0, 0, 0), CPoint3f(1, 0, 1), CPoint3f(2, 0, 0)}, 2);
    MakeCurve(rail, {CPoint3f(5, 5, 5), CPoint3f(5, 8, 5)}, 1);
    CNURBS_Surface s(nullptr);
    // The rail starts at (5, 5, 5), away from the profile, yet only its course counts: row 0 is
    // the profile itself and row 1 the profile moved by (0, 3, 0). A straight rail needs just
    // these two rows.
    s.Create.SweptOnOneRail(profile, rail);
    ASSERT_EQ(s.GetNumCtrlV(), 2);
    for (int i = 0; i < 3; ++i) {
        const CPoint3f p(profile.get_CtrlPts(i).GetCartesianPt());
        EXPECT_LT(PointDistance(CPoint3f(s.get_CtrlPts(i, 0).GetCartesianPt()), p), 1e-6);
        EXPECT_LT(PointDistance(CPoint3f(s.get_CtrlPts(i, 1).GetCartesianPt()), p + CPoint3f(0, 3, 0)), 1e-5);
    }

    CNURBS_Curve gentle(nullptr), tight(nullptr);
    MakeCurve(gentle, {CPoint3f(0, 0, 0), CPoint3f(5, 0.2f, 0), CPoint3f(10, 0, 0)}, 2);
    MakeCurve(tight, {CPoint3f(0, 0, 0), CPoint3f(5, 5, 0), CPoint3f(10, 0, 0)}, 2);
    s.Create.SweptOnOneRail(profile, gentle);
    const int gentleRows = s.GetNumCtrlV();
    s.Create.SweptOnOneRail(profile, tight);
    // The number of rows is not fixed but grows as the rail bends more sharply.
    EXPECT_GT(s.GetNumCtrlV(), gentleRows);

    const Snapshot before(s);
    rail.SetPeriodic(true);
    const auto t = Catch([&] { s.Create.SweptOnOneRail(profile, rail); });
    EXPECT_TRUE(t.Says(" Rail curve is not clamped"));
    EXPECT_EQ(t.Param(), "rail");
    EXPECT_TRUE(Snapshot(s) == before);

    g_warnings.clear();
    Output.InstallCallback_Warning(&CaptureWarning);
    // The call returns without an exception even though rail is still marked periodic. It only
    // warns and leaves the surface as it was.
    EXPECT_FALSE(Catch([&] { s.Create.SweptOnTwoRails(profile, rail, gentle); }).thrown);
    // Removed before the checks, so that warnings from later tests do not end up in the global
    // list.
    Output.InstallCallback_Warning(nullptr);
    EXPECT_EQ(g_warnings, std::vector<std::string>{"SweptOnTwoRails is not supported; nothing changed"});
    EXPECT_TRUE(Snapshot(s) == before);
}
