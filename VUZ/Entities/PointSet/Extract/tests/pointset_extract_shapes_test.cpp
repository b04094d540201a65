// Boxes, principal-axis lines and fitted shapes taken from a whole point set.
#include "VUZ/Entities/PointSet/Analyse/tests/analyse_test_support.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace VUZ;
using namespace vuz_test;
using analyse_test::Make;
using analyse_test::Sections;

namespace {

// Reads by the index that runs over the whole set, so section borders vanish here; tests that care
// about the layout check GetNumSec separately.
std::vector<CPoint3f> Points(const CPointSet& ps)
{
    std::vector<CPoint3f> out;
    for (int g = 0; g < ps.GetNumPts(); ++g)
        out.push_back(ps.get_Pts(g));
    return out;
}

// A flat, stretched, turned cloud with clear principal axes.
std::vector<CPoint3f> Cloud()
{
    // Before the turn, x runs from -8 to 8 and y from -2 to 2, which gives the sides of 16 and 4
    // expected later. In C++ the remainder keeps the sign of i + j (-3 % 2 is -1), so z takes
    // -0.1, 0 and 0.1. Opposite (i, j) cancel out, so the centre of mass lands on the added (1, 2,
    // 3).
    CMatrix4 turn;
    turn.Rotate(0.3, 0.5, -0.8);
    std::vector<CPoint3f> pts;
    for (int i = -4; i <= 4; ++i)
        for (int j = -2; j <= 2; ++j)
            pts.push_back(CPoint3f(2.0f * i, static_cast<float>(j), 0.1f * static_cast<float>((i + j) % 2)) * turn +
                          CPoint3f(1, 2, 3));
    return pts;
}

void ExpectNear(const CPoint3f& a, const CPoint3f& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace

TEST(PointSetExtractShapes, AxisAlignedBoxCorners)
{
    // The two points lie in different sections, so the expected box, x 1 to 3, y 0 to 5 and z 2 to
    // 4, only comes out if the extent covers the whole set.
    auto ps = Make({{{1, 5, 2}}, {{3, 0, 4}}});
    // Two sections to start with: the single section found afterwards shows that the old contents
    // were replaced.
    auto target = Make({{{9, 9, 9}}, {{8, 8, 8}}});
    ps->Extract.BoundingBoxPoints(target.get());
    ASSERT_EQ(target->GetNumSec(), 1);
    // Corner order is part of the result: around the low z face from (min, min) by way of (min,
    // max), then the same round at high z.
    EXPECT_EQ(Points(*target),
              (std::vector<CPoint3f>{
                  {1, 0, 2}, {1, 5, 2}, {3, 5, 2}, {3, 0, 2}, {1, 0, 4}, {1, 5, 4}, {3, 5, 4}, {3, 0, 4}}));
    // The source may be its own target: the extent is read first.
    ps->Extract.BoundingBoxPoints(ps.get());
    EXPECT_EQ(Points(*ps), Points(*target));
}

TEST(PointSetExtractShapes, OrientedBoxCornersFollowTheSides)
{
    auto ps = Make({Cloud()});
    auto target = Make({{{9, 9, 9}}});
    ps->Extract.OrientedBoundingBoxPts(target.get());
    ASSERT_EQ(target->GetNumSec(), 1);
    const std::vector<CPoint3f> p = Points(*target);
    ASSERT_EQ(p.size(), 8u);
    // Corners 1, 2 and 4 each lie one side away from corner 0. The rest are not numbered like
    // binary digits: corner 5 is s2 + s3 and corner 6 is s1 + s3.
    const CPoint3f s1 = p[1] - p[0], s2 = p[2] - p[0], s3 = p[4] - p[0];
    ExpectNear(p[3], p[0] + s1 + s2, 1e-4f);
    ExpectNear(p[5], p[0] + s2 + s3, 1e-4f);
    ExpectNear(p[6], p[0] + s1 + s3, 1e-4f);
    ExpectNear(p[7], p[0] + s1 + s2 + s3, 1e-4f);
    // The first side runs along the stretch (16 long), the third across the thin direction.
    EXPECT_NEAR(s1.Mag(), 16.0f, 1e-2f);
    EXPECT_NEAR(s2.Mag(), 4.0f, 1e-2f);
    // The unturned cloud is 0.2 thick, from -0.1 to 0.1; the fitted box has to be thinner than
    // that.
    EXPECT_LT(s3.Mag(), 0.2f);
    const CPoint3f a0 = ps->Extract.PrincipalAxis(0);
    // The absolute value is taken because an axis may point either way along its line; for
    // parallel unit vectors it is 1.
    EXPECT_NEAR(std::fabs(CVectorOps::Dot(s1.GetNormalised(), a0)), 1.0, 1e-5);
}

TEST(PointSetExtractShapes, PrincipalAxisLinesThroughTheCentre)
{
    auto ps = Make({Cloud()});
    CLineSet lines(nullptr);
    // Two lines are already there, so the count of 5 shows that the three axes are appended, and
    // they are read from index 2 on.
    lines.Modify.AddLine(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0));
    lines.Modify.AddLine(CPoint3f(0, 0, 0), CPoint3f(0, 1, 0));
    ps->Extract.PrincipalAxes(&lines);
    ASSERT_EQ(lines.GetNumLines(), 5);
    const CPoint3f c = ps->GetCenMass();
    const CPoint3f colours[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float lengths[3] = {16.0f, 4.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CLineSegment3f& l = lines.get_Lines(2 + i);
        EXPECT_EQ(CPoint3f(l.colour.get_r(), l.colour.get_g(), l.colour.get_b()), colours[i]);
        const CPoint3f axis = ps->Extract.PrincipalAxis(i);
        // Both ends on the axis through the centre, on either side of it (or at it).
        const CPoint3f ts = l.start - c, te = l.end - c;
        // The start must lie on the negative side of the centre and the end on the positive side,
        // so each line points along its axis. The small tolerance admits an end at the centre
        // itself.
        EXPECT_LE(CVectorOps::Dot(ts, axis), 1e-5);
        EXPECT_GE(CVectorOps::Dot(te, axis), -1e-5);
        // With a unit axis, the length of the cross product is the distance of the end from the
        // axis line.
        EXPECT_NEAR(CVectorOps::Cross(ts, axis).Mag(), 0.0f, 1e-4f);
        EXPECT_NEAR(CVectorOps::Cross(te, axis).Mag(), 0.0f, 1e-4f);
        // Lengths are compared for the first two axes only, so the third entry of lengths takes no
        // part.
        if (i < 2) {
            EXPECT_NEAR((l.end - l.start).Mag(), lengths[i], 1e-2f);
        }
    }

    // A real entity of the wrong kind, so the refusal has to come from a check of the object and
    // not from a null test.
    CPointSet notLines(nullptr);
    CLineSet* bad = reinterpret_cast<CLineSet*>(static_cast<CEntity*>(&notLines));
    const auto wrong = Catch([&] { ps->Extract.PrincipalAxes(bad); });
    EXPECT_EQ(wrong.reason, ZPK_INVALID_POINTER);
    EXPECT_EQ(wrong.Param(), "pExtractedPrincipalAxes");
    EXPECT_EQ(Catch([&] { ps->Extract.PrincipalAxes(nullptr); }).reason, ZPK_NULL_PARAMETER);
    // Neither refused call added a line.
    EXPECT_EQ(lines.GetNumLines(), 5);
}

TEST(PointSetExtractShapes, FittedCircleAndSphere)
{
    const double pi = std::acos(-1.0);
    // Twelve points, 30 degrees apart, on a circle of radius 2 about (1, 1) in the plane z = 0.
    std::vector<CPoint3f> ring;
    for (int i = 0; i < 12; ++i)
        ring.push_back(CPoint3f(static_cast<float>(1 + 2 * std::cos(i * pi / 6)),
                                static_cast<float>(1 + 2 * std::sin(i * pi / 6)), 0.0f));
    auto circle = Make({ring});
    // The reference starts far from any unit vector in the plane, so the checks below fail if the
    // call leaves it unwritten.
    CPoint3f centre, normal, reference(7, 7, 7);
    double radius = 0.0;
    circle->Extract.Circle(&centre, &radius, &normal, &reference);
    ExpectNear(centre, CPoint3f(1, 1, 0), 1e-5f);
    EXPECT_NEAR(radius, 2.0, 1e-5);
    EXPECT_NEAR(std::fabs(normal.z), 1.0f, 1e-6f);
    EXPECT_NEAR(reference.z, 0.0f, 1e-6f);
    EXPECT_NEAR(reference.Mag(), 1.0f, 1e-6f);
    CPoint3f again;
    double againRadius = 0.0;
    // The reference direction may be null. Leaving it out must not alter the fit, hence the exact
    // comparisons.
    circle->Extract.Circle(&again, &againRadius, &normal, nullptr);
    EXPECT_EQ(again, centre);
    EXPECT_EQ(againRadius, radius);

    const CPoint3f c(1, -2, 3);
    const float r = 1.5f;
    const std::vector<CPoint3f> six = {c + CPoint3f(r, 0, 0), c - CPoint3f(r, 0, 0), c + CPoint3f(0, r, 0),
                                       c - CPoint3f(0, r, 0), c + CPoint3f(0, 0, r), c - CPoint3f(0, 0, r)};
    // The same six points with one section each; the sphere must come out the same however the
    // points are divided.
    Sections apart;
    for (const CPoint3f& p : six)
        apart.push_back({p});
    for (const Sections& layout : {Sections{six}, apart}) {
        auto ps = Make(layout);
        CPoint3f at;
        double rad = 0.0;
        ps->Extract.Sphere(&at, &rad);
        ExpectNear(at, c, 1e-5f);
        EXPECT_NEAR(rad, r, 1e-5) << layout.size();
    }

    struct Row {
        const char* name;
        std::function<void()> call;
        EZPKExceptionReason reason;
        // Null where the parameter name is not compared.
        const char* param;
    };
    double d = 0.0;
    CPoint3f p;
    auto none = Make({});
    // The circle rows fill in one more pointer each time, so they also fix the order of the
    // checks: centre, radius, normal.
    const Row rows[] = {
        {"circle centre", [&] { circle->Extract.Circle(nullptr, nullptr, nullptr, nullptr); }, ZPK_NULL_PARAMETER,
         "pCentreFittedCircle"},
        {"circle radius", [&] { circle->Extract.Circle(&p, nullptr, nullptr, nullptr); }, ZPK_NULL_PARAMETER,
         "p_radius"},
        {"circle normal", [&] { circle->Extract.Circle(&p, &d, nullptr, nullptr); }, ZPK_NULL_PARAMETER, "pNormal"},
        {"sphere centre", [&] { circle->Extract.Sphere(nullptr, &d); }, ZPK_NULL_PARAMETER, "pCentrePt"},
        {"sphere radius", [&] { circle->Extract.Sphere(&p, nullptr); }, ZPK_NULL_PARAMETER, "p_radius"},
        {"sphere without sections", [&] { none->Extract.Sphere(&p, &d); }, ZPK_INDEX_OUT_OF_RANGE, nullptr},
        {"box into a line set",
         [&] {
             CLineSet lines(nullptr);
             circle->Extract.BoundingBoxPoints(reinterpret_cast<CPointSet*>(static_cast<CEntity*>(&lines)));
         },
         ZPK_INVALID_POINTER, "pExtractedBoundingBoxPts"},
        {"oriented box null", [&] { circle->Extract.OrientedBoundingBoxPts(nullptr); }, ZPK_NULL_PARAMETER, "pOBBPts"},
    };
    for (const Row& r : rows) {
        const Thrown t = Catch(r.call);
        EXPECT_EQ(t.reason, r.reason) << r.name;
        if (r.param) {
            EXPECT_EQ(t.Param(), r.param) << r.name;
        }
    }

    // An oriented box of nothing is refused before the target is emptied.
    auto target = Make({{{9, 9, 9}}});
    // Had the target been emptied first, its one point would be gone in the next check.
    EXPECT_EQ(Catch([&] { none->Extract.OrientedBoundingBoxPts(target.get()); }).reason, ZPK_GEOMETRY_UNHANDLED_15);
    EXPECT_EQ(target->GetNumPts(), 1);
}
