#include "VUZ/Entities/PointSet/Modify/PointSet_Modify_InFillSpiral.h"
#include "VUZ/Entities/PointSet/Modify/tests/modify_fixtures.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace VUZ;
using namespace modify_test;

namespace {

const CPoint3f kOrigin(0, 0, 0);
// The scan turns counter-clockwise seen from +z, clockwise seen from the tip of the axis given.
const CPoint3f kDown(0, 0, -1);

// A helix about the z axis: one section per turn of perTurn points, rising pitch per turn. With a
// phase no point lies exactly on the far half of the first point's radial plane.
CPointSet Helix(int turns, int perTurn, float radius, double pitch, double phase = 0.3)
{
    CPointSet ps = Loose();
    for (int t = 0; t < turns; ++t) {
        CPointSet_Section s(perTurn, PTS_DATA_PTS, nullptr, nullptr);
        for (int k = 0; k < perTurn; ++k) {
            const double a = 2.0 * M_PI * (k + phase) / perTurn;
            s.set_Pts(k, CPoint3f(static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a)),
                                  static_cast<float>(pitch * (t * perTurn + k) / perTurn)));
        }
        ps.AddSection(s, nullptr);
    }
    return ps;
}

std::vector<CPoint3f> All(const CPointSet& ps, int sections)
{
    std::vector<CPoint3f> out;
    for (int s = 0; s < sections; ++s)
        for (const CPoint3f& p : Points(ps.GetSection(s)))
            out.push_back(p);
    return out;
}

double Azimuth(const CPoint3f& p) { return std::atan2(static_cast<double>(p.y), static_cast<double>(p.x)); }

double AngleGap(double a, double b)
{
    double d = std::fabs(a - b);
    return d > M_PI ? 2 * M_PI - d : d;
}

// Whether p lies on the segment between two of the points whose heights differ by about a turn.
bool OnTurnLink(const CPoint3f& p, const std::vector<CPoint3f>& pts, double pitch)
{
    std::vector<CPoint3f> near;
    for (const CPoint3f& q : pts)
        if (AngleGap(Azimuth(q), Azimuth(p)) < 0.1)
            near.push_back(q);
    for (const CPoint3f& q : near)
        for (const CPoint3f& r : near) {
            const double dz = static_cast<double>(r.z) - q.z;
            if (dz < 0.5 * pitch || dz > 1.5 * pitch)
                continue;
            if (PointDistance(q, p) + PointDistance(p, r) - PointDistance(q, r) < 1e-5)
                return true;
        }
    return false;
}

// A flat spiral about the origin, counter-clockwise, two turns from radius 3 to 1 in 10-degree
// steps, ending along -y; the centre is its last point.
CPointSet Spiral()
{
    CPointSet ps = Loose();
    const int n = 72;
    CPointSet_Section s(n + 2, PTS_DATA_PTS, nullptr, nullptr);
    for (int k = 0; k <= n; ++k) {
        const double a = (270.0 - 720.0 + 10.0 * k) * M_PI / 180.0;
        const double r = 3.0 - 2.0 * k / n;
        s.set_Pts(k, CPoint3f(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), 0));
    }
    // Exactly along -y, so that the last segment, into the centre, crosses no half-plane.
    s.set_Pts(n, CPoint3f(0, -1, 0));
    s.set_Pts(n + 1, kOrigin);
    ps.AddSection(s, nullptr);
    return ps;
}

// The in-fill of the helix at the tolerance: the sections it leaves, the points of each of its
// three turns, and the one line it shows, its timing.
void ExpectSpiralInFill(CPointSet& ps, float tolerance, int sections, int turnPoints)
{
    vuz_test::OutputCapture out;
    ps.Modify.InFillSpiral(tolerance, kOrigin, kDown, false);
    ASSERT_EQ(ps.GetNumSec(), sections);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(ps.GetSection(s).GetNumPts(), turnPoints);
    ASSERT_EQ(out.shown.size(), 1u);
    EXPECT_EQ(out.shown[0].rfind("Time taken for in-filling points = ", 0), 0u);
}

} // namespace

TEST(PointSetInFillSpiral, ArgumentChecks)
{
    struct Derived : CPointSet {
        Derived() : CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)) {}
    } derived;
    CPointSet one = Loose();
    AddSection(one, {kOrigin});
    using Call = std::function<void()>;
    CInFillSpiral spiral;
    struct Case {
        const char* name;
        Call call;
        EZPKExceptionReason reason;
        std::string param;
    };
    const std::vector<Case> cases = {
        {"turns, tolerance 0", [&] { spiral.InFillSpiral(0.0f, kOrigin, kDown, &one, false); },
         ZPK_PARAMETER_OUT_OF_RANGE, "tolerance"},
        {"turns, tolerance 2e9", [&] { spiral.InFillSpiral(2e9f, kOrigin, kDown, &one, false); },
         ZPK_PARAMETER_OUT_OF_RANGE, "tolerance"},
        {"turns, null", [&] { spiral.InFillSpiral(1.0f, kOrigin, kDown, nullptr, false); }, ZPK_NULL_PARAMETER, "pPts"},
        {"turns, derived", [&] { spiral.InFillSpiral(1.0f, kOrigin, kDown, &derived, false); }, ZPK_INVALID_POINTER,
         "pPts"},
        {"profiles, tolerance 0", [&] { spiral.CreateSectionsSpiral(0.0f, 1.0f, &one, false); },
         ZPK_PARAMETER_OUT_OF_RANGE, "tolerance"},
        {"profiles, max_tol 2e9", [&] { spiral.CreateSectionsSpiral(1.0f, 2e9f, &one, false); },
         ZPK_PARAMETER_OUT_OF_RANGE, "max_tol"},
        {"profiles, null", [&] { spiral.CreateSectionsSpiral(1.0f, 1.0f, nullptr, false); }, ZPK_NULL_PARAMETER,
         "pPts"},
        {"profiles, derived", [&] { spiral.CreateSectionsSpiral(1.0f, 1.0f, &derived, false); }, ZPK_INVALID_POINTER,
         "pPts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vuz_test::Thrown t = vuz_test::Catch(c.call);
        EXPECT_EQ(t.reason, c.reason);
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_EQ(one.GetNumSec(), 1);
    }

    // The bounds themselves are accepted.
    vuz_test::OutputCapture out;
    for (float tol : {1e-6f, 1e9f}) {
        EXPECT_FALSE(vuz_test::Catch([&] { spiral.InFillSpiral(tol, kOrigin, kDown, &one, false); }).thrown) << tol;
        EXPECT_FALSE(vuz_test::Catch([&] { spiral.CreateSectionsSpiral(tol, tol, &one, false); }).thrown) << tol;
    }
    // No point at all: the chain has no first point.
    CPointSet empty = Loose();
    EXPECT_EQ(vuz_test::Catch([&] { spiral.InFillSpiral(1.0f, kOrigin, kDown, &empty, false); }).reason,
              ZPK_INDEX_OUT_OF_RANGE);
}

TEST(PointSetInFillSpiral, TurnsFartherThanTheToleranceAreLinked)
{
    CPointSet ps = Helix(3, 72, 5.0f, 1.0);
    // Each gap of about 0.436 got one point; the links' in-fill follows as one section.
    ASSERT_NO_FATAL_FAILURE(ExpectSpiralInFill(ps, 0.4f, 4, 143));
    const std::vector<CPoint3f> dense = All(ps, 3);
    const std::vector<CPoint3f> added = Points(ps.GetSection(3));
    // Two points on every link between turns, from the second turn back and from the first two on.
    EXPECT_GE(added.size(), 4u * 143u);
    int strays = 0;
    for (const CPoint3f& p : added) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 5.0, 0.05);
        strays += !OnTurnLink(p, dense, 1.0);
    }
    EXPECT_EQ(strays, 0);
}

TEST(PointSetInFillSpiral, TurnsCloserThanTheToleranceOnlyDensify)
{
    CPointSet ps = Helix(3, 24, 5.0f, 1.0);
    ExpectSpiralInFill(ps, 1.25f, 3, 47);
}

TEST(PointSetInFillSpiral, BaseFillDropsFromTheFirstTurn)
{
    // Tolerance 0.5: point 30 of the first turn lies 1.25 above the lowest point, point 12 0.5.
    CPointSet ps = Helix(3, 36, 2.0f, 1.5, 0.0);
    const CPoint3f high = ps.GetSection(0).get_Pts(30), level = ps.GetSection(0).get_Pts(12);
    ASSERT_EQ(high.z, 1.25f);
    ASSERT_EQ(level.z, 0.5f);
    vuz_test::OutputCapture out;
    ps.Modify.InFillSpiral(0.5f, kOrigin, kDown, true);
    ASSERT_EQ(ps.GetNumSec(), 4);
    const std::vector<CPoint3f> added = Points(ps.GetSection(3));

    const auto column = [](const CPoint3f& p, const CPoint3f& q) {
        return std::fabs(p.x - q.x) < 1e-5f && std::fabs(p.y - q.y) < 1e-5f;
    };
    int drops = 0;
    for (size_t i = 0; i + 2 < added.size(); ++i) {
        if (!column(added[i], high) || !column(added[i + 2], high) || added[i + 2].z != 0.0f)
            continue;
        ++drops;
        EXPECT_NEAR(added[i].z, 1.25f * 2 / 3, 1e-5);
        EXPECT_NEAR(added[i + 1].z, 1.25f / 3, 1e-5);
    }
    EXPECT_EQ(drops, 1);
    for (const CPoint3f& p : added)
        EXPECT_FALSE(column(p, level) && p.z < 0.5f) << p.z;
}

TEST(PointSetInFillSpiral, HalfTurnIsRefusedUnchanged)
{
    CPointSet ps = Loose();
    CPointSet_Section s(18, PTS_DATA_PTS, nullptr, nullptr);
    for (int k = 0; k < 18; ++k)
        s.set_Pts(k, CPoint3f(static_cast<float>(5 * std::cos(M_PI * k / 18)),
                              static_cast<float>(5 * std::sin(M_PI * k / 18)), 0.05f * k));
    ps.AddSection(s, nullptr);
    const std::vector<CPoint3f> before = Points(*ps.GetHead());
    vuz_test::OutputCapture out;
    ps.Modify.InFillSpiral(0.5f, kOrigin, kDown, true);
    EXPECT_EQ(ps.GetNumSec(), 1);
    EXPECT_EQ(Points(*ps.GetHead()), before);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Spiral scan does not complete a turn");
}

TEST(PointSetSectionsSpiral, ProfilesPerDegree)
{
    CInFillSpiral spiral;
    // Every degree is crossed once per turn: 360 profiles after the spiral, in order of direction.
    CPointSet ps = Spiral();
    const std::vector<CPoint3f> before = Points(*ps.GetHead());
    EXPECT_EQ(spiral.CreateSectionsSpiral(10.0f, 1e9f, &ps, false), 0);
    ASSERT_EQ(ps.GetNumSec(), 361);
    EXPECT_EQ(Points(*ps.GetHead()), before);
    for (int s = 0; s < 360; ++s) {
        const std::vector<CPoint3f> profile = Points(ps.GetSection(s + 1));
        SCOPED_TRACE(s);
        EXPECT_EQ(profile.back() == kOrigin, s % 16 == 0);
        ASSERT_GE(profile.size(), 2u);
        // Outermost first, the chain of nearest later points inwards.
        EXPECT_GT(std::hypot(profile[0].x, profile[0].y), std::hypot(profile[1].x, profile[1].y));
        for (const CPoint3f& p : profile) {
            if (!(p == kOrigin)) {
                EXPECT_LT(AngleGap(Azimuth(p), s * M_PI / 180.0), 1e-4);
            }
        }
    }

    // The turns lie a unit apart: with a smaller max_tol every profile reports its gap.
    CPointSet gaps = Spiral();
    EXPECT_EQ(spiral.CreateSectionsSpiral(10.0f, 0.5f, &gaps, false), 360);

    // Densified to the tolerance.
    CPointSet fine = Spiral();
    spiral.CreateSectionsSpiral(0.25f, 1e9f, &fine, false);
    for (int s = 1; s < fine.GetNumSec(); ++s) {
        const std::vector<CPoint3f> profile = Points(fine.GetSection(s));
        for (size_t i = 1; i < profile.size(); ++i)
            EXPECT_LE(PointDistance(profile[i - 1], profile[i]), 0.25 + 1e-6) << s;
    }
}

TEST(PointSetSectionsSpiral, SegmentAcrossZeroDegrees)
{
    // End angles 0.052 and 0.948 of a turn: the segment crosses the 0-degree direction.
    CPointSet ps = Loose();
    const double a0 = 2 * M_PI * 0.052, a1 = 2 * M_PI * 0.948;
    AddSection(ps, {CPoint3f(static_cast<float>(std::cos(a0)), static_cast<float>(std::sin(a0)), 0),
                    CPoint3f(static_cast<float>(std::cos(a1)), static_cast<float>(std::sin(a1)), 0), kOrigin});
    CInFillSpiral().CreateSectionsSpiral(10.0f, 1e9f, &ps, false);
    std::vector<int> fed;
    for (int s = 1; s < ps.GetNumSec(); ++s)
        for (const CPoint3f& p : Points(ps.GetSection(s)))
            if (!(p == kOrigin)) {
                double deg = Azimuth(p) * 180.0 / M_PI;
                fed.push_back(static_cast<int>(std::lround(deg < 0 ? deg + 360 : deg)));
            }
    std::vector<int> expected;
    for (int j = 0; j <= 18; ++j)
        expected.push_back(j);
    for (int j = 342; j <= 359; ++j)
        expected.push_back(j);
    EXPECT_EQ(fed, expected);
}

TEST(PointSetSectionsSpiral, SeveralSectionsOrOnePoint)
{
    vuz_test::OutputCapture out;
    CInFillSpiral spiral;
    CPointSet two = Loose();
    AddSection(two, {A, B});
    AddSection(two, {C, D});
    EXPECT_EQ(spiral.CreateSectionsSpiral(0.1f, 1.0f, &two, true), 1);
    EXPECT_EQ(two.GetNumSec(), 2);
    CPointSet none = Loose();
    EXPECT_EQ(spiral.CreateSectionsSpiral(0.1f, 1.0f, &none, true), 1);
    ASSERT_EQ(out.warnings.size(), 2u);
    EXPECT_EQ(out.warnings[0], "This routine works with single section point sets only");

    // A lone centre has no base level: only the profiles that take the centre, without base points.
    const CPoint3f centre(1, 2, 3);
    CPointSet one = Loose();
    AddSection(one, {centre});
    EXPECT_EQ(spiral.CreateSectionsSpiral(0.1f, 1.0f, &one, true), 0);
    ASSERT_EQ(one.GetNumSec(), 24);
    for (int s = 1; s < 24; ++s)
        EXPECT_EQ(Points(one.GetSection(s)), std::vector<CPoint3f>{centre});
}
