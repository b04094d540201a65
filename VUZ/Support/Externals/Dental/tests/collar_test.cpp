// The dental collar generator and its edge point finder on the synthetic die: vertex kinds and
// weights, the two variants, the refusals and copies.
#include "VUZ/Support/Externals/Dental/DentalCollarGenerator.h"
#include "testing/meshes/dental_fixtures.h"

#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace collar_test {

using namespace VUZ;
using vuz_test::Catch;
using dental_test::kRingDieSteps;

namespace {

std::unique_ptr<CTriangulation> Die(const dental_test::RingDieShape& o = {})
{
    auto mesh = std::make_unique<CTriangulation>(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    dental_test::MakeRingDie(*mesh, o);
    return mesh;
}

std::unique_ptr<CPointSet> Margin()
{
    auto ps = std::make_unique<CPointSet>(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    dental_test::MakeCircle(*ps, dental_test::kRingDieRadius, 0.0f, kRingDieSteps);
    return ps;
}

double Rho(const CPoint3f& p) { return std::hypot(static_cast<double>(p.x), static_cast<double>(p.y)); }

// Ring k, step s of the die (ring 0 the rim).
int Pt(int ring, int step) { return ring * kRingDieSteps + step; }

// A fresh generator with the synthetic die and its rim as the margin line.
class DentalCollar : public ::testing::Test {
protected:
    std::unique_ptr<CTriangulation> die = Die();
    std::unique_ptr<CPointSet> margin = Margin();
    CDentalCollarGenerator gen;
};

} // namespace

TEST(EdgePointFinder, StartsAtTheLeastAngleAndFindsTheNextEdgePoint)
{
    auto die = Die();
    // Turn the die so that its rim's first point does not hold the least angle.
    die->Modify.RotateZ(1.0);
    const CEdgePointFinder f(*die);
    ASSERT_EQ(f.GetNumEdgePoints(), kRingDieSteps + 1);
    const CPointSet_Section& s = f.GetPointSet().GetSection(0);
    ASSERT_NE(s.get_Err(), nullptr);
    ASSERT_NE(s.get_CPt(), nullptr);
    for (int k = 1; k < kRingDieSteps; ++k)
        ASSERT_GT(s.get_Err(k), s.get_Err(k - 1));
    EXPECT_EQ(s.get_CPt(0).z, 0.0f);
    for (int k = 1; k <= kRingDieSteps; ++k)
        ASSERT_LE(s.get_Err(0), s.get_Err(k));
    // Every offset is taken from one centre.
    const CPoint3f centre(s.get_Pts(0).x - s.get_CPt(0).x, s.get_Pts(0).y - s.get_CPt(0).y, 0.0f);
    for (int k = 1; k <= kRingDieSteps; ++k)
        ASSERT_NEAR(PointDistance(s.get_CPt(k), CPoint3f(s.get_Pts(k).x - centre.x, s.get_Pts(k).y - centre.y, 0)), 0.0, 1e-5);
    EXPECT_LT(std::hypot(centre.x, centre.y), 0.1);

    // A point between two edge points gets the one of the next angle; past the last, the last.
    const double a = s.get_Err(10) - 0.01;
    const CPoint3f q(static_cast<float>(centre.x + 2 * std::cos(a)), static_cast<float>(centre.y + 2 * std::sin(a)), 3.0f);
    EXPECT_EQ(f.FindEdgePoint(q), s.get_Pts(10));
    EXPECT_NEAR(f.FindPointAngle(q), a, 1e-5);
    for (const double b : {s.get_Err(0) - 0.01, 6.25}) {
        const CPoint3f r(static_cast<float>(centre.x + std::cos(b)), static_cast<float>(centre.y + std::sin(b)), 0);
        EXPECT_EQ(f.FindEdgePoint(r), s.get_Pts(b < 1 ? 0 : kRingDieSteps)) << b;
    }

    // Copies hold their own point set.
    CEdgePointFinder copy(f);
    copy = f;
    EXPECT_EQ(copy.FindEdgePoint(q), s.get_Pts(10));
}

TEST(EdgePointFinder, ClosedMeshHasNoEdgePoint)
{
    dental_test::RingDieShape o;
    auto die = Die(o);
    CTriangulation closed(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    closed.Create.Sphere(CPoint3f(0, 0, 0), 2.0f, 2);
    const CEdgePointFinder f(closed);
    EXPECT_EQ(f.GetNumEdgePoints(), 0);
    EXPECT_EQ(f.FindEdgePoint(CPoint3f(1, 2, 3)), CPoint3f());
}

TEST_F(DentalCollar, FullCollarTakesTheWholeBandAtWeightOne)
{
    // Height 0.5: rings 1 and 2 (0.25 and exactly 0.5 above the rim) form the band.
    gen.AddCollar(*margin, 3, 3, 0.5f, 0.0f, die.get());
    EXPECT_EQ(gen.GetNumFixedPoints(), kRingDieSteps);
    const CZPK_Array<int>& kinds = gen.GetVertexKinds();
    const CZPK_Array<float>& w = gen.GetCollarWeights();
    ASSERT_EQ(kinds.Count(), die->GetNumPts());
    for (int s = 0; s < kRingDieSteps; ++s) {
        EXPECT_EQ(kinds[Pt(0, s)], CDentalCollarGenerator::FIXED_VERT);
        for (int ring : {1, 2}) {
            EXPECT_EQ(kinds[Pt(ring, s)], CDentalCollarGenerator::COLLAR_VERT) << ring << " " << s;
            EXPECT_EQ(w[Pt(ring, s)], 1.0f);
        }
        EXPECT_EQ(kinds[Pt(3, s)], CDentalCollarGenerator::FREE_VERT);
        EXPECT_EQ(w[Pt(3, s)], 0.0f);
    }
    // Step 8 found no point outside the arc: every type back to 0.
    for (int t = 0; t < die->GetNumTris(); ++t)
        ASSERT_EQ(die->get_Tris(t).get_type(), 0);
    EXPECT_NE(gen.GetEdgePointFinder(), nullptr);
}

TEST_F(DentalCollar, ArcWeightsRiseOverTenDegrees)
{
    // The arc runs counter-clockwise from the end index (10 degrees) to the start index (100).
    gen.AddCollar(*margin, 20, 2, 0.5f, 0.0f, die.get());
    const CZPK_Array<int>& kinds = gen.GetVertexKinds();
    const CZPK_Array<float>& w = gen.GetCollarWeights();
    struct Case {
        int step;  // of 5 degrees
        int kind;
        float weight;
    };
    const Case cases[] = {
        {1, CDentalCollarGenerator::NON_COLLAR_VERT, 0.0f}, {3, CDentalCollarGenerator::COLLAR_VERT, 0.5f},
        {4, CDentalCollarGenerator::COLLAR_VERT, 1.0f},     {10, CDentalCollarGenerator::COLLAR_VERT, 1.0f},
        {18, CDentalCollarGenerator::COLLAR_VERT, 1.0f},    {19, CDentalCollarGenerator::COLLAR_VERT, 0.5f},
        {21, CDentalCollarGenerator::NON_COLLAR_VERT, 0.0f}, {50, CDentalCollarGenerator::NON_COLLAR_VERT, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kinds[Pt(1, c.step)], c.kind) << c.step;
        EXPECT_NEAR(w[Pt(1, c.step)], c.weight, 1e-4) << c.step;
    }
    // The points outside the arc keep the region of type 1.
    int type1 = 0;
    for (int t = 0; t < die->GetNumTris(); ++t)
        type1 += die->get_Tris(t).get_type() == 1;
    EXPECT_GT(type1, 0);
}

TEST_F(DentalCollar, ArcAcrossTheXAxisWraps)
{
    // From 350 degrees through 0 to 20 degrees.
    gen.AddCollar(*margin, 4, 70, 0.5f, 0.0f, die.get());
    const CZPK_Array<int>& kinds = gen.GetVertexKinds();
    EXPECT_EQ(kinds[Pt(1, 1)], CDentalCollarGenerator::COLLAR_VERT);
    EXPECT_EQ(kinds[Pt(1, 71)], CDentalCollarGenerator::COLLAR_VERT);
    EXPECT_NEAR(gen.GetCollarWeights()[Pt(1, 71)], 0.5f, 1e-4);
    EXPECT_EQ(kinds[Pt(1, 36)], CDentalCollarGenerator::NON_COLLAR_VERT);
}

TEST_F(DentalCollar, NoFixedPointsWhenTheFirstPointIsOffTheEdge)
{
    // Swap the first rim point with the apex.
    die->Modify.SwapPoints(0, die->GetNumPts() - 1);
    gen.AddCollar(*margin, 3, 3, 0.5f, 0.0f, die.get());
    EXPECT_EQ(gen.GetNumFixedPoints(), 0);
    for (int i = 0; i < die->GetNumPts(); ++i)
        ASSERT_NE(gen.GetVertexKinds()[i], CDentalCollarGenerator::FIXED_VERT);
}

TEST_F(DentalCollar, WidthPushesTheBandOutOnly)
{
    for (const float width : {0.0f, 0.3f}) {
        // Each width on a fresh die and a generator of its own.
        die = Die();
        CTriangulation before(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
        before.Copy(*die);
        CDentalCollarGenerator generator;
        generator.AddCollar(*margin, 3, 3, 0.5f, width, die.get());
        for (int ring : {1, 2})
            for (int s = 0; s < kRingDieSteps; ++s) {
                const int i = Pt(ring, s);
                if (width == 0.0f)
                    EXPECT_LE(Rho(die->get_Pts(i)), Rho(before.get_Pts(i)) + 1e-5) << ring << " " << s;
                else
                    EXPECT_GE(Rho(die->get_Pts(i)), Rho(before.get_Pts(i)) - 1e-5) << ring << " " << s;
            }
        if (width > 0.0f) {
            EXPECT_NEAR(Rho(die->get_Pts(Pt(2, 0))), dental_test::kRingDieRadius + width, 0.05);
        }
        // Far above the band nothing moves.
        for (int i = Pt(13, 0); i < die->GetNumPts(); ++i)
            ASSERT_EQ(die->get_Pts(i), before.get_Pts(i)) << i;
        for (int i = 0; i < kRingDieSteps; ++i)
            ASSERT_EQ(die->get_Pts(i), before.get_Pts(i)) << i;
    }
}

TEST_F(DentalCollar, LimitingMeshPullsTheBandBack)
{
    dental_test::RingDieShape wide;
    wide.offset = 0.2f;
    auto limiting = Die(wide);
    gen.AddCollar(*margin, 3, 3, 0.5f, *limiting, die.get());
    // The band's top follows the limiting mesh; the smoothing of the band pulls its middle back
    // part of the way towards the fixed rim.
    for (int s = 0; s < kRingDieSteps; ++s) {
        EXPECT_NEAR(Rho(die->get_Pts(Pt(2, s))), dental_test::kRingDieRadius + 0.2, 0.1) << s;
        EXPECT_GT(Rho(die->get_Pts(Pt(1, s))), dental_test::kRingDieRadius + 0.03) << s;
        EXPECT_NEAR(Rho(die->get_Pts(Pt(0, s))), dental_test::kRingDieRadius, 1e-5) << s; // fixed
    }
    EXPECT_EQ(gen.GetCollarWidth(), 0.0f);
}

TEST_F(DentalCollar, RefusalsLeaveTheMeshUnchanged)
{
    auto check = [&](CTriangulation& mesh, auto&& call, EZPKExceptionReason reason, const char* says,
                     const char* param = nullptr) {
        CTriangulation before(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
        before.Copy(mesh);
        const auto t = Catch(call);
        EXPECT_EQ(t.reason, reason) << t.text;
        EXPECT_TRUE(t.Says(says)) << t.text;
        if (param) {
            EXPECT_EQ(t.Param(), param) << t.text;
        }
        for (int i = 0; i < mesh.GetNumPts(); ++i)
            ASSERT_EQ(mesh.get_Pts(i), before.get_Pts(i));
        for (int i = 0; i < mesh.GetNumTris(); ++i)
            ASSERT_EQ(mesh.get_Tris(i).get_type(), before.get_Tris(i).get_type());
    };

    EXPECT_EQ(Catch([&] { gen.AddCollar(*margin, 3, 3, 0.5f, 0.2f, nullptr); }).Param(), "mesh");

    CTriangulation closed(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    closed.Create.Sphere(CPoint3f(0, 0, 0), 2.0f, 2);
    check(closed, [&] { gen.AddCollar(*margin, 3, 3, 0.5f, 0.2f, &closed); }, ZPK_INVALID_PARAMETER,
          "Mesh has no open edge", "");

    check(*die, [&] { gen.AddCollar(*margin, 3, 500, 0.5f, 0.2f, die.get()); }, ZPK_INDEX_OUT_OF_RANGE, "");
    check(*die, [&] { gen.AddCollar(*margin, -1, 3, 0.5f, *die, die.get()); }, ZPK_INDEX_OUT_OF_RANGE, "");

    // A die with a second open loop at its top, turned so that the first loop must be rotated.
    dental_test::RingDieShape open;
    open.closedTop = false;
    auto twoLoops = Die(open);
    twoLoops->Modify.RotateZ(1.0);
    check(*twoLoops, [&] { gen.AddCollar(*margin, 3, 3, 0.5f, 0.2f, twoLoops.get()); }, ZPK_PARAMETER_OUT_OF_RANGE,
          "Parameter out of range", "m_pointSet.GetNumSec()");
}

TEST_F(DentalCollar, CopiesShareNoFinder)
{
    gen.AddCollar(*margin, 3, 3, 0.5f, 0.1f, die.get());
    ASSERT_NE(gen.GetEdgePointFinder(), nullptr);
    CDentalCollarGenerator copy(gen);
    EXPECT_EQ(copy.GetEdgePointFinder(), nullptr);
    EXPECT_EQ(copy.GetVertexKinds().Count(), gen.GetVertexKinds().Count());
    EXPECT_EQ(copy.GetNumFixedPoints(), gen.GetNumFixedPoints());
    EXPECT_EQ(copy.GetCollarWidth(), 0.1f);
    CDentalCollarGenerator other;
    other.AddCollar(*margin, 3, 3, 0.5f, 0.0f, die.get());
    other = gen;
    EXPECT_NE(other.GetEdgePointFinder(), nullptr); // its own, kept
    EXPECT_NE(other.GetEdgePointFinder(), gen.GetEdgePointFinder());
    EXPECT_EQ(other.GetCollarWidth(), 0.1f);
}

} // namespace collar_test
