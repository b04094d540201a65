/*
 * Checks the cone builder against a separately built disc, then with arguments it must refuse. The
 * accepted cone is judged by its element counts, by the distance of its side points from the axis
 * and by the way its triangles face. Both tests also read the global triangulation list, so a
 * working mesh that outlives the call shows up as a changed live count.
 */
#include "mesh_checks.h"

#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"
#include "testing/expect_throw.h"

#include <cmath>

using namespace VUZ;

TEST(SolidCone, DiscJoinedToLiftedSide)
{
    const int live = CParallelLinkListElement<CTriangulation>::m_GlobalListHeader.m_count;
    CTriangulation disc, cone;
    const CPoint3f start(0, 1, 0);
    // The disc normal points against the cone's axis because the base has to face away from the
    // apex. The exact point comparison below holds only with this normal and this start direction.
    disc.Create.Circle(CPoint3f(0, 0, 0), CPoint3f(0, 0, -1), 2.0f, 0.5f, &start);
    // The working meshes are ordinary triangulations: the two of the cone and the seven of its
    // disc each take a name.
    const int names = CParallelLinkListElement<CTriangulation>::m_current_number.load();
    cone.Create.Cone(CPoint3f(0, 0, 0), CPoint3f(0, 0, 5), 2.0f, 0.5f);
    EXPECT_EQ(CParallelLinkListElement<CTriangulation>::m_current_number.load(), names + 9);
    EXPECT_EQ(CParallelLinkListElement<CTriangulation>::m_GlobalListHeader.m_count, live + 2);

    // The quotient 2.0 / 0.5 gives four rings, so P = 1 + 6 + 12 + 18 + 24 = 61 and T = 6 * 4 * 4
    // = 96. The rim is shared by base and side and counted once, which leaves 2 * 61 - 24 = 98
    // points.
    const int P = disc.GetNumPts(), T = disc.GetNumTris(), R = 24; // four rings of six sectors
    ASSERT_EQ(cone.GetNumPts(), 2 * P - R);
    ASSERT_EQ(cone.GetNumTris(), 2 * T);
    // The base is the disc itself, built from the same start direction.
    for (int i = 0; i < P; ++i)
        ASSERT_TRUE(cone.get_Pts(i) == disc.get_Pts(i)) << i;
    solids_test::ExpectClosedAndLinked(cone);
    EXPECT_EQ(solids_test::DuplicatePoints(cone), 0);

    bool apex = false, halfway = false;
    int bad = 0;
    for (int i = 0; i < cone.GetNumPts(); ++i) {
        const CPoint3f& p = cone.get_Pts(i);
        const double r = std::hypot(p.x, p.y);
        apex = apex || p == CPoint3f(0, 0, 5);
        // Ring 2 of 4 has radius 1, half the base radius, so on the side it must sit at half the
        // height, z = 2.5.
        halfway = halfway || (std::fabs(r - 1.0) < 1e-5 && std::fabs(p.z - 2.5f) < 1e-5f);
        // Side points lie on the cone surface.
        if (p.z != 0.0f && std::fabs(r - 2.0 * (1.0 - p.z / 5.0)) > 1e-5)
            ++bad;
    }
    EXPECT_TRUE(apex);
    EXPECT_TRUE(halfway);
    EXPECT_EQ(bad, 0);
    // Base faces -z, the side faces away from the axis.
    int inward = 0;
    for (int i = 0; i < cone.GetNumTris(); ++i) {
        const CTriangle& t = cone.get_Tris(i);
        const CPoint3f n = solids_test::RawNormal(t);
        const CPoint3f c = t.ComputeCentreOfMass();
        const bool onBase = t.get_pt1()->z == 0.0f && t.get_pt2()->z == 0.0f && t.get_pt3()->z == 0.0f;
        // The side normal also tilts along z, so only the part of the centroid off the axis is
        // used as the outward direction.
        if (onBase ? !(n.z < 0.0f) : solids_test::Dot(n, CPoint3f(c.x, c.y, 0)) <= 0.0)
            ++inward;
    }
    EXPECT_EQ(inward, 0);
}

TEST(SolidCone, RefusedArgumentsLeaveTargetUnchanged)
{
    // In the third case base and apex coincide and leave no axis direction. In the last one 0.4 /
    // 0.5 truncates to no rings, so the empty disc is refused when it is copied, under that
    // parameter's name.
    struct Case {
        CPoint3f base, apex;
        float radius, size;
        EZPKExceptionReason reason;
        const char* param;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 5}, 0.0f, 0.5f, ZPK_PARAMETER_OUT_OF_RANGE, "radius"},
        {{0, 0, 0}, {0, 0, 5}, 2.0f, 0.0f, ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size"},
        {{1, 1, 1}, {1, 1, 1}, 2.0f, 0.5f, ZPK_INVALID_PARAMETER, "normal"},
        {{0, 0, 0}, {0, 0, 5}, 0.4f, 0.5f, ZPK_INVALID_PARAMETER, "pOther"},
    };
    for (const Case& c : cases) {
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        // Taken after the target exists, so an equal count after the exception means the working
        // meshes were released during unwinding.
        const int live = CParallelLinkListElement<CTriangulation>::m_GlobalListHeader.m_count;
        const auto t = vuz_test::Catch([&] { tri.Create.Cone(c.base, c.apex, c.radius, c.size); });
        EXPECT_EQ(t.reason, c.reason) << c.param;
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_EQ(tri.GetNumPts(), 6) << c.param;
        EXPECT_EQ(CParallelLinkListElement<CTriangulation>::m_GlobalListHeader.m_count, live) << c.param;
    }
}
