// The wax bridge tools: plane cuts closed by caps, closest pairs between seeds on a profile with
// waists, and the four commands on their rows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/GeneralTools.h"
#include "DUD_UravadADA/WaxBridgeTools.h"
#include "DUD_UravadADA/tests/addin_commands.h"
#include "DUD_UravadADA/tests/addin_meshes.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/meshes/tri_test_meshes.h"
#include "testing/mesh_soundness.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

extern "C" int InstallHandlers();

namespace wax_bridge_test {
namespace {

using namespace addin_test;
using RuraraZuvoda::CWaxBridgeTools;
using Header = TriHeader;
using PHeader = PtsHeader;

CTriangulation Bridge(int units = 3)
{
    CTriangulation t(static_cast<Header*>(nullptr));
    dental_test::BridgeShape s;
    s.units = units;
    dental_test::MakeBridgeWaxUp(t, s);
    return t;
}

// The length of the sides no other triangle shares.
double OpenLength(const CTriangulation& t)
{
    CPointSet loops(static_cast<PHeader*>(nullptr));
    // The boundary comes back as ordered point loops, one per section. A mesh with no open side
    // gives no sections and so a length of 0.
    t.Extract.EdgePointsOrdered(&loops, false);
    double length = 0.0;
    for (int k = 0; k < loops.GetNumSec(); ++k) {
        const VUZ::CPointSet_Section& s = loops.GetSection(k);
        // Starting at 1 keeps the sum inside one section: the gap between the last point of a loop
        // and the first of the next is not counted, and a section with fewer than two points adds
        // nothing.
        for (int i = 1; i < s.GetNumPts(); ++i)
            length += (s.get_Pts(i) - s.get_Pts(i - 1)).Mag();
    }
    return length;
}

// A closed loop around the x axis whose half-width 1.5 + cos(2 pi x / 5) narrows to 0.5 at
// x = +-2.5 and +-7.5, from x = -9 to 9 and back; the first point repeated at the end.
void WaistedProfile(CPointSet& ps, int n = 180)
{
    ps.Reset();
    std::vector<CPoint3f> pts;
    for (int i = 0; i <= n; ++i) {
        // With n = 180 the step is 0.1, so the waists fall on sample points: i = 65 gives x = -9 +
        // 6.5 = -2.5. The tolerances of the waist test rely on this spacing.
        const double x = -9.0 + 18.0 * i / n;
        pts.emplace_back(static_cast<float>(x), static_cast<float>(1.5 + std::cos(2.0 * dental_test::kPi * x / 5.0)), 0.0f);
    }
    // The lower half mirrors the upper one from right to left and leaves out both end columns, so
    // the loop closes with short slanted steps at x = 9 and x = -9. For n = 180 that makes 181 +
    // 179 points, plus the repeated first one.
    for (int i = n - 1; i > 0; --i)
        pts.emplace_back(pts[i].x, -pts[i].y, 0.0f);
    pts.push_back(pts[0]);
    // Only the first point passes true, which puts the whole loop into section 0, the one the
    // tests read their indices against.
    for (std::size_t i = 0; i < pts.size(); ++i)
        ps.Modify.AddPoint(pts[i], i == 0);
}

VUZ::CZPK_Array<CPoint3f> Seeds(std::initializer_list<float> xs)
{
    VUZ::CZPK_Array<CPoint3f> seeds;
    for (float x : xs)
        seeds.PushBack(CPoint3f(x, 0.0f, 0.0f));
    return seeds;
}

struct Tool {
    Tool() { t.Unlock(); }
    CWaxBridgeTools t;
};

TEST(SegmentMeshAndCap, ClosesBothSidesOfACutThroughAConnector)
{
    Tool tool;
    CTriangulation mesh = Bridge();
    CTriangulation front(static_cast<Header*>(nullptr)), back(static_cast<Header*>(nullptr));
    ASSERT_TRUE(tool.t.SegmentMeshAndCap(&mesh, CPoint3f(-2.5f, 0.0f, 0.0f), CPoint3f(1.0f, 0.0f, 0.0f), &front, &back));
    // The cut profile is capped; what stays open is the short closing step of the cap's outline.
    CTriangulation plainFront(static_cast<Header*>(nullptr)), plainBack(static_cast<Header*>(nullptr));
    // The plain split by the same plane is the baseline. It shows that this cut leaves more than 8
    // of open outline on the front, so the limit of 1.5 on the capped front cannot be met without
    // a cap.
    RuraraZuvoda::CGeneralTools::SegmentTrisByPlane(&mesh, CPoint3f(-2.5f, 0.0f, 0.0f), CPoint3f(1.0f, 0.0f, 0.0f),
                                                    &plainFront, &plainBack);
    EXPECT_GT(OpenLength(plainFront), 8.0);
    EXPECT_LT(OpenLength(front), 1.5);
    EXPECT_LT(OpenLength(back), 1.5);
    EXPECT_GT(front.GetNumTris(), plainFront.GetNumTris());
    // The front is the side the normal points to.
    EXPECT_GT(front.GetCenMass().x, -2.5f);
    EXPECT_LT(back.GetCenMass().x, -2.5f);
    // The slack of 0.1 allows vertices near the cut to lie slightly across the plane, while a swap
    // of front and back would still fail.
    EXPECT_GT(front.GetMin().x, -2.6f);
    EXPECT_LT(back.GetMax().x, -2.4f);
    // A null mesh is refused by the return value; a split whose sides cannot be closed soundly is
    // reported by an exception instead, as a later test shows.
    EXPECT_FALSE(tool.t.SegmentMeshAndCap(nullptr, CPoint3f(), CPoint3f(1.0f, 0.0f, 0.0f), &front, &back));
}

// A coarse closed sphere cut off its rows of points: each side is the sphere on its side of the
// plane, moved only within the band the join is smoothed over, whose reach the command says.
TEST(SegmentMeshAndCap, EachSideIsThePartOnItsSideBeyondTheSmoothedBand)
{
    Tool tool;
    CTriangulation sphere(static_cast<Header*>(nullptr));
    tri_test::BuildSphere(sphere, 10.0f);
    const CPoint3f origin(0.3f, 0.2f, 1.7f), normal(0.0f, 0.0f, 1.0f);
    // Vertices are stored as exact float triples with no tolerance, so one counts as unmoved only
    // if all three coordinates came through the cut unchanged.
    std::set<std::array<float, 3>> input;
    for (int i = 0; i < sphere.GetNumPts(); ++i)
        input.insert({sphere.get_Pts(i).x, sphere.get_Pts(i).y, sphere.get_Pts(i).z});
    // The capture has to exist before the cut, because the reach of the smoothing is read from a
    // message shown while the cut runs.
    vuz_test::OutputCapture out;
    CTriangulation front(static_cast<Header*>(nullptr)), back(static_cast<Header*>(nullptr));
    ASSERT_TRUE(tool.t.SegmentMeshAndCap(&sphere, origin, normal, &front, &back));
    double reach = -1;
    // The 6 skips the length of "up to ", leaving the number at the front for atof. If no line
    // matches, reach stays -1 and the assertion below stops the test before the band is used.
    for (const std::string& line : out.shown)
        if (line.rfind("The caps' joins are smoothed", 0) == 0)
            reach = std::atof(line.substr(line.find("up to ") + 6).c_str());
    ASSERT_GT(reach, 0) << "the band's reach is said";
    int beyondBand = 0; // on this coarse sphere the band of the upper side reaches its top
    for (CTriangulation* side : {&front, &back}) {
        const vuz_test::Soundness s = vuz_test::CheckSoundness(*side);
        EXPECT_TRUE(s.Sound()) << s;
        EXPECT_EQ(s.boundaryEdges, 0) << s;
        int moved = 0, beyond = 0;
        for (int i = 0; i < side->GetNumPts(); ++i) {
            const CPoint3f& p = side->get_Pts(i);
            const double d = std::fabs(p.z - origin.z);
            // Vertices on the plane belong to the cap or its rim. The cut creates them, so they
            // are not expected among the input vertices.
            if (d <= 1e-4)
                continue; // the cap
            if (d > reach + 1e-4) {
                ++beyond;
                // The comparison adds 1 for a vertex that the input sphere does not have, which
                // means that something beyond the band was moved or created.
                moved += input.count({p.x, p.y, p.z}) == 0;
            }
        }
        beyondBand += beyond;
        EXPECT_EQ(moved, 0);
    }
    // Without this check the test would pass with no vertex outside the band at all. The count is
    // summed over both sides because one side alone may lie wholly within the reach.
    EXPECT_GT(beyondBand, 0);
}

TEST(SegmentMeshAndCap, ASideInTwoPiecesGivesReasonZeroAndLeavesThePlainSplit)
{
    Tool tool;
    CTriangulation mesh = Bridge();
    CTriangulation front(static_cast<Header*>(nullptr)), back(static_cast<Header*>(nullptr));
    const CPoint3f origin(0.0f, 0.0f, 2.0f), up(0.0f, 0.0f, 1.0f);
    // Above the base the three domes are apart.
    EXPECT_EQ(addin_test::DezidaReasonOf([&] { tool.t.SegmentMeshAndCap(&mesh, origin, up, &front, &back); }),
              RuraraZuvoda::eDezidaSegmentNotSound);
    CTriangulation plainFront(static_cast<Header*>(nullptr)), plainBack(static_cast<Header*>(nullptr));
    RuraraZuvoda::CGeneralTools::SegmentTrisByPlane(&mesh, origin, up, &plainFront, &plainBack);
    // Triangle counts equal to those of the plain split show that no cap triangles stay behind in
    // the outputs after the exception.
    EXPECT_EQ(front.GetNumTris(), plainFront.GetNumTris());
    EXPECT_EQ(back.GetNumTris(), plainBack.GetNumTris());
    EXPECT_GT(front.GetMin().z, 1.99f);
}

class ClosestPairs : public ::testing::Test {
protected:
    ClosestPairs()
    {
        // The output is shared by all harnesses, so it is cleared for each test. The members are
        // built before this body runs, which means that anything printed during their construction
        // is dropped too.
        CommandHarness::ClearOutput();
        WaistedProfile(profile);
    }

    CommandHarness h;
    Tool tool;
    CPointSet profile{static_cast<PHeader*>(nullptr)};
};

TEST_F(ClosestPairs, EachSeedPairGivesTheWaistBetweenThem)
{
    VUZ::CZPK_Array<int> out;
    tool.t.FindClosestPairs(&profile, Seeds({-5.0f, 0.0f, 5.0f}), out);
    // Neighbouring seeds form the pairs, and each pair writes two indices in a row: three seeds
    // make two pairs and four entries, with pair k at 2k and 2k + 1.
    ASSERT_EQ(out.Count(), 4);
    const VUZ::CPointSet_Section& s = profile.GetSection(0);
    for (int k = 0; k < 2; ++k) {
        const CPoint3f a = s.get_Pts(out[2 * k]), b = s.get_Pts(out[2 * k + 1]);
        const float waist = k == 0 ? -2.5f : 2.5f;
        // The points are 0.1 apart in x, so 0.11 accepts the waist's own point or its direct
        // neighbour, with room for rounding.
        EXPECT_NEAR(a.x, waist, 0.11f) << k;
        EXPECT_NEAR(b.x, waist, 0.11f) << k;
        // The gap at a waist is 2 * 0.5 = 1. With both points one step away it would be about
        // 1.016, outside the tolerance, so at least one of them has to be the waist point itself.
        EXPECT_NEAR(std::fabs(a.y - b.y), 1.0f, 0.01f) << k;
    }
    EXPECT_TRUE(h.Warnings().empty());
    // The array is emptied so that the count below can only come from the second call. A single
    // seed has no neighbour and therefore yields no pair.
    out.Clear();
    tool.t.FindClosestPairs(&profile, Seeds({0.0f}), out);
    EXPECT_EQ(out.Count(), 0);
}

TEST_F(ClosestPairs, APairWithoutTwoSidesIsWarnedOfAndRecordedAsFailed)
{
    VUZ::CZPK_Array<int> out;
    // The profile ends at x = 9: the planes at 20 and 25 leave it on one side.
    tool.t.FindClosestPairs(&profile, Seeds({-5.0f, 0.0f, 20.0f, 25.0f}), out);
    // Four seeds make three pairs. A failed pair still takes its two places, filled with -1, so
    // that later pairs keep their position; here the pairs (0, 20) and (20, 25) fail and each
    // gives one warning.
    ASSERT_EQ(out.Count(), 6);
    EXPECT_GE(out[0], 0);
    EXPECT_GE(out[1], 0);
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(out[i], -1) << i;
    EXPECT_EQ(h.Warnings(), (Lines{"Too many sections encountered!", "Too many sections encountered!"}));
}

// ---- the commands on their rows ----

class WaxBridgeCommands : public addin_test::AddinCommands {
protected:
    // Selecting adds to the current selection, so repeated calls build up the several inputs a
    // command needs.
    CTriangulation* Mesh(const std::function<void(CTriangulation&)>& make)
    {
        CTriangulation* t = h.Make<CTriangulation>();
        make(*t);
        addin_test::Select({t});
        return t;
    }
    CTriangulation* BridgeMesh()
    {
        return Mesh([](CTriangulation& t) { dental_test::MakeBridgeWaxUp(t); });
    }
    VUZ::CVector* Vector(CPoint3f origin, CPoint3f direction)
    {
        auto* v = new VUZ::CVector(origin, direction, 1.0f);
        v->Unlock();
        v->SetSelected(true);
        return v;
    }
    // A refused command still counts as run, so the refusal is recognised by exactly one warning
    // and by no new entity. The output is cleared and the entity watch is set up before the run,
    // so that nothing from earlier steps is counted.
    void Expect(const char* row, const std::string& warning)
    {
        CommandHarness::ClearOutput();
        vuz_test::NewEntities fresh;
        ASSERT_TRUE(h.Run(row)) << row;
        EXPECT_EQ(h.Warnings(), Lines{warning}) << row;
        EXPECT_TRUE(fresh.Collect().empty()) << row;
    }
};

// The selection only grows from step to step, and each expected warning depends on everything
// selected so far, so the steps cannot be reordered.
TEST_F(WaxBridgeCommands, SelectionsAreCheckedInOrder)
{
    const char* seeds = "RodereRADClosestpointsbetweenseeds";
    const char* cut = "RodereRADSegmentbyPlaneandClose";
    const char* merge = "RodereRADMergeandSmoothCorners";
    Expect(seeds, "Please select a seed point set");
    Expect(cut, "No triangulation selected");
    Expect("RodereRADStitchAllUnits", "No triangulation selected");
    Expect(merge, "Two triangulation are required");
    CPointSet* points = h.Make<CPointSet>(true);
    points->Modify.AddPoint(CPoint3f(-5.0f, 0.0f, 0.0f), true);
    addin_test::Select({points});
    Expect(seeds, "Please select an input triangulation");
    BridgeMesh();
    Expect(seeds, "Please select a vector for the profile direction");
    Expect(cut, "No vector selected");
    Expect(merge, "Two triangulation are required");
    Vector(CPoint3f(), CPoint3f(0.0f, 0.0f, 1.0f));
    Vector(CPoint3f(), CPoint3f(0.0f, 0.0f, 1.0f));
    Expect(cut, "Single vector only");
    BridgeMesh();
    BridgeMesh();
    // Three meshes and two vectors are selected now, yet the warning is about the triangulations:
    // their number is checked before that of the vectors.
    Expect(cut, "Single triangulation only");
    Expect(merge, "Two triangulation only");
}

TEST_F(WaxBridgeCommands, ClosestPointsPrintTheIndicesAndShowTheirPoints)
{
    CPointSet* seeds = h.Make<CPointSet>(true);
    for (float x : {0.25f, 0.5f, 0.75f})
        seeds->Modify.AddPoint(CPoint3f(x, 0.5f, 0.0f), x == 0.25f);
    addin_test::Select({seeds});
    // A fan over the unit square's outline, 20 points a side: its vertices are the outline.
    Mesh([](CTriangulation& t) {
        // The first corner is repeated at the end so that side e can run from c[e] to c[e + 1] for
        // the last side as well.
        const CPoint3f c[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
        tri_test::MeshData m;
        for (int e = 0; e < 4; ++e)
            for (int k = 0; k < 20; ++k)
                m.pts.push_back(c[e] + (c[e + 1] - c[e]) * (k / 20.0f));
        for (int i = 1; i + 1 < static_cast<int>(m.pts.size()); ++i)
            m.tris.push_back({0, i, i + 1});
        tri_test::Build(t, m);
    });
    Vector(CPoint3f(0.0f, 0.0f, 1.0f), CPoint3f(0.0f, 0.0f, 1.0f));
    vuz_test::NewEntities fresh;
    ASSERT_TRUE(h.Run("RodereRADClosestpointsbetweenseeds"));
    const std::vector<CPointSet*> made = fresh.Of<CPointSet>();
    // The order of creation matters to the checks below: the profile comes first, then the points
    // found on it.
    ASSERT_EQ(made.size(), 2u);
    int printed = 0;
    for (const std::string& line : h.Debugs())
        printed += line.rfind("Index value - ", 0) == 0 ? 1 : 0;
    // Three seeds give two pairs, so four indices are printed and the second point set holds the
    // four points they name.
    EXPECT_EQ(printed, 4);
    EXPECT_EQ(made[1]->GetNumPts(), 4);
    EXPECT_EQ(made[1]->GetRenderSize(), 2);
    // The profile lies in the plane of the vector.
    EXPECT_NEAR(made[0]->GetMin().z, 1.0f, 1e-4f);
    EXPECT_NEAR(made[0]->GetMax().z, 1.0f, 1e-4f);
}

TEST_F(WaxBridgeCommands, SegmentByPlaneAndCloseMakesBothClosedSides)
{
    BridgeMesh();
    Vector(CPoint3f(2.5f, 0.0f, 0.0f), CPoint3f(1.0f, 0.0f, 0.0f));
    vuz_test::NewEntities fresh;
    ASSERT_TRUE(h.Run("RodereRADSegmentbyPlaneandClose"));
    const std::vector<CTriangulation*> made = fresh.Of<CTriangulation>();
    ASSERT_EQ(made.size(), 2u);
    for (CTriangulation* t : made) {
        EXPECT_EQ(t->LockedBy(), nullptr);
        EXPECT_LT(OpenLength(*t), 1.5);
    }
    // The side the vector points to is created first.
    EXPECT_GT(made[0]->GetCenMass().x, 2.5f);
}

TEST_F(WaxBridgeCommands, StitchingOneUnitGivesARelabelledCopyInnerVerticesFirst)
{
    CTriangulation* unit = Mesh([](CTriangulation& t) {
        dental_test::MakeBridgeWaxUp(t);
        // The labels repeat as 5, 1, 0 over the triangles. In the result 5 and 1 both become 1 and
        // 0 becomes 3, so triangle 2 is the first with type 3.
        for (int i = 0; i < t.GetNumTris(); ++i)
            t.get_Tris(i).set_type(i % 3 == 0 ? 5 : i % 3 == 1 ? 1 : 0);
    });
    const int tris = unit->GetNumTris();
    vuz_test::NewEntities fresh;
    ASSERT_TRUE(h.Run("RodereRADStitchAllUnits"));
    const std::vector<CTriangulation*> made = fresh.Of<CTriangulation>();
    ASSERT_EQ(made.size(), 1u);
    const CTriangulation& r = *made[0];
    EXPECT_EQ(r.GetNumTris(), tris);
    // The start values cover the empty cases: with no outer-only point, lowestOuterOnly stays at
    // the point count, above every index.
    int inner = 0, highestInner = -1, lowestOuterOnly = r.GetNumPts();
    std::vector<char> innerPoint(static_cast<std::size_t>(r.GetNumPts()), 0);
    for (int i = 0; i < r.GetNumTris(); ++i) {
        const VUZ::CTriangle& t = r.get_Tris(i);
        ASSERT_TRUE(t.get_type() == 1 || t.get_type() == 3);
        // The input labels are recovered from the index alone, which holds only as long as
        // stitching a single unit keeps the order of its triangles.
        EXPECT_EQ(t.get_type() == 1, i % 3 != 2) << i;
        if (t.get_type() == 1) {
            ++inner;
            for (int k = 0; k < 3; ++k)
                innerPoint[static_cast<std::size_t>(t.get_pt(k) - r.get_Pts())] = 1;
        }
    }
    for (int i = 0; i < r.GetNumPts(); ++i) {
        // A vertex shared by an inner and an outer triangle counts as inner; only those used by no
        // inner triangle must come after.
        if (innerPoint[static_cast<std::size_t>(i)])
            highestInner = i;
        else
            lowestOuterOnly = std::min(lowestOuterOnly, i);
    }
    EXPECT_GT(inner, 0);
    EXPECT_LT(highestInner, lowestOuterOnly);
    // The selected mesh is only read.
    EXPECT_EQ(unit->get_Tris(0).get_type(), 5);
}

TEST_F(WaxBridgeCommands, AFailedStitchCreatesNothingAndLeavesTheUnits)
{
    // Two domes apart: nothing overlaps.
    CTriangulation* a = Mesh([](CTriangulation& t) { addin_test::MakeDome(t, 1.0); });
    CTriangulation* b = Mesh([](CTriangulation& t) {
        addin_test::MakeDome(t, 1.0);
        t.Modify.TranslateX(10.0f);
    });
    addin_test::Select({a, b});
    const int pa = a->GetNumPts(), pb = b->GetNumPts();
    vuz_test::NewEntities fresh;
    // The command reports that it ran even though the stitch fails; the failure shows in the
    // missing result and the untouched inputs.
    ASSERT_TRUE(h.Run("RodereRADStitchAllUnits"));
    EXPECT_TRUE(fresh.Collect().empty());
    EXPECT_EQ(a->GetNumPts(), pa);
    EXPECT_EQ(b->GetNumPts(), pb);
    EXPECT_TRUE(a->IsSelected() && b->IsSelected());
}

TEST_F(WaxBridgeCommands, MergeAndSmoothCornersTakesItsThreeNumbers)
{
    CTriangulation* a = Mesh([](CTriangulation& t) { addin_test::MakeDome(t, 1.0); });
    CTriangulation* b = Mesh([](CTriangulation& t) { addin_test::MakeGrid(t, 4, 4); });
    addin_test::Select({a, b});
    vuz_test::NewEntities fresh;
    ASSERT_TRUE(h.Run("RodereRADMergeandSmoothCorners", {"2", "3", "4"}));
    // No argument left over means that the command consumed all three numbers.
    EXPECT_EQ(CommandHarness::ArgumentsLeft(), 0);
    const std::vector<CTriangulation*> made = fresh.Of<CTriangulation>();
    ASSERT_EQ(made.size(), 1u);
    // The sum shows that merging keeps the triangles of both inputs and that smoothing adds none.
    EXPECT_EQ(made[0]->GetNumTris(), a->GetNumTris() + b->GetNumTris());
    EXPECT_EQ(made[0]->LockedBy(), nullptr);
}

} // namespace
} // namespace wax_bridge_test
