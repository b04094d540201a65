// The test fixtures: the geometry each one gives, the inputs that give nothing, and that none of
// them leaves an entity behind, also when the operation it calls throws.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "testing/expect_throw.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

namespace support_test {
namespace {

using VUZ::CPoint3f;

int ModelEntities()
{
    VUZ::detail::EntityAccessGuard lock;
    VUZ::CEntityListAll<VUZ::CRealEntity> all;
    return all.Size();
}

// A working point set that holds data already.
struct HeldPoints {
    VUZ::Working<VUZ::CPointSet> set;
    HeldPoints()
    {
        for (int i = 0; i < 7; ++i)
            set->Modify.AddPoint(CPoint3f(1.0f, 2.0f, float(i)), i == 3);
    }
};

} // namespace
} // namespace support_test

TEST(TestingSupport, GridReplacesWhatThePointSetHeld)
{
    using namespace support_test;
    for (const bool swap : {true, false}) {
        HeldPoints held;
        CTestingSupport::Pts_CreateGrid(held.set.Get(), 9, 5, 0.4f, 0.1f, swap);
        ASSERT_EQ(held.set->GetNumSec(), 5) << swap;
        EXPECT_EQ(held.set->GetNumPts(), 45) << swap;
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(held.set->GetSection(i).GetNumPts(), 9);
            for (int j = 0; j < 9; ++j) {
                const CPoint3f want = swap ? CPoint3f(i * 0.4f, j * 0.1f, 0) : CPoint3f(j * 0.4f, i * 0.1f, 0);
                EXPECT_EQ(held.set->GetSection(i).get_Pts(j), want) << swap << " " << i << " " << j;
            }
        }
    }
}

TEST(TestingSupport, NoiseMovesEvenPointsByARunningOffset)
{
    using namespace support_test;
    VUZ::Working<VUZ::CPointSet> set;
    for (int j = 0; j < 10; ++j)
        set->Modify.AddPoint(CPoint3f(float(j), 0.5f, -1.0f), false);
    for (int j = 0; j < 4; ++j)
        set->Modify.AddPoint(CPoint3f(float(j), 0.5f, -1.0f), j == 0);
    CTestingSupport::Pts_AddNoiseToXYZ(set.Get(), 1.0);
    // Rises after 0, 2, 4 (below half of 10), falls after 6 and 8, and runs on into the next
    // section, whose points are judged against the first section's half.
    const double offsets[2][5] = {{0, 1, 2, 3, 2}, {1, 2}};
    for (int s = 0; s < 2; ++s) {
        const VUZ::CPointSet_Section& section = set->GetSection(s);
        for (int j = 0; j < section.GetNumPts(); ++j) {
            const double n = offsets[s][j / 2];
            const CPoint3f want = j % 2 ? CPoint3f(float(j), 0.5f, -1.0f)
                                        : CPoint3f(float(j + (n + 0.1) * 3.0), float(0.5f + 2 * (n + 0.3)),
                                                   float(-1.0f + (n + 0.2)));
            EXPECT_EQ(section.get_Pts(j), want) << s << " " << j;
        }
    }
}

TEST(TestingSupport, PointCloudsOfConeAndSphere)
{
    using namespace support_test;
    struct Case {
        const char* name;
        std::function<void(VUZ::CPointSet*)> fill;
        int points;
        int checkedIndex;
        CPoint3f checked;
    };
    const Case cases[] = {
        {"cone 5 2", [](VUZ::CPointSet* p) { CTestingSupport::Pts_CreateCone(p, 5, 2); }, 1260, 0,
         CPoint3f(float(std::sqrt(5.0)), 0, 0)},
        {"cone h < 0", [](VUZ::CPointSet* p) { CTestingSupport::Pts_CreateCone(p, 5, -1); }, 0, -1, {}},
        {"cone h = 0", [](VUZ::CPointSet* p) { CTestingSupport::Pts_CreateCone(p, 5, 0); }, 0, -1, {}},
        {"sphere 4", [](VUZ::CPointSet* p) { CTestingSupport::Pts_CreateSphere(p, 4); }, 5103, 63,
         CPoint3f(0.8888194f, 0, -3.9f)},
    };
    for (const Case& c : cases) {
        VUZ::Working<VUZ::CPointSet> set;
        c.fill(set.Get());
        EXPECT_EQ(set->GetNumPts(), c.points) << c.name;
        EXPECT_EQ(set->GetNumSec(), c.points ? 1 : 0) << c.name;
        if (c.checkedIndex < 0)
            continue;
        const CPoint3f p = set->get_Pts(c.checkedIndex);
        EXPECT_NEAR(p.x, c.checked.x, 1e-6) << c.name;
        EXPECT_EQ(p.y, c.checked.y) << c.name;
        EXPECT_NEAR(p.z, c.checked.z, 1e-6) << c.name;
        for (int i = 0; i < set->GetNumPts(); ++i)
            ASSERT_FALSE(std::isnan(set->get_Pts(i).x)) << c.name << " " << i;
    }
    // The cone shrinks with height: the squared radius falls from a at z = 0 towards 0 at z = h.
    VUZ::Working<VUZ::CPointSet> cone;
    CTestingSupport::Pts_CreateCone(cone.Get(), 5, 2);
    const CPoint3f top = cone->get_Pts(19 * 63);
    EXPECT_NEAR(top.z, 1.9, 1e-6);
    EXPECT_NEAR(top.x * top.x, 5 - 1.9 * 5 / 2, 1e-5);
}

TEST(TestingSupport, HemisphereKeepsTheUpperVerticesOfTheSphereMesh)
{
    using namespace support_test;
    VUZ::Working<VUZ::CTriangulation> sphere;
    sphere->Create.Sphere(CPoint3f(0, 0, 0), 5.0f, 2);
    HeldPoints held;
    CTestingSupport::Pts_CreateHemisphere(held.set.Get(), 5.0, 2);
    ASSERT_EQ(held.set->GetNumSec(), 1);
    int k = 0;
    for (int i = 0; i < sphere->GetNumPts(); ++i)
        if (sphere->get_Pts(i).z >= 0.0f) {
            ASSERT_LT(k, held.set->GetNumPts());
            EXPECT_EQ(held.set->get_Pts(k++), sphere->get_Pts(i)) << i;
        }
    EXPECT_EQ(held.set->GetNumPts(), k);
    EXPECT_GT(k, 0);
}

TEST(TestingSupport, LinesAndPattern)
{
    using namespace support_test;
    VUZ::Working<VUZ::CLineSet> lines;
    CTestingSupport::AddLines(lines.Get(), 0);
    CTestingSupport::AddLines(lines.Get(), -3);
    EXPECT_EQ(lines->GetNumLines(), 0);
    CTestingSupport::AddLines(lines.Get(), 3);
    ASSERT_EQ(lines->GetNumLines(), 3);
    EXPECT_EQ(lines->GetLineArray()[2].start, CPoint3f(2, 0, 0));
    EXPECT_EQ(lines->GetLineArray()[2].end, CPoint3f(12, 10, 10));

    VUZ::Working<VUZ::CLineSet> pattern;
    CTestingSupport::LineSet_CreatePattern(pattern.Get());
    EXPECT_EQ(pattern->GetNumLines(), 101 * 63 - 1); // the sphere's 101 rings of 63 points, one section
}

TEST(TestingSupport, StandardCurvesAndTheirKnots)
{
    using namespace support_test;
    VUZ::Working<VUZ::CNURBS_Curve> curve;
    CTestingSupport::Curv_CreateTestObject_001(curve.Get(), 1, 1, 1, 4);
    const double knots[] = {0, 0, 0, 0, 0, 0.5, 1, 1, 1, 1, 1};
    ASSERT_EQ(curve->GetNumKnots(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(curve->GetKnotVector()[i], knots[i]) << i;
    EXPECT_EQ(curve->GetNumCtrl(), 6);

    CTestingSupport::Curv_CreateTestObject_000(curve.Get(), 1.5f, 1.8f, 2.1f);
    ASSERT_EQ(curve->GetNumCtrl(), 4);
    EXPECT_EQ(curve->GetOrder(), 4);
    EXPECT_EQ(curve->Extract.StartPoint(), CPoint3f(1.5f, 1.8f, 2.1f));
    EXPECT_EQ(curve->Extract.EndPoint(), CPoint3f(90, 36, 2.1f));

    // Too few points for the degree: the curve operation's own exception, nothing left behind.
    const int live = VUZ::MemoryTracker.GetLiveCount();
    const vuz_test::Thrown t = vuz_test::Catch(
        [&] { CTestingSupport::Curv_CreateTestObject_001(curve.Get(), 1, 1, 1, 6); });
    EXPECT_TRUE(t.thrown);
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);
}

TEST(TestingSupport, StandardTriangulations)
{
    using namespace support_test;
    VUZ::Working<VUZ::CTriangulation> t;
    vuz_test::OutputCapture quiet;
    CTestingSupport::Tris_CreateHemisphere(t.Get(), 5);
    ASSERT_EQ(t->GetNumPts(), 140);
    EXPECT_EQ(t->GetNumTris(), 228);
    EXPECT_FLOAT_EQ(t->get_Pts(0).z, -4.99f);
    EXPECT_NEAR(t->get_Pts(139).z, 4.51, 1e-6);
    for (int i = 0; i < 140; ++i)
        EXPECT_GE(t->get_Pts(i).y, -1e-6f) << i;

    CTestingSupport::Tris_CreateTestObject_001(t.Get());
    ASSERT_EQ(t->GetNumPts(), 45);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ(t->get_Pts(i * 9 + j), CPoint3f(i * 0.4f, j * 0.1f, 0)) << i << " " << j;

    CTestingSupport::Tris_CreateTestObject_000(t.Get(), 4);
    ASSERT_EQ(t->GetNumPts(), 16);
    EXPECT_EQ(t->get_Pts(3 * 4 + 3), CPoint3f(3, 3, 1)); // 9 div 7
    CTestingSupport::Tris_CreateTestObject_002(t.Get());
    ASSERT_EQ(t->GetNumPts(), 100);
    EXPECT_EQ(t->get_Pts(5), CPoint3f(0, 4, -1));
}

TEST(TestingSupport, ThrowingFixtureLeavesNoWorkingEntity)
{
    using namespace support_test;
    VUZ::Working<VUZ::CTriangulation> t;
    const int live = VUZ::MemoryTracker.GetLiveCount();
    const int model = ModelEntities();
    // No ring at all: the triangulation refuses the empty point set by its own rule (no section).
    for (const double r : {0.001, 0.0})
        EXPECT_EQ(vuz_test::Catch([&] { CTestingSupport::Tris_CreateHemisphere(t.Get(), r); }).reason,
                  VUZ::ZPK_INDEX_OUT_OF_RANGE)
            << r;
    const vuz_test::Thrown one = vuz_test::Catch([&] { CTestingSupport::Tris_CreateTestObject_000(t.Get(), 1); });
    ASSERT_TRUE(one.thrown);
    EXPECT_EQ(one.reason, VUZ::ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(one.Says("Point set has fewer than two scans.")) << one.text;
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);
    EXPECT_EQ(ModelEntities(), model);
}

TEST(TestingSupport, EveryFixtureLeavesOnlyItsTarget)
{
    using namespace support_test;
    vuz_test::OutputCapture quiet;
    const int live = VUZ::MemoryTracker.GetLiveCount();
    {
        VUZ::Working<VUZ::CPointSet> p;
        VUZ::Working<VUZ::CLineSet> l; // (line sets are always listed)
        VUZ::Working<VUZ::CNURBS_Curve> c;
        VUZ::Working<VUZ::CNURBS_Surface> s;
        VUZ::Working<VUZ::CTriangulation> t;
        const int model = ModelEntities();
        const std::vector<std::pair<const char*, std::function<void()>>> fixtures = {
            {"hemisphere points", [&] { CTestingSupport::Pts_CreateHemisphere(p.Get(), 5.0, 3); }},
            {"pattern", [&] { CTestingSupport::LineSet_CreatePattern(l.Get()); }},
            {"curve 002", [&] { CTestingSupport::Curv_CreateTestObject_002(c.Get()); }},
            {"surface 000", [&] { CTestingSupport::Surf_CreateTestObject_000(s.Get(), 1, 1, 1); }},
            {"surface 001", [&] { CTestingSupport::Surf_CreateTestObject_001(s.Get()); }},
            {"surface 002", [&] { CTestingSupport::Surf_CreateTestObject_002(s.Get()); }},
            {"surface 003", [&] { CTestingSupport::Surf_CreateTestObject_003(s.Get()); }},
            {"cylinder", [&] { CTestingSupport::Surf_CreateCylinder(s.Get()); }},
            {"half cylinder", [&] { CTestingSupport::Surf_CreateHalfCylinder(s.Get()); }},
            {"tris 000", [&] { CTestingSupport::Tris_CreateTestObject_000(t.Get(), 10); }},
        };
        for (const auto& [name, fixture] : fixtures) {
            fixture();
            EXPECT_EQ(ModelEntities(), model) << name;
        }
    }
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);
}

TEST(TestingSupport, DoubleCompareByDecimals)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double a, b, decimals;
        bool equal;
    } cases[] = {
        {1.0, 1.0004, 3, true},  {1.0, 1.002, 3, false}, {2.0, 2.0, 0, true},
        {1.0, 1.0011, 3, false}, {nan, 1.0, 3, false},   {1.0, nan, 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTestingSupport::DoubleCompare(c.a, c.b, c.decimals), c.equal)
            << c.a << " " << c.b << " " << c.decimals;
}

TEST(ScopedEntityAdopting, EndsTheCallersEntityByItsMode)
{
    using namespace support_test;
    const int model = ModelEntities();
    VUZ::CPointSet* kept = new VUZ::CPointSet();
    VUZ::CPointSet* dropped = new VUZ::CPointSet();
    ASSERT_EQ(ModelEntities(), model + 2);
    EXPECT_THROW(
        {
            VUZ::ModelEntity<VUZ::CPointSet> keep(kept);
            VUZ::Working<VUZ::CPointSet> drop(dropped);
            VUZ::ModelEntity<VUZ::CPointSet> none(nullptr);
            EXPECT_EQ(keep.Get(), kept);
            throw std::runtime_error("unwinding");
        },
        std::runtime_error);
    EXPECT_EQ(ModelEntities(), model + 1);       // the mode-0 entity is destroyed
    EXPECT_FALSE(vuz_test::HeldByCreator(kept)); // the mode-1 entity is unlocked and stays
    delete kept;
}
