#include "mesh_checks.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "testing/expect_throw.h"
#include "testing/in_child.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace VUZ;

namespace {

int ListedPointSets() { return CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count; }

double AxisDistance(const CPoint3f& p) { return std::sqrt(double(p.x) * p.x + double(p.y) * p.y); }

} // namespace

TEST(SolidRevolve, CirclesFromDistanceToAxis)
{
    // Axis z through the origin, size 0.5: distance 1 gives 13 points, 1/3 and 0.1 the minimum 6,
    // 2/3 gives 8, the axis a single point.
    struct Case {
        std::vector<CPoint3f> profile;
        int points;
        int triangles;
    } cases[] = {
        {{{1, 0, 0}, {1, 0, 0.4f}}, 26, 26},
        {{{0, 0, 0}, {0.1f, 0, 0}}, 7, 6},
        {{{0.1f, 0, 0}, {0, 0, 0.1f}}, 7, 6},
        // In-filled to 0, 1/3, 2/3, 1 first.
        {{{0, 0, 0}, {1, 0, 0}}, 28, 41},
    };
    for (const Case& c : cases) {
        const CPointSet profile(static_cast<int>(c.profile.size()), c.profile.data());
        const int listed = ListedPointSets();
        CTriangulation tri;
        tri.Create.FromRevolvedProfile(profile, CPoint3f(0, 0, 0), CPoint3f(0, 0, 2), 0.5f);
        EXPECT_EQ(ListedPointSets(), listed);
        ASSERT_EQ(tri.GetNumPts(), c.points) << c.points;
        EXPECT_EQ(tri.GetNumTris(), c.triangles) << c.points;
        EXPECT_EQ(solids_test::DuplicatePoints(tri), 0);
        for (int i = 0; i < tri.GetNumTris(); ++i) {
            const CTriangle& t = tri.get_Tris(i);
            EXPECT_GT(solids_test::RawNormal(t).Mag(), 1e-8f) << i;
            for (const CPoint3f* p : {t.get_pt1(), t.get_pt2(), t.get_pt3()})
                EXPECT_TRUE(p >= tri.get_Pts() && p < tri.get_Pts() + tri.GetNumPts());
        }
    }
}

TEST(SolidRevolve, RingPointsLieOnTheirCircles)
{
    const CPoint3f pts[2] = {{1, 0, 0}, {1, 0, 0.4f}};
    const CPointSet profile(2, pts);
    CTriangulation tri;
    // An axis off the origin: the rings stay centred on it.
    tri.Create.FromRevolvedProfile(profile, CPoint3f(2, 0, 0), CPoint3f(0, 0, 1), 0.5f);
    for (int i = 0; i < tri.GetNumPts(); ++i) {
        const CPoint3f p = tri.get_Pts(i) - CPoint3f(2, 0, 0);
        EXPECT_NEAR(AxisDistance(p), 1.0, 1e-5) << i;
        EXPECT_TRUE(p.z == 0.0f || std::fabs(p.z - 0.4f) < 1e-6f) << i;
    }
    // Every ring of 13 points plus its closing point: each edge spans 2 pi / 13.
    EXPECT_EQ(tri.GetNumPts(), 26);
}

TEST(SolidRevolve, WorkingPointSetsTakeNamesButLeave)
{
    const CPoint3f pts[2] = {{0, 0, 0}, {1, 0, 0}};
    const CPointSet profile(2, pts);
    CParallelLinkListElement<CPointSet>::ResetEntityNumber();
    const CPointSet before;
    CTriangulation tri;
    tri.Create.FromRevolvedProfile(profile, CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 0.5f);
    const CPointSet after;
    // Q, C and the zipper's working copy take the names between the two point sets made around the call.
    const std::string a = before.GetName().GetString();
    const std::string b = after.GetName().GetString();
    EXPECT_EQ(std::stoi(b.substr(b.size() - 3)) - std::stoi(a.substr(a.size() - 3)), 4) << a << " " << b;
}

namespace {

// 48 points round the z axis at radius r and height z, about the centre c.
std::vector<CPoint3f> RingAbout(CPoint3f c, float r, float z)
{
    std::vector<CPoint3f> ring;
    for (int i = 0; i < 48; ++i) {
        const double a = 2 * M_PI * i / 48;
        ring.push_back(c + CPoint3f(float(r * std::cos(a)), float(r * std::sin(a)), z));
    }
    return ring;
}

} // namespace

TEST(SolidRevolve, BadInputLeavesTargetAndModel)
{
    const std::vector<CPoint3f> single = {{1, 0, 0}};
    const std::vector<CPoint3f> twoOnAxis = {{0, 0, 0}, {0, 0, 0.3f}, {1, 0, 0.3f}};
    const std::vector<CPoint3f> ok = {{1, 0, 0}, {1, 0, 1}};
    const std::vector<CPoint3f> repeated = {{1, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    // A ring about the axis revolves onto itself, near the origin or as far from it as a scan lies.
    const std::vector<CPoint3f> ring = RingAbout({0, 0, 0}, 10.0f, 3.0f);
    const std::vector<CPoint3f> farRing = RingAbout({5000, 5000, 0}, 30.0f, 300.0f);
    // A thousand circles of 25,000 points; and a profile whose in-fill alone is 2 billion points.
    const std::vector<CPoint3f> wide = {{400, 0, 0}, {400, 0, 86.6f}};
    const std::vector<CPoint3f> tall = {{1, 0, 0}, {1, 0, 200000000}};
    struct Case {
        const std::vector<CPoint3f>* pts;
        CPoint3f axisPoint;
        CPoint3f axis;
        float size;
        EZPKExceptionReason reason;
        const char* param;
        const char* says; // the words the refusal holds, if any are promised
    } cases[] = {
        {&ok, {0, 0, 0}, {0, 0, 1}, 0.0f, ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size", nullptr},
        {&ok, {0, 0, 0}, {0, 0, 1}, 2e9f, ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size", nullptr},
        {&ok, {0, 0, 0}, {0, 0, 0}, 0.5f, ZPK_INVALID_PARAMETER, "axisDirection", nullptr},
        {&single, {0, 0, 0}, {0, 0, 1}, 0.5f, ZPK_INVALID_PARAMETER, "profilePts", "No points to revolve."},
        {nullptr, {0, 0, 0}, {0, 0, 1}, 0.5f, ZPK_INVALID_PARAMETER, "profilePts", "No points to revolve."},
        {&twoOnAxis, {0, 0, 0}, {0, 0, 1}, 0.5f, ZPK_INDEX_OUT_OF_RANGE, "profilePts", nullptr},
        {&repeated, {0, 0, 0}, {0, 0, 1}, 0.5f, ZPK_INVALID_PARAMETER, "profilePts", "the same circle"},
        {&ring, {0, 0, 0}, {0, 0, 1}, 0.1f, ZPK_INVALID_PARAMETER, "profilePts", "the same circle"},
        {&farRing, {5000, 5000, 0}, {0, 0, 1}, 0.1f, ZPK_INVALID_PARAMETER, "profilePts", "the same circle"},
        {&wide, {0, 0, 0}, {0, 0, 1}, 0.1f, ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size", "not enough memory"},
        {&tall, {0, 0, 0}, {0, 0, 1}, 0.1f, ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size", "not enough memory"},
    };
    for (const Case& c : cases) {
        const CPointSet profile(c.pts ? static_cast<int>(c.pts->size()) : 0, c.pts ? c.pts->data() : nullptr);
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        const int listed = ListedPointSets();
        const auto t = vuz_test::Catch([&] { tri.Create.FromRevolvedProfile(profile, c.axisPoint, c.axis, c.size); });
        EXPECT_EQ(t.reason, c.reason) << c.param << " " << (c.says ? c.says : "");
        EXPECT_EQ(t.Param(), c.param);
        if (c.says) {
            EXPECT_TRUE(t.Says(c.says)) << t.text;
        }
        EXPECT_EQ(tri.GetNumPts(), 6);
        EXPECT_EQ(tri.GetNumTris(), 8);
        EXPECT_EQ(ListedPointSets(), listed);
    }
}

TEST(SolidRevolve, APinProfileWhereAScanLiesRevolvesAsAtTheOrigin)
{
    // The standard pin's outline: the tolerance for neighbours on one circle must not catch its
    // short steps where the coordinates are large.
    const std::vector<CPoint3f> pin = {{0, 0, 0.25f}, {-1.05f, 0, 0.25f}, {-1.55f, 0, 0.25f}, {-1.55f, 0, 0}};
    const CPoint3f place(40, -25, 12);
    std::vector<CPoint3f> moved;
    for (const CPoint3f& p : pin)
        moved.push_back(p + place);
    CTriangulation atOrigin, atPlace;
    atOrigin.Create.FromRevolvedProfile(CPointSet(4, pin.data()), CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 0.1f);
    atPlace.Create.FromRevolvedProfile(CPointSet(4, moved.data()), place, CPoint3f(0, 0, 1), 0.1f);
    ASSERT_GT(atOrigin.GetNumTris(), 0);
    EXPECT_EQ(atPlace.GetNumPts(), atOrigin.GetNumPts());
    EXPECT_EQ(atPlace.GetNumTris(), atOrigin.GetNumTris());
    EXPECT_EQ(solids_test::DuplicatePoints(atPlace), 0);
}

namespace {

// Under an address-space limit, as a job may run: a surface of two million points (some 600 MB
// at its peak) with 200 MB left. 0: refused in words, the target intact; 1: refused otherwise;
// 2: built; 3: anything else.
int RevolveBeyondTheSpaceLeft()
{
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            return 4;
        std::fclose(statm);
    }
    const rlim_t most = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(200) << 20);
    const rlimit limit{most, most};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 4;
    const std::vector<CPoint3f> wall = {{100, 0, 0}, {100, 0, 27.7f}};
    const CPointSet profile(2, wall.data());
    CTriangulation tri;
    tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
    try {
        tri.Create.FromRevolvedProfile(profile, CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 0.1f);
        return 2;
    } catch (const CZPK_Exception& e) {
        const bool words = std::string(e.what()).find("not enough memory") != std::string::npos;
        return words && tri.GetNumPts() == 6 ? 0 : 1;
    } catch (...) {
        return 3;
    }
}

} // namespace

TEST(SolidRevolve, ASurfaceBeyondTheAddressSpaceLeftIsRefusedBeforeItIsBuilt)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory takes no address-space limit";
#else
    const int status = testing_child::InChild(RevolveBeyondTheSpaceLeft);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}
