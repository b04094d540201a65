// The facts behind the point-set analysis tests, recomputed by brute force: the cluster, offset,
// nearest and farthest points, the extremes per axis, the principal axes and the anchor pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_analysis_facts {
namespace {

using namespace pointset_facts;

using VUZ::CPoint3f;
using VUZ::CPointSet;

// Runs point-set tests by member name, fetches the entities they leave and works out the answers
// again with plain loops over the points. The geometric expectations show that an answer is right
// in itself, while the digests tie it to the stored reference. ToLine is the distance that
// NearestToLine sorts by, and OnlyPoint unpacks results that must hold a single point. Where a
// loop breaks ties by order, the first point in the set is kept.
double ToLine(CPoint3f p, CPoint3f o, CPoint3f d)
{
    const CPoint3f v = pointset_facts::Minus(p, o);
    // Dividing by d's squared length means d need not be a unit vector, but it must not be zero.
    // For p = (3, 0, 0), o at the origin and d = (1, 1, 1), t is 1, the remainder is (2, -1, -1)
    // and the distance is about 2.449.
    const double t = pointset_facts::Dot(v, d) / pointset_facts::Dot(d, d);
    const double x = v.x - t * d.x, y = v.y - t * d.y, z = v.z - t * d.z;
    return std::sqrt(x * x + y * y + z * z);
}

// The indices of the n points nearest the line, nearest first.
std::vector<size_t> NearestToLine(const std::vector<CPoint3f>& pts, CPoint3f o, CPoint3f d, size_t n)
{
    // Indices are sorted instead of points, so callers can look the points up in their own array.
    std::vector<size_t> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    // The sort is stable, so equally distant points keep their order and the lowest index comes
    // first.
    std::stable_sort(idx.begin(), idx.end(),
                     [&](size_t a, size_t b) { return ToLine(pts[a], o, d) < ToLine(pts[b], o, d); });
    // n must not exceed the number of points; a larger n would append zeros, which read as index
    // 0.
    idx.resize(n);
    return idx;
}

// The one point of a set the test filled.
CPoint3f OnlyPoint(CPointSet* p)
{
    const auto pts = pointset_facts::Points(p);
    // EXPECT_EQ records a failure and carries on, so the return below still has to cope with an
    // empty set.
    EXPECT_EQ(pts.size(), 1u);
    return pts.empty() ? CPoint3f() : pts[0];
}

} // namespace

// The cone is read once and shared by the blocks. The braces end one member's run before the next
// begins.
TEST(PointSetAnalysisFacts, OnePointAnswersEqualTheBruteForceAnswers)
{
    Session s;
    const auto cone = Points(WorkingCone().get());
    const CPoint3f o(0, 0, 0), x(1, 0, 0);
    {
        MemberRun run(s, "CalcClusterCentreOfMass_000");
        const CPoint3f c = OnlyPoint(run.Named<CPointSet>("CentreOfMass"));
        double sx = 0, sy = 0, sz = 0;
        // The expected centre is the plain mean of the five points nearest the x axis, so the cone
        // needs at least five.
        for (size_t i : NearestToLine(cone, o, x, 5))
            sx += cone[i].x, sy += cone[i].y, sz += cone[i].z;
        EXPECT_NEAR(c.x, sx / 5, 1e-5);
        EXPECT_NEAR(c.y, sy / 5, 1e-5);
        EXPECT_NEAR(c.z, sz / 5, 1e-5);
        EXPECT_EQ(Digest(run.Named<CPointSet>("CentreOfMass")), refs::kCalcClusterCentreOfMass_000);
    }
    {
        MemberRun run(s, "CalcClusterMedian_000");
        const CPoint3f m = OnlyPoint(run.Named<CPointSet>("ClusterMedian"));
        // The expected x is the middle of the range, not the middle value: x values 0, 1, 2, 3 and
        // 10 would give 5, not 2. y and z are exactly 0 because the answer lies on the axis.
        double lo = 1e30, hi = -1e30;
        for (size_t i : NearestToLine(cone, o, x, 5))
            lo = std::min(lo, double(cone[i].x)), hi = std::max(hi, double(cone[i].x));
        EXPECT_NEAR(m.x, (lo + hi) / 2, 1e-5);
        EXPECT_EQ(m.y, 0.0f);
        EXPECT_EQ(m.z, 0.0f);
        EXPECT_EQ(Digest(run.Named<CPointSet>("ClusterMedian")), refs::kCalcClusterMedian_000);
    }
    {
        // The ball of radius 0.5 rolled along +x touches a cone point at distance 0.5 and none is
        // nearer than that.
        MemberRun run(s, "CalcOffsetPoint_000");
        const CPoint3f p = OnlyPoint(run.Named<CPointSet>("OffsetPoint"));
        double nearest = std::numeric_limits<double>::max();
        for (const CPoint3f& q : cone)
            nearest = std::min(nearest, Dist(p, q));
        EXPECT_NEAR(nearest, 0.5, 1e-4);
        EXPECT_NEAR(p.y, 0.0, 1e-5);
        EXPECT_NEAR(p.z, 0.0, 1e-5);
        EXPECT_EQ(Digest(run.Named<CPointSet>("OffsetPoint")), refs::kCalcOffsetPoint_000);
    }
    {
        MemberRun run(s, "ClosestPointToPoint_000");
        const auto greville = Points(run.Named<CPointSet>("SurfaceGrevillePoints"));
        const CPoint3f q = OnlyPoint(run.Named<CPointSet>("PointOutsideSurface"));
        // The query point is confirmed first, since the search below measures from it. 4.5 has an
        // exact float form, so plain equality holds.
        EXPECT_EQ(q, CPoint3f(4.5f, 4.5f, 0.0f));
        const CPoint3f p = OnlyPoint(run.Named<CPointSet>("ClosestPointOnSurface"));
        // Stops here on an empty set, because the next line reads its first element.
        ASSERT_FALSE(greville.empty());
        CPoint3f best = greville[0];
        for (const CPoint3f& g : greville)
            if (Dist(g, q) < Dist(best, q))
                best = g;
        EXPECT_EQ(p, best);
        EXPECT_EQ(Digest(run.Named<CPointSet>("ClosestPointOnSurface")), refs::kClosestPointToPoint_000);
    }
    {
        MemberRun run(s, "ClosestPointToVector_000");
        const CPoint3f p = OnlyPoint(run.Named<CPointSet>("OutputPoint"));
        // The point itself is compared, so among equally near points the one with the lowest index
        // is expected.
        EXPECT_EQ(p, cone[NearestToLine(cone, o, x, 1)[0]]);
        EXPECT_EQ(Digest(run.Named<CPointSet>("OutputPoint")), refs::kConeFirstPoint);
    }
    {
        MemberRun run(s, "ClosestPointToVector_001");
        CPointSet* split = run.Need<CPointSet>("Cone");
        EXPECT_EQ(split->GetNumPts(), int(cone.size()));
        const auto pts = Points(split);
        const CPoint3f p = OnlyPoint(run.Named<CPointSet>("ClosestPoint"));
        // Distances are compared instead of points, so another point just as near also passes; the
        // Contains check then requires it to be a point of the cone.
        EXPECT_NEAR(ToLine(p, o, CPoint3f(1, 1, 1)),
                    ToLine(pts[NearestToLine(pts, o, CPoint3f(1, 1, 1), 1)[0]], o, CPoint3f(1, 1, 1)), 1e-6);
        EXPECT_TRUE(Contains(cone, p));
        EXPECT_EQ(Digest(run.Named<CPointSet>("ClosestPoint")), refs::kClosestPointToVector_001);
    }
    {
        MemberRun run(s, "ExtractFarthestPointFromVector_000");
        const auto sphere = Points(run.Named<CPointSet>("Points"));
        const CPoint3f f = OnlyPoint(run.Named<CPointSet>("FarthestPoint"));
        ASSERT_FALSE(sphere.empty());
        // The farthest point is expected to be the one with the greatest x, measured along the
        // direction and not away from a line. The strict comparison keeps the first of equals.
        CPoint3f best = sphere[0];
        for (const CPoint3f& q : sphere)
            if (q.x > best.x)
                best = q;
        EXPECT_EQ(f, best);
        EXPECT_EQ(Digest(run.Named<CPointSet>("FarthestPoint")), refs::kExtractFarthestPointFromVector_000);
    }
}

// Checks the point set left by the run: its two sections, the point they share, the unit circle
// the points lie on and the digest.
TEST(PointSetAnalysisFacts, DataKindsAreFoundOneAtATime)
{
    Session s;
    MemberRun run(s, "ContainsData_000"); // writes no failure line
    const auto sets = run.All<CPointSet>();
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0]->GetNumSec(), 2);
    // The split point ends the first section and starts the second.
    EXPECT_EQ(sets[0]->GetSection(0).GetNumPts(), 76);
    // 76 + 75 = 151 stored points, or 150 with the shared one counted once.
    EXPECT_EQ(sets[0]->GetSection(1).GetNumPts(), 75);
    EXPECT_EQ(sets[0]->GetSection(0).get_Pts(75), sets[0]->GetSection(1).get_Pts(0));
    for (const CPoint3f& p : Points(sets[0]))
        EXPECT_NEAR(std::hypot(double(p.x), double(p.y)), 1.0, 1e-5);
    EXPECT_EQ(Digest(sets[0]), refs::kContainsData_000);
}

// Handles two members with one table: the first takes extremes over the whole set, the second over
// section 1.
TEST(PointSetAnalysisFacts, ExtremesHaveTheExtremeCoordinates)
{
    Session s;
    const struct {
        const char* member;
        const char* suffix;
        // References are ordered minimum then maximum for X, Y and Z. The two rows share the
        // references for minimum X and minimum Y.
        const char* refs[6];
    } rows[] = {
        {"GetMinMaxPointXYZ_000",
         "",
         {refs::kMinPointX, refs::kMaxPointX, refs::kMinPointY, refs::kMaxPointY, refs::kMinPointZ, refs::kMaxPointZ}},
        {"GetMinMaxPointXYZAtSection_000",
         "Section",
         {refs::kMinPointX, refs::kMaxPointXSection, refs::kMinPointY, refs::kMaxPointYSection, refs::kMinPointZSection,
          refs::kMaxPointZSection}},
    };
    for (const auto& row : rows) {
        MemberRun run(s, row.member);
        CPointSet* p = nullptr;
        // The input is recognised by its three sections, not by name; if several sets match, the
        // last one is used.
        for (CPointSet* e : run.All<CPointSet>())
            if (e->GetNumSec() == 3)
                p = e;
        ASSERT_TRUE(p) << row.member;
        if (row.suffix[0] == 0) {
            EXPECT_EQ(std::string(p->GetName().GetString()), "Points");
        }
        const auto pts = row.suffix[0] ? SectionPoints(p, 1) : Points(p);
        ASSERT_FALSE(pts.empty());
        for (int k = 0; k < 6; ++k) {
            // k encodes both choices: k = 3 gives axis 1 and a maximum, hence "MaxPointY" and the
            // fourth reference.
            const int axis = k / 2;
            const bool max = k % 2;
            const std::string name = std::string(max ? "Max" : "Min") + "Point" + "XYZ"[axis] + row.suffix;
            CPointSet* e = run.Named<CPointSet>(name.c_str());
            ASSERT_TRUE(e) << name;
            const auto got = Points(e);
            ASSERT_EQ(got.size(), 1u) << name;
            // Indexing from x reads y and z as well, which relies on the three floats lying side
            // by side in that order.
            float want = (&pts[0].x)[axis];
            for (const CPoint3f& q : pts)
                want = max ? std::max(want, (&q.x)[axis]) : std::min(want, (&q.x)[axis]);
            EXPECT_EQ((&got[0].x)[axis], want) << name;
            // A matching coordinate alone is not enough; the whole point has to occur in the
            // input.
            EXPECT_TRUE(Contains(pts, got[0])) << name;
            EXPECT_EQ(Digest(e), row.refs[k]) << name;
        }
    }
}

TEST(PointSetAnalysisFacts, PrincipalAxesAreOrthogonalHalfExtentVectors)
{
    SessionRun run("CalcPrincipalAxes_000");
    CPointSet* cone = run.Need<CPointSet>("ConePoints");
    const CPoint3f lo = cone->GetMin(), hi = cone->GetMax(), c = cone->GetCenMass();
    // Half the diagonal of the bounding box: sides of 2, 3 and 6 have a diagonal of 7 and give
    // 3.5. All three axes are expected to have this one length.
    const double half = Dist(lo, hi) / 2;
    VUZ::CVector* v[3];
    const auto& axisRefs = refs::kAxisLines;
    for (int i = 0; i < 3; ++i) {
        v[i] = run.Named<VUZ::CVector>(("AxisLine" + std::to_string(i + 1)).c_str());
        // ASSERT leaves the test on a missing axis, so the loops below never read a null or unset
        // pointer.
        ASSERT_TRUE(v[i]);
        EXPECT_NEAR(v[i]->GetMagnitude(), half, 1e-5);
        EXPECT_EQ(CPoint3f(v[i]->GetOrigin()), c);
        const VUZ::CPoint3d d = v[i]->GetDirection();
        EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0, 1e-6);
    }
    // Starting j at i + 1 visits the pairs 0-1, 0-2 and 1-2 once. With unit directions the dot
    // product is the cosine of the angle, so 0 means a right angle.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const VUZ::CPoint3d a = v[i]->GetDirection(), b = v[j]->GetDirection();
            EXPECT_NEAR(a.x * b.x + a.y * b.y + a.z * b.z, 0.0, 1e-6) << i << j;
        }
    // The checks above would also accept an axis pointing the opposite way.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Digest(v[i]), axisRefs[i]);
}

// Anchors are stored as consecutive pairs, with the point from sphere 1 at the even index and its
// partner from sphere 2 at the odd one.
TEST(PointSetAnalysisFacts, AnchorsPairMutuallyClosestPoints)
{
    SessionRun run("ComputeAnchors_000");
    CPointSet* p1 = run.Need<CPointSet>("Sphere1Points");
    CPointSet* p2 = run.Need<CPointSet>("Sphere2Points");
    CPointSet* pairs = run.Need<CPointSet>("Point-Anchor");
    auto a = Points(p1), b = Points(p2);
    // The last point of each set is left out of the search, so an anchor that uses it fails
    // Contains unless an equal point remains.
    a.pop_back();
    b.pop_back();
    const auto got = Points(pairs);
    ASSERT_EQ(got.size() % 2, 0u);
    // Without this, an empty result would pass, since the loop over the pairs would not run.
    ASSERT_GT(got.size(), 0u);
    auto closest = [](const std::vector<CPoint3f>& pts, CPoint3f q) {
        size_t best = 0;
        for (size_t i = 1; i < pts.size(); ++i)
            if (Dist(pts[i], q) < Dist(pts[best], q))
                best = i;
        return pts[best];
    };
    for (size_t k = 0; k < got.size(); k += 2) {
        EXPECT_TRUE(Contains(a, got[k])) << k;
        EXPECT_TRUE(Contains(b, got[k + 1])) << k;
        // Comparing distances lets equally near partners pass. Both sides measure to the same
        // point, so exact equality can be asked for.
        EXPECT_EQ(Dist(closest(b, got[k]), got[k]), Dist(got[k + 1], got[k])) << k;
        // The reverse search makes the pair mutual. On a line with a at 0 and 3 and b at 2, the
        // point 0 has 2 as its nearest, but 2 is nearer to 3, so 0 and 2 are no pair.
        EXPECT_EQ(Dist(closest(a, got[k + 1]), got[k + 1]), Dist(got[k], got[k + 1])) << k;
    }
    EXPECT_EQ(Digest(pairs), refs::kComputeAnchors_000);
}

} // namespace pointset_analysis_facts
