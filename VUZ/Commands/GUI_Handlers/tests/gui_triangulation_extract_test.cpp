/*
 * Runs the extraction commands of GUI_Triangulation on small grids and octahedra and checks the
 * entities they leave in the model. The usual path is to register meshes and vectors as inputs,
 * run a command with its typed answers queued, collect the results in creation order, then compare
 * their points with those from calling the Extract operation directly on the same mesh. Other
 * checks cover render settings, release of the results, output lines and how many queued answers
 * stay unread. Since the model, the input list and the output outlive a single run, tests that
 * launch several commands clear them in between or count the earlier results in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Types/VUZ_LinePlane.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_triangulation_extract_test {

using namespace VUZ;

namespace {

using Fixture = extraction_test::ExtractionCommands<GUI_Triangulation>;

using extraction_test::PointsOf;
using extraction_test::Working;

// Adds builders that make an entity and register it as a command input in one call, plus readers
// for what the commands compute with or print.
class TriangulationExtraction : public Fixture {
protected:
    CTriangulation* Mesh(const tri_test::MeshData& data)
    {
        auto* t = new CTriangulation;
        // Has to come before Input, because a selection made earlier would be lost here.
        tri_test::Build(*t, data); // (clears the selection)
        return Input(t);
    }
    // n is the number of cells along a side, each cell split into two triangles: Grid(2) has 8
    // triangles and 8 boundary sides.
    CTriangulation* Grid(int n = 4) { return Mesh(tri_test::Grid(n, n, {})); }
    CVector* Vec(CPoint3f origin, CPoint3f direction) { return Input(new CVector(origin, direction, 1.0f)); }
    // The plane passes through the vector's origin with the vector's direction as its normal, so
    // the vector's length plays no part.
    static CPlane3f PlaneOf(const CVector& v)
    {
        return CPlane3f(CPoint3f(v.GetOrigin()), CPoint3f(v.GetDirection()));
    }
    // The seconds of the timing lines that start with the label.
    static std::vector<double> Timings(const std::string& label)
    {
        std::vector<double> out;
        // The label goes into the pattern unescaped, so it must hold no regex metacharacters. The
        // whole line has to match, with exactly three decimals; other lines are skipped, and no
        // match gives an empty list.
        const std::regex form(label + " +([0-9]+\\.[0-9]{3}) seconds");
        for (const std::string& line : command_test::CommandHarness::Texts()) {
            std::smatch m;
            if (std::regex_match(line, m, form))
                out.push_back(std::atof(m[1].str().c_str()));
        }
        return out;
    }
};

// The per-triangulation rows on a grid and an octahedron: one point set each (in their order),
// drawn as the row says, holding what the operation gives; nothing of the meshes changes.
TEST_F(TriangulationExtraction, EachRowMakesOneResultPerTriangulation)
{
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        int size, type; // type -1: as made
        std::function<void(CTriangulation&, CPointSet&)> reference;
    };
    const Case cases[] = {
        {"CentreOfMass", &GUI_Triangulation::ExtractCMass, {}, 3, -1,
         [](CTriangulation& t, CPointSet& p) { p.Modify.AddPoint(t.GetCenMass(), false); }},
        {"AllPoints", &GUI_Triangulation::ExtractPointSet, {}, 3, 0,
         [](CTriangulation& t, CPointSet& p) { t.Extract.Vertices(&p); }},
        {"SubsetPoints", &GUI_Triangulation::ExtractPointSubSet, {"1"}, 3, 0,
         [](CTriangulation& t, CPointSet& p) { t.Extract.VertexSubset(1, &p); }},
        {"EdgePoints", &GUI_Triangulation::ExtractEdgePoints, {}, 1, 0,
         [](CTriangulation& t, CPointSet& p) { t.Extract.EdgePoints(&p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTriangulation* grid = Grid();
        CTriangulation* solid = Mesh(tri_test::OctahedronData());
        const int tris = grid->GetNumTris();
        for (const std::string& arg : c.args)
            vuz_app.PushArgument(CZPK_String(arg.c_str()));
        // Shows that a row reads its own answers and no more: SubsetPoints queues "1" and "9" for
        // two meshes and must leave just the "9", while the rows without a question must not touch
        // it.
        vuz_app.PushArgument(CZPK_String("9")); // a spare
        h.Launch<GUI_Triangulation>(c.member);
        EXPECT_EQ(h.ArgumentsLeft(), 1);
        // The spare would otherwise be read as the answer to the next row's question.
        while (vuz_app.ArgumentCount() > 0)
            vuz_app.PopArgument();
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(Made(), 2u);
        ExpectAllReleased();
        const auto made = Results<CPointSet>();
        ASSERT_EQ(made.size(), 2u);
        CTriangulation* sources[] = {grid, solid};
        for (int i = 0; i < 2; ++i) {
            CPointSet& result = *made[static_cast<std::size_t>(i)];
            EXPECT_EQ(result.GetRenderSize(), c.size);
            if (c.type >= 0) {
                EXPECT_EQ(result.GetRenderType(), c.type);
            }
            CPointSet expected = Working();
            // The reference runs on the source meshes after the command, so results and sources
            // must pair up in input order: grid first, octahedron second.
            c.reference(*sources[i], expected);
            EXPECT_EQ(PointsOf(result), PointsOf(expected));
        }
        // Two empty sets would compare equal above, so this makes sure the grid's comparison had
        // points in it.
        EXPECT_GT(made[0]->GetNumPts(), 0);
        EXPECT_EQ(grid->GetNumTris(), tris);
        h.ClearModel();
        // The list still refers to entities of the model just cleared, so both are emptied
        // together before the next row adds its meshes.
        inputs.clear();
    }
}

TEST_F(TriangulationExtraction, SubsetAsksOnceForAll)
{
    for (int i = 0; i < 5; ++i)
        Grid(2 + i);
    // Run returns the number of answers left unread: five queued, one taken for all five meshes,
    // four left.
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractPointSubSet, {"2", "2", "2", "2", "2"}), 4);
    EXPECT_EQ(Results<CPointSet>().size(), 5u);
}

TEST_F(TriangulationExtraction, EdgesOfClosedMeshesLeaveNothing)
{
    Mesh(tri_test::OctahedronData());
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractEdges), 0);
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractOrderedEdge), 0);
    EXPECT_EQ(Made(), 0u);

    h.ClearModel();
    inputs.clear();
    Grid(2); // one open boundary of 8 sides
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractEdges), 0);
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractOrderedEdge), 0);
    const auto made = Results<CPointSet>();
    ASSERT_EQ(made.size(), 2u);
    ExpectAllReleased();
    // ExtractEdges gives each boundary side a section of its own with two points, so 8 sides make
    // 16 points; the ordered command joins the same boundary into one section.
    EXPECT_EQ(made[0]->GetNumSec(), 8);
    EXPECT_EQ(made[0]->GetNumPts(), 16);
    EXPECT_EQ(made[1]->GetNumSec(), 1);
    for (CPointSet* p : made) {
        EXPECT_EQ(p->GetRenderType(), RENDER_POLYLINES);
        EXPECT_EQ(p->GetRenderSize(), 1);
    }
}

TEST_F(TriangulationExtraction, FastSectionsPerMeshAndVectorWithRunningTimes)
{
    CTriangulation* a = Grid(4);
    CTriangulation* b = Grid(6);
    // Grid vertices lie at whole coordinates, so these planes cut between the vertex columns.
    CVector* cuts[] = {Vec({0.5f, 0, 0}, {1, 0, 0}), Vec({1.5f, 0, 0}, {1, 0, 0}), Vec({2.5f, 0, 0}, {1, 0, 0})};
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractCrossSectionFast), 0);
    const auto made = Results<CPointSet>();
    ASSERT_EQ(made.size(), 6u);
    ExpectAllReleased();
    CTriangulation* meshes[] = {a, b};
    for (int i = 0; i < 6; ++i) {
        CPointSet expected = Working();
        // Results run through all vectors of one mesh before the next mesh: i = 4 is mesh 4 / 3 =
        // 1 with vector 4 % 3 = 1, the cut at x = 1.5. The null pointer means no clipping plane.
        meshes[i / 3]->Extract.OrderedCrossSection(PlaneOf(*cuts[i % 3]), &expected, false, nullptr);
        EXPECT_GT(expected.GetNumPts(), 0);
        EXPECT_EQ(PointsOf(*made[static_cast<std::size_t>(i)]), PointsOf(expected)) << i;
        EXPECT_EQ(made[static_cast<std::size_t>(i)]->GetRenderSize(), 1);
        EXPECT_EQ(made[static_cast<std::size_t>(i)]->GetRenderType(), RENDER_POINTS);
    }
    const std::vector<double> times = Timings("Time taken to extract cross sections:");
    ASSERT_EQ(times.size(), 2u);
    // There is one line per mesh and the time accumulates. Equality is allowed because short runs
    // can print the same three decimals.
    EXPECT_GE(times[1], times[0]);
}

TEST_F(TriangulationExtraction, ClippedSectionsTakeExactlyTwoVectors)
{
    CTriangulation* a = Grid(4);
    CTriangulation* b = Grid(6);
    CVector* cut = Vec({1.5f, 0, 0}, {1, 0, 0});
    CVector* clip = Vec({0, 2.0f, 0}, {0, 1, 0});
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractClippedCrossSectionFast), 0);
    auto made = Results<CPointSet>();
    ASSERT_EQ(made.size(), 2u);
    CTriangulation* meshes[] = {a, b};
    for (int i = 0; i < 2; ++i) {
        CPointSet expected = Working();
        const CPlane3f limit = PlaneOf(*clip);
        // The first vector gives the cutting plane and the second the clipping plane; what stays
        // is the side the second vector points to, here y of 2 and above.
        meshes[i]->Extract.OrderedCrossSection(PlaneOf(*cut), &expected, false, &limit);
        EXPECT_GT(expected.GetNumPts(), 0);
        EXPECT_EQ(PointsOf(*made[static_cast<std::size_t>(i)]), PointsOf(expected));
        for (const CPoint3f& p : PointsOf(expected))
            EXPECT_GE(p.y, 2.0f - 1e-5f);
    }
    EXPECT_EQ(Timings("Time taken to find cross section:").size(), 1u);

    // With a third vector the command only prints text. The two results counted below are those of
    // the first run, and the output is cleared so that its timing line cannot be found again.
    Vec({0, 0, 0}, {0, 0, 1});
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractClippedCrossSectionFast), 0);
    EXPECT_EQ(Results<CPointSet>().size(), 2u);
    EXPECT_FALSE(h.Texts().empty());
    EXPECT_TRUE(Timings("Time taken to find cross section:").empty());
}

TEST_F(TriangulationExtraction, CylindricalSectionAboutTheVector)
{
    CTriangulation* grid = Grid(4);
    CVector* axis = Vec({2, 2, -1}, {0, 0, 1});
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractCylindricalCrossSection, {"1"}), 0);
    const auto made = Results<CPointSet>();
    ASSERT_EQ(made.size(), 1u);
    CPointSet expected = Working();
    grid->Extract.CrossSectionCylinderIntersection(CPoint3f(axis->GetOrigin()), CPoint3f(axis->GetDirection()), 1.0,
                                                   &expected, nullptr);
    EXPECT_GT(expected.GetNumPts(), 0);
    EXPECT_EQ(PointsOf(*made[0]), PointsOf(expected));
    // The axis runs along z through (2, 2), so the distance in x and y alone must equal the radius
    // given as the answer, 1.
    for (const CPoint3f& p : PointsOf(*made[0]))
        EXPECT_NEAR(std::hypot(p.x - 2.0, p.y - 2.0), 1.0, 1e-3);
}

TEST_F(TriangulationExtraction, FlaggedTrisAreOneSolidTriangulationEach)
{
    Grid(2);
    Grid(3);
    // No flags are set in this test, so it checks the number, release and drawing of the results
    // but not which triangles they hold.
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractFlaggedTris), 0);
    const auto made = Results<CTriangulation>();
    ASSERT_EQ(made.size(), 2u);
    ExpectAllReleased();
    for (CTriangulation* t : made)
        EXPECT_EQ(t->GetRenderType(), RENDER_SOLID);
}

TEST_F(TriangulationExtraction, PointMeshNeedsAPositiveDistanceAndOneMesh)
{
    CTriangulation* grid = Grid(2);
    for (const char* bad : {"0", "-1"}) {
        // Warnings are compared as a whole list, so those of the previous value must be gone.
        h.ClearOutput();
        EXPECT_EQ(Run(&GUI_Triangulation::ExtractPointMesh, {bad}), 0);
        EXPECT_EQ(h.Warnings(), command_test::Lines{"Zero tolerance specified within triangulation points creation"});
        EXPECT_EQ(Made(), 0u);
    }
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractPointMesh, {"0.5"}), 0);
    const auto made = Results<CPointSet>();
    ASSERT_EQ(made.size(), 1u);
    CPointSet expected = Working();
    grid->Extract.SampledPoints(0.5f, &expected);
    EXPECT_EQ(PointsOf(*made[0]), PointsOf(expected));
    EXPECT_EQ(made[0]->GetRenderSize(), 1);
    EXPECT_EQ(made[0]->GetRenderType(), RENDER_POINTS);

    Grid(2);
    h.ClearOutput();
    // With two meshes the distance is never asked for: the "0.5" stays unread, and the single
    // point set counted below is the earlier one.
    EXPECT_EQ(Run(&GUI_Triangulation::ExtractPointMesh, {"0.5"}), 1);
    EXPECT_FALSE(h.Texts().empty());
    EXPECT_TRUE(h.Warnings().empty());
    EXPECT_EQ(Results<CPointSet>().size(), 1u);
}

} // namespace

} // namespace gui_triangulation_extract_test
