/*
 * Checks flat discs and tori, both for the meshes they give and for the arguments they refuse. The
 * accepted meshes are compared with counts worked out from radius over size and with distances
 * measured back from the ideal shape. Refused calls run on a target that already holds a six-point
 * sphere, which must still be there after the exception. The disc tests also compare the number of
 * live triangulations around a call, since the builder uses working meshes.
 */
#include "mesh_checks.h"

#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"
#include "testing/expect_throw.h"

#include <cmath>

using namespace VUZ;

namespace {

// The count covers the whole process, so a caller must take its first reading after creating its
// own meshes and keep that set unchanged until the second.
int LiveTriangulations() { return CParallelLinkListElement<CTriangulation>::m_GlobalListHeader.m_count; }

// Gives 0 for an empty mesh, so callers check the point count as well.
double MaxDistance(const CTriangulation& tri, CPoint3f c)
{
    double m = 0.0;
    for (int i = 0; i < tri.GetNumPts(); ++i)
        m = std::max(m, static_cast<double>((tri.get_Pts(i) - c).Mag()));
    return m;
}

// Every triangle faces along the normal and all points lie in the disc's plane.
void ExpectFlatDisc(const CTriangulation& tri, CPoint3f c, CPoint3f normal)
{
    // Only the sign matters here, so the normal may have any length. The plane test below
    // normalises it, which makes its tolerance a true distance.
    int bad = 0;
    for (int i = 0; i < tri.GetNumTris(); ++i)
        if (solids_test::Dot(solids_test::RawNormal(tri.get_Tris(i)), normal) <= 0.0)
            ++bad;
    EXPECT_EQ(bad, 0);
    for (int i = 0; i < tri.GetNumPts(); ++i)
        ASSERT_NEAR(solids_test::Dot(tri.get_Pts(i) - c, normal.GetNormalised()), 0.0, 1e-5) << i;
    EXPECT_EQ(solids_test::DuplicatePoints(tri), 0);
}

} // namespace

TEST(SolidDisc, RingCountsTruncateTheQuotient)
{
    // With n rings there are 1 + 3n(n + 1) points and 6n^2 triangles. Size 0.4 gives 1 / 0.4 =
    // 2.5, cut to n = 2, hence 19 and 24. The outer ring still lies at the full radius, so the
    // actual spacing is 0.5 and not 0.4.
    struct Case {
        float size;
        int pts, tris;
    } cases[] = {{0.25f, 61, 96}, {0.4f, 19, 24}, {1.0f, 7, 6}};
    for (const Case& c : cases) {
        CTriangulation tri;
        const int before = LiveTriangulations();
        tri.Create.Circle(CPoint3f(1, -2, 0.5f), CPoint3f(0, 0, 1), 1.0f, c.size, nullptr);
        EXPECT_EQ(LiveTriangulations(), before) << "working meshes left behind";
        EXPECT_EQ(tri.GetNumPts(), c.pts) << c.size;
        EXPECT_EQ(tri.GetNumTris(), c.tris) << c.size;
        ExpectFlatDisc(tri, CPoint3f(1, -2, 0.5f), CPoint3f(0, 0, 1));
        EXPECT_NEAR(MaxDistance(tri, CPoint3f(1, -2, 0.5f)), 1.0, 1e-5);
        // The interior is fully linked; only the rim is open.
        int open = 0;
        for (int i = 0; i < tri.GetNumTris(); ++i)
            for (int k = 0; k < 3; ++k)
                open += tri.get_Tris(i).get_t(k) ? 0 : 1;
        // Recovers the ring count from the expected points. A rim of n rings has 6n edges, so 24,
        // 12 or 6 links must be null.
        const int n = (c.pts == 61) ? 4 : (c.pts == 19 ? 2 : 1);
        EXPECT_EQ(open, 6 * n) << c.size;
    }
}

TEST(SolidDisc, TiltedNormalAndStartDirection)
{
    CTriangulation tri;
    // The normal is deliberately not of unit length, and the disc must still come out flat with
    // the usual 61 points.
    const CPoint3f normal(0.3f, -0.5f, 0.8f);
    tri.Create.Circle(CPoint3f(0, 0, 0), normal, 2.0f, 0.5f, nullptr);
    EXPECT_EQ(tri.GetNumPts(), 61);
    ExpectFlatDisc(tri, CPoint3f(0, 0, 0), normal);

    // The start direction is not normalised: its length scales the disc.
    const CPoint3f start(2, 0, 0);
    // The ring count still follows from the arguments, 1 / 0.25 = 4, while the start vector of
    // length 2 doubles the extent, so the rings end up 0.5 apart. The call replaces the earlier
    // disc, as the count stays at 61.
    tri.Create.Circle(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 1.0f, 0.25f, &start);
    EXPECT_EQ(tri.GetNumPts(), 61);
    EXPECT_NEAR(MaxDistance(tri, CPoint3f(0, 0, 0)), 2.0, 1e-5);
    bool alongX = false;
    for (int i = 0; i < tri.GetNumPts(); ++i)
        alongX = alongX || tri.get_Pts(i) == CPoint3f(2, 0, 0);
    EXPECT_TRUE(alongX);
    ExpectFlatDisc(tri, CPoint3f(0, 0, 0), CPoint3f(0, 0, 1));
}

TEST(SolidDisc, RefusedArgumentsLeaveTargetUnchanged)
{
    // Parallel to the normal but of another length, so the refusal depends on direction and not on
    // equal vectors.
    const CPoint3f parallel(0, 0, 2);
    // The messages are compared too, because two cases share the reason and the parameter differs
    // only by the failing stage. The last one, 0.4 / 0.5, truncates to no rings and fails on
    // copying the empty result.
    struct Case {
        float radius, size;
        CPoint3f normal;
        const CPoint3f* start;
        EZPKExceptionReason reason;
        const char* param;
        const char* text;
    } cases[] = {
        {0.0f, 0.25f, {0, 0, 1}, nullptr, ZPK_PARAMETER_OUT_OF_RANGE, "radius", "Parameter out of range"},
        {1.0f, 2e9f, {0, 0, 1}, nullptr, ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size", "Parameter out of range"},
        {1.0f, 0.25f, {0, 0, 0}, nullptr, ZPK_INVALID_PARAMETER, "normal", "Invalid direction"},
        {1.0f,
         0.25f,
         {0, 0, 1},
         &parallel,
         ZPK_INVALID_PARAMETER,
         "normal, startDirection",
         "Normal is parallel to start direction."},
        {0.4f, 0.5f, {0, 0, 1}, nullptr, ZPK_INVALID_PARAMETER, "pOther", "Attempting to copy an empty triangulation."},
    };
    for (const Case& c : cases) {
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        const int before = LiveTriangulations();
        const auto t = vuz_test::Catch(
            [&] { tri.Create.Circle(CPoint3f(0, 0, 0), c.normal, c.radius, c.size, c.start); });
        EXPECT_EQ(t.reason, c.reason) << c.text;
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_TRUE(t.Says(c.text)) << t.text;
        EXPECT_EQ(tri.GetNumPts(), 6) << c.text;
        EXPECT_EQ(LiveTriangulations(), before) << c.text;
    }
}

TEST(SolidTorus, GridOfCircles)
{
    CTriangulation tri;
    const CPoint3f centre(1, 2, 3);
    tri.Create.Torus(centre, CPoint3f(0, 1, 0), 2.0f, 1.0f, 0.25f);
    // The counts fit a grid of 2 / 0.25 = 8 by 1 / 0.25 = 4 points. It wraps in both directions,
    // so each point accounts for one quad, or two triangles: 32 and 64.
    ASSERT_EQ(tri.GetNumPts(), 32);
    ASSERT_EQ(tri.GetNumTris(), 64);
    solids_test::ExpectClosedAndLinked(tri);
    const CPoint3f first = tri.get_Pts(0);
    EXPECT_NEAR(first.x, 1.0f, 1e-6f);
    EXPECT_NEAR(first.y, 2.0f, 1e-6f);
    EXPECT_NEAR(first.z, 0.0f, 1e-6f); // centre + (0, 0, -1) * 3
    // Outward: away from the centre circle of the tube, every point at the minor radius from it.
    int inward = 0;
    for (int i = 0; i < tri.GetNumTris(); ++i) {
        const CTriangle& t = tri.get_Tris(i);
        CPoint3f m = t.ComputeCentreOfMass() - centre;
        // The torus axis is y, so dropping y gives the direction from the axis. Scaled by the
        // major radius 2, it is the nearest point on the centre circle of the tube, from which
        // outward is measured.
        CPoint3f radial(m.x, 0, m.z);
        radial.Normalise();
        if (solids_test::Dot(solids_test::RawNormal(t), m - radial * 2.0f) <= 0.0)
            ++inward;
    }
    EXPECT_EQ(inward, 0);
    for (int i = 0; i < 32; ++i) {
        CPoint3f p = tri.get_Pts(i) - centre;
        CPoint3f radial(p.x, 0, p.z);
        radial.Normalise();
        EXPECT_NEAR((p - radial * 2.0f).Mag(), 1.0f, 1e-5f) << i;
    }
}

TEST(SolidTorus, RefusedArgumentsLeaveTargetUnchanged)
{
    // The last two cases have radii and size that are valid alone, but 0.1 / 0.5 is below one,
    // leaving no circle in that direction. The torus reports this as an index error naming the
    // radius, unlike the disc's empty copy.
    struct Case {
        float major, minor, size;
        CPoint3f normal;
        EZPKExceptionReason reason;
        const char* param;
    } cases[] = {
        {0.0f, 1.0f, 0.25f, {0, 0, 1}, ZPK_PARAMETER_OUT_OF_RANGE, "major_radius"},
        {2.0f, 2e9f, 0.25f, {0, 0, 1}, ZPK_PARAMETER_OUT_OF_RANGE, "minor_radius"},
        {2.0f, 1.0f, 0.0f, {0, 0, 1}, ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size"},
        {2.0f, 1.0f, 0.25f, {0, 0, 0}, ZPK_INVALID_PARAMETER, "normal"},
        {2.0f, 0.1f, 0.5f, {0, 0, 1}, ZPK_INDEX_OUT_OF_RANGE, "minor_radius"},
        {0.1f, 2.0f, 0.5f, {0, 0, 1}, ZPK_INDEX_OUT_OF_RANGE, "major_radius"},
    };
    for (const Case& c : cases) {
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        const auto t = vuz_test::Catch(
            [&] { tri.Create.Torus(CPoint3f(0, 0, 0), c.normal, c.major, c.minor, c.size); });
        EXPECT_EQ(t.reason, c.reason) << c.param;
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_EQ(tri.GetNumPts(), 6) << c.param;
    }
}
