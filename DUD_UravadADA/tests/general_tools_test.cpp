// The general mesh tools: short limiting sets, the second moment of area, plane and line splits,
// angles and the ordering of profile points, and their commands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/GeneralTools.h"
#include "DUD_UravadADA/tests/addin_meshes.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "testing/expect_throw.h"
#include "testing/new_entities.h"

namespace general_tools_test {
namespace {

using RuraraZuvoda::CDezidaException;
using RuraraZuvoda::CGeneralTools;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

// A strip of three unit squares; square s has triangle type types[s]. The points are listed in
// the order given by `order` (grid indices j * 4 + i).
void MakeTypedStrip(CTriangulation& t, const std::vector<int>& types, const std::vector<int>& order)
{
    // The grid has two rows of four points, so square s has the corners s, s + 1, s + 4 and s + 5.
    tri_test::MeshData grid = tri_test::Grid(3, 1, {});
    tri_test::MeshData m;
    // Maps a grid index to the point's new place. `order` has to name each of the eight points
    // once, because one left out would keep the entry 0 and silently tie its triangles to the
    // first point.
    std::vector<int> at(grid.pts.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        m.pts.push_back(grid.pts[static_cast<std::size_t>(order[k])]);
        // With the order 0, 1, 4, 5, 2, 3, 6, 7 grid point 4 moves to place 2, so at[4] = 2, and
        // grid point 2 moves to place 4.
        at[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
    }
    for (const tri_test::Tri& tri : grid.tris)
        m.tris.push_back({at[static_cast<std::size_t>(tri[0])], at[static_cast<std::size_t>(tri[1])],
                          at[static_cast<std::size_t>(tri[2])]});
    tri_test::Build(t, m);
    // Each square gives two triangles in a row, so triangles 0 and 1 take types[0], 2 and 3 take
    // types[1], and so on. `types` needs one entry per square.
    for (int i = 0; i < t.GetNumTris(); ++i)
        t.get_Tris(i).set_type(types[static_cast<std::size_t>(i / 2)]);
}

// The full limiting set: each unit vertex lowered by 1.
void FullSet(const CTriangulation& unit, CPointSet& full, int extra = 0)
{
    // Emptied first, so that the same set can be filled again for another unit. An extra of -1
    // drops the last point, giving 7 points for a unit of 8. The lowered z also tells where a
    // point came from: 0 is the unit, -1 is the full set.
    full.Reset();
    for (int i = 0; i < unit.GetNumPts() + extra; ++i)
        full.Modify.AddPoint(unit.get_Pts(i % unit.GetNumPts()) - CPoint3f(0.0f, 0.0f, 1.0f), i == 0);
}

int Reason(const std::function<void()>& call) { return addin_test::DezidaReasonOf(call); }

// A closed box x in [-0.5, 0.5], y in [-1, 1], z in [-0.46, 0.46], outward normals.
void MakeBox(CTriangulation& t)
{
    // The bits of k choose the corner: bit 0 the side in x, bit 1 in y, bit 2 in z. Corner 5 is
    // binary 101 and so lies at (0.5, -1, 0.46).
    tri_test::MeshData m;
    for (int k = 0; k < 8; ++k)
        m.pts.emplace_back(k & 1 ? 0.5f : -0.5f, k & 2 ? 1.0f : -1.0f, k & 4 ? 0.46f : -0.46f);
    // Two triangles per face, in the order low z, high z, low y, high y, low x, high x. The
    // winding decides the normal: for 0, 2, 3 the edges (0, 2, 0) and (1, 2, 0) have the cross
    // product (0, 0, -2), which points down and out of the box.
    m.tris = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
              {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    tri_test::Build(t, m);
}

// A unit, its full set and the short limiting set made from them, all working entities.
class ShortLimitingSet : public ::testing::Test {
protected:
    CTriangulation unit{static_cast<addin_test::TriHeader*>(nullptr)};
    CPointSet full{static_cast<addin_test::PtsHeader*>(nullptr)};
    CPointSet out{static_cast<addin_test::PtsHeader*>(nullptr)};
};

} // namespace

TEST_F(ShortLimitingSet, RefusesMismatchedOrMisorderedUnits)
{
    // Grid order: inner 0, 1, outer 2, 3, inner 4, 5 ...
    MakeTypedStrip(unit, {1, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7});
    // The counts agree here, 8 and 8, so the order is the only thing left to refuse: inner points
    // 4 and 5 come after the outer points 2 and 3.
    FullSet(unit, full);
    EXPECT_EQ(Reason([&] { CGeneralTools::ShortLimitingSetFromFullSet(unit, full, &out); }), 2);
    EXPECT_EQ(out.GetNumPts(), 0);
    MakeTypedStrip(unit, {1, 0, 0}, {0, 1, 4, 5, 2, 3, 6, 7});
    // Now the order is right and the full set is one point short, which gives a different reason.
    // In both cases the output stays empty.
    FullSet(unit, full, -1);
    EXPECT_EQ(Reason([&] { CGeneralTools::ShortLimitingSetFromFullSet(unit, full, &out); }), 3);
    EXPECT_EQ(out.GetNumPts(), 0);
}

TEST_F(ShortLimitingSet, TrailingOuterVerticesComeFromTheFullSet)
{
    // Inner vertices (of the type-1 square) first: grid 0, 1, 4, 5; then outer 2, 3, 6, 7.
    MakeTypedStrip(unit, {1, 0, 0}, {0, 1, 4, 5, 2, 3, 6, 7});
    FullSet(unit, full);
    CGeneralTools::ShortLimitingSetFromFullSet(unit, full, &out);
    // The two type-0 squares use six vertices; the last four are the full set's outer points.
    ASSERT_EQ(out.GetNumPts(), 6);
    // The unit has four inner points, so its outer ones start at index 4 in the full set. In the
    // output they follow the two inner corners that the type-0 squares share with the type-1
    // square, grid points 1 and 5, and so start at index 2.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(out.get_Pts(2 + j), full.get_Pts(4 + j)) << j;
    // A z of 0 shows that these two were taken from the unit and not from the lowered full set.
    for (int j = 0; j < 2; ++j)
        EXPECT_EQ(out.get_Pts(j).z, 0.0f) << j;
}

TEST_F(ShortLimitingSet, AUnitWithoutOuterVerticesKeepsItsExtractedVertices)
{
    // Each of the eight points touches the square of type 1 or the one of type 5, so none belongs
    // to type 0 alone. That is why the plain grid order, refused in the first test, is accepted
    // here.
    MakeTypedStrip(unit, {1, 0, 5}, {0, 1, 2, 3, 4, 5, 6, 7});
    FullSet(unit, full);
    CGeneralTools::ShortLimitingSetFromFullSet(unit, full, &out);
    ASSERT_EQ(out.GetNumPts(), 4); // the middle square's corners, as on the unit
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(out.get_Pts(j).z, 0.0f);
        // The middle square spans x from 1 to 2. With z at 0 as well, nothing was replaced by a
        // lowered point.
        EXPECT_TRUE(out.get_Pts(j).x == 1.0f || out.get_Pts(j).x == 2.0f);
    }
}

TEST(SecondMomentOfArea, SumsStripsOfARectangularSection)
{
    CTriangulation box(static_cast<addin_test::TriHeader*>(nullptr));
    MakeBox(box);
    const CGeneralTools tools;
    const VUZ::CPlane3f plane(CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f(0.0f, 1.0f, 0.0f));
    // Started at a value that no moment or depth can have, so a result that was never written
    // would fail the checks.
    double moment = -1.0, half1 = -1.0, half2 = -1.0;
    CPointSet section(static_cast<addin_test::PtsHeader*>(nullptr));
    ASSERT_TRUE(
        tools.ComputeSecondMomentOfArea(box, plane, CPoint3f(0.0f, 0.0f, 1.0f), &moment, &half1, &half2, &section));
    double expected = 0.0;
    // The section is 1 wide and 0.46 deep on either side. Strips of 0.05 fit nine times, as 9 *
    // 0.05 = 0.45 and a tenth would end at 0.5. Each pair adds 2 * 0.05 * (0.05 k)^2, together
    // 0.00025 * 285 = 0.07125. The exact integral is about 0.0649, so the expected value has to be
    // built from strips too.
    for (int k = 1; k <= 9; ++k)
        expected += 2.0 * 0.05 * (0.05 * k) * (0.05 * k);
    EXPECT_NEAR(moment, expected, 1e-6);
    // The plane cuts the box through its centre, so the depths on both sides of the axis are
    // equal, here to the last bit.
    EXPECT_EQ(half1, half2);
    EXPECT_NEAR(half1, 0.46, 1e-6);
    EXPECT_GT(section.GetNumPts(), 0);
    // Null half depths and section are allowed.
    double again = 0.0;
    EXPECT_TRUE(
        tools.ComputeSecondMomentOfArea(box, plane, CPoint3f(0.0f, 0.0f, 1.0f), &again, nullptr, nullptr, nullptr));
    // Compared exactly: leaving out the optional outputs must not change the calculation.
    EXPECT_EQ(again, moment);
}

TEST(SecondMomentOfArea, RefusesALoadAxisNotPerpendicularToThePlane)
{
    CTriangulation box(static_cast<addin_test::TriHeader*>(nullptr));
    MakeBox(box);
    const CGeneralTools tools;
    const VUZ::CPlane3f plane(CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f(0.0f, 1.0f, 0.0f));
    // A tenth of a degree off. The axis then has a component of cos(89.9 degrees), about 0.0017,
    // along the plane's normal, and even that is refused.
    const double a = 89.9 * 3.14159265358979323846 / 180.0;
    double moment = 0.0;
    const vuz_test::Thrown t = vuz_test::Catch([&] {
        tools.ComputeSecondMomentOfArea(
            box, plane, CPoint3f(0.0f, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))), &moment,
            nullptr, nullptr, nullptr);
    });
    ASSERT_TRUE(t.thrown);
    EXPECT_EQ(t.reason, VUZ::ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Load axis is not perpendicular to plane direction.")) << t.text;
    EXPECT_EQ(t.Param(), "refPlane, loadingAxisDir");
}

TEST(GeneralTools, ProjectOntoAxisAndAngles)
{
    // The result is counted in lengths of the axis vector, not in units. The point is (2, 3, 4)
    // from the origin given last; its product with (0, 0, 2) is 8, and 8 divided by the squared
    // length 4 is 2.
    EXPECT_DOUBLE_EQ(RuraraZuvoda::ProjectOntoAxis(CPoint3f(3, 4, 5), CPoint3f(0, 0, 2), CPoint3f(1, 1, 1)), 2.0);
    // An axis of length zero would mean dividing by zero; the answer is 0 instead.
    EXPECT_DOUBLE_EQ(RuraraZuvoda::ProjectOntoAxis(CPoint3f(3, 4, 5), CPoint3f(0, 0, 0), CPoint3f(1, 1, 1)), 0.0);
    struct Case {
        CPoint3f a, b, n;
        float degrees;
    };
    // The angle runs from a to b counter-clockwise as seen against n, over the full turn. Turning
    // n round makes 90 into 360 - 90 = 270, the lengths of a and b do not matter, and equal
    // directions give 0 and not 360.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90.0f}, {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 270.0f},
        {{2, 0, 0}, {1, 1, 0}, {0, 0, 1}, 45.0f}, {{1, 0, 0}, {1, -1, 0}, {0, 0, 1}, 315.0f},
        {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CGeneralTools::AngleWith(c.a, c.b, c.n), c.degrees, 1e-3) << c.degrees;
}

TEST(GeneralTools, MakeRegularOrdersByAngleAndChordParametersStay)
{
    // Twelve points running clockwise about +z.
    CPointSet ring(static_cast<addin_test::PtsHeader*>(nullptr));
    std::vector<CPoint3f> original;
    for (int i = 0; i < 12; ++i) {
        const double t = -2.0 * 3.14159265358979323846 * i / 12;
        // Each point is kept as stored in the ring, so the comparison after the sorting can be
        // exact.
        original.emplace_back(static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t)), 0.0f);
        ring.Modify.AddPoint(original.back(), i == 0);
    }
    CGeneralTools::MakeRegular(&ring, CPoint3f(0, 0, 0), CPoint3f(0, 0, 1));
    ASSERT_EQ(ring.GetNumPts(), 12);
    // The first point stays in front and the rest are reversed: place 1 gets original point 11,
    // which lies at -330 and so at +30 degrees. The outer modulo turns 12 - 0 back into 0. Exact
    // equality shows that points are moved to new places but not recomputed.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ring.get_Pts(i), original[static_cast<std::size_t>((12 - i) % 12)]) << i;

    EXPECT_TRUE(CGeneralTools::ArePointsRegular(&ring));
    // The check leaves its chord parameters on the set; callers that test a set for regularity
    // must expect this data on it afterwards.
    ASSERT_TRUE(ring.Analyse.ContainsData(VUZ::PTS_DATA_CUV));
    // Point 11 is the last one, so u reaches 1 there: the parameter is scaled to the length of the
    // section.
    EXPECT_FLOAT_EQ(ring.GetSection(0).get_CUV(11).u, 1.0f);
    EXPECT_FALSE(CGeneralTools::ArePointsRegular(nullptr));
}

TEST(GeneralTools, SegmentByPlaneFrontFollowsTheNormal)
{
    CTriangulation grid(static_cast<addin_test::TriHeader*>(nullptr));
    addin_test::MakeGrid(grid, 6, 4);
    CTriangulation front(static_cast<addin_test::TriHeader*>(nullptr)),
        back(static_cast<addin_test::TriHeader*>(nullptr));
    CGeneralTools::SegmentTrisByPlane(&grid, CPoint3f(2, 0, 0), CPoint3f(1, 0, 0), &front, &back);
    ASSERT_GT(front.GetNumTris(), 0);
    EXPECT_GT(front.GetCenMass().x, 2.0f);
    EXPECT_LT(back.GetCenMass().x, 2.0f);
    const int frontTris = front.GetNumTris();
    // The same cut with the normal turned round swaps the two sides. Both outputs still hold the
    // first result, so the matching count also shows that they are replaced and not added to.
    CGeneralTools::SegmentTrisByPlane(&grid, CPoint3f(2, 0, 0), CPoint3f(-1, 0, 0), &front, &back);
    EXPECT_EQ(back.GetNumTris(), frontTris);
    EXPECT_LT(front.GetCenMass().x, 2.0f);
    EXPECT_GT(back.GetCenMass().x, 2.0f);
}

TEST(GeneralTools, NullArgumentsChangeNothing)
{
    CTriangulation grid(static_cast<addin_test::TriHeader*>(nullptr));
    addin_test::MakeGrid(grid, 4, 4);
    CTriangulation a(static_cast<addin_test::TriHeader*>(nullptr)), b(static_cast<addin_test::TriHeader*>(nullptr));
    CPointSet line(static_cast<addin_test::PtsHeader*>(nullptr));
    // The line is valid and runs across the grid, so a refusal below can only come from the null
    // argument.
    line.Modify.AddPoint(CPoint3f(0.5f, 2.0f, 0.0f), true);
    line.Modify.AddPoint(CPoint3f(3.5f, 2.0f, 0.0f), false);
    // A null line was read before; now it is refused like the other null arguments.
    EXPECT_FALSE(CGeneralTools::SplitTrisByPts(&grid, nullptr, &a, &b));
    EXPECT_FALSE(CGeneralTools::SplitTrisByPts(nullptr, &line, &a, &b));
    EXPECT_FALSE(CGeneralTools::SplitTrisByPts(&grid, &line, nullptr, &b));
    // The line is also an input of the refused calls and must come back with its one section and
    // two points.
    EXPECT_EQ(line.GetNumSec(), 1);
    EXPECT_EQ(line.GetNumPts(), 2);
    EXPECT_EQ(a.GetNumTris() + b.GetNumTris(), 0);
    const int one = 1;
    EXPECT_FALSE(CGeneralTools::MergeAndSmoothCorners(nullptr, &grid, one, one, one, &a));
    EXPECT_FALSE(CGeneralTools::MergeAndSmoothCorners(&grid, &grid, one, one, one, nullptr));
    EXPECT_EQ(a.GetNumTris(), 0);
}

TEST(GeneralTools, MergeAndSmoothCornersJoinsBothMeshes)
{
    CTriangulation left(static_cast<addin_test::TriHeader*>(nullptr)),
        right(static_cast<addin_test::TriHeader*>(nullptr));
    addin_test::MakeGrid(left, 4, 4);
    addin_test::MakeGrid(right, 4, 4);
    // Moves the second grid beside the first, so that they meet along one edge and do not cover
    // each other.
    right.Modify.Translate(4.0, 0.0, 0.0);
    CTriangulation out(static_cast<addin_test::TriHeader*>(nullptr));
    const int depth = 1, iterations = 3;
    ASSERT_TRUE(CGeneralTools::MergeAndSmoothCorners(&left, &right, depth, depth, iterations, &out));
    // Smoothing may move points but neither adds nor removes triangles: the sum of both meshes is
    // kept.
    EXPECT_EQ(out.GetNumTris(), left.GetNumTris() + right.GetNumTris());
    int joins = 0;
    for (int i = 0; i < out.GetNumTris(); ++i)
        if (out.get_Tris(i).get_type() == 18) {
            ++joins;
            EXPECT_EQ(out.get_Tris(i).GetTriShow().m_colour, VUZ::CZPK_Colour(1.0f, 0.0f, 1.0f));
        }
    // Without this the colour check above would also pass when no triangle of type 18 was found.
    EXPECT_GT(joins, 0);
}

// ---- commands ----

using command_test::CommandHarness;
using command_test::Lines;

TEST(GeneralToolsCommands, ShortLimitingSetWarnsAndKeepsNothingOnBadInput)
{
    CommandHarness h;
    CTriangulation* unit = h.Make<CTriangulation>(true);
    CPointSet* full = h.Make<CPointSet>(true);
    struct Case {
        std::vector<int> order;
        int extra;
        const char* warning;
    };
    // The two refusals of the direct tests, here seen as warnings: one point too few in the full
    // set, then a wrong order with equal counts.
    const Case cases[] = {
        {{0, 1, 4, 5, 2, 3, 6, 7}, -1, "Unit and limiting pointset do not have corresponding points"},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 0, "Unit points are not ordered inner first then outer"},
    };
    for (const Case& c : cases) {
        // Unit and full set are filled again in place, so the selected entities are the same ones
        // in each round.
        MakeTypedStrip(*unit, {1, 0, 0}, c.order);
        FullSet(*unit, *full, c.extra);
        addin_test::Select({unit, full});
        vuz_test::NewEntities made;
        CommandHarness::ClearOutput();
        h.Launch<CGeneralTools>(&CGeneralTools::ShortLimitingSetFromFullSet_GUI);
        EXPECT_EQ(CommandHarness::Warnings(), Lines{c.warning});
        EXPECT_TRUE(made.Of<CPointSet>().empty());
    }
    MakeTypedStrip(*unit, {1, 0, 0}, {0, 1, 4, 5, 2, 3, 6, 7});
    FullSet(*unit, *full);
    addin_test::Select({unit, full});
    // Started only after the inputs are ready, so the one set found below is the command's result.
    vuz_test::NewEntities made;
    h.Launch<CGeneralTools>(&CGeneralTools::ShortLimitingSetFromFullSet_GUI);
    const std::vector<CPointSet*> sets = made.Of<CPointSet>();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->GetNumPts(), 6);
    EXPECT_EQ(sets[0]->LockedBy(), nullptr);

    // The triangulation stays selected, so each of the three commands lacks just its point set.
    full->SetSelected(false);
    CommandHarness::ClearOutput();
    h.Launch<CGeneralTools>(&CGeneralTools::ShortLimitingSetFromFullSet_GUI);
    h.Launch<CGeneralTools>(&CGeneralTools::SegmentByPts_GUI);
    h.Launch<CGeneralTools>(&CGeneralTools::MakeRegular_GUI);
    // Three equal lines, one from each command; the output is not cleared between them.
    EXPECT_EQ(CommandHarness::Warnings(), Lines(3, "This function requires one triangulation and one pointset"));
}

TEST(GeneralToolsCommands, SecondMomentAndAngleReportOnTheDebugChannel)
{
    CommandHarness h;
    h.Launch<CGeneralTools>(&CGeneralTools::ComputeSecondMomentOfArea_GUI);
    EXPECT_EQ(CommandHarness::Warnings(), Lines{"No triangulation selected"});
    // Each box is added to the selection, so after the loop two are selected and the command has
    // to refuse.
    for (int i = 0; i < 2; ++i) {
        CTriangulation* box = h.Make<CTriangulation>();
        MakeBox(*box);
        addin_test::Select({box});
    }
    CommandHarness::ClearOutput();
    h.Launch<CGeneralTools>(&CGeneralTools::ComputeSecondMomentOfArea_GUI);
    EXPECT_EQ(CommandHarness::Warnings(), Lines{"Single triangulation only"});
    // Takes both boxes away, as the run below needs a single triangulation.
    CommandHarness::ClearModel();

    // The box's cut through its centre with the normal (0, 1, 0), about the load axis +z.
    CTriangulation* box = h.Make<CTriangulation>();
    MakeBox(*box);
    addin_test::Select({box});
    CommandHarness::ClearOutput();
    h.Launch<CGeneralTools>(&CGeneralTools::ComputeSecondMomentOfArea_GUI);
    // The same strip sum as in the direct test, 0.00025 * 285, printed with six decimals.
    EXPECT_EQ(CommandHarness::Debugs(), Lines{"Second Moment of Area is: 0.071250"});

    CommandHarness::ClearOutput();
    // Nine answers make three vectors in the order a, b, n. With n pointing down the angle from x
    // to y is 270, as in the table above.
    h.Launch<CGeneralTools>(&CGeneralTools::AngleWith_GUI, {"1", "0", "0", "0", "1", "0", "0", "0", "-1"});
    EXPECT_EQ(CommandHarness::Debugs(), Lines{"Angle is 270.000000"});
    EXPECT_EQ(CommandHarness::ArgumentsLeft(), 0);
}

TEST(GeneralToolsCommands, SegmentByPointsAddsTwoUnlockedParts)
{
    CommandHarness h;
    CTriangulation* grid = h.Make<CTriangulation>(true);
    addin_test::MakeGrid(*grid, 8, 8);
    CPointSet* line = h.Make<CPointSet>(true);
    // Nine points from x = 0.5 to 7.5 in steps of 7 / 8 = 0.875. The line begins and ends inside
    // the grid and runs at y = 4.3, between two rows of points.
    for (int i = 0; i <= 8; ++i)
        line->Modify.AddPoint(CPoint3f(0.5f + 7.0f * i / 8.0f, 4.3f, 0.0f), i == 0);
    addin_test::Select({grid, line});
    vuz_test::NewEntities made;
    h.Launch<CGeneralTools>(&CGeneralTools::SegmentByPts_GUI);
    const std::vector<CTriangulation*> parts = made.Of<CTriangulation>();
    ASSERT_EQ(parts.size(), 2u);
    // The parts add up to the whole grid, so the split hands out whole triangles: cutting them
    // along the line would raise the sum, and losing some would lower it.
    EXPECT_EQ(parts[0]->GetNumTris() + parts[1]->GetNumTris(), grid->GetNumTris());
    EXPECT_EQ(parts[0]->LockedBy(), nullptr);
    EXPECT_EQ(parts[1]->LockedBy(), nullptr);
}

} // namespace general_tools_test
