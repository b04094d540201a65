// The facts behind the angle, triangle-distance and triangle-intersection tests, and the stand-in
// classifier of the triangle-plane cases: what each checked result holds, ending with its digest
// against the constant the test holds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/vuz_test/misc/Misc_References.h"
#include "VUZ/vuz_test/misc/TriPlaneIntersect_Cases.h"
#include "testing/output_capture.h"

namespace geometry_facts {
namespace {

namespace refs = vuz_refs::misc;
using VUZ::CPoint3d;
using VUZ::CPoint3f;

// The seven values go in as doubles in a fixed order: origin, direction, magnitude. MD5 depends on
// both order and width, so swapping two fields or narrowing them to float would change the result
// for the same vector.
std::string VectorDigest(const CPoint3d& o, const CPoint3d& d, double magnitude)
{
    VUZ::CMD5CheckSum crc;
    for (const double v : {o.x, o.y, o.z, d.x, d.y, d.z, magnitude})
        crc.Append(v);
    return crc.CalculateCheckSum().ToString().GetString();
}

std::string PointsDigest(const VUZ::CPointSet& p) { return p.Debug.GetCRC().ToString().GetString(); }

// The typed null selects the constructor that takes a list header. The caller owns the set, which
// is freed when the pointer leaves scope.
std::unique_ptr<VUZ::CPointSet> WorkingPoints()
{
    return std::unique_ptr<VUZ::CPointSet>(
        new VUZ::CPointSet(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr)));
}

double Dot(const CPoint3d& a, const CPoint3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

CPoint3d Cross(const CPoint3d& a, const CPoint3d& b)
{
    return CPoint3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Three corners held beside the triangle that points at them.
struct Corners {
    CPoint3f p[3];
    VUZ::CTriangle t;
    // Copies the corners first and then points t at the copies, so the arguments may be
    // temporaries.
    Corners(CPoint3f a, CPoint3f b, CPoint3f c) : p{a, b, c}
    {
        t.set_pt1(&p[0]);
        t.set_pt2(&p[1]);
        t.set_pt3(&p[2]);
    }
    // A copied triangle would still point at the corners of the object it was copied from, so
    // copying is barred. Arrays of Corners still work because their elements are built in place.
    Corners(const Corners&) = delete;
    // Widens to double before any arithmetic, so the cross and dot products below don't add float
    // rounding of their own.
    CPoint3d At(int i) const { return CPoint3d(p[i].x, p[i].y, p[i].z); }
    // Not of unit length: its length is twice the triangle's area, and its direction follows the
    // corner order. Corners (2,5,5), (8,2,5), (2,8,5) give edges (6,-3,0) and (0,3,0), hence
    // (0,0,18) for an area of 9.
    CPoint3d Normal() const { return Cross(At(1) - At(0), At(2) - At(0)); }
    // Distance of q from the triangle's plane.
    double PlaneDistance(const CPoint3f& q) const
    {
        const CPoint3d n = Normal();
        // Dividing by the normal's length turns the dot product into a distance. With normal
        // (0,0,18) and first corner (2,5,5), the origin gives |-90| / 18 = 5. The triangle must
        // have area, or the divisor is zero.
        return std::fabs(Dot(CPoint3d(q.x, q.y, q.z) - At(0), n)) / std::sqrt(Dot(n, n));
    }
    // Inside or on the triangle, within tol of each edge's side, for a point near its plane.
    bool Inside(const CPoint3f& q, double tol) const
    {
        const CPoint3d n = Normal(), x(q.x, q.y, q.z);
        const double len = std::sqrt(Dot(n, n));
        for (int e = 0; e < 3; ++e) {
            const CPoint3d edge = At((e + 1) % 3) - At(e);
            // The left side is the edge length times the signed in-plane distance from the edge,
            // positive towards the interior whichever way the corners run. Scaling tol by the edge
            // length therefore makes it a plain distance. Height above the plane drops out of the
            // product, so a point far off the plane can pass; PlaneDistance or a check on z has to
            // cover that.
            if (Dot(Cross(edge, x - At(e)), n) / len < -tol * std::sqrt(Dot(edge, edge)))
                return false;
        }
        return true;
    }
};

} // namespace
} // namespace geometry_facts

TEST(GeometryFacts, AngleVectorsHoldTheirDataAsGiven)
{
    using namespace geometry_facts;
    const VUZ::CPlane3f plane1(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1));
    const VUZ::CPlane3f plane2(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1));
    // Read back from the plane because the digest below needs these exact float values. A normal
    // worked out again in double would differ in its low bits and hash differently.
    const CPoint3f n2 = plane2.GetNormal();
    const float third = static_cast<float>(1.0 / std::sqrt(3.0));
    for (const float c : {n2.x, n2.y, n2.z})
        EXPECT_NEAR(c, third, 1e-7);
    EXPECT_EQ(plane1.GetNormal(), CPoint3f(0, 0, 1));
    const struct {
        const char* constant;
        CPoint3d direction;
    } vectors[] = {
        {refs::kAngleStartingVector, CPoint3d(1, 0, 0)},
        {refs::kAngleEndVector1, CPoint3d(1, 1, 0)},
        {refs::kAngleEndVector2, CPoint3d(-1, 1, 0)},
        {refs::kAngleEndVector3, CPoint3d(-1, -1, 0)},
        {refs::kAngleEndVector4, CPoint3d(1, -1, 0)},
        {refs::kAngleOrthogonalPlaneNormal, CPoint3d(0, 0, 1)},
        {refs::kAngleAngledPlaneNormal, CPoint3d(n2.x, n2.y, n2.z)},
    };
    std::vector<std::string> seen;
    for (const auto& v : vectors) {
        // Direction and magnitude are hashed as given: (1,1,0) goes in with magnitude 1 although
        // its length is about 1.414. Normalising it first would break the match.
        const std::string digest = VectorDigest(CPoint3d(0, 0, 0), v.direction, 1.0);
        // Two vectors with one digest could be swapped unnoticed, so each new digest is compared
        // with those before it.
        for (const std::string& s : seen)
            EXPECT_NE(s, digest);
        seen.push_back(digest);
        EXPECT_EQ(digest, v.constant) << v.direction.x << " " << v.direction.y << " " << v.direction.z;
    }
    // The angles the assertion bounds, from +x counter-clockwise about each normal.
    const double pi = 4.0 * std::atan(1.0);
    const CPoint3f ends[] = {CPoint3f(1, 1, 0), CPoint3f(-1, 1, 0), CPoint3f(-1, -1, 0), CPoint3f(1, -1, 0)};
    for (int i = 0; i < 4; ++i) {
        // Results come in radians and run past 180 degrees: the four ends give 45, 135, 225 and
        // 315 about +z.
        EXPECT_NEAR(VUZ::CAngle::FromTwoVecsInPlane(CPoint3f(1, 0, 0), ends[i], plane1) * 180.0 / pi, 45.0 + 90.0 * i,
                    1e-3);
        // The vectors are measured as projected into the tilted plane. There (1,0,0) becomes
        // (2,-1,-1)/3 and (1,1,0) becomes (1,1,-2)/3, whose cosine is 0.5, hence 60 degrees
        // instead of 45.
        EXPECT_NEAR(VUZ::CAngle::FromTwoVecsInPlane(CPoint3f(1, 0, 0), ends[i], plane2) * 180.0 / pi, 60.0 + 90.0 * i,
                    1e-3);
    }
}

TEST(GeometryFacts, PointToTriangleSectionsHoldQueryClosestPointAndSignedDistance)
{
    using namespace geometry_facts;
    const struct {
        // Added to the x of each query, matching the second triangle's shift, so its grid runs
        // from x = 20 to 30 around corners at 22 and 28.
        float dx;
        Corners tri;
        const char* constant;
    } sets[] = {
        {0.0f, Corners(CPoint3f(2, 5, 5), CPoint3f(8, 2, 5), CPoint3f(2, 8, 5)), refs::kDistPointToTri_First},
        {20.0f, Corners(CPoint3f(22, 2, 5), CPoint3f(28, 5, 5), CPoint3f(22, 8, 5)), refs::kDistPointToTri_Second},
    };
    std::string first;
    for (const auto& set : sets) {
        auto points = WorkingPoints();
        int s = 0;
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j)
                for (int k = 0; k <= 10; ++k, ++s) {
                    // Makes room for section s and its two points before they are written. Since s
                    // grows by one per query, the set ends with 11 * 11 * 11 = 1331 sections and
                    // 2662 points.
                    points->CheckSpace(s + 1, 2, 0x81);
                    const CPoint3f q(static_cast<float>(i) + set.dx, static_cast<float>(j), static_cast<float>(k));
                    CPoint3f closest(0.0f);
                    const float d = static_cast<float>(
                        VUZ::CDistance::PointToTriangle(q, set.tri.t, &closest, nullptr));
                    VUZ::CPointSet_Section& sec = points->GetSection(s);
                    // Point 0 is the query and point 1 the closest point, and both carry the same
                    // signed distance. The digest covers this layout, so it has to stay as it is.
                    sec.set_Pts(0, q);
                    sec.set_Pts(1, closest);
                    sec.set_Err(0, d);
                    sec.set_Err(1, d);
                }
        // These counts stop the test on a mismatch, because the loops below index sections up to
        // 1330.
        ASSERT_EQ(points->GetNumSec(), 1331);
        ASSERT_EQ(points->GetNumPts(), 2662);
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j)
                for (int k = 0; k <= 10; ++k) {
                    // Rebuilds the running index s from the loop counters: i = 2, j = 3, k = 4
                    // gives 242 + 33 + 4 = 279.
                    const VUZ::CPointSet_Section& sec = points->GetSection(121 * i + 11 * j + k);
                    ASSERT_EQ(sec.GetNumPts(), 2);
                    const CPoint3f q = sec.get_Pts(0), c = sec.get_Pts(1);
                    ASSERT_EQ(q,
                              CPoint3f(static_cast<float>(i) + set.dx, static_cast<float>(j), static_cast<float>(k)));
                    const double err = sec.get_Err(0);
                    ASSERT_EQ(sec.get_Err(1), err);
                    // Both triangles lie flat at z = 5, so the closest point must have exactly
                    // that height. This also covers the off-plane case that Inside cannot see.
                    EXPECT_EQ(c.z, 5.0f);
                    EXPECT_TRUE(set.tri.Inside(c, 1e-5)) << i << " " << j << " " << k;
                    const CPoint3d gap(q.x - c.x, q.y - c.y, q.z - c.z);
                    EXPECT_NEAR(std::sqrt(Dot(gap, gap)), std::fabs(err), 1e-5);
                    // The sign tells the side of the plane: negative below z = 5, not negative on
                    // it or above. Query (2,5,3) lies under a corner and gives -2.
                    EXPECT_EQ(err < 0.0, k < 5) << i << " " << j << " " << k;
                }
        const std::string digest = PointsDigest(*points);
        EXPECT_NE(digest, first);
        first = digest;
        EXPECT_EQ(digest, set.constant);
    }
}

TEST(GeometryFacts, TriangleIntersectionEndsLieOnBothTriangles)
{
    using namespace geometry_facts;
    const CPoint3f A(-0.48756f, 0.252859f, 0.136977f), B(0.093347f, 0.145495f, 0.197904f),
        C(-0.096644f, 0.196032f, -0.160317f), D(0.079194f, -0.201349f, -0.006799f), E(0.082674f, 0.43048f, 0.062643f),
        F(-0.019932f, -0.073711f, -0.012801f), G(-0.289298f, 0.146574f, 0.027775f);
    const Corners first(A, B, C), second(B, C, D), third(E, F, G);
    // All four start equal, so ends left unwritten would show up as a segment without length
    // below.
    CPoint3f r[4] = {CPoint3f(0.0f), CPoint3f(0.0f), CPoint3f(0.0f), CPoint3f(0.0f)};
    // The first triangle's segment goes to r[0] and r[1], the second's to r[2] and r[3]; the loop
    // relies on this split when it picks the other triangle.
    VUZ::CIntersect::TriangleToTriangle(first.t, third.t, &r[0], &r[1], false);
    VUZ::CIntersect::TriangleToTriangle(second.t, third.t, &r[2], &r[3], false);
    auto points = WorkingPoints();
    for (int i = 0; i < 4; ++i) {
        const Corners& other = i < 2 ? first : second;
        EXPECT_LT(other.PlaneDistance(r[i]), 1e-5) << i;
        EXPECT_LT(third.PlaneDistance(r[i]), 1e-5) << i;
        EXPECT_TRUE(other.Inside(r[i], 1e-5)) << i;
        EXPECT_TRUE(third.Inside(r[i], 1e-5)) << i;
        // Added in index order, which the digest at the end depends on.
        points->Modify.AddPoint(r[i], false);
    }
    // Two segments of length, not four copies of one point.
    EXPECT_FALSE(r[0] == r[1]);
    EXPECT_FALSE(r[2] == r[3]);
    ASSERT_EQ(points->GetNumSec(), 1);
    ASSERT_EQ(points->GetNumPts(), 4);
    EXPECT_EQ(PointsDigest(*points), refs::kTriTriIntersect_000);
}

namespace geometry_facts {
namespace {

// Counts classifier calls. It lives outside the function because the cases take a plain function
// pointer, which cannot carry state, so it must be reset before a run.
int g_classified = 0;

// The library's classifier, except that the first call claims no contact.
VUZ::TriPlaneInt FirstCallMisses(const VUZ::CTriangle& t, const CPoint3f& q, const CPoint3f& n,
                                 VUZ::CIntersect::TriPlaneIntInfo* info)
{
    // The post-increment makes the test true for the first call alone, yet that call is still
    // counted. It returns without touching info.
    if (g_classified++ == 0)
        return VUZ::NO_INTERSECTION;
    return VUZ::CIntersect::TriangleToPlane(t, q, n, info);
}

} // namespace
} // namespace geometry_facts

TEST(GeometryFacts, AWrongCodeCostsOnlyItsCase)
{
    using namespace geometry_facts;
    vuz_test::OutputCapture all;
    vuz_triplane::RunTriPlaneCases(&VUZ::CIntersect::TriangleToPlane);
    EXPECT_TRUE(all.tests.empty());
    // Stops here on a wrong count, since the last comparison skips three lines from the start of
    // this list.
    ASSERT_EQ(all.debug.size(), 18u);

    // The first capture must keep its 18 lines while this one is open, or the final comparison
    // would not hold.
    vuz_test::OutputCapture stubbed;
    g_classified = 0;
    vuz_triplane::RunTriPlaneCases(&FirstCallMisses);
    // The count includes the falsified call, so all seven cases were still classified after the
    // first one failed.
    EXPECT_EQ(g_classified, 7);
    EXPECT_EQ(stubbed.tests,
              std::vector<std::string>{"Test failed (CMisc_tests::TriPlaneIntersect):  ONLY VERTEX INTERSECTION"});
    // Case 1's three assertions are gone; the other fifteen are those of the full run.
    EXPECT_EQ(stubbed.debug, std::vector<std::string>(all.debug.begin() + 3, all.debug.end()));
}
