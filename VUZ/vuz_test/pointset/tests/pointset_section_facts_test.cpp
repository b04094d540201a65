// The facts behind the point-set tests of sections and coordinates: closest pairs of neighbouring
// sections, outline areas, creation from an array, extreme points, parameters along a spine,
// pitch circles, repeated points and the split at a point number; each case ends on the digests
// it checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_section_facts {
namespace {

using namespace pointset_facts;

using VUZ::CPoint3f;
using VUZ::CPointSet;

// The extremes of one axis over the points: (least, greatest).
std::pair<float, float> Range(const std::vector<CPoint3f>& pts, int axis)
{
    float lo = Coord(pts[0], axis), hi = lo;
    for (const CPoint3f& p : pts) {
        lo = std::min(lo, Coord(p, axis));
        hi = std::max(hi, Coord(p, axis));
    }
    return {lo, hi};
}

// The six one-point sets of an extremes row, each holding the least or greatest coordinate of
// its axis among the points, in the order min x, max x, min y, max y, min z, max z.
void ExpectExtremes(pointset_facts::MemberRun& run, const char* const (&names)[6], const std::vector<CPoint3f>& pts,
                    const char* const (&references)[6])
{
    for (int i = 0; i < 6; ++i) {
        CPointSet* one = run.Named<CPointSet>(names[i]);
        ASSERT_TRUE(one) << names[i];
        const auto got = pointset_facts::Points(one);
        ASSERT_EQ(got.size(), 1u) << names[i];
        EXPECT_TRUE(pointset_facts::Contains(pts, got[0])) << names[i];
        const auto range = Range(pts, i / 2);
        EXPECT_EQ(Coord(got[0], i / 2), i % 2 ? range.second : range.first) << names[i];
        EXPECT_EQ(pointset_facts::Digest(one), references[i]) << names[i];
    }
}

} // namespace

TEST(PointSetSectionFacts, ClosestPairsOfNeighbouringSections)
{
    SessionRun run("ComputeClosestPointBetweenSections_000");
    EXPECT_EQ(UnlockedNames(run), (std::vector<std::string>{"Sections", "ClosestPoints"}));
    CPointSet* grid = run.Need<CPointSet>("Sections");
    CPointSet* closest = run.Need<CPointSet>("ClosestPoints");
    ASSERT_EQ(grid->GetNumSec(), 10);
    // The grid's y values moved by less than half a spacing.
    for (int k = 0; k < 10; ++k)
        for (int j = 0; j < 10; ++j) {
            const CPoint3f p = grid->GetSection(k).get_Pts(j);
            EXPECT_EQ(p.x, float(j));
            EXPECT_LE(std::fabs(p.y - float(k)), 0.5f);
        }
    ASSERT_EQ(closest->GetNumSec(), 9);
    for (int k = 0; k < 9; ++k) {
        const auto pair = SectionPoints(closest, k);
        ASSERT_EQ(pair.size(), 2u) << k;
        const auto a = SectionPoints(grid, k), b = SectionPoints(grid, k + 1);
        EXPECT_TRUE(Contains(a, pair[0])) << k;
        EXPECT_TRUE(Contains(b, pair[1])) << k;
        double best = 1e30;
        for (const CPoint3f& p : a)
            for (const CPoint3f& q : b)
                best = std::min(best, Dist(p, q));
        EXPECT_EQ(Dist(pair[0], pair[1]), best) << k;
    }
    EXPECT_EQ(closest->GetRenderType(), VUZ::RENDER_POLYLINES);
    EXPECT_EQ(grid->GetRenderType(), VUZ::RENDER_POLYLINES);
    EXPECT_EQ(Digest(closest), refs::kComputeClosestPointBetweenSections_000);
}

TEST(PointSetSectionFacts, ConeOutlineAreasArePrintedAndDigested)
{
    SessionRun run("ComputePolygonArea_000");
    const auto sets = run.All<CPointSet>();
    ASSERT_EQ(sets.size(), 1u);
    CPointSet* cone = sets[0];
    EXPECT_EQ(std::string(cone->GetName().GetString()).rfind("Points-", 0), 0u);
    const VUZ::CPointSet_Analyse& a = cone->Analyse;
    VUZ::CZPK_Array<float> areas(4);
    areas[0] = a.ComputePolygonAreaXY();
    areas[1] = a.ComputePolygonAreaYZ();
    areas[2] = a.ComputePolygonAreaZX();
    areas[3] = a.ComputePolygonAreaInPlane(CPoint3f::NegX());
    const char* labels[4] = {"Polygon Area XY = %f", "Polygon Area YZ = %f", "Polygon Area ZX = %f",
                             "Polygon Area in plane = %f"};
    for (int i = 0; i < 4; ++i) {
        char line[128];
        std::snprintf(line, sizeof line, labels[i], double(areas[i]));
        EXPECT_TRUE(run.Debugged(line)) << line;
    }
    // Seen along z the outline winds anticlockwise round the rings of radius^2 = 2 (1 - z / 5),
    // each 62 steps of 0.1 radians, with a step of 2 pi - 6.2 from the end of one ring to the start
    // of the next and from the last back to the first.
    std::vector<double> radii;
    for (double z = 0.0; z <= 5.0; z += 0.1)
        radii.push_back(std::sqrt(2.0 - z * 2.0 / 5.0));
    const double gap = std::sin(pointset_facts::TwoPi() - 6.2);
    double expected = 0.0;
    for (std::size_t k = 0; k < radii.size(); ++k)
        expected += 31.0 * std::sin(0.1) * radii[k] * radii[k] + 0.5 * gap * radii[k] * radii[(k + 1) % radii.size()];
    EXPECT_NEAR(areas[0], expected, 1e-4 * expected);
    // The plane across -x is the yz plane seen from the other side.
    EXPECT_NEAR(areas[3], -areas[1], 1e-3 * std::fabs(areas[1]) + 1e-4);
    EXPECT_EQ(std::string(areas.GetCRC().ToString().GetString()), refs::kComputePolygonArea_000);
}

TEST(PointSetSectionFacts, ArrayOfTheConePointsMakesOneSection)
{
    SessionRun run("CreateFromArray_000");
    EXPECT_EQ(UnlockedNames(run), std::vector<std::string>{"PointsFromArray"});
    CPointSet* made = run.Need<CPointSet>("PointsFromArray");
    auto cone = WorkingSet();
    pointset_test::Cone(cone.get());
    ASSERT_EQ(made->GetNumSec(), 1);
    EXPECT_EQ(made->GetSection(0).FindFlags(), static_cast<unsigned long>(VUZ::PTS_DATA_PTS));
    EXPECT_EQ(Points(made), Points(cone.get()));
    EXPECT_EQ(Digest(made), refs::kCreateFromArray_000);
}

TEST(PointSetSectionFacts, ExtremePointsOfTheMergedSpheres)
{
    Session s;
    {
        MemberRun run(s, "GetMinMaxPointXYZIndex_000");
        EXPECT_EQ(UnlockedNames(run), (std::vector<std::string>{"Points", "MinPointX", "MaxPointX", "MinPointY",
                                                                "MaxPointY", "MinPointZ", "MaxPointZ"}));
        CPointSet* points = run.Need<CPointSet>("Points");
        ASSERT_EQ(points->GetNumSec(), 3);
        // The moved sphere, then the two merged ones as sections 1 and 2.
        auto sphere = WorkingSet();
        pointset_test::Sphere(sphere.get());
        const auto base = Points(sphere.get());
        const CPoint3f moves[3] = {CPoint3f(4, 8, 1), CPoint3f(1, 2, 4), CPoint3f(11, 12, 14)};
        for (int k = 0; k < 3; ++k) {
            const auto sec = SectionPoints(points, k);
            ASSERT_EQ(sec.size(), base.size()) << k;
            for (std::size_t i = 0; i < sec.size(); i += 97)
                EXPECT_LE(
                    Dist(sec[i], CPoint3f(base[i].x + moves[k].x, base[i].y + moves[k].y, base[i].z + moves[k].z)),
                    1e-5)
                    << k << " " << i;
        }
        const char* const names[6] = {"MinPointX", "MaxPointX", "MinPointY", "MaxPointY", "MinPointZ", "MaxPointZ"};
        const char* const references[6] = {refs::kMinPointX, refs::kMaxPointX, refs::kMinPointY,
                                           refs::kMaxPointY, refs::kMinPointZ, refs::kMaxPointZ};
        ExpectExtremes(run, names, Points(points), references);
    }
    {
        MemberRun run(s, "GetMinMaxPointXYZIndexAtSection_000");
        CPointSet* points = run.Need<CPointSet>("Points");
        ASSERT_EQ(points->GetNumSec(), 3);
        const char* const names[6] = {"Section1MinPointX", "Section1MaxPointX", "Section1MinPointY",
                                      "Section1MaxPointY", "Section1MinPointZ", "Section1MaxPointZ"};
        const char* const references[6] = {refs::kMinPointX,         refs::kSection1MaxPointX,
                                           refs::kMinPointY,         refs::kSection1MaxPointY,
                                           refs::kSection1MinPointZ, refs::kSection1MaxPointZ};
        EXPECT_EQ(UnlockedNames(run),
                  (std::vector<std::string>{"Points", names[0], names[1], names[2], names[3], names[4], names[5]}));
        ExpectExtremes(run, names, SectionPoints(points, 1), references);
    }
}

TEST(PointSetSectionFacts, ConeParametersAlongTheSpine)
{
    SessionRun run("ParameteriseFromSpineCurve_000");
    const auto sets = run.All<CPointSet>();
    const auto curves = run.All<VUZ::CNURBS_Curve>();
    ASSERT_EQ(sets.size(), 3u);
    ASSERT_EQ(curves.size(), 1u);
    for (CPointSet* p : sets)
        EXPECT_EQ(std::string(p->GetName().GetString()).rfind("Points-", 0), 0u);
    CPointSet *net = sets[0], *cone = sets[1], *coloured = sets[2];
    const auto netPts = Points(net);
    ASSERT_EQ(netPts.size(), 11u);
    ASSERT_EQ(net->GetNumSec(), 1);
    for (int z = 0; z <= 10; ++z)
        EXPECT_EQ(netPts[z], CPoint3f(0, 0, float(z)));
    EXPECT_EQ(curves[0]->GetDegree(), 3);

    // The spine is the z axis from 0 to 10: a cone point's closest curve point lies level with it.
    auto plain = WorkingSet();
    CTestingSupport::Pts_CreateCone(plain.get(), 2.0, 10.0);
    const auto pts = Points(cone);
    ASSERT_EQ(pts, Points(plain.get()));
    const CPointSet& k = *cone;
    // The curve's closest search ends within one of its 0.1 samples of the level.
    for (int i = 0; i < k.GetNumPts(); ++i) {
        const CPoint3f c = k.get_CPt(i);
        EXPECT_NEAR(c.z, pts[i].z, 0.1 + 1e-4) << i;
        EXPECT_NEAR(std::hypot(c.x, c.y), 0.0, 1e-3) << i;
        const float v = k.get_CUV(i).v;
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << i;
    }
    // The copy: one section, moved by 3 in x, coloured (v, 0.5, 1 - v).
    ASSERT_EQ(coloured->GetNumSec(), 1);
    ASSERT_EQ(coloured->GetNumPts(), k.GetNumPts());
    EXPECT_EQ(coloured->GetSection(0).FindFlags(), static_cast<unsigned long>(VUZ::PTS_DATA_PTS | VUZ::PTS_DATA_COL));
    for (int i = 0; i < k.GetNumPts(); ++i) {
        const float v = k.get_CUV(i).v;
        ASSERT_EQ(coloured->get_Col(i), CPoint3f(v, 0.5f, 1.0f - v)) << i;
        ASSERT_NEAR(coloured->get_Pts(i).x, pts[i].x + 3.0f, 1e-5) << i;
    }
    EXPECT_EQ(Digest(net), refs::kSpineNet);
    EXPECT_EQ(Digest(curves[0]), refs::kSpineCurve);
    EXPECT_EQ(Digest(cone), refs::kSpineCone);
    EXPECT_EQ(Digest(coloured), refs::kSpineColouredCone);
}

TEST(PointSetSectionFacts, PitchCirclesAboutTheCirclePoints)
{
    SessionRun run("PitchCircleDiameter_000");
    const auto sets = run.All<CPointSet>();
    ASSERT_EQ(sets.size(), 3u);
    CPointSet *p = sets[0], *r = sets[2];
    ASSERT_EQ(r->GetNumSec(), 101);
    for (int k = 0; k < 101; ++k)
        ASSERT_EQ(r->GetSection(k).GetNumPts(), 100) << k;
    EXPECT_EQ(SectionPoints(r, 0), Points(p));
    for (const CPoint3f& q : SectionPoints(r, 0)) {
        EXPECT_EQ(q.z, 0.0f);
        EXPECT_NEAR(Dist(q, CPoint3f(0, 0, 0)), 20.0, 1e-4);
    }
    // The circles about the tilted axis: radius 10 round (0.1, 0, 0.5), across the axis.
    const CPoint3f centre(0.1f, 0.0f, 0.5f);
    CPoint3f axis(0.2f, 0.0f, 1.0f);
    axis.Normalise();
    for (int k = 1; k < 101; k += 9)
        for (const CPoint3f& q : SectionPoints(r, k)) {
            EXPECT_NEAR(Dist(q, centre), 10.0, 1e-4) << k;
            EXPECT_NEAR(Dot(Minus(q, centre), axis), 0.0, 1e-4) << k;
        }
    EXPECT_EQ(Digest(r), refs::kPitchCircleDiameter_000);
}

TEST(PointSetSectionFacts, RepeatedPointsLeaveSevenAndAreMarked)
{
    SessionRun run("RemoveIdenticalConsecutive_000");
    const auto sets = run.All<CPointSet>();
    ASSERT_EQ(sets.size(), 2u);
    CPointSet *a = sets[0], *b = sets[1];
    const float xy[9][2] = {
        {-0.611111f, -0.140523f}, {-0.611111f, -0.140523f}, {-0.151416f, 0.45207f},
        {0.110022f, 0.140523f},   {0.110022f, 0.140523f},   {-0.142702f, 0.155773f},
        {0.181917f, 0.454248f},   {0.110022f, 0.140523f},   {0.523965f, -0.171024f},
    };
    // The repeat that does not follow its twin stays.
    std::vector<CPoint3f> kept;
    for (int i : {1, 2, 4, 5, 6, 7, 8})
        kept.emplace_back(xy[i][0], xy[i][1], 0.0f);
    EXPECT_EQ(Points(b), kept);
    EXPECT_TRUE(run.out.shown.empty());
    // The original: the first of each repeat moved right, all lifted.
    const auto marked = Points(a);
    ASSERT_EQ(marked.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const float dx = (i == 0 || i == 3) ? 0.05f : 0.0f;
        EXPECT_EQ(marked[i], CPoint3f(xy[i][0] + dx, xy[i][1] + 0.05f, 0.0f)) << i;
    }
    EXPECT_EQ(Digest(b), refs::kRemoveIdenticalConsecutive_000);
}

TEST(PointSetSectionFacts, GridSplitsAtPoint1255)
{
    SessionRun run("SegmentAtPointNumber_000");
    const auto sets = run.All<CPointSet>();
    ASSERT_EQ(sets.size(), 3u);
    CPointSet *first = sets[0], *second = sets[1], *split = sets[2];
    auto grid = WorkingSet();
    pointset_test::EditGrid(grid.get());
    const auto all = Points(grid.get());
    ASSERT_EQ(all.size(), 2500u);
    // The split point goes to both parts: 1255 ... 2499 above, 0 ... 1255 below.
    EXPECT_EQ(Points(first), std::vector<CPoint3f>(all.begin() + 1255, all.end()));
    EXPECT_EQ(Points(second), std::vector<CPoint3f>(all.begin(), all.begin() + 1256));
    EXPECT_EQ(Points(split), std::vector<CPoint3f>{all[1255]});
    const struct {
        CPointSet* set;
        CPoint3f colour;
    } parts[] = {{first, CPoint3f(0, 0, 1)}, {second, CPoint3f(0, 1, 0)}, {split, CPoint3f(0, 0, 0)}};
    for (const auto& part : parts) {
        ASSERT_EQ(part.set->GetNumSec(), 1);
        for (int i = 0; i < part.set->GetNumPts(); ++i)
            ASSERT_EQ(part.set->get_Col(i), part.colour) << i;
    }
    EXPECT_EQ(Digest(first), refs::kSegmentAtPointNumberFirst);
    EXPECT_EQ(Digest(second), refs::kSegmentAtPointNumberSecond);
}

// Every row of the per-point data and section tests leaves in the model the entities its test
// names and no working entity, all unlocked.
TEST(PointSetSectionFacts, EachRowLeavesItsModelEntitiesUnlocked)
{
    const struct {
        const char* member;
        int pointSets, curves;
    } cases[] = {
        {"AddUserData_000", 1, 0},
        {"ComputeClosestPointBetweenSections_000", 2, 0},
        {"ComputePolygonArea_000", 1, 0},
        {"CreateFromArray_000", 1, 0},
        {"ExtractArrays_000", 1, 0},
        {"GetMinMaxPointXYZIndex_000", 7, 0},
        {"GetMinMaxPointXYZIndexAtSection_000", 7, 0},
        {"ParameteriseFromSpineCurve_000", 3, 1},
        {"PitchCircleDiameter_000", 3, 0},
        {"RemoveDataExtended_000", 2, 0},
        {"RemoveIdenticalConsecutive_000", 2, 0},
        {"SegmentAtPointNumber_000", 3, 0},
    };
    Session s;
    for (const auto& c : cases) {
        vuz_test::NewEntities made;
        ASSERT_TRUE(s.h.Run((std::string("TestsCPointSet") + c.member).c_str())) << c.member;
        const auto& all = made.Collect();
        int pointSets = 0, curves = 0;
        for (VUZ::CRealEntity* e : all) {
            EXPECT_FALSE(vuz_test::HeldByCreator(e)) << c.member;
            pointSets += dynamic_cast<CPointSet*>(e) ? 1 : 0;
            curves += dynamic_cast<VUZ::CNURBS_Curve*>(e) ? 1 : 0;
        }
        EXPECT_EQ(pointSets, c.pointSets) << c.member;
        EXPECT_EQ(curves, c.curves) << c.member;
        EXPECT_EQ(int(all.size()), c.pointSets + c.curves) << c.member;
    }
}

} // namespace pointset_section_facts
